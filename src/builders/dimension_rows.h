// The dimension rows of a section builder: what each of its seven label-and-edit rows
// means for a shape. The windows relabel and convert their rows from these tables, and
// the engine takes its default dimensions from the same texts.
#pragma once

#include <span>

#include "model/numbers.h"

namespace zor {

constexpr int DIMENSION_ROWS = 7;

template <typename Input>
struct DimensionRow {
    const char* label;     // the row label's caption; empty: the edit gets its text but stays hidden
    double Input::*value;  // the dimension that the row's edit is converted into
    const char* text;      // the edit's default text
};

// Sets the dimensions of the rows to their default texts.
template <typename Input>
void applyDefaultDimensions(Input& in, std::span<const DimensionRow<Input>> rows) {
    for (const DimensionRow<Input>& row : rows) in.*row.value = StrToFloatWith('.', row.text);
}

}  // namespace zor
