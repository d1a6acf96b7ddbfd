// The import of a section from the drawing open in a CAD program, by picking on the
// screen: lightweight polylines on "POLY" and "STEEL" become the concrete and the steel
// outline, every circle, whatever its layer, a bar.
#pragma once

#include "exchange/cad_automation.h"
#include "model/engine_message.h"
#include "model/model.h"

namespace zor {

// The prompt shown before the user picks.
inline constexpr const char* CAD_PROMPT = "SELECT THE PILE TEXT ... ... ...";

// The command's steps up to the repaint, for a window of outer size W x H: attach to the
// program registered under ACAD_PROGID, delete every selection set of its drawing, add
// "SSET", prompt, let the user pick, then the concrete, steel and bar passes over the
// picked entities. A polyline on "POLY" clears the model first; the bars are replaced (and
// the bar selection emptied) in every run. The section is read aside and replaces the
// model only when all of it was read: a run that stops on an error, the user's cancel
// among them, leaves the model as it was. When no picked polyline lies on "POLY" or
// "STEEL" but some lie on other layers, message is given a note that names those layers
// once the section is in place.
void importSectionFromCad(Model& m, CadAutomation& cad, int W, int H, const MessageSink& message = {});

}  // namespace zor
