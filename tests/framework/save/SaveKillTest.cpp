// A child process saves a changing profile (a progress file with backups, and the
// settings file) in a tight loop and is killed with SIGKILL at random moments, 200 times;
// after each kill the files must hold a whole version: the last one the child finished or
// the one it was writing, never nothing once a save has finished. Budget: 30 s.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "tests/framework/save/SaveTestSupport.h"

namespace game::testing {
namespace {

const std::string kFile = "/SteamCloud_BackPackData.sav";
const std::string kSetting = "/SteamCloud_SettingDatas.sav";
constexpr int kKills = 200;
constexpr double kBudgetSeconds = 30;

// The child: saves profiles first, first + 1, ... and reports each finished number.
[[noreturn]] void SaveForever(int reportFd, int first) {
    DataSaveLoadFile& saves = *DataSaveLoadFile::Instance();
    const std::string backups = engine::Platform::PersistentDataPath() + "/Backups/";
    for (int n = first;; ++n) {
        const Profile p = Profile::Numbered(n);
        saves.Save(&p, kFile, n % 5 == 0, backups + std::to_string(20240101000000LL + n % 30));
        saves.SaveSetting(&p, kSetting);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

// The numbers the child reported before it died.
std::vector<int> ReadReports(int fd) {
    std::vector<int> out;
    int n = 0;
    ssize_t got;
    while ((got = ::read(fd, &n, sizeof n)) == sizeof n) out.push_back(n);
    return out;
}

// The profile a file holds when it parses, else nothing.
std::optional<Profile> Parsed(const std::string& path) {
    try {
        Profile p;
        ReadValue(ParseSaveText(ReadFile(path)), p);
        return p;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class SaveKillTest : public SaveFilesTest {};

TEST_F(SaveKillTest, KillsAtRandomMomentsLeaveAWholeRecentVersion) {
    engine::Debug::SetConsole(false);
    std::mt19937 random(20240503);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    // The number each file held after the previous kill (0: none yet).
    std::map<std::string, int> lastKnown = {{kFile, 0}, {kSetting, 0}};
    int next = 1;       // the first number of the next child
    int caughtWriting = 0;
    const auto start = std::chrono::steady_clock::now();

    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1], next);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        const std::vector<int> reports = ReadReports(fds[0]);
        ::close(fds[0]);

        const int writing = reports.empty() ? next : reports.back() + 1;
        for (const std::string& name : {kFile, kSetting}) {
            SCOPED_TRACE(name);
            const int finished = reports.empty() ? lastKnown[name] : reports.back();
            std::unique_ptr<Profile> loaded;
            if (name == kFile) {
                saves.TryLoad(name, loaded);
            } else {
                saves.TryLoadSetting(name, loaded);
            }
            if (!loaded) {
                ASSERT_EQ(finished, 0) << "nothing readable after a finished save";
                continue;
            }
            ASSERT_TRUE(loaded->level == finished || loaded->level == writing)
                << "holds " << loaded->level << ", finished " << finished << ", writing " << writing;
            ASSERT_EQ(*loaded, Profile::Numbered(loaded->level));
            lastKnown[name] = loaded->level;
            if (name == kFile) {
                if (loaded->level == writing) ++caughtWriting;
                // The copy beside it is a whole, older version too.
                if (std::filesystem::exists(Persistent(kFile + ".bak"))) {
                    auto bak = Parsed(Persistent(kFile + ".bak"));
                    ASSERT_TRUE(bak.has_value());
                    ASSERT_LE(bak->level, loaded->level);  // equal between the link and the rename
                    ASSERT_EQ(*bak, Profile::Numbered(bak->level));
                }
            }
        }
        next = writing + 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, kBudgetSeconds);
    EXPECT_GT(lastKnown[kFile], 0);
    std::printf("%d kills in %.1f s; %d left the version being written\n", kKills, seconds, caughtWriting);
    engine::Debug::SetConsole(true);
}

}  // namespace
}  // namespace game::testing
