/*
 * Gives the active scene an object carrying the unique id generator, doing nothing when one is
 * live or no scene is active.
 */
#include "framework/save/DecorIds.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/core/UniqueIDGenerator.h"

namespace game {

void EnsureUniqueIDGenerator() {
    if (UniqueIDGenerator::Instance() || !engine::SceneManager::GetActiveScene()) return;
    if (engine::GameObject* holder = engine::GameObject::Create("UniqueIDGenerator")) {
        holder->AddComponent<UniqueIDGenerator>();
    }
}

}  // namespace game
