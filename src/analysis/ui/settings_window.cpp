/*
 * Shows the model's two curve step counts, NPM for the P-M analysis and NMM for the Myy-Mzz
 * analysis, in two fields and writes them back on Okay. The constructor builds the fields, the
 * Okay button and the layout, then ties the window's show hook to FormShow and the button to
 * Button1Click. Each showing reloads both fields from the model, so the typed defaults 30 and 24
 * hold only until the first showing. A count that fails to convert or is refused raises before
 * Close, so the window stays open with the user's text.
 */
#include "analysis/ui/settings_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/curves.h"
#include "app/dialogs.h"
#include "app/fields.h"
#include "app/startup.h"
#include "model/numbers.h"

using zor::ui::model;

TForm8::TForm8() : zor::ui::SecondaryWindow(QStringLiteral("General Setting "), 300, 160) {
    setObjectName(QStringLiteral("Form8"));
    GroupBox1 = new QGroupBox(QStringLiteral("PM/MM Analysis Setting"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("P-M Analysis Axial Force Num of Steps"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Myy-Mzz Analysis Angle Num of Steps"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(QStringLiteral("30"), GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(QStringLiteral("24"), GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Room for the largest count a run takes, whatever the platform's font.
    for (QLineEdit* edit : {Edit1, Edit2}) zor::ui::fitWidthTo(edit, QString::number(zor::MAX_PM_STEPS));
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    Button1 = new QPushButton(QStringLiteral("Okay"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);  // Enter presses it
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Button1, 0, Qt::AlignRight);

    // Reloading on every show, not once here, drops any text left in the fields by an earlier
    // showing that was closed without Okay.
    onFormShow = [this] { FormShow(); };
    onClick(Button1, [this] { Button1Click(); });
}

void TForm8::FormShow() {
    Edit1->setText(QString::fromStdString(zor::Format("%D", {model().NPM})));
    Edit2->setText(QString::fromStdString(zor::Format("%D", {model().NMM})));
}

namespace {
// A step count as typed, refused by the runs' own check when it gives no curve or lies
// beyond what a run takes.
int stepCount(const QLineEdit* edit, void (*check)(int, int), int least) {
    // The text goes through the model's integer conversion, which raises on text that is not a
    // number.
    const int count = zor::ui::readInt(edit);
    // The check takes the least count the run accepts along with the count.
    check(count, least);
    return count;
}
}  // namespace

void TForm8::Button1Click() {
    // NPM is stored before NMM is read and checked, so a refused second count leaves a valid first
    // one already in the model.
    model().NPM = stepCount(Edit1, zor::checkPmSteps, zor::MIN_PM_STEPS);
    model().NMM = stepCount(Edit2, zor::checkMmSteps, zor::MIN_MM_STEPS);
    Close();
}
