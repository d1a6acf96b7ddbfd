// The builders' legend pictures: one strip per window with every shape drawn in list
// order at the legend pitch, and the cut of one shape's tile into the 222 x 172 picture.
#pragma once

#include <QImage>
#include <QPixmap>

namespace zor::ui {

// The 15 concrete shapes with their bars, dimension lines and dimension letters.
QImage drawTypicalLegendStrip();
// The 10 structural-steel shapes with their dimension lines and letters.
QImage drawSteelLegendStrip();

// Tile k of a strip stretched onto a 222 x 172 picture. Columns of the tile that lie
// outside the strip (tile 0 starts one column left of it) stay white.
QPixmap cutLegendTile(const QImage& strip, int k);

}  // namespace zor::ui
