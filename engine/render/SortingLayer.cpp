/*
 * Turns layer names into drawing ranks by their position in one process-wide list, which Define
 * replaces whole and ValueOf searches again on each call.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> n{"Default"};
    return n;
}
}  // namespace

void SortingLayer::Define(const std::vector<std::string>& names) {
    auto& n = Names();
    n = names;
    // Define({"Back", "Front"}) gives Default 0, Back 1, Front 2; a list that already places
    // "Default" keeps its order.
    if (std::find(n.begin(), n.end(), "Default") == n.end()) n.insert(n.begin(), "Default");
}

const std::vector<std::string>& SortingLayer::names() { return Names(); }

int SortingLayer::ValueOf(const std::string& name) {
    auto& n = Names();
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return static_cast<int>(it - n.begin());
    static std::set<std::string> warned;
    if (warned.insert(name).second) Debug::LogWarning("unknown sorting layer '" + name + "', drawn as Default");
    return static_cast<int>(std::find(n.begin(), n.end(), "Default") - n.begin());
}

}  // namespace engine
