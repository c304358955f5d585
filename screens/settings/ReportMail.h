// The settings' problem report: a mail to the support address whose body, in the
// player's language, carries the device facts (model, system, engine version,
// device identifier) and a form for the problem. German, Spanish, Portuguese and
// Turkish have no body text.
#pragma once
#include <string>

#include "framework/config/Enums.h"

namespace game {

class ReportMail {
public:
    // The support address the settings screens write to.
    static constexpr const char* kSupportAddress = "support@pebblecast.example";

    // The twelve lines of the body in `language` (each ending in a line break), or
    // empty text for a language without one.
    static std::string Body(LanguageType language);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string Link(const std::string& targetEmail, const std::string& subject, LanguageType language);
    // Opens the link in the desktop's mail program; logs the outcome.
    static void Open(const std::string& targetEmail, const std::string& subject, LanguageType language);
};

}  // namespace game
