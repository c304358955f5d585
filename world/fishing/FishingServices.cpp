// Defaults of the fishing ports: quiet stand-ins for tests and the bench. Each says
// which service InstallFishingServices puts in its place ("game:").
#include "world/fishing/FishingServices.h"

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/render/Window.h"
#include "framework/config/Enums.h"
#include "framework/model/ModelSounds.h"
#include "framework/ui/PrefabPaths.h"
#include "services/trackers/TesselTrackerMgr.h"

namespace game {
namespace {

FishingServices Defaults() {
    FishingServices s;
    // game: Main::popMgr()->OpenPopup / OpenTip / OpenGuidePopup / IsHaveOpenPopup / IsTipOpen.
    s.openPopup = [](const std::string&, ObjArray*) {};
    s.openTip = [](const std::string&, ObjArray) {};
    s.openGuidePopup = [](const std::string&, ObjArray) {};
    s.isHaveOpenPopup = [] { return false; };
    s.isTipOpen = [](const std::string&) { return false; };

    // The models' sound hook reaches the audio manager once it installs its player.
    // game: AudioManager::Instance()->PlayAudio(name, false, false).
    s.playAudio = [](const std::string& name) { ModelSounds::Play(name); };
    // game: AudioManager::Instance()->SwitchAmbSound / SetMusicLoop / GetMusicGroup / SwitchMusic.
    s.switchAmbSound = [](const std::string&) {};
    s.setMusicLoop = [](bool) {};
    s.getMusicGroup = [](bool) { return 1; };
    s.switchMusic = [](const std::string&, float) {};

    // game: Main::assetMgr()->LoadAssetAsync<GameObject>(address, callback, {}).
    s.loadTemplate = [](const std::string& address, FishingServices::TemplateDone done) {
        engine::Catalogue::LoadAsync(address, [address, done](const engine::LoadResult& r) {
            auto object = r.asset.As<engine::GameObject>();
            if (!r.ok) {
                engine::Debug::LogError("路径为:" + address + " 的资源加载失败");
                return;
            }
            if (object && done) done(object);
        });
    };

    // game: GameTime::Instance(), its gameHour / gameMinute / gameSecond and GetCurWeather.
    s.ensureGameTime = [] {};
    s.gameHour = [] { return 0; };
    s.gameMinute = [] { return 0; };
    s.gameSecond = [] { return 0; };
    s.getCurWeather = [](const Fg_spot&) { return static_cast<int>(Weather::Sunny); };

    // game: GameSave::Instance(), HUD::isInCampsite, OfflineIncome::Instance()->
    // TryClaimFishingOfflineIncome() (when an instance exists), Cheat::fastMinigame.
    s.ensureGameSave = [] {};
    s.isInCampsite = [] { return false; };
    s.tryClaimFishingOfflineIncome = [] {};
    s.fastMinigame = [] { return false; };
    s.recordEvent = [](const std::string& name) { TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent(name); };

    // game: CursorManager::Instance()->Show*Texture().
    s.showDefaultTexture = [] {};
    s.showInteractTexture = [] {};

    s.screenSize = [] {
        if (engine::Window::isOpen()) {
            return engine::Vector2(static_cast<float>(engine::Window::width()), static_cast<float>(engine::Window::height()));
        }
        return engine::Vector2(1280, 720);
    };
    // game: canvasScaler->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = match.
    s.setCanvasMatch = [](engine::GameObject*, float) {};
    // game: the input layer's touch count and pointer position, the cameras' conversions.
    s.touchCount = [] { return 0; };
    s.pointerWorldPosition = [] { return engine::Vector3(); };
    s.worldToUiRoot = [](engine::Vector3 world) { return engine::Vector2(world.x, world.y); };
    s.worldToLowTipLayer = [](engine::Vector3 world, const void*) { return engine::Vector2(world.x, world.y); };
    s.pointerInRect = [](engine::Transform*) { return engine::Vector2(); };
    return s;
}

FishingServices& Current() {
    static FishingServices s = Defaults();
    return s;
}

}  // namespace

FishingServices& Services() { return Current(); }
void ResetFishingServices() { Current() = Defaults(); }

namespace FishingPaths {
std::string Template(const std::string& relativePath) { return PrefabPaths::Address(relativePath); }
std::string Spot(int mapId) { return Template("Spot/Spot_" + std::to_string(mapId)); }
// The PrefabPaths fields of the same names.
const std::string FishTips = Template("Tips/FishTips");
const std::string UnlockFishTips = Template("Tips/UnlockFishTips");
const std::string PageGuide = Template("GuidePage/PageGuide");
const std::string MiniGameZone = Template("Pages/MiniGameZone");
const std::string PageFishBasket = Template("Pages/PageFishBasket");
const std::string DialogBox = Template("Tips/DialogBox");
const std::string DialogBoxChoice = Template("Tips/DialogBoxChoice");
}  // namespace FishingPaths

}  // namespace game
