// Engine-internal bookkeeping shared by the object model and the frame loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::detail {

struct Invocation {
    Ref<Component> owner;
    std::string name;
    std::function<void()> fn;  // empty: call the registered method `name`
    double dueAt = 0;          // scaled time
    double repeat = -1;        // < 0: once
    uint64_t scheduledFrame = 0;
    bool cancelled = false;
};

struct World {
    // Components that are active and enabled, in enable order (null slots are compacted).
    std::vector<Component*> active;
    std::vector<Ref<Component>> startQueue;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<std::shared_ptr<Invocation>> invokes;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    uint64_t frame = 0;
    bool inFrame = false;
    bool compactNeeded = false;
};

World& W();
void RegisterActive(Component* c);
void UnregisterActive(Component* c);
void StopRoutinesOf(Component* c);
void CancelInvokesOf(Component* c);
// Runs fn, logging any exception it throws (hooks, routine steps, calls).
void Guard(const char* what, const std::function<void()>& fn);
void ResumeRoutines(bool endOfFrame);
void RunInvokes();
void DestroyRoutineState(RoutineState& s);

}  // namespace engine::detail
