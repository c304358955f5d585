// The main scene holds every object its components find by name, path or tag, with
// every counted list as long as they index it, and its popup layers work with the
// popup layer.
#include <set>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/world/scene/SceneTestKit.h"
#include "world/scene/GameScenes.h"
#include "world/scene/MainScene.h"

using namespace engine;

namespace {
// Resolves the path through the root's transform and gives null when the root or any step of the
// path is missing, so callers can assert on one pointer. The camp tests count on it reaching
// children of the camp while the camp itself is inactive.
Transform* Under(const char* root, const std::string& path) {
    GameObject* r = GameObject::Find(root);
    return r ? r->transform()->Find(path) : nullptr;
}
}  // namespace

// Each test starts from a freshly built main scene: the kit loads the tables and a new game, the
// registrations supply the scene and its templates, and entering it starts the components.
class MainSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Registration must come before Enter, which loads the scene by its registered name. It
        // comes after the base SetUp, which has loaded the tables and the progress models by then.
        game::scene::RegisterScenes();
        game::scene::RegisterTemplates();
        Enter(game::scene::kMainSceneName);
        Engine::Step();  // the spot's template arrives
    }
};

TEST_F(MainSceneTest, BuildsWithoutErrors) { EXPECT_EQ(Errors(), 0) << FirstError(); }

TEST_F(MainSceneTest, CamerasCanvasAndLayersAreWhereThePopupLayerLooks) {
    ASSERT_NE(Camera::main(), nullptr);
    GameObject* uiCamera = GameObject::Find("UICamera");
    ASSERT_NE(uiCamera, nullptr);
    ASSERT_NE(uiCamera->GetComponent<Camera>(), nullptr);
    // The UI needs a camera of its own; the canvas below must refer to this one and not to the
    // main camera.
    EXPECT_NE(uiCamera->GetComponent<Camera>(), Camera::main());

    GameObject* ui = GameObject::Find("UI");
    ASSERT_NE(ui, nullptr);
    auto* canvas = ui->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.get(), uiCamera->GetComponent<Camera>());
    auto* scaler = ui->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The reference size equals the 1280 x 720 window the kit opens, so one canvas unit is one
    // pixel in these tests.
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1280);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 720);

    for (const char* tag : {"pageLayer", "lowTipLayer", "GuideLayer"}) {
        std::vector<GameObject*> tagged = GameObject::FindGameObjectsWithTag(tag);
        // A tag must lead to exactly one object, because a lookup by tag cannot tell two layers
        // apart. The layer must also be a direct child of the canvas object, not of something
        // nested in it.
        ASSERT_EQ(tagged.size(), 1u) << tag;
        EXPECT_EQ(tagged[0]->parentObject(), ui) << tag;
    }
    GameObject* lowTip = GameObject::Find("UI/LowTipLayer");
    ASSERT_NE(lowTip, nullptr);
    EXPECT_TRUE(lowTip->CompareTag("lowTipLayer"));
    ASSERT_NE(lowTip->GetComponent<Image>(), nullptr) << "the dimmer";
    // The dimmer component exists from the start but is switched off; opening a page turns it on,
    // as the last test here checks.
    EXPECT_FALSE(lowTip->GetComponent<Image>()->enabled());
    EXPECT_NE(GameObject::Find("EventSystem"), nullptr);
}

TEST_F(MainSceneTest, HudAnimationHasItsFourClips) {
    GameObject* ani = GameObject::Find("UI/HUD/ani");
    ASSERT_NE(ani, nullptr);
    auto* anim = ani->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"UIHide", "UIShow", "DialogFocus", "DialogFocusEnd"})
        EXPECT_NE(anim->GetClip(clip), nullptr) << clip;
    EXPECT_FALSE(anim->isPlaying()) << "the interface starts shown";
}

TEST_F(MainSceneTest, CampItemsHaveHitShapesOutlinesAndTheirNamedChildren) {
    for (const char* item : {"tank", "shop", "map", "upgrade", "merchant", "campfire", "newspaper"}) {
        Transform* t = Under("Main", std::string("Campsite/ClickItems/") + item);
        ASSERT_NE(t, nullptr) << item;
        EXPECT_NE(t->gameObject()->GetComponent<PolygonCollider2D>(), nullptr) << item;
        // The outline is asserted before it is used, since the next line dereferences it; it
        // starts hidden on each of the seven items.
        ASSERT_NE(t->Find("outline"), nullptr) << item;
        EXPECT_FALSE(t->Find("outline")->gameObject()->activeSelf()) << item;
    }
    EXPECT_NE(Under("Main", "Campsite/ClickItems/campfire/fire"), nullptr);
    EXPECT_NE(Under("Main", "Campsite/ClickItems/merchant/ChatSign"), nullptr);
    Transform* camp = Under("Main", "Campsite");
    ASSERT_NE(camp, nullptr);
    EXPECT_FALSE(camp->gameObject()->activeSelf()) << "the camp opens from the HUD";
}

TEST_F(MainSceneTest, CampListsAreAsLongAsTheirIndices) {
    // Decorations: 0 the tank, then prop 6500 + i for every camp prop of the item table (6501..).
    Transform* decorations = Under("Main", "Campsite/Decorations");
    ASSERT_NE(decorations, nullptr);
    // Eight children are the tank at 0 and at least seven props. The position is the key: child 7
    // must be prop_6507, so inserting or reordering a child shifts the props after it to wrong
    // ids.
    ASSERT_GE(decorations->childCount(), 8);
    EXPECT_EQ(decorations->GetChild(0)->gameObject()->name(), "tank");
    for (int i = 1; i < decorations->childCount(); ++i) {
        EXPECT_EQ(decorations->GetChild(i)->gameObject()->name(), "prop_" + std::to_string(6500 + i));
        EXPECT_FALSE(decorations->GetChild(i)->gameObject()->activeSelf());
    }
    Transform* medals = Under("Main", "Campsite/Medals");
    ASSERT_NE(medals, nullptr);
    // Medals are collected by name, so their order is free and further children are allowed; the
    // twelve names silver_0 to silver_5 and gold_0 to gold_5 must be there.
    std::set<std::string> names;
    for (int i = 0; i < medals->childCount(); ++i) names.insert(medals->GetChild(i)->gameObject()->name());
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(names.count("silver_" + std::to_string(k))) << k;
        EXPECT_TRUE(names.count("gold_" + std::to_string(k))) << k;
    }
}

TEST_F(MainSceneTest, PagesOpenOnThePageLayerBehindTheDimmer) {
    const std::string page = game::Main::prefabPaths()->PageShop;
    // Supplies a bare popup under the shop page's address, so the test exercises the layer and the
    // dimmer without the shop's own components.
    Templates::Register(page, [page] {
        auto g = GameObject::CreateDetachedWith<RectTransform>(page);
        g->SetActive(false);
        g->AddComponent<game::BaseScriptPopup>();
        return g;
    });
    game::Main::popMgr()->OpenPopup(page);
    GameObject* layer = GameObject::FindWithTag("pageLayer");
    // The page need not appear in the frame that asks for it. The loop stops as soon as the layer
    // has a child and gives up after five frames, leaving the assertion below to report the
    // failure.
    for (int i = 0; i < 5 && layer->children().empty(); ++i) Engine::Step();
    ASSERT_EQ(layer->children().size(), 1u);
    EXPECT_EQ(layer->children()[0]->name(), page);
    Image* dimmer = GameObject::Find("UI/LowTipLayer")->GetComponent<Image>();
    EXPECT_TRUE(dimmer->enabled());
    game::Main::popMgr()->ClosePopup(page);
    // No frame runs after ClosePopup, so the dimmer must go off within the call itself.
    EXPECT_FALSE(dimmer->enabled());
}
