/*
 * Small helpers the windows use to build and read their controls. Fields are read through the
 * model's number conversions and written with its format patterns. addField creates a label and
 * its edit, parents both to the grid's widget and places them in columns 0 and 1 of the given row.
 * fitWidthTo derives a field's minimum width from the style's own sizing rules for the text.
 */
#include "app/fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "model/numbers.h"

namespace zor::ui {

double readFloat(const QLineEdit* edit) { return zor::StrToFloat(edit->text().toStdString()); }

int readInt(const QLineEdit* edit) { return zor::StrToInt(edit->text().toStdString()); }

QString formatNumber(const char* pattern, double value) {
    return QString::fromStdString(zor::Format(pattern, {value}));
}

QLineEdit* addField(QGridLayout* grid, int row, QLabel*& label, const char* labelName, const QString& caption,
                    const char* editName, const QString& text) {
    QWidget* owner = grid->parentWidget();
    label = new QLabel(caption, owner);
    label->setObjectName(QString::fromLatin1(labelName));
    auto* edit = new QLineEdit(text, owner);
    edit->setObjectName(QString::fromLatin1(editName));
    // With the edit as its buddy, the label's mnemonic key moves focus to the edit.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void fitWidthTo(QLineEdit* edit, const QString& widest) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A frameless field adds no frame width to the style's size.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QFontMetrics metrics = edit->fontMetrics();
    const QMargins margins = edit->textMargins();
    // The field keeps 2 pixels beside its text on either side, and a pixel for the cursor.
    const QSize text(metrics.horizontalAdvance(widest) + 2 * 2 + 1 + margins.left() + margins.right(), metrics.height());
    // The style adds its frame and padding to the text's size, so the width matches how this
    // platform draws a line edit.
    const QSize field = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit);
    // Taking the larger keeps a minimum set earlier for wider text.
    edit->setMinimumWidth(std::max(edit->minimumWidth(), field.width()));
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right
    // end.
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace zor::ui
