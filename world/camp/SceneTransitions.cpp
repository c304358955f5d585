#include "world/camp/SceneTransitions.h"

#include "engine/assets/Catalogue.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {

namespace {

constexpr const char* kMainScene = "Main";
constexpr const char* kTitleMusic = "start";
constexpr float kMusicFade = 3.f;
constexpr int kFirstGuide = 9801;

const bool kEventsRegistered = [] {
    engine::Methods::Add<OpeningAnim>("AnimFinish", &OpeningAnim::AnimFinish);
    engine::Methods::Add<SwitchingScenes>("OpenMainScence", &SwitchingScenes::OpenMainScence);
    engine::Methods::Add<MainSceneOpeningAnim>("AnimFinish", &MainSceneOpeningAnim::AnimFinish);
    return true;
}();

// The load failed and the title stays: the animation that covered it goes away, so
// the player can press Start again.
void BackToTitle(engine::GameObject* shown) {
    Log::Error("主场景加载失败，停留在标题界面");
    if (shown) shown->SetActive(false);
}

}  // namespace

void LoadMainScene(std::function<void(bool ok)> done) {
    (void)kEventsRegistered;
    engine::Catalogue::LoadSceneAsync(engine::Catalogue::SceneAddress(kMainScene),
                                      [done](engine::SceneLoadStatus status) {
                                          // Loaded in place of the title, so it is the active scene.
                                          if (done) done(status == engine::SceneLoadStatus::Succeeded);
                                      });
}

void OpeningAnim::AnimFinish() {
    // The title showed the parent of the opening sequence to play it.
    engine::Ref<engine::GameObject> shown(transform()->parent() ? transform()->parent()->gameObject() : gameObject());
    LoadMainScene([shown](bool ok) {
        if (ok) {
            Log::Info("主场景加载完毕，进入游戏");
        } else {
            BackToTitle(shown.get());
        }
    });
}

void SwitchingScenes::OpenMainScence() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SwitchMusic(std::nullopt, kMusicFade);
        audio->SetMusicLoop(false);
    }
    engine::Ref<engine::GameObject> shown(gameObject());
    LoadMainScene([shown](bool ok) {
        if (ok) return;
        // The title music comes back instead of the silence meant for the main scene.
        if (AudioManager* audio = AudioManager::Instance()) {
            if (audio->fadeMusicIE.valid()) audio->StopRoutine(audio->fadeMusicIE);
            audio->PlayMusic(kTitleMusic, true);
        }
        BackToTitle(shown.get());
    });
}

void MainSceneOpeningAnim::AnimFinish() {
    GuideModel& guide = Main::model()->guideModel;
    if (guide.isFirstOpeningGame) guide.isFirstOpeningGame = false;
    gameObject()->SetActive(false);
    if (!guide.IsCompletedGuid(kFirstGuide)) {
        Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kFirstGuide});
    }
}

}  // namespace game
