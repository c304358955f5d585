/*
 * Converts the typed records to and from JSON. The pools call these functions for each record they
 * write or read, and the member names here are the saved format, so renaming one cuts off values
 * already stored. Integers take a stricter path through ReadInt32; an exception from it ends the
 * reading of the whole pool.
 */
#include "services/prefs/XPlayerPrefsRecords.h"

#include <limits>
#include <stdexcept>

namespace game {
namespace {
// A missing or null member leaves `out` as it was. A number with a fraction part, even 5.0, counts
// as no integer and throws.
void ReadInt32(const Json& j, std::string_view name, int32_t& out) {
    const Json* m = JsonMember(j, name);
    if (!m || m->is_null()) return;
    if (!m->is_number_integer()) throw std::runtime_error("prefs record: \"" + std::string(name) + "\" is no integer");
    // Unsigned values are compared as unsigned: read as int64_t, 18446744073709551615 would become
    // -1 and pass. So 3000000000 is refused here, while -5 takes the signed branch and fits.
    bool fits = m->is_number_unsigned() ? m->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                        : m->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                              m->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw std::runtime_error("prefs record: \"" + std::string(name) + "\" is out of the 32-bit range");
    out = static_cast<int32_t>(m->get<int64_t>());
}
}  // namespace

void to_json(Json& j, const UString& r) { j = Json{{"Key", r.Key}, {"Value", r.Value}}; }
void from_json(const Json& j, UString& r) {
    ReadMember(j, "Key", r.Key);
    ReadMember(j, "Value", r.Value);
}
void to_json(Json& j, const UFloat& r) { j = Json{{"Key", r.Key}, {"Value", JsonFloat(r.Value)}}; }
void from_json(const Json& j, UFloat& r) {
    ReadMember(j, "Key", r.Key);
    ReadMember(j, "Value", r.Value);
}
void to_json(Json& j, const UInteger& r) { j = Json{{"Key", r.Key}, {"Value", r.Value}}; }
void from_json(const Json& j, UInteger& r) {
    ReadMember(j, "Key", r.Key);
    // The range check matters because a plain cast to 32 bits would quietly turn 4294967297 into
    // 1.
    ReadInt32(j, "Value", r.Value);
}
void to_json(Json& j, const UBoolean& r) { j = Json{{"Key", r.Key}, {"Value", r.Value}}; }
void from_json(const Json& j, UBoolean& r) {
    ReadMember(j, "Key", r.Key);
    ReadMember(j, "Value", r.Value);
}
void to_json(Json& j, const UVector2& r) {
    j = Json{{"Key", r.Key}, {"ValueX", JsonFloat(r.ValueX)}, {"ValueY", JsonFloat(r.ValueY)}};
}
void from_json(const Json& j, UVector2& r) {
    ReadMember(j, "Key", r.Key);
    ReadMember(j, "ValueX", r.ValueX);
    ReadMember(j, "ValueY", r.ValueY);
}
void to_json(Json& j, const UVector3& r) {
    j = Json{{"Key", r.Key},
             {"ValueX", JsonFloat(r.ValueX)},
             {"ValueY", JsonFloat(r.ValueY)},
             {"ValueZ", JsonFloat(r.ValueZ)}};
}
void from_json(const Json& j, UVector3& r) {
    ReadMember(j, "Key", r.Key);
    ReadMember(j, "ValueX", r.ValueX);
    ReadMember(j, "ValueY", r.ValueY);
    ReadMember(j, "ValueZ", r.ValueZ);
}

}  // namespace game
