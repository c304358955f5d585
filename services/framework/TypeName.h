// Readable names of C++ types: the full name with its namespaces and the short name.
#pragma once
#include <string>
#include <typeinfo>

namespace game {

// "game::GameAdManager" for the type GameAdManager of namespace game.
std::string FullTypeName(const std::type_info& type);
// The last part of the full name: "GameAdManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace game
