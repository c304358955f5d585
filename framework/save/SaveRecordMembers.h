// The member tables of every saved record, in file order (see SaveMembers.h for how a
// table is written and read). Tables of the catch, tank and decoration records are in
// CatchRecordMembers.cpp, of maps and NPCs in MapRecordMembers.cpp, of the five file
// records and the settings types in FileRecordMembers.cpp.
//
// Entries whose configuration row is gone (a fish or map removed from the tables) are
// left out of the file and dropped when read, each with a warning; when the current
// map is dropped, map 2001 (or the first map left) becomes current.
#pragma once
#include <span>

#include "framework/model/SaveRecords.h"
#include "framework/save/SaveMembers.h"

namespace game {

template <>
struct SaveMembers<FishInfo> {
    static std::span<const SaveMember<FishInfo>> Members();
    static bool Keep(const FishInfo& fish);
};
template <>
struct SaveMembers<FishTankInfo> {
    static std::span<const SaveMember<FishTankInfo>> Members();
};
template <>
struct SaveMembers<TankDecItem> {
    static std::span<const SaveMember<TankDecItem>> Members();
    // Built with id 0 at position 0, as the only constructor does: it draws a new
    // instance id (the stored one then replaces it).
    static TankDecItem Make();
};
template <>
struct SaveMembers<CatDecorationSet> {
    static std::span<const SaveMember<CatDecorationSet>> Members();
};
template <>
struct SaveMembers<TankDecorationStorage> {
    static std::span<const SaveMember<TankDecorationStorage>> Members();
};
template <>
struct SaveMembers<Framework::AutoSellingSetting> {
    static std::span<const SaveMember<Framework::AutoSellingSetting>> Members();
};
template <>
struct SaveMembers<Framework::AutoPurchasingSetting> {
    static std::span<const SaveMember<Framework::AutoPurchasingSetting>> Members();
};
template <>
struct SaveMembers<FishCataLogInfo> {
    static std::span<const SaveMember<FishCataLogInfo>> Members();
    static FishCataLogInfo Make() { return FishCataLogInfo(false, 0); }
    // A catalogue key without an entry is a fish revealed but not caught yet.
    static constexpr bool kNullEntries = true;
};

template <>
struct SaveMembers<MapInfo> {
    static std::span<const SaveMember<MapInfo>> Members();
    static bool Keep(const MapInfo& map);
};
template <>
struct SaveMembers<NpcInfo> {
    static std::span<const SaveMember<NpcInfo>> Members();
};
template <>
struct SaveMembers<BusinessmanInfo> {
    static std::span<const SaveMember<BusinessmanInfo>> Members();
};

template <>
struct SaveMembers<OtherSetting> {
    static std::span<const SaveMember<OtherSetting>> Members();
};
template <>
struct SaveMembers<WindowInfo> {
    static std::span<const SaveMember<WindowInfo>> Members();
};
template <>
struct SaveMembers<PlayerData> {
    static std::span<const SaveMember<PlayerData>> Members();
};
template <>
struct SaveMembers<MapData> {
    static std::span<const SaveMember<MapData>> Members();
    static void AfterRead(MapData& data);
};
template <>
struct SaveMembers<BackPackData> {
    static std::span<const SaveMember<BackPackData>> Members();
};
template <>
struct SaveMembers<SettingData> {
    static std::span<const SaveMember<SettingData>> Members();
};
template <>
struct SaveMembers<GuideData> {
    static std::span<const SaveMember<GuideData>> Members();
};

// A configuration row as the save files hold it: an object of the row's members in the
// row's member order (Fg_fish and Fg_spot); null when there is none. Each row's text is
// made once per write.
template <class Row>
void WriteConfigRow(SaveWriter& out, const std::shared_ptr<const Row>& row);

// Reading a stored row sets only the id it names (null: nothing).
void ReadConfigRowId(const SaveJson& in, int& id);

}  // namespace game
