// What clips and tweens animate on the render side: sprite frames by address and
// colours of sprite renderers, UI graphics and canvas groups.
#include "engine/anim/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

class AnimatedPropertiesTest : public ScreenTest {};

TEST_F(AnimatedPropertiesTest, FramesAndColoursFollowTheirProperties) {
    GameObject* g = GameObject::Create("cat");
    auto* sr = g->AddComponent<SpriteRenderer>();
    ASSERT_TRUE(sr->SetAnimatedProperty("sprite", std::string("Assets/Images/Cat/cat_cast_1.png")));
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->address, "Assets/Images/Cat/cat_cast_1.png");
    SpriteHandle first = sr->sprite;
    sr->SetAnimatedProperty("sprite", std::string("Assets/Images/Cat/cat_cast_2.png"));
    sr->SetAnimatedProperty("sprite", std::string("Assets/Images/Cat/cat_cast_1.png"));
    EXPECT_EQ(sr->sprite, first);  // loaded once
    sr->SetAnimatedProperty("sprite", std::string("Assets/Images/Cat/no_such_frame.png"));
    EXPECT_FALSE(sr->sprite);
    EXPECT_FALSE(sr->SetAnimatedProperty("localPosition.x", 1.f));  // not a renderer property

    Canvas* c = MakeCanvas();
    Image* img = MakeImage("img", c->transform(), {0, 0}, {100, 100}, Color::white());
    auto* group = c->gameObject()->AddComponent<CanvasGroup>();
    img->SetAnimatedProperty("fillAmount", 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
    AnimValue v;
    ASSERT_TRUE(img->GetAnimatedProperty("color.g", v));
    EXPECT_FLOAT_EQ(AnimFloat(v), 1.f);

    // Tweens find the property on the object.
    Tween::Fade(img->gameObject(), 0.f, 0.5f, Ease::Linear);
    Tween::Property(g, "color.r", 0.f, 0.5f, Ease::Linear);
    Tween::Fade(c->gameObject(), 0.5f, 0.5f, Ease::Linear);
    Engine::RunFor(0.6);
    EXPECT_FLOAT_EQ(img->color.a, 0.f);
    EXPECT_FLOAT_EQ(sr->color.r, 0.f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Capture cap = Screenshot::CaptureNow();
    EXPECT_EQ(cap.At(320, 180).r, 40);  // the transparent image shows the empty-frame colour
}
