// The catalogue: every kind of fish, treasure and miracle fish met so far, and the
// NPC friends of each map. Four tabs: fish by spot (a page per map), treasures (18
// a page), miracle fish and friends (a page per map, two friends a page). Entries
// are caught (in colour, with a tooltip, badge and New mark), revealed (a dark
// silhouette named "???") or unknown. A page at PrefabPaths::PageCataLog, no data.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/model/FishCataLogInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "screens/widgets/TabGroup.h"

namespace game {

class NpcInfo;
class ItemTipsBtn;

class PageCataLog : public engine::ComponentT<PageCataLog, BaseScriptPopup> {
public:
    static constexpr float kTabSelectedX = 635, kTabRestX = 620;
    static constexpr int kTreasuresPerPage = 18;
    static constexpr const char* kStampSound = "sfx_stamp";

    // Set on the template.
    engine::Ref<ItemTipsBtn> help;
    engine::Ref<engine::Button> btnFishCatalog, btnTreasureCatalog, btnMiracleCatalog, btnFriendCatalog;
    engine::Ref<engine::Transform> spotTitle, treasureTitle, miracleTitle, friendTitle;
    engine::Ref<engine::Transform> spotContent, treasureContent, miracleContent, friendContent;
    engine::Ref<engine::GameObject> fishCatalogObject, treasureCatalogObject, miracleCatalogObject, friendCatalogObject;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::Button> btnLeftPage, btnRightPage;
    engine::SpriteHandle selectBG, noSelectBg;

    engine::Ref<engine::Button> curSelectBtn;
    int curPage = 1, maxPage = 1;
    std::vector<std::shared_ptr<const Fg_fish>> treasureList;

    void OnFirstFrame() override;
    void OnShow() override;
    void OnHide() override;

    void OnClickFishCatalog();
    void OnClickTreasureCatalog();
    void OnClickMiracleCatalog();
    void OnClickFriendCatalog();
    void OnClickLeftPage();
    void OnClickRightPage();

    void SetFishPage();
    void SetTreasurePage();
    void SetMiraclePage();
    void SetFriendPage();
    void SetFishItem(engine::Transform* entry, const Fg_fish& row);
    void SetMiracleItem(engine::Transform* entry, const Fg_fish& row);
    void SetTreasureItem(engine::Transform* entry, const Fg_fish& row);
    void SetFriendCard(engine::Transform* card, const NpcInfo* npc);

    // The friends bar: 0.04 per met friend and 0.02 per keepsake unlocked.
    static float FriendsRate();
    // The tooltip texts.
    static std::string WeatherList(const Fg_fish& row);
    static std::string TimeList(const Fg_fish& row);
    static std::string BaitList(const Fg_fish& row);
    static std::string CaughtFishTip(const Fg_fish& row, const FishCataLogInfo& info);
    static std::string RevealedFishTip(const Fg_fish& row);
    static std::string TreasureTip(const Fg_fish& row, const FishCataLogInfo& info);

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void SelectTab(engine::Button* tab);
    void DrawPage();
    void SetBar(engine::Transform* title, float share);
    void Flip(engine::Transform* entry);
    engine::Routine FlipRoutine(engine::Ref<engine::Transform> entry);

    TabGroup tabs_;
    // One flip at a time per entry (by the entry's object id).
    std::map<uint64_t, engine::RoutineHandle> flips_;
};

}  // namespace game
