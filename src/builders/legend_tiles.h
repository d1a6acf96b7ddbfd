// The builders' legend strips: one picture per shape, side by side in list order at a
// fixed pitch, from which the window cuts the chosen shape's tile.
#pragma once

namespace zor {

constexpr double LEGEND_PITCH = 222.866;  // pixels from one picture to the next
constexpr int LEGEND_HEIGHT = 172;
constexpr int TYPICAL_LEGEND_WIDTH = 3343;
constexpr int STEEL_LEGEND_WIDTH = 2263;

// Columns left (inclusive) to right (exclusive) of tile k:
// Round(pitch * k - 1) to Round(pitch * (k + 1) - 1). Tile 0 starts one column left of
// the strip.
struct LegendTile {
    int left = 0;
    int right = 0;
};
LegendTile legendTile(int k);

}  // namespace zor
