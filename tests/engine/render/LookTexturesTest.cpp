// Picture looks: the silhouette keeps only the alpha (white, so the tint colours it),
// the grey look keeps the brightness; plain pictures and render targets are drawn as
// they are, and a look's copy is made once.
#include <gtest/gtest.h>

#include "engine/render/LookTextures.h"
#include "engine/render/Textures.h"

namespace {

TEST(LookTextures, SilhouetteAndGreyCopiesOfAPicture) {
    const uint8_t rgba[] = {200, 40, 10, 255, 10, 200, 40, 128, 0, 0, 0, 0};
    engine::TexturePtr picture = engine::Textures::FromPixels(3, 1, rgba);
    struct Case {
        engine::PictureLook look;
        uint32_t first, second, third;  // 0xRRGGBBAA
    };
    for (const Case& c : {Case{engine::PictureLook::Silhouette, 0xFFFFFFFFu, 0xFFFFFF80u, 0xFFFFFF00u},
                          Case{engine::PictureLook::Grey, 0x545454FFu, 0x7C7C7C80u, 0x00000000u}}) {
        const engine::Texture* copy = engine::LookTextures::For(picture.get(), c.look);
        ASSERT_NE(copy, picture.get());
        EXPECT_EQ(copy->PixelAt(0, 0), c.first);
        EXPECT_EQ(copy->PixelAt(1, 0), c.second);
        EXPECT_EQ(copy->PixelAt(2, 0), c.third);
        EXPECT_EQ(engine::LookTextures::For(picture.get(), c.look), copy) << "made once";
    }
    EXPECT_EQ(engine::LookTextures::For(picture.get(), engine::PictureLook::Plain), picture.get());
    engine::TexturePtr target = engine::Textures::CreateTarget(4, 4);
    EXPECT_EQ(engine::LookTextures::For(target.get(), engine::PictureLook::Grey), target.get());
    EXPECT_EQ(engine::Material::Silhouette({0.2f, 0.2f, 0.2f, 1}).look, engine::PictureLook::Silhouette);
    EXPECT_EQ(engine::Material::Locked().look, engine::PictureLook::Grey);
    engine::LookTextures::Clear();
}

}  // namespace
