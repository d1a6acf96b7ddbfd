// Concrete and Steel Material: shows and changes the values of the grades.
#pragma once

#include "app/secondary_window.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zor {
struct TMAT;
}
namespace zor::ui {
class StressStrainSketch;
}

class TForm4 : public zor::ui::SecondaryWindow {
    Q_OBJECT
public:
    TForm4();

    QLabel* Label1;
    QComboBox* ComboBox1;  // material type: "Concrete", "Steel"
    QLabel* Label2;
    QComboBox* ComboBox2;  // the grade names of that type
    QGroupBox* GroupBox1;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit* Edit1;  // NAME, never written back
    QLineEdit* Edit2;  // EC or ES
    QLineEdit* Edit3;  // FC or FY
    QLineEdit* Edit4;  // EPS_0, concrete only
    QLineEdit* Edit5;  // EPS_CU, concrete only
    QPushButton* Button2;  // "Modify"
    QPushButton* Button1;  // "Close"
    QFrame* Panel1;
    zor::ui::StressStrainSketch* Image1;  // concrete
    zor::ui::StressStrainSketch* Image2;  // steel

    void FormShow();
    void ComboBox1Change();
    void ComboBox2Change();
    void Button2Click();
    void Button1Click();

private:
    bool steelChosen() const;
    // The grade picked in the name list, or null when the list is empty or no longer
    // matches the grade table (a model file read meanwhile may have shortened it).
    zor::TMAT* chosenGrade() const;
};
