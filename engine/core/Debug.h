// The engine log stream: every message, warning, error, assertion and caught
// exception passes through here. The game's logger subscribes to it; by default
// lines also go to the console (stderr).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogKind { Message, Warning, Error, Assertion, Exception };

struct LogEntry {
    LogKind kind;
    std::string text;
    std::string stack;  // stack text (filled for errors, assertions and exceptions)
};

class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogAssertion(std::string_view text);
    // An exception caught by the engine (hook, routine, delayed call, completion).
    static void LogException(std::string_view what, std::string_view stack = {});
    static void Write(LogKind kind, std::string_view text, std::string_view stack = {});

    // Subscribe to every entry; returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // The whole log stream (on by default): while off, every entry is dropped, for the
    // console and the listeners alike.
    static void SetEnabled(bool on);
    static bool Enabled();
    // Console echo (on by default; tests may switch it off).
    static void SetConsole(bool on);
    // Messages below this kind are not echoed to the console (Warning by default in tests).
    static void SetConsoleMinKind(LogKind kind);

    // The current call stack as text (glibc backtrace, symbols via -rdynamic).
    static std::string StackText(int skip = 1);
};

}  // namespace engine
