/*
 * Reads DXF text into a CadDrawing and checks the entities, layers, colours and visibility it
 * records, with each input split into lines by splitTextLines first. Hand-built entities then test
 * the geometry behind drawing: entityPieces, entityExtents, entityDistance and visibleRuns, which
 * cuts pieces to a box at a given size per pixel. The last tests wrap a drawing in
 * drawingAutomation behind a PickingHost, so that importSectionFromCad and the automation calls
 * run against the drawing itself. They check the model the import fills and the selection sets the
 * drawing keeps.
 */
#include "exchange/cad_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

#include "exchange/cad_drawing_automation.h"
#include "exchange/cad_import.h"
#include "exchange/dxf_texts.h"
#include "fuzz/cad_drawing_checks.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "support/model_fixture.h"

namespace zor {
namespace {

// A layer table (a frozen layer among them), a block whose circle is no model-space
// entity, and model-space entities of every kind the window shows.
const std::string TABLES =
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n3\n"
    "  0\nLAYER\n  2\nPOLY\n 70\n0\n 62\n2\n  6\nCONTINUOUS\n"
    "  0\nLAYER\n  2\nREBAR\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n"
    "  0\nLAYER\n  2\nFROZEN\n 70\n1\n 62\n3\n  6\nCONTINUOUS\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB1\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nB1\n"
    "  0\nCIRCLE\n  8\n0\n 10\n5\n 20\n5\n 40\n1\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n";

// Five model-space entities in this order: a lightweight polyline on "POLY", an R12 polyline on
// "STEEL", a circle on "REBAR", an arc on "0" and a line on the frozen layer with its own colour
// 5.
const std::string ENTITIES = test::lwpolyline("POLY", test::RECT) + test::polyline12("STEEL", {{10, 10}, {50, 10}, {50, 40}}) +
                             test::circle2000("REBAR", 50, 50, 12.5) + test::arc2000("0", 200, 300, 40) +
                             "  0\nLINE\n  8\nFROZEN\n 62\n5\n 10\n0\n 20\n-50\n 11\n400\n 21\n-50\n";

// Each call reads a fresh drawing, so a test that changes selection sets shares no state with
// another test. The block's circle comes before the ENTITIES section and is not read as an entity.
std::shared_ptr<CadDrawing> column() {
    return readCadDrawingLines(splitTextLines(TABLES + "  0\nSECTION\n  2\nENTITIES\n" + ENTITIES + "  0\nENDSEC\n  0\nEOF\n"),
                               "column.dxf");
}

TEST(CadDrawing, ReadsTheModelSpaceEntitiesWithTheirLayersAndColours) {
    const auto d = column();
    // Five and not six: the circle inside block B1 is not counted among the entities.
    ASSERT_EQ(d->entities.size(), 5u);
    const char* classes[] = {CAD_LWPOLYLINE, CAD_POLYLINE, CAD_CIRCLE, CAD_ARC, CAD_LINE};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(d->entities[i].objectname, classes[i]) << i;

    const CadEntityData& outline = d->entities[0];
    EXPECT_EQ(outline.layer, "POLY");
    EXPECT_TRUE(outline.closed);
    ASSERT_EQ(outline.points.size(), 4u);
    EXPECT_EQ(outline.points[2].X, 400);
    // The polyline sets no colour of its own, so rgb falls back to the colour of layer "POLY",
    // which is 2 in TABLES.
    EXPECT_EQ(d->rgb(outline), 0xFFFF00u);  // layer colour 2, yellow
    EXPECT_EQ(d->entities[1].points.size(), 3u);  // the R12 polyline's vertices, not its header point
    EXPECT_EQ(d->entities[2].radius, 12.5);
    EXPECT_EQ(d->rgb(d->entities[2]), 0xFF0000u);
    EXPECT_EQ(d->entities[3].endAngle, 90);
    EXPECT_EQ(d->rgb(d->entities[4]), 0x0000FFu);  // its own colour 5
    // The line keeps its own colour in rgb, but its layer has flag 70 set to 1, so visible answers
    // false.
    EXPECT_FALSE(d->visible(d->entities[4]));      // on a frozen layer
    EXPECT_TRUE(d->visible(d->entities[3]));

    // Extents gather only visible entities. The rectangle gives 0..600 in y, and the arc at (200,
    // 300) with radius 40 lies inside it.
    const CadExtents all = drawingExtents(*d);
    EXPECT_EQ(all.xmin, 0);
    EXPECT_EQ(all.ymin, 0);  // the frozen line at y = -50 is not shown
    EXPECT_EQ(all.ymax, 600);
}

// Files that are no drawing to read are refused as the DXF import refuses them (see
// dxf_groups_test.cpp).
TEST(CadDrawing, AnyLineEndReadsAndAMissingFileIsRefused) {
    // Every "\n" becomes "\r", so the whole text uses bare carriage returns, and splitTextLines
    // must still yield the same lines.
    std::string cr = TABLES + "  0\nSECTION\n  2\nENTITIES\n" + ENTITIES + "  0\nENDSEC\n  0\nEOF\n";
    for (char& c : cr) {
        if (c == '\n') c = '\r';
    }
    EXPECT_EQ(readCadDrawingLines(splitTextLines(cr), "cr.dxf")->entities.size(), 5u);
    EXPECT_THROW(readCadDrawing("/nonexistent/column.dxf"), PlatformError);
}

TEST(CadDrawing, PiecesFollowArcsAndBulges) {
    CadEntityData half;
    half.objectname = CAD_LWPOLYLINE;
    half.points = {{0, 0}, {10, 0}};
    // Bulge 1 on the chord from (0, 0) to (10, 0) is a half circle with centre (5, 0) and radius
    // 5. It dips to y = -5.
    half.bulges = {1.0, 0.0};  // a half circle, counter-clockwise, below the chord
    const CadExtents x = entityExtents(half);
    EXPECT_NEAR(x.ymin, -5, 1e-9);
    EXPECT_NEAR(x.ymax, 0, 1e-9);
    EXPECT_NEAR(x.xmin, 0, 1e-9);
    EXPECT_NEAR(x.xmax, 10, 1e-9);
    EXPECT_NEAR(entityDistance(half, {5, -5}), 0, 1e-9);
    EXPECT_NEAR(entityDistance(half, {5, 0}), 5, 1e-9);
    // (5, 3) lies above the chord, outside the arc's angles, so the nearest point is an end:
    // hypot(5, 3) = sqrt(34).
    EXPECT_NEAR(entityDistance(half, {5, 3}), std::sqrt(34.0), 1e-9);  // off the arc's angles: to its ends

    CadEntityData arc;
    arc.objectname = CAD_ARC;
    arc.radius = 10;
    arc.startAngle = 270;
    // With its centre left at the origin, the arc runs from 270 degrees through 0 to 90. That
    // gives the right half: x from 0 to 10 and y from -10 to 10.
    arc.endAngle = 90;  // through 0 degrees
    const CadExtents a = entityExtents(arc);
    EXPECT_NEAR(a.xmax, 10, 1e-9);
    EXPECT_NEAR(a.xmin, 0, 1e-9);
    EXPECT_NEAR(a.ymin, -10, 1e-9);
    // Angles are taken modulo a turn: 630 to 450 degrees is the same arc.
    arc.startAngle = 630;
    // 630 mod 360 = 270 and 450 mod 360 = 90, so the extents must match the arc above.
    arc.endAngle = 450;
    const CadExtents b = entityExtents(arc);
    EXPECT_NEAR(b.xmin, 0, 1e-9);
    EXPECT_NEAR(b.xmax, 10, 1e-9);
}

TEST(CadDrawing, AnArcOfAHugeAngleIsDrawnAtOnce) {
    // Group 50, the start angle, is 1e300 degrees. Reducing it must still yield one piece of sweep
    // in (0, 2π], drawn with a bounded number of points rather than one step per turn.
    const auto d = readCadDrawingLines(splitTextLines(test::drawing("  0\nARC\n  8\n0\n 10\n0\n 20\n0\n 40\n10\n"
                                                                      " 50\n1e300\n 51\n5\n")),
                                       "arc.dxf");
    ASSERT_EQ(d->entities.size(), 1u);
    std::vector<CadPiece> pieces;
    entityPieces(d->entities[0], pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_GT(pieces[0].sweep, 0);
    EXPECT_LE(pieces[0].sweep, 2 * std::numbers::pi);
    const CadExtents x = entityExtents(d->entities[0]);
    EXPECT_GE(x.xmin, -10 - 1e-9);
    EXPECT_LE(x.xmax, 10 + 1e-9);
    std::vector<TPOS> points;
    std::vector<int> runs;
    // 0.01 is the drawing size of one pixel. The whole radius-10 circle fits in the box, so one
    // run under 200 points is expected.
    visibleRuns(pieces, x, 0.01, points, runs);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_LT(points.size(), 200u);
}

// name labels the instantiated test, and entity is the DXF text of the one entity that must be
// left out.
struct LeftOutCase {
    const char* name;
    std::string entity;
};

class CadDrawingLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

// Beside a column of two entities, an entity that cannot be shown is left out: the
// drawing's extents are the column's, and the drawing counts what it left out.
TEST_P(CadDrawingLeftOut, AndTheRestFits) {
    // The bad entity sits between the rectangle and the circle, so reading must go on past it and
    // keep the circle as entity 1.
    const auto d = readCadDrawingLines(
        splitTextLines(test::drawing(test::lwpolyline("POLY", test::RECT) + GetParam().entity + test::circle2000("REBAR", 50, 50, 12.5))),
        "far.dxf");
    ASSERT_EQ(d->entities.size(), 2u);
    EXPECT_EQ(d->entities[1].objectname, CAD_CIRCLE);
    EXPECT_EQ(d->leftOut, 1);
    const CadExtents x = drawingExtents(*d);
    EXPECT_EQ(x.xmin, 0);
    EXPECT_EQ(x.ymin, 0);
    EXPECT_EQ(x.xmax, 400);
    EXPECT_EQ(x.ymax, 600);
}

// Each case is finite in the file but cannot be shown. Some reach overflow or infinity (1e308,
// 1e999, inf, -inf), one is not a number (nan), some lie past reach (2e12, bulge 1e300), and "1,5"
// uses a comma that does not read as a number.
INSTANTIATE_TEST_SUITE_P(
    CadDrawing, CadDrawingLeftOut,
    ::testing::Values(LeftOutCase{"ACircleOfRadius1e308", "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n1e308\n"},
                      LeftOutCase{"ARadiusBeyondDoubles", "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 40\n1e999\n"},
                      LeftOutCase{"ACentreThatIsNoNumber", "  0\nCIRCLE\n  8\n0\n 10\nnan\n 20\n0\n 40\n5\n"},
                      LeftOutCase{"AnArcAtInfinity", "  0\nARC\n  8\n0\n 10\ninf\n 20\n0\n 40\n5\n 50\n0\n 51\n90\n"},
                      LeftOutCase{"AVertexAtMinusInfinity",
                                  "  0\nLWPOLYLINE\n  8\nPOLY\n 10\n0\n 20\n0\n 10\n-inf\n 20\n1\n 10\n2\n 20\n2\n"},
                      LeftOutCase{"ALineBeyondReach", "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n2e12\n 21\n0\n"},
                      LeftOutCase{"ABulgeThatSwellsTheArcBeyondReach",
                                  "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n0\n 20\n0\n 42\n1e300\n 10\n10\n 20\n0\n"},
                      LeftOutCase{"ANumberThatDoesNotRead", "  0\nCIRCLE\n  8\n0\n 10\n1,5\n 20\n0\n 40\n5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CadDrawing, ALayerNameOfAnyLengthReads) {
    // A 3000-character layer name must be kept whole, with no fixed-size buffer cutting it.
    const std::string name(3000, 'A');
    const auto d = readCadDrawingLines(splitTextLines(test::drawing(test::circle2000(name, 1, 1, 1))), "long.dxf");
    ASSERT_EQ(d->entities.size(), 1u);
    EXPECT_EQ(d->entities[0].layer, name);
}

TEST(CadDrawing, AVertexCountPromisesNothing) {
    // The count says 400 million vertices; three follow, and only they take memory.
    const auto d = readCadDrawingLines(
        splitTextLines(test::drawing("  0\nLWPOLYLINE\n  8\nPOLY\n 90\n400000000\n 70\n1\n 10\n1\n 20\n1\n 10\n5\n"
                                     " 20\n1\n 10\n5\n 20\n5\n")),
        "count.dxf");
    ASSERT_EQ(d->entities.size(), 1u);
    EXPECT_EQ(d->entities[0].points.size(), 3u);
    EXPECT_EQ(d->entities[0].points[2].Y, 5);
}

TEST(CadDrawing, OnlyWhatTheBoxShowsIsDrawnAtTheDetailItCanShow) {
    std::vector<TPOS> points;
    std::vector<int> runs;
    // Zoomed far in on the right edge of a circle of radius 1e6: a few points along it.
    CadEntityData big;
    big.objectname = CAD_CIRCLE;
    big.radius = 1e6;
    std::vector<CadPiece> pieces;
    entityPieces(big, pieces);
    CadExtents edge;
    // The box is 2 by 2 around (1e6, 0), the circle's rightmost point. At 0.001 per pixel only
    // that short stretch should be drawn.
    edge.add(TPOS{1e6 - 1, -1});
    edge.add(TPOS{1e6 + 1, 1});
    visibleRuns(pieces, edge, 0.001, points, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(points.size(), 50u);
    for (const TPOS& p : points) {
        EXPECT_NEAR(std::hypot(p.X, p.Y), 1e6, 1e-6);
        // Points may reach past the box's y range of ±1, but by no more than up to √2, and every
        // point stays on the circle within 1e-6.
        EXPECT_LE(std::fabs(p.Y), std::sqrt(2.0) + 1e-6);
    }

    // A polyline of 100 000 vertices zig-zagging within 0.01 is drawn through a few points
    // when the box shows 1 to a pixel.
    CadEntityData zigzag;
    zigzag.objectname = CAD_LWPOLYLINE;
    for (int i = 0; i < 100000; ++i) {
        // x steps by 0.001 to 99.999 while y alternates between 0 and 0.01. At 1 unit per pixel
        // the wiggle is below a pixel.
        zigzag.points.push_back({i * 0.001, (i % 2) * 0.01});
        zigzag.bulges.push_back(0);
    }
    entityPieces(zigzag, pieces);
    CadExtents all = entityExtents(zigzag);
    visibleRuns(pieces, all, 1.0, points, runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LT(points.size(), 400u);
    // However much the points are thinned, the run must end exactly at the polyline's last vertex.
    EXPECT_EQ(points.back().X, zigzag.points.back().X);

    // A line across the box is cut at its sides.
    CadEntityData across;
    across.objectname = CAD_LINE;
    across.points = {{-100, 5}, {100, 5}};
    entityPieces(across, pieces);
    CadExtents box;
    box.add(TPOS{0, 0});
    box.add(TPOS{10, 10});
    visibleRuns(pieces, box, 0.01, points, runs);
    // The line from x = -100 to 100 at y = 5 is clipped to the box 0..10, leaving exactly its two
    // crossing points with y unchanged.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].X, 0, 1e-9);
    EXPECT_NEAR(points[1].X, 10, 1e-9);
    EXPECT_EQ(points[1].Y, 5);
}

TEST(CadDrawing, CommittedFuzzSeedsReadAndDrawWithinBounds) {
    // ZOR_SOURCE_DIR is the source root. Every file in the fuzz corpus is read as raw bytes and
    // handed to checkCadDrawing.
    const std::filesystem::path dir = std::filesystem::path(ZOR_SOURCE_DIR) / "tests/fuzz/corpus/cad_drawing";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(fuzz::checkCadDrawing(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << entry.path();
        ++files;
    }
    // Requiring at least one file makes an empty corpus fail instead of passing with no checks.
    EXPECT_GT(files, 0);
}

TEST(CadDrawing, ColourNumbers) {
    // AutoCAD Color Index numbers: 1 to 7 are the standard colours. From 10, rows of hues step by
    // ten degrees, so 10 is red again; 250 begins the greys.
    EXPECT_EQ(aciColor(1), 0xFF0000u);
    EXPECT_EQ(aciColor(5), 0x0000FFu);
    EXPECT_EQ(aciColor(7), 0xFFFFFFu);
    EXPECT_EQ(aciColor(10), 0xFF0000u);
    EXPECT_EQ(aciColor(11), 0xFF8080u);  // pastel
    EXPECT_EQ(aciColor(30), 0xFF8000u);  // 30 degrees
    EXPECT_EQ(aciColor(250), 0x333333u);
}

// A host that picks what it is told, for the drawing's own answers to the CAD operations.
struct PickingHost : CadDrawingHost {
    std::shared_ptr<CadDrawing> drawing;
    std::vector<int> picks;
    std::string prompt;
    std::shared_ptr<CadDrawing> attachDrawing() override {
        if (!drawing) throw PlatformError("no drawing");
        return drawing;
    }
    std::shared_ptr<CadDrawing> activeDrawing() override { return drawing; }
    void showPrompt(const std::string& text) override { prompt = text; }
    CadPicks pickOnScreen(CadDrawing&) override { return {drawing, picks}; }
};

TEST(CadDrawing, AnswersTheImportAndKeepsItsSelectionSets) {
    PickingHost host;
    host.drawing = column();
    // Index 2 appears twice, yet the set must hold it once: {0, 1, 2, 3, 4}.
    host.picks = {0, 1, 2, 3, 4, 2};  // a repeat joins the set once
    const auto cad = drawingAutomation(host);
    Model m = test::startedModel();
    importSectionFromCad(m, *cad, 1271, 800);
    EXPECT_EQ(host.prompt, CAD_PROMPT);
    EXPECT_EQ(m.POLY.NPOINT, 4);     // the lightweight polyline on "POLY"
    EXPECT_EQ(m.STEELPOLY.NPOINT, 0);  // an R12 polyline is no "AcDbPolyline"
    ASSERT_EQ(m.NBAR, 1);
    // The circle on "REBAR" has radius 12.5, so the bar's diameter DB is 25. The arc on "0" gives
    // no bar.
    EXPECT_EQ(m.BAR[1].DB, 25);
    ASSERT_EQ(host.drawing->selectionSets.size(), 1u);
    EXPECT_EQ(host.drawing->selectionSets[0]->entities, (std::vector<int>{0, 1, 2, 3, 4}));

    // A second run with one pick replaces the drawing's set and does not add a second one.
    host.picks = {2};
    importSectionFromCad(m, *cad, 1271, 800);
    ASSERT_EQ(host.drawing->selectionSets.size(), 1u);
    EXPECT_EQ(host.drawing->selectionSets[0]->entities, std::vector<int>{2});
}

TEST(CadDrawing, APickInAnotherDrawingTakesTheSetOverToIt) {
    PickingHost host;
    host.drawing = column();
    host.picks = {2};
    const auto first = host.drawing;
    const auto cad = drawingAutomation(host);
    Model m = test::startedModel();
    importSectionFromCad(m, *cad, 1271, 800);
    ASSERT_EQ(first->selectionSets.size(), 1u);

    // The user opens the column anew while picking and picks its outline and a circle.
    struct Switching : PickingHost {
        std::shared_ptr<CadDrawing> next;
        CadPicks pickOnScreen(CadDrawing&) override {
            drawing = next;
            return {drawing, picks};
        }
    } switching;
    switching.drawing = first;
    switching.next = column();
    switching.picks = {0, 2, 0};
    const auto cad2 = drawingAutomation(switching);
    importSectionFromCad(m, *cad2, 1271, 800);
    EXPECT_EQ(m.POLY.NPOINT, 4);
    EXPECT_EQ(m.NBAR, 1);
    // The set made in the first drawing by the first run is removed there, and the new set belongs
    // to the drawing the picks came from.
    EXPECT_TRUE(first->selectionSets.empty());
    ASSERT_EQ(switching.next->selectionSets.size(), 1u);
    EXPECT_EQ(switching.next->selectionSets[0]->name, "SSET");
    // The repeated pick of 0 is dropped, leaving {0, 2} in pick order.
    EXPECT_EQ(switching.next->selectionSets[0]->entities, (std::vector<int>{0, 2}));
}

TEST(CadDrawing, EntitiesAnswerOnlyTheirOwnProperties) {
    PickingHost host;
    host.drawing = column();
    host.picks = {2, 0};
    const auto cad = drawingAutomation(host);
    // The automation chain is driven by hand here: program, active document, its selection sets,
    // then a set filled by picking.
    const auto sets = cad->GetActiveObject("autocad.application.20")->ActiveDocument()->SelectionSets();
    const auto set = sets->Add("SSET");
    set->SelectOnScreen();
    ASSERT_EQ(set->count(), 2);
    EXPECT_EQ(set->item(0)->Center(), (std::vector<double>{50, 50, 0}));
    // Coordinates are flat x, y pairs. Center has three values with z = 0.
    EXPECT_EQ(set->item(1)->Coordinates(), (std::vector<double>{0, 0, 400, 0, 400, 600, 0, 600}));
    try {
        set->item(0)->Coordinates();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        // The error names the entity's class and the property asked for.
        EXPECT_EQ(e.text(), "An entity of the class AcDbCircle has no property \"Coordinates\"");
    }
    // Only items 0 and 1 exist, a second "SSET" is refused, and set index 1 is out of range while
    // one set exists.
    EXPECT_THROW(set->item(2), PlatformError);
    EXPECT_THROW(sets->Add("SSET"), PlatformError);
    EXPECT_THROW(sets->Item(1), PlatformError);
    sets->Item(0)->Delete();
    EXPECT_EQ(sets->Count(), 0);

    // With no drawing on the host, GetActiveObject must throw instead of returning an empty
    // application.
    host.drawing.reset();
    EXPECT_THROW(cad->GetActiveObject("autocad.application.20"), PlatformError);
}

}  // namespace
}  // namespace zor
