// Trusted network time: a clock the player cannot move by changing the device's
// date. It keeps a baseline (server UTC time and the steady real-time reading at
// that moment) and computes "now" as the baseline plus the real time elapsed.
//
// This file holds the sync state and the clock; the NTP and web races that
// produce a baseline are added to the same class.
#pragma once
#include <cstdint>

#include "engine/util/DateTime.h"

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

    // The single instance, created on first use and never destroyed.
    static NetworkTimeManager* Instance();

    e_SyncStatus Status() const { return status_; }
    void SetStatus(e_SyncStatus status) { status_ = status; }
    e_TimeSource CurrentSource() const { return m_currentSource; }
    // True once a network baseline exists (source NTP or HTTP); a failed re-sync keeps it.
    bool IsSynchronized() const;

    // The trusted UTC now: baseline + real time elapsed + time spent away, or the
    // device's UTC now while there is no network baseline.
    engine::DateTime Now() const;

    // Stores a new baseline taken now (real time and device clock).
    void ApplySyncResult(e_TimeSource source, int64_t serverTicks);

    // Back to the state of a fresh start (tests).
    static void ResetForTests();

private:
    NetworkTimeManager();

    e_SyncStatus status_ = e_SyncStatus::NotStarted;
    e_TimeSource m_currentSource = e_TimeSource::None;
    int64_t m_baselineServerTicks = 0;  // UTC date-time ticks; 0: none
    float m_baselineRealtime = 0;       // engine real time at the baseline (seconds)
    engine::DateTime m_lastFocusCheckTime;
    double m_pauseCompensation = 0;     // seconds away since the baseline
};

}  // namespace game
