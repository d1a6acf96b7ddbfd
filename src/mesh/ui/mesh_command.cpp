// The mesh command and "Delete All Mesh".
#include <QComboBox>

#include "app/dialogs.h"
#include "app/fields.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "builders/ui/typical_section_window.h"
#include "mesh/mesh_section.h"

using zor::ui::model;

void TForm1::SpeedButton3Click() {
    zor::Model& m = model();
    zor::CLEAR_MESH(m);
    zor::clearLoadCheck(m);  // the check was made on the mesh this one replaces
    m.MESH_SIZE = zor::ui::readFloat(Edit1);
    m.MESH_H = m.MESH_SIZE;
    CALC_POLY_ZONE();
    const zor::MeshGrades grades{ComboBox2->currentIndex() + 1, ComboBox1->currentIndex() + 1,
                                 ComboBox3->currentIndex() + 1};
    zor::meshSection(m, grades, [](const std::string& text) { zor::ui::showMessage(QString::fromStdString(text)); });
    try {
        Form2->GEN_FIB_MAT();
    } catch (...) {
        zor::CLEAR_MESH(m);  // fibres without their grades are no section
        throw;
    }
    DRAW_STRU();
    CALC_AREA_RATIO();
}

void TForm1::SpeedButton6Click() {
    zor::CLEAR_MESH(model());
    zor::clearLoadCheck(model());
    CALC_POLY_ZONE();
    DRAW_STRU();
}
