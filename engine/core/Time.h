// Frame time: scaled and unscaled deltas, time scale, game time, real time
// since start-up, target frame rate. Driven by a Clock: RealClock for window
// play, SimClock (fixed delta per frame, device date advancing with it) for
// headless runs and tests.
#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();          // scaled delta of this frame
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static float timeScale();
    static void SetTimeScale(float s);
    static double time();              // scaled time since start
    static double unscaledTime();
    static double fixedTime();
    // Real time since start-up (steady; keeps counting while unfocused or suspended).
    // Under the simulated clock it advances with the simulation.
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedStep();

    // Engine side (frame loop).
    static void BeginFrame(double unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
    static void SetRealtime(double seconds);
};

// Where frame deltas and the device date come from.
class Clock {
public:
    virtual ~Clock() = default;
    virtual bool simulated() const = 0;
    // Waits (real clock: sleeps to hold the target frame rate) and returns the
    // unscaled delta of the new frame.
    virtual double NextFrame(int targetFps) = 0;
    // Real time since start-up (steady).
    virtual double Realtime() const = 0;
};

// The longest step of clock time one frame takes. A clock sped up so far that a frame
// would cover more (--time-scale) runs more frames instead, so that game time, fixed
// steps and the device date stay together.
constexpr double kMaxClockStep = 0.15;

// Steady real time, sped up by `speed`. A stall counts as at most one third of a second
// of real time; the sped-up time is handed out in steps of at most kMaxClockStep, frames
// that still owe time following each other without sleeping.
class RealClock : public Clock {
public:
    explicit RealClock(double speed = 1.0);
    bool simulated() const override { return false; }
    double NextFrame(int targetFps) override;
    double Realtime() const override;
    // Clock time handed out to frames so far (seconds); safe from any thread.
    double Delivered() const { return static_cast<double>(deliveredUs_.load()) * 1e-6; }

private:
    double start_;
    double last_;
    double speed_;
    double owed_ = 0;
    std::atomic<int64_t> deliveredUs_{0};
};

// Fixed delta per frame (the sped-up delta, at most kMaxClockStep); installs a device-clock provider so that the device's
// date and time advance from `startUnixMs` with the simulation.
class SimClock : public Clock {
public:
    SimClock(double delta, int64_t startUnixMs, double speed = 1.0);
    ~SimClock() override;
    bool simulated() const override { return true; }
    double NextFrame(int targetFps) override;
    double Realtime() const override { return elapsed_; }
    void Advance(double seconds) { elapsed_ += seconds; }
    double delta() const;
    // The device's date and time under the simulation.
    int64_t NowUnixMs() const { return startMs_ + static_cast<int64_t>(elapsed_ * 1000.0 + 0.5); }

private:
    double delta_;
    double speed_;
    double elapsed_ = 0;
    int64_t startMs_;
};

// CLOCK_BOOTTIME in seconds.
double SteadySeconds();

}  // namespace engine
