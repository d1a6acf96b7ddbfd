/*
 * Works out where tile k sits in the legend strip, multiplying the pitch in extended precision
 * before rounding.
 */
#include "builders/legend_tiles.h"

#include "model/numbers.h"

namespace zor {

LegendTile legendTile(int k) {
    return LegendTile{static_cast<int>(Round(static_cast<long double>(LEGEND_PITCH) * k - 1)),
                      static_cast<int>(Round(static_cast<long double>(LEGEND_PITCH) * (k + 1) - 1))};
}

}  // namespace zor
