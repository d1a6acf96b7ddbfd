/*
 * The "Build Typical Section" window adds a cover, mesh, typical diameter and rotation group, and
 * a reinforcement grid, to the shared builder window. A shape change shows its picture and rows,
 * and shows the grid, with its own row names, only for shapes 0 to 2. "Gen Section" converts the
 * fields into input, builds the section in a copy of the model with buildTypicalSection,
 * recomputes the zones at the main window's outer size, commits, redraws and closes.
 */
#include "builders/ui/typical_section_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "builders/ui/legend_pictures.h"
#include "model/grades.h"
#include "workspace/view_transform.h"

using zor::ui::guard;
using zor::ui::model;
using zor::ui::readFloat;
using zor::ui::readInt;

namespace {

// List position is the shape number of the typical builders, 0 to 14.
const QStringList kShapes = {
    QStringLiteral("Rectangle Column"),       QStringLiteral("Rectangel Beam"),
    QStringLiteral("Circular Column"),        QStringLiteral("I Section[3]"),
    QStringLiteral("T Section[4]"),           QStringLiteral("Channel Section[5]"),
    QStringLiteral("Angle Section[6]"),       QStringLiteral("Taper Section[7]"),
    QStringLiteral("Ellipse Section[8]"),     QStringLiteral("General I Section[9]"),
    QStringLiteral("Taper T Section[10]"),    QStringLiteral("Taper Angle Section[11]"),
    QStringLiteral("Taper I Section[12]"),    QStringLiteral("Recto Circular Section[13]"),
    QStringLiteral("Recto Circular Ellipse[14]"),
};

// Labels are 16 px high.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, 16);
    return l;
}

// Edits are 22 px high and right-aligned.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, w, 22);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

TForm2::TForm2() : zor::ui::SectionBuilderWindow(QStringLiteral("Build Typical Section"), kShapes, 522, 440) {
    setObjectName(QStringLiteral("Form2"));
    buildComponents();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { guard([this] { ComboBox1Change(); }); });
    onClick(Button1, [this] { Button1Click(); });
    onFormShow = [this] { FormShow(); };
    FormCreate();
}

void TForm2::buildComponents() {
    GroupBox3 = new QGroupBox(QStringLiteral("Section Properties"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(12, 246, 226, 148);
    // The cover label comes from the builder's constant, so this row and the builder share one
    // text.
    Label2 = makeLabel(GroupBox3, "Label2", QString::fromLatin1(zor::COVER_LABEL), 10, 25, 136);
    Edit3 = makeEdit(GroupBox3, "Edit3", QStringLiteral("35"), 148, 22, 68);
    Label3 = makeLabel(GroupBox3, "Label3", QStringLiteral("Circle Section Mesh Num"), 10, 55, 136);
    Edit13 = makeEdit(GroupBox3, "Edit13", QStringLiteral("24"), 148, 52, 68);
    Label4 = makeLabel(GroupBox3, "Label4", QStringLiteral("Typical Rebar Diameter"), 10, 85, 136);
    Edit14 = makeEdit(GroupBox3, "Edit14", QStringLiteral("25"), 148, 82, 68);
    Label8 = makeLabel(GroupBox3, "Label8", QStringLiteral("Rotation Angle"), 10, 115, 136);
    Edit15 = makeEdit(GroupBox3, "Edit15", QStringLiteral("0"), 148, 112, 68);
    // No build reads a rotation; the edit is kept but cannot be typed into.
    Edit15->setEnabled(false);

    GroupBox2 = new QGroupBox(QStringLiteral("Reinforcement "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(250, 246, 260, 148);
    // Header labels and edits share these columns, so each heading stands over its edits.
    constexpr int rowX = 92, numberX = 136, diameterX = 192;
    Label9 = makeLabel(GroupBox2, "Label9", QStringLiteral("Row"), rowX, 18, 40);
    Label10 = makeLabel(GroupBox2, "Label10", QStringLiteral("Number"), numberX, 18, 52);
    Label11 = makeLabel(GroupBox2, "Label11", QStringLiteral("Diameter"), diameterX, 18, 58);
    Label5 = makeLabel(GroupBox2, "Label5", QStringLiteral("X-Dir Rebar"), 10, 39, 80);
    Edit4 = makeEdit(GroupBox2, "Edit4", QStringLiteral("1"), rowX, 36, 40);
    Edit5 = makeEdit(GroupBox2, "Edit5", QStringLiteral("2"), numberX, 36, 52);
    Edit6 = makeEdit(GroupBox2, "Edit6", QStringLiteral("25"), diameterX, 36, 58);
    Label6 = makeLabel(GroupBox2, "Label6", QStringLiteral("Y-Dir Rebar"), 10, 65, 80);
    Edit7 = makeEdit(GroupBox2, "Edit7", QStringLiteral("1"), rowX, 62, 40);
    Edit8 = makeEdit(GroupBox2, "Edit8", QStringLiteral("2"), numberX, 62, 52);
    Edit9 = makeEdit(GroupBox2, "Edit9", QStringLiteral("25"), diameterX, 62, 58);
    Label7 = makeLabel(GroupBox2, "Label7", QStringLiteral("Corner Rebar"), 10, 91, 80);
    // The third row has no row count, only a number and a diameter.
    Edit10 = makeEdit(GroupBox2, "Edit10", QStringLiteral("1"), numberX, 88, 52);
    Edit11 = makeEdit(GroupBox2, "Edit11", QStringLiteral("25"), diameterX, 88, 58);
    Label12 = makeLabel(GroupBox2, "Label12", QStringLiteral("Row Spacer"), 10, 117, 80);
    // The row spacing sits in the diameter column only.
    Edit12 = makeEdit(GroupBox2, "Edit12", QStringLiteral("25"), diameterX, 114, 58);

    Button1->setGeometry(300, 404, 100, 26);
    Button2->setGeometry(410, 404, 100, 26);
}

void TForm2::FormCreate() { setLegendStrip(zor::ui::drawTypicalLegendStrip()); }

void TForm2::FormShow() { ComboBox1Change(); }

void TForm2::ComboBox1Change() {
    const int k = ComboBox1->currentIndex();
    showLegend(k);
    relabelRows(zor::typicalDimensionRows(k));
    GroupBox2->hide();
    // Shapes 3 to 14, and an empty selection, leave the grid hidden; their one bar diameter is the
    // typical diameter edit.
    if (k < 0 || k > 2) return;

    GroupBox2->show();
    // Indexed by the shape, 0 to 2; the circle has only its first family, so its other two names
    // are empty.
    const QString names[3][3] = {
        {QStringLiteral("X-Dir Rebar"), QStringLiteral("Y-Dir Rebar"), QStringLiteral("Corner Rebar")},
        {QStringLiteral("Top Rebar"), QStringLiteral("Bot Rebar"), QStringLiteral("Side Rebar")},
        {QStringLiteral("Main Rebar"), QString(), QString()},
    };
    Label5->setText(names[k][0]);
    Label6->setText(names[k][1]);
    Label7->setText(names[k][2]);
    // The circle defaults to 12 main bars, the rectangles to 2; row counts and diameters keep what
    // the user typed.
    Edit5->setText(k == 2 ? QStringLiteral("12") : QStringLiteral("2"));
    Edit8->setText(QStringLiteral("2"));
    // The circle has one bar family: the second row's edits are hidden.
    for (QLineEdit* e : {Edit7, Edit8, Edit9}) e->setVisible(k != 2);
    // The third row's edits are shown for all three shapes, the circle included.
    for (QLineEdit* e : {Edit10, Edit11}) e->show();
}

void TForm2::Button1Click() {
    // Every field is converted before anything changes, and the section is built aside:
    // a build that stops leaves the section on the screen as it was.
    const int k = ComboBox1->currentIndex();
    input.shape = k;
    // Shapes 0 to 2 read the grid; shapes 3 and up read only the cover, their rows and the typical
    // diameter.
    if (k >= 0 && k <= 2) {
        INPUT_SECTION_RECT();
    } else if (k >= 3) {
        INPUT_SECTION(k);
        input.DBT = readFloat(Edit14);  // the typical diameter of the bars at the vertices
    }
    zor::Model next = model();
    zor::buildTypicalSection(next, input);
    zor::CALC_POLY_ZONE(next, Form1->outerWidth(), Form1->outerHeight());
    zor::commitSection(model(), std::move(next));
    Form1->DRAW_STRU();
    Close();
}

void TForm2::INPUT_SECTION_RECT() {
    // Reads the rows of input.shape, which Button1Click sets just before.
    readRows(zor::typicalDimensionRows(input.shape), input);  // B (D for the circle), H
    input.circleCount = readInt(Edit13);
    input.DBT = readFloat(Edit14);
    input.SP = readFloat(Edit12);
    input.d1 = readFloat(Edit3);
    input.R1 = readInt(Edit4);
    input.N1 = readInt(Edit5);
    input.DB1 = readFloat(Edit6);
    input.R2 = readInt(Edit7);
    input.N2 = readInt(Edit8);
    input.DB2 = readFloat(Edit9);
    input.DB3 = readFloat(Edit11);
    // N3 is the corner bar multiple of shape 0 and the side bars of shape 1.
    input.N3 = readInt(Edit10);
}

void TForm2::INPUT_SECTION(int KSEC) {
    // The cover is read here too, since the bar layout polygon of these shapes lies d1 inside the
    // outline.
    input.d1 = readFloat(Edit3);
    readRows(zor::typicalDimensionRows(KSEC), input);
}

// Forwards to the model-level GEN_FIB_MAT on the shared model.
void TForm2::GEN_FIB_MAT() { zor::GEN_FIB_MAT(model()); }
