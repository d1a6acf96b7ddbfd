// Move Rebars: shifts, copies or re-places the selected bars.
#pragma once

#include "app/secondary_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm7 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm7();

    QGroupBox* GroupBox3;  // "Co-ordinate" of the first selected bar
    QLabel *Label5, *Label6;
    QLineEdit *Edit5, *Edit6;
    QGroupBox* GroupBox1;  // "Transition"
    QLabel *Label1, *Label2;
    QLineEdit *Edit1, *Edit2;
    QGroupBox* GroupBox2;  // "Move to Co-ordinate"
    QLabel *Label3, *Label4;
    QLineEdit *Edit3, *Edit4;
    QPushButton* Button4;  // "Move to X"
    QPushButton* Button5;  // "Move to Y"
    QPushButton* Button1;  // "Move"
    QPushButton* Button3;  // "Replicate"
    QPushButton* Button2;  // "Close"

    void FormShow();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

private:
    // Empties the selection, hides the window and repaints the view.
    void finish();
};
