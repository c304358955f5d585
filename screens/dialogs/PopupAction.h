// The action a confirmation popup runs on confirm, boxed in its opening data
// (ObjArray{PopupAction{...}}); an empty action, or null in its place, runs nothing.
#pragma once
#include <functional>

#include "framework/core/Object.h"

namespace game {

using PopupAction = std::function<void()>;

// Element i of the opening data as an action (empty when absent or not an action).
inline PopupAction ActionAt(const ObjArray* data, size_t i) { return ArgOr<PopupAction>(data, i); }

}  // namespace game
