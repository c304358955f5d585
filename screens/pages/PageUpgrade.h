// The upgrades page: casting distance, strength, fish size and the tank, each
// raised one step at a time with gold. The tank row starts as the offer to unlock
// the display tank (row 40599) and becomes an ordinary capacity level once bought.
// A page at PrefabPaths::PageUpgrade, opened without data by the HUD's upgrade
// button and the camp's bench.
//
// Row ids have the form 4KSS: K the kind (1 distance, 2 strength, 3 attraction,
// 4 size, 5 tank), SS the step; the row after a row is id + 1, and a kind is at
// its maximum when the table has no next row.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UI.h"
#include "framework/config/Fg_property.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

// On each row's picture: plays the level-up clip and swaps the picture when the
// clip's event calls ListenerChangeImage.
class PageUpgradeAnimCtrl : public engine::ComponentT<PageUpgradeAnimCtrl> {
public:
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Image> image;
    std::string url;  // the picture to show next

    void PlayUpgradeAnim(const std::string& url);
    void ListenerChangeImage();
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }
};

class PageUpgrade : public engine::ComponentT<PageUpgrade, BaseScriptPopup> {
public:
    static constexpr int kLockedTank = 40599;
    static constexpr int kFirstTank = 40500;

    // Set on the template.
    engine::Ref<engine::Transform> levelUpContent;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Color secLvColor{1, 0.8002131f, 0, 1};
    engine::Color priceColor{0.6981132f, 0.3412178f, 0.1415984f, 1};

    void OnFirstFrame() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void SetLevelUpShow();
    void SetLevelUpItem(const Fg_property& propCfg, engine::Transform* item);
    void SetAllPropImage();
    void SetImage(const Fg_property& propCfg, engine::Transform* item);
    void OnClickLevelUpItem(int propId, engine::Transform* item);

    // How a row id is shown.
    static int Kind(int id) { return id / 100 % 10; }
    static int Step(int id) { return id % 100; }
    static int LevelNumber(int id);
    static int FilledPips(int id);  // 0 for the tank rows
    // "+n" past step 24 (not the locked tank), else empty.
    static std::string ExtraText(int id);
    static std::string Picture(int id);
    // Whether the table has no row after this one (never for the locked tank).
    static bool IsMax(int id);

    // The player's row for child i of levelUpContent (null without a row).
    static std::shared_ptr<const Fg_property> RowOfChild(int i);

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void PlayEffect(int oldId, engine::Transform* item);
};

}  // namespace game
