// The tank's loads through the framework's asset loader, the game clock and the
// decoration page.
#include "world/tank/TankLinks.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Main.h"
#include "framework/ui/AssetManager.h"
#include "world/time/GameTime.h"

namespace game::TankLinks {

using engine::GameObject;

// Its own copy of the addresses: templates are registered before the service root exists.
const PrefabPaths& paths() {
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // every caller.
    static const PrefabPaths p;
    return p;
}

std::string DecorTemplateAddress(int decorId) {
    return PrefabPaths::Address("TankDec/TankDec_" + std::to_string(decorId));
}

// ---- loads ----

void LoadTemplate(const std::string& address, std::function<void(const GameObject*)> done) {
    // Either callback may run after this function has returned, so each holds its own copy of
    // `done`.
    Main::assetMgr()->LoadAssetAsync<GameObject>(
        address,
        [done](const engine::Asset& asset, const std::string&, ObjArray*) {
            // `done` runs before the Release below, while this load still holds the asset.
            if (done) done(asset.As<GameObject>().get());
            // Templates stay built for good; pools keep theirs.
            Main::assetMgr()->Release(asset);
        },
        std::nullopt, [done](const std::string&, const std::string&) {
            if (done) done(nullptr);
        });
}

void LoadSprite(const std::string& address, std::function<void(engine::SpriteHandle)> done) {
    Main::assetMgr()->LoadAssetAsync<engine::Sprite>(address, [done](const engine::Asset& asset, const std::string&, ObjArray*) {
        if (auto sprite = asset.As<engine::Sprite>(); sprite && done) done(std::move(sprite));
    });
}

void SetImage(engine::Image* image, const std::string& url, bool isNativeSize) {
    if (!image) return;
    // The load may finish after the image was destroyed, so the callback keeps a Ref and tests it
    // instead of a raw pointer.
    engine::Ref<engine::Image> target(image);
    LoadSprite(url, [target, isNativeSize](engine::SpriteHandle sprite) {
        engine::Image* img = target.get();
        if (!img) return;
        img->sprite = std::move(sprite);
        if (isNativeSize) img->SetNativeSize();
    });
}

// ---- clock, decoration page ----

namespace {
GameClockSource& ClockSource() {
    // Never deleted, so the source can still be read while other statics are being destroyed.
    static auto* s = new GameClockSource();
    return *s;
}
}  // namespace

void SetGameClockSource(GameClockSource source) { ClockSource() = std::move(source); }

GameClockTime GameClock() {
    if (ClockSource()) return ClockSource()();
    GameTime* clock = GameTime::instance.get();
    // Reads the instance field rather than calling GameTime::Instance(), which would create a
    // clock object just to answer the question.
    return clock ? GameClockTime{clock->gameHour, clock->gameMinute, clock->gameSecond} : GameClockTime{};
}

void RefreshDecorationPage(GameObject* page) {
    if (!page) return;
    // Finds pages by their interface, and only among the components of `page` itself, not those of
    // its children.
    for (auto& c : page->components())
        if (auto* ui = dynamic_cast<ITankDecorationPage*>(c.get())) ui->SetUI();
}

void ResetForTests() { ClockSource() = nullptr; }

}  // namespace game::TankLinks
