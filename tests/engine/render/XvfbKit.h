// A private Xvfb for tests: started on a display number it picks itself and stopped
// with its object, and programs run on that display (the x11 video driver forced).
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testutil {
// Tries the PATH entries in order and returns the first executable match, or an empty string. With
// "/usr/bin:/bin" the first colon is at 8, so "/usr/bin" is tried, then the search goes on from 9
// with "/bin". Empty entries are skipped.
inline std::string FindOnPath(const std::string& exe) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string full = dir + "/" + exe;
        if (!dir.empty() && access(full.c_str(), X_OK) == 0) return full;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// An Xvfb on a display number it picks itself; stopped with the object.
class Xvfb {
public:
    // The server writes its chosen display number and a newline to the pipe; "99\n" becomes ":99".
    // False means no executable, no pipe or no number.
    bool Start(const std::string& screen = "1280x800x24") {
        std::string exe = FindOnPath("Xvfb");
        if (exe.empty()) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // The write end stays open across exec under the same number, so passing that number
            // is enough.
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(exe.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            // Leaves without running the exit handlers or flushing the buffers copied from the
            // test process.
            _exit(127);
        }
        // With the parent's copy closed, a child that dies early ends the read at once instead of
        // using up the timeout.
        close(fds[1]);
        std::string num;
        pollfd p{fds[0], POLLIN, 0};
        // The 10 seconds apply to each byte, not to the whole wait.
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            num += c;
        }
        close(fds[0]);
        if (num.empty()) return false;
        display_ = ":" + num;
        return true;
    }
    ~Xvfb() {
        // kill with -1 would signal every process it may, so an object that never forked must not
        // get there.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a program with DISPLAY set and the x11 video driver forced; returns its exit code.
inline int RunOnDisplay(const std::vector<std::string>& argv, const std::string& display,
                 const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        // Inherited values are dropped so the child can't see two; with an empty display neither
        // is set.
        if (s.rfind("DISPLAY=", 0) == 0 || s.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        env.push_back(s);
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
        env.push_back("SDL_VIDEODRIVER=x11");
    }
    for (auto& e : extraEnv) env.push_back(e);
    pid_t pid = fork();
    if (pid == 0) {
        // These pointers borrow from argv and env, which outlive the execve.
        std::vector<char*> a, ev;
        for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (auto& s : env) ev.push_back(const_cast<char*>(s.c_str()));
        ev.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        // No PATH search here: argv[0] must be a path. Standard error is left open, so the child's
        // messages still show.
        execve(a[0], a.data(), ev.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    // 127 also stands for a failed exec; -1 means the child did not exit normally.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

inline std::string TempDir() {
    char tmpl[] = "/tmp/pebblecast-xvfb-XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
}

}  // namespace testutil
