// A framed group of radio buttons of which exactly one is chosen, addressed by position.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

namespace zor::ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    // Position of the chosen item from 0, -1 when none is chosen.
    int ItemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

private:
    QButtonGroup group_;
};

}  // namespace zor::ui
