// The section view: drawing, fit and zoom.
#include <QPainter>

#include "app/main_window.h"
#include "app/section_surface.h"
#include "app/startup.h"
#include "workspace/view_transform.h"

using zor::ui::model;

void TForm1::FormPaint(QPainter& canvas) { canvas.fillRect(canvas.viewport(), Qt::white); }
void TForm1::FormMouseWheelUp() {}
void TForm1::FormMouseWheelDown() {}
void TForm1::DRAW_STRU() {
    ++drawStruCalls;
    surface()->update();
}
void TForm1::CALC_POLY_ZONE() { zor::CALC_POLY_ZONE(model(), outerWidth(), outerHeight()); }
void TForm1::ToolButton7Click() {}
void TForm1::ToolButton9Click() {}
void TForm1::ToolButton10Click() {}
void TForm1::ToolButton11Click() {}
