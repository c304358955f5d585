/*
 * Plays legacy clips by name on an inactive-then-activated fish object and checks what they leave
 * behind: recorded events, the playing flag and the final scale. The fixture registers the
 * Recorder's methods first, so clip events can find them by name, then adds three clips built from
 * JSON. Each test starts a clip, steps the simulated clock by frames of 1/60 s and reads the
 * results from the Recorder on the same object.
 */
#include "engine/anim/Animation.h"

#include "AnimTestKit.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;
using namespace animtest;

namespace {
std::shared_ptr<AnimationClip> Clip(const char* text) { return AnimationClip::FromJson(nlohmann::json::parse(text)); }

class LegacyAnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::RegisterMethods();
        fish = GameObject::Create("fish");
        // Kept inactive until the clips and flags are set, so that enabling sees the finished
        // setup.
        fish->SetActive(false);
        rec = fish->AddComponent<Recorder>();
        anim = fish->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->AddClip(Clip(R"({"name": "FishSuccess", "length": 0.5,
            "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.5, 2]]}],
            "events": [{"time": 0.5, "function": "SelfDestroy"}]})"));
        anim->AddClip(Clip(R"({"name": "FishFail", "length": 0.3, "events": [{"time": 0.3, "function": "SelfDestroy"}]})"));
        anim->AddClip(Clip(R"({"name": "Idle", "length": 0.2, "loop": true, "events": [{"time": 0.1, "function": "Tick"}]})"));
        fish->SetActive(true);
    }
    GameObject* fish = nullptr;
    Recorder* rec = nullptr;
    Animation* anim = nullptr;
};
}  // namespace

TEST_F(LegacyAnimationTest, ClipPlaysToItsEndFiresItsEndEventAndStops) {
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play("FishSuccess"));
    EXPECT_TRUE(anim->IsPlaying("FishSuccess"));
    Engine::RunFrames(29);  // 0.483 s
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(rec->hits.empty());
    // The thirtieth frame reaches 0.5 s, the clip's length and also its event's time, so the event
    // must fire before the clip stops.
    Engine::Step();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"SelfDestroy"}));
    EXPECT_FLOAT_EQ(fish->transform()->localScale().x, 2.f) << "ends on its last frame";
}

TEST_F(LegacyAnimationTest, QueuedClipsFormASequenceWhoseLastEventCallsBack) {
    anim->Play("FishFail");
    anim->PlayQueued("FishSuccess");
    // FishFail ends at 0.3 s, so the queued clip is about 0.05 s in.
    Engine::RunFor(0.35);
    EXPECT_TRUE(anim->IsPlaying("FishSuccess"));
    Engine::RunFor(0.5);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"SelfDestroy", "SelfDestroy"}));
    // The second event is due at 0.3 + 0.5 = 0.8 s; one frame of slack covers the step that
    // contains it.
    EXPECT_NEAR(rec->hits[1].frameTime, 0.8, 1.0 / 60 + 1e-6);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LegacyAnimationTest, LoopingClipRepeatsItsEventsUntilStopped) {
    anim->Play("Idle");
    Engine::RunFor(0.5);
    EXPECT_EQ(rec->Names().size(), 3u);  // 0.1, 0.3, 0.5 - 0.5 is past the last frame
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    Engine::RunFor(0.5);
    EXPECT_EQ(rec->Names().size(), 3u);
}

TEST_F(LegacyAnimationTest, UnknownClipIsRefusedAndAutomaticPlayStartsOnEnable) {
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_FALSE(anim->isPlaying());
    anim->playAutomatically = true;
    anim->defaultClip = "Idle";
    // Automatic play is tied to enabling, so the object is switched off and on for the new
    // settings to take effect.
    fish->SetActive(false);
    fish->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
}
