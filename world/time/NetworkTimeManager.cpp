/*
 * Runs time syncs as a chain of callbacks and answers the current time from the last good result.
 * SyncTimeSequenceAsync starts InternalSyncProcess, which tries the NTP race, then the web race,
 * and ends in Succeed or Fail; callers who come meanwhile share the one task. Succeed stores a
 * baseline that Now extends by the engine's real time. AfterRace compares the reset count from the
 * start of its race, so a sync from before a reset cannot touch the new state.
 */
#include "world/time/NetworkTimeManager.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Launch.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {
// Kept outside the object because ResetForTests overwrites the whole object, which would wipe a
// member.
uint64_t gGeneration = 0;

std::string TimeText(const engine::DateTime& t) { return t.Format("yyyy-MM-dd HH:mm:ss.fff") + " UTC"; }
}  // namespace

NetworkTimeManager::Settings::Settings()
    : ntpServers{"time.cloudflare.com", "time.google.com", "pool.ntp.org", "time.windows.com", "time.apple.com"},
      httpUrls{"https://www.google.com/", "https://www.microsoft.com/", "https://support.apple.com/"},
      offline(engine::Launch::Get().offline || !engine::Platform::InternetReachable()) {}

NetworkTimeManager* NetworkTimeManager::Instance() {
    static NetworkTimeManager* instance = new NetworkTimeManager();
    return instance;
}

void NetworkTimeManager::ResetForTests() {
    // The instance is overwritten in place, so the pointers held by waiting callbacks stay valid;
    // the new count makes those callbacks stop.
    ++gGeneration;
    *Instance() = NetworkTimeManager();
}

uint64_t NetworkTimeManager::Generation() { return gGeneration; }

bool NetworkTimeManager::IsSynchronized() const {
    return m_currentSource == e_TimeSource::NTP || m_currentSource == e_TimeSource::HTTP;
}

engine::DateTime NetworkTimeManager::Now() const {
    if (IsSynchronized() && m_baselineServerTicks != 0) {
        // The subtraction is in single precision, as the baseline reading is.
        const float realNow = static_cast<float>(engine::Time::realtimeSinceStartup());
        // Example: a baseline taken at 100.0 s and a reading of 102.5 s give 2.5 s, that is
        // 25,000,000 ticks of 100 ns.
        const double elapsed = static_cast<double>(realNow - m_baselineRealtime);
        const auto extra = static_cast<int64_t>(elapsed * 10'000'000.0);
        return engine::DateTime(m_baselineServerTicks + extra, engine::DateTimeKind::Utc);
    }
    return engine::DateTime::UtcNow();
}

void NetworkTimeManager::ApplySyncResult(e_TimeSource source, int64_t serverTicks) {
    m_currentSource = source;
    m_baselineServerTicks = serverTicks;
    m_baselineRealtime = static_cast<float>(engine::Time::realtimeSinceStartup());
}

bool NetworkTimeManager::IsOffline() const {
    return settings_.offline || engine::Launch::Get().offline || !engine::Platform::InternetReachable();
}

bool NetworkTimeManager::IsSyncInFlight() const { return m_currentSyncTask && !m_currentSyncTask->IsDone(); }

// A finished sync no longer counts as in flight, whether it ended well or with an error.
engine::Task<bool> NetworkTimeManager::SyncTimeSequenceAsync() {
    if (!IsSyncInFlight()) m_currentSyncTask = InternalSyncProcess();
    return *m_currentSyncTask;
}

engine::Task<bool> NetworkTimeManager::WaitForInitAsync() {
    // The System fallback does not count as synchronised, so a call after a failed first sync
    // starts a new one.
    if (IsSynchronized()) return engine::Task<bool>::FromResult(true);
    return SyncTimeSequenceAsync();  // joins the sync in flight, if any
}

// Later steps run inside callbacks, where a thrown error would reach no waiting caller. Without
// the catch `done` would stay open, IsSyncInFlight would stay true and later syncs would join the
// stuck one.
template <class Fn>
void NetworkTimeManager::Guarded(const std::shared_ptr<engine::CompletionSource<bool>>& done, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e.what());
        status_ = e_SyncStatus::Failed;
        done->TrySetException(std::current_exception());
    }
}

engine::Task<bool> NetworkTimeManager::InternalSyncProcess() {
    auto done = std::make_shared<engine::CompletionSource<bool>>();
    Guarded(done, [&] {
        engine::Debug::Log("[NetworkTimeManager] Start Sync...");
        status_ = e_SyncStatus::Syncing;
        if (IsOffline()) {
            engine::Debug::Log("[NetworkTimeManager] Offline: no network time is asked for.");
            Fail();
            done->TrySetResult(false);
            return;
        }
        // A copy, so that SetSettings during the NTP race does not change the web race that may
        // follow.
        const Settings settings = settings_;
        AfterRace(FastNtpWorker::SyncAsync(settings), done, [this, done, settings](const RaceResult& ntp) {
            if (ntp.first) {
                Succeed(e_TimeSource::NTP, ntp.second, "NTP");
                done->TrySetResult(true);
                return;
            }
            // Reached only without an NTP answer. With the default time-outs a full failure can
            // take 4.5 s + 15 s = 19.5 s.
            AfterRace(FastHttpWorker::SyncAsync(settings), done, [this, done](const RaceResult& web) {
                if (web.first) {
                    Succeed(e_TimeSource::HTTP, web.second, "HTTP");
                } else {
                    Fail();
                }
                done->TrySetResult(web.first);
            });
        });
    });
    return done->GetTask();
}

void NetworkTimeManager::AfterRace(const engine::Task<RaceResult>& race,
                                   const std::shared_ptr<engine::CompletionSource<bool>>& done,
                                   std::function<void(const RaceResult&)> next) {
    const uint64_t generation = gGeneration;
    race.Then([this, done, generation, next = std::move(next)](const engine::Task<RaceResult>& finished) {
        if (generation != gGeneration) {  // the manager was reset meanwhile
            // Cancelling releases those who wait on the old sync without writing a status.
            done->TrySetCanceled();
            return;
        }
        Guarded(done, [&] { next(finished.Result()); });
    });
}

engine::Task<NetworkTimeManager::RaceResult> NetworkTimeManager::Race(
    double timeout, const std::function<void(TicksSource, engine::CancellationToken)>& start) {
    auto cancel = std::make_shared<engine::CancellationSource>();
    cancel->CancelAfter(timeout);
    // Racers offer their ticks to `utcs`. The web racers never report a failure to it, so a web
    // race without an answer lasts until the time-out.
    auto utcs = std::make_shared<engine::CompletionSource<int64_t>>();
    auto result = std::make_shared<engine::CompletionSource<RaceResult>>();
    start(utcs, cancel->Token());
    engine::WithCancellation(utcs->GetTask(), cancel->Token())
        .Then([cancel, result](const engine::Task<int64_t>& first) {
            cancel->Cancel();  // racers still running stop; their answers are dropped
            // A time-out becomes an ordinary {false, 0}, so the next step runs and can try the
            // other method instead of ending in Guarded's catch.
            result->TrySetResult(first.IsSucceeded() ? RaceResult{true, first.Result()} : RaceResult{false, 0});
        });
    return result->GetTask();
}

void NetworkTimeManager::Succeed(e_TimeSource source, int64_t ticks, const char* method) {
    // Must come before the log line, whose Now() reads the new baseline.
    ApplySyncResult(source, ticks);
    status_ = e_SyncStatus::Success;
    engine::Debug::Log(std::string("[NetworkTimeManager] ") + method + " Success. Now: " + TimeText(Now()));
}

void NetworkTimeManager::Fail() {
    // An earlier network baseline stays; only a first failure falls back to the device.
    if (m_currentSource == e_TimeSource::None) m_currentSource = e_TimeSource::System;
    // Failed can stand beside an NTP or HTTP source: the status tells of the last sync, the source
    // of the baseline in use.
    status_ = e_SyncStatus::Failed;
    engine::Debug::LogError("[NetworkTimeManager] All Sync Methods Failed. Fallback to System.");
}

void NetworkTimeManager::OnFocusChanged(bool hasFocus) {
    if (hasFocus) SyncTimeSequenceAsync();
}

}  // namespace game
