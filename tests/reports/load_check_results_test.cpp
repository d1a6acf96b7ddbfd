// A member check belongs to the section it ran on: every command that replaces the
// section or meshes it again forgets the load fractions and the critical combination,
// and the windows and reports that showed them show nothing until the next check.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "app/string_grid.h"
#include "builders/ui/steel_section_window.h"
#include "builders/ui/typical_section_window.h"
#include "exchange/dxf_export.h"
#include "model/model_file.h"
#include "model/text_file.h"
#include "reports/report_texts.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "support/gui_fixture.h"

namespace {

class LoadCheckResults;

struct ReplacingCommand {
    const char* name;
    std::function<void(LoadCheckResults&)> run;
};

void PrintTo(const ReplacingCommand& c, std::ostream* os) { *os << c.name; }

class LoadCheckResults : public zor::test::GuiTest, public ::testing::WithParamInterface<ReplacingCommand> {
public:
    using GuiTest::answers;
    using GuiTest::nextOpenFile;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Clicks "Gen Section" of the typical-section window with its defaults.
    void buildDefaultColumn() {
        Form1->SpeedButton1->click();
        Form2->Button1->click();
    }

protected:
    void SetUp() override {
        GuiTest::SetUp();
        buildDefaultColumn();
        Form1->SpeedButton3->click();  // mesh at the default 100 mm
        // The same column as a model file and as a drawing, for the open and import commands.
        std::vector<std::string> lines;
        zor::SAVE_ZOR_SEC_DATA(m(), lines);
        zor::writeTextLines(path("column.sec").toStdString(), lines);
        zor::writeDxfDrawing(m());
        zor::writeTextLines(path("column.dxf").toStdString(), m().DXF_DATA);

        m().NFORCE = 2;
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-1000, 50, 20, "ULS1", 0}, zor::TFORCE{-3000, 100, 0, "ULS2", 0}};
        Form1->SpeedButton2->click();  // the analysis window stays open
        Form1->ToolButton8->click();   // and so does the load window
        Form9->Button4->click();       // "Check Member"
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(m().hasCriticalComb());
        ASSERT_GT(m().FORCE[1].LOAD_FRACTION, 0);
        ASSERT_NE(loadChecking(), QStringLiteral("|||||"));
        ASSERT_NE(criticalGroup(), QStringLiteral("|||||"));
    }

    // The analysis window's "Load Checking" fields, joined by '|'.
    static QString loadChecking() {
        QStringList t;
        for (QLineEdit* e : {Form3->Edit3, Form3->Edit7, Form3->Edit8, Form3->Edit4, Form3->Edit5, Form3->Edit6})
            t << e->text();
        return t.join(QLatin1Char('|'));
    }

    // The load window's "Critical Load Comb" fields, joined by '|'.
    static QString criticalGroup() {
        QStringList t;
        for (QLineEdit* e : {Form9->Edit2, Form9->Edit4, Form9->Edit3, Form9->Edit5, Form9->Edit6, Form9->Edit7})
            t << e->text();
        return t.join(QLatin1Char('|'));
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_P(LoadCheckResults, ACommandThatReplacesOrMeshesTheSectionForgetsTheCheck) {
    GetParam().run(*this);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // The combinations stay; their check is gone.
    ASSERT_EQ(m().NFORCE, 2);
    EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS1");
    EXPECT_EQ(m().FORCE[2].P, -3000);
    EXPECT_EQ(m().FORCE[1].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m().FORCE[2].LOAD_FRACTION, 0.0);
    EXPECT_EQ(m().CRIT_COMB, 0);

    EXPECT_EQ(loadChecking(), QStringLiteral("|||||"));
    EXPECT_EQ(criticalGroup(), QStringLiteral("|||||"));
    EXPECT_EQ(Form9->StringGrid1->Cell(5, 1), QStringLiteral("0.000"));
    EXPECT_EQ(Form9->StringGrid1->Cell(5, 2), QStringLiteral("0.000"));
    std::vector<std::string> sectionData;
    zor::GEN_SECTION_DATA_TEXT(m(), zor::SectionPicks{1, 1, 1, "100"}, sectionData);
    EXPECT_EQ(std::count(sectionData.begin(), sectionData.end(), std::string("Loading Checking")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LoadCheckResults,
    ::testing::Values(
        ReplacingCommand{"NewModel", [](LoadCheckResults&) { Form1->ToolButton1->click(); }},
        ReplacingCommand{"OpenModelFile",
                         [](LoadCheckResults& t) {
                             t.nextOpenFile = t.path("column.sec");
                             Form1->ToolButton2->click();
                         }},
        ReplacingCommand{"TypicalSectionBuilder", [](LoadCheckResults& t) { t.buildDefaultColumn(); }},
        ReplacingCommand{"SteelSectionBuilder",
                         [](LoadCheckResults&) {
                             Form1->SpeedButton4->click();
                             Form13->Button1->click();
                         }},
        ReplacingCommand{"DxfImport",
                         [](LoadCheckResults& t) {
                             t.nextOpenFile = t.path("column.dxf");
                             Form1->SpeedButton18->click();
                         }},
        ReplacingCommand{"MeshAgain", [](LoadCheckResults&) { Form1->SpeedButton3->click(); }},
        ReplacingCommand{"DeleteAllMesh", [](LoadCheckResults&) { Form1->SpeedButton6->click(); }},
        ReplacingCommand{"DeleteAllSection",
                         [](LoadCheckResults& t) {
                             t.answers.push_back(true);
                             Form1->SpeedButton5->click();
                         }},
        ReplacingCommand{"DeleteSteelSection",
                         [](LoadCheckResults& t) {
                             t.answers.push_back(true);
                             Form1->SpeedButton7->click();
                         }}),
    [](const ::testing::TestParamInfo<ReplacingCommand>& info) { return std::string(info.param.name); });

// A command that changes neither the section nor its mesh keeps the check.
TEST_F(LoadCheckResults, ACommandThatLeavesTheSectionKeepsTheCheck) {
    const int critical = m().CRIT_COMB;
    const QString shown = loadChecking();
    Form1->ToolButton9->click();  // zoom in
    Form9->Button3->click();      // "Refresh"
    EXPECT_EQ(m().CRIT_COMB, critical);
    EXPECT_EQ(loadChecking(), shown);
    EXPECT_NE(criticalGroup(), QStringLiteral("|||||"));
}
