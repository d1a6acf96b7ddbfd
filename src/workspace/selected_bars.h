// Changes that the bar editing windows make to the selected bars SEL[1..NSEL]. They
// change bars only: each caller empties the selection, hides and repaints in its own
// order. Coordinates are model coordinates in mm. A bar that changes marks the mesh out
// of date (markSectionChanged).
#pragma once

#include "model/model.h"

namespace zor {

// Every selected bar gets the diameter DB; one that checkBarDiameter refuses is refused
// before any changes.
void setSelectedDiameter(Model& m, double DB);

// Every selected bar moves by (dX, dY).
void shiftSelectedBars(Model& m, double dX, double dY);

// Appends, in selection order, a copy of every selected bar moved by (dX, dY); the
// selected bars stay where they are. A shift that leaves a copy on the bar it copies
// (0 in both directions, or too small to move it) is refused before any bar is added.
void replicateSelectedBars(Model& m, double dX, double dY);

// Every selected bar gets the X (or the Y) given and keeps the other co-ordinate.
void placeSelectedBarsAtX(Model& m, double X);
void placeSelectedBarsAtY(Model& m, double Y);

// Appends n bars of diameter DB dividing the line from bar SEL[1] to bar SEL[2] into
// n+1 equal parts. Needs two selected bars. n above MAX_NEW_BARS, and n = -1 (which
// divides by zero), raise the platform's error before any bar is added; any other n
// below 1 adds nothing.
void addBarsBetweenSelected(Model& m, int n, double DB);

}  // namespace zor
