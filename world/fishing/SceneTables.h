// Two lookup tables of the fishing scene: the music that starts with the scene
// at a game hour, and how the scene is fitted to the window's aspect ratio.
#pragma once
#include <optional>

namespace game {

struct HourMusic {
    const char* suffix;  // after the music group number: "_morning" ...
    bool next;           // ask the audio manager for the next group
};
// Nothing at the hours between the day's parts (3, 9, 16, 21).
std::optional<HourMusic> HourMusicOf(int gameHour);

struct ScreenFitting {
    enum class Scale { Kept, Uniform, Flat };  // Uniform: (s, s, z kept); Flat: (1, 1, 0)
    enum class Place { Kept, Origin, AtX };    // AtX: (x, 0, 0)
    Scale scale = Scale::Kept;
    float uniform = 1;
    Place place = Place::Kept;
    float x = 0;
    float match = 1;  // canvas match, width 0 .. height 1
};
// The fitting of a width / height ratio.
ScreenFitting ScreenFittingFor(float aspect);

}  // namespace game
