// The renderer's copies of pictures: a picture not drawn for a few seconds of frames
// loses its copy, which is made again from its pixels when it is drawn next, giving
// the same frame; render targets keep theirs.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

class RendererCopiesTest : public ScreenTest {};

TEST_F(RendererCopiesTest, UnusedCopiesAreLetGoAndMadeAgainAlike) {
    MakeMainCamera({0.1f, 0.2f, 0.3f, 1});
    std::vector<uint8_t> px(31 * 19 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i % 4 == 3 ? 40 + i % 200 : i * 7);
    GameObject* g = GameObject::Create("picture");
    g->transform()->SetLocalScale({2.3f, 1.7f, 1});
    g->AddComponent<SpriteRenderer>()->sprite = Textures::SpriteOf(Textures::FromPixels(31, 19, px.data()), 20);
    TexturePtr target = Textures::CreateTarget(16, 16);
    Textures::SdlTexture(*target);

    Capture first = Screenshot::CaptureNow();
    const int drawn = Textures::GpuCount();
    g->SetActive(false);
    for (int i = 0; i < 400; ++i) Renderer::RenderFrame(true);
    EXPECT_EQ(Textures::GpuCount(), drawn - 1);  // the picture's copy went; the target's stayed
    g->SetActive(true);
    Capture again = Screenshot::CaptureNow();
    EXPECT_EQ(Textures::GpuCount(), drawn);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.MaxRgbDifference(again), 0);
}

// Pixels decoded from a file are let go once nothing has read them for a few seconds of
// frames, also while the screen shows nothing new (no frame is drawn then), and are
// decoded again alike when next drawn.
TEST_F(RendererCopiesTest, DecodedPixelsAreLetGoWhileNothingIsDrawn) {
    const std::string path = ::testing::TempDir() + "/renderer_copies_" + std::to_string(::getpid()) + ".png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 17, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    for (int i = 0; i < s->pitch * s->h; ++i) static_cast<uint8_t*>(s->pixels)[i] = static_cast<uint8_t>(i * 13 + 90);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    auto sprite = LoadSprite(path, "from_file");
    struct Gone {
        std::string path;
        ~Gone() { std::filesystem::remove(path); }
    } gone{path};
    ASSERT_TRUE(sprite && sprite->texture);

    MakeMainCamera({0.1f, 0.2f, 0.3f, 1});
    GameObject* g = GameObject::Create("picture");
    g->transform()->SetLocalScale({3.1f, 2.2f, 1});
    g->AddComponent<SpriteRenderer>()->sprite = sprite;
    Capture first = Screenshot::CaptureNow();
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(sprite->texture->pixels.empty()) << "decoded to be drawn";
    for (int i = 0; i < 300; ++i) Engine::Step();  // headless: nothing is drawn
    EXPECT_TRUE(sprite->texture->pixels.empty());
    Textures::DropAllGpuCopies();
    Capture again = Screenshot::CaptureNow();
    EXPECT_EQ(first.MaxRgbDifference(again), 0);
}
