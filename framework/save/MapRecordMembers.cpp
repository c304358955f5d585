// The maps with their NPCs (map file) and the merchant (backpack file). A derived
// record writes its own members before the base's, so the merchant's favour setter runs
// after its level is read and before its id.
#include "engine/core/Debug.h"
#include "framework/model/ModelConfig.h"
#include "framework/save/SaveRecordMembers.h"

namespace game {

// The names in this table are the keys of the saved JSON. Writing follows the order of the
// entries, while reading takes the members in file order and finds each entry by name, so a
// changed string makes existing saves lose that member without an error. The mapCfg entry is
// handed the same mapId field that the first entry fills, and in the written order it comes after
// it.
std::span<const SaveMember<MapInfo>> SaveMembers<MapInfo>::Members() {
    using M = MapInfo;
    // The returned span points into this array, which must therefore be static. It is built on the
    // first call and lasts until the program ends. totalFishesCaught goes through its setter and
    // stands last, so in the written order the plain fields are already filled when that setter
    // runs.
    static const SaveMember<M> members[] = {
        SaveField<&M::mapId>("mapId"),
        SaveField<&M::unlockNpc>("unlockNpc"),
        SaveField<&M::taskFishs>("taskFishs"),
        SaveField<&M::minigameCooldown>("minigameCooldown"),
        SaveField<&M::minigameRemainTime>("minigameRemainTime"),
        SaveField<&M::minigameShow>("minigameShow"),
        SaveField<&M::minigameStored>("minigameStored"),
        SaveField<&M::regionalSprinkleBait>("regionalSprinkleBait"),
        SaveField<&M::sprinkleBaitRemainTime>("sprinkleBaitRemainTime"),
        SaveField<&M::totalTrashCaught>("totalTrashCaught"),
        {"mapCfg",
         [](SaveWriter& out, const M& m) { WriteConfigRow(out, m.mapCfg()); },
         [](const SaveJson& in, M& m) { ReadConfigRowId(in, m.mapId); }},
        SaveProperty<M, &M::totalFishesCaught, &M::SetTotalFishesCaught>("totalFishesCaught"),
    };
    return members;
}

// KeepEntry calls this for each map record in a list or map, before writing it and after reading
// it, so the id tested on reading is the one left after all members were applied. With a whole
// spot table, a map with id 7 and no row 7 is left out; with a partly loaded table the same map
// stays.
bool SaveMembers<MapInfo>::Keep(const MapInfo& map) {
    if (ModelConfig::Spot(map.mapId)) return true;
    // A table that did not load whole cannot tell a removed map from a lost row.
    if (!ModelConfig::Tables().Fg_spot()->IsWhole()) return true;
    engine::Debug::LogWarning("地图的配置不存在，存档中去掉这张地图：" + std::to_string(map.mapId));
    return false;
}

namespace {

// The NPC fields that the merchant writes between its own first and second parts.
template <class T>
std::vector<SaveMember<T>> NpcFieldsDialogToFinished() {
    // SaveFieldOf takes T explicitly because a pointer such as &NpcInfo::gift belongs to NpcInfo.
    // SaveField would deduce SaveMember<NpcInfo> from it, which does not fit into the merchant's
    // table of SaveMember<BusinessmanInfo>.
    return {
        SaveFieldOf<T, &NpcInfo::notUsedDialog>("notUsedDialog"),
        SaveFieldOf<T, &NpcInfo::usedDialog>("usedDialog"),
        SaveFieldOf<T, &NpcInfo::gift>("gift"),
        SaveFieldOf<T, &NpcInfo::remainRefreshTime>("remainRefreshTime"),
        SaveFieldOf<T, &NpcInfo::remainLeaveTime>("remainLeaveTime"),
        SaveFieldOf<T, &NpcInfo::canDialog>("canDialog"),
        SaveFieldOf<T, &NpcInfo::canShowTask>("canShowTask"),
        SaveFieldOf<T, &NpcInfo::isDialoging>("isDialoging"),
        SaveFieldOf<T, &NpcInfo::isShowing>("isShowing"),
        SaveFieldOf<T, &NpcInfo::isStopCalNcpLeaveTime>("isStopCalNcpLeaveTime"),
        SaveFieldOf<T, &NpcInfo::specialDialogFinished>("specialDialogFinished"),
    };
}

// Puts the parts together in the order given, which becomes the order of the members in the file.
// Names are not compared: one present in two parts would be written twice, and reading would use
// the first entry for both.
template <class T>
std::vector<SaveMember<T>> Joined(std::initializer_list<std::vector<SaveMember<T>>> parts) {
    std::vector<SaveMember<T>> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

std::span<const SaveMember<NpcInfo>> SaveMembers<NpcInfo>::Members() {
    using N = NpcInfo;
    // In the written order the level setter runs once id is set, and the favour setter after the
    // task fields. The SaveComputed entries, such as condition and item1Unlocked, are written for
    // the file only: a stored item1Unlocked of true changes nothing on loading.
    static const std::vector<SaveMember<N>> members = Joined<N>({NpcFieldsDialogToFinished<N>(), {
        SaveField<&N::id>("id"),
        SaveProperty<N, &N::level, &N::SetLevel>("level"),
        SaveField<&N::name>("name"),
        SaveField<&N::boxPos>("boxPos"),
        SaveField<&N::specialDialog>("specialDialog"),
        SaveComputed<N, &N::dailyTasks>("dailyTasks"),
        SaveField<&N::curDailyTask>("curDailyTask"),
        SaveField<&N::specialTask>("specialTask"),
        SaveComputed<N, &N::condition>("condition"),
        SaveProperty<N, &N::favorabilityLevel, &N::SetFavorabilityLevel>("favorabilityLevel"),
        SaveField<&N::arrivalNum>("arrivalNum"),
        SaveComputed<N, &N::item1Unlocked>("item1Unlocked"),
        SaveComputed<N, &N::item2Unlocked>("item2Unlocked"),
        SaveComputed<N, &N::item3Unlocked>("item3Unlocked"),
    }});
    return members;
}

// The table of NpcInfo cannot be appended here, since its entries hold functions that take an
// NpcInfo and its order differs. Fields added to NpcInfo outside the shared part must be listed in
// both tables to be saved for the merchant too.
std::span<const SaveMember<BusinessmanInfo>> SaveMembers<BusinessmanInfo>::Members() {
    using B = BusinessmanInfo;
    static const std::vector<SaveMember<B>> members = Joined<B>({
        {SaveField<&B::rewardAlreadyCheck>("rewardAlreadyCheck")},
        NpcFieldsDialogToFinished<B>(),
        {SaveProperty<B, &NpcInfo::level, &NpcInfo::SetLevel>("level"),
        SaveComputed<B, &B::condition>("condition"),
        SaveComputed<B, &B::uniqueDialog>("uniqueDialog"),
        SaveField<&B::rewardToBeCollected>("rewardToBeCollected"),
        SaveProperty<B, &B::favorabilityLevel, &B::SetFavorabilityLevel>("favorabilityLevel"),
        SaveFieldOf<B, &NpcInfo::id>("id"),
        SaveFieldOf<B, &NpcInfo::name>("name"),
        SaveFieldOf<B, &NpcInfo::boxPos>("boxPos"),
        SaveFieldOf<B, &NpcInfo::specialDialog>("specialDialog"),
        SaveComputed<B, &NpcInfo::dailyTasks>("dailyTasks"),
        SaveFieldOf<B, &NpcInfo::curDailyTask>("curDailyTask"),
        SaveFieldOf<B, &NpcInfo::specialTask>("specialTask"),
        SaveFieldOf<B, &NpcInfo::arrivalNum>("arrivalNum"),
        SaveComputed<B, &NpcInfo::item1Unlocked>("item1Unlocked"),
        SaveComputed<B, &NpcInfo::item2Unlocked>("item2Unlocked"),
        SaveComputed<B, &NpcInfo::item3Unlocked>("item3Unlocked")},
    });
    return members;
}

}  // namespace game
