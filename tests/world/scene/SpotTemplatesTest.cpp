// The spot templates: the objects the spot's components find by name, the day clips
// that show the time band's picture and the weather's overlay, and the NPC leave.
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/PrefabPaths.h"
#include "tests/world/scene/SceneTestKit.h"
#include "world/camp/NpcControl.h"
#include "world/fishing/SprinkleBaitArea.h"
#include "world/scene/SpotTemplates.h"

using namespace engine;

namespace {
// Builds the key under which a spot is looked up, for example map 2003 becomes the address of
// Spot/Spot_2003.
std::string SpotAddress(int mapId) { return game::PrefabPaths::Address("Spot/Spot_" + std::to_string(mapId)); }

// Reads what the spot shows at a child path as the address of its sprite. A missing child yields a
// readable word, so a failed comparison names the problem and does not crash on a null pointer.
std::string SpriteOf(const GameObject& spot, const char* path) {
    Transform* t = spot.transform()->Find(path);
    if (!t) return "(none)";
    auto* sr = t->gameObject()->GetComponent<SpriteRenderer>();
    return sr && sr->sprite ? sr->sprite->address : "";
}
}  // namespace

class SpotTemplatesTest : public SceneTest {
protected:
    // Registers the spots anew for each test, because the kit's TearDown clears the templates. No
    // scene is entered here: the tests inspect a template directly or a copy made by Place.
    void SetUp() override {
        SceneTest::SetUp();
        game::scene::RegisterSpotTemplates();
    }
    // A spot placed in the scene, as the fishing controller places it.
    GameObject* Place(int mapId) {
        // The template is const and stays untouched; tests that play clips or activate friends
        // work on the instantiated copy. An unregistered map gives null, which callers assert on.
        const GameObject* t = Templates::Get(SpotAddress(mapId));
        return t ? GameObject::Instantiate(*t) : nullptr;
    }
};

TEST_F(SpotTemplatesTest, EverySpotHasItsPicturesWaterAndFriends) {
    // The friends of a map are listed by hand because their ids follow no single rule: 2001 and
    // 2002 interleave 802 to 805, while the later maps take consecutive pairs.
    const struct {
        int map;
        int npcs[2];
    } cases[] = {{2001, {802, 804}}, {2002, {803, 805}}, {2003, {806, 807}}, {2004, {808, 809}}, {2005, {810, 811}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const GameObject* spot = Templates::Get(SpotAddress(c.map));
        ASSERT_NE(spot, nullptr);
        const std::string prefix = "Spot_" + std::to_string(c.map) + "_";
        auto* anim = spot->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        // State names join the spot's name and the weather, such as Spot_2001_Sunny, and must
        // exist in layer 0, the layer the day clip is played on below.
        for (const char* w : {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"})
            EXPECT_TRUE(anim->HasState(0, prefix + w)) << w;
        Transform* water = spot->transform()->Find("Water");
        ASSERT_NE(water, nullptr);
        EXPECT_NE(water->gameObject()->GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_NE(water->Find("SprinkleFX"), nullptr);
        ASSERT_NE(water->Find("SprinkleAnim"), nullptr);
        EXPECT_NE(water->Find("SprinkleAnim")->gameObject()->GetComponent<Animator>(), nullptr);
        ASSERT_NE(spot->transform()->Find("Npcs")->gameObject()->GetComponent<game::NpcControl>(), nullptr);
        // The control's list must hold both friends, as having the children in the hierarchy does
        // not by itself put them in the list.
        EXPECT_EQ(spot->transform()->Find("Npcs")->gameObject()->GetComponent<game::NpcControl>()->npcs.size(), 2u);
        EXPECT_NE(water->gameObject()->GetComponent<game::SprinkleBaitArea>(), nullptr);
        for (int id : c.npcs) {
            Transform* npc = spot->transform()->Find("Npcs/" + std::to_string(id));
            ASSERT_NE(npc, nullptr) << id;
            EXPECT_FALSE(npc->gameObject()->activeSelf()) << "NPCs arrive later";
            for (const char* child : {"ChatSign", "img", "outline"}) EXPECT_NE(npc->Find(child), nullptr) << id << child;
            // Comparing two booleans checks both directions: 802 must have the second picture and
            // the other nine friends must not.
            EXPECT_EQ(npc->Find("img1") != nullptr, id == 802);
            EXPECT_NE(npc->gameObject()->GetComponent<Collider2D>(), nullptr) << "clicked through the world raycaster";
        }
    }
    EXPECT_EQ(Errors(), 0) << FirstError();
}

TEST_F(SpotTemplatesTest, DayClipShowsTheTimeBandAndTheWeather) {
    GameObject* spot = Place(2003);
    ASSERT_NE(spot, nullptr);
    auto* anim = spot->GetComponent<Animator>();
    const std::string folder = "Assets/Images/Scenes/2003/spot_2003_";
    // The hours put two samples each into noon (10 and 13) and night (23 and 2), the latter on
    // both sides of midnight.
    const struct {
        float hour;
        const char* weather;
        std::string picture, overlay;
    } cases[] = {
        {6, "Sunny", folder + "morning.png", "Assets/Images/Scenes/Weather/overlay_Sunny.png"},
        {13, "Rainy", folder + "noon.png", "Assets/Images/Scenes/Weather/overlay_Rainy.png"},
        {18.5f, "Sunny", folder + "dusk.png", ""},
        {23, "Aurora", folder + "night.png", "Assets/Images/Scenes/Weather/overlay_Aurora.png"},
        {2, "Glowing", folder + "night.png", "Assets/Images/Scenes/Weather/overlay_Glowing.png"},
        {10, "Aurora", folder + "noon.png", ""},
    };
    // One placed spot serves all cases, so each also shows that the picture and overlay of the
    // previous case are replaced.
    for (const auto& c : cases) {
        // The start is a fraction of a day less 4/24. Hour 6 gives 0.25 - 0.16667 = 0.0833, two
        // hours into the clip. Hour 2 gives -0.0833, which has to count back from the clip's end,
        // 22 hours in, to show the night.
        SCOPED_TRACE(std::to_string(c.hour) + " " + c.weather);
        // As the fishing controller aligns it: the clip starts at 04:00.
        anim->Play(std::string("Spot_2003_") + c.weather, 0, c.hour / 24 - 0.16667f);
        // The animator writes its sprites during a frame, so the pictures are read after one step.
        Engine::Step();
        EXPECT_EQ(SpriteOf(*spot, "Background"), c.picture);
        EXPECT_EQ(SpriteOf(*spot, "Weather"), c.overlay);
    }
    // A trigger named after the weather must also change the state, without a call to Play.
    anim->SetTrigger("Snowy");
    Engine::Step();
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("Spot_2003_Snowy"));
}

// Checks that references between parts of the template are redirected when it is copied. If they
// still pointed into the template, the chum effects would run on objects outside the scene.
TEST_F(SpotTemplatesTest, APlacedSpotsChumAreaAndFriendsAreItsOwn) {
    GameObject* spot = Place(2002);
    ASSERT_NE(spot, nullptr);
    Engine::Step();
    Transform* water = spot->transform()->Find("Water");
    auto* area = water->gameObject()->GetComponent<game::SprinkleBaitArea>();
    EXPECT_EQ(area->m_sprinkleFX.get(), water->Find("SprinkleFX")->gameObject());
    EXPECT_EQ(area->m_sprinkleAnim.get(), water->Find("SprinkleAnim")->gameObject()->GetComponent<Animator>());
    auto* control = spot->transform()->Find("Npcs")->gameObject()->GetComponent<game::NpcControl>();
    // This loop would pass on an empty list; the length is covered by the test of the templates
    // above.
    for (auto& npc : control->npcs) EXPECT_EQ(npc->transform()->parent(), spot->transform()->Find("Npcs"));
}

TEST_F(SpotTemplatesTest, LeavingHidesTheFriendWhoComesBackFullyDrawn) {
    GameObject* spot = Place(2001);
    ASSERT_NE(spot, nullptr);
    GameObject* npc = spot->transform()->Find("Npcs/802")->gameObject();
    npc->SetActive(true);
    Engine::Step();
    npc->GetComponent<Animator>()->SetTrigger("Leave");
    Engine::RunFor(1.0);
    EXPECT_FALSE(npc->activeSelf());
    npc->SetActive(true);
    // The frame gives the reactivated animator a chance to act. A leave state carried over from
    // before would hide the friend again or keep its picture faded, which the two checks below
    // would catch.
    Engine::Step();
    EXPECT_TRUE(npc->activeSelf());
    EXPECT_FLOAT_EQ(npc->transform()->Find("img")->gameObject()->GetComponent<SpriteRenderer>()->color.a, 1.f);
}
