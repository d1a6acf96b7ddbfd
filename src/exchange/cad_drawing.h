// A CAD drawing as the program's own drawing window shows it and lets the user pick from
// it: the model-space lines, polylines (lightweight and R12), circles and arcs of an ASCII
// DXF drawing, with their layers and colours, and the drawing's named selection sets. The
// geometry the window draws and picks by lives here too.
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

// How far from the origin (mm) an entity may reach and still be shown: anything further
// out would squeeze the rest of the drawing into a point when the view is fitted.
inline constexpr double CAD_REACH = 1e12;

struct CadEntityData {
    std::string objectname;
    std::string layer;
    int layerIndex = -1;       // into CadDrawing::layers; -1 when the layer has no entry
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
    // Every entity here has finite numbers and lies within CAD_REACH.
    std::vector<CadEntityData> entities;
    std::vector<CadLayer> layers;
    // Entities of the model space left out: a number that does not read, is not finite or
    // puts the entity beyond CAD_REACH.
    int leftOut = 0;
    // The drawing's named selection sets, in the order they were added. They live as
    // long as the drawing, so a second import finds the sets of the first.
    std::vector<std::shared_ptr<CadNamedSet>> selectionSets;

    const CadLayer* layerOf(const CadEntityData& e) const;
    bool visible(const CadEntityData& e) const;
    // The colour an entity is drawn in, as 0xRRGGBB.
    std::uint32_t rgb(const CadEntityData& e) const;
};

// Reads a DXF drawing's model space. A file that cannot be opened raises the platform's
// file error; one that is no drawing to read raises the error that the DXF import gives
// it (checkDxfDrawing).
std::shared_ptr<CadDrawing> readCadDrawing(const std::string& path);

// The same from a drawing's lines; path names the drawing.
std::shared_ptr<CadDrawing> readCadDrawingLines(const std::vector<std::string>& lines, const std::string& path);

// A colour number (1 .. 255) as 0xRRGGBB; 7 is white.
std::uint32_t aciColor(int index);

// One piece of an entity's outline: straight from a to b, or an arc about centre from a
// to b, starting at the angle start (radians) and sweeping through sweep (counter-
// clockwise when positive, at most a full turn).
struct CadPiece {
    TPOS a, b;
    bool arc = false;
    TPOS centre;
    double radius = 0.0;
    double start = 0.0;
    double sweep = 0.0;
};

// The pieces an entity is drawn as, into out (emptied first): a line's one piece, a
// polyline's segments (arcs where they bulge), a circle's or an arc's one arc.
void entityPieces(const CadEntityData& e, std::vector<CadPiece>& out);

struct CadExtents {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool empty = true;
    void add(const TPOS& p);
    void add(const CadExtents& o);
    // True when o lies wholly within these extents.
    bool contains(const CadExtents& o) const;
    bool overlaps(const CadExtents& o) const;
};

// The box an entity's pieces just fit in (arcs by their end points and the quadrant
// points they pass).
CadExtents entityExtents(const CadEntityData& e);
// The extents of every visible entity.
CadExtents drawingExtents(const CadDrawing& d);

// The distance from p to the nearest point of the entity's pieces.
double entityDistance(const CadEntityData& e, TPOS p);

// The parts of the pieces that pass through box, as runs of points to draw through:
// run k is points[runStarts[k]] up to the next run's start. Arcs are cut so that no chord
// strays more than tolerance from the arc, and points closer than tolerance to the one
// before are skipped, so a run holds no more points than the box can show apart.
void visibleRuns(const std::vector<CadPiece>& pieces, const CadExtents& box, double tolerance,
                 std::vector<TPOS>& points, std::vector<int>& runStarts);

}  // namespace zor
