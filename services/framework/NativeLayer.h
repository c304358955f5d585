// Stand-in of the maker's native Android layer, reached there through the Java
// bridge. This platform has no Java side: every call is logged and kept in memory
// (for tests and for whoever wants to see what the game asked for), and each caller
// answers as the native layer does when the feature is not available. Answers of the
// native side arrive as engine messages: a named method with one text, called on the
// components of a named object, on a later frame.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct NativeCall {
    std::string className;
    std::string method;
    std::vector<std::string> args;
};

class NativeLayer {
public:
    // Logs "[NativeLayer] <class>.<method>(<args>)" and keeps the call.
    static void Call(const std::string& className, const std::string& method, std::vector<std::string> args = {});
    static std::vector<NativeCall> Calls();
    static std::vector<NativeCall> CallsTo(std::string_view method);
    // Clears the kept calls and the scripted results.
    static void Clear();

    // A call that returns a value: recorded as Call does, it returns what the script for
    // `method` answers, or `otherwise` when nothing is scripted.
    using Script = std::function<std::string(const std::vector<std::string>& args)>;
    static std::string CallForResult(const std::string& className, const std::string& method,
                                     std::vector<std::string> args, const std::string& otherwise);
    // What the native side returns from `method` from now on (tests); an empty script
    // removes it.
    static void SetResult(const std::string& method, Script script);

    // Delivers `message(payload)` to the object named `target` on the next frame, as the
    // native side answers. Nothing happens when no such object or method exists then.
    static void SendMessage(const std::string& target, const std::string& message, const std::string& payload);
};

}  // namespace game
