/*
 * Turns save text into a JSON document, with checks for size and nesting placed before the parser
 * so that it never sees text beyond those limits. Parser exceptions leave as SaveReadError, the
 * one type callers need to catch for bad text.
 */
#include "framework/save/SaveJson.h"


#include <fmt/format.h>

namespace game {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view SkipBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

// Counts brackets outside strings; the parser itself would accept any depth.
void CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and
                // brackets after it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open level passes and the 65th throws. Unbalanced brackets are left for the
            // parser to refuse.
            if (++depth > kMaxSaveNesting) {
                throw SaveReadError(fmt::format("the text is nested deeper than {} levels", kMaxSaveNesting));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

SaveJson ParseSaveText(std::string_view text) {
    text = SkipBom(text);
    if (text.size() > kMaxSaveTextBytes) {
        throw SaveReadError(fmt::format("the text has {} bytes, more than the {} a save may hold", text.size(),
                                        kMaxSaveTextBytes));
    }
    CheckNesting(text);
    try {
        return SaveJson::parse(text.begin(), text.end());
    } catch (const SaveJson::exception& e) {
        throw SaveReadError(e.what());
    }
}

bool IsEmptySaveText(std::string_view text) {
    text = SkipBom(text);
    // Compared without trimming: "null" with a space before it is not empty.
    if (text == "null") return true;
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

}  // namespace game
