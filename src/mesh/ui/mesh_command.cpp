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

using zor::ui::model;

// Meshing a fine size takes long: the mesh is made off the window thread, on a copy of
// the model that replaces it when done. The triangulator's boxes show when it has ended.
// A size that does not read, like any step that fails, leaves the mesh as it was.
void TForm1::SpeedButton3Click() {
    const double size = zor::ui::readFloat(Edit1);
    const zor::MeshGrades grades = pickedGrades();
    const std::string sizeText = Edit1->text().toStdString();
    const int W = outerWidth(), H = outerHeight();
    zor::ui::runOnModel(this, QStringLiteral("Meshing the section"), [&](zor::Model& m) {
        zor::meshCommand(m, size, sizeText, grades, W, H, [](const std::string& text) { zor::engineMessage(text); });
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
