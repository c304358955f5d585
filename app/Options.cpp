/*
 * Turns the argument list into settings written straight into the caller's launch options, and
 * date text into a UTC moment in milliseconds. ParseOptions walks the arguments once, left to
 * right, and hands values to small strict parsers that accept a text only as a whole and leave
 * their result untouched on failure. The first bad argument ends the walk with a one-line error;
 * options stored before it stay stored, so the result must be looked at before the options are
 * used. Conditions that join two options are tested after the walk, so their order does not
 * matter.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace app {
namespace {
// Limits of the numeric options: beyond them a run never ends or the clock breaks down.
constexpr double kMaxRunFor = 1e9;        // seconds (about 31 years)
// Both bounds are inclusive: 0.001 and 1000 pass, while 0 and negative scales are refused.
constexpr double kMinTimeScale = 0.001;
constexpr double kMaxTimeScale = 1000;

// A finite decimal number written in full (no spaces, no "inf"/"nan", no hexadecimal).
bool ParseFinite(const std::string& s, double& out) {
    if (s.empty() || s.size() > 64) return false;
    // from_chars takes a leading minus but no plus, so the plus is skipped here and "+5" gives 5.
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const char* last = s.data() + s.size();
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // The general format still reads "inf" and "nan", which isfinite turns away. The end test
    // refuses trailing text such as "5s", and 1e999 fails through ec as out of range.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return false;
    out = v;
    return true;
}
bool ParseInt32(const std::string& s, int32_t& out) {
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // 2147483648 fails through ec instead of wrapping round. Unlike ParseFinite, a leading plus is
    // refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return false;
    out = v;
    return true;
}
// Exactly `n` decimal digits at `pos`, moving past them.
bool Digits(const std::string& s, size_t& pos, int n, int& out) {
    if (pos + static_cast<size_t>(n) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        char c = s[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Reached only after all n characters proved to be digits, so a failed call moves neither pos
    // nor out.
    pos += static_cast<size_t>(n);
    out = v;
    return true;
}
// Steps past c only if it is the next character. Callers use it for required marks, where false is
// an error, and for optional ones, where false means absent.
bool Take(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}
// m must lie in 1 to 12, since it indexes the table. 2024 and 2000 are leap years, 1900 is not.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}
}  // namespace

// "YYYY-MM-DD[(T| )HH:MM:SS[.fff...]][Z|+HH:MM|-HH:MM]"; without a zone the time is UTC.
// Every field must exist as written (no 31st of April, no hour 24) and the moment must not
// lie before 1970-01-01T00:00:00Z.
bool ParseStartTime(const std::string& s, int64_t& outMs, std::string& why) {
    // Set first so that each plain return below reports a malformed text; the range checks replace
    // it. It is also left filled on success, so it means something only when the result is false.
    why = "is not a date and time like 2026-01-31T08:00:00Z";
    size_t pos = 0;
    int y, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    if (!Digits(s, pos, 4, y) || !Take(s, pos, '-') || !Digits(s, pos, 2, mo) || !Take(s, pos, '-') ||
        !Digits(s, pos, 2, d))
        return false;
    // A 'T' or a space commits the text to a full time: "2026-01-31T" is refused.
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        ++pos;
        if (!Digits(s, pos, 2, h) || !Take(s, pos, ':') || !Digits(s, pos, 2, mi) || !Take(s, pos, ':') ||
            !Digits(s, pos, 2, sec))
            return false;
        if (Take(s, pos, '.')) {
            int digits = 0;
            // ".5" gives ms 5 with one digit, and the padding below makes it 500. ".1239" gives
            // 123: digits after the third are read but dropped, not rounded.
            for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos, ++digits)
                if (digits < 3) ms = ms * 10 + (s[pos] - '0');
            if (digits == 0) return false;
            for (; digits < 3; ++digits) ms *= 10;
        }
    }
    int offsetMin = 0;
    // Z leaves the offset at zero, the same as no zone at all.
    if (Take(s, pos, 'Z')) {
    } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        int sign = s[pos++] == '+' ? 1 : -1, oh, om;
        if (!Digits(s, pos, 2, oh) || !Take(s, pos, ':') || !Digits(s, pos, 2, om)) return false;
        if (oh > 23 || om > 59) {
            why = "has a zone offset out of range";
            return false;
        }
        // The sign covers the minutes too: +08:00 gives 480 and -03:30 gives -210.
        offsetMin = sign * (oh * 60 + om);
    }
    if (pos != s.size()) return false;
    // The month is tested before DaysInMonth is called, which would otherwise read outside its
    // table for month 13.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) {
        why = "names a day that does not exist";
        return false;
    }
    if (h > 23 || mi > 59 || sec > 59) {
        why = "names a time of day that does not exist";
        return false;
    }
    // timegm would quietly turn 31 April into 1 May, so the fields must be checked before this
    // point. It reads them as UTC, whatever the machine's own zone.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    // Local time minus its offset is UTC: 08:00 at +08:00 loses 480 * 60000 = 28,800,000 ms and
    // becomes midnight.
    const int64_t ms64 = static_cast<int64_t>(timegm(&tm)) * 1000 + ms - static_cast<int64_t>(offsetMin) * 60000;
    // Tested after the offset is applied: 1970-01-01T00:00:00+01:00 is refused, but
    // 1969-12-31T23:30:00-01:00 is 1,800,000 ms and passes.
    if (ms64 < 0) {
        why = "lies before 1970-01-01T00:00:00Z";
        return false;
    }
    outMs = ms64;
    return true;
}

const char* Usage() {
    return "usage: pebblecast [options]\n"
           "  --help                 show this help\n"
           "  --version              print the version\n"
           "  --data-dir DIR         keep saves, settings and logs under DIR\n"
           "  --assets DIR           read the game's assets from DIR\n"
           "  --seed N               seed of the shared random generator\n"
           "  --headless             run without a window (automatic without a display)\n"
           "  --run-for SECONDS      quit after SECONDS of clock time\n"
           "  --time-scale X         run the clock (and the device date) X times as fast\n"
           "  --start-time ISO8601   the device date at start, e.g. 2026-01-31T08:00:00+08:00;\n"
           "                         a time without a zone (Z or +HH:MM) is read as UTC\n"
           "  --offline              no network traffic at all\n"
           "  --mute                 no sound output\n"
           "  --start                press Start on the title as soon as it allows\n"
           "  --screenshot FILE      write a PNG picture of the frame at --at SECONDS\n"
           "  --at SECONDS           when to take the screenshot (default 0)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args, engine::LaunchOptions& o) {
    ParseResult r;
    auto fail = [&](std::string msg) {
        r.ok = false;
        r.error = std::move(msg);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        bool hasValue = false;
        // Moving i here keeps the loop from reading the value as an option. The next argument is
        // taken whatever it looks like, so "--data-dir --mute" names a folder "--mute".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            hasValue = true;
            return true;
        };
        // The next argument as a finite number in [lo, hi].
        auto number = [&](double& out, double lo, double hi) -> bool {
            hasValue = value(v);
            double x = 0;
            if (!hasValue || !ParseFinite(v, x) || x < lo || x > hi) return false;
            out = x;
            return true;
        };
        // Ends a message with the rejected text, or with nothing when the value was missing
        // altogether.
        auto given = [&]() -> std::string { return hasValue ? ", not '" + v + "'" : ""; };
        if (a == "--help" || a == "-h") r.help = true;
        else if (a == "--version") r.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--mute") o.mute = true;
        else if (a == "--start") o.start = true;
        else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return fail("--assets needs a folder");
            o.assetsDir = v;
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt32(v, o.seed)) return fail("--seed needs a 32-bit integer" + given());
            o.seedGiven = true;
        } else if (a == "--run-for") {
            if (!number(o.runFor, 0, kMaxRunFor))
                return fail("--run-for needs a number of seconds from 0 to 1e9" + given());
        } else if (a == "--time-scale") {
            if (!number(o.timeScale, kMinTimeScale, kMaxTimeScale))
                return fail("--time-scale needs a number from 0.001 to 1000" + given());
        } else if (a == "--start-time") {
            std::string why;
            if (!value(v)) return fail("--start-time needs a date and time like 2026-01-31T08:00:00Z");
            if (!ParseStartTime(v, o.startUnixMs, why)) return fail("--start-time '" + v + "' " + why);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--at") {
            if (!number(o.screenshotAt, 0, kMaxRunFor))
                return fail("--at needs a number of seconds from 0 to 1e9" + given());
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    // --at refuses negative numbers, so a negative value here was never set by it; the picture is
    // then due at 0.
    if (!o.screenshot.empty() && o.screenshotAt < 0) o.screenshotAt = 0;
    // Equal times pass: --at 10 with --run-for 10 is accepted, 10.5 is not. A negative runFor sets
    // no end to compare with.
    if (!o.screenshot.empty() && o.runFor >= 0 && o.screenshotAt > o.runFor)
        return fail("--at " + Seconds(o.screenshotAt) + " is later than --run-for " + Seconds(o.runFor) +
                    ": the screenshot would never be taken");
    return r;
}

}  // namespace app
