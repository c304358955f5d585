/*
 * Turns argument values into text, fills "%s" placeholders and resolves backslash escapes for
 * localised strings. UnescapeText walks the text once and hands each backslash to ResolveEscape,
 * which appends the decoded character and reports how many input bytes it used. The two share
 * pendingHigh: ResolveEscape parks a high surrogate there, and the loop settles it before it reads
 * anything else. Code points from hex and octal escapes go out through AppendUtf8, so they come
 * out as UTF-8 and not as raw bytes.
 */
#include "framework/config/TextFormat.h"

#include <cctype>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace game {
namespace {

// Changes each 'e', which suits number text only: fmt writes 1e20 as "1e+20", and this makes it
// "1E+20".
std::string ExponentUpper(std::string text) {
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// The lead byte tells the sequence length and each following byte carries six bits: 0x20AC gives
// E2 82 AC. Surrogate halves are not filtered here, so callers must join or replace them first.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `count` hex digits at text[pos], or -1.
long ReadHex(std::string_view text, size_t pos, size_t count) {
    // Too few characters left counts as a failure, so a cut-off escape is never read as a shorter
    // number.
    if (pos + count > text.size()) return -1;
    long value = 0;
    for (size_t i = 0; i < count; ++i) {
        int d = HexDigit(text[pos + i]);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

bool IsAsciiWordChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Resolves the escape whose backslash is at text[pos]: appends its character and
// returns the length of the escape, or 0 when it names nothing.
size_t ResolveEscape(std::string_view text, size_t pos, std::string& out, uint32_t& pendingHigh) {
    if (pos + 1 >= text.size()) return 0;
    const char c = text[pos + 1];
    auto simple = [&](char value) {
        out += value;
        return size_t{2};
    };
    switch (c) {
        case 'n': return simple('\n');
        case 't': return simple('\t');
        case 'r': return simple('\r');
        case 'f': return simple('\f');
        case 'v': return simple('\v');
        case 'a': return simple('\a');
        case 'e': return simple('\x1B');
        case 'b': return simple('\b');
        case 'x': {
            long v = ReadHex(text, pos + 2, 2);
            if (v < 0) return 0;
            // The two digits name a code point, not a byte: \xE9 appends the two bytes C3 A9.
            AppendUtf8(out, static_cast<uint32_t>(v));
            return 4;
        }
        case 'u': {
            long v = ReadHex(text, pos + 2, 4);
            if (v < 0) return 0;
            if (v >= 0xD800 && v <= 0xDBFF) {
                pendingHigh = static_cast<uint32_t>(v);  // joined with the next \u when it is a low half
            } else if (v >= 0xDC00 && v <= 0xDFFF) {
                AppendUtf8(out, 0xFFFD);  // a low half without its high half
            } else {
                AppendUtf8(out, static_cast<uint32_t>(v));
            }
            return 6;
        }
        case 'c': {
            if (pos + 2 >= text.size()) return 0;
            char x = text[pos + 2];
            // Lower case counts as upper case, so \cj and \cJ both give 'J' - '@' = 10, a line
            // feed.
            if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
            int control = x - '@';
            if (control < 0 || control >= 32) return 0;
            out += static_cast<char>(control);
            return 3;
        }
        default: break;
    }
    if (c >= '0' && c <= '7') {
        // len starts at 1 for the backslash and ends as the length of the whole escape: \101 reads
        // three digits, gives 65 ('A') and returns 4.
        size_t len = 1;
        int value = 0;
        while (len <= 3 && pos + len < text.size() && text[pos + len] >= '0' && text[pos + len] <= '7') {
            value = value * 8 + (text[pos + len] - '0');
            ++len;
        }
        // Three octal digits can reach 511; the mask keeps the low eight bits, so \777 gives 255.
        AppendUtf8(out, static_cast<uint32_t>(value & 0xFF));
        return len;
    }
    const auto uc = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to a multi-byte character. They are refused before isalnum sees
    // them, so the locale cannot affect the answer for them.
    if (uc >= 0x80 || IsAsciiWordChar(uc)) return 0;
    out += c;
    return 2;
}

}  // namespace

std::string NumberText(double value) { return ExponentUpper(fmt::format("{}", value)); }
std::string NumberText(float value) { return ExponentUpper(fmt::format("{}", value)); }

std::string FillPlaceholders(std::string text, const std::vector<std::string>& args) {
    size_t next = 0;
    // The search restarts at the beginning, so a "%s" brought in by an argument is filled by the
    // next one: "%s-%s" with "%s!" and "b" becomes "%s!-%s", then "b!-%s". Each pass uses up one
    // argument, which bounds the loop.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s")) {
        if (next >= args.size()) {
            engine::Debug::LogError("参数少于需要替换的%s");
            break;
        }
        text.replace(at, 2, args[next++]);
    }
    return text;
}

std::string UnescapeText(std::string_view text, bool* allResolved) {
    if (allResolved) *allResolved = true;
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    std::string out;
    // No escape decodes to more bytes than it is written with, so this one allocation is enough.
    out.reserve(text.size());
    uint32_t pendingHigh = 0;  // a high surrogate half waiting for its low half
    size_t pos = 0;
    while (pos < text.size()) {
        if (pendingHigh != 0) {
            long low = text.substr(pos, 2) == "\\u" ? ReadHex(text, pos + 2, 4) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                AppendUtf8(out, 0x10000 + ((pendingHigh - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00));
                pendingHigh = 0;
                pos += 6;
                continue;
            }
            AppendUtf8(out, 0xFFFD);  // a high half without its low half
            // There is no continue here: the character at pos still has to be handled in this
            // pass, and it may itself start another high half.
            pendingHigh = 0;
        }
        if (text[pos] != '\\') {
            out += text[pos++];
            continue;
        }
        size_t len = ResolveEscape(text, pos, out, pendingHigh);
        if (len == 0) {
            if (allResolved) *allResolved = false;
            out += text[pos];  // the backslash stays; what follows is copied as it is
            len = 1;
        }
        pos += len;
    }
    // A high half at the very end has no later pass to settle it.
    if (pendingHigh != 0) AppendUtf8(out, 0xFFFD);
    return out;
}

}  // namespace game
