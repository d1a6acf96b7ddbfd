// The curves do not depend on the units a section happens to be drawn in: a section s
// times larger in every length (outline, bars and their diameters, mesh size) has the
// curves of the original, s^2 times in force and s^3 times in moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "builders/typical_section.h"
#include "model/grades.h"
#include "support/default_column.h"

using namespace zor;

namespace {

// Typical section `shape` with its default dimensions, every length times s, meshed at
// 50 s mm.
Model scaledSection(int shape, double s) {
    Model m;
    FormCreateDefaults(m);
    buildTypicalSection(m, typicalSectionDefaults(shape));
    for (TPOS& p : m.POLY.PT) {
        p.X *= s;
        p.Y *= s;
    }
    m.POLY.CX *= s;
    m.POLY.CY *= s;
    m.CENX *= s;
    m.CENY *= s;
    for (int i = 1; i <= m.NBAR; ++i) {
        TBAR& b = m.BAR[static_cast<std::size_t>(i)];
        b.X *= s;
        b.Y *= s;
        b.DB *= s;
    }
    zor::test::meshBuiltSection(m, 50 * s, 1);
    return m;
}

struct SizeCase {
    int shape;
    double s;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << "shape " << c.shape << " times " << c.s; }

class SectionSize : public ::testing::TestWithParam<SizeCase> {};

std::string sizeName(const ::testing::TestParamInfo<SizeCase>& info) {
    std::string s = std::to_string(info.param.s);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    std::replace(s.begin(), s.end(), '.', '_');
    return "Shape" + std::to_string(info.param.shape) + "Times" + s;
}

}  // namespace

// The P-M curve at 45 degrees and the Myy-Mzz curve at a third of the squash load, point
// by point, within 0.5 % of the largest force and moment of the original's curve.
TEST_P(SectionSize, CurvesScaleWithTheSection) {
    const double s = GetParam().s;
    Model original = scaledSection(GetParam().shape, 1);
    Model scaled = scaledSection(GetParam().shape, s);
    ASSERT_EQ(scaled.NFIB, original.NFIB);
    for (Model* m : {&original, &scaled}) {
        m->NPM = 10;
        m->NMM = 8;
        RUN_PM_CURVE_ANALYSIS(*m, 45);
        RUN_MM_CURVE_ANALYSIS(*m, m->NMAX / 3);
    }
    const double force = std::max(original.NMAX, -original.NMIN);
    double moment = 0;
    for (std::size_t k = 1; k < original.PM_M.size(); ++k) moment = std::max(moment, std::fabs(original.PM_M[k]));
    for (std::size_t k = 1; k < original.PM_P.size(); ++k) {
        EXPECT_NEAR(scaled.PM_P[k] / (s * s), original.PM_P[k], 0.005 * force) << "P-M point " << k;
        EXPECT_NEAR(scaled.PM_MX[k] / (s * s * s), original.PM_MX[k], 0.005 * moment) << "P-M point " << k;
        EXPECT_NEAR(scaled.PM_MY[k] / (s * s * s), original.PM_MY[k], 0.005 * moment) << "P-M point " << k;
    }
    for (std::size_t k = 0; k < original.MM_X.size(); ++k) {
        EXPECT_NEAR(scaled.MM_X[k] / (s * s * s), original.MM_X[k], 0.005 * moment) << "Myy-Mzz point " << k;
        EXPECT_NEAR(scaled.MM_Y[k] / (s * s * s), original.MM_Y[k], 0.005 * moment) << "Myy-Mzz point " << k;
    }
}

// Every typical section at the two far ends of the range, and two of them in between.
std::vector<SizeCase> sizeCases() {
    std::vector<SizeCase> cases;
    for (int shape = 0; shape < TYPICAL_SHAPES; ++shape)
        for (const double s : {0.01, 1000.0}) cases.push_back({shape, s});
    for (const int shape : {0, 14})
        for (const double s : {10.0, 100.0}) cases.push_back({shape, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SectionSize, ::testing::ValuesIn(sizeCases()), sizeName);
