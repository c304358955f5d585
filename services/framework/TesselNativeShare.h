// Sharing a picture with a text: the picture (a screenshot, or a given texture) is
// written as a JPEG to "<persistent data folder>/datas/screencapture.jpg" (each share
// overwrites it), and after 0.2 s of real time the path, title, description and link
// go to the native share dialog (TXCoreUtils::SocialShare). The desktop has no share
// dialog: there the picture's folder is opened with the desktop's opener instead,
// except when the game runs with --offline. An error while making the folder,
// encoding or writing ends the share; no dialog opens.
#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "engine/render/Textures.h"
#include "services/framework/SingletonMono.h"

namespace game {

class TesselNativeShare : public SingletonMono<TesselNativeShare> {
public:
    static constexpr const char* kShareFolder = "/datas";
    static constexpr const char* kPictureName = "/screencapture.jpg";

    // The share folder under the current persistent data folder.
    static std::string ShareFolder();

    void ShareScreenShot(const std::string& title, const std::string& desc, const std::string& url);
    // Without a texture, as ShareScreenShot.
    void ShareTexture(const std::string& title, const std::string& desc, const std::string& url,
                      engine::TexturePtr texture);
    void Share(const std::string& title, const std::string& desc, const std::string& url, const std::string& imagePath);

    bool WantsUpdate() const override { return false; }

private:
    engine::Routine ShareRoutine(std::string folder, std::string title, std::string desc, std::string url,
                                 engine::TexturePtr texture);
};

}  // namespace game
