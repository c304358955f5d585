#include "world/time/NetworkTimeManager.h"

#include "engine/core/Time.h"

namespace game {

NetworkTimeManager* NetworkTimeManager::Instance() {
    static NetworkTimeManager* instance = new NetworkTimeManager();
    return instance;
}

NetworkTimeManager::NetworkTimeManager() : m_lastFocusCheckTime(engine::DateTime::UtcNow()) {}

void NetworkTimeManager::ResetForTests() { *Instance() = NetworkTimeManager(); }

bool NetworkTimeManager::IsSynchronized() const {
    return m_currentSource == e_TimeSource::NTP || m_currentSource == e_TimeSource::HTTP;
}

engine::DateTime NetworkTimeManager::Now() const {
    if (IsSynchronized() && m_baselineServerTicks != 0) {
        // The subtraction is in single precision, as the baseline reading is.
        const float realNow = static_cast<float>(engine::Time::realtimeSinceStartup());
        const double elapsed = static_cast<double>(realNow - m_baselineRealtime);
        const auto extra = static_cast<int64_t>((m_pauseCompensation + elapsed) * 10'000'000.0);
        return engine::DateTime(m_baselineServerTicks + extra, engine::DateTimeKind::Utc);
    }
    return engine::DateTime::UtcNow();
}

void NetworkTimeManager::ApplySyncResult(e_TimeSource source, int64_t serverTicks) {
    m_currentSource = source;
    m_baselineServerTicks = serverTicks;
    m_baselineRealtime = static_cast<float>(engine::Time::realtimeSinceStartup());
    m_pauseCompensation = 0;
    m_lastFocusCheckTime = engine::DateTime::UtcNow();
}

}  // namespace game
