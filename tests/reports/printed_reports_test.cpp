#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <functional>

#include "analysis/curves.h"
#include "model/numbers.h"
#include "reports/load_report.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/canvas_image.h"
#include "reports/ui/load_window.h"
#include "reports/ui/printer_window.h"
#include "reports/ui/program_printer.h"
#include "reports/ui/radio_group.h"
#include "support/default_column.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/pdf_reader.h"
#include "support/real_file_dialogs.h"

using zor::test::GuiTest;

namespace {

constexpr int RENDER_DPI = 100;  // 12 printer pixels to a rendered one

// The program's printer set to PDF output, A4 landscape at 1200 dots per inch.
class PrintTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        QPrinter& p = printer();
        pdf = dir.filePath(QStringLiteral("report.pdf"));
        p.setOutputFileName(pdf);
        nextSaveFile = pdf;  // where every print is told to write
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Landscape);
        p.setResolution(1200);
    }

    static QPrinter& printer() { return zor::ui::programPrinter(); }

    // The default column meshed at 100 mm with its areas, as the mesh command leaves it.
    void meshedColumn() {
        m() = zor::test::meshedDefaultColumn(100);
        const zor::AreaRatio a = zor::CALC_AREA_RATIO(m());
        m().AREA_CONC = a.areaConc;
        m().AREA_REBAR = a.areaRebar;
        m().RATIO_REBAR = a.ratioRebar;
    }

    void addCombinations(int n) {
        m().NFORCE = n;
        zor::sizeSlots(m().FORCE, n);
        for (int i = 1; i <= n; ++i) m().FORCE[static_cast<std::size_t>(i)] = {-150.0 * i, 2.0 * i, -3.0 * i, "LC", 1.25};
    }

    // The rendered page with the printable area's origin, to look at printer pixels.
    struct Page {
        QImage image;
        QPoint origin;  // printer pixels from the paper's corner to the printable area's
        QPoint at(int x, int y) const {
            return QPoint(static_cast<int>(zor::Round((origin.x() + x) * static_cast<long double>(RENDER_DPI) / 1200)),
                          static_cast<int>(zor::Round((origin.y() + y) * static_cast<long double>(RENDER_DPI) / 1200)));
        }
        // The darkest pixel next to where printer pixel (x, y) lands.
        int darkest(int x, int y) const {
            const QPoint c = at(x, y);
            int d = 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) d = std::min(d, qGray(image.pixel(c.x() + dx, c.y() + dy)));
            return d;
        }
        bool inkAt(int x, int y) const { return darkest(x, y) < 160; }
        // Dark pixels in the printer rectangle from (x1, y1) to (x2, y2).
        int inkIn(int x1, int y1, int x2, int y2) const {
            int n = 0;
            for (int y = at(x1, y1).y(); y < at(x2, y2).y(); ++y)
                for (int x = at(x1, y1).x(); x < at(x2, y2).x(); ++x) n += qGray(image.pixel(x, y)) < 160;
            return n;
        }
        QRgb colourAt(int x, int y) const { return image.pixel(at(x, y)) & 0xFFFFFF; }
    };
    Page page(int number = 1) const {
        return Page{zor::test::pdfPage(pdf, number, RENDER_DPI), printer().pageLayout().paintRectPixels(1200).topLeft()};
    }

    // A rectangle's four sides are drawn: three points on each (right and bottom edges excluded).
    static void expectBox(const Page& p, int x1, int y1, int x2, int y2, const char* what) {
        for (int k = 1; k <= 3; ++k) {
            const int x = x1 + (x2 - x1) * k / 4, y = y1 + (y2 - y1) * k / 4;
            EXPECT_TRUE(p.inkAt(x, y1)) << what << " top at " << x;
            EXPECT_TRUE(p.inkAt(x, y2 - 1)) << what << " bottom at " << x;
            EXPECT_TRUE(p.inkAt(x1, y)) << what << " left at " << y;
            EXPECT_TRUE(p.inkAt(x2 - 1, y)) << what << " right at " << y;
        }
    }

    // Runs of blanks count as one, so texts compare whatever spacing the reader chose.
    static bool containsLine(const QString& text, const std::string& line) {
        return text.simplified().contains(QString::fromStdString(line).simplified());
    }

    QTemporaryDir dir;
    QString pdf;
};

bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 120 && qGreen(c) < 120; }

}  // namespace

TEST_F(PrintTest, StartsOnTheDefaultPrinterOrAsPdfOutput) {
    QPrinter fresh(QPrinter::HighResolution);
    zor::ui::chooseStartPrinter(fresh);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_EQ(fresh.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(fresh.resolution(), 1200);
    } else {
        EXPECT_EQ(fresh.printerName(), QPrinterInfo::defaultPrinterName());
    }
}

// One page: the page frame, the title block, the section picture, the section data and
// four charts at their places; the texts are text in the file.
TEST_F(PrintTest, FigureReport) {
    meshedColumn();
    Form3->RadioGroup1->setItemIndex(1);  // the window's own direction does not matter
    Form3->Memo1->setPlainText(QStringLiteral("curve text"));
    Form3->Button1->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zor::test::pdfPageCount(pdf), 1);

    const QString text = zor::test::pdfText(pdf);
    for (const char* s : {"Project", "Prepared by", "Checked by", "Date", "SECTION ANLAYSIS", "AND DESIGN",
                          "ZOR SECTION V1.0", "HK-COP-2013", "P-M Curve [HK-COP-2013]", "Myy-Mzz Curve [HK-COP-2013]",
                          "Moment angle = 0", "Moment angle = 90", "Moment angle = 45", "Axial Load = 1000.00 kN"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    ASSERT_GE(Form3->PMM_DATA.size(), 27u);
    EXPECT_EQ(Form3->PMM_DATA[2], "Concrete            C20");
    for (const std::string& line : Form3->PMM_DATA) EXPECT_TRUE(containsLine(text, line)) << line;
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("curve text"));

    const Page p = page();
    expectBox(p, 262, 162, 13741, 9061, "page frame");  // drawn as lines through both corners
    expectBox(p, 425, 324, 13554, 1213, "title block");
    expectBox(p, 425, 1350, 3005, 3930, "section picture");
    expectBox(p, 425, 4095, 3006, 8913, "section data box");
    expectBox(p, 3100, 1350, 8250, 5070, "P-M chart at 0");
    expectBox(p, 8350, 1350, 13500, 5070, "P-M chart at 90");
    expectBox(p, 3100, 5150, 8250, 8870, "P-M chart at 45");
    expectBox(p, 8350, 5150, 13500, 8870, "Myy-Mzz chart");
    // The 800 x 1000 column fills three quarters of the picture's height, centred, in cream.
    EXPECT_EQ(p.colourAt(1715, 2640), qRgb(255, 251, 240) & 0xFFFFFF);
    EXPECT_EQ(p.colourAt(1715, 2640 - 1935 / 2 + 40), qRgb(255, 251, 240) & 0xFFFFFF);
    EXPECT_EQ(p.colourAt(1715, 2640 - 1935 / 2 - 40), qRgb(255, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(p.colourAt(500, 2640), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST_F(PrintTest, TextReport) {
    meshedColumn();
    Form3->Edit1->setText(QStringLiteral("30"));
    Form3->Button7->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zor::test::pdfPageCount(pdf), 1);
    const QString text = zor::test::pdfText(pdf);
    for (const char* s : {"P-M Angle = 0.0", "P-M Angle = 90.0", "P-M Angle = 30.0", "Mx-My Curve:", "Axial Force = 1000.0"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    // Every row of the four blocks, whole: the 62-character rows fit their 3400 pixels.
    for (const auto* block : {&Form3->PM_DATA_0, &Form3->PM_DATA_90, &Form3->PM_DATA_ANG, &Form3->MM_DATA}) {
        ASSERT_FALSE(block->empty());
        for (const std::string& line : *block) EXPECT_TRUE(containsLine(text, line)) << line;
    }
    expectBox(page(), 420, 445, 13420, 9445, "frame");
}

// The summary from its second line in columns of 60, in a frame.
TEST_F(PrintTest, SectionData) {
    meshedColumn();
    Form3->Button5->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zor::test::pdfPageCount(pdf), 1);
    const QString text = zor::test::pdfText(pdf);
    ASSERT_EQ(Form3->PMM_DATA.size(), 23u + 8 + 12);
    for (std::size_t i = 1; i < Form3->PMM_DATA.size(); ++i) EXPECT_TRUE(containsLine(text, Form3->PMM_DATA[i])) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("(4). Stru Steel Section")));
    const Page p = page();
    expectBox(p, 425, 450, 13425, 9450, "frame");
    EXPECT_GT(p.inkIn(440, 590, 2400, 720), 40);  // "(1). Material Properties" at the top of column 1
    EXPECT_EQ(p.inkIn(440, 460, 2400, 580), 0);   // the first line, a rule, is not printed
}

// A document starts with the pen the last one left: after a figure report (charts end in
// blue) the section data frame is blue, while its texts stay black.
TEST_F(PrintTest, TheCanvasPenCarriesOverToTheNextDocument) {
    meshedColumn();
    Form3->Button1->click();
    Form3->Button5->click();
    ASSERT_TRUE(messages.isEmpty());
    const Page p = page();
    EXPECT_TRUE(isBlue(p.colourAt(425, 5000)));
    int blueInk = 0, blackInk = 0;
    for (int y = p.at(0, 560).y(); y < p.at(0, 2600).y(); ++y)
        for (int x = p.at(500, 0).x(); x < p.at(3300, 0).x(); ++x) {
            const QRgb c = p.image.pixel(x, y);
            blueInk += isBlue(c);
            blackInk += qGray(c) < 100 && std::abs(qBlue(c) - qRed(c)) < 30;
        }
    EXPECT_GT(blackInk, 200);
    EXPECT_EQ(blueInk, 0);
}

struct LoadCase {
    int combinations, pages;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.combinations << " combinations"; }
};

class LoadReportPrint : public PrintTest, public ::testing::WithParamInterface<LoadCase> {};

// Every combination on its page, three columns of 60 a page, the title block and the
// logo on each page.
TEST_P(LoadReportPrint, PrintsEveryCombination) {
    const LoadCase c = GetParam();
    addCombinations(c.combinations);
    Form9->Button8->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zor::test::pdfPageCount(pdf), c.pages);
    ASSERT_EQ(Form9->FORCE_DATA.size(), static_cast<std::size_t>(c.combinations));
    EXPECT_EQ(Form9->FORCE_DATA[0], "COMB_1      -150.000    2.000       -3.000      1.250       ");
    for (int pg = 1; pg <= c.pages; ++pg) {
        const QString text = zor::test::pdfText(pdf, pg);
        for (const char* s : {"SECTION ANLAYSIS", "AND DESIGN", "Date", "Calc. by", "Reviewed. by", "Checked. by",
                              "LOAD COMB", "P(kN)", "Myy(kNm)", "Mxx(kNm)", "LoadFraction", "ZOR SECTION V1.0",
                              "HK-COP-2013"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s << " on page " << pg;
        for (int k = 1; k <= c.combinations; ++k) {
            if (zor::reportLinePlace(k).page == pg) {
                EXPECT_TRUE(containsLine(text, Form9->FORCE_DATA[static_cast<std::size_t>(k - 1)])) << k;
            }
        }
        const Page p = page(pg);
        expectBox(p, 262, 162, 13741, 9061, "page frame");
        expectBox(p, 425, 1355, 4726, 8913, "first column group");
        expectBox(p, 9246, 1355, 13554, 8913, "third column group");
        EXPECT_GT(p.inkIn(525, 509, 2200, 773), 100) << "logo on page " << pg;
    }
}

INSTANTIATE_TEST_SUITE_P(Combinations, LoadReportPrint,
                         ::testing::Values(LoadCase{1, 1}, LoadCase{60, 1}, LoadCase{61, 1}, LoadCase{180, 1},
                                           LoadCase{181, 2}),
                         [](const auto& info) { return std::to_string(info.param.combinations) + "_combinations"; });

// No combinations: the document is begun and ended with nothing on its one page.
TEST_F(PrintTest, LoadReportWithoutCombinationsDrawsNothing) {
    Form9->Button8->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(zor::test::pdfPageCount(pdf), 1);
    EXPECT_TRUE(zor::test::pdfText(pdf).trimmed().isEmpty());
    EXPECT_FALSE(page().inkAt(262, 5000));
}

// PDF output: each print asks for the file first, with or without a file in the printer
// settings; cancelling prints nothing and runs nothing, and the name given is not kept
// for the next print.
TEST_F(PrintTest, AsksForThePdfFileFirst) {
    meshedColumn();
    QPrinter& p = printer();
    for (const QString& settings : {pdf, QString()}) {
        p.setOutputFileName(settings);
        p.setOutputFormat(QPrinter::PdfFormat);
        fileFilters.clear();
        nextSaveFile.clear();
        Form3->PMM_DATA = {"kept"};
        Form3->Button1->click();
        EXPECT_EQ(fileFilters, QStringList{QStringLiteral("PDF File|*.pdf")});
        EXPECT_EQ(Form3->PMM_DATA, std::vector<std::string>{"kept"});
        EXPECT_TRUE(m().PM_P.empty());  // no curve ran
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        nextSaveFile = dir.filePath(QStringLiteral("chosen"));  // ".pdf" is added
        Form9->Button8->click();
        Form3->Button5->click();
        EXPECT_EQ(fileFilters.size(), 3);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_TRUE(zor::test::pdfText(nextSaveFile + QStringLiteral(".pdf")).contains(QStringLiteral("(1). Material Properties")));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(p.outputFileName(), settings);
        EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(p.resolution(), 1200);
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(QFileInfo(nextSaveFile + QStringLiteral(".pdf")).permissions() & QFileDevice::ReadOther,
                  QFileDevice::ReadOther);
        QFile::remove(nextSaveFile + QStringLiteral(".pdf"));
        m().PM_P.clear();
    }
}

namespace {

// The printer writes PDF files, A4 landscape at 1200 dots per inch; its settings name a
// file in the folder "settings"; the save dialogs are the desktop's own.
class PdfFileDialogs : public zor::test::RealFileDialogs {
protected:
    void SetUp() override {
        RealFileDialogs::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("settings")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("other")));
        QPrinter& p = zor::ui::programPrinter();
        p.setOutputFileName(dir.filePath(QStringLiteral("settings/printer.pdf")));
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Landscape);
        p.setResolution(1200);
        m() = zor::test::meshedDefaultColumn(100);
        m().NFORCE = 1;
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-150, 2, -3, "LC", 1.25}};
    }

    // Takes the name the dialog offers, as Enter does.
    Action accept() {
        return [this](QFileDialog& d) {
            offered.push_back(QDir(d.directory().absolutePath()).filePath(nameField(d).text()));
            QMetaObject::invokeMethod(&d, "accept");
        };
    }
    Action cancel() {
        return [this](QFileDialog& d) {
            offered.push_back(QDir(d.directory().absolutePath()).filePath(nameField(d).text()));
            d.reject();
        };
    }
    QStringList files(const char* folder) const {
        return QDir(dir.filePath(QString::fromLatin1(folder))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QStringList offered;  // folder and name each dialog offered
};

}  // namespace

// Four reports in a row give four files: each print offers "<model> <report>.pdf", first
// in the printer settings' folder, then in the folder of the last PDF written; a name
// typed without an extension gets ".pdf". The settings' own file is never written.
TEST_F(PdfFileDialogs, EachReportAsksForAFileOfItsOwn) {
    answer({type(path("column1")), accept(), accept(),
            [this](QFileDialog& d) {
                offered.push_back(QDir(d.directory().absolutePath()).filePath(nameField(d).text()));
                type(path("other/mine"))(d);
            },
            accept()});
    Form1->ToolButton3->click();  // the model saved as column1.sec
    Form3->Button1->click();
    Form3->Button7->click();
    Form3->Button5->click();
    Form9->Button8->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered.join(QLatin1Char('|')),
              QStringList({path("settings/column1 figure report.pdf"), path("settings/column1 text report.pdf"),
                           path("settings/column1 section data.pdf"), path("other/column1 load report.pdf")})
                  .join(QLatin1Char('|')));
    EXPECT_EQ(files("settings").join(QLatin1Char('|')), QStringLiteral("column1 figure report.pdf|column1 text report.pdf"));
    EXPECT_EQ(files("other").join(QLatin1Char('|')), QStringLiteral("column1 load report.pdf|mine.pdf"));
    EXPECT_TRUE(zor::test::pdfText(path("settings/column1 figure report.pdf")).contains(QStringLiteral("Moment angle = 45")));
    EXPECT_TRUE(zor::test::pdfText(path("settings/column1 text report.pdf")).contains(QStringLiteral("P-M Angle = 0.0")));
    EXPECT_TRUE(zor::test::pdfText(path("other/mine.pdf")).contains(QStringLiteral("(1). Material Properties")));
    EXPECT_TRUE(zor::test::pdfText(path("other/column1 load report.pdf")).contains(QStringLiteral("COMB_1")));
    EXPECT_EQ(Form1->StatusBar2->panelText(TForm1::PRINTED_FILE_PANEL),
              QStringLiteral("PDF written to \"%1\"").arg(path("other/column1 load report.pdf")));
}

// An existing file is replaced only on "Yes": "No" shows the dialog again, and its Cancel
// writes nothing, as a Cancel at once does. A new model's reports are "Untitled".
TEST_F(PdfFileDialogs, ReplacesAFileOnlyWhenTheUserSaysSo) {
    const QString earlier = path("settings/Untitled load report.pdf");
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier report");
    }
    auto earlierKept = [&] {
        QFile f(earlier);
        return f.open(QIODevice::ReadOnly) && f.readAll() == "earlier report";
    };
    answer({accept(), cancel(), cancel(), accept()});
    Form9->Button8->click();  // "No", then Cancel
    EXPECT_EQ(questions, QStringList{QStringLiteral("Untitled load report.pdf already exists.\nDo you want to replace it?")});
    EXPECT_TRUE(earlierKept());
    Form9->Button8->click();  // Cancel at once
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(earlierKept());
    EXPECT_EQ(files("settings").join(QLatin1Char('|')), QStringLiteral("Untitled load report.pdf"));
    EXPECT_EQ(Form1->StatusBar2->panelText(TForm1::PRINTED_FILE_PANEL).toStdString(), "");
    EXPECT_EQ(offered.join(QLatin1Char('|')), QStringList(3, earlier).join(QLatin1Char('|')));

    answers = {true};
    Form9->Button8->click();  // "Yes"
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(zor::test::pdfText(earlier).contains(QStringLiteral("COMB_1")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

namespace {

QPushButton* saveButton(QFileDialog& d) {
    return d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
}
QLabel* nameNote(QFileDialog& d) { return d.findChild<QLabel*>(QStringLiteral("nameTooLong")); }

}  // namespace

// A model named by 251 characters: "<model> figure report.pdf" would have 269 bytes, more
// than the folder allows (255). The proposal cuts the model's name short to fit, and the
// dialog saves it as offered.
TEST_F(PdfFileDialogs, AProposalTooLongForTheFolderIsCutShort) {
    const QString longName(251, QLatin1Char('m'));
    Form1->modelFile = path("settings/") + longName + QStringLiteral(".sec");
    bool saveable = false;
    answer({[&](QFileDialog& d) {
        offered.push_back(nameField(d).text());
        saveable = saveButton(d)->isEnabled();
        if (saveable) {
            QMetaObject::invokeMethod(&d, "accept");
        } else {
            d.reject();
        }
    }});
    Form3->Button1->click();
    Form1->modelFile.clear();
    ASSERT_EQ(offered.size(), 1);
    const QString expected = QString(255 - 18, QLatin1Char('m')) + QStringLiteral(" figure report.pdf");
    EXPECT_EQ(offered[0].toStdString(), expected.toStdString());
    EXPECT_TRUE(saveable);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(files("settings").join(QLatin1Char('|')).toStdString(), expected.toStdString());
}

// A typed name longer than the folder allows: the dialog's Save is greyed, and a line under
// the name says why. A name that fits only without the ".pdf" it gains is told when it is
// chosen, and the dialog comes again.
TEST_F(PdfFileDialogs, ATypedNameTooLongForTheFolderIsToldWhy) {
    const QString tooLong = QStringLiteral("This file name is too long: it has %1 bytes, and a file name in this folder "
                                           "has at most 255.");
    answer({[&](QFileDialog& d) {
                QLabel* note = nameNote(d);
                if (!note) {
                    ADD_FAILURE() << "the dialog says nothing of long names";
                    d.reject();
                    return;
                }
                EXPECT_FALSE(note->isVisible());  // the name offered fits
                nameField(d).setText(QString(260, QLatin1Char('r')) + QStringLiteral(".pdf"));
                EXPECT_FALSE(saveButton(d)->isEnabled());
                EXPECT_TRUE(note->isVisible());
                EXPECT_EQ(note->text().toStdString(), tooLong.arg(264).toStdString());
                type(QString(253, QLatin1Char('r')))(d);  // Save takes it; with ".pdf" it has 257 bytes
            },
            [&](QFileDialog& d) {
                offered.push_back(nameField(d).text());
                if (QLabel* note = nameNote(d)) {
                    EXPECT_EQ(note->text().toStdString(), tooLong.arg(257).toStdString());
                }
                type(QStringLiteral("short"))(d);
            }});
    Form3->Button5->click();
    EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(), tooLong.arg(257).toStdString());
    EXPECT_EQ(offered.join(QLatin1Char('|')).toStdString(), std::string(253, 'r') + ".pdf");
    EXPECT_EQ(files("settings").join(QLatin1Char('|')).toStdString(), "short.pdf");
}

// A report that stops on an error prints nothing: no new file, an earlier file intact, no
// partial file left beside it; the error is shown.
TEST_F(PrintTest, AReportThatStopsPrintsNothing) {
    meshedColumn();
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    Form3->Edit2->setText(QStringLiteral("12a"));
    Form3->Button1->click();
    Form3->Edit2->setText(QStringLiteral("1000"));
    Form3->Edit1->setText(QStringLiteral("x"));
    Form3->Button7->click();
    EXPECT_EQ(messages, (QStringList{QStringLiteral("'12a' is not a valid floating point value"),
                                     QStringLiteral("'x' is not a valid floating point value")}));
    // A Myy-Mzz curve the solver refuses (far beyond the squash load) stops the report too.
    Form3->Edit1->setText(QStringLiteral("45"));
    Form3->Edit2->setText(QStringLiteral("1000000"));
    Form3->Button7->click();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[2].contains(QStringLiteral("1000000.000"))) << messages[2].toStdString();
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier report"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
    // The curves that ran before the error stay: the last is the text report's third, at 45 degrees.
    zor::Model at45 = zor::test::meshedDefaultColumn(100);
    zor::RUN_PM_CURVE_ANALYSIS(at45, 45);
    EXPECT_EQ(m().PM_M, at45.PM_M);
}

TEST_F(PrintTest, AFileThatCannotBeWrittenIsReported) {
    nextSaveFile = dir.filePath(QStringLiteral("missing/report.pdf"));
    addCombinations(3);
    Form9->Button8->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot save \"%1\": No such file or directory")
                               .arg(dir.filePath(QStringLiteral("missing/report.pdf"))));
}

// The disk fills up while the PDF is written, at any point of it: the earlier report stays
// as it was, nothing is left beside it, and the user is told.
TEST_F(PrintTest, APdfCutShortNeverReplacesTheEarlierOne) {
    addCombinations(200);  // two pages
    Form9->Button8->click();
    Form9->Button8->click();  // from the canvas settings the first one left, as every print below
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const qint64 whole = QFileInfo(pdf).size();
    ASSERT_GT(whole, 2000);
    for (const qint64 limit : {qint64{0}, qint64{1000}, whole / 2, whole - 20, whole - 1}) {
        {
            QFile earlier(pdf);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier report");
        }
        messages.clear();
        {
            const zor::test::FileSizeLimit full(static_cast<rlim_t>(limit));
            Form9->Button8->click();
        }
        ASSERT_EQ(messages.size(), 1) << limit;
        EXPECT_EQ(messages[0], QStringLiteral("Cannot save \"%1\": the PDF file could not be written completely").arg(pdf))
            << limit;
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), QByteArray("earlier report")) << limit;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")}) << limit;
    }
    messages.clear();
    Form9->Button8->click();  // room again
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zor::test::pdfPageCount(pdf), 2);
}

// After a print to a PDF file the main window's status bar says where it went; a print
// that wrote no file says nothing there.
TEST_F(PrintTest, TheStatusBarSaysWhereThePdfWasWritten) {
    addCombinations(3);
    Form9->Button8->click();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Form1->StatusBar2->panelText(TForm1::PRINTED_FILE_PANEL), QStringLiteral("PDF written to \"%1\"").arg(pdf));
    nextSaveFile = dir.filePath(QStringLiteral("missing/report.pdf"));
    Form9->Button8->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Form1->StatusBar2->panelText(TForm1::PRINTED_FILE_PANEL), QString());
}

namespace {

// A print command and the page frame its document draws, the part of it farthest out.
struct FramedReport {
    const char* name;
    std::function<void()> print;
    int x1, y1, x2, y2;
};
void PrintTo(const FramedReport& r, std::ostream* os) { *os << r.name; }

class LandscapeReports : public PrintTest, public ::testing::WithParamInterface<FramedReport> {};

}  // namespace

// "Set Resolution = 1200" puts the printer back to its default orientation, portrait; the
// reports are laid out across a landscape sheet and are printed on one, nothing cut off,
// while the printer keeps the orientation it was given.
TEST_P(LandscapeReports, ArePrintedInLandscapeWhateverThePrintersOrientation) {
    meshedColumn();
    addCombinations(3);
    Form10->Button3->click();
    ASSERT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
    GetParam().print();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const Page p = page();
    ASSERT_GT(p.image.width(), p.image.height());
    expectBox(p, GetParam().x1, GetParam().y1, GetParam().x2, GetParam().y2, GetParam().name);
    EXPECT_EQ(printer().pageLayout().orientation(), QPageLayout::Portrait);
}

const FramedReport kFramedReports[] = {
    {"FigureReport", [] { Form3->Button1->click(); }, 262, 162, 13741, 9061},
    {"TextReport", [] { Form3->Button7->click(); }, 420, 445, 13420, 9445},
    {"SectionData", [] { Form3->Button5->click(); }, 425, 450, 13425, 9450},
    {"LoadReport", [] { Form9->Button8->click(); }, 262, 162, 13740, 9060},
};

INSTANTIATE_TEST_SUITE_P(EveryDocument, LandscapeReports, ::testing::ValuesIn(kFramedReports),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The box of the dark pixels of a rendered page.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 160) box |= QRect(x, y, 1, 1);
    }
    return box;
}

// The rightmost column of the page with ink down most of the box: the side of the page
// frame, when it is drawn.
int frameRightSide(const QImage& image, const QRect& box) {
    for (int x = box.right(); x >= box.left(); --x) {
        int rows = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) rows += qGray(image.pixel(x, y)) < 160;
        if (rows > box.height() * 8 / 10) return x;
    }
    return -1;
}

struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
    bool scaled;  // the layout is larger than the sheet
};
void PrintTo(const Paper& p, std::ostream* os) { *os << p.name; }

class PaperSizes : public PrintTest, public ::testing::WithParamInterface<Paper> {};

// The page drawn on A4, as the file holds it, less the first line, which places the page
// on its sheet.
QByteArray drawingOf(const QString& pdf) {
    const QList<QByteArray> pages = zor::test::pdfPageContents(pdf);
    if (pages.size() != 1) return {};
    const qsizetype placed = pages[0].indexOf(" cm\n");
    return placed < 0 ? QByteArray() : pages[0].mid(placed + 4);
}

}  // namespace

// Every report fits the sheet whatever its size: where the layout is larger than the
// paper (Letter, A5) it is scaled down, the same across and down, into the printable area,
// its right frame drawn and blank paper beyond it; where it fits (A4, A3) it is printed
// exactly as laid out, the same drawing on both.
TEST_P(PaperSizes, EveryReportFitsTheSheet) {
    meshedColumn();
    addCombinations(3);
    const Paper paper = GetParam();
    for (const FramedReport& report : kFramedReports) {
        printer().setPageSize(QPageSize(QPageSize::A4));
        report.print();  // the canvas as the report leaves it, for the two below
        report.print();
        const QRect a4 = inkBox(page().image);
        const QByteArray a4Drawing = drawingOf(pdf);
        ASSERT_FALSE(a4Drawing.isEmpty()) << report.name;

        printer().setPageSize(QPageSize(paper.size));
        report.print();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        const Page p = page();
        ASSERT_GT(p.image.width(), p.image.height());
        const QRect box = inkBox(p.image);
        // Nothing at the paper's edges: the printable area keeps its margins of 10 points.
        const int margin = 10 * RENDER_DPI / 72;
        EXPECT_GE(box.left(), margin) << report.name;
        EXPECT_GE(box.top(), margin) << report.name;
        EXPECT_LE(box.right(), p.image.width() - margin) << report.name;
        EXPECT_LE(box.bottom(), p.image.height() - margin) << report.name;
        EXPECT_LE(box.right() - frameRightSide(p.image, box), box.width() / 50) << report.name;
        // Scaled or not, the same proportions.
        EXPECT_NEAR(static_cast<double>(box.width()) / a4.width(), static_cast<double>(box.height()) / a4.height(), 0.01)
            << report.name;
        if (paper.scaled) {
            EXPECT_LT(box.width(), a4.width()) << report.name;
        } else {
            EXPECT_TRUE(drawingOf(pdf) == a4Drawing) << report.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, PaperSizes,
                         ::testing::Values(Paper{"Letter", QPageSize::Letter, true}, Paper{"A5", QPageSize::A5, true},
                                           Paper{"A3", QPageSize::A3, false}, Paper{"Legal", QPageSize::Legal, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// "Show Section Image": the picture over the whole of Image1, fitted to 400 by 329.
TEST_F(PrintTest, ShowSectionImageDrawsIntoThePicture) {
    meshedColumn();
    Form3->Memo1->setPlainText(QStringLiteral("curve text"));
    Form3->Button6->click();
    EXPECT_TRUE(messages.isEmpty());
    const QImage img = Form3->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(533, 438), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(267, 220), qRgb(255, 251, 240));  // the concrete at the centre
    EXPECT_EQ(img.pixel(40, 220), qRgb(255, 255, 255));   // beside it
    // SCR = 329 / 1000: the bar at (-365, 155) mm from the centre of the box.
    const zor::BarCircle bar =
        zor::sectionBar(0.329, 0, 0, 0, 0, 534, 439, zor::TBAR{-365, 155, 25});
    EXPECT_EQ(img.pixel(static_cast<int>(bar.centre.x), static_cast<int>(bar.centre.y)), qRgb(255, 0, 0));
    EXPECT_EQ(Form3->Memo1->toPlainText(), QStringLiteral("curve text"));
    EXPECT_FALSE(QFile::exists(pdf));  // nothing printed
}
