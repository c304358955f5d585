// Awaiting a Task<T> from a routine: the routine goes on in the first frame in
// which the task is done (its result was handed back to the main thread).
//
//   auto t = engine::RunOnWorker([] { return Query(); });
//   co_await engine::Await(t);
//   if (t.IsSucceeded()) Use(t.Result());
#pragma once
#include "engine/core/Routine.h"
#include "engine/util/Tasks.h"

namespace engine {

template <class T>
Until Await(const Task<T>& task) {
    Task<T> copy = task;
    return Until{[copy] { return copy.IsDone(); }};
}

}  // namespace engine
