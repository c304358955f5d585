/*
 * Builds the ad configuration from two built-in JSON texts. LoadResource creates the object with
 * its platform choices, LoadConfigureJson then fills the id table of that object, and
 * GetAdConfigureID searches the table. Both loaders catch and log parse and type errors, so a bad
 * text reaches the caller as null or as unchanged ids and not as an exception.
 */
#include "services/ads/ScriptableTXADConfig.h"

#include <exception>

#include "engine/core/Debug.h"
#include "services/framework/BuiltinResources.h"
#include "services/framework/FrameworkUtils.h"

namespace game {
namespace {
// Folds only A to Z, so bytes outside ASCII must match exactly and the locale plays no part.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

template <class E>
void ReadPlatform(const Json& doc, const char* name, E& field) {
    // An absent or null member keeps the default set in the class, so the resource need only name
    // what differs.
    if (const Json* m = JsonMember(doc, name); m && !m->is_null()) field = static_cast<E>(m->get<int>());
}
}  // namespace

std::shared_ptr<ScriptableTXADConfig> ScriptableTXADConfig::LoadResource() {
    const std::optional<std::string> text = BuiltinResources::LoadText(kResourceName);
    if (!text) return nullptr;
    try {
        const Json doc = Json::parse(FrameworkUtils::TrimBom(*text));
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        auto config = std::make_shared<ScriptableTXADConfig>();
        ReadPlatform(doc, "AndroidBannerPlatform", config->AndroidBannerPlatform);
        ReadPlatform(doc, "IOSBannerPlatform", config->IOSBannerPlatform);
        ReadPlatform(doc, "AndroidInstPlatform", config->AndroidInstPlatform);
        ReadPlatform(doc, "IOSInstPlatform", config->IOSInstPlatform);
        ReadPlatform(doc, "AndroidVideoPlatform", config->AndroidVideoPlatform);
        ReadPlatform(doc, "IOSVideoAdPlatform", config->IOSVideoAdPlatform);
        return config;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(kResourceName) + ": " + e.what());
        return nullptr;
    }
}

void ScriptableTXADConfig::LoadConfigureJson() {
    const std::optional<std::string> text = BuiltinResources::LoadText(kLocalDataName);
    if (!text) return;
    try {
        const Json doc = Json::parse(FrameworkUtils::TrimBom(*text));
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        // Filled aside and moved in once every value has converted, so a non-string halfway
        // through cannot leave a mix of old and new ids.
        engine::OrderedMap<std::string, std::string> ids;
        for (auto it = doc.begin(); it != doc.end(); ++it) ids.set(it.key(), it->get<std::string>());
        AdConfigureIDs = std::move(ids);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
    }
}

std::optional<std::string> ScriptableTXADConfig::GetAdConfigureID(const std::string& key) const {
    // A scan, because the keys are stored in their original case and an exact lookup would miss
    // other spellings.
    for (const auto& [k, v] : AdConfigureIDs)
        if (SameIgnoringCase(k, key)) return v;
    return std::nullopt;
}

}  // namespace game
