// The framework's built-in resources: text files under "Resources" in the package's
// asset folder (TXCoreUtils::AssetRoot), loaded by their path without extension
// ("AndroidConfig/TXADLocalData" is Resources/AndroidConfig/TXADLocalData.json or .txt).
#pragma once
#include <optional>
#include <string>

namespace game {

class BuiltinResources {
public:
    // The text of the resource; nothing when there is none, or when the path is not a
    // plain relative path inside the folder.
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace game
