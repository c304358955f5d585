// Row lookups of the configuration tables that the models read (null when a
// table or row is missing).
#pragma once
#include <memory>

#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"

namespace game::ModelConfig {

// The tables of the service root.
inline ConfigDataMan& Tables() { return *Main::config(); }

template <class T>
std::shared_ptr<const T> Row(int id) {
    return Tables().Get<T>()->GetValue(id);
}

// The rows of T's table in table order (the table stays alive with the holder).
template <class T>
const std::vector<std::shared_ptr<const T>>& Rows() {
    return Tables().Get<T>()->list();
}

inline std::shared_ptr<const Fg_fish> Fish(int id) { return Row<Fg_fish>(id); }
inline std::shared_ptr<const Fg_friends> Friend(int id) { return Row<Fg_friends>(id); }
inline std::shared_ptr<const Fg_task> Task(int id) { return Row<Fg_task>(id); }
inline std::shared_ptr<const Fg_item> Item(int id) { return Row<Fg_item>(id); }
inline std::shared_ptr<const Fg_spot> Spot(int id) { return Row<Fg_spot>(id); }

}  // namespace game::ModelConfig
