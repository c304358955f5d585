/*
 * Fills the card for one fish and closes it again. Init checks the opening data and passes the
 * fish to SetUI, which sets picture, name and colour and hands the long-press texts to the
 * ItemTipsBtn on the picture. Those facts are composed by GetCatalogInfoTipText from the fish's
 * config row alone, so it can be called without a card.
 */
#include "screens/dialogs/UnlockFishTips.h"

#include <map>

#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/FishTips.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/rules/Common.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
std::string T(const std::string& key) { return ScreenTexts::Translate(key); }

// The texts of some values by their language keys; a value without a key has no text.
std::string Names(const std::vector<int>& values, const std::map<int, std::string>& keys) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        // The separator goes before each element but the first, so two values give their texts
        // with a single ", " between them.
        if (i > 0) out += ", ";
        if (auto it = keys.find(values[i]); it != keys.end()) out += T(it->second);
    }
    return out;
}
}  // namespace

void UnlockFishTips::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(fishImage);
    ctx.Remap(fishName);
    ctx.Remap(particle1);
    ctx.Remap(particle2);
}

void UnlockFishTips::Init(ObjArray* data) {
    const FishInfoPtr* fish = ArgPtr<FishInfoPtr>(data, 0);
    // Two cases count as missing data: no FishInfoPtr at element 0, and one that is null. The tip
    // then closes itself instead of staying up with nothing to show.
    if (!fish || !*fish) {
        Log::Error("新鱼提示没有收到鱼的数据");
        OnClickClose();
        return;
    }
    SetUI(**fish);
}

void UnlockFishTips::SetUI(const FishInfo& fishInfo) {
    ScreenImages::Set(fishImage.get(), FishTips::FishPicture(fishInfo));
    auto row = fishInfo.fishCfg();
    // A kind without a config row still gets its picture and colour, but an empty name, and its
    // long-press facts are not set.
    const std::string name = row ? T(row->fish_name) : std::string();
    const ColorRGBA c = Common::Instance()->GetLightTextColorByFisnInfo(fishInfo);
    const engine::Color colour{c.r, c.g, c.b, c.a};
    if (fishName) {
        fishName->SetText(name);
        fishName->color = colour;
    }
    for (const auto& particle : {particle1, particle2})
        if (particle) particle->SetStartColor(colour);
    if (auto* tips = fishImage ? fishImage->GetComponent<ItemTipsBtn>() : nullptr; tips && row)
        tips->SetData(name, T(row->description) + "\n", GetCatalogInfoTipText(*row));
}

std::string UnlockFishTips::GetCatalogInfoTipText(const Fg_fish& fish) {
    const std::string spot = T("L_" + std::to_string(fish.spot));
    // Ids from TREASURE_FIRST upwards return here, before the weather, time, bait and price parts
    // are put together.
    if (fish.id >= Consts::TREASURE_FIRST)
        return T(TextKey("L_990108")) + " " + std::to_string(fish.level) + "\n" + T(TextKey("L_990105")) + " " + spot;

    // The maps hold keys, not translated texts, so although they are built once, each call
    // translates afresh.
    static const std::map<int, std::string> weathers = {{1, TextKey("L_990111")}, {2, TextKey("L_990112")}, {3, TextKey("L_990113")},
                                                        {4, TextKey("L_990123")}, {5, TextKey("L_990124")}, {6, TextKey("L_990125")}};
    static const std::map<int, std::string> times = {{1, TextKey("L_990114")}, {2, TextKey("L_990115")}, {3, TextKey("L_990116")}, {4, TextKey("L_990117")}};
    std::string baits;
    for (size_t i = 0; i < fish.bait.size(); ++i) baits += (i > 0 ? ", " : "") + T("L_" + std::to_string(fish.bait[i]));
    // A 0 in first place means no restriction and gives one general text. Otherwise each value is
    // looked up: weathers 1 and 3 give the texts of L_990111 and L_990113.
    const std::string weather = fish.WeatherLimitAt(0) == 0 ? T(TextKey("L_990119")) : Names(fish.weather_limit, weathers);
    const std::string time = fish.TimeLimitAt(0) == 0 ? T(TextKey("L_990118")) : Names(fish.TimeBands(), times);
    return T(TextKey("L_990108")) + std::to_string(fish.level) + "\n" + T(TextKey("L_990103")) + weather + "\n" + T(TextKey("L_990104")) + time +
           "\n" + T(TextKey("L_990106")) + baits + "\n" + T(TextKey("L_990107")) + std::to_string(fish.price);
}

void UnlockFishTips::OnClickClose() {
    Main::popMgr()->CloseTip(Main::prefabPaths()->UnlockFishTips, gameObject());
}

}  // namespace game
