/*
 * Runs the step from the title to the main scene, the randomly triggered decorations and the award
 * pop-up through simulated time, and checks what each leaves behind. The scene tests share the
 * process-wide scene registry: whether "Main" is registered decides between a failed and a
 * successful load, so the failure cases skip once it is there. The decoration tests pair each
 * animator with a counter that an animation event raises, then stop the clock just before and just
 * after an expected trigger. The award tests queue requests in the pop-up manager and read the
 * front of that queue to learn what is on screen.
 */
#include "world/camp/SceneTransitions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/ui/AudioManager.h"
#include "tests/world/camp/CampTestKit.h"
#include "world/camp/AwardAni.h"
#include "world/camp/CampTemplates.h"
#include "world/camp/PlayRandomAnimation.h"

namespace game {
namespace {

using testing::CampTest;
using testing::FakeGuide;

class SceneTransitionsTest : public CampTest {
protected:
    // The builder adds a single bare root, which is enough for a load by this name to succeed
    // without the real scene's content.
    void RegisterMain() {
        engine::SceneManager::Register("Main", [](engine::Scene& scene) {
            scene.AddRoot(engine::GameObject::CreateDetached("MainRoot"));
        });
    }
    // Scenes cannot be unregistered: a run of the whole binary that loaded "Main"
    // already cannot fail a load (ctest runs every test in a process of its own).
    static bool MainAlreadyRegistered() { return engine::SceneManager::IsRegistered("Main"); }
    // The title's music as the title plays it.
    AudioManager* TitleMusic() {
        // The object stays inactive until the clip list and the source are filled in, so
        // activation finds both already set.
        auto* go = Make("AudioManager");
        go->SetActive(false);
        auto* audio = go->AddComponent<AudioManager>();
        // 22050 samples at a rate of 22050 last one second, so music still playing after longer
        // than that has to be looping.
        audio->music.push_back(engine::AudioClip::FromSamples("start", std::vector<float>(22050, 0.1f), 22050));
        audio->musicSource = go->AddComponent<engine::AudioSource>();
        audio->musicSource->SetVolume(0.3f);
        go->SetActive(true);
        Frames(1);
        audio->PlayMusic("start", true);
        return audio;
    }
};

TEST_F(SceneTransitionsTest, AFailedLoadKeepsTheTitleUsableWithItsMusic) {
    if (MainAlreadyRegistered()) GTEST_SKIP() << "the main scene is registered in this process";
    AudioManager* audio = TitleMusic();
    auto* anim = Make("Transition");
    // "Main" is not registered here, so the load that this starts has to fail.
    anim->AddComponent<SwitchingScenes>()->OpenMainScence();
    RunFor(1.0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "CampTest");
    EXPECT_TRUE(LogHas("E:主场景加载失败"));
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_TRUE(audio->musicSource->isPlaying());
    // Starting the transition clears the loop flag at once, as the successful case below shows, so
    // a failure has to set it again or the title falls silent when the clip ends.
    EXPECT_TRUE(audio->musicSource->loop);
    // Leaves time for a volume fade to run out; the level must settle at the 0.3 set in
    // TitleMusic.
    RunFor(3.0);
    EXPECT_FLOAT_EQ(audio->musicSource->volume(), 0.3f);
}

TEST_F(SceneTransitionsTest, TheFirstRunOpeningLoadsTheMainSceneOrHidesOnFailure) {
    if (MainAlreadyRegistered()) GTEST_SKIP() << "the main scene is registered in this process";
    auto* sequence = Make("OpeningSequence");
    // The component sits on a child, while the failure is expected to hide the parent sequence as
    // a whole.
    auto* opening = Make("Opening", sequence)->AddComponent<OpeningAnim>();
    // Called by name, the way an animation event reaches it, so the test also covers the name
    // binding.
    ASSERT_TRUE(opening->CallMethod("AnimFinish"));
    Frames(3);
    EXPECT_TRUE(LogHas("E:主场景加载失败"));
    EXPECT_FALSE(sequence->activeSelf());

    RegisterMain();
    // The failed attempt hid the sequence, so it is shown again before the same component retries,
    // this time with the scene registered.
    sequence->SetActive(true);
    opening->AnimFinish();
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_TRUE(LogHas("I:> [I]23:30:00.000 主场景加载完毕，进入游戏"));
}

TEST_F(SceneTransitionsTest, TheTransitionFadesTheMusicAndLoadsTheMainScene) {
    RegisterMain();
    AudioManager* audio = TitleMusic();
    auto* anim = Make("Transition");
    ASSERT_TRUE(anim->AddComponent<SwitchingScenes>()->CallMethod("OpenMainScence"));
    // Checked before a frame has run: the loop flag is dropped inside the call itself and does not
    // wait for the load.
    EXPECT_FALSE(audio->musicSource->loop);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Main");
    // This route loads the same scene as the opening but does not write the opening's "loaded"
    // message.
    EXPECT_FALSE(LogHas("主场景加载完毕"));
}

TEST_F(SceneTransitionsTest, TheMainSceneOpeningEndsTheFirstStartAndOpensTheFirstGuideOnce) {
    // The order matters, because the model is kept between passes: the first runs without guide
    // 9801 completed, the second adds it to the list. Both must end the first start and hide the
    // object, but only the first may open the guide.
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        FakeGuide::shown.clear();
        model().guideModel.isFirstOpeningGame = true;
        if (completed) model().guideModel.completedGuides.push_back(9801);
        auto* obj = Make("MainSceneOpening");
        ASSERT_TRUE(obj->AddComponent<MainSceneOpeningAnim>()->CallMethod("AnimFinish"));
        Settle();
        EXPECT_FALSE(model().guideModel.isFirstOpeningGame);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(FakeGuide::shown, completed ? std::vector<int>{} : std::vector<int>{9801});
        // Closes the guide opened in this pass, so that the second pass does not start with it
        // still on the layer.
        if (!completed) pop->CloseGuidePopup(paths.PageGuide, guideLayer->transform()->GetChild(0)->gameObject());
    }
}

// ---- random decorative animations ----

// Counts the "Play" triggers its animator took.
class PlayCounter : public engine::ComponentT<PlayCounter> {
public:
    int played = 0;
    void Played() { ++played; }
};

// A "Play" trigger leads from Idle into a 0.1 s clip whose event at 0.05 s calls Played, and the
// exit time of 1 returns to Idle at the clip's end. One trigger therefore adds one to the counter,
// and the state is ready for the next.
std::shared_ptr<const engine::AnimatorController> PlayController() {
    static const auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "Play", "type": "trigger"}],
        "clips": {"play": {"length": 0.1, "events": [{"time": 0.05, "function": "Played"}]}},
        "layers": [{"name": "Base", "default": "Idle",
            "states": [{"name": "Idle"}, {"name": "Play", "clip": "play"}],
            "transitions": [{"from": "Idle", "to": "Play", "conditions": [{"parameter": "Play"}]},
                            {"from": "Play", "to": "Idle", "exitTime": 1}]}]
    })"));
    return controller;
}

class PlayRandomAnimationTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        // The clip's event finds its target by name, so without this binding the counters would
        // stay at zero.
        engine::Methods::Add<PlayCounter>("Played", &PlayCounter::Played);
    }
    // Builds the decoration while inactive, so the waits and the animator list are complete before
    // the player first runs. Passing zero animators gives a player with an empty list.
    PlayRandomAnimation* Player(int animators, int minTime, int maxTime) {
        auto* obj = Make("Decor");
        obj->SetActive(false);
        auto* player = obj->AddComponent<PlayRandomAnimation>();
        player->minRandomTime = minTime;
        player->maxRandomTime = maxTime;
        for (int i = 0; i < animators; ++i) {
            auto* a = Make("critter", obj);
            auto* animator = a->AddComponent<engine::Animator>();
            animator->SetController(PlayController());
            counters.push_back(a->AddComponent<PlayCounter>());
            // The 2 is the playback speed that the player is expected to hand to the animator. At
            // that speed the event at 0.05 s in the clip comes 0.025 s after the state is entered.
            player->animatorList.push_back({animator, 2.f});
        }
        obj->SetActive(true);
        return player;
    }
    int Played() const {
        int n = 0;
        for (auto* c : counters) n += c->played;
        return n;
    }
    // Borrowed pointers: the components belong to the decoration's children, so the list has to be
    // cleared before a new decoration is counted.
    std::vector<PlayCounter*> counters;
};

TEST_F(PlayRandomAnimationTest, AfterTheStartWaitOneTriggerFiresPerDrawnWait) {
    // Whole-number draws exclude the upper bound, so 3 to 4 can only give 3, and equal bounds give
    // that bound. Both cases thus have a known wait despite the random draw.
    struct Case {
        int minTime, maxTime;
        double wait;
    } cases[] = {{3, 4, 3.0}, {2, 2, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minTime);
        counters.clear();
        PlayRandomAnimation* player = Player(3, c.minTime, c.maxTime);
        Frames(1);
        EXPECT_FLOAT_EQ(player->animatorList[1].animator->speed(), 2.f);
        // The start wait is about 5 s, so 4.8 s is just short of it and the next 0.4 s crosses it.
        // The sum over three animators is then 1, which shows that a single animator is triggered
        // at a time.
        RunFor(4.8);
        EXPECT_EQ(Played(), 0);
        RunFor(0.4);
        EXPECT_EQ(Played(), 1);
        RunFor(c.wait - 0.2);
        EXPECT_EQ(Played(), 1);
        RunFor(0.4);
        EXPECT_EQ(Played(), 2);
        // With a wait of 3 s, triggers fall at about 5 and 8 s, and these 9 s run to 17.4 s,
        // adding those at 11, 14 and 17 s: five in all.
        RunFor(c.wait * 3);
        EXPECT_EQ(Played(), 5);
        // The old player must be gone before the next case, or it would go on triggering; the
        // extra frame lets the destruction take effect.
        engine::GameObject::Destroy(player->gameObject());
        Frames(1);
    }
}

TEST_F(PlayRandomAnimationTest, AnEmptyListPlaysNothingAndDrawsNothing) {
    // Seeds the shared generator, so that its next value can be compared with the first value of a
    // fresh generator of the same seed. They match only if the player drew nothing in ten seconds,
    // long enough for several waits of one second.
    engine::Random::InitState(7);
    Player(0, 1, 2);
    RunFor(10.0);
    engine::Rng fresh(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), fresh.Range(0, 1000000));
}

// ---- award pop-up ----

class AwardAniTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        engine::Catalogue::SetRoot("");  // the item pictures
        RegisterCampTemplates();
    }
    void Award(int item, int count, engine::Vector3 at) {
        pop->OpenTip(paths.AwardAni, ObjArray{std::vector<int>{item, count}, at});
    }
    // Returns null when nothing is on display: the queue is empty, or its front is missing or
    // inactive. A waiting award stays behind the front entry, so this finds just the one being
    // shown.
    AwardAni* Shown() {
        auto& queue = pop->tipsDic[paths.AwardAni];
        if (queue.empty() || !queue.front() || !queue.front()->activeSelf()) return nullptr;
        return queue.front()->GetComponent<AwardAni>();
    }
};

TEST_F(AwardAniTest, ShowsTheItemAndCountAtItsPlaceForFourSecondsEach) {
    Award(6001, 1, {10, 20, 0});
    Award(6009, 2, {-5, 0, 0});
    Settle();
    AwardAni* first = Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->localPosition().x, 10);
    EXPECT_EQ(first->number->GetText(), "");
    ASSERT_NE(first->itemImage->sprite, nullptr);
    EXPECT_EQ(first->itemImage->sprite->address, "Assets/Images/Items/item_6001.png");
    // The two checks at 3.8 and 4.2 s enclose the four seconds of the first award. The second
    // starts only then, so its end is enclosed by 7.8 and 8.2 s.
    RunFor(3.8);
    EXPECT_EQ(Shown(), first);
    RunFor(0.4);
    AwardAni* second = Shown();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->number->GetText(), "2");
    EXPECT_EQ(second->transform()->localPosition().x, -5);
    RunFor(3.6);
    EXPECT_NE(Shown(), nullptr);
    RunFor(0.4);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(pop->tipsDic[paths.AwardAni].empty());
}

TEST_F(AwardAniTest, AnAwardShownAgainFromThePoolGetsItsOwnFourSeconds) {
    Award(6005, 1, {0, 0, 0});
    Settle();
    RunFor(2.0);
    pop->CloseAll();  // leaving the scene returns it early
    Award(6005, 3, {0, 0, 0});
    Settle();
    // The first showing had used up 2 s. A timer left over from it would end this one after
    // another 2 s, so still being visible at 3 s proves a fresh start, and 4.2 s is past the new
    // end.
    RunFor(3.0);
    EXPECT_NE(Shown(), nullptr);
    RunFor(1.2);
    EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
}  // namespace game
