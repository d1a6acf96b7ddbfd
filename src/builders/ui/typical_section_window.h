// "Build Typical Section"
#pragma once

#include "builders/typical_section.h"
#include "builders/ui/section_builder_window.h"

class TForm2 : public zor::ui::SectionBuilderWindow {
    Q_OBJECT
public:
    TForm2();

    // "Section Properties"
    QGroupBox* GroupBox3;
    QLabel *Label2, *Label3, *Label4, *Label8;
    QLineEdit *Edit3, *Edit13, *Edit14, *Edit15;
    // "Reinforcement ": column headings, three bar rows and the row spacing
    QGroupBox* GroupBox2;
    QLabel *Label9, *Label10, *Label11, *Label5, *Label6, *Label7, *Label12;
    QLineEdit *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11, *Edit12;

    // The values converted by the last build.
    zor::TypicalSectionInput input;

    void FormCreate();
    void FormShow();
    void ComboBox1Change();
    void Button1Click();  // "Gen Section"

    void INPUT_SECTION_RECT();
    void INPUT_SECTION(int KSEC);

    // Copies the grade constants into the fibres after meshing.
    void GEN_FIB_MAT();

private:
    void buildComponents();
};
