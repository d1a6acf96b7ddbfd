// A CAD drawing as the program's own drawing window shows it and lets the user pick from
// it: the model-space lines, polylines (lightweight and R12), circles and arcs of a DXF
// drawing, read with dxflib, with their layers and colours, and the drawing's named
// selection sets. The geometry the window draws and picks by lives here too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"

namespace zor {

// Class names, as a CAD program's automation reports them.
inline constexpr const char* CAD_LINE = "AcDbLine";
inline constexpr const char* CAD_LWPOLYLINE = "AcDbPolyline";
inline constexpr const char* CAD_POLYLINE = "AcDb2dPolyline";
inline constexpr const char* CAD_CIRCLE = "AcDbCircle";
inline constexpr const char* CAD_ARC = "AcDbArc";

// Colour numbers with a meaning of their own.
inline constexpr int ACI_BY_BLOCK = 0;
inline constexpr int ACI_BY_LAYER = 256;

struct CadEntityData {
    std::string objectname;
    std::string layer;
    int color = ACI_BY_LAYER;  // colour number; by layer, by block or 1 .. 255
    int trueColor = -1;        // 0xRRGGBB when the entity carries one, else -1
    // Lines: the two end points. Polylines: the vertices, with the bulge of the segment
    // that starts at each (0 for a straight one).
    std::vector<TPOS> points;
    std::vector<double> bulges;
    bool closed = false;
    // Circles and arcs; arcs run counter-clockwise from start to end angle (degrees).
    TPOS centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 360.0;
};

struct CadLayer {
    std::string name;
    int color = 7;
    int trueColor = -1;
    bool visible = true;  // off or frozen layers are not shown and cannot be picked
};

// A named selection set: entity numbers into CadDrawing::entities, in picking order.
struct CadNamedSet {
    std::string name;
    std::vector<int> entities;
};

struct CadDrawing {
    std::string path;
    std::vector<CadEntityData> entities;
    std::vector<CadLayer> layers;
    // The drawing's named selection sets, in the order they were added. They live as
    // long as the drawing, so a second import finds the sets of the first.
    std::vector<std::shared_ptr<CadNamedSet>> selectionSets;

    const CadLayer* layer(const std::string& name) const;
    bool visible(const CadEntityData& e) const;
    // The colour an entity is drawn in, as 0xRRGGBB.
    std::uint32_t rgb(const CadEntityData& e) const;
};

// Reads a DXF drawing's model space. A file that cannot be opened raises the platform's
// file error; one that is no ASCII DXF drawing raises an error saying so.
std::shared_ptr<CadDrawing> readCadDrawing(const std::string& path);

// The same from a drawing's lines (path only names it in errors).
std::shared_ptr<CadDrawing> readCadDrawingLines(const std::vector<std::string>& lines, const std::string& path);

// A colour number (1 .. 255) as 0xRRGGBB; 7 is white.
std::uint32_t aciColor(int index);

// The points an entity is drawn through: straight pieces along lines, polylines (with
// their arc segments), circles and arcs, each arc cut finely enough to look round.
std::vector<TPOS> entityPath(const CadEntityData& e);

struct CadExtents {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool empty = true;
    void add(const TPOS& p);
    void add(const CadExtents& o);
    // True when o lies wholly within these extents.
    bool contains(const CadExtents& o) const;
};

CadExtents pathExtents(const std::vector<TPOS>& path);
// The extents of every visible entity.
CadExtents drawingExtents(const CadDrawing& d);

// The distance from p to a drawn path (a single point, or straight pieces).
double pathDistance(const std::vector<TPOS>& path, TPOS p);

}  // namespace zor
