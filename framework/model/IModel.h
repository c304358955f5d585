// The model interface and the marker of the five save records: Init fills a
// model from a loaded record (null, or a record of another type, means no saved
// data), ReSet returns it to a new game.
#pragma once

namespace game {

class ISaveData {
public:
    virtual ~ISaveData() = default;
};

class IModel {
public:
    virtual ~IModel() = default;
    virtual void Init(ISaveData* saveData) = 0;
    virtual void ReSet() = 0;
};

}  // namespace game
