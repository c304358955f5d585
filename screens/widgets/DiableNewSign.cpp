/*
 * Reacts only while the row's "New" child is active, then clears isNew through the shared pointer,
 * so other holders of the same record see the change.
 */
#include "screens/widgets/DiableNewSign.h"

#include "framework/model/FishCataLogInfo.h"
#include "framework/model/FishInfo.h"

namespace game {
namespace {
template <class T>
void ClearFlag(const std::any& data) {
    // The pointer form of any_cast gives null on a type mismatch, so an empty value or the other
    // record type is skipped without an exception.
    if (const auto* record = std::any_cast<std::shared_ptr<T>>(&data); record && *record) (*record)->isNew = false;
}
}  // namespace

void DiableNewSign::SetBtnData(std::any record, NewSignDataType type) {
    data = std::move(record);
    dataType = type;
}

void DiableNewSign::OnPointerEnter(engine::PointerEventData&) {
    engine::Transform* mark = transform()->Find("New");
    if (!mark || !mark->gameObject()->activeSelf()) return;
    mark->gameObject()->SetActive(false);
    showNew = false;
    if (dataType == NewSignDataType::FishInfo) ClearFlag<FishInfo>(data);
    else ClearFlag<FishCataLogInfo>(data);
}

}  // namespace game
