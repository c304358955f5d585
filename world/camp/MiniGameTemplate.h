// The template of the catch mini-game page (registered by RegisterCampTemplates).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace game {

std::unique_ptr<engine::GameObject> BuildMiniGameZone(const std::string& address);

}  // namespace game
