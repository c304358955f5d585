// Named sorting layers, drawn from the first to the last. The game defines its
// list once; "Default" is always present. Unknown names sort as "Default".
#pragma once
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Layer names from back to front; "Default" is put first when missing.
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& names();
    // Drawing rank of a layer (its index in the list); "Default"'s for unknown names (warned once).
    static int ValueOf(const std::string& name);
};

}  // namespace engine
