/*
 * Reads the scalar values of a save and checks them strictly: a wrong type or a number outside the
 * target's range throws SaveReadError instead of being converted. The record and collection
 * readers in the header add the member name or index to that message as it passes through them.
 */
#include "framework/save/SaveMembers.h"

#include <charconv>

namespace game {
namespace savedetail {

void Mismatch(const SaveJson& value, std::string_view expected) {
    throw SaveReadError(fmt::format("expected {}, found {}", expected, value.type_name()));
}

int64_t ReadInteger(const SaveJson& value, int64_t lo, int64_t hi) {
    // Must be tested first, because is_number_integer is also true for unsigned values, and one
    // above the int64 range would wrap. lo needs no check here as the callers pass zero or less.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u <= static_cast<uint64_t>(hi)) return static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
        const int64_t i = value.get<int64_t>();
        if (i >= lo && i <= hi) return i;
    } else if (value.is_number_float()) {
        // A whole number written with a fraction part ("3.0") is still that number.
        const double d = value.get<double>();
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The range is tested before the cast, which is undefined for values that do not fit. 2^63
        // is exact as a double while the largest int64 is not, hence the strict upper comparison.
        // 3.0 passes as 3; 3.5 fails the trunc test.
        if (std::trunc(d) == d && d >= -kTwoTo63 && d < kTwoTo63) {
            const auto i = static_cast<int64_t>(d);
            if (i >= lo && i <= hi) return i;
        }
    } else {
        Mismatch(value, "an integer");
    }
    throw SaveReadError(fmt::format("{} is not an integer between {} and {}", value.dump(), lo, hi));
}

double ReadNumber(const SaveJson& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        // JSON has no numbers for these, so they are stored as texts. Other texts end in Mismatch.
        if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<double>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    }
    Mismatch(value, "a number");
}

int ParseIntKey(const std::string& key) {
    int out = 0;
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, out);
    // The whole key must be consumed: "12" gives 12, "12a" stops early and "3000000000" overflows,
    // so both throw.
    if (ec != std::errc() || ptr != end || key.empty()) {
        throw SaveReadError(fmt::format("the key \"{}\" is not a 32-bit integer", key));
    }
    return out;
}

}  // namespace savedetail

void ReadValue(const SaveJson& in, bool& v) {
    if (!in.is_boolean()) savedetail::Mismatch(in, "true or false");
    v = in.get<bool>();
}

void ReadValue(const SaveJson& in, int32_t& v) {
    v = static_cast<int32_t>(savedetail::ReadInteger(in, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}

void ReadValue(const SaveJson& in, int64_t& v) {
    v = savedetail::ReadInteger(in, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

void ReadValue(const SaveJson& in, float& v) {
    const double d = savedetail::ReadNumber(in);
    // Halfway between the largest float and 2^128: from here on a double rounds to infinity.
    constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;
    // 1e39 is refused here, while an infinity that was stored as text passes. Values too small for
    // a float quietly become zero.
    if (std::isfinite(d) && std::fabs(d) >= kFloatOverflow) {
        throw SaveReadError(fmt::format("{} does not fit a float", in.dump()));
    }
    v = static_cast<float>(d);
}

void ReadValue(const SaveJson& in, double& v) { v = savedetail::ReadNumber(in); }

void ReadValue(const SaveJson& in, std::string& v) {
    // Only texts accept null among these readers; for a number or a bool it is a mismatch.
    if (in.is_null()) {
        v.clear();
        return;
    }
    if (!in.is_string()) savedetail::Mismatch(in, "a text");
    v = in.get<std::string>();
}

}  // namespace game
