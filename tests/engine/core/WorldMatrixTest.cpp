// A transform's world matrix after changes anywhere on its way to the root: the kept
// matrix must equal the one computed afresh from every local matrix, bit for bit.
#include <cstring>
#include <functional>

#include "EngineFixture.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// The world matrix multiplied out from the local matrices, as the transform composes it.
Affine2D Fresh(const Transform& t) {
    Affine2D m = t.localMatrix();
    // Each parent is multiplied on the left, so a leaf gives root * (mid * leaf). The grouping
    // matters: floating-point products grouped differently can differ in their last bits, and Same
    // compares bytes.
    for (Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

// Stricter than comparing the numbers: 0.0 and -0.0 count as different here.
bool Same(const Affine2D& x, const Affine2D& y) { return std::memcmp(&x, &y, sizeof(Affine2D)) == 0; }

RectTransform* MakeRect(const char* name, Transform* parent) {
    // The cast is unchecked and relies on CreateWith having made the object with a RectTransform.
    return static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}
}  // namespace

TEST_F(EngineTest, WorldMatrixFollowsEveryChangeOnTheWayToTheRoot) {
    // Built anew for each case as the chain root, mid, leaf, panel, stretched, with other as a
    // second root.
    struct Tree {
        Transform* root;
        Transform* mid;
        Transform* leaf;
        Transform* other;
        RectTransform* panel;
        RectTransform* stretched;
    };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::function<Transform*(Tree&)> watched;
        // False only turns off the check that the matrix differs; it does not demand equal bits,
        // since recomputing under a new parent may round differently.
        bool moves = true;  // whether the watched transform ends elsewhere in the world
    };
    auto leaf = [](Tree& t) { return t.leaf; };
    const Case cases[] = {
        {"root moved", [](Tree& t) { t.root->SetLocalPosition({5, -3, 0}); }, leaf},
        {"middle rotated", [](Tree& t) { t.mid->SetLocalEulerAngles({0, 0, 33}); }, leaf},
        {"leaf scaled", [](Tree& t) { t.leaf->SetLocalScale({2, 0.5f, 1}); }, leaf},
        {"world position set", [](Tree& t) { t.leaf->SetPosition({40, 7, 0}); }, leaf},
        {"middle moved under another root", [](Tree& t) { t.mid->SetParent(t.other, false); }, leaf},
        {"middle moved keeping its place", [](Tree& t) { t.mid->SetParent(t.other, true); }, leaf, false},
        {"other root moved after the move", [](Tree& t) {
             t.mid->SetParent(t.other, false);
             (void)t.leaf->localToWorld();
             // The read just above leaves the leaf with a matrix made under the new root, which
             // this turn must outdate.
             t.other->SetLocalEulerAngles({0, 0, -20});
         }, leaf},
        {"panel resized under a stretched child", [](Tree& t) { t.panel->SetSizeDelta({300, 90}); },
         [](Tree& t) -> Transform* { return t.stretched; }},
        {"panel pivot changed", [](Tree& t) { t.panel->SetPivot({0, 1}); },
         [](Tree& t) -> Transform* { return t.stretched; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t;
        t.root = GameObject::Create("root")->transform();
        t.root->SetLocalPosition({1, 2, 0});
        t.mid = GameObject::Create("mid", t.root)->transform();
        t.mid->SetLocalEulerAngles({0, 0, 10});
        t.mid->SetLocalScale({1.5f, 1.5f, 1});
        t.leaf = GameObject::Create("leaf", t.mid)->transform();
        t.leaf->SetLocalPosition({3, 0.25f, 0});
        t.other = GameObject::Create("other")->transform();
        t.other->SetLocalPosition({-7, 11, 0});
        t.panel = MakeRect("panel", t.leaf);
        t.panel->SetSizeDelta({200, 100});
        t.stretched = MakeRect("stretched", t.panel);
        // The left anchor lies a quarter of the way across the panel, so widening the panel from
        // 200 to 300 shifts it from 50 to 75 units from the panel's left edge, although none of
        // the child's own values change.
        t.stretched->SetAnchors({0.25f, 0}, {1, 1});
        t.stretched->SetAnchoredPosition({4, -2});

        Transform* watched = c.watched(t);
        // This read comes before the change so that a matrix can already be kept; without it, a
        // missed update could go unnoticed.
        Affine2D before = watched->localToWorld();
        ASSERT_TRUE(Same(before, Fresh(*watched)));
        c.change(t);
        Affine2D after = watched->localToWorld();
        EXPECT_TRUE(Same(after, Fresh(*watched)));
        if (c.moves) {
            EXPECT_FALSE(Same(after, before));
        }
        EXPECT_TRUE(Same(watched->localToWorld(), after));  // asked again, nothing changed
        // By now mid may hang under either root, so destroying both removes the whole tree before
        // the next case.
        for (Transform* r : {t.root, t.other}) GameObject::DestroyImmediate(r->gameObject());
    }
}

TEST_F(EngineTest, ACloneKeepsNoWorldMatrixOfItsOriginal) {
    GameObject* parentA = GameObject::Create("a");
    parentA->transform()->SetLocalPosition({10, 0, 0});
    GameObject* parentB = GameObject::Create("b");
    parentB->transform()->SetLocalPosition({0, -6, 0});
    GameObject* original = GameObject::Create("thing", parentA->transform());
    original->transform()->SetLocalPosition({1, 1, 0});
    (void)original->transform()->localToWorld();

    GameObject* copy = GameObject::Instantiate(*original, parentB->transform());
    // The copy keeps its local (1, 1) under b at (0, -6), which gives (1, -5). A matrix carried
    // over from the original under a would put it at (11, 1).
    Vector3 at = copy->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, -5);
    EXPECT_TRUE(Same(copy->transform()->localToWorld(), Fresh(*copy->transform())));
}
