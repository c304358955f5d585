/*
 * Resolves a resource name to a file under the asset folder and returns its whole text, or
 * nothing.
 */
#include "services/framework/BuiltinResources.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "services/framework/TXCoreUtils.h"

namespace game {
namespace fs = std::filesystem;

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) {
    const fs::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    const fs::path base = fs::path(TXCoreUtils::AssetRoot()) / "Resources" / relative;
    // The extension is appended, not replaced, so a dotted name stays whole; .json wins over .txt.
    for (const char* extension : {".json", ".txt"}) {
        std::string text;
        if (engine::ReadWholeFile(base.string() + extension, text)) return text;
    }
    return std::nullopt;
}

}  // namespace game
