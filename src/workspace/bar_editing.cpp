#include "workspace/bar_editing.h"

namespace zor {

void ADD_SINGLE_REBAR(Model& m, double PX, double PY, double DB) {
    ++m.NBAR;
    sizeSlots(m.BAR, m.NBAR);
    m.BAR[static_cast<std::size_t>(m.NBAR)] = TBAR{PX, PY, DB, 0, 0};
}

}  // namespace zor
