#include "exchange/cad_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "exchange/cad_drawing_automation.h"
#include "exchange/cad_import.h"
#include "exchange/dxf_texts.h"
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

const std::string ENTITIES = test::lwpolyline("POLY", test::RECT) + test::polyline12("STEEL", {{10, 10}, {50, 10}, {50, 40}}) +
                             test::circle2000("REBAR", 50, 50, 12.5) + test::arc2000("0", 200, 300, 40) +
                             "  0\nLINE\n  8\nFROZEN\n 62\n5\n 10\n0\n 20\n-50\n 11\n400\n 21\n-50\n";

std::shared_ptr<CadDrawing> column() {
    return readCadDrawingLines(splitTextLines(TABLES + "  0\nSECTION\n  2\nENTITIES\n" + ENTITIES + "  0\nENDSEC\n  0\nEOF\n"),
                               "column.dxf");
}

TEST(CadDrawing, ReadsTheModelSpaceEntitiesWithTheirLayersAndColours) {
    const auto d = column();
    ASSERT_EQ(d->entities.size(), 5u);
    const char* classes[] = {CAD_LWPOLYLINE, CAD_POLYLINE, CAD_CIRCLE, CAD_ARC, CAD_LINE};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(d->entities[i].objectname, classes[i]) << i;

    const CadEntityData& outline = d->entities[0];
    EXPECT_EQ(outline.layer, "POLY");
    EXPECT_TRUE(outline.closed);
    ASSERT_EQ(outline.points.size(), 4u);
    EXPECT_EQ(outline.points[2].X, 400);
    EXPECT_EQ(d->rgb(outline), 0xFFFF00u);  // layer colour 2, yellow
    EXPECT_EQ(d->entities[1].points.size(), 3u);  // the R12 polyline's vertices, not its header point
    EXPECT_EQ(d->entities[2].radius, 12.5);
    EXPECT_EQ(d->rgb(d->entities[2]), 0xFF0000u);
    EXPECT_EQ(d->entities[3].endAngle, 90);
    EXPECT_EQ(d->rgb(d->entities[4]), 0x0000FFu);  // its own colour 5
    EXPECT_FALSE(d->visible(d->entities[4]));      // on a frozen layer
    EXPECT_TRUE(d->visible(d->entities[3]));

    const CadExtents all = drawingExtents(*d);
    EXPECT_EQ(all.xmin, 0);
    EXPECT_EQ(all.ymin, 0);  // the frozen line at y = -50 is not shown
    EXPECT_EQ(all.ymax, 600);
}

TEST(CadDrawing, AnyLineEndReadsAndOtherFilesAreRefused) {
    std::string cr = TABLES + "  0\nSECTION\n  2\nENTITIES\n" + ENTITIES + "  0\nENDSEC\n  0\nEOF\n";
    for (char& c : cr) {
        if (c == '\n') c = '\r';
    }
    EXPECT_EQ(readCadDrawingLines(splitTextLines(cr), "cr.dxf")->entities.size(), 5u);
    try {
        readCadDrawingLines(splitTextLines("POLY START\nNPOINT,0\n"), "model.sec");
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "\"model.sec\" is not an ASCII DXF drawing");
    }
    EXPECT_THROW(readCadDrawing("/nonexistent/column.dxf"), PlatformError);
}

TEST(CadDrawing, PathsFollowArcsAndBulges) {
    CadEntityData half;
    half.objectname = CAD_LWPOLYLINE;
    half.points = {{0, 0}, {10, 0}};
    half.bulges = {1.0, 0.0};  // a half circle, counter-clockwise, below the chord
    const CadExtents x = pathExtents(entityPath(half));
    EXPECT_NEAR(x.ymin, -5, 1e-9);
    EXPECT_NEAR(x.ymax, 0, 1e-9);
    EXPECT_NEAR(pathDistance(entityPath(half), {5, -5}), 0, 0.01);
    EXPECT_NEAR(pathDistance(entityPath(half), {5, 0}), 5, 0.01);

    CadEntityData arc;
    arc.objectname = CAD_ARC;
    arc.radius = 10;
    arc.startAngle = 270;
    arc.endAngle = 90;  // through 0 degrees
    const CadExtents a = pathExtents(entityPath(arc));
    EXPECT_NEAR(a.xmax, 10, 1e-9);
    EXPECT_NEAR(a.xmin, 0, 1e-9);
}

TEST(CadDrawing, ColourNumbers) {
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
    std::vector<int> pickOnScreen(CadDrawing&) override { return picks; }
};

TEST(CadDrawing, AnswersTheImportAndKeepsItsSelectionSets) {
    PickingHost host;
    host.drawing = column();
    host.picks = {0, 1, 2, 3, 4, 2};  // a repeat joins the set once
    const auto cad = drawingAutomation(host);
    Model m = test::startedModel();
    importSectionFromCad(m, *cad, 1271, 800);
    EXPECT_EQ(host.prompt, CAD_PROMPT);
    EXPECT_EQ(m.POLY.NPOINT, 4);     // the lightweight polyline on "POLY"
    EXPECT_EQ(m.STEELPOLY.NPOINT, 0);  // an R12 polyline is no "AcDbPolyline"
    ASSERT_EQ(m.NBAR, 1);
    EXPECT_EQ(m.BAR[1].DB, 25);
    ASSERT_EQ(host.drawing->selectionSets.size(), 1u);
    EXPECT_EQ(host.drawing->selectionSets[0]->entities, (std::vector<int>{0, 1, 2, 3, 4}));

    host.picks = {2};
    importSectionFromCad(m, *cad, 1271, 800);
    ASSERT_EQ(host.drawing->selectionSets.size(), 1u);
    EXPECT_EQ(host.drawing->selectionSets[0]->entities, std::vector<int>{2});
}

TEST(CadDrawing, EntitiesAnswerOnlyTheirOwnProperties) {
    PickingHost host;
    host.drawing = column();
    host.picks = {2, 0};
    const auto cad = drawingAutomation(host);
    const auto sets = cad->GetActiveObject("autocad.application.20")->ActiveDocument()->SelectionSets();
    const auto set = sets->Add("SSET");
    set->SelectOnScreen();
    ASSERT_EQ(set->count(), 2);
    EXPECT_EQ(set->item(0)->Center(), (std::vector<double>{50, 50, 0}));
    EXPECT_EQ(set->item(1)->Coordinates(), (std::vector<double>{0, 0, 400, 0, 400, 600, 0, 600}));
    try {
        set->item(0)->Coordinates();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.text(), "An entity of the class AcDbCircle has no property \"Coordinates\"");
    }
    EXPECT_THROW(set->item(2), PlatformError);
    EXPECT_THROW(sets->Add("SSET"), PlatformError);
    EXPECT_THROW(sets->Item(1), PlatformError);
    sets->Item(0)->Delete();
    EXPECT_EQ(sets->Count(), 0);

    host.drawing.reset();
    EXPECT_THROW(cad->GetActiveObject("autocad.application.20"), PlatformError);
}

}  // namespace
}  // namespace zor
