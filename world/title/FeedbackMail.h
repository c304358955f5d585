// The feedback mail of the title screen: a "mailto:" link to the support address
// whose body carries the device facts (model, system, engine version, device
// identifier) and a form for the problem, opened in the desktop's mail program.
#pragma once
#include <string>
#include <string_view>

namespace game {

class FeedbackMail {
public:
    // The device's brand and model from the platform, else the engine's device model
    // (with a warning); "未知机型" when empty.
    static std::string GetDeviceModel();
    // The engine's operating-system text, or "未知系统版本" when empty.
    static std::string GetSystemVersion();
    static std::string Body();
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string Link(const std::string& targetEmail, const std::string& subject);
    // Opens the link; logs the outcome.
    static void Open(const std::string& targetEmail, const std::string& subject);

    // Percent-encoding of UTF-8 text: letters, digits and "-._~" stay, every other
    // byte becomes "%XX" (a space is "%20", as mail links want).
    static std::string EscapeURL(std::string_view text);
};

}  // namespace game
