// Whole-process tests of the executable (each well under a second of wall time).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
