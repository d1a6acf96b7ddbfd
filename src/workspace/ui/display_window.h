// Display Setting: the six display layers of the section view.
#pragma once

#include <array>

#include "app/secondary_window.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

class TForm5 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm5();

    QGroupBox* GroupBox1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    QPushButton* Button1;  // "Close"

    void FormShow();
    // The click handler of all six check boxes.
    void CheckBox1Click();
    void Button1Click();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // Check box k is bound to DISP_FLAG[k].
    std::array<QCheckBox*, 7> boxes_{};
};
