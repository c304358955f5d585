/*
 * Shows the player's distance, strength, size and tank levels as rows and sells the next level of
 * each for gold. Kind and Step split a level id, and the static helpers turn them into the level
 * number, pips, extra text and picture. A click pays, moves the id on, redraws the rows through
 * SetLevelUpShow and then plays effects chosen from the id just left. SetLevelUpShow leaves the
 * pictures alone: they are set directly on the first frame, and later go through
 * PageUpgradeAnimCtrl, which keeps the new path until ListenerChangeImage applies it.
 */
#include "screens/pages/PageUpgrade.h"

#include "engine/core/Debug.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/WidgetColours.h"

namespace game {
namespace {
engine::Transform* Child(engine::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; }

template <class T>
T* Get(engine::Transform* t, const char* path) {
    engine::Transform* c = Child(t, path);
    return c ? c->gameObject()->GetComponent<T>() : nullptr;
}

void Show(engine::Transform* t, const char* path, bool on) {
    if (engine::Transform* c = Child(t, path)) c->gameObject()->SetActive(on);
}

void PlayAnim(engine::Transform* t) {
    if (!t) return;
    if (auto* a = t->gameObject()->GetComponent<engine::Animation>()) a->Play();
}

// Pads only numbers below 10, and only when asked: 7 gives "07" with the flag and "7" without it,
// 12 stays "12".
std::string TwoDigits(int n, bool leadingZero) { return (leadingZero && n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

// ---- PageUpgradeAnimCtrl ----

void PageUpgradeAnimCtrl::PlayUpgradeAnim(const std::string& next) {
    // Stored before the animation starts, so the path is there when ListenerChangeImage is called.
    // Until then the old picture stays.
    url = next;
    if (anim) anim->Play();
}

void PageUpgradeAnimCtrl::ListenerChangeImage() {
    if (!url.empty()) ScreenImages::Set(image.get(), url);
}

void PageUpgradeAnimCtrl::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(anim);
    ctx.Remap(image);
}

// ---- how a row is shown ----

int PageUpgrade::LevelNumber(int id) {
    // The number stops at 5 from step 25 on. Below that a tank gains one with each step and the
    // other kinds one with every five, so step 7 shows 2 for strength.
    if (id == kLockedTank) return 0;
    const int step = Step(id);
    if (step >= 25) return 5;
    return Kind(id) == 5 ? step + 1 : step / 5 + 1;
}

// Pips count the steps inside a level: step 7 fills 2 and step 10 starts again at 0. Tanks have
// none filled.
int PageUpgrade::FilledPips(int id) {
    if (Kind(id) == 5 || Step(id) >= 25) return 0;
    return Step(id) % 5;
}

std::string PageUpgrade::ExtraText(int id) {
    if (id == kLockedTank || Step(id) < 25) return {};
    // Counting starts at step 25, which gives "+1"; step 30 gives "+6".
    return "+" + std::to_string(Step(id) - 24);
}

std::string PageUpgrade::Picture(int id) {
    if (id == kLockedTank) return "Assets/Images/UI/Pages/Upgrade_40500.png";
    const int step = Step(id);
    // Tanks change picture every two steps, so steps 4 and 5 both use "03". Other kinds change
    // every five and stay at "05" from step 20 on.
    const std::string number = Kind(id) == 5 ? TwoDigits(step / 2 + 1, step <= 17)
                                             : TwoDigits(std::min(step / 5 + 1, 5), true);
    return "Assets/Images/UI/Pages/Upgrade_" + std::to_string(id / 100) + number + ".png";
}

// The top level is the one with no row after it. The locked tank is excluded because its next
// level is kFirstTank, not id + 1.
bool PageUpgrade::IsMax(int id) { return id != kLockedTank && !ModelConfig::Row<Fg_property>(id + 1); }

// The order of the children in levelUpContent decides what each row sells; an index above 2 means
// the tank.
std::shared_ptr<const Fg_property> PageUpgrade::RowOfChild(int i) {
    const PlayerModel& player = Main::model()->playerModel;
    switch (i) {
        case 0: return player.distanceCfg();
        case 1: return player.strengthCfg();
        case 2: return player.sizeCfg();
        default: return player.tankCfg();
    }
}

// ---- the page ----

void PageUpgrade::OnFirstFrame() {
    SetLevelUpShow();
    SetAllPropImage();
}

void PageUpgrade::SetLevelUpShow() {
    if (!levelUpContent) return;
    for (int i = 0; i < levelUpContent->childCount(); ++i)
        if (auto row = RowOfChild(i)) SetLevelUpItem(*row, levelUpContent->GetChild(i));
}

void PageUpgrade::SetAllPropImage() {
    if (!levelUpContent) return;
    for (int i = 0; i < levelUpContent->childCount(); ++i)
        if (auto row = RowOfChild(i)) SetImage(*row, levelUpContent->GetChild(i));
}

void PageUpgrade::SetImage(const Fg_property& propCfg, engine::Transform* item) {
    ScreenImages::Set(Get<engine::Image>(item, "Image"), Picture(propCfg.id));
}

void PageUpgrade::SetLevelUpItem(const Fg_property& propCfg, engine::Transform* item) {
    const int id = propCfg.id;
    engine::Transform* pips = Child(item, "SecondaryLv");
    // Below step 25 the pips are shown and the extra text hidden, from there on the reverse. The
    // locked tank keeps its pips active but fully transparent.
    if (Step(id) < 25 || id == kLockedTank) {
        const int filled = FilledPips(id);
        for (int p = 0; pips && p < pips->childCount(); ++p)
            if (auto* pip = pips->GetChild(p)->gameObject()->GetComponent<engine::Image>())
                pip->color = id == kLockedTank ? engine::Color{0, 0, 0, 0}
                                               : (p < filled ? secLvColor : engine::Color::white());
        if (pips) pips->gameObject()->SetActive(true);
        Show(item, "extra", false);
    } else {
        if (auto* extra = Get<engine::Text>(item, "extra")) extra->SetText(ExtraText(id));
        Show(item, "extra", true);
        if (pips) pips->gameObject()->SetActive(false);
    }
    if (auto* level = Get<engine::Text>(item, "level")) level->SetText(std::to_string(LevelNumber(id)));
    const std::string name = ScreenTexts::Translate(propCfg.name);
    if (auto* label = Get<engine::Text>(item, "name")) label->SetText(name);
    engine::Text* price = Get<engine::Text>(item, "price/price");
    if (price) price->SetText(std::to_string(propCfg.cost));

    // The handler keeps a Ref to the row and tests it at the click instead of holding the bare
    // pointer.
    engine::Ref<engine::Transform> row(item);
    RowFiller::SetClick(item, [this, id, row] {
        if (row) OnClickLevelUpItem(id, row.get());
    });
    const int gold = Main::model()->backPackModel.goldCoin();
    if (price) price->color = gold < propCfg.cost ? WidgetColours::Of(Consts::Instance()->RED_TEXT_COLOR) : priceColor;
    if (auto* tips = item->gameObject()->GetComponentInChildren<ItemTipsBtn>(true))
        tips->SetData(name, ScreenTexts::Translate(propCfg.tips));
    // Comes after the price was written and coloured, because at the top level "MAX" and the
    // normal colour replace both.
    if (IsMax(id)) {
        Show(item, "price/icon", false);
        if (price) price->SetText("MAX"), price->color = priceColor;
    } else {
        Show(item, "price/icon", true);
    }
}

void PageUpgrade::OnClickLevelUpItem(int propId, engine::Transform* item) {
    auto propCfg = ModelConfig::Row<Fg_property>(propId);
    if (!propCfg) return;
    Model& model = *Main::model();
    // The price is that of the level being left, the same cost the row shows.
    if (model.backPackModel.goldCoin() < propCfg->cost) return;
    // The locked tank's id is not followed by the first tank, so that step is made by hand.
    const int next = propId == kLockedTank ? kFirstTank : propId + 1;
    if (!ModelConfig::Row<Fg_property>(next)) {
        engine::Debug::Log("已经达到满级了！！！");
        return;
    }
    PlayerModel& player = model.playerModel;
    switch (Kind(propId)) {
        case 5: player.tankLevel = next; break;
        case 2: player.strengthLevel = next; break;
        case 1: player.distanceLevel = next; break;
        default: player.sizeLevel = next; break;
    }
    // Reached only after the checks for gold and for a next level, so a refused click changes
    // nothing.
    model.backPackModel.AddCoin(-propCfg->cost, true);
    // The tank is unlocked only once it is paid for.
    if (propId == kLockedTank) Main::evtMgr()->Send(EventType::OnUnlockTank);
    // Redraws all rows, since the gold spent can turn other prices red, and runs before the
    // effects so that they play on the new state.
    SetLevelUpShow();
    PlayEffect(propId, item);
}

// Works from the id before the upgrade. The picture stays empty when old and new level share one,
// and then no picture animation plays.
void PageUpgrade::PlayEffect(int oldId, engine::Transform* item) {
    const int step = Step(oldId);
    engine::Transform* fx = Child(item, "FXlevelUp");
    engine::Transform* pips = Child(item, "SecondaryLv");
    auto play = [&](float pitch) {
        if (!audioSource) return;
        audioSource->SetPitch(pitch);
        audioSource->Play();
    };
    auto particles = [&](bool caption) {
        Show(item, "FXlevelUp/font", caption);
        PlayAnim(fx);
    };
    std::string picture;
    if (Kind(oldId) == 5) {
        play(1.0f);
        particles(true);
        PlayAnim(Child(item, "level"));
        if (oldId == kLockedTank) picture = "Assets/Images/UI/Pages/Upgrade_40501.png";
        else if (step % 2 == 1) picture = "Assets/Images/UI/Pages/Upgrade_" + std::to_string(oldId / 100) +
                                          TwoDigits(step / 2 + 2, step <= 15) + ".png";
    } else {
        const int p = step % 5;
        // The pitch climbs from 0.6 to 1.0 over the five steps of a level, then starts again.
        play(0.6f + 0.1f * static_cast<float>(p));
        // From step 24 on the extra text takes over from the pips, and the level number and
        // picture no longer change.
        if (step >= 24) {
            particles(false);
            PlayAnim(Child(item, "extra"));
        } else if (p == 4) {
            particles(true);
            PlayAnim(Child(item, "level"));
            for (int i = 0; pips && i < pips->childCount(); ++i) PlayAnim(pips->GetChild(i));
            picture = "Assets/Images/UI/Pages/Upgrade_" + std::to_string(oldId / 100) + TwoDigits(step / 5 + 2, step < 40) +
                      ".png";
        } else {
            particles(false);
            if (pips && p < pips->childCount()) PlayAnim(pips->GetChild(p));
        }
    }
    if (picture.empty()) return;
    if (auto* ctrl = Get<PageUpgradeAnimCtrl>(item, "Image")) ctrl->PlayUpgradeAnim(picture);
}

void PageUpgrade::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(levelUpContent);
    ctx.Remap(audioSource);
}

}  // namespace game
