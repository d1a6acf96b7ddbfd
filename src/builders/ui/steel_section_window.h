// "Build Steel Section"
#pragma once

#include "builders/steel_section.h"
#include "builders/ui/section_builder_window.h"

class TForm13 : public zor::ui::SectionBuilderWindow {
    Q_OBJECT
public:
    TForm13();

    // The dimensions converted by the last build.
    zor::SteelSectionInput input;

    void FormCreate();
    void FormShow();
    void ComboBox1Change();
    void Button1Click();  // "Gen Section"

    void INPUT_STEEL_SECTION(int KSEC);
};
