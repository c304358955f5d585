// The device's wall clock: the current UTC time in milliseconds since 1970-01-01.
// By default it reads the system clock; the simulated frame clock installs a
// provider so that the device date advances with the simulation. Safe to read from
// any thread (the provider itself must then be thread-safe too).
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

class DeviceClock {
public:
    static int64_t UtcUnixMs();
    static void SetProvider(std::function<int64_t()> provider);
    static void ResetProvider();
    // The system clock, whatever provider is installed.
    static int64_t SystemUtcUnixMs();
};

}  // namespace engine
