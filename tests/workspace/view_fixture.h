// The main window shown, with its drawing surface, the outer size that the view
// transform uses, and helpers to find, grab and drag on painted positions.
#pragma once

#include <QImage>
#include <QTest>

#include "app/section_surface.h"
#include "support/gui_fixture.h"
#include "workspace/view_transform.h"

namespace zor::test {

class ViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Form1->show();
        surface = Form1->surface();
        W = Form1->outerWidth();
        H = Form1->outerHeight();
    }

    // Where the model point (x, y) is painted.
    QPoint at(double x, double y) const {
        const zor::ScreenPoint p = zor::modelToScreen(zor::ui::model(), W, H, x, y);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    QImage grabView() { return surface->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(surface, button, Qt::NoModifier, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, button, Qt::NoModifier, to);
    }

    zor::ui::SectionSurface* surface = nullptr;
    int W = 0, H = 0;
};

}  // namespace zor::test
