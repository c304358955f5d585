/*
 * Keeps one replaceable player function for the program and calls it with the sound name; an empty
 * player makes Play do nothing.
 */
#include "framework/model/ModelSounds.h"

#include <utility>

namespace game {
namespace {
ModelSounds::Player& CurrentPlayer() {
    static ModelSounds::Player player;
    return player;
}
}  // namespace

void ModelSounds::SetPlayer(Player player) { CurrentPlayer() = std::move(player); }

void ModelSounds::Play(const std::string& name) {
    if (auto& player = CurrentPlayer()) player(name);
}

}  // namespace game
