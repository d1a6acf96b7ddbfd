#include "workspace/ui/bar_diameter_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/fields.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "workspace/selected_bars.h"

using zor::ui::model;

TForm6::TForm6() : zor::ui::SecondaryWindow(QStringLiteral("Assign Rebar Diameter"), 300, 130) {
    setObjectName(QStringLiteral("Form6"));

    GroupBox1 = new QGroupBox(QStringLiteral("Rebar Properties"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QGridLayout(GroupBox1);
    Edit1 = zor::ui::addField(fields, 0, Label1, "Label1", QStringLiteral("Rebar Diameter (mm)"), "Edit1");

    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Assign"));
    Button1->setDefault(true);  // Enter presses it
    Button2 = zor::ui::makeButton(this, "Button2", QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addLayout(zor::ui::buttonRow({Button1, Button2}));

    onFormShow = [this] { FormShow(); };
    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
}

// The main window opens this window only with at least one bar selected.
void TForm6::FormShow() {
    const zor::Model& m = model();
    if (m.NSEL < 1) return;
    Edit1->setText(zor::ui::formatNumber("%0.2F", m.BAR[static_cast<std::size_t>(m.SEL[1])].DB));
}

void TForm6::Button1Click() {
    zor::Model& m = model();
    // The text is read only when there is a bar to give it to.
    if (m.NSEL > 0) zor::setSelectedDiameter(m, zor::ui::readFloat(Edit1));
    Form1->DRAW_STRU();
    Close();
    // Emptied after the repaint: the changed bars stay drawn as selected until the next one.
    m.NSEL = 0;
}

void TForm6::Button2Click() { Close(); }
