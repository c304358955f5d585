#include "engine/core/Time.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0;
    float fixedDelta = 0.02f;
    float scale = 1;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    double fixedSavedTime = 0;
    float fixedSavedDelta = 0;
    uint64_t frames = 0;
    int targetFps = 60;
    bool inFixed = false;
};
TimeState& T() {
    static TimeState t;
    return t;
}
constexpr float kMaxDelta = 1.0f / 3.0f;  // a long stall counts as one third of a second
}  // namespace

float Time::deltaTime() { return T().inFixed ? T().fixedDelta : T().delta; }
float Time::unscaledDeltaTime() { return T().unscaledDelta; }
float Time::fixedDeltaTime() { return T().fixedDelta; }
void Time::SetFixedDeltaTime(float s) { T().fixedDelta = std::max(s, 0.0001f); }
float Time::timeScale() { return T().scale; }
void Time::SetTimeScale(float s) { T().scale = std::max(0.0f, s); }
double Time::time() { return T().inFixed ? T().fixedTime : T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
double Time::fixedTime() { return T().fixedTime; }
double Time::realtimeSinceStartup() { return T().realtime; }
uint64_t Time::frameCount() { return T().frames; }
int Time::targetFrameRate() { return T().targetFps; }
void Time::SetTargetFrameRate(int fps) { T().targetFps = fps; }
bool Time::inFixedStep() { return T().inFixed; }
void Time::SetRealtime(double s) { T().realtime = s; }

void Time::BeginFrame(double unscaled) {
    auto& t = T();
    t.unscaledDelta = static_cast<float>(unscaled);
    float capped = std::min(t.unscaledDelta, kMaxDelta);
    t.delta = capped * t.scale;
    t.time += t.delta;
    t.unscaledTime += unscaled;
    ++t.frames;
}

void Time::BeginFixedStep() {
    auto& t = T();
    t.inFixed = true;
    t.fixedTime += t.fixedDelta;
}
void Time::EndFixedStep() { T().inFixed = false; }

void Time::Reset() {
    int fps = T().targetFps;
    T() = TimeState{};
    T().targetFps = fps;
}

double SteadySeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

RealClock::RealClock(double speed) : start_(SteadySeconds()), last_(start_), speed_(speed) {}

double RealClock::NextFrame(int targetFps) {
    if (targetFps > 0 && owed_ < kMaxClockStep) {
        double frame = 1.0 / targetFps;
        double wake = last_ + frame;
        double now = SteadySeconds();
        if (now < wake) std::this_thread::sleep_for(std::chrono::duration<double>(wake - now));
    }
    double now = SteadySeconds();
    double d = std::min(now - last_, static_cast<double>(kMaxDelta));
    last_ = now;
    owed_ += d * speed_;
    double step = std::min(owed_, kMaxClockStep);
    owed_ -= step;
    deliveredUs_ += static_cast<int64_t>(step * 1e6 + 0.5);
    return step;
}

double RealClock::Realtime() const { return (SteadySeconds() - start_) * speed_; }

SimClock::SimClock(double delta, int64_t startUnixMs, double speed)
    : delta_(delta), speed_(speed), startMs_(startUnixMs) {}

SimClock::~SimClock() = default;

double SimClock::delta() const { return std::min(delta_ * speed_, kMaxClockStep); }

double SimClock::NextFrame(int) {
    double d = delta();
    elapsed_ += d;
    return d;
}

}  // namespace engine
