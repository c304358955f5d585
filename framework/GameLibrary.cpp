// Anchor of the game library (framework, world, screens, services).
namespace game {
const char* LibraryName() { return "pebblecast-game"; }
}  // namespace game
