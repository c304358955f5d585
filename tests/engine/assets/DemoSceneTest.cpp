// A short demo scene run headless: an animated sprite driven by an animator
// loaded from the catalogue, a body falling onto the ground, and a sound.
#include <set>

#include "engine/anim/Animatable.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {
// Stands in for the render side's sprite renderer: remembers the frames it was given.
class DemoSprite : public ComponentT<DemoSprite>, public IAnimatable {
public:
    std::string frame;
    std::vector<std::string> frames;
    // Takes only the property named "sprite" and answers false for other names. The value must
    // hold a string, because std::get throws on another alternative.
    bool SetAnimatedProperty(std::string_view p, const AnimValue& v) override {
        if (p != "sprite") return false;
        frame = std::get<std::string>(v);
        // Repeats of the current frame collapse, so the list records changes: frame_0, frame_0,
        // frame_1 is stored as two entries, and a loop coming back to frame_0 adds a third.
        if (frames.empty() || frames.back() != frame) frames.push_back(frame);
        return true;
    }
    bool GetAnimatedProperty(std::string_view p, AnimValue& out) const override {
        if (p != "sprite") return false;
        out = frame;
        return true;
    }
};

// Sits on both Blinker and Crate, and each instance has its own counters: the test reads blinks
// and landings from Blinker and bumps from Crate.
class DemoEvents : public ComponentT<DemoEvents>, public PhysicsListener {
public:
    int blinks = 0, landings = 0, bumps = 0;
    void OnBlink() { ++blinks; }
    void OnLanded() { ++landings; }
    void OnCollisionEnter2D(const Collision2D&) override { ++bumps; }
};

// Loads the demo's animator and sound, then starts them.
class DemoDirector : public ComponentT<DemoDirector> {
public:
    int loaded = 0;
    // Both callbacks capture this, so the director has to stay alive until the two loads have
    // answered.
    void Start() override {
        Catalogue::LoadAsync<AnimatorController>(
            "Assets/demo/demo.controller.json", [this](std::shared_ptr<const AnimatorController> c, const LoadResult&) {
                // The target is looked up when the answer arrives, by the name BuildDemo gave it,
                // so a rename there has to be repeated here.
                GameObject::Find("Blinker")->GetComponent<Animator>()->SetController(c);
                ++loaded;
            });
        Catalogue::LoadAsync<AudioClip>("Assets/demo/beep.wav", [this](std::shared_ptr<const AudioClip> c, const LoadResult&) {
            auto* speaker = GameObject::Find("Speaker")->GetComponent<AudioSource>();
            speaker->clip = c;
            speaker->Play();
            ++loaded;
        });
    }
};

// Each object gets its components while detached and is then moved into the scene. The local
// pointer is empty after the move and must not be used again.
void BuildDemo(Scene& scene) {
    auto blinker = GameObject::CreateDetached("Blinker");
    blinker->AddComponent<DemoSprite>();
    blinker->AddComponent<DemoEvents>();
    blinker->AddComponent<Animator>();
    scene.AddRoot(std::move(blinker));

    auto ground = GameObject::CreateDetached("Ground");
    // The centre is at -100 and the box is 20 high, so the surface the crate lands on is at -90.
    ground->transform()->SetPosition({0, -100});
    ground->AddComponent<BoxCollider2D>()->SetSize({600, 20});
    scene.AddRoot(std::move(ground));

    auto crate = GameObject::CreateDetached("Crate");
    // At x = 40 the crate is well inside the ground's span of -300 to 300, so it falls straight
    // onto it.
    crate->transform()->SetPosition({40, 300});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>()->SetSize({40, 40});
    crate->AddComponent<DemoEvents>();
    scene.AddRoot(std::move(crate));

    auto speaker = GameObject::CreateDetached("Speaker");
    speaker->AddComponent<AudioSource>();
    scene.AddRoot(std::move(speaker));

    auto director = GameObject::CreateDetached("Director");
    director->AddComponent<DemoDirector>();
    scene.AddRoot(std::move(director));
}
}  // namespace

TEST_F(EngineTest, DemoSceneAnimatesFallsAndPlaysHeadless) {
    Audio::SetMuted(true);  // as --mute: the same state, no device
    // The two names are registered before the scene loads, so they can be found by the time a clip
    // plays.
    Methods::Add<DemoEvents>("OnBlink", &DemoEvents::OnBlink);
    Methods::Add<DemoEvents>("OnLanded", &DemoEvents::OnLanded);
    Catalogue::SetRoot("");
    SceneManager::Register("Demo", BuildDemo);
    // Starts as Failed so that a callback that never runs fails the assertion below.
    SceneLoadStatus status = SceneLoadStatus::Failed;
    Catalogue::LoadSceneAsync(Catalogue::SceneAddress("Demo"), [&](SceneLoadStatus s) { status = s; });
    Engine::Step();
    ASSERT_EQ(status, SceneLoadStatus::Succeeded);

    Engine::RunFrames(3);  // Start, then the loads answer
    auto* director = GameObject::Find("Director")->GetComponent<DemoDirector>();
    // Stops the test here if either load is unanswered, since the later checks need both the
    // controller and the clip.
    ASSERT_EQ(director->loaded, 2);
    auto* speaker = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    EXPECT_TRUE(speaker->isPlaying());

    Engine::RunFor(1.0);
    GameObject* blinker = GameObject::Find("Blinker");
    auto* sprite = blinker->GetComponent<DemoSprite>();
    auto* events = blinker->GetComponent<DemoEvents>();
    EXPECT_FALSE(speaker->isPlaying()) << "a 0.25 s beep";
    // At least four changes must be recorded before the list is indexed.
    ASSERT_GE(sprite->frames.size(), 4u);
    EXPECT_EQ(sprite->frames[0], "Assets/demo/frame_0.png");
    EXPECT_EQ(sprite->frames[1], "Assets/demo/frame_1.png");
    EXPECT_EQ(events->blinks, 2) << "at 0.25 s and 0.75 s of the loop";

    blinker->GetComponent<Animator>()->SetTrigger("Jump");
    // One second has to cover the whole jump: the landing event, the return to Blink and the scale
    // going back to 1.
    Engine::RunFor(1.0);
    EXPECT_EQ(events->landings, 1);
    EXPECT_TRUE(blinker->GetComponent<Animator>()->GetCurrentAnimatorStateInfo().IsName("Blink"));
    EXPECT_FLOAT_EQ(blinker->transform()->localScale().y, 1.f);

    GameObject* crate = GameObject::Find("Crate");
    // Ground centre -100, plus half its height 10, plus half the crate's height 20, gives a
    // resting centre of -70.
    EXPECT_NEAR(crate->transform()->position().y, -100 + 10 + 20, 1.5) << "fell and rests on the ground";
    // Resting on the ground must not count as entering the collision again.
    EXPECT_EQ(crate->GetComponent<DemoEvents>()->bumps, 1);
    // The mute switch is static, so it is put back for the tests that follow.
    Audio::SetMuted(false);
}
