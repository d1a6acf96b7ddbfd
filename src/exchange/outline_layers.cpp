#include "exchange/outline_layers.h"

#include <algorithm>
#include <cstddef>

#include "model/numbers.h"

namespace zor {

namespace {
// A drawing may have thousands of layers; the box names a few.
constexpr std::size_t NAMED_LAYERS = 10;
}  // namespace

void addLayerOnce(std::vector<std::string>& layers, const std::string& layer) {
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
}

std::string missingOutlineNote(const std::vector<std::string>& polylineLayers) {
    const auto& ls = polylineLayers;
    if (ls.empty() || std::find(ls.begin(), ls.end(), "POLY") != ls.end() ||
        std::find(ls.begin(), ls.end(), "STEEL") != ls.end()) {
        return "";
    }
    const std::size_t named = std::min(ls.size(), NAMED_LAYERS);
    std::string list;
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0) list += i + 1 == named && named == ls.size() ? " and " : ", ";
        list += "\"" + quoteLimited(ls[i]) + "\"";
    }
    if (named < ls.size()) list += " and " + std::to_string(ls.size() - named) + " more";
    return "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layer" +
           std::string(ls.size() > 1 ? "s " : " ") + list +
           ". The concrete outline must be on the layer \"POLY\" and the steel outline on the layer \"STEEL\".";
}

}  // namespace zor
