/*
 * Builds one radio button per item, stacked vertically, and registers each in the button group
 * with its position as its id, so checkedId() and button(index) translate directly between
 * positions and buttons.
 */
#include "reports/ui/radio_group.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace zor::ui {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The id is the item's position. A QButtonGroup is exclusive by default, so checking one
        // button unchecks the others.
        group_.addButton(button, i);
        layout->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const { return group_.checkedId(); }

void TRadioGroup::setItemIndex(int index) {
    // An index with no button gives null, and the choice stays as it was.
    if (QAbstractButton* b = group_.button(index)) b->setChecked(true);
}

QRadioButton* TRadioGroup::item(int index) const { return qobject_cast<QRadioButton*>(group_.button(index)); }

}  // namespace zor::ui
