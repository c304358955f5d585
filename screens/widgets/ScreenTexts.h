// The screens' way to the language table: the text of a key in the current
// language with its "%s" filled in turn.
#pragma once
#include <string>
#include <vector>

namespace game {

class ScreenTexts {
public:
    // Empty when the key has no text (the table logs the missing key); a text
    // that is not a key comes back unchanged.
    static std::string Translate(const std::string& key, const std::vector<std::string>& args = {});
};

}  // namespace game
