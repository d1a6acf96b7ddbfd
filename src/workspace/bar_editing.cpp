#include "workspace/bar_editing.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

#include "model/numbers.h"
#include "model/platform_error.h"
#include "workspace/selected_bars.h"

namespace zor {

namespace {

std::size_t slot(int i) { return static_cast<std::size_t>(i); }

// The bar that selection entry k names. Every command that removes bars empties the
// selection, so the number is a live bar; at() turns a broken invariant into an error
// instead of a read outside the list.
TBAR& selectedBar(Model& m, int k) { return m.BAR.at(slot(m.SEL[slot(k)])); }

std::vector<TPOS> selectedPositions(Model& m, int first, int last) {
    std::vector<TPOS> out;
    for (int k = first; k <= last; ++k) {
        const TBAR& b = selectedBar(m, k);
        out.push_back({b.X, b.Y});
    }
    return out;
}

// A position as a hash key. Equal coordinates, -0 and +0 included, give equal keys.
struct PositionKey {
    double x, y;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y; }
};
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const {
        const double x = k.x == 0.0 ? 0.0 : k.x;
        const double y = k.y == 0.0 ? 0.0 : k.y;
        return std::hash<double>{}(x) * 31u ^ std::hash<double>{}(y);
    }
};

}  // namespace

void ADD_SINGLE_REBAR(Model& m, double PX, double PY, double DB) {
    checkBarDiameter(DB);
    checkListCount(m.NBAR + 1LL, "rebars");
    // The list grows before the count does: running out of memory leaves both as they were.
    sizeSlots(m.BAR, m.NBAR + 1);
    m.BAR[slot(m.NBAR + 1)] = TBAR{PX, PY, DB, 0, 0};
    ++m.NBAR;
    markSectionChanged(m);
}

void makeRoomForBars(Model& m, int more) {
    if (more <= 0) return;
    checkListCount(static_cast<long long>(m.NBAR) + more, "rebars");
    m.BAR.reserve(slot(m.NBAR) + 1 + slot(more));
}

void DELETE_SINGLE_BAR(Model& m, double PX, double PY) {
    for (int i = 1; i <= m.NBAR; ++i) {
        if (m.BAR[slot(i)].X == PX && m.BAR[slot(i)].Y == PY) {
            m.BAR[slot(i)] = m.BAR[slot(m.NBAR)];
            --m.NBAR;
            sizeSlots(m.BAR, m.NBAR);
            markSectionChanged(m);
            return;
        }
    }
}

void DELETE_REBARS(Model& m) {
    // Positions first: each deletion moves the last bar and renumbers it.
    for (const TPOS& p : selectedPositions(m, 1, m.NSEL)) DELETE_SINGLE_BAR(m, p.X, p.Y);
    m.NSEL = 0;
}

void REMOVE_REP_REBAR(Model& m) {
    // The same result as comparing each bar with every bar kept before it, in one pass.
    // A coordinate that is not a number equals nothing, so such a bar always stays.
    std::unordered_set<PositionKey, PositionHash> kept;
    kept.reserve(slot(m.NBAR));
    int n = 0;
    for (int i = 1; i <= m.NBAR; ++i) {
        const TBAR b = m.BAR[slot(i)];
        const bool comparable = !std::isnan(b.X) && !std::isnan(b.Y);
        if (comparable && !kept.insert(PositionKey{b.X, b.Y}).second) continue;
        ++n;
        // X, Y and DB move; RS and RE stay with the slot.
        m.BAR[slot(n)].X = b.X;
        m.BAR[slot(n)].Y = b.Y;
        m.BAR[slot(n)].DB = b.DB;
    }
    if (n != m.NBAR) markSectionChanged(m);
    m.NBAR = n;
    sizeSlots(m.BAR, m.NBAR);
}

void addBarsBetween(Model& m, TPOS from, TPOS to, int n, double DB) {
    checkBarDiameter(DB);
    if (n > MAX_NEW_BARS)
        throw PlatformError(Format("At most %d new rebars can be added in one command; %d were asked for", {MAX_NEW_BARS, n}));
    const long double parts = static_cast<long double>(n) + 1;
    const double stepX = toDouble(fpDiv(static_cast<long double>(to.X) - from.X, parts));
    const double stepY = toDouble(fpDiv(static_cast<long double>(to.Y) - from.Y, parts));
    makeRoomForBars(m, n);
    for (int k = 1; k <= n; ++k) {
        ADD_SINGLE_REBAR(m, toDouble(from.X + static_cast<long double>(k) * stepX),
                         toDouble(from.Y + static_cast<long double>(k) * stepY), DB);
    }
}

bool alignSelectionAlongX(Model& m) {
    if (m.NSEL < 1) return false;
    placeSelectedBarsAtY(m, selectedBar(m, 1).Y);
    m.NSEL = 0;
    return true;
}

bool alignSelectionAlongY(Model& m) {
    if (m.NSEL < 1) return false;
    placeSelectedBarsAtX(m, selectedBar(m, 1).X);
    m.NSEL = 0;
    return true;
}

bool redistributeSelectionAlongLine(Model& m) {
    if (m.NSEL < 3) return false;
    const int n = m.NSEL;
    const TBAR first = selectedBar(m, 1);
    const TBAR last = selectedBar(m, n);
    // Inner positions first: each deletion renumbers the last bar.
    for (const TPOS& p : selectedPositions(m, 2, n - 1)) DELETE_SINGLE_BAR(m, p.X, p.Y);
    addBarsBetween(m, {first.X, first.Y}, {last.X, last.Y}, n - 2, 25.0);
    m.NSEL = 0;
    return true;
}

void deleteSteelSection(Model& m) {
    clearMeshWithNodes(m);
    m.STEELPOLY.NPOINT = 0;
}

}  // namespace zor
