// The DXF export: the outlines as closed polylines and the bars as circles in an ASCII
// drawing, built line by line in DXF_DATA. The writers emit fixed texts with only the
// handles, layer names and coordinates filled in; the DXF import reads these drawings
// back, relying on the unpadded "0" group codes inside the entities.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// The drawing's filter in the file dialogs.
inline constexpr const char* DXF_FILTER = "AutoCAD_DXF|*.dxf";

// Appends the HEADER and TABLES sections and the opening of the ENTITIES section:
// exactly 100 lines.
void DRAW_DXF_HEADER(Model& m);

// Appends one closed polyline with the vertices pt[0] .. pt[npt-1] on the given layer;
// the POLYLINE, each VERTEX and the SEQEND take the next handles.
void DRAW_DXF_POLY(Model& m, int npt, const std::vector<TPOS>& pt, const std::string& layer);

// Appends one circle centred at pt on the given layer, dia written as its radius.
void DRAW_DXF_CIRCLE(Model& m, TPOS pt, float dia, const std::string& layer);

// Appends the end of the ENTITIES section and the end-of-file marker.
void DRAW_DXF_ENDER(Model& m);

// The whole drawing of the model into DXF_DATA (emptied first, handles from 10001): the
// concrete outline on "POLY", the steel outline on "STEEL", every bar on "REBAR".
// Changes nothing else of the model.
void writeDxfDrawing(Model& m);

}  // namespace zor
