// Connects the title screen's ports to the save files: the settings file and the four
// progress files are read through the save file reader.
#pragma once

namespace game::scene {

// Installs the title's save-file ports (once at boot; again is harmless).
void InstallTitleServices();

}  // namespace game::scene
