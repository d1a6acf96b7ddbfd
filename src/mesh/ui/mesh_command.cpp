// The mesh command and "Delete All Mesh".
#include <QLineEdit>

#include "app/dialogs.h"
#include "app/fields.h"
#include "app/long_work.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "mesh/mesh_area_check.h"
#include "mesh/mesh_section.h"
#include "model/engine_message.h"
#include "model/grades.h"
#include "workspace/view_transform.h"

using zor::ui::model;

// Meshing a fine size takes long: the mesh is made off the window thread, on a copy of
// the model that replaces it when done. The triangulator's boxes show when it has ended.
void TForm1::SpeedButton3Click() {
    double size = 0;
    try {
        size = zor::ui::readFloat(Edit1);
    } catch (...) {
        // the command empties the mesh (and the check made on it) before it reads the size
        zor::CLEAR_MESH(model());
        zor::clearLoadCheck(model());
        throw;
    }
    const zor::MeshGrades grades = pickedGrades();
    const std::string sizeText = Edit1->text().toStdString();
    const int W = outerWidth(), H = outerHeight();
    zor::ui::runOnModel(this, QStringLiteral("Meshing the section"), [&](zor::Model& m) {
        zor::CLEAR_MESH(m);
        zor::clearLoadCheck(m);  // the check was made on the mesh this one replaces
        m.MESH_SIZE = size;
        m.MESH_H = m.MESH_SIZE;
        zor::CALC_POLY_ZONE(m, W, H);
        zor::meshSection(m, grades, [](const std::string& text) { zor::engineMessage(text); });
        try {
            zor::GEN_FIB_MAT(m);
        } catch (...) {
            zor::CLEAR_MESH(m);  // fibres without their grades are no section
            throw;
        }
        zor::recordMeshOrigin(m, grades.concrete, grades.steel, grades.bar, sizeText);
    });
    DRAW_STRU();
    CALC_AREA_RATIO();
    // The mesh stays; once it shows, the user learns when its materials are not those of
    // the outlines.
    const std::string offArea = zor::meshAreaCheck(model());
    if (!offArea.empty()) zor::ui::showMessage(QString::fromStdString(offArea));
}

void TForm1::SpeedButton6Click() {
    zor::CLEAR_MESH(model());
    zor::clearLoadCheck(model());
    CALC_POLY_ZONE();
    DRAW_STRU();
}
