// The "CAD" page's commands as the user gives them: menu items, tool buttons and speed
// buttons, the file dialogs, the drawing window and its picking.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "exchange/dxf_export.h"
#include "exchange/dxf_texts.h"
#include "exchange/ui/drawing_window.h"
#include "model/text_file.h"
#include "support/gui_fixture.h"
#include "support/section_compare.h"

namespace zor {
namespace {

using test::GuiTest;

const QString DXF_FILTER = QStringLiteral("AutoCAD_DXF|*.dxf");

void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class CadCommands : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // A section of the user's own, with a selection and a mesh.
        m().POLY.PT = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}, {0, 0}};
        m().POLY.NPOINT = 4;
        m().NBAR = 2;
        m().BAR = {TBAR{}, TBAR{-50, -50, 20}, TBAR{50, 50, 25}};
        m().NSEL = 1;
        m().SEL[1] = 2;
        m().NFIB = 3;
        m().FIB.resize(4);
        Form1->CALC_POLY_CENTER_POINT();
        Form1->CALC_POLY_ZONE();
    }

    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }

    // Runs the import from a CAD drawing; act drives the drawing window while it waits
    // for the user's picking.
    void importFromDrawing(QToolButton* trigger, const std::function<void(ui::CadDrawingWindow&)>& act) {
        QTimer::singleShot(0, [act] {
            ui::CadDrawingWindow* w = ui::cadDrawingWindow();
            ASSERT_TRUE(w->picking());
            act(*w);
        });
        trigger->click();
    }

    QTemporaryDir dir;
};

// The column of the drawing: an outline on "POLY", four bars, and things that are neither.
const std::string COLUMN = test::drawing(test::lwpolyline("POLY", test::RECT) + test::circle2000("REBAR", 50, 50, 12.5) +
                                         test::circle2000("REBAR", 350, 50, 12.5) + test::circle2000("REBAR", 350, 550, 12.5) +
                                         test::circle2000("0", 50, 550, 12.5) + test::arc2000("0", 200, 300, 40) +
                                         "  0\nLINE\n  8\nDIM\n 10\n0\n 20\n-50\n 11\n400\n 21\n-50\n");

TEST_F(CadCommands, ExportFromMenuToolAndSpeedButtonWritesTheDrawing) {
    std::vector<std::string> expected;
    {
        Model copy = m();
        writeDxfDrawing(copy);
        expected = copy.DXF_DATA;
    }
    QByteArray bytes;
    for (const auto& line : expected) bytes += QByteArray::fromStdString(line) + "\r\n";
    const std::function<void()> triggers[] = {[] { Form1->ExportDXF1->trigger(); }, [] { Form1->ToolButton37->click(); },
                                              [] { Form1->SpeedButton19->click(); }};
    for (const auto& trigger : triggers) {
        const QString file = path("out.dxf");
        QFile::remove(file);
        nextSaveFile = file;
        const int repaints = drawStruCalls;
        trigger();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fileFilters.last(), DXF_FILTER);
        EXPECT_EQ(readAll(file), bytes);  // CR LF, no byte-order mark
        EXPECT_EQ(drawStruCalls, repaints);
        EXPECT_EQ(m().NSEL, 1);
    }
    EXPECT_EQ(fileFilters.size(), 3);
}

TEST_F(CadCommands, ExportToAFileThatCannotBeMadeShowsTheError) {
    nextSaveFile = path("no/such/dir/out.dxf");
    Form1->SpeedButton19->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot save \""))) << messages[0].toStdString();
}

TEST_F(CadCommands, ImportFromMenuAndToolButtonReplacesTheSectionAndRepaints) {
    writeFile(path("column.dxf"), COLUMN);
    const std::function<void()> triggers[] = {[] { Form1->ImportDXF1->trigger(); }, [] { Form1->ToolButton38->click(); },
                                              [] { Form1->SpeedButton18->click(); }};
    for (const auto& trigger : triggers) {
        m().NSEL = 1;
        nextOpenFile = path("column.dxf");
        const int repaints = drawStruCalls;
        trigger();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fileFilters.last(), DXF_FILTER);
        EXPECT_EQ(m().POLY.NPOINT, 4);
        EXPECT_EQ(m().NBAR, 4);  // the arc is no bar
        EXPECT_EQ(m().NSEL + m().NFIB, 0);
        EXPECT_EQ(m().CENX, 200);
        EXPECT_EQ(drawStruCalls, repaints + 1);
        EXPECT_EQ(m().SEC_DATA, splitTextLines(COLUMN));
    }
}

TEST_F(CadCommands, AFailedOrCancelledImportLeavesTheSectionAndTheViewAsTheyWere) {
    writeFile(path("bad.dxf"), test::drawing(test::lwpolyline("POLY", test::RECT) + "  0\nCIRCLE\n 10\n1;5\n 20\n0\n 40\n1\n"));
    const Model before = m();
    const int repaints = drawStruCalls;
    nextOpenFile = path("bad.dxf");
    Form1->SpeedButton18->click();
    nextOpenFile = path("missing.dxf");
    Form1->SpeedButton18->click();
    writeFile(path("empty.dxf"), "");
    nextOpenFile = path("empty.dxf");
    Form1->SpeedButton18->click();
    nextOpenFile.clear();  // cancel
    Form1->SpeedButton18->click();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], QStringLiteral("'1;5' is not a valid floating point value"));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Cannot open file"))) << messages[1].toStdString();
    EXPECT_EQ(messages[2], QStringLiteral("The DXF file is empty: it holds no drawing to import."));
    EXPECT_TRUE(test::sameSection(m(), before));
    EXPECT_EQ(drawStruCalls, repaints);
}

// A drawing whose outline has more vertices than a model holds is refused before the
// section changes: what the import makes must save and open again.
TEST_F(CadCommands, AnOutlineBeyondTheModelsLimitIsRefused) {
    std::string body = "  0\nLWPOLYLINE\n  8\nPOLY\n 90\n1000001\n";
    body.reserve(30 * MODEL_LIST_LIMIT);
    for (int k = 0; k < MODEL_LIST_LIMIT; ++k) body += " 10\n" + std::to_string(k) + "\n 20\n0\n";
    body += " 10\n0\n 20\n1000\n";
    writeFile(path("large.dxf"), test::drawing(body));
    const Model before = m();
    const int repaints = drawStruCalls;
    nextOpenFile = path("large.dxf");
    Form1->SpeedButton18->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("A model holds at most 1000000 vertices in the concrete outline, not 1000001")});
    EXPECT_TRUE(test::sameSection(m(), before));
    EXPECT_EQ(drawStruCalls, repaints);
}

// A drawing cut short before its EOF: the DXF import and the drawing window refuse it
// with the same words, and the drawing window opens nothing to pick from.
TEST_F(CadCommands, ADrawingCutShortIsRefusedAlikeByTheImportAndTheDrawingWindow) {
    writeFile(path("cut.dxf"), COLUMN.substr(0, COLUMN.find("  0\nARC")));
    const Model before = m();
    nextOpenFile = path("cut.dxf");
    Form1->SpeedButton18->click();
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    nextOpenFile = path("cut.dxf");
    w->OpenButton->click();
    ASSERT_EQ(w->drawing(), nullptr);
    nextOpenFile = path("cut.dxf");
    Form1->SpeedButton17->click();
    const QString cut = QStringLiteral(
        "The DXF file does not end with its EOF: it is cut short or damaged. Save the drawing again and import the "
        "whole file.");
    EXPECT_EQ(messages, QStringList({cut, cut, cut}));
    EXPECT_EQ(w->drawing(), nullptr);
    EXPECT_TRUE(test::sameSection(m(), before));
}

// A drawing whose outline lies on another layer than "POLY".
const std::string OUTLINE_ELSEWHERE =
    test::drawing(test::lwpolyline("OUTLINE", test::RECT) + test::circle2000("REBAR", 50, 50, 12.5));
const QString OUTLINE_NOTE = QStringLiteral(
    "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layer \"OUTLINE\". The "
    "concrete outline must be on the layer \"POLY\" and the steel outline on the layer \"STEEL\".");

TEST_F(CadCommands, AnImportWithoutAnOutlineNamesTheLayersOfThePolylines) {
    writeFile(path("elsewhere.dxf"), OUTLINE_ELSEWHERE);
    nextOpenFile = path("elsewhere.dxf");
    const int repaints = drawStruCalls;
    Form1->SpeedButton18->click();
    EXPECT_EQ(messages, QStringList{OUTLINE_NOTE});
    EXPECT_EQ(m().POLY.NPOINT, 0);  // the import itself goes through
    EXPECT_EQ(m().NBAR, 1);
    EXPECT_EQ(drawStruCalls, repaints + 1);

    // The same from the drawing: the whole of it picked by a window.
    messages.clear();
    importFromDrawing(Form1->SpeedButton17, [&](ui::CadDrawingWindow& w) {
        ui::DrawingView* v = w.View;
        const QPoint from = v->toScreen({-20, 620}).toPoint(), to = v->toScreen({420, -20}).toPoint();
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        QTest::mouseMove(v, to);
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
        EXPECT_EQ(w.picked().size(), 2u);
        QTest::keyClick(v, Qt::Key_Return);
    });
    EXPECT_EQ(messages, QStringList{OUTLINE_NOTE});
    EXPECT_EQ(m().NBAR, 1);
}

TEST_F(CadCommands, ACancelledDrawingChoiceEndsTheCommandQuietly) {
    const Model before = m();
    const int repaints = drawStruCalls;
    Form1->ImportCAD1->trigger();
    Form1->ToolButton14->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileFilters, QStringList({DXF_FILTER, DXF_FILTER}));
    EXPECT_TRUE(test::sameSection(m(), before));
    EXPECT_EQ(drawStruCalls, repaints);
    EXPECT_EQ(ui::cadDrawingWindow()->drawing(), nullptr);
}

TEST_F(CadCommands, TheDrawingWindowIsOwnedByTheMainWindowAndStaysInFrontOfIt) {
    writeFile(path("column.dxf"), COLUMN);
    nextOpenFile = path("column.dxf");
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    w->OpenButton->click();
    w->Show();
    // Owned, and a dialog, so that the window manager keeps it in front of the main window.
    EXPECT_EQ(w->parentWidget(), Form1);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowType(), Qt::Dialog);
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CadCommands, AWindowDragPicksTheColumnAndEnterImportsIt) {
    writeFile(path("column.dxf"), COLUMN);
    nextOpenFile = path("column.dxf");
    QString prompt;
    std::size_t picked = 0;
    importFromDrawing(Form1->SpeedButton17, [&](ui::CadDrawingWindow& w) {
        prompt = w.PromptLine->text();
        ui::DrawingView* v = w.View;
        // A window around the whole column, dragged from its top left to its bottom right.
        const QPoint from = v->toScreen({-20, 620}).toPoint(), to = v->toScreen({420, -20}).toPoint();
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        QTest::mouseMove(v, (from + to) / 2);
        QTest::mouseMove(v, to);
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
        picked = w.picked().size();
        QTest::keyClick(v, Qt::Key_Return);
    });
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(prompt, QStringLiteral("SELECT THE PILE TEXT ... ... ..."));
    EXPECT_EQ(picked, 6u);  // the line below the column lies outside the window
    EXPECT_EQ(m().POLY.NPOINT, 4);
    EXPECT_EQ(m().NBAR, 4);  // the arc is no circle
    EXPECT_EQ(m().BAR[1].DB, 25);
    EXPECT_EQ(m().NSEL + m().NFIB, 0);
    EXPECT_EQ(m().CENX, 200);
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    EXPECT_FALSE(w->picking());
    EXPECT_FALSE(w->isModal());
    ASSERT_EQ(w->drawing()->selectionSets.size(), 1u);
    EXPECT_EQ(w->drawing()->selectionSets[0]->name, "SSET");
    EXPECT_EQ(w->drawing()->selectionSets[0]->entities.size(), 6u);

    // A second run takes the drawing open in the window, without asking for a file, and
    // deletes the first run's set: a click picks one circle, a second click drops it
    // again, a third picks it back; Done ends.
    const int dialogs = fileFilters.size();
    importFromDrawing(Form1->SpeedButton17, [&](ui::CadDrawingWindow& w) {
        ui::DrawingView* v = w.View;
        const QPoint onCircle = v->toScreen({350 + 12.5, 550}).toPoint();
        QTest::mouseClick(v, Qt::LeftButton, {}, onCircle);
        QTest::mouseClick(v, Qt::LeftButton, {}, onCircle);
        QTest::mouseClick(v, Qt::LeftButton, {}, onCircle);
        picked = w.picked().size();
        // A click inside a small circle picks it too.
        const QPoint inBar = v->toScreen({50, 50}).toPoint();
        QTest::mouseClick(v, Qt::LeftButton, {}, inBar);
        EXPECT_EQ(w.picked().size(), 2u);
        QTest::mouseClick(v, Qt::LeftButton, {}, inBar);
        EXPECT_EQ(w.picked().size(), 1u);
        w.DoneButton->click();
    });
    EXPECT_EQ(fileFilters.size(), dialogs);
    EXPECT_EQ(picked, 1u);
    EXPECT_EQ(m().POLY.NPOINT, 4);  // no polyline picked: the outline stays
    ASSERT_EQ(m().NBAR, 1);
    EXPECT_EQ(m().BAR[1].X, 350);
    ASSERT_EQ(w->drawing()->selectionSets.size(), 1u);
    EXPECT_EQ(w->drawing()->selectionSets[0]->entities.size(), 1u);
}

// How the user ends the picking without handing anything on.
enum class Cancel { Escape, CloseWindow };

void PrintTo(Cancel c, std::ostream* os) { *os << (c == Cancel::Escape ? "Esc" : "the window closed"); }

class CadCommandsCancel : public CadCommands, public ::testing::WithParamInterface<Cancel> {};

TEST_P(CadCommandsCancel, CancelsTheCommandWithNothingChanged) {
    writeFile(path("column.dxf"), COLUMN);
    nextOpenFile = path("column.dxf");
    const Model before = m();
    const int repaints = drawStruCalls;
    importFromDrawing(Form1->SpeedButton17, [](ui::CadDrawingWindow& w) {
        ui::DrawingView* v = w.View;
        QTest::mouseClick(v, Qt::LeftButton, {}, v->toScreen({0, 300}).toPoint());
        EXPECT_EQ(w.picked().size(), 1u);
        if (GetParam() == Cancel::Escape) QTest::keyClick(v, Qt::Key_Escape);
        else w.close();
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::sameSection(m(), before));
    EXPECT_EQ(m().NFIB, 3);
    EXPECT_EQ(drawStruCalls, repaints);
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    EXPECT_FALSE(w->picking());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->isVisible(), GetParam() == Cancel::Escape);
}

INSTANTIATE_TEST_SUITE_P(CadCommands, CadCommandsCancel, ::testing::Values(Cancel::Escape, Cancel::CloseWindow),
                         [](const auto& info) { return info.param == Cancel::Escape ? "Escape" : "CloseWindow"; });

TEST_F(CadCommands, DoneWithNothingPickedRemovesTheBarsOnly) {
    writeFile(path("column.dxf"), COLUMN);
    nextOpenFile = path("column.dxf");
    importFromDrawing(Form1->SpeedButton17, [](ui::CadDrawingWindow& w) { w.DoneButton->click(); });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m().POLY.PT[1].X, 100);  // the user's outline
    EXPECT_EQ(m().NFIB, 3);
    EXPECT_EQ(m().NBAR, 0);
    EXPECT_EQ(m().NSEL, 0);
}

TEST_F(CadCommands, ADrawingOpenedWhilePickingIsTheOnePickedFrom) {
    writeFile(path("column.dxf"), COLUMN);
    // A smaller column of its own: 300 x 500 with two bars.
    writeFile(path("other.dxf"), test::drawing(test::lwpolyline("POLY", {{0, 0}, {300, 0}, {300, 500}, {0, 500}}) +
                                               test::circle2000("REBAR", 50, 50, 10) +
                                               test::circle2000("REBAR", 250, 450, 10)));
    nextOpenFile = path("column.dxf");
    std::shared_ptr<CadDrawing> first;
    importFromDrawing(Form1->SpeedButton17, [&](ui::CadDrawingWindow& w) {
        first = w.activeDrawing();
        nextOpenFile = path("other.dxf");
        w.OpenButton->click();
        ASSERT_TRUE(w.picking());
        ui::DrawingView* v = w.View;
        const QPoint from = v->toScreen({-20, 520}).toPoint(), to = v->toScreen({320, -20}).toPoint();
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        QTest::mouseMove(v, to);
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
        QTest::keyClick(v, Qt::Key_Return);
    });
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m().POLY.NPOINT, 4);
    EXPECT_EQ(m().POLY.PT[2].X, 300);
    EXPECT_EQ(m().NBAR, 2);
    EXPECT_EQ(m().BAR[1].DB, 20);
    // The selection set went over to the drawing picked from.
    const CadDrawing* now = ui::cadDrawingWindow()->drawing();
    EXPECT_NE(now, first.get());
    ASSERT_EQ(now->selectionSets.size(), 1u);
    EXPECT_EQ(now->selectionSets[0]->entities.size(), 3u);
    EXPECT_TRUE(first->selectionSets.empty());
}

TEST_F(CadCommands, AFarOffEntityIsLeftOutSoThatTheRestFitsAndPicks) {
    // A circle of radius 1e308 beside the column: the view must still show the column.
    writeFile(path("far.dxf"), test::drawing(test::lwpolyline("POLY", test::RECT) + test::circle2000("REBAR", 50, 50, 12.5) +
                                             "  0\nCIRCLE\n  8\nREBAR\n 10\n0\n 20\n0\n 40\n1e308\n" +
                                             "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n2e12\n 21\n0\n"));
    nextOpenFile = path("far.dxf");
    std::size_t picked = 0;
    QString hint;
    importFromDrawing(Form1->SpeedButton17, [&](ui::CadDrawingWindow& w) {
        hint = w.HintLine->text();
        ui::DrawingView* v = w.View;
        const QPoint from = v->toScreen({-20, 620}).toPoint(), to = v->toScreen({420, -20}).toPoint();
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        QTest::mouseMove(v, to);
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
        picked = w.picked().size();
        QTest::keyClick(v, Qt::Key_Return);
    });
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(picked, 2u);
    EXPECT_EQ(m().POLY.PT[2].X, 400);
    EXPECT_EQ(m().NBAR, 1);
    EXPECT_TRUE(hint.contains(QStringLiteral("2 of the drawing's entities are not shown"))) << hint.toStdString();
}

TEST_F(CadCommands, TheDrawingWindowZoomsAboutThePointerAndFits) {
    writeFile(path("column.dxf"), COLUMN);
    nextOpenFile = path("column.dxf");
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    w->OpenButton->click();
    w->Show();
    ui::DrawingView* v = w->View;
    const double fitted = v->scale();
    const QPointF at(v->width() / 4.0, v->height() / 3.0);
    const TPOS under = v->toModel(at);
    QWheelEvent wheel(at, v->mapToGlobal(at), {}, {0, 240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v, &wheel);
    EXPECT_DOUBLE_EQ(v->scale(), fitted * 1.44);
    EXPECT_NEAR(v->toModel(at).X, under.X, 1e-9);
    EXPECT_NEAR(v->toModel(at).Y, under.Y, 1e-9);
    w->FitButton->click();
    EXPECT_DOUBLE_EQ(v->scale(), fitted);
    // The whole drawing, the line at y = -50 included, lies in the view.
    const QPointF low = v->toScreen({0, -50}), high = v->toScreen({400, 600});
    EXPECT_GE(low.x(), 0);
    EXPECT_LE(low.y(), v->height());
    EXPECT_GE(high.y(), 0);
    EXPECT_LE(high.x(), v->width());
}

TEST_F(CadCommands, TheViewDrawsWhatItShowsAndBarsSmallerThanAPixelAsDots) {
    // A 400 x 600 outline on "POLY" (yellow) holding a bar of 0.01 mm on "REBAR" (red).
    const std::string layers = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nPOLY\n 70\n0\n 62\n2\n"
                               "  0\nLAYER\n  2\nREBAR\n 70\n0\n 62\n1\n  0\nENDTAB\n  0\nENDSEC\n";
    writeFile(path("tiny.dxf"), layers + test::drawing(test::lwpolyline("POLY", test::RECT) + test::circle12("REBAR", 100, 300, 0.005)));
    nextOpenFile = path("tiny.dxf");
    ui::CadDrawingWindow* w = ui::cadDrawingWindow();
    w->OpenButton->click();
    w->Show();
    ui::DrawingView* v = w->View;
    // Whether a pixel at most one away from p shows about the colour (lines are smoothed).
    auto shows = [v](TPOS p, QColor colour) {
        const QImage image = v->grab().toImage();
        const QPointF at = v->toScreen(p);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QPoint q(static_cast<int>(std::floor(at.x())) + dx, static_cast<int>(std::floor(at.y())) + dy);
                if (!image.rect().contains(q)) continue;
                const QColor c = image.pixelColor(q);
                if (std::abs(c.red() - colour.red()) < 80 && std::abs(c.green() - colour.green()) < 80 &&
                    std::abs(c.blue() - colour.blue()) < 80) {
                    return true;
                }
            }
        }
        return false;
    };
    const QColor red(255, 0, 0), yellow(255, 255, 0);
    EXPECT_TRUE(shows({100, 300}, red));
    EXPECT_TRUE(shows({400, 300}, yellow));  // on the outline's right side
    EXPECT_FALSE(shows({200, 300}, red));
    // Zoomed in on the bar until it is a circle of some 40 pixels: its middle is empty,
    // its edge red.
    for (int i = 0; i < 47; ++i) v->zoomAt(v->toScreen({100, 300}), 1.2);
    EXPECT_FALSE(shows({100, 300}, red));
    EXPECT_TRUE(shows({100.005, 300}, red));
    EXPECT_TRUE(shows({100, 299.995}, red));
}

}  // namespace
}  // namespace zor
