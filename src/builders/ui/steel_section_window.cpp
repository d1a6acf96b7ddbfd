/*
 * The "Build Steel Section" window: the legend strip is drawn once at creation, and each shape
 * change, or the window being shown, shows that shape's picture and relabels the dimension rows.
 * "Gen Section" reads the rows into input, forms the outline in a copy of the model, recomputes
 * the zones at the main window's outer size, commits the copy, redraws and closes.
 */
#include "builders/ui/steel_section_window.h"

#include <QComboBox>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "builders/ui/legend_pictures.h"
#include "workspace/view_transform.h"

using zor::ui::guard;
using zor::ui::model;

namespace {

// List position is the steel shape number handed to steelDimensionRows and FORM_STEEL_SECTION.
const QStringList kShapes = {
    QStringLiteral("Rectangle Section[0]"), QStringLiteral("Rect Hollow Section[1]"),
    QStringLiteral("Circular Section[2]"),  QStringLiteral("I Section[3]"),
    QStringLiteral("T Section[4]"),         QStringLiteral("Channel Section[5]"),
    QStringLiteral("Angle Section[6]"),     QStringLiteral("Cross Section[7]"),
    QStringLiteral("Tube Section[8]"),      QStringLiteral("General I Section[9]"),
};

}  // namespace

TForm13::TForm13() : zor::ui::SectionBuilderWindow(QStringLiteral("Build Steel Section"), kShapes, 522, 284) {
    setObjectName(QStringLiteral("Form13"));
    Button1->setGeometry(300, 248, 100, 26);
    Button2->setGeometry(410, 248, 100, 26);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { guard([this] { ComboBox1Change(); }); });
    onClick(Button1, [this] { Button1Click(); });
    onFormShow = [this] { FormShow(); };
    // The strip is drawn at construction, before the first FormShow cuts a picture from it.
    FormCreate();
}

void TForm13::FormCreate() { setLegendStrip(zor::ui::drawSteelLegendStrip()); }

void TForm13::FormShow() { ComboBox1Change(); }

void TForm13::ComboBox1Change() {
    const int k = ComboBox1->currentIndex();
    showLegend(k);
    relabelRows(zor::steelDimensionRows(k));
}

void TForm13::Button1Click() {
    // The outline is built aside and replaces the model's only once it is whole, so a
    // build that stops leaves the section on the screen as it was.
    const int k = ComboBox1->currentIndex();
    zor::Model next = model();
    // With nothing selected the index is −1: no outline is formed, but the copy is still zoned and
    // committed.
    if (k >= 0) {
        INPUT_STEEL_SECTION(k);
        zor::FORM_STEEL_SECTION(next, k, input);
    }
    zor::CALC_POLY_ZONE(next, Form1->outerWidth(), Form1->outerHeight());
    zor::commitSection(model(), std::move(next));
    Form1->DRAW_STRU();
    Close();
}

// Only the shape's own (visible) rows are read.
void TForm13::INPUT_STEEL_SECTION(int KSEC) {
    // Only the selected shape's rows are read, so fields of other shapes keep their earlier
    // values.
    input.shape = KSEC;
    readRows(zor::steelDimensionRows(KSEC), input);
}
