/*
 * Turns numbers into label text by working on decimal digits instead of the binary value.
 * ToDecimal takes correctly rounded digits from snprintf, RoundDigits cuts them to the wanted
 * length, and Fixed or FormatGeneral lays out sign, digits, point and exponent. The functions
 * share no state; a Decimal carries the number between them.
 */
#include "engine/util/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A decimal number 0.d1d2d3... x 10^scale; digits hold no trailing zeros and are
// empty for zero.
struct Decimal {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// The value correctly rounded to `precision` significant digits.
Decimal ToDecimal(double value, int precision) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    char buf[64];
    // One digit stands before the point, so precision - 1 more give the asked number of
    // significant digits.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    // buf looks like "d.ddddde+XX" (or "de+XX" for one digit).
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.') d.digits += *p;
    }
    // Moving the point in front of the first digit adds one to the exponent: 314.159 prints as
    // 3.14159e+02 and becomes digits "314159" with scale 3.
    d.scale = std::atoi(p + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `pos` digits, rounding the decimal text half away from zero.
void RoundDigits(Decimal& d, int pos) {
    int n = static_cast<int>(d.digits.size());
    int i = 0;
    while (i < pos && i < n) ++i;
    // A negative pos, as for 0.0004 with two decimals, fails this test and leaves no digits, so
    // the value becomes zero.
    if (i == pos && pos >= 0 && i < n && d.digits[i] >= '5') {
        while (i > 0 && d.digits[i - 1] == '9') --i;
        if (i > 0) {
            d.digits[i - 1]++;
        } else {
            // The carry passed the first digit: 9.99 to one decimal has scale 1 and pos 2, becomes
            // "1" with scale 2, and prints as 10.0.
            d.scale++;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[i - 1] == '0') --i;
    }
    d.digits.resize(i);
    // A value of zero also arrives here without digits, which is where -0.0 loses its sign.
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
}

const char* NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string Fixed(double value, int precision, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    Decimal d = ToDecimal(value, precision);
    RoundDigits(d, d.scale + decimals);
    std::string out = d.negative ? "-" : "";
    int n = static_cast<int>(d.digits.size());
    // Positions outside the digits read as zero: 0.05 has scale -1, so its first decimal is index
    // -1.
    auto digitAt = [&](int i) { return i >= 0 && i < n ? d.digits[i] : '0'; };
    if (d.scale > 0) {
        for (int i = 0; i < d.scale; ++i) out += digitAt(i);
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += digitAt(d.scale + i);
    }
    return out;
}

}  // namespace

std::string FormatInt(int64_t value) { return fmt::format("{}", value); }

std::string FormatFixed(float value, int decimals) { return Fixed(value, kFloatDigits, decimals); }

std::string FormatFixed(double value, int decimals) { return Fixed(value, kDoubleDigits, decimals); }

std::string FormatGeneral(float value) { return FormatGeneral(static_cast<double>(value), kFloatDigits); }

std::string FormatGeneral(double value) { return FormatGeneral(value, kDoubleDigits); }

std::string FormatGeneral(double value, int significantDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;
    Decimal d = ToDecimal(value, significantDigits);
    RoundDigits(d, significantDigits);
    int exponent = d.scale - 1;
    bool scientific = d.scale > significantDigits || d.scale < -3;
    int pointPos = scientific ? 1 : d.scale;
    std::string out = d.negative ? "-" : "";
    size_t next = 0;
    if (pointPos > 0) {
        for (int i = 0; i < pointPos; ++i) out += next < d.digits.size() ? d.digits[next++] : '0';
    } else {
        out += '0';
    }
    // A negative pointPos counts the zeros due after the point: 0.0001 has scale -3 and gives
    // "0.", "000" and "1".
    if (next < d.digits.size() || pointPos < 0) {
        out += '.';
        for (; pointPos < 0; ++pointPos) out += '0';
        out.append(d.digits, next, std::string::npos);
    }
    if (scientific) out += fmt::format("E{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

}  // namespace engine
