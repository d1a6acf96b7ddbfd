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
#include "support/section_compare.h"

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

// A mesh that fails, whatever the step, leaves the mesh, the view and the selection as
// the mesh before left them.
TEST_F(MeshCommand, FailuresLeaveThePreviousMeshAsItWas) {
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
    mesh("100");
    ASSERT_EQ(m().NFIB, 234);
    m().NSEL = 1;
    m().ZOOM = 2.5;
    const zor::Model before = m();
    for (const Case& c : cases) {
        messages.clear();
        mesh(c.size);
        EXPECT_EQ(messages.join(QLatin1Char('|')).toStdString(), c.message);
        EXPECT_TRUE(zor::test::sameSection(m(), before)) << c.size;
        EXPECT_EQ(m().NMNODE, before.NMNODE) << c.size;
        EXPECT_EQ(m().MESH_SIZE, 100) << c.size;
        EXPECT_EQ(m().FIB[231].E, 205000) << c.size;  // the fibres keep their grade constants
    }
}

// A grade that a model file left out fails as the grades are copied in: the mesh before
// stays.
TEST_F(MeshCommand, AGradeMissingFromTheListLeavesTheMeshAsItWas) {
    mesh("100");
    const zor::Model before = m();
    m().NCONCMAT = 2;
    Form1->ComboBox2->setCurrentIndex(3);
    mesh("50");
    EXPECT_EQ(messages, QStringList{QStringLiteral("Concrete grade 4 is not in the grade list")});
    EXPECT_TRUE(zor::test::sameSection(m(), before));
    EXPECT_EQ(m().FIB[1].MAT, 1);
}

// After a mesh that failed, the runs and the member check go on with the mesh before.
TEST_F(MeshCommand, AFailedMeshKeepsTheMeshTheRunsUse) {
    mesh("100");
    m().NPM = 4;
    m().NMM = 4;
    m().FORCE = {zor::TFORCE{}, zor::TFORCE{-100, 10, 20, "LC1", 0}};
    m().NFORCE = 1;
    messages.clear();
    mesh("1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(m().NFIB, 234);
    for (QPushButton* run : {Form3->Button3, Form3->Button4, Form9->Button4}) {
        messages.clear();
        run->click();
        EXPECT_TRUE(messages.isEmpty()) << run->text().toStdString() << ": " << messages.join('|').toStdString();
    }
    EXPECT_GT(m().FORCE[1].LOAD_FRACTION, 1);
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
