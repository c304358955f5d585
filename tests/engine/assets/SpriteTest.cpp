/*
 * Checks that pictures become the same RGBA pixels whether they are loaded singly, by label or in
 * a batch, using a plain SDL decode as the independent reference for single loads. The fixture
 * writes small pictures and a label file into a temporary folder and points the catalogue at it,
 * so files must exist before the root is set. Label loads are asynchronous and are answered by
 * stepping the engine once. The failure cases compare error texts and use counts as well as
 * results. The last test works on the game's own pictures instead of the temporary ones.
 */
#include "engine/assets/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Pixels as the plain SDL route gives them: decode, convert to RGBA, rows top first.
std::vector<uint8_t> ReferencePixels(const std::string& path) {
    // An unreadable file gives an empty list, which matches no decoded picture.
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {};
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, so they can be
    // compared one by one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::vector<uint8_t> px;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so each starts at a multiple of the pitch and only its w * 4 bytes
        // of pixels are copied.
        auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        px.insert(px.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return px;
}

// Pictures written by the test: RGBA, RGB and palette files with a colour key, a
// truncated PNG and a text file named .png, all under the "images" label.
class SpriteFilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        // Leftovers under the same name are removed first.
        dir = fs::path(::testing::TempDir()) / ("sprites_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Images");
        Save("Images/a_rgba.png", SDL_PIXELFORMAT_RGBA32, false);
        Save("Images/b_rgb.png", SDL_PIXELFORMAT_RGB24, false);
        Save("Images/c_palette.png", SDL_PIXELFORMAT_INDEX8, true);
        // The "bad" pattern matches nothing until WriteBroken fills the Bad folder.
        std::ofstream(dir / "labels.json") << R"({"images": ["Images/*.png"], "bad": ["Bad/*.png"]})";
        Catalogue::SetRoot(dir.string());
    }
    void TearDown() override {
        // The catalogue leaves the folder before it is deleted, and the base fixture is torn down
        // last, in reverse of SetUp.
        Catalogue::SetRoot("");
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    std::string Path(const std::string& rel) const { return (dir / rel).string(); }

    // A 7 × 5 picture of varied colours (and alpha where the format has it).
    void Save(const std::string& rel, Uint32 format, bool colourKey) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, format);
        if (s->format->palette) {
            SDL_Color colours[4] = {{255, 0, 0, 255}, {0, 200, 0, 255}, {10, 20, 250, 255}, {90, 90, 90, 255}};
            SDL_SetPaletteColors(s->format->palette, colours, 0, 4);
            // Palette entry 3 becomes the colour key, so the saved picture has transparent pixels
            // without an alpha channel.
            if (colourKey) SDL_SetColorKey(s, SDL_TRUE, 3);
        }
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Steps by pitch and bytes per pixel, so one loop serves all three formats.
                // Channel values wrap at 256: at x = 6, y = 4 the alpha is 222 + 44 + 180 = 446,
                // stored as 190.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
                // Walks through all four palette entries, so the colour-keyed one does occur, for
                // example at x = 3, y = 0.
                if (s->format->palette) *p = static_cast<uint8_t>((x + y) % 4);
                else
                    for (int c = 0; c < s->format->BytesPerPixel; ++c) p[c] = static_cast<uint8_t>(x * 37 + y * 11 + c * 60);
            }
        SDL_UnlockSurface(s);
        ASSERT_EQ(IMG_SavePNG(s, Path(rel).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // Beside the good pictures: a PNG cut short after its header, and text named .png.
    void WriteBroken() {
        std::ifstream in(Path("Images/a_rgba.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::create_directories(dir / "Bad");
        // The letters put a good picture before and after the two broken ones in name order, so
        // the failure comes in the middle of the label.
        fs::copy_file(Path("Images/a_rgba.png"), Path("Bad/a_good.png"));
        // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the picture's size
        // but break off 7 bytes into the next chunk. The temporary stream closes, and so writes
        // out, at the end of the statement.
        std::ofstream(Path("Bad/b_cut.png"), std::ios::binary) << bytes.substr(0, 40);
        std::ofstream(Path("Bad/c_text.png")) << "{}";
        fs::copy_file(Path("Images/b_rgb.png"), Path("Bad/d_good.png"));
        // The root is set again now that the folder holds more files than at SetUp.
        Catalogue::SetRoot(dir.string());
    }
    // Copies the result out of the callback, which refers to locals here and therefore has to run
    // during the single step below.
    MultiLoadResult LoadLabel(const std::string& label) {
        MultiLoadResult got;
        bool answered = false;
        Catalogue::LoadAllAsync({label}, [&](const MultiLoadResult& r) {
            got = r;
            answered = true;
        }, AssetKind::Sprite);
        Engine::Step();
        EXPECT_TRUE(answered) << "answered in the next frame, as a single load";
        return got;
    }
    fs::path dir;
};
}  // namespace

TEST_F(SpriteFilesTest, EveryPictureKindDecodesToThePlainRgbaPixelsAndItsSize) {
    for (const char* rel : {"Images/a_rgba.png", "Images/b_rgb.png", "Images/c_palette.png"}) {
        SCOPED_TRACE(rel);
        auto sprite = LoadSprite(Path(rel), "x");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->size, Vector2(7, 5));
        EXPECT_EQ(sprite->rect, (Rect{0, 0, 7, 5}));
        const std::vector<uint8_t> reference = ReferencePixels(Path(rel));
        EXPECT_EQ(sprite->texture->Pixels(), reference);
        // Let go, the pixels are read from the file and decoded again.
        sprite->texture->ReleasePixels();
        EXPECT_TRUE(sprite->texture->pixels.empty());
        ASSERT_EQ(reference.size(), 7u * 5 * 4);
        // The last pixel, row 4 and column 6, starts at byte (28 + 6) * 4 = 136 of 140. Using the
        // far corner shows up a wrong row length or row order.
        const uint8_t* corner = &reference[(4 * 7 + 6) * 4];
        // Red is in the top byte and alpha in the lowest. For the RGBA picture the corner is 10,
        // 70, 130, 190, which packs to 0x0A4682BE.
        EXPECT_EQ(sprite->texture->PixelAt(6, 4),
                  uint32_t(corner[0]) << 24 | uint32_t(corner[1]) << 16 | uint32_t(corner[2]) << 8 | corner[3]);
        EXPECT_EQ(sprite->texture->Pixels(), reference);
        // Once the file is gone, a let-go picture has no pixels and says why.
        sprite->texture->ReleasePixels();
        // Each pass has its own file, so deleting it does not disturb the next.
        fs::remove(Path(rel));
        std::vector<std::string> errors;
        int token = Debug::Subscribe([&](const LogEntry& e) {
            if (e.kind == LogKind::Error) errors.push_back(e.text);
        });
        EXPECT_TRUE(sprite->texture->Pixels().empty());
        EXPECT_EQ(sprite->texture->PixelAt(6, 4), 0u);
        // The listener refers to the local error list, so it is removed before that list goes out
        // of scope.
        Debug::Unsubscribe(token);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(Path(rel)), std::string::npos) << errors[0];
    }
}

TEST_F(SpriteFilesTest, ALabelLoadGivesTheSameSpritesAsLoadingThemOneByOne) {
    const auto addresses = Catalogue::AddressesOf("images");
    ASSERT_EQ(addresses.size(), 3u);
    std::vector<std::shared_ptr<const Sprite>> alone;
    for (auto& a : addresses) {
        alone.push_back(Catalogue::LoadNow(a).asset.As<Sprite>());
        // The shared pointer keeps the sprite while the catalogue's use is given back. Without the
        // release the use count checked below would be 2.
        Catalogue::Release(a);
    }
    MultiLoadResult got = LoadLabel("images");
    ASSERT_TRUE(got.ok) << got.error;
    ASSERT_EQ(got.assets.size(), addresses.size());
    // Starting at 0 also requires the first texture id to be above zero.
    uint64_t lastId = 0;
    for (size_t i = 0; i < addresses.size(); ++i) {
        SCOPED_TRACE(addresses[i]);
        auto s = got.assets[i].As<Sprite>();
        ASSERT_TRUE(s && alone[i]);
        EXPECT_EQ(s->address, addresses[i]);
        EXPECT_EQ(s->name, alone[i]->name);
        EXPECT_EQ(s->size, alone[i]->size);
        EXPECT_EQ(s->pivot, alone[i]->pivot);
        EXPECT_EQ(s->texture->Pixels(), alone[i]->texture->Pixels());
        EXPECT_GT(s->texture->id, lastId) << "texture ids follow the label's order";
        lastId = s->texture->id;
        EXPECT_EQ(Catalogue::UseCount(addresses[i]), 1);
    }
}

TEST_F(SpriteFilesTest, ABrokenPictureFailsTheLabelLoadWithTheFirstBrokenOnesReason) {
    WriteBroken();
    const std::string first = "Assets/Bad/b_cut.png";
    // Loading the broken picture by itself first supplies the exact text that the label load has
    // to repeat.
    const std::string alone = Catalogue::LoadNow(first).error;
    ASSERT_FALSE(alone.empty());
    EXPECT_NE(alone.find("cannot decode " + Path("Bad/b_cut.png")), std::string::npos) << alone;

    MultiLoadResult got = LoadLabel("bad");
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, alone) << "the same report as loading the first broken picture alone";
    EXPECT_TRUE(got.assets.empty());
    // A failed label load must not keep a use of the good pictures either.
    for (auto& a : Catalogue::AddressesOf("bad")) EXPECT_EQ(Catalogue::UseCount(a), 0) << a;

    // The good pictures still load afterwards, on their own or together.
    EXPECT_TRUE(Catalogue::LoadNow("Assets/Bad/d_good.png").ok);
    EXPECT_TRUE(LoadLabel("images").ok);
}

TEST(SpriteBatchTest, ABatchOfTheGamesPicturesMatchesDecodingEachAlone) {
    Catalogue::SetRoot("");
    std::vector<SpriteFile> files;
    auto addresses = Catalogue::AddressesOf("images");
    // More than 24 addresses also keep the step below at 1 or more; a step of 0 would loop
    // forever.
    ASSERT_GT(addresses.size(), 24u);
    // Samples the list evenly: 100 addresses give a step of 4 and 25 pictures. The first 7
    // characters, "Assets/", are cut from the address to form the file path.
    for (size_t i = 0; i < addresses.size(); i += addresses.size() / 24)
        files.push_back({Catalogue::root() + "/" + addresses[i].substr(7), addresses[i], nullptr, {}});
    // One missing file shows that a failure fills its own entry and leaves the others alone.
    files.push_back({Catalogue::root() + "/Images/nope.png", "nope", nullptr, {}});
    LoadSprites(files);
    for (auto& f : files) {
        SCOPED_TRACE(f.path);
        std::string error;
        auto alone = LoadSprite(f.path, f.name, 1, &error);
        EXPECT_EQ(f.error, error);
        // Both ways must agree on success or failure before the sprites are compared, as both
        // pointers are null for the missing file.
        ASSERT_EQ(static_cast<bool>(f.sprite), static_cast<bool>(alone));
        if (!alone) continue;
        EXPECT_EQ(f.sprite->size, alone->size);
        EXPECT_EQ(f.sprite->pixelsPerUnit, alone->pixelsPerUnit);
        EXPECT_EQ(f.sprite->texture->Pixels(), alone->texture->Pixels());
    }
}
