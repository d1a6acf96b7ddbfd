/*
 * Edits the bars that selection entries 1..NSEL name, either in place or by appending moved
 * copies. Each change to a coordinate or diameter goes through setValue, so the mesh is marked out
 * of date only when a value really differs. Appends go through makeRoomForBars and
 * ADD_SINGLE_REBAR, which hold the list to its limit.
 */
#include "workspace/selected_bars.h"

#include "model/platform_error.h"
#include "workspace/bar_editing.h"

namespace zor {

namespace {

TBAR& selectedBar(Model& m, int k) { return m.BAR[static_cast<std::size_t>(m.SEL[static_cast<std::size_t>(k)])]; }

// Sums are formed at extended precision and stored as Double, as everywhere else.
double sum(double a, double b) { return toDouble(static_cast<long double>(a) + b); }

// Sets a bar's value; a value that changes marks the mesh out of date.
void setValue(Model& m, double& value, double to) {
    // An equal value is no change: giving a bar the diameter it already has leaves the mesh as it
    // was.
    if (value == to) return;
    value = to;
    markSectionChanged(m);
}

}  // namespace

void setSelectedDiameter(Model& m, double DB) {
    checkBarDiameter(DB);
    for (int k = 1; k <= m.NSEL; ++k) setValue(m, selectedBar(m, k).DB, DB);
}

void shiftSelectedBars(Model& m, double dX, double dY) {
    for (int k = 1; k <= m.NSEL; ++k) {
        TBAR& b = selectedBar(m, k);
        setValue(m, b.X, sum(b.X, dX));
        setValue(m, b.Y, sum(b.Y, dY));
    }
}

void replicateSelectedBars(Model& m, double dX, double dY) {
    for (int k = 1; k <= m.NSEL; ++k) {
        const TBAR& b = selectedBar(m, k);
        // For example, at X = 1e20 a dX of 1 mm rounds away, so that copy would land on its bar;
        // only a copy unmoved in both directions is refused.
        if (sum(b.X, dX) == b.X && sum(b.Y, dY) == b.Y) {
            throw PlatformError("The copies would lie on the bars they copy: give a Transition that moves them "
                                "(X-Dir or Y-Dir other than 0 mm)");
        }
    }
    makeRoomForBars(m, m.NSEL);
    // NSEL stays fixed while bars are appended, so only the original selection is copied.
    for (int k = 1; k <= m.NSEL; ++k) {
        const TBAR b = selectedBar(m, k);  // a copy: appending may move the list
        ADD_SINGLE_REBAR(m, sum(b.X, dX), sum(b.Y, dY), b.DB);
    }
}

void placeSelectedBarsAtX(Model& m, double X) {
    for (int k = 1; k <= m.NSEL; ++k) setValue(m, selectedBar(m, k).X, X);
}

void placeSelectedBarsAtY(Model& m, double Y) {
    for (int k = 1; k <= m.NSEL; ++k) setValue(m, selectedBar(m, k).Y, Y);
}

void addBarsBetweenSelected(Model& m, int n, double DB) {
    const TBAR p1 = selectedBar(m, 1);
    const TBAR p2 = selectedBar(m, 2);
    addBarsBetween(m, {p1.X, p1.Y}, {p2.X, p2.Y}, n, DB);
}

}  // namespace zor
