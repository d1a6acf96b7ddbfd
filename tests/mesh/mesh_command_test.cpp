#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <QPushButton>

#include "mesh/sections.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "workspace/ui/bar_diameter_window.h"
#include "model/numbers.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

class MeshCommand : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m() = zor::test::sectionModel({"", zor::test::rectangle(800, 1200), {},
                                       {{-300, -500, 25}, {300, -500, 25}, {300, 500, 25}, {-300, 500, 25}}});
    }
    void mesh(const char* size) {
        Form1->Edit1->setText(QString::fromLatin1(size));
        Form1->SpeedButton3->click();
    }
    int counts() { return m().NFIB + m().NCFIB + m().NSHELL + m().NSEL; }
};

}  // namespace

TEST_F(MeshCommand, MeshesWithThePickedGradesAndShowsTheAreas) {
    Form1->ComboBox2->setCurrentIndex(3);  // C35
    Form1->ComboBox1->setCurrentIndex(1);
    Form1->ComboBox3->setCurrentIndex(2);
    const int draws = drawStruCalls;
    mesh("100");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m().MESH_SIZE, 100);
    EXPECT_EQ(m().MESH_H, 100);
    ASSERT_EQ(m().NFIB, 234);
    EXPECT_EQ(m().NCFIB, 4);
    EXPECT_EQ(m().FIB[1].MAT, 4);
    EXPECT_EQ(m().FIB[1].E, m().CONCMAT[4].EC);  // the grade constants were copied in
    EXPECT_EQ(m().FIB[231].MAT, 3);
    EXPECT_EQ(m().FIB[231].E, 205000);
    EXPECT_GT(drawStruCalls, draws);
    EXPECT_EQ(Form1->Edit2->text(), QStringLiteral("960000"));
    EXPECT_EQ(Form1->Edit3->text(), QStringLiteral("1963"));

    // A snapshot: a grade picked afterwards reaches the fibres only through the next mesh.
    Form1->ComboBox2->setCurrentIndex(0);
    EXPECT_EQ(m().FIB[1].MAT, 4);
    mesh("100");
    EXPECT_EQ(m().FIB[1].MAT, 1);
}

TEST_F(MeshCommand, MenuItemAndToolButtonRunIt) {
    Form1->Edit1->setText(QStringLiteral("100"));
    Form1->MeshSection1->trigger();
    EXPECT_EQ(m().NFIB, 234);
    zor::CLEAR_MODEL(m());
    m().POLY = zor::test::outline(zor::test::rectangle(100, 100));
    zor::CALC_POLY_CENTER_POINT(m());
    Form1->ToolButton20->click();
    EXPECT_GT(m().NFIB, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MeshCommand, ReadsTheSizeWithTheUsersDecimalSeparator) {
    zor::ScopedDecimalSeparator comma(',');
    mesh("37,5");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m().MESH_SIZE, 37.5);
}

TEST_F(MeshCommand, FailuresLeaveTheMeshCleared) {
    struct Case {
        const char* size;
        const char* message;
    } cases[] = {
        {"abc", "'abc' is not a valid floating point value"},
        {"0", "Mesh size must be greater than 0"},
        {"-0", "Mesh size must be greater than 0"},
        {"0e5", "Mesh size must be greater than 0"},
        {"-5", "Mesh size must be greater than 0"},
        // 800 x 1200 grid nodes inside, 2 x (799 + 1199) on the edges, 4 corners.
        {"1", "Mesh size too small for this section: its mesh would need 964000 nodes, more than the 499997 the triangulator holds"},
    };
    for (const Case& c : cases) {
        messages.clear();
        mesh("100");
        const int merged = m().NMNODE;
        m().NSEL = 1;
        mesh(c.size);
        EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(), c.message);
        EXPECT_EQ(counts(), 0) << c.size;
        EXPECT_EQ(m().NMNODE, merged) << c.size;  // the node lists were not rebuilt
    }
}

// A grade that a model file left out fails as the grades are copied in: no mesh stays.
TEST_F(MeshCommand, AGradeMissingFromTheListLeavesNoMesh) {
    mesh("100");
    m().NCONCMAT = 2;
    Form1->ComboBox2->setCurrentIndex(3);
    mesh("100");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Concrete grade 4 is not in the grade list")});
    EXPECT_EQ(counts(), 0);
}

// A bar of 1e200 mm overflows its area as the fibres are made. The mesh is then gone,
// and every command after it stops with a message instead of reading past a list.
TEST_F(MeshCommand, AFailedMeshIsFollowedSafelyByEveryRun) {
    mesh("100");
    m().NPM = 4;
    m().NMM = 4;
    m().FORCE = {zor::TFORCE{}, zor::TFORCE{-100, 10, 20, "LC1", 0}};
    m().NFORCE = 1;
    m().NSEL = 1;
    m().SEL[1] = 2;
    Form1->SpeedButton9->click();
    Form6->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("1e200"));
    Form6->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    ASSERT_EQ(m().BAR[2].DB, 1e200);
    messages.clear();
    mesh("50");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Floating point overflow")});
    EXPECT_EQ(counts(), 0);
    for (QPushButton* run : {Form3->Button3, Form3->Button4, Form9->Button4}) {
        messages.clear();
        run->click();
        EXPECT_FALSE(messages.isEmpty()) << run->text().toStdString();
    }
}

// Without a mesh "Section Properties" shows nothing: no areas of a mesh that is gone.
TEST_F(MeshCommand, DeleteAllMeshEmptiesTheSectionProperties) {
    mesh("100");
    m().NSEL = 2;
    const int draws = drawStruCalls;
    Form1->DeleteAllMesh1->trigger();
    EXPECT_EQ(counts(), 0);
    EXPECT_GT(drawStruCalls, draws);
    EXPECT_EQ(Form1->Edit2->text(), QString());
    EXPECT_EQ(Form1->Edit3->text(), QString());
    EXPECT_EQ(m().POLY.NPOINT, 4);
    EXPECT_EQ(m().NBAR, 4);
}
