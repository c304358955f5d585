/*
 * Checks that a component switches off another object whenever its own object is shown.
 */
#include "framework/ui/DisableObjectWhenAcitve.h"

#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

using namespace game;
using engine::GameObject;

using DisableObjectWhenAcitveTest = EngineTest;

TEST_F(DisableObjectWhenAcitveTest, HidesItsObjectEachTimeItIsShown) {
    GameObject* other = GameObject::Create("other");
    GameObject* self = GameObject::Create("self");
    self->SetActive(false);
    self->AddComponent<DisableObjectWhenAcitve>()->objectDisabled = other;
    // The second round shows that the hiding is tied to each activation and not only to the first.
    for (int i = 0; i < 2; ++i) {
        other->SetActive(true);
        self->SetActive(true);
        EXPECT_FALSE(other->activeSelf()) << "showing " << i;
        self->SetActive(false);
    }
}
