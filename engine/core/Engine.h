// The frame loop. One frame, in this order:
//   1. Input      input and window events (the event pump)
//   2. Fixed      fixed steps, 0..n (physics hooks, then FixedUpdate)
//   3. Start      Start of components that have not started
//   4. Update     Update of every active, enabled component
//   5. Routines   routines resumed after a frame, a timed wait or a condition
//   6. Invokes    delayed calls that are due
//   7. MainQueue  results handed back from worker threads
//   8. Late       LateUpdate
//   9. Animate    animators (animation events fire here)
//  10. Render     drawing
//  11. EndOfFrame routines waiting for the end of the frame
//  12. Destroy    pending destroys, then a pending scene load
// Subsystems add their work to a phase through AddPhaseHook.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Time.h"

namespace engine {

enum class Phase { Input, Fixed, Start, Update, Routines, Invokes, MainQueue, Late, Animate, Render, EndOfFrame, Destroy };

struct EngineOptions {
    bool simulated = true;          // SimClock (headless, tests) or RealClock (window)
    double simDelta = 1.0 / 60.0;   // seconds a simulated frame
    double clockSpeed = 1.0;        // --time-scale: speeds up the clock itself
    int64_t startUnixMs = -1;       // device date at start (simulated); -1: now
    int32_t seed = 0;
};

class Engine {
public:
    // Creates the engine state (clock, time); safe to call again after Shutdown.
    static void Init(const EngineOptions& options);
    static void Shutdown();
    static bool initialized();
    static const EngineOptions& options();
    static Clock& clock();
    static SimClock* simClock();  // null under the real clock

    // Runs one frame.
    static void Step();
    // Runs frames until quit or until `seconds` of unscaled clock time passed (< 0: no limit).
    static void Run(double seconds = -1);
    // Convenience for tests: run frames covering `seconds` of unscaled time.
    static void RunFor(double seconds) { Run(seconds); }
    static void RunFrames(int n);

    // Quit: notifies every component once (OnApplicationQuit), then ends Run.
    static void Quit();
    static bool quitting();
    static bool quitRequested();
    // Called from a signal handler: the quit is handled on the main thread.
    static void RequestQuitFromSignal();
    static void InstallSignalHandlers();
    // Focus and pause notices to every component.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);

    static int AddPhaseHook(Phase phase, std::function<void()> fn);
    static void RemovePhaseHook(int id);
    // Runs once at the next frame's Invokes phase (or now, when no engine runs).
    static void RunNextFrame(std::function<void()> fn);
};

}  // namespace engine
