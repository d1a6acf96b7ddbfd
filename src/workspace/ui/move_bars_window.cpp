/*
 * Builds the Move Rebars window, whose buttons change the selected bars of the shared model. Move
 * hands the Transition offsets to shiftSelectedBars, Replicate hands them to
 * replicateSelectedBars, and Move to X and Move to Y pass one target co-ordinate to
 * placeSelectedBarsAtX or placeSelectedBarsAtY. Each change ends in finish, which empties the
 * selection, closes the window and repaints the main view. FormShow fills the disabled Co-ordinate
 * fields from the first selected bar each time the window is shown.
 */
#include "workspace/ui/move_bars_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/fields.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "workspace/selected_bars.h"

using zor::ui::model;

namespace {

// A frame with the "X-Dir(mm)" and "Y-Dir(mm)" fields, both "0" at start.
QGroupBox* directionGroup(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    // The layout takes the group as its parent, which lets directionField find it again through
    // group->layout().
    new QGridLayout(group);
    return group;
}

QLineEdit* directionField(QGroupBox* group, int row, QLabel*& label, const char* labelName, const char* editName) {
    // Valid only for groups made by directionGroup, whose layout is always a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(group->layout());
    // Row 0 takes the X caption; any other row takes the Y caption.
    const QString caption = row == 0 ? QStringLiteral("X-Dir(mm)") : QStringLiteral("Y-Dir(mm)");
    return zor::ui::addField(grid, row, label, labelName, caption, editName, QStringLiteral("0"));
}

}  // namespace

TForm7::TForm7() : zor::ui::SecondaryWindow(QStringLiteral("Move Rebars"), 330, 330) {
    setObjectName(QStringLiteral("Form7"));

    GroupBox3 = directionGroup(this, "GroupBox3", QStringLiteral("Co-ordinate"));
    Edit5 = directionField(GroupBox3, 0, Label5, "Label5", "Edit5");
    Edit6 = directionField(GroupBox3, 1, Label6, "Label6", "Edit6");
    // These fields only show the first selected bar; no button reads them.
    Edit5->setEnabled(false);
    Edit6->setEnabled(false);
    GroupBox1 = directionGroup(this, "GroupBox1", QStringLiteral("Transition"));
    Edit1 = directionField(GroupBox1, 0, Label1, "Label1", "Edit1");
    Edit2 = directionField(GroupBox1, 1, Label2, "Label2", "Edit2");
    GroupBox2 = directionGroup(this, "GroupBox2", QStringLiteral("Move to Co-ordinate"));
    Edit3 = directionField(GroupBox2, 0, Label3, "Label3", "Edit3");
    Edit4 = directionField(GroupBox2, 1, Label4, "Label4", "Edit4");
    Button4 = zor::ui::makeButton(GroupBox2, "Button4", QStringLiteral("Move to X"));
    Button5 = zor::ui::makeButton(GroupBox2, "Button5", QStringLiteral("Move to Y"));
    // The two place buttons go in a third column, each beside the field it reads.
    auto* targets = static_cast<QGridLayout*>(GroupBox2->layout());
    targets->addWidget(Button4, 0, 2);
    targets->addWidget(Button5, 1, 2);

    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Move"));
    Button3 = zor::ui::makeButton(this, "Button3", QStringLiteral("Replicate"));
    Button2 = zor::ui::makeButton(this, "Button2", QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox3);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    layout->addLayout(zor::ui::buttonRow({Button1, Button3, Button2}));

    onFormShow = [this] { FormShow(); };
    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
    onClick(Button3, [this] { Button3Click(); });
    onClick(Button4, [this] { Button4Click(); });
    onClick(Button5, [this] { Button5Click(); });
}

// The main window opens this window also with no bar selected; then the first
// selection entry names no current bar and the co-ordinate fields stay empty.
void TForm7::FormShow() {
    const zor::Model& m = model();
    if (m.NSEL < 1) {
        Edit5->clear();
        Edit6->clear();
        return;
    }
    // SEL is read from index 1 and holds a bar number that indexes BAR.
    const zor::TBAR& b = m.BAR[static_cast<std::size_t>(m.SEL[1])];
    Edit5->setText(zor::ui::formatNumber("%0.3F", b.X));
    Edit6->setText(zor::ui::formatNumber("%0.3F", b.Y));
}

void TForm7::finish() {
    // Emptied before the repaint, so the view drawn at once no longer marks the changed bars.
    model().NSEL = 0;
    Close();
    Form1->DRAW_STRU();
}

void TForm7::Button1Click() {
    zor::Model& m = model();
    // Without a selection the click does nothing and the window stays open.
    if (m.NSEL == 0) return;
    const double dX = zor::ui::readFloat(Edit1);
    const double dY = zor::ui::readFloat(Edit2);
    zor::shiftSelectedBars(m, dX, dY);
    finish();
}

void TForm7::Button2Click() { Close(); }

// Unlike the other buttons, this one reads its fields and closes also without a selection.
void TForm7::Button3Click() {
    const double dX = zor::ui::readFloat(Edit1);
    const double dY = zor::ui::readFloat(Edit2);
    zor::replicateSelectedBars(model(), dX, dY);
    finish();
}

void TForm7::Button4Click() {
    zor::Model& m = model();
    if (m.NSEL == 0) return;
    // The single target X is passed to placeSelectedBarsAtX; the Y field of this group is not read
    // here.
    zor::placeSelectedBarsAtX(m, zor::ui::readFloat(Edit3));
    finish();
}

void TForm7::Button5Click() {
    zor::Model& m = model();
    if (m.NSEL == 0) return;
    // Only the Y field is read, for placeSelectedBarsAtY.
    zor::placeSelectedBarsAtY(m, zor::ui::readFloat(Edit4));
    finish();
}
