/*
 * Exercises the asset catalogue: how files become addresses and labels, how loads answer, and how
 * use counts govern the cached copies. One fixture reads the demo assets, the other writes a small
 * folder tree of its own and points the catalogue at it. Asynchronous loads answer through
 * callbacks on a later frame, so those tests step the engine before reading results; LoadNow
 * answers at once. Failures are expected as results carrying a reason, not as exceptions.
 */
#include "engine/assets/Catalogue.h"

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// The catalogue over the installed demo assets (the build tree's assets link).
class CatalogueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This also replaces any root chosen by an earlier test.
        Catalogue::SetRoot("");  // default: assets beside the executable
    }
    void TearDown() override {
        // Drops the templates a test registered, so they do not leak into the next one.
        Templates::Clear();
        EngineTest::TearDown();
    }
    // Runs frames until `done` or 10 frames passed.
    template <class Pred>
    int FramesUntil(Pred done) {
        int n = 0;
        // The limit keeps a callback that does not arrive from hanging the run; callers must then
        // check that the answer came.
        while (!done() && n < 10) {
            Engine::Step();
            ++n;
        }
        return n;
    }
};

// A catalogue over files made by the test.
class CatalogueFilesTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        dir = fs::path(::testing::TempDir()) / ("catalogue_" + std::to_string(::getpid()));
        // Removes leftovers from an earlier process with the same id, which would otherwise add
        // addresses to the lists.
        fs::remove_all(dir);
        for (const char* f : {"configs/Fg_fish.json", "configs/Fg_bait.json", "configs/old/Fg_fish.json",
                              "Images/Fishs/fish_1.png", "Images/UI/Pages/deep/a.png", "Images/readme.md",
                              ".hidden/x.json", "notes.txt"})
            Write(f, "{}");
        // A single star matches within one folder and a double star at any depth, so configs
        // leaves out configs/old while images reaches UI/Pages/deep.
        Write("labels.json", R"({"configs": ["configs/*.json"], "images": ["Images/**/*.png"], "all": ["**"]})");
        // Set after the files and labels are written, so the catalogue finds the complete tree.
        Catalogue::SetRoot(dir.string());
    }
    void TearDown() override {
        fs::remove_all(dir);
        CatalogueTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) {
        // Creates missing parent folders first, because opening a stream does not create them.
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};
}  // namespace

TEST_F(CatalogueFilesTest, FilesMapToAddressesAndFoldersToLabels) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Catalogue::AddressesOf("configs"), (V{"Assets/configs/Fg_bait.json", "Assets/configs/Fg_fish.json"}))
        << "one folder deep, sorted";
    EXPECT_EQ(Catalogue::AddressesOf("images"), (V{"Assets/Images/Fishs/fish_1.png", "Assets/Images/UI/Pages/deep/a.png"}));
    // The six are three config files, two pictures and notes.txt. The hidden JSON, the label file
    // and the readme are left out.
    EXPECT_EQ(Catalogue::AddressesOf("all").size(), 6u) << "hidden folders, labels.json and unknown kinds are no assets";
    EXPECT_EQ(Catalogue::KindOf("Assets/notes.txt"), AssetKind::Text);
    EXPECT_FALSE(Catalogue::Exists("Assets/Images/readme.md"));
    EXPECT_FALSE(Catalogue::Exists("assets/configs/Fg_fish.json")) << "addresses begin with Assets/";
    EXPECT_EQ(Catalogue::AddressesOf("Assets/notes.txt"), (V{"Assets/notes.txt"})) << "an address is its own key";
    EXPECT_TRUE(Catalogue::AddressesOf("nothing").empty());
}

// The root may be written with a trailing slash, dot folders or through a folder link:
// the addresses stay those of the files under it.
TEST_F(CatalogueFilesTest, AddressesDoNotDependOnHowTheRootIsWritten) {
    fs::path link = dir.string() + "_link";
    // A link left behind by an interrupted run would make creating the new one fail.
    fs::remove(link);
    fs::create_directory_symlink(dir, link);
    // Three spellings of the same folder: a trailing slash, a detour through configs and back, and
    // the symbolic link.
    for (const std::string& root : {dir.string() + "/", dir.string() + "/./configs/..", link.string()}) {
        Catalogue::SetRoot(root);
        EXPECT_EQ(Catalogue::AddressesOf("configs"),
                  (std::vector<std::string>{"Assets/configs/Fg_bait.json", "Assets/configs/Fg_fish.json"}))
            << root;
        EXPECT_TRUE(Catalogue::Exists("Assets/Images/UI/Pages/deep/a.png")) << root;
    }
    fs::remove(link);
}

TEST_F(CatalogueFilesTest, LabelLoadReturnsEachAssetOnceAndNamesTextsByStem) {
    MultiLoadResult got;
    int calls = 0;
    // The label is given twice and one of its two files again by address, yet the result must hold
    // two assets and the callback must run once.
    Catalogue::LoadAllAsync({"configs", "Assets/configs/Fg_fish.json", "configs"}, [&](const MultiLoadResult& r) {
        got = r;
        ++calls;
    });
    EXPECT_EQ(calls, 0) << "never answers inside the call";
    FramesUntil([&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got.ok) << got.error;
    ASSERT_EQ(got.assets.size(), 2u);
    std::vector<std::string> names;
    for (auto& a : got.assets) names.push_back(a.As<TextAsset>()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fg_bait", "Fg_fish"}));
    // Results follow the sorted addresses, so index 1 is Fg_fish.
    EXPECT_EQ(got.assets[1].As<TextAsset>()->text, "{}");
    // Overlapping keys in one load count as one use, so a single release is enough to give it
    // back.
    EXPECT_EQ(Catalogue::UseCount("Assets/configs/Fg_fish.json"), 1);
}

TEST_F(CatalogueFilesTest, AMissingKeyFailsTheWholeLoadAndKeepsNothing) {
    MultiLoadResult got;
    bool answered = false;
    // The configs label alone would load; the one missing address must fail the request as a
    // whole.
    Catalogue::LoadAllAsync({"configs", "Assets/configs/Fg_missing.json"}, [&](const MultiLoadResult& r) {
        got = r;
        answered = true;
    });
    FramesUntil([&] { return answered; });
    ASSERT_TRUE(answered);
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("Fg_missing"), std::string::npos);
    EXPECT_TRUE(got.assets.empty());
    // A failed load hands out no assets, so the caller has nothing to release and no use may
    // remain counted.
    EXPECT_EQ(Catalogue::UseCount("Assets/configs/Fg_fish.json"), 0);
}

TEST_F(CatalogueTest, MissingAddressAndWrongKindReportFailure) {
    std::vector<LoadResult> results;
    Catalogue::LoadAsync("Assets/demo/nope.png", [&](const LoadResult& r) { results.push_back(r); });
    // The file exists but holds text, so asking for it as a Sprite must give a null pointer and an
    // error, not a wrongly typed asset.
    Catalogue::LoadAsync<Sprite>("Assets/demo/hello.json", [&](std::shared_ptr<const Sprite> s, const LoadResult& r) {
        EXPECT_FALSE(s);
        results.push_back(r);
    });
    EXPECT_TRUE(results.empty());
    // A single frame delivers both answers, in the order the loads were requested.
    Engine::Step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].address, "Assets/demo/nope.png");
    EXPECT_FALSE(results[1].ok);
    EXPECT_NE(results[1].error.find("not a sprite"), std::string::npos) << results[1].error;
}

TEST_F(CatalogueTest, DecodesTheDemoKinds) {
    auto png = Catalogue::LoadNow("Assets/demo/frame_1.png").asset.As<Sprite>();
    ASSERT_TRUE(png);
    EXPECT_EQ(png->name, "frame_1");
    EXPECT_EQ(png->size, Vector2(16, 16));
    EXPECT_EQ(png->texture->PixelAt(3, 3), 0x2060ffffu);
    EXPECT_EQ(png->address, "Assets/demo/frame_1.png");

    auto svg = Catalogue::LoadNow("Assets/demo/cat.svg").asset.As<Sprite>();
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->size, Vector2(40, 20));
    EXPECT_EQ(svg->texture->PixelAt(20, 10), 0xffcc00ffu);
    // Released first, because a copy still in use would be returned again at its old size of 40 x
    // 20 instead of being drawn at the new scale.
    Catalogue::Release("Assets/demo/cat.svg");
    Catalogue::SetSvgScale(2);
    EXPECT_EQ(Catalogue::LoadNow("Assets/demo/cat.svg").asset.As<Sprite>()->size, Vector2(80, 40)) << "reloaded at scale 2";
    // The scale is shared by the whole catalogue, so it goes back to 1 for later loads.
    Catalogue::SetSvgScale(1);

    auto clip = Catalogue::LoadNow("Assets/demo/beep.wav").asset.As<AudioClip>();
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3);
    EXPECT_EQ(clip->name(), "beep");

    auto ctrl = Catalogue::LoadNow("Assets/demo/demo.controller.json").asset.As<AnimatorController>();
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->name, "Demo");
    EXPECT_EQ(ctrl->layers[0].states.size(), 2u);
}

TEST_F(CatalogueTest, UseCountsDropTheCatalogueCopyButNotTheHoldersOne) {
    const std::string a = "Assets/demo/hello.json";
    auto first = Catalogue::LoadNow(a);
    auto second = Catalogue::LoadNow(a);
    // Compares the data pointers: the second load shares the first one's copy and only raises the
    // count.
    EXPECT_EQ(first.asset.data, second.asset.data) << "one copy while in use";
    EXPECT_EQ(Catalogue::UseCount(a), 2);
    // A use can be given back through the asset or through its address; the two calls take the
    // count from 2 to 0.
    Catalogue::Release(first.asset);
    Catalogue::Release(a);
    EXPECT_EQ(Catalogue::UseCount(a), 0);
    EXPECT_EQ(second.asset.As<TextAsset>()->name, "hello") << "still readable by its holder";
    // The count is already zero, so this release has no load to match it.
    Catalogue::Release(a);
    EXPECT_FALSE(log.empty()) << "an extra release is warned about";
    auto third = Catalogue::LoadNow(a);
    // The first result still holds the old copy, so its memory cannot have been reused and a
    // different pointer really means a new decode.
    EXPECT_NE(third.asset.data, first.asset.data) << "decoded anew";
}

namespace {
// A component for the template to carry, so that a clone can be checked for more than its name.
class Tip : public ComponentT<Tip> {
public:
    int shown = 0;
};
}  // namespace

TEST_F(CatalogueTest, TemplatesLoadByAddressAndStayClonableAfterRelease) {
    const std::string address = "Assets/Templates/Tips/FishTips.tmpl";
    // Registers a builder function under the address, so the template is produced by code and
    // needs no file below the root.
    Templates::Register(address, [] {
        auto g = GameObject::CreateDetached("FishTips");
        g->AddComponent<Tip>();
        return g;
    });
    // Labels can also be added at run time, without an entry in labels.json.
    Catalogue::AddLabel("tips", address);
    std::shared_ptr<const GameObject> tmpl;
    Catalogue::LoadAsync<GameObject>(address, [&](std::shared_ptr<const GameObject> g, const LoadResult& r) {
        EXPECT_TRUE(r.ok);
        tmpl = g;
    });
    Engine::Step();
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(Catalogue::AddressesOf("tips"), std::vector<std::string>{address});
    Catalogue::Release(address);  // a pool keeps cloning from it afterwards
    // The local shared pointer still owns the template after the release, which is what keeps
    // cloning from it valid.
    GameObject* tip = GameObject::Instantiate(*tmpl);
    EXPECT_EQ(tip->name(), "FishTips");
    EXPECT_TRUE(tip->GetComponent<Tip>());
}

TEST_F(CatalogueTest, ScenesLoadByAddressWithAStatus) {
    // Makes the scene known by name; its address is then built from the same name.
    SceneManager::Register("Main", [](Scene& s) { s.AddRoot(GameObject::CreateDetached("Game")); });
    std::vector<SceneLoadStatus> seen;
    Catalogue::LoadSceneAsync(Catalogue::SceneAddress("Main"), [&](SceneLoadStatus s) { seen.push_back(s); });
    Catalogue::LoadSceneAsync("Assets/Scenes/Nowhere.scene", [&](SceneLoadStatus s) { seen.push_back(s); });
    // An address outside the scene form must be answered too, although a registered scene's name
    // appears in it.
    Catalogue::LoadSceneAsync("Assets/Main", [&](SceneLoadStatus s) { seen.push_back(s); });
    EXPECT_TRUE(seen.empty());
    Engine::RunFrames(2);
    ASSERT_EQ(seen.size(), 3u);
    // Counts successes instead of checking positions, so the test does not depend on the order in
    // which the three requests are answered.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), SceneLoadStatus::Succeeded), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_TRUE(GameObject::Find("Game"));
}

TEST_F(CatalogueTest, BadControllerFileFailsWithItsReason) {
    auto dir = fs::path(::testing::TempDir()) / ("bad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The state names a clip that the file does not define, so the JSON is well formed but the
    // controller is invalid.
    std::ofstream(dir / "cat.controller.json") << R"({"layers": [{"states": [{"name": "A", "clip": "none"}]}]})";
    std::ofstream(dir / "broken.anim.json") << "{ not json";
    Catalogue::SetRoot(dir.string());
    auto r = Catalogue::LoadNow("Assets/cat.controller.json");
    EXPECT_FALSE(r.ok);
    // The parser's own message must survive into the load result, so that the faulty clip can be
    // found from the error.
    EXPECT_NE(r.error.find("unknown clip 'none'"), std::string::npos) << r.error;
    // Text that is not JSON must also end as a failed result and not as an exception reaching the
    // caller.
    EXPECT_FALSE(Catalogue::LoadNow("Assets/broken.anim.json").ok);
    fs::remove_all(dir);
}
