// The typed records of the prefs store and their JSON form ("Key", "Value" or
// "ValueX", "ValueY", "ValueZ").
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "services/framework/FrameworkUtils.h"

namespace game {

// Key repeats the pool's key inside the record. A later set under another letter case changes only
// Value, so Key keeps its first spelling.
struct UString {
    std::string Key;
    std::string Value;
};
struct UFloat {
    std::string Key;
    float Value = 0;
};
// Value stays 0 when the JSON record has no "Value".
struct UInteger {
    std::string Key;
    int32_t Value = 0;
};
struct UBoolean {
    std::string Key;
    bool Value = false;
};
// Unlike the scalar records, a vector is replaced whole on each set, so Key takes the latest
// spelling.
struct UVector2 {
    std::string Key;
    float ValueX = 0, ValueY = 0;
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
};
struct UVector3 {
    std::string Key;
    float ValueX = 0, ValueY = 0, ValueZ = 0;
    // Drops ValueZ: (1, 2, 3) gives (1, 2).
    engine::Vector2 ToVector2() const { return {ValueX, ValueY}; }
    engine::Vector3 ToVector3() const { return {ValueX, ValueY, ValueZ}; }
};

// These stand in the records' own namespace so that the JSON library finds them by
// argument-dependent lookup when a pool converts its records.
void to_json(Json& j, const UString& r);
void from_json(const Json& j, UString& r);
void to_json(Json& j, const UFloat& r);
void from_json(const Json& j, UFloat& r);
void to_json(Json& j, const UInteger& r);
void from_json(const Json& j, UInteger& r);
void to_json(Json& j, const UBoolean& r);
void from_json(const Json& j, UBoolean& r);
void to_json(Json& j, const UVector2& r);
void from_json(const Json& j, UVector2& r);
void to_json(Json& j, const UVector3& r);
void from_json(const Json& j, UVector3& r);

}  // namespace game
