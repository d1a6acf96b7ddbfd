// A section the solver cannot run on is refused by every run command at once, with one
// message that says what to do, before any solver call: no "Singular matrix." box and no
// floating-point error after it.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/curves.h"
#include "analysis/fibre_fixtures.h"
#include "builders/ui/typical_section_window.h"
#include "builders/typical_section.h"
#include "mesh/mesh_section.h"
#include "model/engine_message.h"
#include "reports/load_combinations.h"
#include "reports/ui/analysis_window.h"
#include "support/gui_fixture.h"
#include "support/model_fixture.h"

using namespace zor;
using zor::test::errorOf;

namespace {

const std::string NOT_MESHED = "The section has no fibres: mesh it first (Fiber Section Mesh).";
const std::string NOTHING_CARRIES =
    "The section has no fibre that can carry load (no concrete, no steel and no bar larger than 0 mm): "
    "build one, then mesh it (Fiber Section Mesh).";
const std::string ON_ONE_LINE =
    "The fibres that carry the section's load all lie on one line, so it cannot carry bending across that line: "
    "add bars or an outline off the line, then mesh it again (Fiber Section Mesh).";
const std::string AT_ONE_POINT =
    "The fibres that carry the section's load all lie at one point, so it cannot carry bending: add bars or an "
    "outline around them, then mesh it again (Fiber Section Mesh).";
const std::string NO_STRENGTH =
    "The section's fibres cannot carry load: their grades have no strength or no modulus (Material Setting); "
    "mesh again after changing them.";

struct UnsolvableCase {
    const char* name;
    std::function<void(Model&)> make;
    const std::string* message;
};

void PrintTo(const UnsolvableCase& c, std::ostream* os) { *os << c.name; }

void addBar(Model& m, double x, double y, double db) {
    ensureSlots(m.BAR, ++m.NBAR);
    m.BAR[static_cast<std::size_t>(m.NBAR)] = TBAR{x, y, db};
}

// Bars alone, meshed as the mesh command meshes them.
void meshBars(Model& m, const std::vector<TBAR>& bars) {
    for (const TBAR& b : bars) addBar(m, b.X, b.Y, b.DB);
    m.MESH_H = m.MESH_SIZE;
    meshSection(m, MeshGrades{}, [](const std::string&) {});
    GEN_FIB_MAT(m);
}

// Points on a line through the origin at 30 degrees: their coordinates are rounded, so
// they lie a trace off it.
std::vector<TBAR> slopedRow() {
    std::vector<TBAR> bars;
    for (double t : {-300.0, -100.0, 100.0, 300.0})
        bars.push_back(TBAR{t * std::cos(std::numbers::pi / 6), t * std::sin(std::numbers::pi / 6), 25});
    return bars;
}

class UnsolvableSections : public ::testing::TestWithParam<UnsolvableCase> {};

}  // namespace

TEST_P(UnsolvableSections, AreRefusedAtOnceWithOneMessage) {
    Model m = test::startedModel();
    GetParam().make(m);
    m.NFORCE = 1;
    m.FORCE = {TFORCE{}, TFORCE{-1000, 50, 20, "ULS", 0.75}};
    m.CRIT_COMB = 1;
    const Model before = m;
    const std::function<void()> runs[] = {
        [&] { RUN_PM_CURVE_ANALYSIS(m, 0); },
        [&] { RUN_MM_CURVE_ANALYSIS(m, 0); },
        [&] { checkMember(m); },
    };
    for (const auto& run : runs) {
        CapturedMessages shown;
        EXPECT_EQ(errorOf(run), *GetParam().message);
        EXPECT_TRUE(shown.texts.empty()) << shown.texts.front();
    }
    EXPECT_EQ(m.PM_P.size(), before.PM_P.size());
    EXPECT_EQ(m.MM_X.size(), before.MM_X.size());
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0.75);
    EXPECT_EQ(m.CRIT_COMB, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, UnsolvableSections,
    ::testing::Values(
        UnsolvableCase{"BuiltButNotMeshed",
                       [](Model& m) { buildTypicalSection(m, typicalSectionDefaults(0)); }, &NOT_MESHED},
        UnsolvableCase{"NothingAtAll", [](Model&) {}, &NOTHING_CARRIES},
        // A bar of 0 mm is refused before it is meshed; one too thin for its area to be
        // held (1e-200 mm) meshes into a fibre without area.
        UnsolvableCase{"BarsWithoutArea",
                       [](Model& m) {
                           addBar(m, -100, 0, 1e-200);
                           addBar(m, 100, 50, 1e-200);
                           addBar(m, 0, 200, 1e-200);
                           m.MESH_H = m.MESH_SIZE;
                           meshSection(m, MeshGrades{}, [](const std::string&) {});
                           GEN_FIB_MAT(m);
                           ASSERT_EQ(m.NFIB, 3);
                       },
                       &NOTHING_CARRIES},
        UnsolvableCase{"GradesWithoutStrength",
                       [](Model& m) {
                           test::symmetricColumn(m, 100);
                           for (int i = 1; i <= m.NFIB; ++i) {
                               m.FIB[static_cast<std::size_t>(i)].FC = 0;
                               m.FIB[static_cast<std::size_t>(i)].FY1 = 0;
                           }
                       },
                       &NO_STRENGTH},
        UnsolvableCase{"OneRowOfBars",
                       [](Model& m) { meshBars(m, {{-200, -150, 25}, {0, -150, 25}, {200, -150, 32}}); },
                       &ON_ONE_LINE},
        UnsolvableCase{"ASlopedRowOfBars", [](Model& m) { meshBars(m, slopedRow()); }, &ON_ONE_LINE},
        UnsolvableCase{"ARowOfBarsInConcreteWithoutModulus",
                       [](Model& m) {
                           test::gridColumn(m, 400, 400, 100, {{-150, 0, 25}, {150, 0, 25}});
                           for (int i = 1; i <= m.NFIB; ++i)
                               if (m.FIB[static_cast<std::size_t>(i)].TY == TY_CONCRETE) m.FIB[static_cast<std::size_t>(i)].E = 0;
                       },
                       &ON_ONE_LINE},
        UnsolvableCase{"OneBar", [](Model& m) { meshBars(m, {{50, 80, 25}}); }, &AT_ONE_POINT},
        UnsolvableCase{"TwoBarsInOnePlace",
                       [](Model& m) { meshBars(m, {{50, 80, 25}, {50, 80, 16}}); }, &AT_ONE_POINT}),
    [](const auto& info) { return std::string(info.param.name); });

// One fibre that carries load is enough for the runs to start, as long as the others
// give the section its stiffness.
TEST(UnsolvableSectionsBoundary, OneStrongFibreAmongOnesWithoutStrengthRuns) {
    Model m = test::startedModel();
    test::symmetricColumn(m, 100);
    for (int i = 2; i <= m.NFIB; ++i) {
        m.FIB[static_cast<std::size_t>(i)].FC = 0;
        m.FIB[static_cast<std::size_t>(i)].FY1 = 0;
    }
    EXPECT_NO_THROW(checkSectionCanRun(m));
}

// A row with one bar a millimetre off it, or two rows, is a section: it runs, and the
// solver meets no singular matrix.
TEST(UnsolvableSectionsBoundary, BarsJustOffOneLineRun) {
    const std::vector<TBAR> layouts[] = {
        {{-300, 0, 25}, {0, 0, 25}, {300, 0, 25}, {100, 1, 25}},
        {{-300, 0, 25}, {300, 0, 25}, {-300, 200, 25}, {300, 200, 25}},
    };
    for (const auto& bars : layouts) {
        Model m = test::startedModel();
        meshBars(m, bars);
        EXPECT_NO_THROW(checkSectionCanRun(m));
        CapturedMessages shown;
        EXPECT_EQ(errorOf([&] { CALC_LOAD_FRACTION(m, -100, 0, 0); }), "no error");
        EXPECT_TRUE(shown.texts.empty());
    }
}

namespace {

class UnmeshedRuns : public zor::test::GuiTest {};

}  // namespace

// Before meshing, the analysis window's runs each show one box, and no curve is drawn.
TEST_F(UnmeshedRuns, TheAnalysisWindowShowsOneMessagePerRun) {
    Form1->SpeedButton1->click();
    Form2->Button1->click();  // the default column, not meshed
    Form1->SpeedButton2->click();
    Form3->Button3->click();  // "Run P-M Analysis"
    Form3->Button4->click();  // "Run Myy-Mzz Analysis"
    EXPECT_EQ(messages, QStringList({QString::fromStdString(NOT_MESHED), QString::fromStdString(NOT_MESHED)}));
    EXPECT_TRUE(Form3->Memo1->toPlainText().isEmpty());
}
