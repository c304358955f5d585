/*
 * Joins folder, relative path and extension into one template address.
 */
#include "framework/ui/PrefabPaths.h"

namespace game {

std::string PrefabPaths::Address(const std::string& relativePath) {
    return std::string("Assets/") + kFolder + "/" + relativePath + kExtension;
}

}  // namespace game
