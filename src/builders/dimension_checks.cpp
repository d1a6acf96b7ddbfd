/*
 * Builds the "<label> = <value>" text that DimensionCheck puts in its messages.
 */
#include "builders/dimension_checks.h"

#include "model/numbers.h"

namespace zor {

std::string namedDimension(const char* label, double value) {
    return std::string(label) + " = " + FormatGeneral(value, 15, numberSettings().decimalSeparator);
}

}  // namespace zor
