// A frame-phase hook that installs itself on first use and again after the
// engine was shut down and started anew (Engine::Shutdown drops every hook).
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

class LazyPhaseHook {
public:
    LazyPhaseHook(Phase phase, std::function<void()> fn) : phase_(phase), fn_(std::move(fn)) {}
    // Makes sure the hook is installed in the running engine; true when it was not yet
    // (first use in this engine run).
    bool Ensure() {
        if (!token_.expired()) return false;
        auto token = std::make_shared<int>(0);
        token_ = token;
        auto fn = fn_;
        // The token lives inside the hook: when the engine drops its hooks, it expires.
        Engine::AddPhaseHook(phase_, [token, fn] { fn(); });
        return true;
    }

private:
    Phase phase_;
    std::function<void()> fn_;
    std::weak_ptr<int> token_;
};

}  // namespace engine
