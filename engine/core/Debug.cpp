/*
 * Sends log entries to stderr and to the subscribed listeners. The named log calls all end in
 * Write, which copies the settings and the listener list under one mutex and then works on the
 * copies without holding it. Subscriptions and setters change that same shared state under the
 * mutex, so they may come from other threads while entries are being written.
 */
#include "engine/core/Debug.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    bool console = true;
    bool enabled = true;
    LogKind consoleMin = LogKind::Message;
};
LogState& State() {
    static LogState* s = new LogState();  // never destroyed: logging may happen at exit
    return *s;
}
const char* KindName(LogKind k) {
    switch (k) {
        case LogKind::Message: return "I";
        case LogKind::Warning: return "W";
        case LogKind::Error: return "E";
        case LogKind::Assertion: return "A";
        case LogKind::Exception: return "X";
    }
    return "?";
}
}  // namespace

void Debug::Log(std::string_view t) { Write(LogKind::Message, t); }
void Debug::LogWarning(std::string_view t) { Write(LogKind::Warning, t); }
// Skipping 2 frames leaves out StackText and this function, so the text starts at the caller
// unless inlining has removed a frame.
void Debug::LogError(std::string_view t) { Write(LogKind::Error, t, StackText(2)); }
void Debug::LogAssertion(std::string_view t) { Write(LogKind::Assertion, t, StackText(2)); }
void Debug::LogException(std::string_view what, std::string_view stack) {
    // The temporary string from StackText lives until the end of the full expression, so the view
    // stays valid throughout Write, which makes its own copy.
    Write(LogKind::Exception, what, stack.empty() ? std::string_view(StackText(2)) : stack);
}

void Debug::Write(LogKind kind, std::string_view text, std::string_view stack) {
    LogEntry e{kind, std::string(text), std::string(stack)};
    std::map<int, Listener> copy;
    bool console;
    LogKind min;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (!s.enabled) return;
        // Listeners run from this copy without the mutex: one that logs or unsubscribes would
        // otherwise lock it a second time and hang. A listener removed in the meantime may still
        // get this entry.
        copy = s.listeners;
        console = s.console;
        min = s.consoleMin;
    }
    // Relies on the order of LogKind: with a minimum of Error, only errors, assertions and
    // exceptions are printed. Listeners get the other kinds too.
    if (console && static_cast<int>(kind) >= static_cast<int>(min)) {
        std::fprintf(stderr, "[%s] %s\n", KindName(kind), e.text.c_str());
    }
    // A listener that logs while it handles an entry may come back here; past a few
    // levels the entry only goes to the console.
    static thread_local int depth = 0;
    if (depth >= 4) return;
    // The catch blocks below let no exception out, so the count is always taken back at the end.
    ++depth;
    for (auto& [id, l] : copy) {
        if (!l) continue;
        // A listener that fails must not end the caller (often the engine's own error guard).
        try {
            l(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "[E] a log listener failed: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "[E] a log listener failed\n");
        }
    }
    --depth;
}

int Debug::Subscribe(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Debug::Unsubscribe(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Debug::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void Debug::SetEnabled(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.enabled = on;
}

bool Debug::Enabled() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.enabled;
}

void Debug::SetConsoleMinKind(LogKind kind) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMin = kind;
}

std::string Debug::StackText(int skip) {
    void* frames[48];
    int n = backtrace(frames, 48);
    // backtrace_symbols puts the array and its strings in one malloc block, so a single free
    // releases both. It gives null on failure, and the text then stays empty.
    std::unique_ptr<char*, decltype(&std::free)> syms(backtrace_symbols(frames, n), &std::free);
    std::string out;
    for (int i = skip; i < n && syms; ++i) {
        out += syms.get()[i];
        out += '\n';
    }
    return out;
}

}  // namespace engine
