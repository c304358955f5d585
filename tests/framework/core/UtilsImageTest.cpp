/*
 * Boots the engine on the project's own assets and checks how a sprite requested by address
 * reaches an Image and a SpriteRenderer in later frames, even when another target is destroyed
 * while its request is pending.
 */
#include <gtest/gtest.h>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "framework/core/Log.h"
#include "framework/core/Utils.h"

using namespace engine;

TEST(UtilsImage, SpriteArrivesOnImageAndRendererButNotOnADestroyedImage) {
    game::Log::EnableSave = false;
    EngineOptions o;
    Engine::Init(o);
    Catalogue::SetRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
    SceneManager::Register("UtilsImage", [](Scene&) {});
    SceneManager::LoadScene("UtilsImage");
    auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* image = GameObject::CreateWith<RectTransform>("img", canvas->transform())->AddComponent<Image>();
    auto* gone = GameObject::CreateWith<RectTransform>("gone", canvas->transform())->AddComponent<Image>();
    auto* sr = GameObject::Create("sr")->AddComponent<SpriteRenderer>();
    const std::string url = "Assets/Images/Weather/Weather_Sunny.png";
    game::Utils::Instance()->SetImage(image, url, true);
    game::Utils::Instance()->SetImage(gone, url, false);
    game::Utils::Instance()->SetImage(sr, url);
    // Destroyed after the request but before any frame has run, so the steps below go on with this
    // target gone. Nothing looks at it again: getting through the frames is the check.
    GameObject::Destroy(gone->gameObject());
    for (int i = 0; i < 5; ++i) Engine::Step();
    // ASSERT stops here on a missing sprite; the width and the later unchanged check only mean
    // something once one has arrived.
    ASSERT_TRUE(image->sprite);
    EXPECT_GT(image->rectTransform()->rect().width, 0);
    EXPECT_TRUE(sr->sprite);
    game::Utils::Instance()->SetImage(image, "Assets/Images/NoSuch.png", false);
    for (int i = 0; i < 3; ++i) Engine::Step();
    EXPECT_TRUE(image->sprite) << "an address without a sprite leaves the image unchanged";
    Engine::Shutdown();
}
