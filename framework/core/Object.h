// The game's loose data values: event payloads and popup opening data are
// positional arrays of boxed values.
#pragma once
#include <any>
#include <vector>

namespace game {

using object = std::any;
using ObjArray = std::vector<std::any>;

// Reads element i of a payload as T, or `fallback` when absent or of another type.
template <class T>
T ArgOr(const ObjArray* data, size_t i, T fallback = T{}) {
    if (!data || i >= data->size()) return fallback;
    if (const T* p = std::any_cast<T>(&(*data)[i])) return *p;
    return fallback;
}
template <class T>
const T* ArgPtr(const ObjArray* data, size_t i) {
    if (!data || i >= data->size()) return nullptr;
    return std::any_cast<T>(&(*data)[i]);
}

}  // namespace game
