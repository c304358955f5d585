// The base of every page, tip, dialog and tutorial popup: the opening data arrives
// only through Init, close buttons (tagged "BtnClose") run OnClickClose, and an
// opening sound plays each time the popup is shown.
//
// Hook order of a page: OnCreate and OnShow when its object is created and shown
// under the page layer, then Init(data), then OnFirstFrame before its first frame,
// OnFrame / OnLateFrame each frame, OnHide and OnTeardown when it is destroyed. A
// popup that needs its data on show takes it in Init.
//
// Popups derive as `class PageShop : public engine::ComponentT<PageShop, BaseScriptPopup>`.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "framework/core/Object.h"

namespace game {

class BaseScriptPopup : public engine::ComponentT<BaseScriptPopup> {
public:
    // The named sound played each time the popup is shown; empty for none.
    std::string soundName;

    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    // Binds the close buttons and plays soundName.
    virtual void OnShow();
    // Unbinds the close buttons (a pooled tip shown again binds them once).
    virtual void OnHide();
    virtual void OnTeardown() {}
    virtual void OnImmediateGui() {}
    virtual void OnFixedStep() {}
    // The opening data (null when the popup was opened without an array); valid
    // during the call only.
    virtual void Init(ObjArray* data) { (void)data; }
    // Closes the page whose address is this object's name; tips and the guide popup
    // override it (CloseTip, CloseGuidePopup).
    virtual void OnClickClose();

    // Adds (removes) OnClickClose to the click listeners of every button tagged `tag`
    // in `tran`'s tree, inactive ones included.
    void AddListenerWithTag(engine::Transform* tran, const std::string& tag);
    void RemoveListenerWithTag(engine::Transform* tran, const std::string& tag);

    // The engine's lifecycle points.
    void Awake() final { OnCreate(); }
    void Start() final { OnFirstFrame(); }
    void Update() final { OnFrame(); }
    void LateUpdate() final { OnLateFrame(); }
    void FixedUpdate() final { OnFixedStep(); }
    void OnEnable() final { OnShow(); }
    void OnDisable() final { OnHide(); }
    void OnDestroy() final { OnTeardown(); }
};

}  // namespace game
