// Whole-process tests of the executable (each a few seconds of wall time at most).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/world/time/FakeNtpServer.h"

namespace {
std::string Exe() { return std::string(PEBBLECAST_BINARY_DIR) + "/pebblecast"; }

int RunExe(const std::string& args) {
    std::string cmd = Exe() + " " + args + " >/dev/null 2>&1";
    int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}
}  // namespace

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
