/*
 * Drives an Animator through a small cat controller and checks its state machine, event timing,
 * curve output and warnings. The fixture builds a cat with a child rod, and a Recorder on the cat
 * notes each event's name, state and times as the simulated clock advances. Most tests position
 * the animator with Play or by running time, then compare the current state, the recorded hits and
 * the animated values. Two tests go below that level: one feeds bad JSON to the controller parser,
 * the other applies a ClipBinding directly without an Animator.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "AnimTestKit.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;
using namespace animtest;

namespace {
// The graph cycles Cast, Wait, Lift and back to Cast; Wait is left only by the TakeTheBait
// trigger, the other two by exit time. Cast's events are listed late one first, so the tests also
// show that firing order follows time and not the order in the data. Many expected times below
// derive from the clip lengths 1.0, 0.5 and 0.4 s, so changing them means recomputing those
// numbers.
const char* kCat = R"({
  "name": "Cat",
  "parameters": [{"name": "TakeTheBait", "type": "trigger"}, {"name": "Mul", "type": "float", "default": 1}],
  "clips": {
    "cast": {"length": 1.0,
             "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 100]]},
                        {"path": "rod", "property": "sprite", "keys": [[0, "rod_0"], [0.5, "rod_1"]]}],
             "events": [{"time": 0.75, "function": "PlayThrowSfx"}, {"time": 0.25, "function": "ThrowAni"}]},
    "wait": {"length": 0.5, "loop": true,
             "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 50]]}],
             "events": [{"time": 0.1, "function": "Tick"}]},
    "lift": {"length": 0.4, "events": [{"time": 0, "function": "LiftAniStart"}]}
  },
  "layers": [{"name": "Base Layer", "default": "Cast",
    "states": [{"name": "Cast", "clip": "cast", "speedParameter": "Mul"},
               {"name": "Wait", "clip": "wait"}, {"name": "Lift", "clip": "lift"}],
    "transitions": [{"from": "Cast", "to": "Wait", "exitTime": 1},
                    {"from": "Wait", "to": "Lift", "conditions": [{"parameter": "TakeTheBait"}]},
                    {"from": "Lift", "to": "Cast", "exitTime": 1}]}]
})";

// One step of the simulated clock, and so the largest delay between an event's due time and the
// frame that fires it.
constexpr double kFrame = 1.0 / 60.0;

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Recorder::RegisterMethods();
        cat = GameObject::Create("cat");
        // The name must match the path \"rod\" in Cast's sprite curve, which is looked up below
        // the cat.
        rod = GameObject::Create("rod", cat->transform());
        sprite = rod->AddComponent<FakeSprite>();
        rec = cat->AddComponent<Recorder>();
        anim = cat->AddComponent<Animator>();
        anim->SetController(Controller(kCat));
    }
    std::string State() const { return anim->GetCurrentAnimatorStateInfo(0).name; }
    float StateTime() const {
        // Normalized time counts loops too, so for a looping state this gives total time since
        // entry: 1.2 turns of a 0.5 s clip read as 0.6 s.
        auto i = anim->GetCurrentAnimatorStateInfo(0);
        return i.normalizedTime * i.length;
    }
    GameObject* cat = nullptr;
    GameObject* rod = nullptr;
    FakeSprite* sprite = nullptr;
    Recorder* rec = nullptr;
    Animator* anim = nullptr;
};

// Each event fires in the frame whose time span holds it, seen at its exact clip time.
void ExpectHit(const Hit& h, const std::string& name, float stateTime, double absolute) {
    EXPECT_EQ(h.name, name);
    EXPECT_NEAR(h.stateTime, stateTime, 1e-5) << name;
    // Two clocks are compared: the state time is exact, while the frame time may be up to one
    // frame late. The small margin absorbs rounding when an event falls on a frame boundary.
    EXPECT_GE(h.frameTime, absolute - 1e-6) << name;
    EXPECT_LT(h.frameTime, absolute + kFrame + 1e-6) << name;
}
}  // namespace

TEST_F(AnimatorTest, EventsFireAtTheirTimesInOrderAcrossAnExitTimeTransition) {
    Engine::RunFor(2.0);
    ASSERT_EQ(rec->Names(), (std::vector<std::string>{"ThrowAni", "PlayThrowSfx", "Tick", "Tick"}));
    ExpectHit(rec->hits[0], "ThrowAni", 0.25f, 0.25);
    ExpectHit(rec->hits[1], "PlayThrowSfx", 0.75f, 0.75);
    // Wait starts exactly at 1.0 (the rest of that frame carries over) and loops every 0.5 s.
    ExpectHit(rec->hits[2], "Tick", 0.1f, 1.1);
    // The second loop's Tick is at 0.5 + 0.1 = 0.6 s of state time, since the state's time keeps
    // growing across loops.
    ExpectHit(rec->hits[3], "Tick", 0.6f, 1.6);
    EXPECT_EQ(rec->hits[2].state, "Wait");
    EXPECT_EQ(State(), "Wait");
    // Counted from 1.0 s exactly, which would drift by part of a frame if the remainder were
    // dropped at the transition.
    EXPECT_NEAR(StateTime(), Time::time() - 1.0, 1e-5);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Wait"));
    EXPECT_FLOAT_EQ(anim->GetCurrentClipLength(), 0.5f);
}

TEST_F(AnimatorTest, ClipValuesReachTransformAndAnimatableComponents) {
    Engine::RunFor(0.5);
    // The x curve runs from 0 to 100 in one second, so x is 100 times the elapsed time.
    EXPECT_NEAR(cat->transform()->localPosition().x, 100 * Time::time(), 1e-3);
    EXPECT_EQ(sprite->sprite, "rod_1");
    Engine::RunFor(0.75);  // in Wait: x keeps Cast's end value, y follows Wait
    EXPECT_FLOAT_EQ(cat->transform()->localPosition().x, 100.f);
    // Wait raises y by 50 in 0.5 s, which is 100 per second. At 1.25 s the state is 0.25 s old,
    // still in its first loop, so y is about 25.
    EXPECT_NEAR(cat->transform()->localPosition().y, 100 * StateTime(), 1e-3);
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateCanUseItAndIsConsumedOnce) {
    Engine::RunFor(0.5);
    anim->SetTrigger("TakeTheBait");  // Cast has no transition on it: it stays set
    Engine::RunFor(0.6);
    // Cast → Wait at 1.0, and in the same moment Wait → Lift on the pending trigger.
    std::vector<std::string> names = rec->Names();
    ASSERT_EQ(names, (std::vector<std::string>{"ThrowAni", "PlayThrowSfx", "LiftAniStart"}));
    ExpectHit(rec->hits[2], "LiftAniStart", 0.f, 1.0);
    // Lift runs from 1.0 to 1.4 s, and at 2.0 s Cast is about 0.6 s into its second pass.
    Engine::RunFor(0.4 + 0.5);  // Lift → Cast by exit time; the trigger was used up
    EXPECT_EQ(State(), "Cast");
    // Now at 3.0 s, with Cast finished at 2.4 s. A trigger that was still set would have carried
    // the cat straight on into Lift, so staying in Wait proves it was consumed.
    Engine::RunFor(1.0);
    EXPECT_EQ(State(), "Wait");
}

TEST_F(AnimatorTest, TriggerSetDuringAStateFiresThatFrame) {
    Engine::RunFor(1.2);
    ASSERT_EQ(State(), "Wait");
    anim->SetTrigger("TakeTheBait");
    double before = Time::time();
    Engine::Step();
    EXPECT_EQ(State(), "Lift");
    ASSERT_EQ(rec->hits.back().name, "LiftAniStart");
    EXPECT_NEAR(rec->hits.back().frameTime, before + kFrame, 1e-6);
    // The transition is taken before the frame's time is spent, so Lift receives the whole step.
    EXPECT_NEAR(StateTime(), kFrame, 1e-5);
}

TEST_F(AnimatorTest, NegativeNormalizedTimeWaitsBeforeANonLoopingClipAndWrapsALoopingOne) {
    // A start of -0.5 on a one-second clip means a wait of half a second before the clip proper
    // begins.
    anim->Play("Cast", 0, -0.5f);
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, -0.5f);
    // The clip time is now about -0.1 s, still before the start.
    Engine::RunFor(0.4);
    EXPECT_TRUE(rec->hits.empty());
    EXPECT_FLOAT_EQ(cat->transform()->localPosition().x, 0.f) << "held at the first frame";
    // After 0.9 s in total the clip is at 0.4 s, past ThrowAni at 0.25 s. That event is due 0.5 +
    // 0.25 = 0.75 s after the test began.
    Engine::RunFor(0.5);
    ASSERT_EQ(rec->Names(), (std::vector<std::string>{"ThrowAni"}));
    ExpectHit(rec->hits[0], "ThrowAni", 0.25f, 0.75);

    anim->Play("Wait", 0, -0.2f);  // a looping clip shows its tail: 0.8 of 0.5 s
    Engine::Step();
    // One frame adds (1/60) / 0.5 = 0.033 to the normalized time, so y is about 50 x 0.833 = 41.7.
    EXPECT_NEAR(cat->transform()->localPosition().y, 50 * (0.8 + kFrame / 0.5), 1e-3);
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsTheCurrentStateAndRestartsAnother) {
    Engine::RunFor(0.5);
    anim->Play("Cast");
    EXPECT_NEAR(StateTime(), 0.5, 1e-5) << "already playing: keeps its time";
    // An explicit time forces a restart even when the state is already playing.
    anim->Play("Cast", 0, 0.f);
    EXPECT_FLOAT_EQ(StateTime(), 0.f);
    anim->Play("Wait");
    EXPECT_EQ(State(), "Wait");
    EXPECT_FLOAT_EQ(StateTime(), 0.f);
    anim->Play("Nowhere");
    // Asked twice on purpose: the state stays as it was and the warning is logged for the first
    // request only.
    anim->Play("Nowhere");
    EXPECT_EQ(State(), "Wait");
    int warnings = 0;
    for (auto& e : log) warnings += e.text.find("'Nowhere' could not be found") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    struct Case {
        float animatorSpeed, mul;
        double throwAt;
    };
    for (Case c : {Case{1, 1, 0.25}, Case{2, 1, 0.125}, Case{1, 0.5f, 0.5}, Case{2, 2, 0.0625}}) {
        // Each case restarts Cast at zero, since the previous one left it just past ThrowAni.
        anim->Play("Cast", 0, 0.f);
        anim->SetSpeed(c.animatorSpeed);
        anim->SetFloat("Mul", c.mul);
        rec->hits.clear();
        double start = Time::time();
        while (rec->hits.empty()) Engine::Step();
        EXPECT_NEAR(rec->hits[0].frameTime - start, c.throwAt, kFrame + 1e-6) << c.animatorSpeed << " x " << c.mul;
        // Speed changes when the event arrives, not the clip time it reports.
        EXPECT_NEAR(rec->hits[0].stateTime, 0.25, 1e-5);
    }
}

TEST_F(AnimatorTest, ScaledAnimatorStopsAtTimeScaleZeroAndUnscaledOneGoesOn) {
    // A second object with the same controller but the unscaled clock, run side by side with the
    // fixture's scaled one.
    GameObject* other = GameObject::Create("other");
    auto* rec2 = other->AddComponent<Recorder>();
    auto* unscaled = other->AddComponent<Animator>();
    unscaled->updateMode = AnimatedComponent::UpdateMode::UnscaledTime;
    unscaled->SetController(Controller(kCat));
    Time::SetTimeScale(0);
    // Half a second still passes on the unscaled clock, enough for ThrowAni at 0.25 s but not for
    // PlayThrowSfx at 0.75 s.
    Engine::RunFor(0.5);
    EXPECT_TRUE(rec->hits.empty());
    EXPECT_EQ(rec2->Names(), (std::vector<std::string>{"ThrowAni"}));
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
    anim->SetController(Controller(R"({"clips": {"c": {"length": 0.1, "loop": true,
        "events": [{"time": 0.05, "function": "Nobody"}]}},
        "layers": [{"states": [{"name": "S", "clip": "c"}]}]})"));
    // The 0.1 s loop reaches its event about ten times, yet one warning is expected.
    Engine::RunFor(1.0);
    int warnings = 0;
    for (auto& e : log) warnings += e.text.find("'Nobody'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, RebindRestoresDefaultsAndRestarts) {
    // Set before the first frame, so 7 is the value the animator finds before its curves first
    // write x, and the value Rebind must bring back.
    cat->transform()->SetLocalPosition({7, 0, 0});
    Engine::RunFor(0.6);
    ASSERT_EQ(sprite->sprite, "rod_1");
    anim->Rebind();
    EXPECT_FLOAT_EQ(cat->transform()->localPosition().x, 7.f);
    // Rebind also restores properties of child components, here the sprite name the FakeSprite
    // started with.
    EXPECT_EQ(sprite->sprite, "none");
    EXPECT_EQ(State(), "Cast");
    EXPECT_FLOAT_EQ(StateTime(), 0.f);
}

TEST_F(AnimatorTest, DeactivationRestartsFromTheDefaultStateUnlessKept) {
    // Both settings run on the same cat, so each pass first puts it into Wait at time zero.
    for (bool keep : {false, true}) {
        anim->keepStateOnDisable = keep;
        anim->Play("Wait", 0, 0.f);
        Engine::RunFor(0.2);
        cat->SetActive(false);
        // Time spent inactive must not count: the kept state is still at about 0.2 s afterwards,
        // not 0.7 s.
        Engine::RunFor(0.5);
        cat->SetActive(true);
        EXPECT_EQ(State(), keep ? "Wait" : "Cast") << keep;
        if (keep) {
            EXPECT_NEAR(StateTime(), 0.2, kFrame);
        }
    }
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    anim->SetEnabled(false);
    Engine::RunFor(0.5);
    EXPECT_TRUE(rec->hits.empty());
    anim->SetEnabled(true);
    // ThrowAni is due 0.25 s into Cast, so it appears only once the enabled time, without the
    // disabled half second, passes that point.
    Engine::RunFor(0.3);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"ThrowAni"}));
}

namespace {
// Jumps the animator elsewhere from inside an event.
class Jumper : public ComponentT<Jumper> {
public:
    // Replaces the current state while the animator is still handling the event that called it.
    void ThrowAni() { GetComponent<Animator>()->Play("Lift", 0, 0.f); }
};
}  // namespace

TEST_F(AnimatorTest, PlayFromAnEventStopsTheRestOfTheOldStatesFrame) {
    Methods::Add<Jumper>("ThrowAni", &Jumper::ThrowAni);
    // Jumper sits beside the Recorder, and both have a method registered for ThrowAni. The one
    // event therefore reaches both: the Recorder notes it and Jumper switches the state to Lift,
    // whose own event at time zero follows.
    cat->AddComponent<Jumper>();
    anim->SetSpeed(10);  // 1/6 s of the clip a frame: ThrowAni and PlayThrowSfx fall in the second frame
    Engine::RunFrames(3);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"ThrowAni", "LiftAniStart"}))
        << "PlayThrowSfx of the left state never fires";
}

TEST_F(AnimatorTest, ClonesAnimateOnTheirOwn) {
    // The detached template carries the controller and Recorder but does not run itself, so its
    // hit list must stay empty.
    auto tmpl = GameObject::CreateDetached("tmpl");
    tmpl->AddComponent<Recorder>();
    tmpl->AddComponent<Animator>()->SetController(Controller(kCat));
    GameObject* a = GameObject::Instantiate(*tmpl);
    Engine::RunFor(0.5);
    GameObject* b = GameObject::Instantiate(*tmpl);
    Engine::RunFor(0.4);
    // The first clone is 0.9 s old and has passed both Cast events; the second is 0.4 s old and
    // has passed only ThrowAni. Shared playback state would make the two lists agree.
    EXPECT_EQ(a->GetComponent<Recorder>()->Names(), (std::vector<std::string>{"ThrowAni", "PlayThrowSfx"}));
    EXPECT_EQ(b->GetComponent<Recorder>()->Names(), (std::vector<std::string>{"ThrowAni"}));
    EXPECT_TRUE(tmpl->GetComponent<Recorder>()->hits.empty());
}

TEST(AnimatorControllerFormat, BadDataIsReportedByName) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each JSON text breaks one rule, and its message must name the offending clip, state or
    // parameter, or state the broken rule.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A", "clip": "x"}]}]})", "unknown clip 'x'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
         "unknown state 'B'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "p"}]}]}]})", "unknown parameter 'p'"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "needs an exit time or a condition"},
        {R"({"parameters": [{"name": "p", "type": "colour"}], "layers": []})", "unknown parameter type"},
    };
    for (auto& c : cases) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(c.json));
            // Reached only when the parser accepts the text; a rejection arrives as an exception
            // and is checked below.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// A binding remembers each curve's target; a clip whose curves now name other targets (the
// same clip object edited, or a new clip where an old one was) is bound afresh, and the values
// found before the first write are read again after each restore.
TEST_F(AnimatorTest, ABindingFollowsAClipsCurvesAndRereadsDefaultsAfterARestore) {
    GameObject* reel = GameObject::Create("reel", cat->transform());
    rod->transform()->SetLocalPosition({1, 0, 0});
    reel->transform()->SetLocalPosition({0, 2, 0});
    // A single key at time zero makes the curve constant, so a later read shows plainly which
    // curve wrote the value. The kind is parsed from the property name because the curve is filled
    // by hand here, not by the JSON loader.
    auto curve = [](const char* path, const char* property, float value) {
        AnimCurve c;
        c.path = path;
        c.property = property;
        c.kind = ParseAnimProperty(property);
        c.keys = {{0, value}};
        return c;
    };
    AnimationClip clip;
    clip.length = 1;
    clip.curves = {curve("rod", "localPosition.x", 5)};
    ClipBinding binding;
    binding.Apply(*cat, clip, 0);
    EXPECT_FLOAT_EQ(rod->transform()->localPosition().x, 5);

    // The same clip object with the same number of curves: a binding that compared only the clip's
    // address or curve count would go on writing to the rod.
    clip.curves = {curve("reel", "localPosition.y", 7)};
    binding.Apply(*cat, clip, 0);
    EXPECT_FLOAT_EQ(reel->transform()->localPosition().y, 7);
    // Binding afresh does not undo what the old curves wrote; only a restore does.
    EXPECT_FLOAT_EQ(rod->transform()->localPosition().x, 5);

    // The restore covers both targets, including the rod, which the clip no longer names.
    binding.RestoreDefaults(*cat);
    EXPECT_FLOAT_EQ(rod->transform()->localPosition().x, 1);
    EXPECT_FLOAT_EQ(reel->transform()->localPosition().y, 2);

    // Moved between a restore and the next write, so the remembered default must become 3; a value
    // kept from the first binding would restore 2.
    reel->transform()->SetLocalPosition({0, 3, 0});
    binding.Apply(*cat, clip, 0);
    EXPECT_FLOAT_EQ(reel->transform()->localPosition().y, 7);
    binding.RestoreDefaults(*cat);
    EXPECT_FLOAT_EQ(reel->transform()->localPosition().y, 3);
}
