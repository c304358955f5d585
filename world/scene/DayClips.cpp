/*
 * Writes animator controllers as json and has ControllerOf turn them into shared, read-only ones.
 * WeatherController supplies the common shape, a looping state per weather entered by a trigger,
 * and asks a callback for the curves of each weather. The spots answer with changes of picture,
 * the camp with colour curves for its two backgrounds. Finished controllers are kept in function
 * statics, so later calls return the same object.
 */
#include "world/scene/DayClips.h"

#include <functional>
#include <map>
#include <vector>

#include "world/scene/SceneClips.h"

namespace game::scene {

using nlohmann::json;

namespace {
// The first name of each list becomes the default state, so the order matters.
const char* const kSpotWeathers[] = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"};
// The camp's controller has no state or trigger for Aurora and Glowing.
const char* const kCampWeathers[] = {"Sunny", "Cloudy", "Rainy", "Snowy"};

// One state per weather, named prefix + weather, each with its own day clip; any
// state goes to a weather's state on the trigger of that name.
template <size_t N>
std::shared_ptr<const engine::AnimatorController> WeatherController(const std::string& prefix,
                                                                    const char* const (&weathers)[N],
                                                                    const std::function<json(const std::string&)>& curves) {
    json params = json::array(), clips = json::object(), states = json::array(), transitions = json::array();
    for (const char* w : weathers) {
        // With prefix "Spot_2001_" and weather Rainy, both state and clip are named
        // "Spot_2001_Rainy", while the trigger is plain "Rainy" and so reads the same on each
        // controller.
        const std::string state = prefix + w;
        params.push_back({{"name", w}, {"type", "trigger"}});
        clips[state] = {{"name", state}, {"length", kDayLength}, {"loop", true}, {"curves", curves(w)}};
        states.push_back({{"name", state}, {"clip", state}});
        // Starting from "Any" keeps this to one transition per weather: six for a spot, where
        // linking each pair of states would take thirty.
        transitions.push_back({{"from", "Any"}, {"to", state}, {"conditions", json::array({{{"parameter", w}}})}});
    }
    json controller = {{"name", prefix + "Day"},
                       {"parameters", params},
                       {"clips", clips},
                       {"layers", json::array({{{"name", "Base Layer"},
                                                {"default", prefix + weathers[0]},
                                                {"states", states},
                                                {"transitions", transitions}}})}};
    return ControllerOf(controller, prefix + "Day");
}

// When a weather's overlay shows: Sunny's rays by day, the aurora and the glowing sea
// from dusk, the others all day.
std::vector<std::pair<float, std::string>> OverlayKeys(const std::string& weather) {
    const std::string overlay = "Assets/Images/Scenes/Weather/overlay_" + weather + ".png";
    // At one clip second an hour from 04:00, dusk at 12 means 16:00. The empty address takes the
    // rays away for the rest of the clip.
    if (weather == "Sunny") return {{0, overlay}, {kDuskAt, ""}};
    // The empty key at 0 clears the picture when the clip starts over or follows another weather;
    // without it last night's overlay would have no key to end it.
    if (weather == "Aurora" || weather == "Glowing") return {{0, ""}, {kDuskAt, overlay}};
    return {{0, overlay}};
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> SpotDayController(int mapId) {
    static std::map<int, std::shared_ptr<const engine::AnimatorController>> made;
    // A reference to the map's slot, null on the first request for this id, so the assignment
    // below also fills the cache.
    auto& c = made[mapId];
    if (c) return c;
    const std::string folder = "Assets/Images/Scenes/" + std::to_string(mapId) + "/spot_" + std::to_string(mapId) + "_";
    c = WeatherController("Spot_" + std::to_string(mapId) + "_", kSpotWeathers, [&](const std::string& w) {
        // The four pictures change at clip seconds 0, 5, 12 and 17, which are 04:00, 09:00, 16:00
        // and 21:00.
        return json::array({TextCurve("Background", "sprite",
                                      {{0, folder + "morning.png"},
                                       {kNoonAt, folder + "noon.png"},
                                       {kDuskAt, folder + "dusk.png"},
                                       {kNightAt, folder + "night.png"}}),
                            TextCurve("Weather", "sprite", OverlayKeys(w))});
    });
    return c;
}

std::shared_ptr<const engine::AnimatorController> CampDayController() {
    static const std::shared_ptr<const engine::AnimatorController> made =
        WeatherController("Spot_2000_", kCampWeathers, [](const std::string& w) {
            // Light of the day: morning, noon, dusk, night, and morning again at 04:00.
            const float dim = w == "Sunny" ? 1.f : 0.85f;
            struct Tint {
                float at, r, g, b;
            };
            // The night tint is repeated at second 23 to hold it until 03:00; only the last hour
            // leads back to morning. The final key equals the first, so the loop closes without a
            // jump.
            const Tint tints[] = {{0, 1, 0.93f, 0.85f},          {kNoonAt, 1, 1, 1},
                                  {kDuskAt, 1, 0.78f, 0.66f},     {kNightAt, 0.45f, 0.5f, 0.75f},
                                  {kDayLength - 1, 0.45f, 0.5f, 0.75f}, {kDayLength, 1, 0.93f, 0.85f}};
            json curves = json::array();
            // Each curve drives one number, so a tint is split into three. Sky and scene get the
            // same keys and stay matched.
            for (int channel = 0; channel < 3; ++channel) {
                std::vector<std::pair<float, float>> keys;
                // Outside Sunny the tint is scaled down: green at dusk becomes 0.85 x 0.78 =
                // 0.663.
                for (const Tint& t : tints) keys.push_back({t.at, dim * (channel == 0 ? t.r : channel == 1 ? t.g : t.b)});
                const char* property = channel == 0 ? "color.r" : channel == 1 ? "color.g" : "color.b";
                curves.push_back(Curve("CampSky", property, keys));
                curves.push_back(Curve("CampScene", property, keys));
            }
            return curves;
        });
    return made;
}

}  // namespace game::scene
