// Routines on the bar list and the outlines that the main window's editing commands
// and other windows share. None of them repaints; the commands do. Each that changes a
// bar marks the mesh out of date (markSectionChanged).
#pragma once

#include "model/model.h"

namespace zor {

// Appends one bar (RS = RE = 0); leaves the selection alone. A diameter that
// checkBarDiameter refuses is refused, and so is a bar beyond MODEL_LIST_LIMIT
// (checkListCount). When the list cannot grow, count and list stay as they were.
void ADD_SINGLE_REBAR(Model& m, double PX, double PY, double DB);

// Makes room in the list for `more` bars at once, so that a command adding several bars
// runs out of memory, if at all, before it has added any; more bars than a model holds
// (checkListCount) are refused here, before any is added.
void makeRoomForBars(Model& m, int more);

// The most bars one command adds between two bars: far more than a section holds, while
// every bar added is drawn on each repaint and becomes a fibre.
inline constexpr int MAX_NEW_BARS = 10000;

// Removes the first bar lying exactly at (PX, PY): the last bar moves into its place.
// Nothing changes when no bar lies there. Leaves the selection alone.
void DELETE_SINGLE_BAR(Model& m, double PX, double PY);

// Deletes every selected bar and empties the selection.
void DELETE_REBARS(Model& m);

// Drops every bar that lies exactly on a bar kept before it; the kept bars close up in
// their order. Leaves the selection alone.
void REMOVE_REP_REBAR(Model& m);

// Appends n bars of diameter DB dividing the line from `from` to `to` into n+1 equal
// parts. A refused diameter (checkBarDiameter), n above MAX_NEW_BARS and n = -1 (which
// divides by zero) raise the platform's error before any bar is added; any other n below
// 1 adds nothing.
void addBarsBetween(Model& m, TPOS from, TPOS to, int n, double DB);

// The selected bars take the Y (along X) or the X (along Y) of the first selected bar,
// then the selection is emptied. False, with nothing changed, when no bar is selected.
bool alignSelectionAlongX(Model& m);
bool alignSelectionAlongY(Model& m);

// Replaces the inner selected bars by bars of 25 mm evenly spaced on the line from the
// first to the last selected bar, then empties the selection. False, with nothing
// changed, when fewer than three bars are selected.
bool redistributeSelectionAlongLine(Model& m);

// Removes the structural-steel outline together with the mesh made with it, and empties
// the selection.
void deleteSteelSection(Model& m);

}  // namespace zor
