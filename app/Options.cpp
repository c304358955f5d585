#include "app/Options.h"

#include <ctime>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}
bool ParseInt32(const std::string& s, int32_t& out) {
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (s.empty() || !end || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}
// "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM|-HH:MM]" (no zone: UTC).
bool ParseIso8601(const std::string& s, int64_t& outMs) {
    int y, mo, d, h = 0, mi = 0, sec = 0;
    int n = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return false;
    size_t pos = static_cast<size_t>(n);
    int ms = 0;
    if (pos < s.size() && (s[pos] == 'T' || s[pos] == ' ')) {
        int m = 0;
        if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d:%2d%n", &h, &mi, &sec, &m) != 3) return false;
        pos += 1 + static_cast<size_t>(m);
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                if (digits < 3) ms = ms * 10 + (s[pos] - '0');
                ++digits;
                ++pos;
            }
            for (; digits < 3; ++digits) ms *= 10;
        }
    }
    int offsetMin = 0;
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size()) {
            int oh, om;
            if (std::sscanf(s.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return false;
            offsetMin = (s[pos] == '+' ? 1 : -1) * (oh * 60 + om);
        } else {
            return false;
        }
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    time_t t = timegm(&tm);
    outMs = static_cast<int64_t>(t) * 1000 + ms - static_cast<int64_t>(offsetMin) * 60000;
    return true;
}
}  // namespace

const char* Usage() {
    return "usage: pebblecast [options]\n"
           "  --help                 show this help\n"
           "  --version              print the version\n"
           "  --data-dir DIR         keep saves, settings and logs under DIR\n"
           "  --assets DIR           read the game's assets from DIR\n"
           "  --seed N               seed of the shared random generator\n"
           "  --headless             run without a window (automatic without a display)\n"
           "  --run-for SECONDS      quit after SECONDS of clock time\n"
           "  --time-scale X         run the clock X times as fast\n"
           "  --start-time ISO8601   the device date at start (headless)\n"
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
        auto value = [&](std::string& v) -> bool {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string v;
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
            if (!value(v) || !ParseInt32(v, o.seed)) return fail("--seed needs a 32-bit integer");
            o.seedGiven = true;
        } else if (a == "--run-for") {
            if (!value(v) || !ParseDouble(v, o.runFor) || o.runFor < 0) return fail("--run-for needs a number of seconds >= 0");
        } else if (a == "--time-scale") {
            if (!value(v) || !ParseDouble(v, o.timeScale) || o.timeScale <= 0) return fail("--time-scale needs a number > 0");
        } else if (a == "--start-time") {
            if (!value(v) || !ParseIso8601(v, o.startUnixMs)) return fail("--start-time needs an ISO 8601 date and time, e.g. 2026-01-31T08:00:00Z");
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            o.screenshot = v;
        } else if (a == "--at") {
            if (!value(v) || !ParseDouble(v, o.screenshotAt) || o.screenshotAt < 0) return fail("--at needs a number of seconds >= 0");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    if (!o.screenshot.empty() && o.screenshotAt < 0) o.screenshotAt = 0;
    return r;
}

}  // namespace app
