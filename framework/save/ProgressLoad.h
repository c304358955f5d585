// Fills the models from the four progress files, as the title screen does.
#pragma once

namespace game {

// Reads the player, map, backpack and tutorial files in this order (later models read
// earlier ones) and hands each record to its model's Init; a file that gives no record
// means a new game for that model. The player model fills itself once per run; with
// `refillPlayer` it is first returned to its starting state so that it takes the file
// again (restoring a backup).
void LoadProgressModels(bool refillPlayer);

}  // namespace game
