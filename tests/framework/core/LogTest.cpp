/*
 * Checks the logger by its three outputs: the in-memory history, the log file and the console
 * copies captured by the engine fixture. The simulated clock fixes every time stamp and the file
 * name, so whole lines can be compared as text. Logger state is static, so it is reset around each
 * test and the folder is pointed into the test's own data folder. Later tests cover the hook that
 * feeds engine messages into the logger, the dump of the history before an error, pruning of old
 * files, unusable folders and worker threads.
 */
#include "framework/core/Log.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Platform.h"
#include "tests/framework/core/SimClockFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {
// The simulated start, 2023-11-14 22:13:20 UTC, on a device at UTC+8.
constexpr const char* kFileName = "2023_11_15_06_13_20.log";
// Eight hours added to 22:13:20 UTC give 06:13:20 on the next day. The trailing space is the
// separator before the message text.
constexpr const char* kTime = "06:13:20.000 ";

// Makes a folder immutable (nothing in it can be removed or created, also for
// root) for the lifetime of the guard; false where the file system cannot.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const fs::path& dir) : dir_(dir) { ok_ = Set(true); }
    ~ImmutableFolder() {
        // Clears the flag only if this guard managed to set it, so a failed lock leaves the
        // folder's flags untouched.
        if (ok_) Set(false);
    }
    bool ok() const { return ok_; }

private:
    bool Set(bool on) {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        // The current flags are read first and only the immutable bit is changed, because the set
        // call replaces the whole flag word. A failure of either call yields false.
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    fs::path dir_;
    bool ok_ = false;
};

class LogTest : public SimClockTest {
protected:
    void SetUp() override {
        SimClockTest::SetUp();
        root = dataDir.Path();
        Log::ResetForTests();
        // Has to follow the reset, which brings back the default folder. LogFileDir returns a
        // reference, so assigning to it changes the logger's setting.
        Log::LogFileDir() = (root / "Logs").string();
    }
    void TearDown() override {
        Log::ResetForTests();
        SimClockTest::TearDown();
    }
    fs::path LogFile() const { return root / "Logs" / kFileName; }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The lines written after the header.
    std::vector<std::string> Body() const {
        // The file is read while the logger may still hold it open, so the tests rely on lines
        // being flushed as they are written.
        std::vector<std::string> lines = Lines(LogFile());
        for (size_t i = 0; i < lines.size(); ++i) {
            // Skips the marker and the blank line after it: with the marker at index 18, the body
            // starts at 20. A file without the marker gives an empty body.
            if (lines[i] == "LogInfo:") return {lines.begin() + static_cast<long>(i) + 2, lines.end()};
        }
        return {};
    }
    int Count(engine::LogKind kind, const std::string& prefix) const {
        int n = 0;
        // Adds 1 when both kind and prefix match. Matching the beginning is enough, as a captured
        // message may continue with more text, such as a stack.
        for (const auto& e : log) n += e.kind == kind && e.text.starts_with(prefix);
        return n;
    }
    fs::path root;
};
}  // namespace

TEST_F(LogTest, LinesCarryTagAndLocalTime) {
    // Saving is off, so the lines go to the history and console only; the last check confirms that
    // not even the folder is created.
    Log::EnableSave = false;
    Log::Info("数据加载完毕");
    // Advances the simulated clock by a quarter of a second, which turns the stamp from .000 into
    // .250 for the lines that follow.
    engine::Engine::RunFor(0.25);
    Log::Warning(42);
    Log::Error(std::optional<std::string>());  // an absent message: empty text
    Log::Info(static_cast<const char*>(nullptr));
    ASSERT_EQ(Log::ListLogs.size(), 4u);
    EXPECT_EQ(Log::ListLogs[0], std::string("[I]") + kTime + "数据加载完毕");
    EXPECT_EQ(Log::ListLogs[1], "[W]06:13:20.250 42");
    EXPECT_EQ(Log::ListLogs[2], "[E]06:13:20.250 ");
    EXPECT_EQ(Log::ListLogs[3], "[I]06:13:20.250 ");
    // The console copies carry the prefix, with their kind.
    EXPECT_EQ(Count(engine::LogKind::Message, std::string("> [I]") + kTime), 1);
    EXPECT_EQ(Count(engine::LogKind::Warning, "> [W]"), 1);
    EXPECT_EQ(Count(engine::LogKind::Error, "> [E]"), 1);
    EXPECT_FALSE(fs::exists(root / "Logs"));
}

// The limit is 1001, not 1000: the 1001st line still fits, and the 1002nd pushes out "1", leaving
// "2" to "1002".
TEST_F(LogTest, HistoryHoldsAtMost1001Lines) {
    for (int i = 1; i <= 1001; ++i) Log::AddListLogs(std::to_string(i));
    EXPECT_EQ(Log::ListLogs.size(), 1001u);
    EXPECT_EQ(Log::ListLogs.front(), "1");
    Log::AddListLogs("1002");  // drops the oldest
    EXPECT_EQ(Log::ListLogs.size(), 1001u);
    EXPECT_EQ(Log::ListLogs.front(), "2");
    EXPECT_EQ(Log::ListLogs.back(), "1002");
}

TEST_F(LogTest, FirstLineOpensTheFileAfterTheSystemHeader) {
    Log::Info("Game Version: 0.1.0");
    EXPECT_EQ(Log::LogFileName, kFileName);
    EXPECT_EQ(Count(engine::LogKind::Message, "Log Path :" + Log::LogFileDir() + "\nLog Name :" + kFileName), 1);
    const std::vector<std::string> lines = Lines(LogFile());
    // Stops the test before a short file is indexed out of range. The header takes indexes 0 to
    // 19, with twelve labelled device lines at 5 to 16, and the first log line lands at 20.
    ASSERT_GE(lines.size(), 21u);
    const std::string stars(105, '*');
    EXPECT_EQ(lines[0], stars + "start");
    EXPECT_EQ(lines[1], "By " + engine::Platform::DeviceName());
    // The hour is not padded here, unlike the "06" in the file name and the line stamps.
    EXPECT_EQ(lines[2], "2023年11月15日  6:13:20");
    EXPECT_EQ(lines[3], "操作系统详细版本:  " + engine::Platform::OperatingSystem());
    EXPECT_EQ(lines[4], "");
    const char* labels[] = {"操作系统:  ",   "系统内存大小:  ", "设备模型:  ",     "设备唯一标识符:  ",
                            "处理器数量:  ", "处理器类型:  ",   "显卡标识符:  ",   "显卡名称:  ",
                            "显卡厂商:  ",   "显卡驱动版本:  ", "显存大小:  ",     "显卡着色器级别:  "};
    for (size_t i = 0; i < std::size(labels); ++i) EXPECT_TRUE(lines[5 + i].starts_with(labels[i])) << lines[5 + i];
    EXPECT_EQ(lines[5], std::string("操作系统:  ") + engine::Platform::OperatingSystem());
    EXPECT_EQ(lines[8], "设备唯一标识符:  " + engine::Platform::DeviceUniqueIdentifier());
    EXPECT_EQ(lines[17], stars + "end");
    EXPECT_EQ(lines[18], "LogInfo:");
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(lines[20], std::string("[I]") + kTime + "Game Version: 0.1.0");
    EXPECT_EQ(lines.size(), 21u);  // no stack for an info line without recordStackTrace

    Log::CloseLog();  // a later line opens the file again, without a second header
    Log::Info("again");
    EXPECT_EQ(Lines(LogFile()).size(), 22u);
}

TEST_F(LogTest, WarningsErrorsAndRequestedInfoStacksFollowTheirLine) {
    Log::Info("a");
    Log::Info("b", true);
    Log::Warning("c");
    Log::Error("d");
    Log::Info("e");
    const std::vector<std::string> body = Body();
    std::vector<size_t> at;
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        // The number of lines found so far picks the expected tag from "IIWEI": "c" is searched
        // with two found, which gives 'W'. It must be evaluated before the push_back below.
        const auto it = std::find(body.begin(), body.end(), std::string("[") + "IIWEI"[at.size()] + "]" + kTime + text);
        ASSERT_NE(it, body.end()) << text;
        at.push_back(static_cast<size_t>(it - body.begin()));
    }
    EXPECT_EQ(at[0], 0u);
    EXPECT_EQ(at[1], 1u);      // "a" has no stack
    // A gap of more than one index means at least one stack line lies between the two log lines.
    // Warnings and errors get theirs without asking, while "e" is the last line of the file and
    // has none.
    EXPECT_GT(at[2], at[1] + 1);  // "b" asked for one
    EXPECT_GT(at[3], at[2] + 1);
    EXPECT_GT(at[4], at[3] + 1);
    EXPECT_EQ(at[4] + 1, body.size());
    // The stack starts at the caller, without the logger's own frames.
    EXPECT_EQ(body[at[2] + 1].find("LogToFile"), std::string::npos);
}

TEST_F(LogTest, EngineMessagesThroughTheHook) {
    Log::Init();
    Log::Init();  // subscribes once
    Log::EnableSave = false;
    struct Case { engine::LogKind kind; const char* text; const char* stack; const char* line; };
    // A null line means the hook must drop the message. Plain messages are dropped, and so are
    // texts that start like the logger's own console copies, which would otherwise come back as
    // new entries. The texture warning is dropped, yet an error with a similar text is kept.
    // Assertions and exceptions both become [E].
    const Case cases[] = {
        {engine::LogKind::Message, "plain", "", nullptr},
        {engine::LogKind::Warning, "Invalid texture used", "", nullptr},
        {engine::LogKind::Error, "> [E]own line", "s", nullptr},
        {engine::LogKind::Warning, "> [W]own line", "", nullptr},
        {engine::LogKind::Warning, "low memory", "", "[W]06:13:20.000 low memory\n"},
        {engine::LogKind::Error, "Invalid texture", "at X\n", "[E]06:13:20.000 Invalid texture\nat X\n"},
        {engine::LogKind::Assertion, "assert", "at Y\n", "[E]06:13:20.000 assert\nat Y\n"},
        {engine::LogKind::Exception, "boom", "at Z\n", "[E]06:13:20.000 boom\nat Z\n"},
    };
    for (const Case& c : cases) {
        Log::ListLogs.clear();
        engine::Debug::Write(c.kind, c.text, c.stack);
        if (!c.line) {
            EXPECT_TRUE(Log::ListLogs.empty()) << c.text;
        } else {
            // Exactly one entry also proves that the second Init added no second subscription,
            // which would record the message twice.
            ASSERT_EQ(Log::ListLogs.size(), 1u) << c.text;
            EXPECT_EQ(Log::ListLogs[0], c.line);
        }
    }
    Log::ListLogs.clear();
    engine::Debug::LogError("from the engine");
    ASSERT_EQ(Log::ListLogs.size(), 1u);
    EXPECT_TRUE(Log::ListLogs[0].starts_with("[E]06:13:20.000 from the engine\n"));
    // The text is longer than its first line, so a stack was supplied although the caller passed
    // none.
    EXPECT_GT(Log::ListLogs[0].size(), std::string("[E]06:13:20.000 from the engine\n").size());  // its stack
}

TEST_F(LogTest, EngineErrorReachesTheFileWithoutTheLoggersStack) {
    Log::Init();
    engine::Debug::Write(engine::LogKind::Exception, "boom", "at Z\n");
    const std::vector<std::string> body = Body();
    // The hook's text already ends in a line break and the writer adds another, which reads back
    // as the empty third line. A stack taken by the logger itself would make the body longer.
    ASSERT_EQ(body.size(), 3u);  // the line, its stack, the empty end of the stack text
    EXPECT_EQ(body[0], std::string("[E]") + kTime + "boom");
    EXPECT_EQ(body[1], "at Z");
    EXPECT_EQ(body[2], "");
}

// With EnableLog off, info lines wait in the history until an error writes them out as context.
// The dump holds "open", "x" and "y", so its frame says 3, and it comes before the error's own
// line. The history is then empty, and the error is not added to it.
TEST_F(LogTest, WithEnableLogOffTheNextErrorDumpsTheHistory) {
    Log::Warning("open");  // opens the file; warnings always reach the history
    Log::EnableLog = false;
    Log::Info("x");
    Log::Info("y");
    // Only the Message kind is counted, so the console copy of the earlier warning does not
    // disturb the check.
    EXPECT_EQ(Count(engine::LogKind::Message, "> "), 0);  // no console copy
    Log::Error("z");
    EXPECT_TRUE(Log::ListLogs.empty());
    const std::vector<std::string> body = Body();
    const auto start = std::find(body.begin(), body.end(),
                                 "---------------- Log History Start [以下是报错前3条日志]---------------- ");
    ASSERT_NE(start, body.end());
    EXPECT_EQ(*(start + 1), std::string("[W]") + kTime + "open");
    EXPECT_EQ(*(start + 2), std::string("[I]") + kTime + "x");
    EXPECT_EQ(*(start + 3), std::string("[I]") + kTime + "y");
    EXPECT_EQ(*(start + 4), "---------------- Log History  End  [以上是报错前3条日志]---------------- ");
    EXPECT_EQ(*(start + 5), std::string("[E]") + kTime + "z");
    // One occurrence: "x" reached the file through the dump alone and was not also written when it
    // was logged.
    EXPECT_EQ(std::count(body.begin(), body.end(), std::string("[I]") + kTime + "x"), 1);
}

// The dump needs a file that is already open. Here the error itself opens it, so "z" is the first
// body line and "x" stays in the history instead of being written.
TEST_F(LogTest, WithEnableLogOffAndNoFileTheHistoryIsKept) {
    Log::EnableLog = false;
    Log::Info("x");
    EXPECT_FALSE(fs::exists(LogFile()));  // info lines only reach the history
    Log::Error("z");
    ASSERT_EQ(Log::ListLogs.size(), 1u);
    EXPECT_EQ(Log::ListLogs[0], std::string("[I]") + kTime + "x");
    const std::vector<std::string> body = Body();
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body[0], std::string("[E]") + kTime + "z");
}

TEST_F(LogTest, OutputListLogsWritesTheBlockAndEmptiesTheHistory) {
    std::ostringstream out;
    Log::OutputListLogs(&out);  // nothing to write
    EXPECT_EQ(out.str(), "");
    Log::AddListLogs("one");
    // Without a stream the history must survive, otherwise the lines would be lost before anyone
    // could write them. The later block therefore holds both "one" and "two".
    Log::OutputListLogs(nullptr);  // nowhere to write: kept
    ASSERT_EQ(Log::ListLogs.size(), 1u);
    Log::AddListLogs("two");
    Log::OutputListLogs(&out);
    EXPECT_EQ(out.str(),
              "---------------- Log History Start [以下是报错前2条日志]---------------- \n"
              "one\ntwo\n"
              "---------------- Log History  End  [以上是报错前2条日志]---------------- \n");
    EXPECT_TRUE(Log::ListLogs.empty());
}

// Each start removes at most one file, the oldest, once ten or more are present. With the new file
// added, 9 becomes 10, 10 stays 10, and 11 stays 11.
TEST_F(LogTest, OldFilesArePrunedToTen) {
    struct Case { int present; bool oldestDeleted; };
    for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
        SCOPED_TRACE(c.present);
        // Pruning is tied to the opening of the file, so each case needs a logger that has not
        // opened one yet.
        Log::ResetForTests();
        const fs::path dir = root / ("Logs" + std::to_string(c.present));
        Log::LogFileDir() = dir.string();
        fs::create_directories(dir);
        // Created oldest first; the modification times agree with that order.
        const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24);
        for (int i = 0; i < c.present; ++i) {
            // Alternating extensions show that pruning is not limited to .log files: the one
            // deleted, old0, is a .txt.
            const fs::path f = dir / ("old" + std::to_string(i) + (i % 2 ? ".log" : ".txt"));
            std::ofstream(f) << i;
            fs::last_write_time(f, base + std::chrono::minutes(i));
        }
        Log::Info("new start");
        EXPECT_EQ(fs::exists(dir / "old0.txt"), !c.oldestDeleted);
        EXPECT_TRUE(fs::exists(dir / "old1.log"));
        EXPECT_TRUE(fs::exists(dir / kFileName));
        const auto count = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
        EXPECT_EQ(count, c.present + 1 - (c.oldestDeleted ? 1 : 0));
    }
}

TEST_F(LogTest, AFolderThatCannotBeMadeIsRetriedOnEveryLine) {
    // A regular file in the path makes creating the folder fail whatever rights the test runs
    // with, root included.
    std::ofstream(root / "blocker") << "a file where the folder should be";
    Log::LogFileDir() = (root / "blocker" / "Logs").string();
    Log::Info("one");
    Log::Warning("two");
    EXPECT_EQ(Log::LogFileWriter, nullptr);
    // Two lines give two failed attempts, each with its own report and its own path announcement.
    // FirstLogTag stays set because no opening has succeeded.
    EXPECT_EQ(Count(engine::LogKind::Message, "LogToCache() "), 2);
    EXPECT_EQ(Count(engine::LogKind::Message, "Log Path :"), 2);
    EXPECT_EQ(Log::ListLogs.size(), 2u);  // lines still reach the history
    EXPECT_TRUE(Log::FirstLogTag);
}

// Working out the default folder logs an error when the data folder cannot be made; the
// logger, already hooked to the engine log, takes that report without asking again.
TEST_F(LogTest, AnUnusableDataFolderLeavesTheLoggerWorking) {
    std::ofstream(root / "blocker") << "a file where the data folder should be";
    engine::Platform::SetDataDir((root / "blocker" / "game").string());
    // Drops the folder chosen by the fixture, so the logger has to work out the default from the
    // blocked data folder.
    Log::ResetForTests();
    Log::Init();
    Log::Info("still logging");
    EXPECT_EQ(Log::LogFileWriter, nullptr);
    EXPECT_EQ(Count(engine::LogKind::Error, "cannot create the folder"), 1);
    // The folder error shows up once in the engine log but leaves no entry in the history, which
    // holds just the caller's line.
    ASSERT_EQ(Log::ListLogs.size(), 1u);
    EXPECT_EQ(Log::ListLogs[0], std::string("[I]") + kTime + "still logging");
}

TEST_F(LogTest, DefaultFolderIsTheApplicationDataFolderWithoutAssets) {
    Log::ResetForTests();
    const std::string data = engine::Platform::DataPath();  // ".../app/Assets"
    ASSERT_TRUE(data.ends_with("Assets"));
    // Cutting the six characters of "Assets" keeps the slash before it, so ".../app/Assets"
    // becomes ".../app/Logs".
    EXPECT_EQ(Log::LogFileDir(), data.substr(0, data.size() - 6) + "Logs");
}

// A failed deletion is reported to the engine log; the report does not come
// back through the hook (which would try the deletion again without end).
TEST_F(LogTest, AFailedPruningIsReportedOnce) {
    const fs::path dir = root / "Logs";
    fs::create_directories(dir);
    // Ten files are the smallest number that makes the next start try a deletion.
    for (int i = 0; i < 10; ++i) std::ofstream(dir / ("old" + std::to_string(i) + ".log")) << i;
    // Must come after the files are created. As a local it is destroyed before the fixture's
    // teardown, so the folder is unlocked again by then.
    ImmutableFolder locked(dir);
    if (!locked.ok()) GTEST_SKIP() << "the file system cannot lock a folder";
    Log::Init();
    Log::Warning("w");
    // Removing an entry from an immutable folder fails with EPERM, and the warning begins with
    // that error's system text. A count of 1 rules out a loop through the hook.
    EXPECT_EQ(Count(engine::LogKind::Warning, std::error_code(EPERM, std::generic_category()).message()), 1);
    EXPECT_EQ(Count(engine::LogKind::Message, "LogToCache() "), 1);  // nor can the file be made
    ASSERT_EQ(Log::ListLogs.size(), 1u);
    EXPECT_EQ(Log::ListLogs[0], std::string("[W]") + kTime + "w");
}

// Engine messages of worker threads and the main thread's lines share the history.
// (No engine fixture: its own log capture serves the main thread only.)
TEST(LogThreadsTest, MessagesOfWorkerThreadsAreSerialised) {
    testutil::TempDataDir data;
    Log::ResetForTests();
    Log::Init();
    Log::EnableSave = false;
    engine::Debug::SetConsole(false);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([] {
            for (int i = 0; i < 200; ++i) engine::Debug::LogWarning("worker");
        });
    }
    for (int i = 0; i < 200; ++i) Log::Info("main");
    for (auto& w : workers) w.join();
    // Four workers with 200 warnings plus 200 main lines make 1000, just under the limit of 1001,
    // so a lost entry cannot be mistaken for a dropped old one. The workers are joined first, so
    // nothing is still being added.
    EXPECT_EQ(Log::ListLogs.size(), 1000u);
    // The console switch belongs to the whole process, so it is turned back on for the tests that
    // follow.
    engine::Debug::SetConsole(true);
    Log::ResetForTests();
}
