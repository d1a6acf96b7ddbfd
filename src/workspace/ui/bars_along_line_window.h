// Add Rebar From Start Point to End Point: new bars between two selected bars.
#pragma once

#include "app/secondary_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm11 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm11();

    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2;
    QLineEdit* Edit1;      // number of new bars
    QLineEdit* Edit2;      // their diameter
    QPushButton* Button1;  // "Add Rebar"
    QPushButton* Button2;  // "Close"

    void Button1Click();
    void Button2Click();
};
