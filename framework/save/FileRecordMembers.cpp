// The five file records, the settings types and the configuration rows stored inside
// the records.
#include <variant>

#include "engine/core/Debug.h"
#include "framework/config/Consts.h"
#include "framework/model/ModelConfig.h"
#include "framework/save/SaveRecordMembers.h"

namespace game {

// Writes a shared configuration row as an object, building its text once per row and writer. When
// 300 fish share one row, the members are walked for the first fish and the kept text is reused
// for the other 299. The key is the row's address, so rows must stay alive and unchanged while the
// writer is in use.
template <class Row>
void WriteConfigRow(SaveWriter& out, const std::shared_ptr<const Row>& row) {
    if (!row) {
        out.Null();
        return;
    }
    std::string& text = out.cache()[row.get()];
    // Empty can only mean not built yet, since even an object without members takes two
    // characters.
    if (text.empty()) {
        SaveWriter own;
        own.BeginObject();
        for (const MemberSpec<Row>& m : Row::Members()) {
            own.Key(m.name);
            // The member list holds pointers to members of different types; the visit picks the
            // WriteValue overload that fits each one.
            std::visit([&](auto field) { WriteValue(own, (*row).*field); }, m.field);
        }
        own.EndObject();
        text = own.Take();
    }
    out.Raw(text);
}
// The template's body is visible only here, so other source files can link only to the row types
// instantiated on these lines. A new row type needs a line of its own.
template void WriteConfigRow<Fg_fish>(SaveWriter&, const std::shared_ptr<const Fg_fish>&);
template void WriteConfigRow<Fg_spot>(SaveWriter&, const std::shared_ptr<const Fg_spot>&);

// The counterpart of WriteConfigRow, which takes only the id and ignores the other stored columns,
// so a row's values come from the loaded tables and not from an old save. {"id":12,...} sets 12;
// null or an object without "id" leaves the id as it was, and any other kind of value is a
// mismatch.
void ReadConfigRowId(const SaveJson& in, int& id) {
    if (in.is_null()) return;
    if (!in.is_object()) savedetail::Mismatch(in, "an object");
    if (auto it = in.find("id"); it != in.end()) ReadValue(*it, id);
}

std::span<const SaveMember<OtherSetting>> SaveMembers<OtherSetting>::Members() {
    using T = OtherSetting;
    // Built on the first call and kept for the run, because the span handed out refers to it.
    static const SaveMember<T> members[] = {
        SaveField<&T::fps>("fps"),
        SaveField<&T::closeTips>("closeTips"),
        SaveField<&T::backgroundMute>("backgroundMute"),
    };
    return members;
}

// JSON keys are case-sensitive, so "Top" has to keep its capital for existing settings files to be
// read.
std::span<const SaveMember<WindowInfo>> SaveMembers<WindowInfo>::Members() {
    using T = WindowInfo;
    static const SaveMember<T> members[] = {
        SaveField<&T::width>("width"), SaveField<&T::height>("height"), SaveField<&T::posX>("posX"),
        SaveField<&T::posY>("posY"),   SaveField<&T::Top>("Top"),
    };
    return members;
}

// The keys are part of the file format, unusual spellings such as "curRemainSprinkleBateNum"
// included. Correcting one would cut the value off from files already written.
std::span<const SaveMember<PlayerData>> SaveMembers<PlayerData>::Members() {
    using T = PlayerData;
    static const SaveMember<T> members[] = {
        SaveField<&T::distanceLevel>("distanceLevel"),
        SaveField<&T::strengthLevel>("strengthLevel"),
        SaveField<&T::attractionLevel>("attractionLevel"),
        SaveField<&T::sizeLevel>("sizeLevel"),
        SaveField<&T::tankLevel>("tankLevel"),
        SaveField<&T::basketLevel>("basketLevel"),
        SaveField<&T::baitId>("baitId"),
        SaveField<&T::sprinkleBaitRemainTime>("sprinkleBaitRemainTime"),
        SaveField<&T::curRemainSprinkleBateNum>("curRemainSprinkleBateNum"),
        SaveField<&T::lastSaveTime>("lastSaveTime"),
        SaveField<&T::collection>("collection"),
        SaveField<&T::basketCapacity>("basketCapacity"),
        SaveField<&T::baitChumLimit>("baitChumLimit"),
        SaveField<&T::baitRestoreRemainTime>("baitRestoreRemainTime"),
        SaveField<&T::timesOfSprinkleBait>("timesOfSprinkleBait"),
        SaveField<&T::timesOfTasksComplete>("timesOfTasksComplete"),
        SaveField<&T::adAddBaitCount>("adAddBaitCount"),
        SaveField<&T::lastAdAddBaitTime>("lastAdAddBaitTime"),
    };
    return members;
}

// The two members depend on each other: mapId should name a map the player can still use, which
// AfterRead restores once both have been read.
std::span<const SaveMember<MapData>> SaveMembers<MapData>::Members() {
    using T = MapData;
    static const SaveMember<T> members[] = {
        SaveField<&T::mapId>("mapId"),
        SaveField<&T::unlockMap>("unlockMap"),
    };
    return members;
}

// Maps whose row is gone were dropped while reading; when the current map was one of
// them, another unlocked map becomes current, and with no map left the file counts as
// a new game.
void SaveMembers<MapData>::AfterRead(MapData& data) {
    if (!data.unlockMap) return;
    auto& maps = *data.unlockMap;
    // An empty list is turned into an absent one, the state the early return above also accepts.
    // This also guarantees an element for the begin() call below.
    if (maps.empty()) {
        data.unlockMap.reset();
        return;
    }
    // The current map stays when it is among the unlocked ones or still has a configuration row. A
    // map that has a row but is not in the list is therefore left alone.
    if (maps.contains(data.mapId) || ModelConfig::Spot(data.mapId)) return;
    // The first map is preferred. If the current map 7 is gone and only maps 3 and 5 are left,
    // neither being the first map, the container's first entry is taken.
    const int fallback = maps.contains(Consts::FIRST_MAP) ? Consts::FIRST_MAP : maps.begin()->first;
    engine::Debug::LogWarning("当前地图已从存档中去掉，改为地图：" + std::to_string(fallback));
    data.mapId = fallback;
}

// The whole backpack is one record, so fish, ornaments, shop state and the automatic selling and
// purchasing settings are saved and restored together.
std::span<const SaveMember<BackPackData>> SaveMembers<BackPackData>::Members() {
    using T = BackPackData;
    static const SaveMember<T> members[] = {
        SaveField<&T::diamond>("diamond"),
        SaveField<&T::goldCoin>("goldCoin"),
        SaveField<&T::allGoldCoin>("allGoldCoin"),
        SaveField<&T::fishBasket>("fishBasket"),
        SaveField<&T::fishTank>("fishTank"),
        SaveField<&T::baitHold>("baitHold"),
        SaveField<&T::propHold>("propHold"),
        SaveField<&T::banRefreshItem>("banRefreshItem"),
        SaveField<&T::propShopStock>("propShopStock"),
        SaveField<&T::lastShopRefreshTime>("lastShopRefreshTime"),
        SaveField<&T::businessmanInfo>("businessmanInfo"),
        SaveField<&T::appreciateTanks>("appreciateTanks"),
        SaveField<&T::incomeTank>("incomeTank"),
        SaveField<&T::catDecHold>("catDecHold"),
        SaveField<&T::curCatDec>("curCatDec"),
        SaveField<&T::tankDecHold>("tankDecHold"),
        SaveField<&T::adShopRefreshCount>("adShopRefreshCount"),
        SaveField<&T::lastAdShopRefreshTime>("lastAdShopRefreshTime"),
        SaveField<&T::autoSellingSetting>("autoSellingSetting"),
        SaveField<&T::autoPurchasingSetting>("autoPurchasingSetting"),
    };
    return members;
}

// Belongs to the settings file, which has neither a ".bak" nor dated backups to fall back on: when
// it cannot be read, the settings start from their defaults.
std::span<const SaveMember<SettingData>> SaveMembers<SettingData>::Members() {
    using T = SettingData;
    static const SaveMember<T> members[] = {
        SaveField<&T::windowState>("windowState"),     SaveField<&T::windowInfo>("windowInfo"),
        SaveField<&T::languageType>("languageType"),   SaveField<&T::overallVolume>("overallVolume"),
        SaveField<&T::bgmVolume>("bgmVolume"),         SaveField<&T::semVolume>("semVolume"),
        SaveField<&T::emmVolume>("emmVolume"),         SaveField<&T::otherSetting>("otherSetting"),
        SaveField<&T::version>("version"),
    };
    return members;
}

// The record of the tutorial file, the last of the four progress files in loading order.
std::span<const SaveMember<GuideData>> SaveMembers<GuideData>::Members() {
    using T = GuideData;
    static const SaveMember<T> members[] = {
        SaveField<&T::isFirstOpeningGame>("isFirstOpeningGame"),
        SaveField<&T::completedGuides>("completedGuides"),
    };
    return members;
}

}  // namespace game
