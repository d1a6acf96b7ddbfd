// The about box: a picture, the program's name and version, what it does, one button.
#pragma once

#include "app/secondary_window.h"

class QLabel;
class QPushButton;

class TForm12 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm12();

    QWidget* Image1;  // a column section beside its interaction curve, drawn in code
    QLabel* Label1;   // name
    QLabel* Label2;   // version
    QLabel* Label3;   // what it does
    QPushButton* Button1;  // "OK"

    void Button1Click();
};
