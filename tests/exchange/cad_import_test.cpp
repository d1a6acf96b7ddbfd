/*
 * Runs importSectionFromCad against a ScriptedDrawing whose entities, picks, existing sets and
 * failing operation each test sets, starting from the populated model that section() builds. Each
 * test checks which parts of the model were replaced or kept, the error or notes that came back,
 * and which selection sets the drawing keeps afterwards. The parameterised suites make one
 * numbered drawing operation fail, or give a bad or oversized outline, and require the section to
 * stay exactly as it was.
 */
#include "exchange/cad_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/platform_error.h"
#include "support/model_fixture.h"
#include "support/scripted_drawing.h"
#include "support/section_compare.h"
#include "workspace/view_transform.h"

namespace zor {
namespace {

using test::circleOn;
using test::polylineOn;
using test::ScriptedDrawing;
using test::ScriptedEntity;

// The screen size in pixels, passed to the import and to CALC_POLY_ZONE. The fitted ZOOM in the
// first test is derived from it.
constexpr int W = 1271, H = 800;

// A section of its own, with a steel outline, a bar layout polygon, a mesh, a selection
// and a checked load.
Model section() {
    Model m = test::startedModel();
    // Each outline's PT holds one entry beyond NPOINT, as the imported outline does too: the first
    // test expects 5 entries for 4 vertices.
    m.POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.STEELPOLY.PT = {{-10, -10}, {10, -10}, {0, 10}, {0, 0}};
    m.STEELPOLY.NPOINT = 3;
    m.REBARPOLY.PT = {{-60, -60}, {60, -60}, {60, 60}, {0, 0}};
    m.REBARPOLY.NPOINT = 3;
    m.NBAR = 3;
    // BAR is indexed from 1, with entry 0 unused. SEL lists bars 3 and 1, which a new bar layout
    // makes stale.
    m.BAR = {TBAR{}, TBAR{-50, -50, 20}, TBAR{50, 50, 20}, TBAR{50, -50, 20}};
    m.NSEL = 2;
    m.SEL[1] = 3;
    m.SEL[2] = 1;
    m.NFIB = 5;
    m.FIB.resize(6);
    m.NSHELL = 4;
    m.SHELL.resize(5);
    m.NFORCE = 1;
    // LOAD_FRACTION 0.5 and CRIT_COMB 1 are the checked load that a successful import resets and a
    // failed one must keep.
    m.FORCE = {TFORCE{}, TFORCE{-100, 1, 2, "ULS", 0.5}};
    m.CRIT_COMB = 1;
    CALC_POLY_CENTER_POINT(m);
    CALC_POLY_ZONE(m, W, H);
    return m;
}

// A 400 by 600 rectangle as flat x, y pairs, the form in which polylineOn takes its coordinates.
const std::vector<double> RECT{0, 0, 400, 0, 400, 600, 0, 600};

// Picks every entity of the drawing, in order.
void pickAll(ScriptedDrawing& cad) {
    cad.picks.clear();
    for (int i = 0; i < static_cast<int>(cad.entities.size()); ++i) cad.picks.push_back(i);
}

// An empty string means success, so tests compare the result to "".
std::string runError(Model& m, ScriptedDrawing& cad) {
    try {
        importSectionFromCad(m, cad, W, H);
    } catch (const PlatformError& e) {
        return e.text();
    }
    return "";
}

TEST(CadImport, AnOutlineAndEightCirclesReplaceTheSection) {
    ScriptedDrawing cad;
    cad.entities.push_back(polylineOn("POLY", RECT));
    // Circles alternate between layers "0" and "REBAR", and all eight become bars: a circle's
    // layer does not matter. Bar 8 comes from i = 7, at x = 50 + 40·7 = 330.
    for (int i = 0; i < 8; ++i) cad.entities.push_back(circleOn(i % 2 ? "REBAR" : "0", 50 + 40 * i, 50, 20));
    pickAll(cad);
    cad.addSet("LEFT BY ANOTHER TOOL", {1});
    cad.addSet("SSET", {2});

    Model m = section();
    ASSERT_EQ(runError(m, cad), "");
    ASSERT_EQ(m.POLY.NPOINT, 4);
    EXPECT_EQ(m.POLY.PT.size(), 5u);
    EXPECT_EQ(m.POLY.PT[2].X, 400);
    EXPECT_EQ(m.POLY.PT[2].Y, 600);
    EXPECT_EQ(m.STEELPOLY.NPOINT, 0);
    EXPECT_EQ(m.REBARPOLY.NPOINT, 0);
    ASSERT_EQ(m.NBAR, 8);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(m.BAR[i].DB, 20);
    EXPECT_EQ(m.BAR[8].X, 330);
    EXPECT_EQ(m.NFIB + m.NSHELL + m.NSEL, 0);
    // The loads stay; their check belonged to the section replaced.
    EXPECT_EQ(m.NFORCE, 1);
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m.CRIT_COMB, 0);
    // The view follows the new outline: its centroid is the section centre, and it is fitted.
    EXPECT_EQ(m.CENX, 200);
    EXPECT_EQ(m.CENY, 300);
    // The centroid of the 400 by 600 rectangle is (200, 300). The zoom is min(1271·0.6/400,
    // 800·0.6/600) = min(1.907, 0.8) = 0.8.
    EXPECT_DOUBLE_EQ(m.ZOOM, std::min(W * 0.6 / 400, H * 0.6 / 600));

    EXPECT_EQ(cad.progId, "autocad.application.20");
    EXPECT_EQ(cad.prompt, "SELECT THE PILE TEXT ... ... ...");
    // Every set of the drawing is gone but the new "SSET", which keeps the picked entities.
    ASSERT_EQ(cad.setNames(), std::vector<std::string>{"SSET"});
    EXPECT_EQ(cad.sets[0]->entities, cad.picks);
    const std::vector<int> start(cad.calls.begin(), cad.calls.begin() + 11);
    // The first calls, by ScriptedDrawing's operation numbers. Operation 5 comes twice, once for
    // each set already in the drawing, and operation 2 comes again after 7.
    EXPECT_EQ(start, (std::vector<int>{1, 2, 3, 4, 5, 5, 6, 7, 2, 8, 9}));
    EXPECT_EQ(cad.calls[11], 10);
}

TEST(CadImport, TheLaterOfTwoPolylinesOnPolyIsTheOutline) {
    ScriptedDrawing cad;
    cad.entities = {polylineOn("POLY", RECT), polylineOn("POLY", {0, 0, 10, 0, 10, 10})};
    // The set lists the rectangle last, so it wins and gives 4 vertices, not the triangle's 3.
    cad.picks = {1, 0};  // the set's order, not the drawing's
    Model m = section();
    ASSERT_EQ(runError(m, cad), "");
    EXPECT_EQ(m.POLY.NPOINT, 4);
}

TEST(CadImport, OnlyPolylinesAndCirclesOnTheLayersNamedExactlyCount) {
    ScriptedDrawing cad;
    // Each entity misses by one detail: a lower-case layer, a trailing space, another polyline
    // class, a line, an arc, or a lower-case class name. Only the last circle passes.
    cad.entities = {polylineOn("poly", RECT),
                    polylineOn("POLY ", RECT),
                    {"AcDb2dPolyline", "POLY", RECT, {}, 0},
                    {"AcDbLine", "POLY", {}, {}, 0},
                    {"AcDbArc", "REBAR", {}, {1, 1, 0}, 0},
                    {"acdbcircle", "REBAR", {}, {1, 1, 0}, 10},
                    circleOn("REBAR", 5, 5, 16)};
    pickAll(cad);
    Model m = section();
    const Model before = m;
    ASSERT_EQ(runError(m, cad), "");
    EXPECT_TRUE(test::sameOutline("POLY", m.POLY, before.POLY));
    // With no outline on "POLY" the mesh is kept, but the picked circle still replaces the bars.
    EXPECT_EQ(m.NFIB, 5);  // not cleared: no polyline on "POLY"
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BAR[1].DB, 16);
}

TEST(CadImport, SteelOnlyReplacesTheSteelOutlineAndTheBarsAndEmptiesTheSelection) {
    ScriptedDrawing cad;
    cad.entities = {polylineOn("STEEL", {0, 0, 30, 0, 30, 20, 0, 20}), circleOn("0", 1, 2, 25)};
    pickAll(cad);
    Model m = section();
    const Model before = m;
    ASSERT_EQ(runError(m, cad), "");
    EXPECT_TRUE(test::sameOutline("POLY", m.POLY, before.POLY));
    EXPECT_EQ(m.REBARPOLY.NPOINT, 3);
    EXPECT_EQ(m.NFIB, 5);
    ASSERT_EQ(m.STEELPOLY.NPOINT, 4);
    // The steel rectangle 0..30 by 0..20 has its centroid at x = 15. CENX stays with the concrete
    // outline's centroid, 0.
    EXPECT_EQ(m.STEELPOLY.CX, 15);
    EXPECT_EQ(m.CENX, 0);  // the concrete outline keeps the centre
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BAR[1].X, 1);
    // The selection named bars 3 and 1 of the three that are gone.
    EXPECT_EQ(m.NSEL, 0);
}

// The notes of a run that succeeds.
std::vector<std::string> runNotes(Model& m, ScriptedDrawing& cad) {
    // Collects each note passed to the callback. An error is not caught here, so it fails the
    // test.
    std::vector<std::string> notes;
    importSectionFromCad(m, cad, W, H, [&notes](const std::string& text) { notes.push_back(text); });
    return notes;
}

TEST(CadImport, PolylinesOnOtherLayersOnlyAreNamedInANote) {
    ScriptedDrawing cad;
    cad.entities = {polylineOn("OUTLINE", RECT), {"AcDbLine", "LINES", {}, {}, 0}, polylineOn("poly", RECT),
                    polylineOn("OUTLINE", RECT), circleOn("REBAR", 5, 5, 16)};
    pickAll(cad);
    Model m = section();
    const Model before = m;
    EXPECT_EQ(runNotes(m, cad),
              std::vector<std::string>{"No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the "
                                       "layers \"OUTLINE\" and \"poly\". The concrete outline must be on the layer "
                                       "\"POLY\" and the steel outline on the layer \"STEEL\"."});
    // Otherwise the run is as without the note: the section stays, the bars are replaced.
    EXPECT_TRUE(test::sameOutline("POLY", m.POLY, before.POLY));
    EXPECT_TRUE(test::sameOutline("STEELPOLY", m.STEELPOLY, before.STEELPOLY));
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BAR[1].DB, 16);
}

TEST(CadImport, NoNoteWhenAnOutlineOrNoPolylineIsPicked) {
    // No note when a "POLY" or "STEEL" polyline is among the picks, when only circles are picked,
    // or when nothing is.
    const std::vector<std::vector<ScriptedEntity>> picks{
        {polylineOn("OUTLINE", RECT), polylineOn("POLY", RECT)},
        {polylineOn("STEEL", RECT), polylineOn("OUTLINE", RECT)},
        {circleOn("REBAR", 5, 5, 16)},
        {}};
    for (const auto& entities : picks) {
        ScriptedDrawing cad;
        cad.entities = entities;
        pickAll(cad);
        Model m = section();
        EXPECT_TRUE(runNotes(m, cad).empty()) << entities.size();
    }
}

TEST(CadImport, TwoCirclesAtOneCentreGiveTwoBars) {
    ScriptedDrawing cad;
    // Circles with the same centre are not merged: each gives its own bar.
    cad.entities = {circleOn("REBAR", 10, 10, 20), circleOn("REBAR", 10, 10, 32)};
    pickAll(cad);
    Model m = section();
    ASSERT_EQ(runError(m, cad), "");
    ASSERT_EQ(m.NBAR, 2);
    EXPECT_EQ(m.BAR[1].DB, 20);
    EXPECT_EQ(m.BAR[2].DB, 32);
}

TEST(CadImport, NothingPickedRemovesTheBarsOnly) {
    ScriptedDrawing cad;
    // The entity is never picked, so nothing is read and only the bars and the selection that
    // named them are cleared.
    cad.entities = {polylineOn("POLY", RECT)};
    Model m = section();
    const Model before = m;
    ASSERT_EQ(runError(m, cad), "");
    EXPECT_TRUE(test::sameOutline("POLY", m.POLY, before.POLY));
    EXPECT_TRUE(test::sameOutline("STEELPOLY", m.STEELPOLY, before.STEELPOLY));
    EXPECT_EQ(m.NFIB, 5);
    EXPECT_EQ(m.NBAR, 0);
    EXPECT_EQ(m.NSEL, 0);
}

TEST(CadImport, ASecondRunDeletesTheSetOfTheFirst) {
    ScriptedDrawing cad;
    cad.entities = {polylineOn("POLY", RECT), circleOn("REBAR", 10, 10, 20)};
    pickAll(cad);
    Model m = section();
    ASSERT_EQ(runError(m, cad), "");
    // Calls are cleared so that only the second run's operations are counted. Operation 5 runs
    // once, for the one "SSET" the first run left.
    cad.calls.clear();
    cad.picks = {1};
    ASSERT_EQ(runError(m, cad), "");
    EXPECT_EQ(cad.callsOf(5), 1);
    ASSERT_EQ(cad.setNames(), std::vector<std::string>{"SSET"});
    EXPECT_EQ(cad.sets[0]->entities, std::vector<int>{1});
}

TEST(CadImport, NoProgramToAttachToChangesNothing) {
    ScriptedDrawing cad;
    // With no program running, only operation 1 is attempted, and its error comes back unchanged.
    cad.running = false;
    Model m = section();
    const Model before = m;
    EXPECT_EQ(runError(m, cad), "Operation unavailable");
    EXPECT_TRUE(test::sameSection(m, before));
    EXPECT_EQ(cad.calls, std::vector<int>{1});
}

TEST(CadImport, ANegativeDiameterIsRefused) {
    ScriptedDrawing cad;
    // The message shows the diameter read, -20, so circleOn's last argument is what becomes DB.
    cad.entities = {circleOn("REBAR", 10, 10, -20)};
    pickAll(cad);
    Model m = section();
    EXPECT_EQ(runError(m, cad), "A bar diameter must be greater than 0 and at most 1000000 mm (-20 mm)");
}

// op is the ScriptedDrawing operation number that fails, and onCall is which call of that
// operation fails (1 for the first).
struct FailureCase {
    int op;
    int onCall;
};

// Lets gtest print a failing case as its operation and call instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << "operation " << c.op << " call " << c.onCall; }

class CadImportFailures : public ::testing::TestWithParam<FailureCase> {};

// Whatever operation fails, and also after the outline on "POLY" or some bars have been
// read, the section stays as it was.
TEST_P(CadImportFailures, LeaveTheSectionAsItWas) {
    const FailureCase c = GetParam();
    ScriptedDrawing cad;
    cad.entities = {polylineOn("POLY", RECT), circleOn("REBAR", 10, 10, 20), circleOn("REBAR", 30, 10, 20)};
    pickAll(cad);
    cad.addSet("OLD");
    cad.failAt = c.op;
    cad.failOnCall = c.onCall;
    Model m = section();
    const Model before = m;
    // The error returned must be the very text the scripted failure raised. The two load fields
    // are checked as well because a successful import resets them.
    EXPECT_EQ(runError(m, cad), ScriptedDrawing::failure(c.op));
    EXPECT_TRUE(test::sameSection(m, before));
    EXPECT_EQ(m.CRIT_COMB, 1);
    EXPECT_EQ(m.FORCE[1].LOAD_FRACTION, 0.5);
}

INSTANTIATE_TEST_SUITE_P(CadImport, CadImportFailures,
                         ::testing::Values(FailureCase{1, 1}, FailureCase{2, 1}, FailureCase{2, 2}, FailureCase{3, 1},
                                           FailureCase{4, 1}, FailureCase{5, 1}, FailureCase{6, 1}, FailureCase{7, 1},
                                           FailureCase{8, 1}, FailureCase{9, 1}, FailureCase{10, 1}, FailureCase{11, 1},
                                           FailureCase{12, 1}, FailureCase{13, 1}, FailureCase{14, 1},
                                           // after the outline on "POLY" cleared the section aside
                                           FailureCase{15, 1}, FailureCase{16, 1},
                                           // after the first bar was read
                                           FailureCase{17, 2}),
                         [](const auto& info) {
                             return "operation_" + std::to_string(info.param.op) + "_call_" + std::to_string(info.param.onCall);
                         });

struct OutlineCase {
    const char* name;
    std::vector<double> coordinates;
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class CadImportBadOutlines : public ::testing::TestWithParam<OutlineCase> {};

// An outline without area stops the import after the model would have been cleared.
TEST_P(CadImportBadOutlines, AreRefusedLeavingTheSection) {
    ScriptedDrawing cad;
    // The circle comes first and the steel outline after the bad one, so the refusal must also
    // undo bars already read.
    cad.entities = {circleOn("REBAR", 10, 10, 20), polylineOn("POLY", GetParam().coordinates),
                    polylineOn("STEEL", {0, 0, 30, 0, 30, 20})};
    pickAll(cad);
    Model m = section();
    const Model before = m;
    EXPECT_NE(runError(m, cad), "");
    EXPECT_TRUE(test::sameSection(m, before));
}

INSTANTIATE_TEST_SUITE_P(CadImport, CadImportBadOutlines,
                         ::testing::Values(OutlineCase{"OneVertex", {5, 5}}, OutlineCase{"TwoVertices", {0, 0, 400, 0}},
                                           OutlineCase{"AllOnALine", {0, 0, 200, 0, 400, 0}},
                                           OutlineCase{"HalvesThatCancel", {0, 0, 100, 100, 100, 0, 0, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An outline of more vertices than a model holds is refused before the section changes:
// it could be neither saved nor opened again.
TEST(CadImport, AnOutlineBeyondTheModelsLimitIsRefused) {
    std::vector<double> steel;
    // MODEL_LIST_LIMIT points on the x axis plus one above make one vertex too many, 1000001 in
    // the message. The point above gives the outline an area, so only the count is refused.
    for (int k = 0; k < MODEL_LIST_LIMIT; ++k) steel.insert(steel.end(), {static_cast<double>(k), 0});
    steel.insert(steel.end(), {0, 1000});
    ScriptedDrawing cad;
    cad.entities = {polylineOn("POLY", RECT), polylineOn("STEEL", steel)};
    pickAll(cad);
    Model m = section();
    const Model before = m;
    EXPECT_EQ(runError(m, cad), "A model holds at most 1000000 vertices in the steel outline, not 1000001");
    EXPECT_TRUE(test::sameSection(m, before));
    EXPECT_EQ(m.CRIT_COMB, 1);
}

}  // namespace
}  // namespace zor
