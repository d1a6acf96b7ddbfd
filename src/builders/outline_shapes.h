// Outline pieces shared by the typical concrete shapes, their bar layout polygons and
// the structural-steel shapes. Each writer fills vertices of a TPOLYSHAPE in model
// coordinates (mm, y upward), with the extents symmetric about the origin.
#pragma once

#include <initializer_list>

#include "model/model.h"

namespace zor {

// Sets NPOINT := n and sizes PT to n + 1 slots (the last one spare). Slots the list
// already had keep their content, so a spare slot nobody writes keeps what it held.
void beginOutline(TPOLYSHAPE& poly, int n);

// Vertex i := (x, y); the values are formed at extended precision and stored as Doubles.
void setVertex(TPOLYSHAPE& poly, int i, long double x, long double y);

// A vertex as an expression of the dimensions, before it is stored.
struct Corner {
    long double x, y;
};

// Writes a whole outline from its vertex list (NPOINT := the list's length).
void writeVertices(TPOLYSHAPE& poly, std::initializer_list<Corner> corners);

// Vertices first .. first + count - 1 on an ellipse with semi-axes rx, ry about (cx, cy):
// vertex first + k at startDeg + stepDeg * k degrees.
void writeArc(TPOLYSHAPE& poly, int first, int count, long double cx, long double cy, long double rx,
              long double ry, double startDeg, double stepDeg);

// A closed ring of n vertices 360/n degrees apart from 0 degrees (semi-axes rx, ry); the
// loop runs on to vertex n, which repeats vertex 0 in the spare slot.
void writeRing(TPOLYSHAPE& poly, int n, long double rx, long double ry);

// The corners and side mid-points of a width x height rectangle (8 vertices): from the
// lower left corner, counter-clockwise along the bottom, or clockwise up the left side.
void writeRectangle(TPOLYSHAPE& poly, long double width, long double height, bool clockwise);

// The flanged shapes, each a special case of its tapered form. Widths are full widths;
// the web (or upright leg) is tb wide at its lower end and tt wide at its upper end.
//   I: 12 vertices, bottom flange Wb x Tb, top flange Wt x Tt.
void writeTaperI(TPOLYSHAPE& poly, long double D, long double Wt, long double Wb, long double Tt, long double Tb,
                 long double tt, long double tb);
//   T: 8 vertices, flange W x T at the top.
void writeTaperT(TPOLYSHAPE& poly, long double D, long double W, long double T, long double tt, long double tb);
//   Angle: 6 vertices, leg W x T along the bottom, the other leg up the left side.
void writeTaperAngle(TPOLYSHAPE& poly, long double D, long double W, long double T, long double tt, long double tb);
//   Channel: 8 vertices, web t thick on the left, flanges T thick, open to the right.
void writeChannel(TPOLYSHAPE& poly, long double D, long double W, long double T, long double t);

}  // namespace zor
