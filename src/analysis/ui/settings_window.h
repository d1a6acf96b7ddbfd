// General Setting : the step counts of the P-M and Myy-Mzz curves.
#pragma once

#include "app/secondary_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm8 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm8();

    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2;
    QLineEdit *Edit1, *Edit2;
    QPushButton* Button1;

    void FormShow();
    void Button1Click();
};
