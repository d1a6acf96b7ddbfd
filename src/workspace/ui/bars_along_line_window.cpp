/*
 * Builds the window that adds new bars between the two selected bars. The count and diameter
 * fields feed Button1Click, which hands them to addBarsBetweenSelected on the shared model,
 * empties the selection and repaints the main view. Both buttons end by closing the window.
 */
#include "workspace/ui/bars_along_line_window.h"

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

TForm11::TForm11() : zor::ui::SecondaryWindow(QStringLiteral("Add Rebar From Start Point to End Point"), 340, 150) {
    setObjectName(QStringLiteral("Form11"));

    GroupBox1 = new QGroupBox(QStringLiteral("Add New Rebar"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    // The window opens proposing three new bars of 20 mm.
    Edit1 = zor::ui::addField(grid, 0, Label1, "Label1", QStringLiteral("Number of New Rebars"), "Edit1",
                              QStringLiteral("3"));
    Edit2 = zor::ui::addField(grid, 1, Label2, "Label2", QStringLiteral("Rebar Diameter(mm)"), "Edit2",
                              QStringLiteral("20"));

    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("Add Rebar"));
    Button1->setDefault(true);  // Enter presses it
    Button2 = zor::ui::makeButton(this, "Button2", QStringLiteral("Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addStretch();
    layout->addLayout(zor::ui::buttonRow({Button1, Button2}));

    onClick(Button1, [this] { Button1Click(); });
    onClick(Button2, [this] { Button2Click(); });
}

// The main window opens this window only with exactly two bars selected; with any other
// selection by the time of the click, it closes without adding anything.
void TForm11::Button1Click() {
    zor::Model& m = model();
    // Both fields are read before the selection is checked, so they are read even on a click that
    // adds nothing.
    const double DB = zor::ui::readFloat(Edit2);
    const int n = zor::ui::readInt(Edit1);
    if (m.NSEL == 2) {
        zor::addBarsBetweenSelected(m, n, DB);
        // Emptied before the repaint, so the view drawn at once no longer marks the two bars.
        m.NSEL = 0;
        Form1->DRAW_STRU();
    }
    Close();
}

void TForm11::Button2Click() { Close(); }
