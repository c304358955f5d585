// A simulated engine whose device clock follows the simulation, on a device at
// UTC+8, with a fresh data folder: the framework's time-dependent tests.
#pragma once
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/engine/util/ScopedEnv.h"

class SimClockTest : public EngineTest {
protected:
    static constexpr int64_t kStartMs = 1700000000000;  // 2023-11-14 22:13:20 UTC

    int64_t DeviceMs() const { return engine::Engine::simClock()->NowUnixMs(); }

    testutil::ScopedEnv tz{"TZ", "Asia/Shanghai"};
    testutil::TempDataDir dataDir;
};
