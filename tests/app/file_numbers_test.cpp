// Every file the program writes, written through its command under a locale whose decimal
// separator is a comma: the screen shows the comma, the file carries '.', and the file reads
// back, with the program's own reader and with another program's, to the values written.
// The workbook is read back by openpyxl in tests/exchange/tables_window_test.cpp.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <tuple>

#include "app/string_grid.h"
#include "exchange/ui/tables_window.h"
#include "model/numbers.h"
#include "model/text_file.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "support/default_column.h"
#include "support/gui_fixture.h"
#include "support/locale_scope.h"
#include "support/python_script.h"

namespace {

// Declared ahead because FileCase holds a function that takes the fixture by reference before the
// class is defined.
class FileNumbers;

struct FileCase {
    const char* name;
    // Writes the file through its command, then reads it back and compares.
    std::function<void(FileNumbers&)> writeAndRead;
};
// Lets gtest print a case by its name.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Each test takes a comma locale paired with a file case, so every case runs under every locale in
// COMMA_LOCALES.
class FileNumbers : public zor::test::GuiTest,
                    public ::testing::WithParamInterface<std::tuple<const char*, FileCase>> {
public:
    // The default column with its steel section, meshed, and load combinations; coordinates
    // and loads with decimals that a decimal comma would split off.
    void SetUp() override {
        GuiTest::SetUp();
        m() = zor::test::meshedTypicalSection(0, 100, 1, 0);
        // Bar 1's X, bar 2's Y and bar 3's DB get fractional parts, so a separator written as a
        // comma would split a number and show up in the file.
        m().BAR[1].X += 0.125;
        m().BAR[2].Y -= 12.5;
        m().BAR[3].DB = 28.5;
        m().NFORCE = 3;
        // FORCE[0] is a blank entry; the three combinations occupy indices 1 to 3.
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-1234.5678, 12.3456, -7.891, "ULS 1", 0},
                     zor::TFORCE{-2000.25, 0.5, 150.75, "ULS 2", 0}, zor::TFORCE{500.125, -80.5, 0, "SLS 1", 0}};
    }

    // Public so the case lambdas can reach the fixture's model.
    zor::Model& model() { return m(); }

    // Runs a command that saves a file under name, which it returns.
    QString save(const char* name, const std::function<void()>& command) {
        // The path is set before the command runs and is returned afterwards, so the caller knows
        // which file was written.
        nextSaveFile = dir.filePath(QString::fromLatin1(name));
        command();
        // A write that shows any message fails the case, and the failure lists every message
        // shown.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        return nextSaveFile;
    }
    // Runs a command that opens the file.
    void open(const QString& file, const std::function<void()>& command) {
        nextOpenFile = file;
        command();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    }

    // The comma-separated fields of a line of the file, read with the file's decimal
    // separator: a number split in two by a comma separator would misplace every field.
    static std::vector<double> numbers(const std::string& line, std::initializer_list<int> fields) {
        zor::LineFields f;
        zor::splitFields(f, line);
        std::vector<double> values;
        // Field numbers start at 1 in LineFields. StrToFloatFromFile reads with '.', so a number
        // split by a comma would move every later field along.
        for (int k : fields) values.push_back(zor::StrToFloatFromFile(f[static_cast<std::size_t>(k)]));
        return values;
    }
    static int fieldCount(const std::string& line) {
        zor::LineFields f;
        // Returns how many fields splitFields found. A decimal comma inside a value raises that
        // count.
        return zor::splitFields(f, line);
    }

    // The directory and every file written into it are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

// Compares the concrete and steel outlines point by point, where PT starts at 0, and then the
// bars, numbered from 1, all within the caller's tolerance.
void expectSameSection(const zor::Model& read, const zor::Model& written, double tolerance) {
    for (const auto& [r, w] : {std::pair{&read.POLY, &written.POLY}, std::pair{&read.STEELPOLY, &written.STEELPOLY}}) {
        ASSERT_EQ(r->NPOINT, w->NPOINT);
        for (int i = 0; i < w->NPOINT; ++i) {
            EXPECT_NEAR(r->PT[static_cast<std::size_t>(i)].X, w->PT[static_cast<std::size_t>(i)].X, tolerance) << i;
            EXPECT_NEAR(r->PT[static_cast<std::size_t>(i)].Y, w->PT[static_cast<std::size_t>(i)].Y, tolerance) << i;
        }
    }
    ASSERT_EQ(read.NBAR, written.NBAR);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(written.NBAR); ++i) {
        EXPECT_NEAR(read.BAR[i].X, written.BAR[i].X, tolerance) << i;
        EXPECT_NEAR(read.BAR[i].Y, written.BAR[i].Y, tolerance) << i;
        EXPECT_NEAR(read.BAR[i].DB, written.BAR[i].DB, tolerance) << i;
    }
}

// Names must match exactly, and the three load values must agree to 1e-6.
void expectSameLoads(const zor::Model& read, const zor::Model& written) {
    ASSERT_EQ(read.NFORCE, written.NFORCE);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(written.NFORCE); ++i) {
        EXPECT_EQ(read.FORCE[i].COMB_NAME, written.FORCE[i].COMB_NAME);
        EXPECT_NEAR(read.FORCE[i].P, written.FORCE[i].P, 1e-6) << i;
        EXPECT_NEAR(read.FORCE[i].MX, written.FORCE[i].MX, 1e-6) << i;
        EXPECT_NEAR(read.FORCE[i].MY, written.FORCE[i].MY, 1e-6) << i;
    }
}

// Overwrites what a file read back must bring again.
void forgetSectionAndLoads(zor::Model& m) {
    // The counts stay as they are while every entry is overwritten with placeholder values, so a
    // reader that restores nothing fails the comparisons that follow.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(m.NBAR); ++i) m.BAR[i] = zor::TBAR{1, 1, 1};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(m.NFORCE); ++i) m.FORCE[i] = zor::TFORCE{0, 0, 0, "", 0};
}

const FileCase CASES[] = {
    {"ModelFile",
     [](FileNumbers& t) {
         const zor::Model written = t.model();
         const QString file = t.save("column.sec", [] { Form1->ToolButton3->click(); });
         for (const std::string& line : zor::readTextLines(file.toStdString())) {
             // A BAR line has exactly 5 fields. A coordinate written with a decimal comma would
             // add one more.
             if (line.starts_with("BAR,")) {
                 EXPECT_EQ(FileNumbers::fieldCount(line), 5) << line;
             }
         }
         forgetSectionAndLoads(t.model());
         t.open(file, [] { Form1->ToolButton2->click(); });
         expectSameSection(t.model(), written, 5e-6);
         expectSameLoads(t.model(), written);
         ASSERT_EQ(t.model().NCONCMAT, written.NCONCMAT);
         // The concrete's ultimate strain must come back as exactly the same double, not just
         // close to it.
         EXPECT_EQ(t.model().CONCMAT[1].EPS_CU, written.CONCMAT[1].EPS_CU);
     }},
    {"LoadCsv",
     [](FileNumbers& t) {
         const zor::Model written = t.model();
         const QString file = t.save("loads.csv", [] { Form9->Button6->click(); });
         const std::vector<std::string> lines = zor::readTextLines(file.toStdString());
         // One header line plus the three combinations.
         ASSERT_EQ(lines.size(), 4u);
         // The file stores P at 1000 times and the moments at 10^6 times the model's values:
         // -1234.5678 becomes -1234567.8, 12.3456 becomes 12345600 and -7.891 becomes -7891000.
         EXPECT_EQ(FileNumbers::numbers(lines[1], {3, 4, 5}), (std::vector<double>{-1234567.8, 12345600, -7891000}));
         forgetSectionAndLoads(t.model());
         t.open(file, [] { Form9->Button1->click(); });
         expectSameLoads(t.model(), written);
     }},
    {"TableCsv",
     [](FileNumbers& t) {
         Form14->TreeView1->setCurrentItem(Form14->node(3));  // the bars
         Form14->TreeView1Click();
         // The grid shows DB in the locale's own format, while the file written next must carry
         // '.'.
         EXPECT_EQ(Form14->StringGrid1->Cell(3, 3).toStdString(), zor::Format("%0.2F", {28.5}));  // as shown
         const QString file = t.save("bars.csv", [] { Form14->Button4->click(); });
         const std::vector<std::string> lines = zor::readTextLines(file.toStdString());
         // One header line and then one line per bar, in bar order, so line i matches BAR[i].
         ASSERT_EQ(lines.size(), static_cast<std::size_t>(t.model().NBAR) + 1);
         for (std::size_t i = 1; i < lines.size(); ++i) {
             const zor::TBAR& b = t.model().BAR[i];
             EXPECT_EQ(FileNumbers::fieldCount(lines[i]), 5) << lines[i];
             const std::vector<double> read = FileNumbers::numbers(lines[i], {2, 3, 4});
             EXPECT_NEAR(read[0], b.X, 0.0005);
             EXPECT_NEAR(read[1], b.Y, 0.0005);
             // DB is checked to 0.005 and the coordinates to 0.0005.
             EXPECT_NEAR(read[2], b.DB, 0.005);
         }
     }},
    {"PmCurveText",
     [](FileNumbers& t) {
         // Runs the P-M analysis so the memo holds the text that Button2 saves.
         Form3->Button3->click();
         const zor::Model& c = t.model();
         ASSERT_GT(c.NPM, 0);
         // The memo shows the file's text: its fields are separated by commas.
         EXPECT_TRUE(Form3->Memo1->toPlainText().contains(QString::fromStdString(zor::FormatForFile("%0.3F,", {c.PM_P[1]}))));
         const QString file = t.save("curve.csv", [] { Form3->Button2->click(); });
         const std::vector<std::string> lines = zor::readTextLines(file.toStdString());
         // Every line after the first is compared. Line k holds PM_P[k] and PM_M[k], followed by
         // an empty third field.
         ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * c.NPM + 3));
         for (std::size_t k = 1; k < lines.size(); ++k) {
             EXPECT_EQ(FileNumbers::fieldCount(lines[k]), 3) << lines[k];
             const std::vector<double> read = FileNumbers::numbers(lines[k], {1, 2});
             EXPECT_NEAR(read[0], c.PM_P[k], 0.0005) << k;
             EXPECT_NEAR(read[1], c.PM_M[k], 0.0005) << k;
         }
     }},
    {"MmCurveText",
     [](FileNumbers& t) {
         Form3->Button4->click();
         const zor::Model& c = t.model();
         const QString file = t.save("curve.csv", [] { Form3->Button2->click(); });
         const std::vector<std::string> lines = zor::readTextLines(file.toStdString());
         // Line i holds the point at index i - 1, because MM_X and MM_Y start at 0.
         ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.NMM + 2));
         for (std::size_t i = 1; i < lines.size(); ++i) {
             // Two columns of 12 characters.
             ASSERT_EQ(lines[i].size(), 24u) << lines[i];
             // The two 12-character columns are split by position, since these lines carry no
             // separator.
             EXPECT_NEAR(zor::StrToFloatFromFile(lines[i].substr(0, 12)), c.MM_X[i - 1], 0.0005) << i;
             EXPECT_NEAR(zor::StrToFloatFromFile(lines[i].substr(12)), c.MM_Y[i - 1], 0.0005) << i;
         }
     }},
    {"DxfDrawing",
     [](FileNumbers& t) {
         const zor::Model written = t.model();
         const QString file = t.save("column.dxf", [] { Form1->SpeedButton19->click(); });
         // Another program's reader.
         QByteArray out;
         // The ezdxf script prints the drawing's circles as JSON. Each bar is expected as a circle
         // of radius DB/2, in bar order.
         ASSERT_TRUE(zor::test::runPythonScript(QStringLiteral("exchange/ezdxf_drawings.py"), {QStringLiteral("read"), file}, out));
         const QJsonArray circles = QJsonDocument::fromJson(out).object()[QStringLiteral("circles")].toArray();
         ASSERT_EQ(circles.size(), written.NBAR);
         for (int i = 0; i < circles.size(); ++i) {
             const QJsonObject circle = circles[i].toObject();
             const zor::TBAR& b = written.BAR[static_cast<std::size_t>(i) + 1];
             EXPECT_NEAR(circle[QStringLiteral("x")].toDouble(), b.X, 0.0005);
             EXPECT_NEAR(circle[QStringLiteral("y")].toDouble(), b.Y, 0.0005);
             EXPECT_NEAR(circle[QStringLiteral("r")].toDouble(), b.DB / 2, 0.0005);
         }
         // The program's own.
         forgetSectionAndLoads(t.model());
         // Only the section is compared after this read.
         t.open(file, [] { Form1->SpeedButton18->click(); });
         expectSameSection(t.model(), written, 0.0005);
     }},
};

TEST_P(FileNumbers, CarryAPointAndReadBack) {
    // The locale is restored when this scope ends. The assertion confirms that the comma separator
    // really took effect before the case runs.
    const zor::test::ScopedLocale locale(std::get<0>(GetParam()));
    ASSERT_EQ(zor::numberSettings().decimalSeparator, ',');
    std::get<1>(GetParam()).writeAndRead(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, FileNumbers,
                         ::testing::Combine(::testing::ValuesIn(zor::test::COMMA_LOCALES), ::testing::ValuesIn(CASES)),
                         [](const auto& info) {
                             // Each test is named as locale_case.
                             return zor::test::localeTestName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
