// The mesh command's check that the fibres hold the materials of the outlines.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/fibre_fixtures.h"
#include "builders/steel_section.h"
#include "builders/typical_section.h"
#include "mesh/mesh_area_check.h"
#include "mesh/mesh_section.h"
#include "mesh/sections.h"
#include "model/grades.h"
#include "model/numbers.h"
#include "support/gui_fixture.h"
#include "workspace/view_transform.h"

using namespace zor;
using zor::test::outline;
using zor::test::rectangle;

namespace {

struct OverlapCase {
    const char* name;
    std::vector<TPOS> a, b;
    double area;  // worked out by hand
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

std::vector<TPOS> reversed(std::vector<TPOS> pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

// The steel builder's hollow rectangle: 500 x 700 with walls 50 thick, one outline with a
// zero-width cut from the outer left side to the hole.
std::vector<TPOS> hollowRectangle() {
    return {{-250, -350}, {250, -350}, {250, 350}, {-250, 350}, {-250, -300},
            {-200, -300}, {-200, 300}, {200, 300}, {200, -300}, {-250, -300}};
}

class OutlineOverlap : public ::testing::TestWithParam<OverlapCase> {};

// The I 305 x 308 (flanges and web 15.4 thick, as the steel builder's I section makes it)
// encased in the default 800 x 1000 column with its twelve bars.
Model encasedI() {
    Model m = test::startedModel();
    buildTypicalSection(m, typicalSectionDefaults(0));
    SteelSectionInput in;
    in.shape = 3;
    in.D = 308;
    in.W = 305;
    in.T = 15.4;
    in.t = 9.9;  // the builder's I takes its web as thick as its flanges
    FORM_STEEL_SECTION(m, 3, in);
    return m;
}

Model meshed(Model m, double size) {
    CALC_POLY_ZONE(m, 1000, 800);
    m.MESH_SIZE = m.MESH_H = size;
    meshSection(m, MeshGrades{}, [](const std::string&) {});
    GEN_FIB_MAT(m);
    return m;
}

}  // namespace

TEST_P(OutlineOverlap, IsTheAreaBothCover) {
    const OverlapCase& c = GetParam();
    EXPECT_NEAR(outlineOverlapArea(outline(c.a), outline(c.b)), c.area, 1e-9 * (1 + c.area));
    EXPECT_NEAR(outlineOverlapArea(outline(c.b), outline(c.a)), c.area, 1e-9 * (1 + c.area));
    EXPECT_NEAR(outlineOverlapArea(outline(reversed(c.a)), outline(c.b)), c.area, 1e-9 * (1 + c.area));
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, OutlineOverlap,
    ::testing::Values(
        OverlapCase{"SteelInsideConcrete", rectangle(800, 1000), test::iShape(305, 308, 15.4, 15.4),
                    2 * 305 * 15.4 + (308 - 2 * 15.4) * 15.4},
        OverlapCase{"Apart", rectangle(100, 100), rectangle(100, 100, 500, 0), 0},
        OverlapCase{"CornersOverlap", rectangle(100, 100), rectangle(100, 100, 50, 50), 50 * 50},
        OverlapCase{"TheSameOutline", rectangle(100, 100), rectangle(100, 100), 100 * 100},
        OverlapCase{"OnASharedEdge", rectangle(100, 100), rectangle(100, 50, 0, -25), 100 * 50},
        OverlapCase{"TouchingAlongAnEdge", rectangle(100, 100), rectangle(100, 100, 100, 0), 0},
        OverlapCase{"SteelWiderThanTheConcrete", rectangle(800, 1000), rectangle(1000, 1000), 800 * 1000},
        // The cut adds nothing: the walls, 500 x 700 less the 400 x 600 hole.
        OverlapCase{"HollowSteelInside", rectangle(800, 1000), hollowRectangle(), 500 * 700 - 400 * 600},
        // Half the hollow rectangle, through its cut and its hole.
        OverlapCase{"HollowSteelHalfOut", rectangle(800, 1000, -400, 0), hollowRectangle(),
                    (500 * 700 - 400 * 600) / 2.0},
        // A diamond of half-diagonal 5 centred on the square's corner: a quarter of it.
        OverlapCase{"DiamondOnACorner", rectangle(10, 10, 5, 5), {{10, 5}, {15, 10}, {10, 15}, {5, 10}}, 12.5}),
    [](const auto& info) { return std::string(info.param.name); });

// The section: at the default 100 mm the triangles across the thin plates take
// their centroid's material, and a third of the steel is meshed as concrete.
TEST(MeshAreaCheck, ACoarseMeshOfAnEncasedISectionIsReported) {
    const Model coarse = meshed(encasedI(), 100);
    EXPECT_EQ(meshAreaCheck(coarse),
              "The mesh holds 9203 of the steel outline's 13663 mm\u00b2 (-32.6 %): mesh with a smaller size for a true "
              "result.");
    EXPECT_EQ(meshAreaCheck(meshed(encasedI(), 50)), "");
    Model column = test::startedModel();
    buildTypicalSection(column, typicalSectionDefaults(0));
    EXPECT_EQ(meshAreaCheck(meshed(column, 100)), "");
}

namespace {

struct AreaCase {
    const char* name;
    bool steel;              // a 100 x 100 steel outline inside the 800 x 1000 concrete
    double meshedConcrete;   // fibre areas handed to the check
    double meshedSteel;
    const char* message;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class MeshAreaMessages : public ::testing::TestWithParam<AreaCase> {};

}  // namespace

// Hand-made fibres: one of each material with the area to check. The concrete outline
// holds 800000 mm², 790000 of it outside the steel.
TEST_P(MeshAreaMessages, NameEachAreaThatIsOff) {
    const AreaCase& c = GetParam();
    Model m = test::startedModel();
    m.POLY = outline(rectangle(800, 1000));
    if (c.steel) m.STEELPOLY = outline(rectangle(100, 100, 200, 300));
    test::addFibre(m, TY_CONCRETE, 0, 0, c.meshedConcrete);
    if (c.meshedSteel > 0) test::addFibre(m, TY_STEEL, 200, 300, c.meshedSteel);
    test::addFibre(m, TY_REBAR, 0, 0, 490.625);  // bars are not compared
    EXPECT_EQ(meshAreaCheck(m), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, MeshAreaMessages,
    ::testing::Values(
        AreaCase{"True", true, 790000, 10000, ""},
        AreaCase{"WithinOnePercent", true, 797000, 9901, ""},
        AreaCase{"SteelOff", true, 790000, 9000,
                 "The mesh holds 9000 of the steel outline's 10000 mm\u00b2 (-10.0 %): mesh with a smaller size for a "
                 "true result."},
        AreaCase{"ConcreteOff", true, 700000, 10000,
                 "The mesh holds 700000 of the concrete outline's 790000 mm\u00b2 outside the steel (-11.4 %): mesh with "
                 "a smaller size for a true result."},
        AreaCase{"BothOff", true, 800000, 11000,
                 "The mesh holds 11000 of the steel outline's 10000 mm\u00b2 (+10.0 %) and 800000 of the concrete "
                 "outline's 790000 mm\u00b2 outside the steel (+1.3 %): mesh with a smaller size for a true result."},
        AreaCase{"ConcreteAloneOff", false, 780000, 0,
                 "The mesh holds 780000 of the concrete outline's 800000 mm\u00b2 (-2.5 %): mesh with a smaller size for "
                 "a true result."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshAreaCheck, TheShareUsesTheUsersDecimalSeparator) {
    const ScopedDecimalSeparator comma(',');
    EXPECT_EQ(meshAreaCheck(meshed(encasedI(), 100)),
              "The mesh holds 9203 of the steel outline's 13663 mm\u00b2 (-32,6 %): mesh with a smaller size for a true "
              "result.");
}

namespace {

class MeshAreaCommand : public test::GuiTest {};

}  // namespace

// The command keeps the mesh it made, shows it and its areas, then says once what is off.
TEST_F(MeshAreaCommand, TheMeshStaysAndTheUserIsToldOnce) {
    m() = encasedI();
    Form1->Edit1->setText(QStringLiteral("100"));
    Form1->SpeedButton3->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("The mesh holds 9203 of the steel outline's 13663 mm\u00b2 (-32.6 %): "
                                                   "mesh with a smaller size for a true result.")});
    EXPECT_EQ(m().NFIB, meshed(encasedI(), 100).NFIB);
    EXPECT_EQ(Form1->Edit5->text(), QStringLiteral("9203"));  // "Steel Area(mm2)"

    messages.clear();
    Form1->Edit1->setText(QStringLiteral("50"));
    Form1->SpeedButton3->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
