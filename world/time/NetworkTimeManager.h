// Trusted network time: a clock the player cannot move by changing the device's
// date. It keeps a baseline (server UTC time and the steady real-time reading at
// that moment) and computes "now" as the baseline plus the real time elapsed.
//
// A sync asks every NTP server of the settings at once (first valid answer wins);
// when none answers within the NTP race's time-out it asks every web address at
// once for its `Date` header; when that fails too the device clock stays in use
// and the status reads Failed. A failed re-sync keeps an earlier network baseline.
// Offline (the setting, --offline or the platform's offline switch) a sync sends
// nothing and fails at once.
//
// Threads: the socket and HTTP waits run on worker threads; their answers come
// back through the main-thread queue, and every field here is read and written on
// the main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Tasks.h"

namespace game {

class NetworkTimeManager {
public:
    enum class e_SyncStatus : int32_t {
        NotStarted = 0,  // no sync has run yet
        Syncing = 1,     // a sync is running
        Success = 2,     // the last sync got a network time
        Failed = 3,      // the last sync got no network time
    };

    enum class e_TimeSource : int32_t {
        None = 0,    // no baseline yet
        NTP = 1,     // baseline from an NTP answer
        HTTP = 2,    // baseline from a web Date header
        System = 3,  // every network method failed before any baseline existed
    };

    // Where and how long a sync asks. The race time-outs run on the engine's real
    // time since start-up (the simulated clock in tests); the per-query time-outs
    // are real time on the worker threads.
    struct Settings {
        // The built-in servers.
        Settings();
        // The built-in settings with the servers of kServersFile in the application data
        // folder when it holds them: {"ntpServers": ["host[:port]", ...], "ntpPort": 123,
        // "httpUrls": ["https://...", ...]}, each member optional. A file that cannot be
        // read or holds anything else gives the built-in servers and a warning.
        static Settings WithServersFile();
        // Host names or addresses, each optionally with its own ":port".
        std::vector<std::string> ntpServers;
        uint16_t ntpPort = 123;
        std::vector<std::string> httpUrls;
        // No traffic at all; set from the launch options and the platform's offline switch.
        bool offline = false;
        double ntpReceiveTimeout = 4.0;    // seconds, one NTP query
        double ntpRaceTimeout = 4.5;       // seconds, all NTP queries
        double httpRequestTimeout = 10.0;  // seconds, one web request
        double httpRaceTimeout = 15.0;     // seconds, all web requests
    };

    // The outcome of one race: the first answer's UTC date-time ticks, if any.
    using RaceResult = std::pair<bool, int64_t>;
    using TicksSource = std::shared_ptr<engine::CompletionSource<int64_t>>;

    // The NTP race.
    class FastNtpWorker {
    public:
        static engine::Task<RaceResult> SyncAsync(const Settings& settings);
        // Queries one server on a worker thread and offers its time to `utcs`.
        static void QuerySingleAsync(const std::string& host, TicksSource utcs,
                                     engine::CancellationToken token, const Settings& settings);
    };

    // The web race over the `Date` header.
    class FastHttpWorker {
    public:
        static engine::Task<RaceResult> SyncAsync(const Settings& settings);
        // Requests one address on a worker thread and offers its Date to `utcs`.
        static void CheckSingleAsync(const std::string& url, TicksSource utcs,
                                     engine::CancellationToken token, const Settings& settings);
        // UTC ticks of an RFC 1123 date ("Sun, 06 Nov 1994 08:49:37 GMT").
        static std::optional<int64_t> ParseDate(std::string_view text);
    };

    // The time servers a player or an administrator may set (in the application data folder).
    static constexpr const char* kServersFile = "/TimeServers.json";

    // The single instance, created on first use and never destroyed; its settings are
    // those of WithServersFile.
    static NetworkTimeManager* Instance();

    e_SyncStatus Status() const { return status_; }
    void SetStatus(e_SyncStatus status) { status_ = status; }
    e_TimeSource CurrentSource() const { return m_currentSource; }
    // True once a network baseline exists (source NTP or HTTP); a failed re-sync keeps it.
    bool IsSynchronized() const;

    // The trusted UTC now: baseline + real time elapsed since, or the device's UTC
    // now while there is no network baseline. The device clock never moves it.
    engine::DateTime Now() const;

    // Runs a sync, or joins the one in flight; true when a network time was obtained.
    engine::Task<bool> SyncTimeSequenceAsync();
    // True at once when synchronised, else the result of the running or a new sync.
    engine::Task<bool> WaitForInitAsync();
    // One full sequence: NTP race, web race, fallback (use SyncTimeSequenceAsync).
    engine::Task<bool> InternalSyncProcess();
    bool IsSyncInFlight() const;

    // Stores a new baseline taken now (real time).
    void ApplySyncResult(e_TimeSource source, int64_t serverTicks);

    // Called by the game clock when the application gains or loses focus. A gain
    // starts a re-sync. The real-time clock counts the time away, so nothing is added.
    void OnFocusChanged(bool hasFocus);

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(Settings settings) { settings_ = std::move(settings); }

    // Back to the state of a fresh start with default settings; answers of syncs
    // started before are dropped (tests).
    static void ResetForTests();
    // Counts the resets; answers of an older count are dropped.
    static uint64_t Generation();

private:
    NetworkTimeManager() : settings_(Settings::WithServersFile()) {}

    // Starts the racers of one race and yields the first answer offered before the
    // time-out; the racers' token is cancelled when the race ends.
    static engine::Task<RaceResult> Race(double timeout,
                                         const std::function<void(TicksSource, engine::CancellationToken)>& start);
    bool IsOffline() const;
    void Succeed(e_TimeSource source, int64_t ticks, const char* method);
    void Fail();
    // Runs one step of a sync; an error ends the sync with that error and Failed.
    template <class Fn>
    void Guarded(const std::shared_ptr<engine::CompletionSource<bool>>& done, Fn fn);
    // Goes on with `next` on the main thread once the race has ended.
    void AfterRace(const engine::Task<RaceResult>& race, const std::shared_ptr<engine::CompletionSource<bool>>& done,
                   std::function<void(const RaceResult&)> next);

    e_SyncStatus status_ = e_SyncStatus::NotStarted;
    e_TimeSource m_currentSource = e_TimeSource::None;
    int64_t m_baselineServerTicks = 0;  // UTC date-time ticks; 0: none
    float m_baselineRealtime = 0;       // engine real time at the baseline (seconds)
    std::optional<engine::Task<bool>> m_currentSyncTask;  // the last sync started
    Settings settings_;
};

}  // namespace game
