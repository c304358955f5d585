// Clears a row's "New" mark when the pointer passes over it: the child "New" is
// hidden and the record's new flag cleared (a basket fish or a catalogue entry).
// Nothing happens while the mark is already hidden.
#pragma once
#include <any>
#include <memory>

#include "engine/ui/EventSystem.h"

namespace game {

enum class NewSignDataType { FishInfo = 0, FishCataLogInfo = 1 };

class DiableNewSign : public engine::ComponentT<DiableNewSign>, public engine::IPointerEnterHandler {
public:
    // A std::shared_ptr<FishInfo> or a std::shared_ptr<FishCataLogInfo>, by dataType.
    std::any data;
    NewSignDataType dataType = NewSignDataType::FishInfo;
    bool showNew = false;

    void SetBtnData(std::any data, NewSignDataType dataType);
    void OnPointerEnter(engine::PointerEventData& e) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
