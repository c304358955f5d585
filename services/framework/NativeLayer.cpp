#include "services/framework/NativeLayer.h"

#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {
namespace {
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<NativeCall>& Recorded() {
    static std::vector<NativeCall> calls;
    return calls;
}
std::vector<std::pair<std::string, NativeLayer::Script>>& Scripts() {
    static std::vector<std::pair<std::string, NativeLayer::Script>> scripts;
    return scripts;
}
}  // namespace

void NativeLayer::Call(const std::string& className, const std::string& method, std::vector<std::string> args) {
    std::string line = "[NativeLayer] " + className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    engine::Debug::Log(line + ")");
    std::lock_guard<std::mutex> hold(Lock());
    Recorded().push_back({className, method, std::move(args)});
}

std::vector<NativeCall> NativeLayer::Calls() {
    std::lock_guard<std::mutex> hold(Lock());
    return Recorded();
}

std::vector<NativeCall> NativeLayer::CallsTo(std::string_view method) {
    std::vector<NativeCall> out;
    for (NativeCall& c : Calls())
        if (c.method == method) out.push_back(std::move(c));
    return out;
}

void NativeLayer::Clear() {
    std::lock_guard<std::mutex> hold(Lock());
    Recorded().clear();
    Scripts().clear();
}

std::string NativeLayer::CallForResult(const std::string& className, const std::string& method,
                                       std::vector<std::string> args, const std::string& otherwise) {
    Script script;
    {
        std::lock_guard<std::mutex> hold(Lock());
        for (const auto& [name, s] : Scripts())
            if (name == method) script = s;
    }
    const std::vector<std::string> kept = args;
    Call(className, method, std::move(args));
    return script ? script(kept) : otherwise;
}

void NativeLayer::SetResult(const std::string& method, Script script) {
    std::lock_guard<std::mutex> hold(Lock());
    auto& all = Scripts();
    std::erase_if(all, [&](const auto& entry) { return entry.first == method; });
    if (script) all.emplace_back(method, std::move(script));
}

void NativeLayer::SendMessage(const std::string& target, const std::string& message, const std::string& payload) {
    engine::Engine::RunNextFrame([target, message, payload] {
        engine::GameObject* go = engine::GameObject::Find(target);
        if (!go) return;
        for (const auto& c : go->components()) c->CallMethod(message, payload);
    });
}

}  // namespace game
