// Short ways into the model and the tables for the fishing code.
#pragma once
#include <memory>

#include "framework/config/Fg_const.h"
#include "framework/config/Fg_property.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"

namespace game::fishing {

inline Model& TheModel() { return *Main::model(); }
inline PlayerModel& Player() { return TheModel().playerModel; }
inline BackPackModel& BackPack() { return TheModel().backPackModel; }
inline MapInfo* CurMap() { return TheModel().mapModel.curMapInfo().get(); }

// The value of a constant row; 0 without the row.
inline int ConstValue(int id) {
    auto row = ModelConfig::Row<Fg_const>(id);
    return row ? row->value : 0;
}

// The value and the further effects of a property row (0 without the row).
struct PropertyView {
    std::shared_ptr<const Fg_property> row;
    int value() const { return row ? row->value : 0; }
    int attached(size_t i) const { return row ? row->AttachedValueAt(i) : 0; }
};

inline void Send(EventType type) { Main::evtMgr()->Send(type); }
inline void Send(EventType type, ObjArray data) { Main::evtMgr()->Send(type, std::move(data)); }

}  // namespace game::fishing
