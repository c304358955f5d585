/*
 * Writes the game's log lines to the engine log, to a bounded in-memory history and to a file.
 * InfoText, WarningText and ErrorText build a stamped line and pass it on to all three as the
 * switches allow; engine warnings and errors arrive through the hook set by Init and take the same
 * way. The file is opened by the first line that needs it, after CheckClearLog has made room. One
 * lock guards the shared state, and Prefix together with ownReport keeps the logger from recording
 * its own output twice.
 */
#include "framework/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/util/DateTime.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Recursive because the methods call one another with the lock held, and an engine log call made
// under it can come back through the hook on the same thread. It is never destroyed, so it still
// works while other statics are torn down.
std::recursive_mutex& Mutex() {
    static auto* m = new std::recursive_mutex();
    return *m;
}

std::string& LogDirStorage() {
    static auto* dir = new std::string();
    return *dir;
}

// The id of the hook subscription, where 0 means that none is active.
int& HookId() {
    static int id = 0;
    return id;
}

// Set while the logger reports its own failures to the engine log, so that the
// report does not come back through the hook (which would try the same again).
thread_local bool ownReport = false;

void Report(engine::LogKind kind, const std::string& text) {
    // The old value is put back instead of false, so a nested report does not end the outer one's
    // protection.
    const bool wasOwn = ownReport;
    ownReport = true;
    engine::Debug::Write(kind, text);
    ownReport = wasOwn;
}

std::string DefaultLogFileDir() {
    // Asking for the folder may log (a folder that cannot be made); that report must not
    // come back here through the hook while the folder is still being worked out.
    const bool wasOwn = ownReport;
    ownReport = true;
    std::string dir = engine::Platform::DataPath();
    ownReport = wasOwn;
    // Cuts out the folder name, so "/game/Assets" becomes "/game/" and the result is "/game/Logs".
    for (size_t at = dir.find("Assets"); at != std::string::npos; at = dir.find("Assets", at)) {
        dir.erase(at, 6);
    }
    return dir + "Logs";
}

// (creation time, modification time) in nanoseconds; creation falls back to
// the modification time where the file system keeps none.
std::optional<std::tuple<int64_t, int64_t>> FileTimes(const fs::path& file) {
    struct statx sx {};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) return std::nullopt;
    const int64_t mtime = sx.stx_mtime.tv_sec * 1'000'000'000LL + sx.stx_mtime.tv_nsec;
    // The mask tells whether the file system really supplied a creation time; without that bit the
    // field must not be used.
    const int64_t btime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec * 1'000'000'000LL + sx.stx_btime.tv_nsec
                                                     : mtime;
    return std::tuple(btime, mtime);
}

void WriteLine(std::ostream& sw, const std::string& text) {
    sw << text << '\n';
    // Flushed per line so that lines already logged are not left in the stream's buffer if the
    // process dies.
    sw.flush();
}

// The current stack without its first two lines (the logger's own frames).
[[gnu::noinline]] std::string TrimmedStack() {
    std::string stack = engine::Debug::StackText(2);
    for (int i = 0; i < 2; ++i) {
        const size_t nl = stack.find('\n');
        // With fewer than two lines the whole text is erased, since npos + 1 would wrap to 0 and
        // erase nothing.
        stack.erase(0, nl == std::string::npos ? stack.size() : nl + 1);
    }
    return stack;
}
}  // namespace

// The reference is to the stored string itself, so assigning through it changes where the next
// file is opened. A file already open stays where it is.
std::string& Log::LogFileDir() {
    std::lock_guard lock(Mutex());
    // Worked out on first use; empty again after a reset.
    std::string& dir = LogDirStorage();
    if (dir.empty()) dir = DefaultLogFileDir();
    return dir;
}

void Log::Init() {
    std::lock_guard lock(Mutex());
    // A second subscription would record each engine entry twice.
    if (HookId() != 0) return;
    HookId() = engine::Debug::Subscribe(
        [](const engine::LogEntry& e) { OnLogByEngine(e.text, e.stack, e.kind); });
}

void Log::ResetForTests() {
    std::lock_guard lock(Mutex());
    if (HookId() != 0) engine::Debug::Unsubscribe(HookId());
    HookId() = 0;
    CloseLog();
    EnableLog = true;
    EnableSave = true;
    LogDirStorage().clear();
    LogFileName.clear();
    Prefix = "> ";
    ListLogs.clear();
    FirstLogTag = true;
}

std::string Log::GetLogTime() { return engine::DateTime::Now().Format("HH:mm:ss.fff") + " "; }

void Log::AddListLogs(std::string str) {
    std::lock_guard lock(Mutex());
    // The oldest line makes way for the new one, which keeps the history bounded.
    if (ListLogs.size() > static_cast<size_t>(LOG_COUNT)) ListLogs.pop_front();
    ListLogs.push_back(std::move(str));
}

void Log::InfoText(const std::string& text, bool recordStackTrace) {
    std::lock_guard lock(Mutex());
    const std::string line = "[I]" + GetLogTime() + text;
    // The line enters the history even when EnableLog is off; that is what a later error writes
    // out as its background.
    AddListLogs(line);
    if (!EnableLog) return;
    engine::Debug::Log(Prefix + line);
    LogToFile(line, recordStackTrace);
}

void Log::WarningText(const std::string& text) {
    std::lock_guard lock(Mutex());
    const std::string line = "[W]" + GetLogTime() + text;
    AddListLogs(line);
    // Prefix marks the line as the logger's own, and OnLogByEngine drops it on its way back.
    // Prefix must not be empty: every text starts with an empty string, so the hook would then
    // drop everything.
    engine::Debug::LogWarning(Prefix + line);
    LogToFile(line, true);
}

void Log::ErrorText(const std::string& text) {
    std::lock_guard lock(Mutex());
    const std::string line = "[E]" + GetLogTime() + text;
    engine::Debug::LogError(Prefix + line);
    // With EnableLog on, the earlier lines were already offered to the file, so the error just
    // joins the history. With it off, info lines exist only in the history and are written out
    // ahead of the error that follows them.
    if (EnableLog) {
        AddListLogs(line);
    } else {
        OutputListLogs(LogFileWriter.get());
    }
    LogToFile(line, true);
}

void Log::OnLogByEngine(const std::string& condition, const std::string& stackTrace, engine::LogKind type) {
    // The flag belongs to the current thread, so it can be read before the lock is taken.
    if (ownReport) return;
    std::lock_guard lock(Mutex());
    const bool warning = type == engine::LogKind::Warning;
    if (type == engine::LogKind::Message || condition.starts_with(Prefix) ||
        (warning && condition.starts_with("Invalid texture"))) {
        return;
    }
    const std::string line = (warning ? "[W]" : "[E]") + GetLogTime() + condition + "\n" + stackTrace;
    if (warning || EnableLog) {
        AddListLogs(line);
    } else {
        OutputListLogs(LogFileWriter.get());
    }
    // No stack is asked for, because the line already contains the one the engine supplied.
    LogToFile(line, false);
}

void Log::OutputListLogs(std::ostream* sw) {
    std::lock_guard lock(Mutex());
    // Without an open file the history is kept, so a later error can still write it out.
    if (!sw || ListLogs.empty()) return;
    const size_t count = ListLogs.size();
    WriteLine(*sw, fmt::format("---------------- Log History Start [以下是报错前{}条日志]---------------- ", count));
    for (const std::string& line : ListLogs) WriteLine(*sw, line);
    WriteLine(*sw, fmt::format("---------------- Log History  End  [以上是报错前{}条日志]---------------- ", count));
    // Emptied so that the next error does not write the same lines again.
    ListLogs.clear();
}

void Log::CloseLog() {
    std::lock_guard lock(Mutex());
    try {
        if (LogFileWriter) {
            LogFileWriter->flush();
            LogFileWriter->close();
        }
    } catch (...) {
    }
    // Outside the try, so the writer is dropped even when closing throws, and the next line to be
    // saved opens a new file.
    LogFileWriter.reset();
}

void Log::LogToFile(const std::string& message, bool EnableStack) {
    std::lock_guard lock(Mutex());
    if (!EnableSave) return;
    if (!LogFileWriter) {
        // Runs before the new file exists, so the new file cannot be the one chosen for removal.
        CheckClearLog();
        std::string name = engine::DateTime::Now().Format("yyyy-MM-ddTHH:mm:ss");
        for (char& c : name) {
            // Colons are not allowed in file names on some systems; the time part "T07:08:09"
            // becomes "_07_08_09".
            if (c == '-' || c == ':' || c == 'T') c = '_';
        }
        std::erase(name, ' ');
        LogFileName = name + ".log";
        engine::Debug::Log("Log Path :" + LogFileDir() + "\nLog Name :" + LogFileName);
        try {
            fs::create_directories(LogFileDir());
            // Names are only exact to the second, so append mode keeps the earlier content if a
            // file is reopened under the same name.
            auto writer = std::make_unique<std::ofstream>(LogFileDir() + "/" + LogFileName, std::ios::app);
            // A stream reports a failed open through its state and does not throw, so the failure
            // is raised here to reach the handler below.
            if (!*writer) {
                throw fs::filesystem_error("the log file cannot be opened", fs::path(LogFileDir()) / LogFileName,
                                           std::make_error_code(std::errc::io_error));
            }
            LogFileWriter = std::move(writer);
        } catch (const std::exception& e) {
            engine::Debug::Log(std::string("LogToCache() ") + e.what() + "\n" + engine::Debug::StackText(1));
            // The writer stays null, so this message misses the file and the next one tries to
            // open it again.
            return;
        }
    }
    try {
        std::ofstream& sw = *LogFileWriter;
        if (FirstLogTag) {
            // Cleared before the header is written, so a failure halfway does not start it again
            // with the next line.
            FirstLogTag = false;
            PhoneSystemInfo(sw);
        }
        WriteLine(sw, message);
        if (EnableStack) {
            sw << TrimmedStack();
            sw.flush();
        }
    } catch (...) {
    }
}

void Log::CheckClearLog() {
    std::error_code error;
    const fs::path dir = LogFileDir();
    if (!fs::is_directory(dir, error)) return;
    std::vector<fs::path> files;
    // The error-code forms are used throughout, since the plain ++ would throw when the folder
    // cannot be read further.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Regular files count whatever their names. At most one is removed per call: with a limit of
    // 5, five files become four and the new one makes five again.
    if (files.size() < static_cast<size_t>(LOG_FILE_COUNT)) return;
    std::optional<fs::path> oldest;
    std::tuple<int64_t, int64_t> oldestTimes{};
    for (const fs::path& file : files) {
        auto times = FileTimes(file);
        // Creation time decides and modification time breaks ties. A file whose times cannot be
        // read is passed over.
        if (times && (!oldest || *times < oldestTimes)) {
            oldest = file;
            oldestTimes = *times;
        }
    }
    if (!oldest) return;
    try {
        fs::remove(*oldest);
    } catch (const fs::filesystem_error& e) {
        // Sent through Report because the writer is still null at this point: a warning returning
        // through the hook would call LogToFile, which would come back here and fail on the same
        // file.
        Report(engine::LogKind::Warning, e.code().message());
    } catch (const std::exception& e) {
        Report(engine::LogKind::Error, e.what());
    }
}

void Log::PhoneSystemInfo(std::ostream& sw) {
    const std::string stars(105, '*');
    const engine::DateTime now = engine::DateTime::Now();
    const engine::GraphicsDevice gpu = engine::Platform::Graphics();
    WriteLine(sw, stars + "start");
    WriteLine(sw, "By " + engine::Platform::DeviceName());
    // The numbers are not padded, so five past seven and nine seconds reads 7:5:9.
    WriteLine(sw, fmt::format("{}年{}月{}日  {}:{}:{}", now.Year(), now.Month(), now.Day(), now.Hour(),
                              now.Minute(), now.Second()));
    WriteLine(sw, "操作系统详细版本:  " + engine::Platform::OperatingSystem());
    WriteLine(sw, "");
    WriteLine(sw, "操作系统:  " + engine::Platform::OperatingSystem());
    WriteLine(sw, fmt::format("系统内存大小:  {}", engine::Platform::SystemMemorySize()));
    WriteLine(sw, "设备模型:  " + engine::Platform::DeviceModel());
    WriteLine(sw, "设备唯一标识符:  " + engine::Platform::DeviceUniqueIdentifier());
    WriteLine(sw, fmt::format("处理器数量:  {}", engine::Platform::ProcessorCount()));
    WriteLine(sw, "处理器类型:  " + engine::Platform::ProcessorType());
    WriteLine(sw, fmt::format("显卡标识符:  {}", gpu.id));
    WriteLine(sw, "显卡名称:  " + gpu.name);
    WriteLine(sw, "显卡厂商:  " + gpu.vendor);
    WriteLine(sw, "显卡驱动版本:  " + gpu.version);
    WriteLine(sw, fmt::format("显存大小:  {}", gpu.memoryMB));
    WriteLine(sw, fmt::format("显卡着色器级别:  {}", gpu.shaderLevel));
    WriteLine(sw, stars + "end");
    WriteLine(sw, "LogInfo:");
    WriteLine(sw, "");
}

}  // namespace game
