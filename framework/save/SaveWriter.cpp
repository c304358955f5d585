/*
 * Builds JSON by appending tokens to one growing string. Value calls first go through BeforeValue,
 * which decides on a comma from a stack holding one flag per open container; Key writes its own
 * comma and makes the next value skip that step. Strings and floating-point numbers pass through
 * two helpers that escape, replace or quote whatever JSON could not hold as it stands.
 */
#include "framework/save/SaveWriter.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace game {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t Utf8Length(std::string_view s) {
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // Reads the first byte without a size check, so `s` must not be empty.
    const unsigned char c = b(0);
    size_t n;
    // These bounds apply to the second byte only; raising lo for E0 and F0 shuts out overlong
    // forms such as E0 80 80. Later bytes take the full range 80 to BF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    if (b(1) < lo || b(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i) {
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    }
    return n;
}

void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t n = Utf8Length(s.substr(i));
            if (n == 0) {
                out += kReplacement;
                // Only the bad byte is passed over, so a good character behind it survives: C3 41
                // gives U+FFFD and then A.
                ++i;
            } else {
                out.append(s.data() + i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

template <class F>
void AppendNumber(std::string& out, F v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char buffer[40];
    char* end = fmt::format_to_n(buffer, sizeof buffer, "{}", v).out;
    out.append(buffer, end);
    // A whole number keeps a fraction part, so that it reads back as a number with one.
    if (std::string_view(buffer, static_cast<size_t>(end - buffer)).find_first_of(".e") == std::string_view::npos) {
        // 1 becomes 1.0, while 1e+20 already has an e and stays as it is.
        out += ".0";
    }
}

}  // namespace

// After a key no comma is due, as Key has dealt with it, and at top level there is none either. In
// an array the flag is false before the first value and true before the second, which gives [1,2].
void SaveWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!open_.empty()) {
        if (open_.back()) out_ += ',';
        open_.back() = true;
    }
}

void SaveWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    open_.push_back(false);
}

void SaveWriter::EndObject() {
    // The parent's flag was set when this object began, so the next sibling gets its comma.
    open_.pop_back();
    out_ += '}';
}

void SaveWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    open_.push_back(false);
}

void SaveWriter::EndArray() {
    open_.pop_back();
    out_ += ']';
}

void SaveWriter::Key(std::string_view name) {
    // Needs an open object: back() on an empty stack is undefined.
    if (open_.back()) out_ += ',';
    open_.back() = true;
    AppendEscaped(out_, name);
    out_ += ':';
    afterKey_ = true;
}

void SaveWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void SaveWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void SaveWriter::Int(int64_t v) {
    BeforeValue();
    // The longest value, the int64_t minimum, takes 20 characters, so the buffer cannot run out.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out_.append(buffer, result.ptr);
}

void SaveWriter::Float(float v) {
    BeforeValue();
    AppendNumber(out_, v);
}

void SaveWriter::Double(double v) {
    BeforeValue();
    AppendNumber(out_, v);
}

void SaveWriter::String(std::string_view v) {
    BeforeValue();
    AppendEscaped(out_, v);
}

void SaveWriter::Raw(std::string_view json) {
    BeforeValue();
    out_ += json;
}

}  // namespace game
