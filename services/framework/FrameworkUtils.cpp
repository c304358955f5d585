/*
 * Holds the non-template half of the JSON helpers, and the install id. The header's templates run
 * through it: writing ends in Dump, reading starts with TrimBom, and records find their members
 * with JsonMember. The install id alone touches lasting state, the preference store.
 */
#include "services/framework/FrameworkUtils.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"

namespace game {
namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
const char* const kUserIdKey = "player-uuid";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

const Json* JsonMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    if (it != object.end()) return &*it;
    // Without an exact match, the first member in document order that differs only in ASCII case
    // wins. The pointer refers into `object` and must not outlive it.
    for (auto m = object.begin(); m != object.end(); ++m)
        if (SameIgnoringCase(m.key(), name)) return &*m;
    return nullptr;
}

double JsonFloat(float value) {
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double nearest to 0.1.
    std::string text = fmt::format("{}", value);
    double out = value;
    std::from_chars(text.data(), text.data() + text.size(), out);  // inf and nan stay as they are
    return out;
}

std::string FrameworkUtils::TrimBom(std::string_view text) {
    while (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // The size check must come first: on a shorter text the subtraction would wrap.
    while (text.size() >= kBom.size() && text.substr(text.size() - kBom.size()) == kBom)
        text.remove_suffix(kBom.size());
    return std::string(text);
}

std::string FrameworkUtils::Dump(const Json& doc, bool indented) {
    // Invalid UTF-8 is written as U+FFFD instead of throwing.
    return doc.dump(indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string FrameworkUtils::GetRandomUserId() {
    const std::string prefix = "player";  // "android" / "ios" on the phones
    std::string id = engine::Prefs::GetString(kUserIdKey, "");
    if (!id.empty()) {
        engine::Debug::Log(id);
        return id;
    }
    id = prefix + engine::Platform::NewGuidHex();
    engine::Prefs::SetString(kUserIdKey, id);
    engine::Prefs::Save();
    return id;
}

}  // namespace game
