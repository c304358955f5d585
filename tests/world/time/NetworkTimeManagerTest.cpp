/*
 * Checks how NetworkTimeManager finds the time: it first races the NTP servers, then the web
 * servers for their Date header, and falls back to the device's clock. Fake servers on loopback
 * shape the answers while the engine's simulated clock decides when a race times out. Workers and
 * sockets run in real time, so the helpers must bring the two clocks together before a result is
 * checked. A test changes `settings`, hands them over with Apply, starts a sync and steps frames
 * until it ends. The manager is shared by the whole process and is reset around each test.
 */
#include "world/time/NetworkTimeManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Launch.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UdpSocket.h"
#include "engine/platform/Platform.h"
#include "engine/util/DeviceClock.h"
#include "framework/core/DateManager.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/net/FakeHttpServer.h"
#include "tests/world/time/FakeNtpServer.h"

using game::NetworkTimeManager;
using game::NtpPacket;
using testutil::FakeHttpServer;
using testutil::FakeNtpServer;
using testutil::NtpReply;
using Status = NetworkTimeManager::e_SyncStatus;
using Source = NetworkTimeManager::e_TimeSource;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

// The one date layout the manager accepts, as the cases in WebAnswersWithoutAUsableDateAreReported
// show. It lies far in the past, so it cannot be mistaken for the device's time.
const char* const kHttpDate = "Sun, 06 Nov 1994 08:49:37 GMT";

// Moves only when the engine steps a frame. The real-time waits below use
// std::chrono::steady_clock instead, since this one would stand still in them.
double Realtime() { return engine::Time::realtimeSinceStartup(); }

// A sync against fake servers on 127.0.0.1 under the simulated clock. Every test
// starts with no servers at all and short per-query time-outs (real time); the
// race time-outs keep their defaults unless a test shortens them.
class NetworkTimeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Debug::SetConsole(false);
        // The manager outlives a test, so a baseline or status from an earlier one would otherwise
        // still be there.
        NetworkTimeManager::ResetForTests();
        // Fresh settings list public servers. Both lists are emptied so that a test reaches only
        // the addresses it adds itself.
        settings.ntpServers.clear();
        settings.httpUrls.clear();
        settings.offline = false;
        settings.ntpReceiveTimeout = 0.1;
        settings.httpRequestTimeout = 2.0;
        Apply();
    }
    // Undoes SetUp in reverse order: the manager is reset while the engine is still up, and the
    // base fixture goes last.
    void TearDown() override {
        NetworkTimeManager::ResetForTests();
        engine::Debug::SetConsole(true);
        EngineTest::TearDown();
    }
    // Editing `settings` alone has no effect on the manager; each change must be followed by this
    // call before the next sync.
    void Apply() { ntm.SetSettings(settings); }

    // Runs frames until `done` holds or `maxSeconds` of simulated time pass. With
    // `waitForWorkers`, each frame first waits (at most 20 ms of real time) for a
    // worker's answer, so that answers on loopback arrive before the time-outs.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds, bool waitForWorkers) {
        const double end = Realtime() + maxSeconds;
        while (!done()) {
            if (Realtime() > end) return false;
            // Waiting here takes real time but no simulated time, so a slow worker does not use up
            // the race. The wait is skipped when a job is already queued, because the next Step
            // will run it.
            if (waitForWorkers && engine::MainThread::Pending() == 0) engine::MainThread::WaitForJobs(0.02);
            engine::Engine::Step();
        }
        return true;
    }
    // True as soon as the status is no longer Syncing, whether the sync succeeded or failed, and
    // also if none was started. Callers must check the status themselves.
    bool SyncEnds(double maxSeconds, bool waitForWorkers = true) {
        return StepUntil([this] { return ntm.Status() != Status::Syncing; }, maxSeconds, waitForWorkers);
    }
    // Waits (bounded, real time) until every socket is closed: the NTP workers are done.
    static bool NtpWorkersDone() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine::UdpSocket::OpenCount() > 0) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Counts log entries of one kind that contain the text, so a short text such as the manager's
    // tag counts each of its entries of that kind.
    int Count(engine::LogKind kind, const std::string& text) const {
        int n = 0;
        for (const auto& e : log) n += e.kind == kind && e.text.find(text) != std::string::npos;
        return n;
    }
    // Fits only a manager that has had no success since its last reset. After one, a failed sync
    // keeps the network source and baseline, as AFailedReSyncKeepsTheNetworkBaseline shows.
    void ExpectDeviceClockInUse() {
        EXPECT_EQ(ntm.Status(), Status::Failed);
        EXPECT_EQ(ntm.CurrentSource(), Source::System);
        EXPECT_FALSE(ntm.IsSynchronized());
        EXPECT_EQ(ntm.Now(), DateTime::UtcNow());
    }

    // Bound once, before SetUp, and used across later calls of ResetForTests. The reset must
    // therefore clear the manager in place and not replace the object.
    NetworkTimeManager& ntm = *NetworkTimeManager::Instance();
    NetworkTimeManager::Settings settings;
};

}  // namespace

TEST(NetworkTimeSettingsTest, DefaultsAskFivePublicServersOnPort123AndThreeWebSites) {
    NetworkTimeManager::Settings s;
    EXPECT_EQ(s.ntpServers.size(), 5u);
    EXPECT_EQ(s.ntpPort, 123);
    ASSERT_EQ(s.httpUrls.size(), 3u);
    for (const auto& url : s.httpUrls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_DOUBLE_EQ(s.ntpReceiveTimeout, 4.0);
    EXPECT_DOUBLE_EQ(s.ntpRaceTimeout, 4.5);
    EXPECT_DOUBLE_EQ(s.httpRequestTimeout, 10.0);
    EXPECT_DOUBLE_EQ(s.httpRaceTimeout, 15.0);
    EXPECT_FALSE(s.offline);
    // The default of `offline` is read from the launch options whenever a Settings object is
    // built. The flag is shared by the whole process, so it is put back for the tests that follow.
    engine::Launch::Get().offline = true;
    EXPECT_TRUE(NetworkTimeManager::Settings().offline);
    engine::Launch::Get().offline = false;
}

TEST_F(NetworkTimeTest, AValidNtpReplySetsTheBaselineAndNowFollowsTheSteadyClock) {
    NtpReply reply;  // 2024-01-01 00:00:00.500 UTC
    FakeNtpServer server({reply});
    // An entry without a port uses ntpPort. The other tests pass Entry(), which carries its own.
    settings.ntpServers = {"127.0.0.1"};
    settings.ntpPort = server.port();
    Apply();

    const double sentAt = Realtime();
    ntm.SyncTimeSequenceAsync();
    EXPECT_EQ(ntm.Status(), Status::Syncing);
    EXPECT_EQ(Count(engine::LogKind::Message, "[NetworkTimeManager] Start Sync..."), 1);
    ASSERT_TRUE(SyncEnds(1.0));
    ASSERT_EQ(ntm.Status(), Status::Success);
    EXPECT_EQ(ntm.CurrentSource(), Source::NTP);
    EXPECT_TRUE(ntm.IsSynchronized());
    // Rebuilds the instant the manager should have reached: the reply's stamp corrected by half
    // the round trip. An answer handled after one frame of 1/60 s gives about 8 ms. The comparison
    // can be exact because no frame runs between the end of the sync and the read.
    const int64_t half = NtpPacket::HalfTripMs(static_cast<float>(sentAt), static_cast<float>(Realtime()));
    const DateTime synced(NtpPacket::ReplyTicks(reply.stamp(), half), DateTimeKind::Utc);
    EXPECT_EQ(ntm.Now(), synced);
    EXPECT_EQ(Count(engine::LogKind::Message,
                    "[NetworkTimeManager] NTP Success. Now: " + synced.Format("yyyy-MM-dd HH:mm:ss.fff")),
              1);
    EXPECT_EQ(game::DateManager::Instance()->SafeNow(), synced.ToUnixMs());

    // Now runs on the steady clock; moving the device's date does not move it.
    engine::Engine::RunFor(10.0);
    EXPECT_NEAR(ntm.Now().SecondsSince(synced), 10.0, 0.002);
    engine::DeviceClock::SetProvider([] { return int64_t{1'900'000'000'000}; });
    EXPECT_NEAR(ntm.Now().SecondsSince(synced), 10.0, 0.002);

    // A minute away: the steady clock has counted it, nothing is added on top; the
    // regained focus starts a re-sync.
    ntm.OnFocusChanged(false);
    engine::Engine::RunFor(60.0);
    engine::DeviceClock::SetProvider([] { return int64_t{1'950'000'000'000}; });
    ntm.OnFocusChanged(true);
    EXPECT_EQ(ntm.Status(), Status::Syncing);
    // 10 s from before plus the 60 s away. Adding the time away a second time would give 130 s.
    // The old baseline stays in use while the new sync is still running.
    EXPECT_NEAR(ntm.Now().SecondsSince(synced), 70.0, 0.01);
    ASSERT_TRUE(SyncEnds(1.0));
    EXPECT_EQ(ntm.Status(), Status::Success);
    EXPECT_EQ(server.received(), 2);
    // The server sends the same stamp again, so the new baseline jumps back by 70 s. This shows
    // that a second success replaces the first instead of being ignored.
    EXPECT_NEAR(ntm.Now().SecondsSince(synced), 0.0, 0.05);  // the fake server's clock stood still
}

TEST_F(NetworkTimeTest, RepliesThatFailACheckAreRefused) {
    // Starts from a valid reply and changes one thing, so a refusal can be traced to that one
    // check.
    auto with = [](auto change) {
        NtpReply r;
        change(r);
        return r;
    };
    struct Case {
        const char* name;
        std::vector<NtpReply> replies;
        bool syncs;
    };
    // The second case needs the worker to go on reading after a bad reply; giving up at the first
    // one would lose the valid answer behind it. The other refused cases send nothing more, so the
    // query runs out and the sync ends on the device's clock.
    const Case cases[] = {
        {"a valid reply", {NtpReply{}}, true},
        {"a forged reply, then the genuine one", {with([](NtpReply& r) { r.echo = false; }), NtpReply{}}, true},
        {"wrong originate stamp", {with([](NtpReply& r) { r.echo = false; })}, false},
        {"stratum 0", {with([](NtpReply& r) { r.stratum = 0; })}, false},
        {"mode 3", {with([](NtpReply& r) { r.mode = 3; })}, false},
        {"zero transmit stamp", {with([](NtpReply& r) { r.seconds = 0, r.fraction = 0; })}, false},
        {"leap indicator 3", {with([](NtpReply& r) { r.leap = 3; })}, false},
        {"47 bytes", {with([](NtpReply& r) { r.size = 47; })}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the successes of the first two cases would leave NTP as the source, and
        // the refused cases after them would fail their check.
        NetworkTimeManager::ResetForTests();
        FakeNtpServer server(c.replies);
        settings.ntpServers = {server.Entry()};
        settings.ntpRaceTimeout = 0.5;
        settings.httpRaceTimeout = 0.1;
        Apply();
        ntm.SyncTimeSequenceAsync();
        // The simulated clock stands still until the worker has read every datagram
        // and given up or answered, so the race's time-out cannot come first.
        ASSERT_TRUE(server.WaitAnswered(1));
        ASSERT_TRUE(NtpWorkersDone());
        // No waiting for workers: they are done, and an accepted answer is already queued for the
        // next frame. The shortened races, 0.5 s and 0.1 s, fit within this limit of 1 s.
        ASSERT_TRUE(SyncEnds(1.0, false));
        if (c.syncs) {
            EXPECT_EQ(ntm.Status(), Status::Success);
            EXPECT_EQ(ntm.CurrentSource(), Source::NTP);
        } else {
            ExpectDeviceClockInUse();
        }
    }
}

TEST_F(NetworkTimeTest, TheFirstOfTwoGoodAnswersWins) {
    NtpReply late;
    // One hour ahead, so taking the wrong answer would miss the tolerance of 0.1 s by far.
    late.seconds += 3600;
    FakeNtpServer slow({late}, /*held=*/true);
    NtpReply early;
    FakeNtpServer fast({early});
    settings.ntpServers = {slow.Entry(), fast.Entry()};  // the slow one is asked first
    Apply();

    ntm.SyncTimeSequenceAsync();
    ASSERT_TRUE(SyncEnds(1.0));
    ASSERT_EQ(ntm.Status(), Status::Success);
    const DateTime first = ntm.Now();
    EXPECT_NEAR(first.SecondsSince(DateTime(NtpPacket::ReplyTicks(early.stamp(), 0))), 0.0, 0.1);

    slow.Release();
    ASSERT_TRUE(slow.WaitAnswered(1));
    ASSERT_TRUE(NtpWorkersDone());
    // Gives a late answer that was queued the frames it needs to be handled. At 60 frames a second
    // the clock should have moved by 5/60 s and nothing else.
    engine::Engine::RunFrames(5);
    EXPECT_NEAR(ntm.Now().SecondsSince(first), 5.0 / 60.0, 0.002);  // the late answer was dropped
    EXPECT_EQ(Count(engine::LogKind::Message, "NTP Success"), 1);
}

TEST_F(NetworkTimeTest, AllSourcesFailingEndsFailedWithinTheTimeOuts) {
    FakeNtpServer silent({NtpReply{}});
    silent.silent = true;
    uint16_t closedUdp, closedTcp;
    {
        // Both servers are closed at the end of this block, which leaves two port numbers where
        // nothing listens, one for UDP and one for TCP.
        FakeNtpServer gone({});
        FakeHttpServer goneHttp([](const std::string&) { return std::string(); });
        closedUdp = gone.port();
        closedTcp = goneHttp.port();
    }
    FakeHttpServer hanging([](const std::string&) { return std::string(); });
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(closedTcp) + "/";
    // Replaces the short time-outs of SetUp with the defaults. This also brings back the public
    // servers, so both lists must be set again before Apply.
    settings = NetworkTimeManager::Settings();  // the default time-outs
    settings.offline = false;
    settings.ntpServers = {silent.Entry(), "127.0.0.1:" + std::to_string(closedUdp)};
    settings.httpUrls = {hanging.Url(), refusedUrl};
    Apply();

    const double start = Realtime();
    ntm.SyncTimeSequenceAsync();
    const uint64_t requests = engine::HttpClient::RequestCount();
    // Stops just short of the 4.5 s of the NTP race. The number of web requests must not have
    // changed by then, as the two races run one after the other.
    StepUntil([&] { return Realtime() - start >= 4.4; }, 5.0, false);
    EXPECT_EQ(ntm.Status(), Status::Syncing);
    EXPECT_EQ(engine::HttpClient::RequestCount(), requests);  // the web race waits for the NTP race
    ASSERT_TRUE(SyncEnds(20.0, false));
    // Each race lasts its full time-out even when its queries have already failed. A web request
    // gives up after 10 s, so ending the race with its last request would give 14.5 s instead of
    // 19.5 s.
    EXPECT_NEAR(Realtime() - start, 4.5 + 15.0, 0.05);
    ExpectDeviceClockInUse();
    // The race ends on the simulated clock, which may outrun the worker that sends the query.
    EXPECT_LE(silent.received(), 1);
    EXPECT_EQ(Count(engine::LogKind::Error, "[NetworkTimeManager] All Sync Methods Failed. Fallback to System."), 1);
    EXPECT_EQ(Count(engine::LogKind::Warning, "[NetworkTimeManager] HTTP Connect Fail: " + hanging.Url() + " | Error: "),
              1);
    EXPECT_EQ(Count(engine::LogKind::Warning, "[NetworkTimeManager] HTTP Connect Fail: " + refusedUrl + " | Error: "),
              1);
}

TEST_F(NetworkTimeTest, OfflineSendsNothingAndFailsAtOnce) {
    FakeNtpServer server({NtpReply{}});
    FakeHttpServer web([](const std::string&) { return FakeHttpServer::Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"); });
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    // Each switch must be enough on its own. `settings` was built with offline false, so in the
    // last two cases the manager has to look at the launch options and the platform itself when a
    // sync starts.
    const Case cases[] = {
        {"the setting", [this](bool on) { settings.offline = on; }},
        {"--offline", [](bool on) { engine::Launch::Get().offline = on; }},
        {"the platform", [](bool on) { engine::Platform::SetOffline(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkTimeManager::ResetForTests();
        settings.ntpServers = {server.Entry()};
        settings.httpUrls = {web.Url()};
        c.set(true);
        Apply();
        // Counts sockets opened so far, not those open now, so one that was opened and closed
        // again would still show below.
        const uint64_t sockets = engine::UdpSocket::OpenedCount();
        const uint64_t requests = engine::HttpClient::RequestCount();

        engine::Task<bool> sync = ntm.SyncTimeSequenceAsync();
        // The task must be complete on return, before a single frame has run; a sync that waited
        // for its races would still be pending here.
        ASSERT_TRUE(sync.IsDone());
        EXPECT_FALSE(sync.Result());
        ExpectDeviceClockInUse();
        ntm.OnFocusChanged(true);
        EXPECT_EQ(ntm.Status(), Status::Failed);
        // The condition never holds, so this simply runs 0.1 s of frames with waits for workers. A
        // query sent by mistake gets its chance to show up in the counts.
        StepUntil([] { return false; }, 0.1, true);

        EXPECT_EQ(engine::UdpSocket::OpenedCount(), sockets);
        EXPECT_EQ(engine::HttpClient::RequestCount(), requests);
        // Two of the switches are shared by the whole process and would keep the next case and
        // later tests offline.
        c.set(false);
    }
    EXPECT_EQ(server.received(), 0);
    EXPECT_EQ(web.requests(), 0);
}

TEST_F(NetworkTimeTest, TheWebDateSyncsWhenNoNtpServerAnswers) {
    FakeHttpServer web([](const std::string&) {
        return FakeHttpServer::Response("200 OK", std::string("Date: ") + kHttpDate + "\r\n");
    });
    // There are no NTP servers in this test, so this bounds the time before the web race, which
    // must still follow and finish within the 2 s allowed below.
    settings.ntpRaceTimeout = 0.2;
    settings.httpUrls = {web.Url("/help")};
    Apply();

    ntm.SyncTimeSequenceAsync();
    ASSERT_TRUE(SyncEnds(2.0));
    ASSERT_EQ(ntm.Status(), Status::Success);
    EXPECT_EQ(ntm.CurrentSource(), Source::HTTP);
    const DateTime date(1994, 11, 6, 8, 49, 37, 0, DateTimeKind::Utc);
    EXPECT_EQ(ntm.Now(), date);  // the header's instant, no round-trip correction
    EXPECT_EQ(Count(engine::LogKind::Message, "[NetworkTimeManager] HTTP Success. Now: 1994-11-06 08:49:37.000"), 1);
    engine::Engine::RunFor(1.0);
    EXPECT_NEAR(ntm.Now().SecondsSince(date), 1.0, 0.002);
}

TEST_F(NetworkTimeTest, WebAnswersWithoutAUsableDateAreReported) {
    struct Case {
        const char* name;
        std::string response;
        std::string before, after;  // the warning around the address
    };
    // The 404 carries a valid Date, so its refusal shows that the status counts first. The last
    // case is a real date in an older HTTP layout, which is refused and not guessed at.
    const Case cases[] = {
        {"404", FakeHttpServer::Response("404 Not Found", std::string("Date: ") + kHttpDate + "\r\n"),
         "WebRequest Error: ", " | ProtocolError | HTTP/1.1 404 Not Found"},
        {"no Date", FakeHttpServer::Response("200 OK"), "Date Header Empty or Invalid: ", ""},
        {"empty Date", FakeHttpServer::Response("200 OK", "Date: \r\n"), "Date Header Empty or Invalid: ", ""},
        {"another format", FakeHttpServer::Response("200 OK", "Date: Sunday, 06-Nov-94 08:49:37 GMT\r\n"),
         "Date Header Empty or Invalid: ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkTimeManager::ResetForTests();
        // Entries of the previous case would otherwise add to the count of exactly one warning
        // below.
        log.clear();
        FakeHttpServer web([&c](const std::string&) { return c.response; });
        settings.ntpRaceTimeout = 0.1;
        settings.httpRaceTimeout = 5.0;
        settings.httpUrls = {web.Url()};
        Apply();
        ntm.SyncTimeSequenceAsync();
        const std::string warning = "[NetworkTimeManager] " + c.before + web.Url() + c.after;
        // Waits for the warning itself first, while the web race of 5 s is still open. After that
        // the remaining time can run out quickly, without waiting for workers.
        ASSERT_TRUE(StepUntil([&] { return Count(engine::LogKind::Warning, warning) > 0; }, 4.0, true));
        ASSERT_TRUE(SyncEnds(5.0, false));
        ExpectDeviceClockInUse();
        EXPECT_EQ(Count(engine::LogKind::Warning, "[NetworkTimeManager]"), 1);
        if (!c.after.empty()) {
            EXPECT_EQ(Count(engine::LogKind::Warning, warning), 1);
        }
    }
}

TEST_F(NetworkTimeTest, AFailedReSyncKeepsTheNetworkBaseline) {
    FakeNtpServer server({NtpReply{}});
    settings.ntpServers = {server.Entry()};
    settings.ntpRaceTimeout = 0.5;
    settings.httpRaceTimeout = 0.5;
    Apply();
    ntm.SyncTimeSequenceAsync();
    ASSERT_TRUE(SyncEnds(1.0));
    ASSERT_EQ(ntm.Status(), Status::Success);
    const DateTime synced = ntm.Now();

    server.silent = true;
    // Regaining the focus starts a new sync, which now finds a silent server and no web addresses.
    // The two races take 0.5 s each, and Now moves on by that 1 s from the old baseline.
    ntm.OnFocusChanged(true);
    ASSERT_TRUE(SyncEnds(2.0, false));
    EXPECT_EQ(ntm.Status(), Status::Failed);
    EXPECT_EQ(ntm.CurrentSource(), Source::NTP);
    // Having a baseline and the result of the last sync are separate: the status says Failed while
    // Now and SafeNow stay on network time. The game clock goes by the status and returns to the
    // device's time in this state.
    EXPECT_TRUE(ntm.IsSynchronized());
    EXPECT_NEAR(ntm.Now().SecondsSince(synced), 1.0, 0.05);  // both races ran out
    EXPECT_EQ(game::DateManager::Instance()->SafeNow(), ntm.Now().ToUnixMs());
    // With a baseline in place there is nothing to wait for, so the task is complete at once and
    // true, although the last sync failed.
    engine::Task<bool> ready = ntm.WaitForInitAsync();
    ASSERT_TRUE(ready.IsDone());
    EXPECT_TRUE(ready.Result());
}

TEST_F(NetworkTimeTest, OneSyncRunsAtATime) {
    FakeNtpServer server({NtpReply{}}, /*held=*/true);
    settings.ntpServers = {server.Entry()};
    Apply();
    engine::Task<bool> first = ntm.SyncTimeSequenceAsync();
    EXPECT_TRUE(ntm.IsSyncInFlight());
    // The held server keeps the first sync open, so this call, the focus change and the second
    // start all meet a sync in progress. They must join it or do nothing: one query is sent and
    // one start is logged.
    engine::Task<bool> joined = ntm.WaitForInitAsync();
    ntm.OnFocusChanged(true);
    ntm.SyncTimeSequenceAsync();
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && joined.IsDone(); }, 1.0, true));
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(joined.Result());
    EXPECT_EQ(server.received(), 1);
    EXPECT_EQ(Count(engine::LogKind::Message, "Start Sync..."), 1);

    // Once it has ended, the next call starts a new sync.
    engine::Engine::Step();
    // The flag is read after one more frame, not in the same one in which the tasks were seen to
    // be done. Once it is clear, a further call sends a second query.
    EXPECT_FALSE(ntm.IsSyncInFlight());
    ntm.SyncTimeSequenceAsync();
    ASSERT_TRUE(SyncEnds(1.0));
    EXPECT_EQ(server.received(), 2);
}
