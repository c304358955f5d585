// Clicks on world colliders through the camera, in the order their sprites are drawn,
// behind overlay UI.
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/ScreenFixture.h"

using namespace engine;

namespace {
class ClickCounter : public ComponentT<ClickCounter>, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};
}  // namespace

class Physics2DRaycasterTest : public ScreenTest {
protected:
    ClickCounter* Body(const char* name, Vector3 pos, int order) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<SpriteRenderer>()->orderInLayer = order;
        g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        return g->AddComponent<ClickCounter>();
    }
};

TEST_F(Physics2DRaycasterTest, ClicksReachTheFrontMostCollider) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    camObj->AddComponent<Physics2DRaycaster>();
    ClickCounter* water = Body("water", {0, 0, 0}, 0);
    ClickCounter* cat = Body("cat", {1, 0, 0}, 5);
    Engine::Step();
    // 36 pixels a unit: world (-0.5, 0) is only over the water; (0.5, 0) over both.
    Click({320 - 18, 180});
    EXPECT_EQ(water->clicks, 1);
    Click({320 + 18, 180});
    EXPECT_EQ(cat->clicks, 1);
    EXPECT_EQ(water->clicks, 1);
    // An overlay button over them takes the click.
    Canvas* c = MakeCanvas();
    MakeImage("button", c->transform(), {18, 0}, {20, 20}, Color::white());
    Engine::Step();
    Click({320 + 18, 180});
    EXPECT_EQ(cat->clicks, 1);
    // A layer outside the camera's mask takes no hits.
    cat->gameObject()->layer = 4;
    camObj->GetComponent<Camera>()->cullingMask = ~(1u << 4);
    GameObject::Destroy(c->gameObject());
    Engine::Step();
    Click({320 + 18, 180});
    EXPECT_EQ(cat->clicks, 1);
    EXPECT_EQ(water->clicks, 2);
}
