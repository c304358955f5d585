// Whole-process tests of the executable (each a few seconds of wall time at most).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/world/time/FakeNtpServer.h"

#include "tests/app/GameRunKit.h"

namespace {
std::string Exe() { return std::string(PEBBLECAST_BINARY_DIR) + "/pebblecast"; }

int RunExe(const std::string& args) {
    std::string cmd = Exe() + " " + args + " >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

struct Outcome {
    int status = -1;
    std::string err;
    double seconds = 0;
};
// Runs the executable (after the shell words `env`, e.g. variables) with at most 20 s of
// wall time; its standard error is kept.
Outcome RunCaptured(const std::string& args, const std::string& env = "") {
    const std::string errFile = std::filesystem::temp_directory_path() / ("pebblecast-err-" + std::to_string(getpid()));
    const std::string cmd = env + " timeout -k 2 20 " + Exe() + " " + args + " >/dev/null 2>" + errFile;
    auto start = std::chrono::steady_clock::now();
    int st = std::system(cmd.c_str());
    Outcome o;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    o.err = testutil::ReadText(errFile);
    std::filesystem::remove(errFile);
    return o;
}

// A folder with a plain file and an empty folder in it.
class ProcessDir : public testutil::TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::ofstream(TempDirTest::dir / "file") << "a file, not a folder";
        std::filesystem::create_directories(TempDirTest::dir / "empty");
        dir = TempDirTest::dir.string();
    }
    std::string dir;
};
}  // namespace

TEST_F(ProcessDir, BadInvocationsExitWithCodeTwoAndSayWhy) {
    const std::string ok = "--headless --offline --data-dir " + dir + "/data ";
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"--run-for nan", "--run-for needs a number of seconds from 0 to 1e9, not 'nan'"},
        {"--run-for inf", "--run-for needs"},
        {"--run-for -1", "--run-for needs"},
        {"--run-for 1e300", "--run-for needs"},
        {"--run-for 0x10", "--run-for needs"},
        {"--run-for", "--run-for needs"},
        {"--time-scale inf", "--time-scale needs a number from 0.001 to 1000, not 'inf'"},
        {"--time-scale nan", "--time-scale needs"},
        {"--time-scale 1e300", "--time-scale needs"},
        {"--time-scale 0", "--time-scale needs"},
        {"--time-scale -2", "--time-scale needs"},
        {"--at nan --screenshot " + dir + "/a.png", "--at needs"},
        {"--seed 1.5", "--seed needs a 32-bit integer, not '1.5'"},
        {"--start-time 2026-02-30T08:00:00Z", "--start-time '2026-02-30T08:00:00Z' names a day that does not exist"},
        {"--start-time 2026-04-31", "names a day that does not exist"},
        {"--start-time 2025-02-29T00:00:00Z", "names a day that does not exist"},
        {"--start-time 2026-01-01T24:00:00Z", "names a time of day that does not exist"},
        {"--start-time 2026-01-01T10:60:00Z", "names a time of day that does not exist"},
        {"--start-time 1969-12-31T23:59:59Z", "lies before 1970-01-01T00:00:00Z"},
        {"--start-time 1970-01-01T00:30:00+01:00", "lies before 1970"},
        {"--start-time 2026-01-01T08:00:00+25:00", "has a zone offset out of range"},
        {"--start-time ' 2026-01-01'", "is not a date and time"},
        {"--start-time 2026-01-01T08:00", "is not a date and time"},
        {"--screenshot " + dir + "/a.png --at 10 --run-for 5",
         "--at 10 is later than --run-for 5: the screenshot would never be taken"},
        {"--screenshot " + dir + "/missing/a.png --run-for 1", "--screenshot: the folder " + dir + "/missing"},
        {"--data-dir " + dir + "/file/game", "--data-dir: cannot make the folder " + dir + "/file/game"},
        {"--assets " + dir + "/none", "--assets: the assets folder " + dir + "/none does not exist"},
        {"--assets " + dir + "/empty", "holds no game assets"},
        {"--no-such-option", "unknown option '--no-such-option'"},
    };
    for (const Case& c : cases) {
        Outcome o = RunCaptured(ok + c.args);
        EXPECT_EQ(o.status, 2) << c.args << "\n" << o.err;
        EXPECT_NE(o.err.find("pebblecast: "), std::string::npos) << c.args;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.args << "\n" << o.err;
    }
}

TEST_F(ProcessDir, AnUnusableDefaultDataFolderEndsTheRunAtOnce) {
    // A home that is a file: neither default data folder can be made.
    Outcome o = RunCaptured("--headless --offline",
                            "env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=" + dir + "/file");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("pebblecast: cannot make the folder " + dir + "/file/"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("--data-dir"), std::string::npos) << o.err;
    EXPECT_LT(o.seconds, 5);
}

TEST_F(ProcessDir, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The path names a folder: the picture is drawn but cannot be saved there.
    Outcome o = RunCaptured("--headless --offline --mute --data-dir " + dir + "/data --screenshot " + dir +
                            "/empty --at 0.1 --run-for 0.5");
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_NE(o.err.find("pebblecast: the screenshot " + dir + "/empty was not written"), std::string::npos) << o.err;
}

TEST(Process, HelpVersionAndArgumentErrors) {
    EXPECT_EQ(RunExe("--help"), 0);
    EXPECT_EQ(RunExe("--version"), 0);
    EXPECT_EQ(RunExe("--no-such-option"), 2);
    EXPECT_EQ(RunExe("--seed"), 2);
}

TEST(Process, HeadlessRunForEndsOnItsOwn) {
    char tmpl[] = "/tmp/pebblecast-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    EXPECT_EQ(RunExe(std::string("--headless --offline --data-dir ") + tmpl + " --run-for 30"), 0);
    std::system((std::string("rm -rf ") + tmpl).c_str());
}

TEST(Process, TerminationSignalEndsTheRunCleanly) {
    // Budget: at most ~10 s of waiting for the start, then one quit.
    char tmpl[] = "/tmp/pebblecast-signal-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string exe = Exe();
        // Real clock with a long run, so that the signal arrives while it runs.
        execl(exe.c_str(), exe.c_str(), "--headless", "--offline", "--data-dir", dir.c_str(), "--run-for", "100000",
              "--time-scale", "0.001", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The title's log folder appears once the game runs (its signal handlers are in place by then).
    const std::string logs = dir + "/app/Logs";
    for (int i = 0; i < 1000 && access(logs.c_str(), F_OK) != 0; ++i) usleep(10 * 1000);
    EXPECT_EQ(access(logs.c_str(), F_OK), 0);
    kill(pid, SIGTERM);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    std::system(("rm -rf " + dir).c_str());
}

// The trusted-time servers come from the settings file of the application data folder:
// pointed at a fake NTP server on this machine, the game syncs with it; a bad file says
// so and keeps the built-in servers (run offline: nothing leaves the machine).
TEST(Process, TimeServersComeFromTheirSettingsFile) {
    testutil::FakeNtpServer ntp({testutil::NtpReply{}});
    struct Case {
        const char* what;
        std::string file;
        bool offline;
        std::vector<std::string> logged;
    };
    const std::string servers = "{\"ntpServers\": [\"127.0.0.1\"], \"ntpPort\": " + std::to_string(ntp.port()) +
                                ", \"httpUrls\": []}";
    const Case cases[] = {
        {"the fake server", servers, false,
         {"[NetworkTimeManager] time servers from ", "[NetworkTimeManager] NTP Success. Now: 2024-01-01 00:00:00."}},
        {"cut file", servers.substr(0, 20), true, {"TimeServers.json: ", "; the built-in time servers are used"}},
        {"a file address", R"({"httpUrls": ["file:///etc/passwd"]})", true,
         {"\"httpUrls\" holds \"file:///etc/passwd\", which is no http:// or https:// address"}},
        {"port out of range", R"({"ntpPort": 70000})", true, {"\"ntpPort\" is not a port number from 1 to 65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char tmpl[] = "/tmp/pebblecast-time-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        const std::string dir = tmpl;
        std::filesystem::create_directories(dir + "/app/Assets");
        std::ofstream(dir + "/app/Assets/TimeServers.json") << c.file;
        // A slow clock: the answer from the worker thread arrives long before the race's time-out.
        const std::string out = dir + "/out.log";
        const std::string cmd = "timeout -k 3 60 " + Exe() + " --headless --mute --seed 7 --data-dir " + dir +
                                (c.offline ? " --offline" : "") + " --time-scale 0.05 --run-for 3 >" + out + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        const std::string log((std::istreambuf_iterator<char>(in)), {});
        for (const std::string& line : c.logged) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        std::filesystem::remove_all(dir);
    }
    EXPECT_GE(ntp.received(), 1);
}
