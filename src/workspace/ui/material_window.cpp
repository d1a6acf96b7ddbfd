/*
 * Builds the window that shows and edits one concrete or steel grade of the shared model. The type
 * picker rebuilds the name list from the matching grade table, the name picker fills the fields
 * from the chosen grade, and Modify writes the fields back into that grade. Every access to a
 * grade goes through chosenGrade, which relies on gradeTable clamping the count, so a name list
 * and a table of different lengths yield no grade. The tables are read from index 1; index 0 is
 * never read here.
 */
#include "workspace/ui/material_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogs.h"
#include "app/fields.h"
#include "app/startup.h"
#include "model/grades.h"
#include "workspace/ui/stress_strain_sketch.h"

using zor::ui::model;

namespace {

// A grade table as far as both its count and its storage reach (a model file sets the count).
struct GradeTable {
    // The model's grade vector for the chosen type, either STEELMAT or CONCMAT.
    std::vector<zor::TMAT>* list;
    // Usable grades, numbered 1 to count; never negative.
    int count;
};

GradeTable gradeTable(bool steel) {
    zor::Model& m = model();
    std::vector<zor::TMAT>& list = steel ? m.STEELMAT : m.CONCMAT;
    // Slot 0 holds no grade, so a vector of size 5 stores 4.
    const int stored = static_cast<int>(list.size()) - 1;
    // Example: NSTEELMAT 6 with a vector of size 5 gives count 4; an empty vector gives stored -1,
    // which is raised to 0.
    return {&list, std::max(0, std::min(steel ? m.NSTEELMAT : m.NCONCMAT, stored))};
}

}  // namespace

TForm4::TForm4() : zor::ui::SecondaryWindow(QStringLiteral("Concrete and Steel Material"), 600, 300) {
    setObjectName(QStringLiteral("Form4"));

    Label1 = new QLabel(QStringLiteral("Material Type"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Concrete"), QStringLiteral("Steel")});
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(QStringLiteral("Material Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Label2->setBuddy(ComboBox2);
    auto* pickers = new QGridLayout;
    pickers->addWidget(Label1, 0, 0);
    pickers->addWidget(ComboBox1, 0, 1);
    pickers->addWidget(Label2, 1, 0);
    pickers->addWidget(ComboBox2, 1, 1);
    pickers->setColumnStretch(1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Material Setting"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QGridLayout(GroupBox1);
    Edit1 = zor::ui::addField(fields, 0, Label3, "Label3", QStringLiteral("Material Name"), "Edit1");
    Edit2 = zor::ui::addField(fields, 1, Label4, "Label4", QStringLiteral("Elastic Mudulus E (MPa)"), "Edit2");
    Edit3 = zor::ui::addField(fields, 2, Label5, "Label5", QStringLiteral("Yield Stress Fc(MPa)"), "Edit3");
    Edit4 = zor::ui::addField(fields, 3, Label6, "Label6", QStringLiteral("Yield Strain eps_0"), "Edit4");
    Edit5 = zor::ui::addField(fields, 4, Label7, "Label7", QStringLiteral("Ultimate Strain eps_cu"), "Edit5");
    Edit1->setEnabled(false);
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(5, 1);

    Button2 = zor::ui::makeButton(this, "Button2", QStringLiteral("Modify"));
    Button2->setDefault(true);  // Enter presses it
    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Close"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Image1 = new zor::ui::StressStrainSketch(zor::ui::StressStrainSketch::Kind::Concrete, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new zor::ui::StressStrainSketch(zor::ui::StressStrainSketch::Kind::Steel, Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->hide();
    auto* pictures = new QVBoxLayout(Panel1);
    pictures->setContentsMargins(1, 1, 1, 1);
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    Panel1->setFixedWidth(280);

    auto* left = new QVBoxLayout;
    left->addLayout(pickers);
    left->addWidget(GroupBox1, 1);
    left->addLayout(zor::ui::buttonRow({Button2, Button1}));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(Panel1);

    onFormShow = [this] { FormShow(); };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { zor::ui::guard([this] { ComboBox1Change(); }); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { zor::ui::guard([this] { ComboBox2Change(); }); });
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button1, [this] { Button1Click(); });
}

// Index 1 is "Steel"; any other index, including -1, counts as concrete.
bool TForm4::steelChosen() const { return ComboBox1->currentIndex() == 1; }

zor::TMAT* TForm4::chosenGrade() const {
    const GradeTable table = gradeTable(steelChosen());
    // List row 0 is grade 1, so row 2 is grade 3; an empty list gives row -1, i 0, and so no
    // grade.
    const int i = ComboBox2->currentIndex() + 1;
    if (i < 1 || i > table.count || ComboBox2->count() != table.count) return nullptr;
    return &(*table.list)[static_cast<std::size_t>(i)];
}

// Opens on the type shown last, "Concrete" the first time.
void TForm4::FormShow() { ComboBox1Change(); }

// The name list follows the table's actual size, which a model file may have changed.
void TForm4::ComboBox1Change() {
    const bool steel = steelChosen();
    const GradeTable table = gradeTable(steel);
    {
        // Blocks ComboBox2's index signals while it is cleared and refilled, so ComboBox2Change
        // runs once, after the list is complete, rather than on every change.
        const QSignalBlocker quiet(ComboBox2);
        ComboBox2->clear();
        for (int i = 1; i <= table.count; ++i) {
            ComboBox2->addItem(QString::fromStdString((*table.list)[static_cast<std::size_t>(i)].NAME));
        }
        // Picks the first grade, or no row when the table is empty.
        ComboBox2->setCurrentIndex(table.count > 0 ? 0 : -1);
    }
    ComboBox2Change();
    // Only the sketch of the chosen type is shown.
    Image1->setVisible(!steel);
    Image2->setVisible(steel);
}

void TForm4::ComboBox2Change() {
    const bool steel = steelChosen();
    // Steel has no eps_0 or eps_cu, so its two strain rows are hidden and only E and Fy stay.
    Label5->setText(steel ? QStringLiteral("Yield Stress Fy(MPa)") : QStringLiteral("Yield Stress Fc(MPa)"));
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(Edit4), static_cast<QWidget*>(Edit5)}) {
        w->setVisible(!steel);
    }
    const zor::TMAT* g = chosenGrade();
    if (!g) {
        // Without a grade every field is emptied, so no values of a grade shown before remain.
        for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5}) e->clear();
        return;
    }
    Edit1->setText(QString::fromStdString(g->NAME));
    if (steel) {
        // Moduli and stresses show two decimals, strains five.
        Edit2->setText(zor::ui::formatNumber("%0.2F", g->ES));
        Edit3->setText(zor::ui::formatNumber("%0.2F", g->FY));
    } else {
        Edit2->setText(zor::ui::formatNumber("%0.2F", g->EC));
        Edit3->setText(zor::ui::formatNumber("%0.2F", g->FC));
        Edit4->setText(zor::ui::formatNumber("%0.5F", g->EPS_0));
        Edit5->setText(zor::ui::formatNumber("%0.5F", g->EPS_CU));
    }
}

// Each value is stored as soon as it is read and checked, so a field that does not
// convert, or holds no positive number, leaves the ones before it changed. Nothing is
// repainted; fibres get the values at the next mesh.
void TForm4::Button2Click() {
    zor::TMAT* g = chosenGrade();
    if (!g) return;
    const bool steel = steelChosen();
    // Reads, checks against the grade and type, and only then assigns, so a read or check that
    // stops the click leaves this value as it was.
    auto store = [g, steel](double& value, QLineEdit* edit, const char* symbol) {
        const double read = zor::ui::readFloat(edit);
        zor::checkGradeValue(*g, steel, symbol, read);
        value = read;
    };
    if (steel) {
        g->ES = zor::ui::readFloat(Edit2);  // taken by no stress law, so not checked
        store(g->FY, Edit3, "Fy");
        // FY1 is derived from FY, so it is computed only after the new FY has been stored.
        g->FY1 = zor::steelDesignStrength(g->FY);
    } else {
        // Concrete values are stored in the order E, Fc, eps_0, eps_cu; a failure at one field
        // leaves it and all later fields unchanged.
        store(g->EC, Edit2, "E");
        store(g->FC, Edit3, "Fc");
        store(g->EPS_0, Edit4, "eps_0");
        store(g->EPS_CU, Edit5, "eps_cu");
    }
}

void TForm4::Button1Click() { Close(); }
