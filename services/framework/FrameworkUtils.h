// The service framework's helpers: objects to JSON text and back (the type provides
// nlohmann to_json / from_json), the same wrapped in Base64, and the install id.
//
// Reading starts from a default T and overwrites the members the text holds (records
// read members through ReadMember, which matches names exactly first, then ignoring
// letter case). Texts are UTF-8; a byte-order mark at either end and comments are
// ignored.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/framework/Base64.h"

namespace game {

using Json = nlohmann::ordered_json;

// The member `name` of a JSON object (exact name first, then ignoring ASCII case), or null.
const Json* JsonMember(const Json& object, std::string_view name);

// Reads member `name` into `field` when present and not null; a member of the wrong
// type throws (nlohmann::json::type_error).
template <class V>
void ReadMember(const Json& object, std::string_view name, V& field) {
    if (const Json* m = JsonMember(object, name); m && !m->is_null()) m->get_to(field);
}

// The to_json / from_json of a record that lists its members once, in written order:
//   template <class Self, class Fn> static void JsonMembers(Self& r, Fn&& fn)
// calls fn(name, r.member) for each (Self is const when writing), so a member added to
// the list is written and read alike. Reading goes through ReadMember.
template <class R>
void WriteJsonMembers(Json& j, const R& r) {
    j = Json::object();
    R::JsonMembers(r, [&j](const char* name, const auto& field) { j[name] = field; });
}
template <class R>
void ReadJsonMembers(const Json& j, R& r) {
    R::JsonMembers(r, [&j](const char* name, auto& field) { ReadMember(j, name, field); });
}

// A 32-bit float as the JSON number of its shortest text (0.1f is written 0.1).
double JsonFloat(float value);

class FrameworkUtils {
public:
    FrameworkUtils() = default;

    // Indented (two spaces) when isIntend, else on one line. Serialiser errors propagate.
    template <class T>
    static std::string JsonSerialize(const T& inputClass, bool isIntend) {
        return Dump(Json(inputClass), isIntend);
    }
    // Compact JSON as standard Base64 of its UTF-8 bytes; empty text on any failure.
    template <class T>
    static std::string JsonSerializeWithBase64(const T& inputClass) {
        try {
            return EncodeBase64(JsonSerialize(inputClass, false));
        } catch (...) {
            return {};
        }
    }
    // The object read from `json`; nothing when the text is the JSON literal null.
    // Malformed text or a member of the wrong type throws.
    template <class T>
    static std::optional<T> JsonDeserialize(std::string_view json) {
        Json doc = Json::parse(TrimBom(json), nullptr, true, /*ignore_comments=*/true);
        if (doc.is_null()) return std::nullopt;
        T out{};
        doc.get_to(out);
        return out;
    }
    // As JsonDeserialize over Base64-encoded UTF-8; nothing on any failure.
    template <class T>
    static std::optional<T> JsonDeserializeWithBase64(std::string_view b) {
        try {
            return JsonDeserialize<T>(DecodeBase64(TrimBom(b)));
        } catch (...) {
            return std::nullopt;
        }
    }

    // The install id: "player" and 32 lower-case hexadecimal digits, made once and kept
    // in the engine's preference store under "player-uuid".
    static std::string GetRandomUserId();

    // `text` without U+FEFF at either end (any number of them); nothing else is trimmed.
    static std::string TrimBom(std::string_view text);
    static std::string Dump(const Json& doc, bool indented);
};

}  // namespace game
