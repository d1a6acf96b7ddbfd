// Routines on the bar list that several commands share.
#pragma once

#include "model/model.h"

namespace zor {

// Appends one bar (RS = RE = 0); leaves the selection alone.
void ADD_SINGLE_REBAR(Model& m, double PX, double PY, double DB);

}  // namespace zor
