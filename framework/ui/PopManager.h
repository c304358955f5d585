// The popup layer: every page, tip, dialog and the tutorial popup is opened by the
// address of its template (a PrefabPaths field) with a positional data array that
// the popup receives in BaseScriptPopup::Init.
//  - Pages (OpenPopup): instantiated under the scene object tagged "pageLayer",
//    one per address, destroyed on close; the open order is kept (the last is on top).
//    A page destroyed otherwise (with its scene) counts as closed.
//  - Tips (OpenTip): taken from the address's pool and queued per address under
//    "lowTipLayer"; only the first of an address is shown, the others wait inactive
//    with their data already given.
//  - The guide popup (OpenGuidePopup): one, pooled, under "GuideLayer".
// The image on the "lowTipLayer" object dims the scene while a page is open or a
// first-catch card (UnlockFishTips) is queued. Main thread only; everything that
// depends on a load happens in its completion.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "framework/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class PopManager {
public:
    static PopManager* Instance();
    // Forgets every page, tip and layer of an earlier boot (tests boot many times in one process).
    static void ResetForTests();

    // While the merchant's main-story dialogue runs (set and cleared by the HUD).
    static inline bool isInMainStroyDialog = false;
    bool isInGuide = false;

    std::map<std::string, engine::Ref<engine::GameObject>> popDic;
    std::vector<std::string> popList;  // open pages' addresses in opening order
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> tipsDic;

    // The layers of the current scene, looked up by tag and cached while they live;
    // null when the scene has none.
    engine::Transform* pageLayer();
    engine::Transform* lowTipLayer();
    engine::Transform* guideLayer();
    // The dimmer: the image component of the "lowTipLayer" object.
    engine::Image* blackImage();

    // Opens the page asynchronously; a page of `path` already open: warning, nothing.
    void OpenPopup(const std::string& path, std::optional<ObjArray> data = std::nullopt);
    // Destroys the open page of `path` (if any) and switches the dimmer off when unneeded.
    void ClosePopup(const std::string& path);
    // A page open, a first-catch card queued, the guide shown or the main story running.
    bool IsHaveOpenPopup();
    bool IsTipOpen(const std::string& path);
    // Whether the most recently opened page still open has this address.
    bool IsTopPopop(const std::string& path);

    // Queues a tip (catch toasts and first-catch cards are dropped while the player
    // has switched tips off).
    void OpenTip(const std::string& path, std::optional<ObjArray> data = std::nullopt);
    // Returns the tip to its pool and shows the next one of its address.
    void CloseTip(const std::string& path, engine::GameObject* popup);
    // Returns every dialogue bubble (DialogBox, DialogBoxChoice) to its pool.
    void CloseAllDialog();

    void OpenGuidePopup(const std::string& path, std::optional<ObjArray> data = std::nullopt);
    void CloseGuidePopup(const std::string& path, engine::GameObject* popup);

    // Destroys every page and returns every queued tip (leaving the game scene).
    void CloseAll();

    // Load completions (not called by others).
    void LoadPopupFinish(const engine::Asset& asset, const std::string& path, ObjArray* data);
    void LoadTipFinish(const engine::Asset& asset, const std::string& path, ObjArray* data);
    void LoadGuidePopupFinish(const engine::Asset& asset, const std::string& path, ObjArray* data);

private:
    engine::Transform* Layer(engine::Ref<engine::Transform>& cache, const char* tag);
    void ShowTip(engine::GameObject* tip, const std::string& path, ObjArray* data);
    void ShowGuide(engine::GameObject* guide, ObjArray* data);
    bool DimmerNeeded() const;
    void DimmerOnWhenNeeded();
    void DimmerOffWhenUnneeded();
    bool TipsSwitchedOff(const std::string& path) const;
    // Drops the pages destroyed by others (with their scene, say) from the open lists.
    void ForgetDestroyedPages();

    engine::Ref<engine::Transform> _pageLayer, _lowTipLayer, _guideLayer;
    engine::Ref<engine::Image> _blackImage;
};

}  // namespace game
