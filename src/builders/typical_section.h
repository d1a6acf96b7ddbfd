// The typical concrete sections: 15 outlines, their bar layout polygons and their bars.
// Shapes by number: 0 rectangular column, 1 rectangular beam, 2 circular column, 3 I,
// 4 T, 5 channel, 6 angle, 7 taper, 8 ellipse, 9 general I, 10 taper T, 11 taper angle,
// 12 taper I, 13 recto-circular, 14 recto-circular ellipse.
#pragma once

#include <span>

#include "builders/dimension_rows.h"
#include "model/model.h"

namespace zor {

constexpr int TYPICAL_SHAPES = 15;
// The label of the cover d1 in the typical-section window.
inline constexpr const char* COVER_LABEL = "Rebar Distance d1(mm)";

// What the typical-section window reads from its edits, converted. Dimensions in mm
// are named by the letters of their labels; the bar settings default to the window's
// start-up texts.
struct TypicalSectionInput {
    int shape = 0;
    double B = 0, H = 0, D = 0, W = 0, T = 0, t = 0, Wt = 0, Wb = 0, Tt = 0, Tb = 0, tt = 0, tb = 0, d = 0, w = 0;
    double d1 = 35;   // cover: the outline to the bar layout polygon
    double SP = 25;   // spacing of further bar rows
    int R1 = 1, N1 = 2;  // first bar family: rows, bars per row
    double DB1 = 25;
    int R2 = 1, N2 = 2;  // second family (shapes 0 and 1)
    double DB2 = 25;
    int N3 = 1;          // corner bar multiple (shape 0) or side bars (shape 1)
    double DB3 = 25;
    double DBT = 25;     // the one bar diameter of shapes 3 to 14
    int circleCount = 24;  // "Circle Section Mesh Num": read, but no outline uses it
};

// The dimension rows of a shape, top to bottom (empty outside 0 .. 14).
std::span<const DimensionRow<TypicalSectionInput>> typicalDimensionRows(int shape);

// The window's defaults for a shape: its default dimensions, and for the circular column
// its 12 main bars.
TypicalSectionInput typicalSectionDefaults(int shape = 0);

// Refuses negative bar rows or numbers that shape KSEC (0 to 2) places bars by: the bar
// count would go negative, or count bars that are never placed.
void checkBarCounts(int KSEC, const TypicalSectionInput& in);
// Refuses a diameter among those shape KSEC gives its bars that checkBarDiameter refuses.
void checkBarDiameters(int KSEC, const TypicalSectionInput& in);
// Refuses, naming the dimension, dimensions of shape KSEC whose outline would cross itself
// or enclose nothing (a size of 0, flanges as thick as the depth, ...), and a cover d1 that
// would do the same to the bar layout polygon, the outline moved inward by d1.
void checkTypicalDimensions(int KSEC, const TypicalSectionInput& in);

// Shape 0: the 8-vertex rectangle, centroid and section centre at the origin, the column
// bars (both faces per row of each family, then four corner bars of sqrt(N3) * DB3).
void FORM_FIBER_RECT_COL(Model& m, const TypicalSectionInput& in);
// Shape 1: the same rectangle with the beam bars (rows along the lower and the upper
// face, then side bars in pairs).
void FORM_FIBER_RECT_BEAM(Model& m, const TypicalSectionInput& in);
// Shape 2: the 24-vertex circle and R1 rings of N1 bars.
void FORM_FIBER_CIRCLE(Model& m, const TypicalSectionInput& in);
// Shapes 3 to 14: the outline of KSEC (nothing for another number), then the centroids
// and the section centre.
void FORM_FIBER_SECTION(Model& m, int KSEC, const TypicalSectionInput& in);

// The bar layout polygon of KSEC, the outline moved inward by the cover d1.
void FORM_REBAR_SECTION(Model& m, int KSEC, const TypicalSectionInput& in);
// Shapes 3 to 14: one bar of diameter DBT at every vertex of the bar layout polygon.
void FORM_REBAR_POINT(Model& m, int KSEC, double DBT);

// A whole typical section as "Gen Section" makes it, without the view's fit and repaint:
// the model is cleared, then the outline, the bar layout polygon and the bars of
// in.shape are written. Negative bar counts and diameters, and dimensions that
// checkTypicalDimensions refuses, are refused before anything changes.
void buildTypicalSection(Model& m, const TypicalSectionInput& in);

}  // namespace zor
