// Looking things up in a list of drawing steps (a chart or a laid-out page).
#pragma once

#include <string>
#include <vector>

#include "reports/curve_charts.h"

namespace zor::test {

inline std::vector<const ChartItem*> itemsOf(const std::vector<ChartItem>& steps, ChartItem::Kind kind) {
    std::vector<const ChartItem*> out;
    for (const ChartItem& i : steps)
        if (i.kind == kind) out.push_back(&i);
    return out;
}

// The first text step with this text, or null.
inline const ChartItem* textAt(const std::vector<ChartItem>& steps, const std::string& text) {
    for (const ChartItem& i : steps)
        if (i.kind == ChartItem::Text && i.text == text) return &i;
    return nullptr;
}

}  // namespace zor::test
