// The catch, tank and decoration records of the backpack file.
#include "engine/core/Debug.h"
#include "framework/model/ModelConfig.h"
#include "framework/save/DecorIds.h"
#include "framework/save/SaveRecordMembers.h"

namespace game {

// Each entry ties a stored key to the way its value is written and read. The key string, not the
// C++ member name, is what the file holds, so a member may be renamed freely while its string
// stays. The "fishCfg" entry is lopsided: writing puts out the whole configuration row, or null
// without one, while reading takes only the row's id back into fishCfgId.
std::span<const SaveMember<FishInfo>> SaveMembers<FishInfo>::Members() {
    using F = FishInfo;
    // Static because the returned span only points at this array; a plain local would be gone when
    // the caller walks it. The computed entries such as price are given a getter and no setter.
    static const SaveMember<F> members[] = {
        SaveField<&F::fishCfgId>("fishCfgId"),
        SaveField<&F::weight>("weight"),
        SaveField<&F::fishVersion>("fishVersion"),
        SaveField<&F::getTime>("getTime"),
        SaveField<&F::isTrash>("isTrash"),
        SaveField<&F::isNew>("isNew"),
        SaveField<&F::lastEatTime>("lastEatTime"),
        {"fishCfg",
         [](SaveWriter& out, const F& f) { WriteConfigRow(out, f.fishCfg()); },
         [](const SaveJson& in, F& f) { ReadConfigRowId(in, f.fishCfgId); }},
        SaveComputed<F, &F::price>("price"),
        SaveComputed<F, &F::tankIncome>("tankIncome"),
        SaveField<&F::isLocked>("isLocked"),
        SaveComputed<F, &F::isTaskItem>("isTaskItem"),
        SaveComputed<F, &F::isDecorItem>("isDecorItem"),
    };
    return members;
}

// Decides whether a fish that was read stays in the record. A fish with id 1234 and no
// configuration row is dropped with a warning when the fish table loaded whole, and kept silently
// when it did not.
bool SaveMembers<FishInfo>::Keep(const FishInfo& fish) {
    // The row lookup comes first, so a fish whose own row loaded is kept even when other rows of
    // the table were lost.
    if (ModelConfig::Fish(fish.fishCfgId)) return true;
    // A table that did not load whole cannot tell a removed fish from a lost row.
    if (!ModelConfig::Tables().Fg_fish()->IsWhole()) return true;
    engine::Debug::LogWarning("鱼的配置不存在，存档中去掉这条记录：" + std::to_string(fish.fishCfgId));
    return false;
}

std::span<const SaveMember<FishTankInfo>> SaveMembers<FishTankInfo>::Members() {
    using T = FishTankInfo;
    static const SaveMember<T> members[] = {
        SaveField<&T::tankDecItems>("tankDecItems"), SaveField<&T::fishInfos>("fishInfos"),
        SaveField<&T::currentLight>("currentLight"), SaveField<&T::currentFrame>("currentFrame"),
        SaveField<&T::currentSand>("currentSand"),   SaveField<&T::currentWall>("currentWall"),
    };
    return members;
}

std::span<const SaveMember<TankDecItem>> SaveMembers<TankDecItem>::Members() {
    using T = TankDecItem;
    static const SaveMember<T> members[] = {
        SaveField<&T::id>("id"),     SaveField<&T::instanceId>("instanceId"), SaveField<&T::posX>("posX"),
        SaveField<&T::posY>("posY"), SaveField<&T::flip>("flip"),
    };
    return members;
}

// Builds the blank ornament that reading then fills. The zeros are only starting values, since id,
// instanceId and the position are listed in Members().
TankDecItem SaveMembers<TankDecItem>::Make() {
    // Has to come before the constructor call, because constructing an ornament already draws an
    // instance id from the generator.
    EnsureUniqueIDGenerator();
    return TankDecItem(0, 0, 0);
}

// The hat goes through its getter and SetCatDecHat instead of a member pointer, so whatever the
// setter does also happens while a file is read.
std::span<const SaveMember<CatDecorationSet>> SaveMembers<CatDecorationSet>::Members() {
    using T = CatDecorationSet;
    static const SaveMember<T> members[] = {
        SaveField<&T::catDecFront>("catDecFront"),
        SaveField<&T::catDecBack>("catDecBack"),
        SaveField<&T::catDecMiddle>("catDecMiddle"),
        SaveField<&T::catDecBasket>("catDecBasket"),
        SaveProperty<T, &T::catDecHat, &T::SetCatDecHat>("catDecHat"),
    };
    return members;
}

std::span<const SaveMember<TankDecorationStorage>> SaveMembers<TankDecorationStorage>::Members() {
    using T = TankDecorationStorage;
    static const SaveMember<T> members[] = {
        SaveField<&T::lightHold>("lightHold"), SaveField<&T::frameHold>("frameHold"),
        SaveField<&T::sandHold>("sandHold"),   SaveField<&T::wallHold>("wallHold"),
        SaveField<&T::itemHold>("itemHold"),
    };
    return members;
}

// The last two entries use setters, which therefore run on an object that is still being filled;
// they must not rely on the other members having been read.
std::span<const SaveMember<Framework::AutoSellingSetting>> SaveMembers<Framework::AutoSellingSetting>::Members() {
    using T = Framework::AutoSellingSetting;
    static const SaveMember<T> members[] = {
        SaveField<&T::retainedRarities>("retainedRarities"),
        SaveField<&T::retainedQualities>("retainedQualities"),
        SaveField<&T::retainedVersions>("retainedVersions"),
        SaveField<&T::retainedTreasures>("retainedTreasures"),
        SaveField<&T::isOn>("isOn"),
        SaveField<&T::applyingToSelectAll>("applyingToSelectAll"),
        SaveProperty<T, &T::sellingInterval, &T::SetSellingInterval>("sellingInterval"),
        SaveProperty<T, &T::remainSeconds, &T::SetRemainSeconds>("remainSeconds"),
    };
    return members;
}

// "isOn" is also a key of the selling settings. Keys need to be unique only within one table, as
// each record is an object of its own.
std::span<const SaveMember<Framework::AutoPurchasingSetting>> SaveMembers<Framework::AutoPurchasingSetting>::Members() {
    using T = Framework::AutoPurchasingSetting;
    static const SaveMember<T> members[] = {
        SaveField<&T::isOn>("isOn"),
        SaveField<&T::autoPurchaseBait>("autoPurchaseBait"),
        SaveField<&T::autoPurchaseDecor>("autoPurchaseDecor"),
    };
    return members;
}

std::span<const SaveMember<FishCataLogInfo>> SaveMembers<FishCataLogInfo>::Members() {
    using T = FishCataLogInfo;
    static const SaveMember<T> members[] = {
        SaveField<&T::glitterUnlocked>("glitterUnlocked"), SaveField<&T::maxWeight>("maxWeight"),
        SaveField<&T::gotNum>("gotNum"),                   SaveField<&T::goalsCompleted>("goalsCompleted"),
        SaveField<&T::newBadge>("newBadge"),               SaveField<&T::isNew>("isNew"),
    };
    return members;
}

}  // namespace game
