// Assign Rebar Diameter: gives every selected bar one diameter.
#pragma once

#include "app/secondary_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm6 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm6();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;  // "Assign"
    QPushButton* Button2;  // "Close"

    void FormShow();
    void Button1Click();
    void Button2Click();
};
