// Folders, application facts, languages, reachability and opening links (device facts
// live in PlatformDevice.cpp).
#include "engine/platform/Platform.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/PlatformState.h"

#ifndef PEBBLECAST_VERSION
// Used only when the build does not define a version.
#define PEBBLECAST_VERSION "0.0.0"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace detail {
// Created on first use, which C++ guarantees happens once even with several threads. Code in this
// file takes the state's mutex before touching its fields.
PlatformState& ThePlatform() {
    static PlatformState* s = new PlatformState();  // never destroyed: read during exit
    return *s;
}
}  // namespace detail

namespace {
using detail::ThePlatform;

// Atomic, so it is read and set without the platform mutex.
std::atomic<bool> gOffline{false};

// An empty HOME counts as unset; the user's passwd entry comes next, then /tmp.
std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// An XDG base folder: the variable when it holds an absolute path, else the default.
std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
    // A relative value is ignored, as the XDG rules ask: XDG_DATA_HOME=data still gives
    // .local/share under the home folder.
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    return HomeDir() + "/" + fallbackUnderHome;
}

std::string Ensure(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A failure is only logged and the path is returned anyway, so callers meet the error when
    // they use the folder.
    if (ec) Debug::LogError("cannot create the folder " + dir + ": " + ec.message());
    return dir;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char above 0x7f can have, hence the
    // cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matches locales that name no language, such as C.UTF-8.
bool IsPlainCLocale(std::string_view v) {
    return v == "C" || v == "POSIX" || v.starts_with("C.") || v.starts_with("C@");
}

// The program file for an opener given as a path or as a name in PATH; empty when none.
std::string ResolveProgram(const std::string& program) {
    if (program.empty()) return {};
    // A name with a slash is taken as a path and not looked up in PATH, as in a shell.
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty entry means the current folder: /bin::/usr/bin tries ./program between the two.
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Starts `program` with the one argument `arg`, detached (double fork, so no child is
// left to reap); true once the program has really been executed.
bool Spawn(const std::string& program, const std::string& arg) {
    // Carries the outcome of the exec. Close-on-exec shuts the write end when the program starts,
    // so the parent reads end of file; on failure an errno value arrives instead.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    // Built before the fork, because memory must not be allocated in the child of a threaded
    // process.
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        ::close(report[0]);
        pid_t grandchild = ::fork();
        // The middle process exits at once, so the grandchild is handed to init or a subreaper,
        // which reaps it.
        if (grandchild != 0) {
            if (grandchild < 0) {
                int e = errno;
                (void)!::write(report[1], &e, sizeof e);
            }
            ::_exit(0);
        }
        ::setsid();
        // The program gets an empty standard input but keeps this process's output streams.
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
        ::execv(program.c_str(), argv.data());
        // Reached only when execv failed, since a successful one does not return.
        int e = errno;
        (void)!::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    // Only the short-lived middle process is waited for, not the program; a signal just restarts
    // the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int failure = 0;
    ssize_t n;
    // Blocks until the grandchild has executed or reported. The parent's own write end has to be
    // closed first, or end of file would not come.
    while ((n = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return n == 0;  // the pipe closed on exec without a failure report
}

}  // namespace

// The final return covers values outside the enumeration, such as a cast integer.
std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Unknown: return "Unknown";
    }
    return "Unknown";
}

void Platform::SetDataDir(const std::string& dir) {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    std::string chosen;
    if (!dir.empty()) {
        std::error_code ec;
        fs::path p = fs::absolute(dir, ec);
        // Made absolute so that a later change of working directory does not move it; from /srv,
        // store/./x/ becomes /srv/store/x. If that fails, the path is used as given.
        chosen = (ec ? fs::path(dir) : p).lexically_normal().string();
        while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
    }
    // An empty value brings back the XDG defaults.
    s.dataDir = chosen;
    s.deviceId.clear();
    // Rises on every call, even for the same folder, so code that remembers the number can tell
    // that the setting was touched.
    s.generation++;
}

namespace {
// Returns a copy, so the mutex is not held during the slower folder work of the callers.
std::string DataDirBase() {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    return s.dataDir;
}
// A base of /srv/x gives /srv/x/data; without one the folder lies under the XDG data folder.
std::string PersistentFolder(const std::string& base) {
    return base.empty() ? XdgDir("XDG_DATA_HOME", ".local/share") + "/pebblecast" : base + "/data";
}
std::string AppFolder(const std::string& base) {
    return base.empty() ? XdgDir("XDG_CONFIG_HOME", ".config") + "/pebblecast/Assets" : base + "/app/Assets";
}

// Empty when `dir` exists or can be made and a file can be written in it.
std::string FolderProblem(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot make the folder " + dir + ": " + ec.message();
    const std::string probe = dir + "/.write-probe-" + std::to_string(::getpid());
    // The process id in the name keeps two processes apart, and O_EXCL refuses to open a file that
    // already exists.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot write in the folder " + dir + ": " + std::strerror(errno);
    // Really writes a byte, since a file can often still be created on a full disk.
    bool written = ::write(fd, "x", 1) == 1;
    // Saved now, because close and unlink may change errno before the message is built.
    int error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return "cannot write in the folder " + dir + ": " + std::strerror(error);
    return {};
}
}  // namespace

std::string Platform::PersistentDataPath() { return Ensure(PersistentFolder(DataDirBase())); }

std::string Platform::DataPath() { return Ensure(AppFolder(DataDirBase())); }

std::string Platform::DataFoldersProblem() {
    // Read once, so both folders are checked against the same setting even if another thread
    // changes it meanwhile.
    const std::string base = DataDirBase();
    for (const std::string& dir : {PersistentFolder(base), AppFolder(base)})
        if (std::string problem = FolderProblem(dir); !problem.empty()) return problem;
    return {};
}

uint64_t Platform::DataDirGeneration() {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

std::string Platform::Version() { return PEBBLECAST_VERSION; }

namespace {
std::mutex platformNameMutex;
std::string forcedPlatformName;
}  // namespace

std::string Platform::PlatformName() {
    std::lock_guard<std::mutex> lock(platformNameMutex);
    return forcedPlatformName.empty() ? "Linux" : forcedPlatformName;
}

void Platform::ForcePlatformForTests(const std::string& name) {
    std::lock_guard<std::mutex> lock(platformNameMutex);
    // An empty name returns PlatformName to its normal answer.
    forcedPlatformName = name;
}

SystemLanguage Platform::LanguageFromLocale(std::string_view locale) {
    // Cuts off encoding and modifier and lowers the case: zh_TW.UTF-8 becomes zh_tw. With neither
    // present the whole string is kept.
    std::string l = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t cut = l.find_first_of("_-", start);
        // On the last part cut is npos, and the huge length simply takes the rest. One part is
        // added even for an empty locale, so parts[0] exists.
        parts.push_back(l.substr(start, cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    const std::string& lang = parts[0];
    if (lang == "zh") {
        // The first part that is recognised decides, so zh-Hant-CN is Traditional although CN
        // alone means Simplified. A bare zh stays Chinese.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }
    struct Entry { const char* code; SystemLanguage language; };
    static constexpr Entry table[] = {
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"de", SystemLanguage::German},  {"ru", SystemLanguage::Russian},    {"fr", SystemLanguage::French},
        {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese}, {"tr", SystemLanguage::Turkish},
    };
    for (const auto& e : table) {
        // The whole code must match, so eng does not count as en.
        if (lang == e.code) return e.language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Platform::GetSystemLanguage() {
    // The first three follow the POSIX order of precedence. LANGUAGE comes last and may hold a
    // list such as de:en, of which only the first entry is used.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* v = std::getenv(variable);
        if (!v || !*v) continue;
        std::string_view value = v;
        if (std::string_view(variable) == "LANGUAGE") value = value.substr(0, value.find(':'));
        // A plain C locale passes the choice on: LC_ALL=C with LANG=de_DE.UTF-8 gives German.
        if (value.empty() || IsPlainCLocale(value)) continue;
        // The first variable naming a language settles it, even if that language is Unknown here.
        return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

// Reports only the switch set by SetOffline; the network is not probed.
bool Platform::InternetReachable() { return !gOffline.load(); }

void Platform::SetOffline(bool offline) { gOffline.store(offline); }

void Platform::SetUrlOpener(const std::string& program) {
    auto& s = ThePlatform();
    std::lock_guard lock(s.mutex);
    // Kept as given and looked up at each OpenURL, so a bad name shows up only there. Empty means
    // xdg-open.
    s.urlOpener = program;
}

bool Platform::OpenURL(const std::string& url) {
    // The opener could take a leading dash for an option instead of a link.
    if (url.empty() || url[0] == '-') {
        Debug::LogWarning("not opening the link \"" + url + "\"");
        return false;
    }
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass, where a signed char would be
    // negative and fall below 0x20.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            Debug::LogWarning("not opening a link with control characters");
            return false;
        }
    }
    std::string opener;
    {
        auto& s = ThePlatform();
        std::lock_guard lock(s.mutex);
        // Copied under the lock, so the mutex is free while the program is started and waited for.
        opener = s.urlOpener.empty() ? "xdg-open" : s.urlOpener;
    }
    const std::string program = ResolveProgram(opener);
    if (program.empty() || !Spawn(program, url)) {
        Debug::LogWarning("cannot start " + opener + " to open a link");
        return false;
    }
    // Means that the opener was started, not that it managed to show the link.
    return true;
}

}  // namespace engine
