// The model as the main window's creation handler leaves it: grades, layers and settings
// at their start-up values, no section.
#pragma once

#include "model/model.h"

namespace zor::test {

inline Model startedModel() {
    Model m;
    FormCreateDefaults(m);
    return m;
}

}  // namespace zor::test
