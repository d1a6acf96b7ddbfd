// What a drawing's polylines say when none of them is an outline: the imports read the
// concrete outline from the layer "POLY" and the steel outline from "STEEL" only.
#pragma once

#include <string>
#include <vector>

namespace zor {

// Adds the layer to the list unless it is there already, so the list keeps the order
// in which the layers were first met.
void addLayerOnce(std::vector<std::string>& layers, const std::string& layer);

// The note for an import whose polylines lie on the given layers: empty when one of
// them is "POLY" or "STEEL" or when there is none; otherwise it names the layers
// (at most ten, then how many more) and says where the outlines belong.
std::string missingOutlineNote(const std::vector<std::string>& polylineLayers);

}  // namespace zor
