#include "workspace/ui/display_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/fields.h"
#include "app/main_window.h"
#include "app/startup.h"

using zor::ui::model;

TForm5::TForm5() : zor::ui::SecondaryWindow(QStringLiteral("Display Setting"), 240, 250) {
    setObjectName(QStringLiteral("Form5"));

    GroupBox1 = new QGroupBox(QStringLiteral("Display Setting"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* column = new QVBoxLayout(GroupBox1);
    const char* captions[] = {"Section Polyline",     "Steel Rebar",          "Section Fiber Mesh",
                              "Section Fiber Center", "Steel Rebar Diameter", "Section Center"};
    for (int k = 1; k <= 6; ++k) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[k - 1]), GroupBox1);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setChecked(true);
        column->addWidget(box);
        // clicked, not toggled: setting the boxes when the window is shown writes no flag.
        onClick(box, [this] { CheckBox1Click(); });
        boxes_[static_cast<std::size_t>(k)] = box;
    }
    CheckBox1 = boxes_[1];
    CheckBox2 = boxes_[2];
    CheckBox3 = boxes_[3];
    CheckBox4 = boxes_[4];
    CheckBox5 = boxes_[5];
    CheckBox6 = boxes_[6];

    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addLayout(zor::ui::buttonRow({Button1}));

    onFormShow = [this] { FormShow(); };
    onClick(Button1, [this] { Button1Click(); });
}

void TForm5::FormShow() {
    const zor::Model& m = model();
    for (int k = 1; k <= 6; ++k) boxes_[static_cast<std::size_t>(k)]->setChecked(m.layerOn(k));
}

// Repaints nothing: the view shows the change at its next repaint.
void TForm5::CheckBox1Click() {
    zor::Model& m = model();
    zor::ensureSlots(m.DISP_FLAG, 6);
    for (int k = 1; k <= 6; ++k) {
        m.DISP_FLAG[static_cast<std::size_t>(k)] = boxes_[static_cast<std::size_t>(k)]->isChecked();
    }
}

void TForm5::Button1Click() { Close(); }

// Hiding the window uncovers the view, which is painted again with the layers as they
// now stand (the original platform repaints what a closing window uncovers).
void TForm5::hideEvent(QHideEvent* event) {
    SecondaryWindow::hideEvent(event);
    if (!event->spontaneous() && Form1) zor::ui::guard([] { Form1->DRAW_STRU(); });
}
