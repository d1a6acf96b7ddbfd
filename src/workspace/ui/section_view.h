// Painting the section view. The main window paints its surface with it at every paint
// event, and the same code paints into an image for the benchmark and the pixel tests.
#pragma once

#include <functional>

#include "model/model.h"

class QPainter;

namespace zor::ui {

// Paints the whole view of the model, layer by layer, for a window of outer size W x H
// (the view centre is (W/2, H/2)). Nothing is kept between calls.
void paintSectionView(QPainter& canvas, const zor::Model& m, int W, int H);

// Told of every DRAW_STRU, when set: tests learn by it whether a command repainted.
std::function<void()>& drawStruObserver();

}  // namespace zor::ui
