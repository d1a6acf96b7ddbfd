// Whether two models hold the same section, view and selection: what a command that
// stops with an error must leave as it found it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "model/model.h"

namespace zor::test {

// Compares point count, centre and the first NPOINT vertices exactly, with no tolerance; slots
// past NPOINT, such as the spare closing one, are not compared.
inline ::testing::AssertionResult sameOutline(const char* what, const TPOLYSHAPE& a, const TPOLYSHAPE& b) {
    if (a.NPOINT != b.NPOINT || a.CX != b.CX || a.CY != b.CY) return ::testing::AssertionFailure() << what << " differs";
    for (int i = 0; i < a.NPOINT; ++i) {
        const TPOS &p = a.PT[static_cast<std::size_t>(i)], &q = b.PT[static_cast<std::size_t>(i)];
        if (p.X != q.X || p.Y != q.Y) return ::testing::AssertionFailure() << what << " vertex " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Checks outlines, bars, selection, mesh counts, view and SEC_DATA in that order and reports only
// the first difference; bars and selections are read from index 1 up to their count, so slot 0 is
// never compared.
inline ::testing::AssertionResult sameSection(const Model& a, const Model& b) {
    for (auto [what, pa, pb] : {std::tuple{"POLY", &a.POLY, &b.POLY}, std::tuple{"STEELPOLY", &a.STEELPOLY, &b.STEELPOLY},
                                std::tuple{"REBARPOLY", &a.REBARPOLY, &b.REBARPOLY}}) {
        if (auto r = sameOutline(what, *pa, *pb); !r) return r;
    }
    if (a.NBAR != b.NBAR) return ::testing::AssertionFailure() << "NBAR " << a.NBAR << " vs " << b.NBAR;
    for (int i = 1; i <= a.NBAR; ++i) {
        const TBAR &p = a.BAR[static_cast<std::size_t>(i)], &q = b.BAR[static_cast<std::size_t>(i)];
        if (p.X != q.X || p.Y != q.Y || p.DB != q.DB) return ::testing::AssertionFailure() << "bar " << i << " differs";
    }
    if (a.NSEL != b.NSEL) return ::testing::AssertionFailure() << "NSEL " << a.NSEL << " vs " << b.NSEL;
    for (int k = 1; k <= a.NSEL; ++k) {
        if (a.SEL[static_cast<std::size_t>(k)] != b.SEL[static_cast<std::size_t>(k)]) return ::testing::AssertionFailure() << "SEL differs";
    }
    // Only the fibre, shell and count sizes are compared, not the mesh contents.
    if (a.NFIB != b.NFIB || a.NSHELL != b.NSHELL || a.NCFIB != b.NCFIB) return ::testing::AssertionFailure() << "mesh differs";
    // Exact comparison: a zoom, pan or zone that moved by any amount fails.
    if (a.ZOOM != b.ZOOM || a.OFFX != b.OFFX || a.OFFY != b.OFFY || a.CENX != b.CENX || a.CENY != b.CENY ||
        a.XMAX != b.XMAX || a.XMIN != b.XMIN || a.YMAX != b.YMAX || a.YMIN != b.YMIN) {
        return ::testing::AssertionFailure() << "view differs";
    }
    if (a.SEC_DATA != b.SEC_DATA) return ::testing::AssertionFailure() << "SEC_DATA differs";
    return ::testing::AssertionSuccess();
}

}  // namespace zor::test
