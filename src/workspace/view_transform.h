// The section view's state changes that need no display: the zoom-to-fit.
#pragma once

#include "model/model.h"

namespace zor {

// Fits the view to the concrete outline (else the steel outline; else nothing changes)
// in a window of outer size W x H: sets the extents, the offsets and ZOOM. A zero extent
// fails with the division error after the extents and offsets are set.
void CALC_POLY_ZONE(Model& m, int W, int H);

}  // namespace zor
