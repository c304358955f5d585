// Small operations used across the game (Main::utils): loading the
// configuration texts, filling "%s" placeholders, JSON text to object, a
// weighted random pick, sprite setters, a point-in-polygon test, a linear remap,
// quitting, and the game language of the device.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "framework/config/ConfigMember.h"
#include "framework/config/Enums.h"
#include "framework/config/TextFormat.h"
#include "framework/core/Object.h"

namespace engine {
class Image;
class SpriteRenderer;
enum class SystemLanguage;
}  // namespace engine

namespace game {

class Utils {
public:
    using Callback = std::function<void(ObjArray* data)>;

    static Utils* Instance();

    // The asset folder of the catalogue, which finds the configuration texts. Setting
    // it moves the catalogue (which forgets what it loaded); an empty text goes back
    // to the --assets option or, without one, "assets" beside the executable.
    static void SetAssetsRoot(std::string dir);
    static std::string AssetsRoot();

    // Parses JSON text into T (through T's from_json); parse and type errors
    // reach the caller.
    template <class T>
    T stringToT(const std::string& str) const {
        return nlohmann::json::parse(str).get<T>();
    }

    // The record member `property` of `obj`: false (and no value) when `obj` is
    // absent or its type has no such member.
    template <class T>
    bool TryGetValueByProperty(const T* obj, std::string_view property, std::optional<ConfigValue>& value) const {
        value = GetMemberValue(obj, property);
        return value.has_value();
    }

    // Why a load of the configuration texts failed.
    using FailCallback = std::function<void(const std::string& error)>;

    // Loads every text asset labelled "configs" through the asset catalogue (an
    // asset folder without that label: the table files "configs/<table>.json" it
    // holds), stores each in the configuration text map under its asset name +
    // ".json", then calls `callback(&data)`. Delivered in a later frame. A load that
    // fails or finds nothing calls only `onFailed`, when given.
    void LoadConfigData(Callback callback, ObjArray data = {}, FailCallback onFailed = {});

    // Drops every cached table of Main::config, so that each is built again from
    // the text map on its next use.
    void InitConfigDataMan();

    // Fills the "%s" placeholders one argument at a time, each inserted as plain
    // text. Too few arguments log "参数少于需要替换的%s" and leave the rest; surplus
    // arguments are ignored.
    template <class... Args>
    std::string StringFormat(std::string str, const Args&... parm) const {
        return FillPlaceholders(std::move(str), {ToText(parm)...});
    }

    // Weighted pick over {id, weight} pairs: one draw of the shared generator in
    // [0, total weight); 0 when nothing qualifies (no pairs, all weights 0).
    int GetDataByWeight(const IntGrid& data) const;

    // Puts the sprite at address `url` on the image once it has loaded (resized to
    // the sprite's own size when isNativeSize), or on the sprite renderer. Nothing
    // happens when the address yields no sprite or the target is gone by then.
    void SetImage(engine::Image* image, const std::string& url, bool isNativeSize);
    void SetImage(engine::SpriteRenderer* sp, const std::string& url);

    // Even-odd test over the closed polygon; an empty polygon contains nothing.
    bool IsPointInPolygon(engine::Vector2 point, const std::vector<engine::Vector2>& polygon) const;

    // (oldValue - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin, in single precision.
    float GetValueChangeInterval(float oldValue, float oldMin, float oldMax, float newMin, float newMax) const;

    // Asks the engine to quit the application.
    void ExitGame() const;

    // The game language of the device's system language; English for every other.
    LanguageType GetLanguageBySystem() const;
    static LanguageType LanguageOf(engine::SystemLanguage language);

private:
    Utils() = default;
};

}  // namespace game
