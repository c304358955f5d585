// Number-to-text formats of the game's labels, in the invariant culture.
//
// Floating-point values are formatted the way the game's original runtime did:
// the value is first rounded to its type's significant digits (7 for float, 15 for
// double), then that decimal text is rounded again, halves away from zero, to the
// digits asked for. So 2.675f with two decimals gives "2.68" although the binary
// value lies slightly below 2.675. A result that rounds to zero never carries a sign.
//  - FormatInt(v): plain decimal integer, "-" for negatives, no grouping.
//  - FormatFixed(v, n): fixed-point with exactly n decimals ("F2": 3.14159 -> "3.14").
//  - FormatGeneral(v): the shortest general form with 7 (float) or 15 (double)
//    significant digits, trailing zeros removed; scientific "1.234568E+07" when the
//    decimal exponent is at least the digit count or below -4 ("1E-05").
//  - Non-finite values give "NaN", "Infinity" and "-Infinity".
#pragma once
#include <cstdint>
#include <string>

namespace engine {

std::string FormatInt(int64_t value);
std::string FormatFixed(float value, int decimals);
std::string FormatFixed(double value, int decimals);
std::string FormatGeneral(float value);
std::string FormatGeneral(double value);
// General form with an explicit number of significant digits (1 to 17).
std::string FormatGeneral(double value, int significantDigits);

}  // namespace engine
