// The DXF import: a scanner, not a DXF parser. It walks the drawing's groups (codes and
// values, read as dxf_groups.h reads them: a code is a number, however it is padded) and
// looks for particular codes and texts (entity names and subclass markers exactly, layer
// names trimmed of blanks and control characters), without regard to sections. It reads
// what the DXF export writes and the lightweight polylines and circles of ASCII drawings
// as CAD programs write them (R12 and R2000 or later).
//
// Values always use '.' as the decimal separator, whatever the user's regional setting,
// so that drawings pass between programs.
#pragma once

#include <string>
#include <vector>

#include "exchange/dxf_groups.h"
#include "model/engine_message.h"
#include "model/model.h"

namespace zor {

// The readers take the drawing's groups, read once. A polyline ends at the next entity
// (the next code 0); an R12 POLYLINE at the SEQEND after its VERTEX entities.

// The concrete outline from the last polyline on the layer "POLY" into POLY.
void GET_CONC_POLY_INFO_DXF(Model& m, const DxfGroupList& DATA);

// The structural-steel outline from the last polyline on the layer "STEEL" into STEELPOLY.
void GET_STEEL_POLY_INFO_DXF(Model& m, const DxfGroupList& DATA);

// One bar for every circle marker ("CIRCLE" or "AcDbCircle"), whatever its layer, into
// BAR and NBAR, in marker order. A circle whose lines give no X, Y or radius is dropped,
// and so is the circle part of an arc; a radius whose diameter checkBarDiameter refuses
// is refused.
void GET_REBAR_INFO_DXF(Model& m, const DxfGroupList& DATA);

// The import of a drawing's lines: a new section (the model cleared as CLEAR_MODEL
// clears it) gets the outlines and the bars, duplicate bars removed, the centroids and
// the fit for a window of outer size W x H, and the lines in SEC_DATA. The model is
// replaced (commitSection) only when all of that succeeded: a drawing that stops the
// import with the platform's error leaves the model exactly as it was. A file that is no
// drawing to read is refused before anything is read (checkDxfDrawing).
// When no polyline lies on "POLY" or "STEEL" but some lie on other layers, the section
// is still replaced, and then message is given a note that names those layers.
void importDxfSection(Model& m, std::vector<std::string> lines, int W, int H, const MessageSink& message = {});

}  // namespace zor
