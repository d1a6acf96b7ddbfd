/*
 * Collects the layers of an import's polylines, each once and in the order first met. It turns
 * that list into the note shown when none of the layers is "POLY" or "STEEL".
 */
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
    // An empty list means the drawing had no polylines at all, and that needs no note.
    if (ls.empty() || std::find(ls.begin(), ls.end(), "POLY") != ls.end() ||
        std::find(ls.begin(), ls.end(), "STEEL") != ls.end()) {
        return "";
    }
    std::vector<std::string> named;
    // Only the first ten names are quoted. listLimited still gets the full count, so with 14
    // layers it receives ten names and 14.
    for (std::size_t i = 0; i < std::min(ls.size(), NAMED_LAYERS); ++i) named.push_back('"' + quoteLimited(ls[i]) + '"');
    const std::string list = listLimited(named, ls.size());
    return "No polyline lies on the layer \"POLY\" nor on \"STEEL\"; the polylines lie on the layer" +
           std::string(ls.size() > 1 ? "s " : " ") + list +
           ". The concrete outline must be on the layer \"POLY\" and the steel outline on the layer \"STEEL\".";
}

}  // namespace zor
