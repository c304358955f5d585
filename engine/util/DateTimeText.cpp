// Text patterns of DateTime: formatting, exact parsing and ISO 8601 parsing.
#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/util/DateTime.h"

namespace engine {
namespace {

// Format and ParseExact use the first three letters as the short names, so those must stay
// distinct within each table.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
// The order must match DayOfWeek, where Sunday is 0.
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// One piece of a pattern: a run of one field letter, or literal text (letter 0).
struct Token {
    char letter = 0;
    int count = 0;
    std::string literal;
};

// Case matters: M is the month and m the minute. A letter not listed, such as T, is copied as
// literal text.
bool IsFieldLetter(char c) {
    switch (c) {
        case 'y': case 'M': case 'd': case 'h': case 'H': case 'm':
        case 's': case 'f': case 'F': case 't': case 'K': case 'z':
            return true;
        default:
            return false;
    }
}

// The custom pattern behind a one-letter standard form; `utc` tells whether the
// form states UTC.
std::string_view ExpandStandard(std::string_view pattern, bool& utc) {
    // Set before the early return, because callers pass an uninitialised flag.
    utc = false;
    // A single character is taken as a standard form, so "d" is the short date. The day field
    // alone is written "%d", which has two characters and passes through to Tokenize.
    if (pattern.size() != 1) return pattern;
    switch (pattern[0]) {
        case 'r': case 'R': utc = true; return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 'u': utc = true; return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        // Seven fraction digits write the value down to the single tick, and K adds the zone where
        // the kind has one.
        case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'm': case 'M': return "MMMM dd";
        case 'y': case 'Y': return "yyyy MMMM";
        default: throw std::invalid_argument("unknown date-time format '" + std::string(pattern) + "'");
    }
}

// Splits a pattern into fields and literals, with neighbouring literal pieces joined: "HH':'mm"
// becomes H with count 2, the text ":", and m with count 2. Malformed patterns throw
// std::invalid_argument, which Format lets through and ParseExact turns into an empty result.
std::vector<Token> Tokenize(std::string_view p) {
    std::vector<Token> out;
    auto literal = [&](std::string_view text) {
        if (out.empty() || out.back().letter != 0) out.push_back({});
        out.back().literal += text;
    };
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        if (IsFieldLetter(c)) {
            size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            out.push_back({c, static_cast<int>(j - i), {}});
            i = j;
        } else if (c == '\'' || c == '"') {
            size_t j = i + 1;
            std::string text;
            while (j < p.size() && p[j] != c) {
                // A backslash inside quotes takes the next character as it is, even the closing
                // quote.
                if (p[j] == '\\' && j + 1 < p.size()) ++j;
                text += p[j++];
            }
            if (j >= p.size()) throw std::invalid_argument("unterminated quote in date-time pattern");
            literal(text);
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= p.size()) throw std::invalid_argument("dangling escape in date-time pattern");
            literal(p.substr(i + 1, 1));
            i += 2;
        } else if (c == '%' && i + 1 < p.size() && p[i + 1] != '%') {
            ++i;  // "%d" is the one-letter custom field d
        } else {
            // Everything else stands for itself, including a '%' at the end or before another '%'.
            literal(p.substr(i, 1));
            ++i;
        }
    }
    // A tick is the seventh decimal of a second. Format and ParseExact scale by Pow10(7 - digits),
    // which would go wrong for a negative exponent because Pow10 then returns 1.
    for (const auto& t : out) {
        if ((t.letter == 'f' || t.letter == 'F') && t.count > 7) {
            throw std::invalid_argument("more than seven fraction digits in date-time pattern");
        }
    }
    return out;
}

int64_t Pow10(int n) {
    int64_t v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// The count is a minimum width filled with zeros, and longer values are not cut: 6 with count 2
// gives "06", 1994 with count 3 gives "1994".
std::string Number(int64_t value, int count) {
    return count <= 1 ? fmt::format("{}", value) : fmt::format("{:0{}d}", value, count);
}

std::string Offset(int64_t seconds, int count) {
    // The sign is taken from the seconds, not the hours, so -1800 still gives "-00:30". For 19800
    // the counts 1, 2 and 3 give "+5", "+05" and "+05:30"; the two short forms drop the minutes.
    const char sign = seconds < 0 ? '-' : '+';
    const int64_t minutes = std::abs(seconds) / 60;
    if (count == 1) return fmt::format("{}{}", sign, minutes / 60);
    if (count == 2) return fmt::format("{}{:02d}", sign, minutes / 60);
    return fmt::format("{}{:02d}:{:02d}", sign, minutes / 60, minutes % 60);
}

int64_t OffsetOf(const DateTime& t) {
    if (t.Kind() == DateTimeKind::Utc) return 0;
    // The wall time minus its UTC time is the offset. An unspecified value goes through
    // ToUniversalTime as local, so it gets the local zone's offset.
    return t.TicksSince(t.ToUniversalTime()) / DateTime::TicksPerSecond;
}

// Digit runs saturate here: beyond any valid field, and no overflow.
constexpr int64_t kDigitCap = 1'000'000'000'000;

// Reading position over a text.
struct Cursor {
    std::string_view s;
    // Stays at or below s.size(): each step moves past characters already matched. EatAnyCase's
    // subtraction and the substr call in ParseExact rely on this.
    size_t pos = 0;

    bool End() const { return pos >= s.size(); }
    // Moves only on a match, so alternatives can be tried one after another.
    bool Eat(char c) {
        if (End() || s[pos] != c) return false;
        ++pos;
        return true;
    }
    bool EatAnyCase(std::string_view word) {
        if (s.size() - pos < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            // The casts matter because std::tolower is undefined for a negative char, which bytes
            // outside ASCII can be.
            if (std::tolower(static_cast<unsigned char>(s[pos + i])) !=
                std::tolower(static_cast<unsigned char>(word[i]))) {
                return false;
            }
        }
        pos += word.size();
        return true;
    }
    // Between min and max ASCII digits (as many as there are, up to max).
    std::optional<int64_t> Digits(int min, int max, int* read = nullptr) {
        int n = 0;
        int64_t v = 0;
        while (n < max && !End() && s[pos] >= '0' && s[pos] <= '9') {
            v = std::min<int64_t>(v * 10 + (s[pos++] - '0'), kDigitCap);
            ++n;
        }
        // The count lets the caller scale a fraction, where "5" and "05" differ.
        if (read) *read = n;
        // The digits read stay consumed on failure, so callers give up instead of trying another
        // reading.
        if (n < min) return std::nullopt;
        return v;
    }
    // A name out of a table, full or cut to three letters; its index.
    std::optional<int> Name(const char* const* names, int count, bool abbreviated) {
        // The first match is final, as no name in the tables begins with another. With short names
        // only three letters are consumed, so the rest of "June" is left for the next token.
        for (int i = 0; i < count; ++i) {
            std::string_view name = names[i];
            if (EatAnyCase(abbreviated ? name.substr(0, 3) : name)) return i;
        }
        return std::nullopt;
    }
    // "+hh:mm", "+hhmm" or "+hh" (with minutes), else "+h"/"+hh"; offset in seconds.
    std::optional<int64_t> ZoneOffset(int hourDigitsMin, bool minutes) {
        int sign = Eat('+') ? 1 : Eat('-') ? -1 : 0;
        if (sign == 0) return std::nullopt;
        auto h = Digits(hourDigitsMin, 2);
        if (!h || *h > 14) return std::nullopt;
        int64_t m = 0;
        if (minutes) {
            const bool colon = Eat(':');
            // After a colon two digits are required; without one the minutes may be missing, so
            // "+08" and "+0800" both give 28800.
            auto mm = Digits(colon ? 2 : 0, 2);
            if (!mm || *mm > 59) return std::nullopt;
            m = *mm;
        }
        // The sign covers hours and minutes together: "-03:30" gives -12600.
        return sign * (*h * 3600 + m * 60);
    }
};

}  // namespace

std::string DateTime::Format(std::string_view pattern) const {
    bool utcForm;
    // The UTC flag has no effect here: r and u write the parts as stored, so a local value must go
    // through ToUniversalTime first to be written as UTC.
    const auto tokens = Tokenize(ExpandStandard(pattern, utcForm));
    int year, month, day;
    Civil(year, month, day);
    std::string out;
    for (const auto& t : tokens) {
        const int n = t.count;
        switch (t.letter) {
            case 0: out += t.literal; break;
            case 'y': out += n <= 2 ? Number(year % 100, n) : Number(year, n); break;
            case 'M':
                if (n <= 2) out += Number(month, n);
                else out += n == 3 ? std::string(kMonthNames[month - 1], 3) : kMonthNames[month - 1];
                break;
            case 'd':
                if (n <= 2) out += Number(day, n);
                else out += n == 3 ? std::string(kDayNames[DayOfWeek()], 3) : kDayNames[DayOfWeek()];
                break;
            // Hours 0 and 12 are both written as 12, and 13 as 1.
            case 'h': out += Number(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2)); break;
            case 'H': out += Number(Hour(), std::min(n, 2)); break;
            case 'm': out += Number(Minute(), std::min(n, 2)); break;
            case 's': out += Number(Second(), std::min(n, 2)); break;
            case 'f':
            case 'F': {
                // Keeps the leading n digits without rounding: 1234567 ticks with fff give 1234567
                // / 10000 = 123.
                std::string digits = fmt::format("{:0{}d}", ticks_ % TicksPerSecond / Pow10(7 - n), n);
                if (t.letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When F leaves no digits, the point written just before goes too, so "ss.FFF"
                    // gives "37" on a whole second, not "37.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': out += Hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
            // An unspecified value writes nothing for K, whereas z writes an offset for every
            // kind.
            case 'K':
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                else if (kind_ == DateTimeKind::Local) out += Offset(OffsetOf(*this), 3);
                break;
            case 'z': out += Offset(OffsetOf(*this), n); break;
        }
    }
    return out;
}

std::string DateTime::ToString() const { return Format("yyyy-MM-dd HH:mm:ss"); }

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern,
                                             DateTimeKind kind) {
    bool utcForm;
    std::vector<Token> tokens;
    try {
        tokens = Tokenize(ExpandStandard(pattern, utcForm));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // Fields absent from the pattern keep these values, so "HH:mm" alone gives a time on
    // 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // -1 marks a part that was not read.
    int hour12 = -1, pm = -1, weekday = -1;
    int64_t fraction = 0;
    std::optional<int64_t> offset;
    Cursor c{text};
    for (const auto& t : tokens) {
        const int n = t.count;
        std::optional<int64_t> v;
        switch (t.letter) {
            case 0:
                if (text.substr(c.pos, t.literal.size()) != t.literal) return std::nullopt;
                c.pos += t.literal.size();
                continue;
            case 'y':
                if (!(v = n <= 2 ? c.Digits(n, 2) : c.Digits(n, n))) return std::nullopt;
                // Two-digit years up to 49 fall in the 2000s, the rest in the 1900s: 49 is 2049,
                // 50 is 1950.
                year = static_cast<int>(n <= 2 ? (*v <= 49 ? 2000 + *v : 1900 + *v) : *v);
                continue;
            case 'M':
                if (n <= 2) v = c.Digits(n, 2);
                else if (auto i = c.Name(kMonthNames, 12, n == 3)) v = *i + 1;
                if (!v) return std::nullopt;
                month = static_cast<int>(*v);
                continue;
            case 'd':
                if (n <= 2) {
                    if (!(v = c.Digits(n, 2))) return std::nullopt;
                    day = static_cast<int>(*v);
                } else {
                    auto i = c.Name(kDayNames, 7, n == 3);
                    if (!i) return std::nullopt;
                    weekday = *i;
                }
                continue;
            case 'f':
            case 'F': {
                int read = 0;
                if (!(v = c.Digits(t.letter == 'f' ? n : 0, n, &read))) return std::nullopt;
                // Scales by the digits actually read: "5" becomes 5 * 10^6 ticks, half a second. F
                // may read none, which gives 0.
                fraction = *v * Pow10(7 - read);
                continue;
            }
            case 't':
                if (c.EatAnyCase(n == 1 ? "A" : "AM")) pm = 0;
                else if (c.EatAnyCase(n == 1 ? "P" : "PM")) pm = 1;
                else return std::nullopt;
                continue;
            case 'K':
                // K also matches nothing at all; the offset then stays empty and the result keeps
                // its kind.
                if (c.Eat('Z')) offset = 0;
                else if (!c.End() && (text[c.pos] == '+' || text[c.pos] == '-')) {
                    if (!(offset = c.ZoneOffset(2, true))) return std::nullopt;
                }
                continue;
            case 'z':
                if (!(offset = c.ZoneOffset(n == 1 ? 1 : 2, n >= 3))) return std::nullopt;
                continue;
            default:  // h H m s
                if (!(v = c.Digits(std::min(n, 2), 2))) return std::nullopt;
                // The 12-hour value is kept apart from hour because the AM/PM mark may come later
                // in the text.
                int& field = t.letter == 'h' ? hour12 : t.letter == 'H' ? hour : t.letter == 'm' ? minute : second;
                field = static_cast<int>(*v);
                continue;
        }
    }
    if (!c.End()) return std::nullopt;
    if (hour12 >= 0) {
        if (hour12 > 12) return std::nullopt;
        // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15. Without a mark the hour counts as
        // morning. A 12-hour field overrides an H field in the same pattern.
        hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    }
    auto ticks = TicksOf(year, month, day, hour, minute, second, fraction);
    if (!ticks) return std::nullopt;
    DateTime result(*ticks, utcForm ? DateTimeKind::Utc : kind);
    // Compared with the date as written, before the offset can move it to another day.
    if (weekday >= 0 && result.DayOfWeek() != weekday) return std::nullopt;
    if (offset) {
        // A zone in the text wins over the kind argument: 08:00 with +08:00 becomes 00:00 UTC. The
        // range is checked here because the constructor would throw.
        const int64_t utc = *ticks - *offset * TicksPerSecond;
        if (utc < 0 || utc > MaxTicks) return std::nullopt;
        return DateTime(utc, DateTimeKind::Utc);
    }
    return result;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Cursor c{text};
    auto year = c.Digits(4, 4);
    if (!year || !c.Eat('-')) return std::nullopt;
    auto month = c.Digits(2, 2);
    if (!month || !c.Eat('-')) return std::nullopt;
    auto day = c.Digits(2, 2);
    if (!day) return std::nullopt;
    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    // The time is optional, but once a separator is read, hours and minutes must follow.
    if (c.Eat('T') || c.Eat('t') || c.Eat(' ')) {
        auto h = c.Digits(2, 2);
        if (!h || !c.Eat(':')) return std::nullopt;
        auto m = c.Digits(2, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (c.Eat(':')) {
            auto s = c.Digits(2, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (c.Eat('.') || c.Eat(',')) {
                int read = 0;
                auto f = c.Digits(1, 7, &read);
                if (!f) return std::nullopt;
                // Scales the digits read to ticks: "25" becomes 25 * 10^5 = 2500000.
                fraction = *f * Pow10(7 - read);
                while (!c.End() && std::isdigit(static_cast<unsigned char>(text[c.pos]))) {
                    ++c.pos;  // finer digits than a tick are dropped
                }
            }
        }
    }
    std::optional<int64_t> offset;
    if (c.Eat('Z') || c.Eat('z')) offset = 0;
    else if (!c.End() && !(offset = c.ZoneOffset(2, true))) return std::nullopt;
    if (!c.End()) return std::nullopt;
    // The digit limits above keep the values small enough for the casts; TicksOf then rejects
    // impossible ones such as month 13.
    auto ticks = TicksOf(static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day),
                         static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), fraction);
    if (!ticks) return std::nullopt;
    if (!offset) return DateTime(*ticks, DateTimeKind::Local);
    const int64_t utc = *ticks - *offset * TicksPerSecond;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc);
}

}  // namespace engine
