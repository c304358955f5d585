/*
 * Supplies the current time as UTC milliseconds from one process-wide source: a provider that can
 * be swapped at run time, or the system clock when none is set.
 */
#include "engine/util/DeviceClock.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace engine {
namespace {
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<const std::function<int64_t()>> provider;
};
ClockState& State() {
    static ClockState* s = new ClockState();  // never destroyed: read at exit by late loggers
    return *s;
}
}  // namespace

int64_t DeviceClock::SystemUtcUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t DeviceClock::UtcUnixMs() {
    std::shared_ptr<const std::function<int64_t()>> p;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Copied under the lock but called after its release, so the provider may itself call
        // SetProvider, and a swap on another thread cannot destroy it during the call.
        p = s.provider;
    }
    return p ? (*p)() : SystemUtcUnixMs();
}

void DeviceClock::SetProvider(std::function<int64_t()> provider) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (provider) {
        s.provider = std::make_shared<const std::function<int64_t()>>(std::move(provider));
    } else {
        s.provider.reset();
    }
}

void DeviceClock::ResetProvider() { SetProvider({}); }

}  // namespace engine
