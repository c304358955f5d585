// The popup hooks the tank popup is written against, in the framework's popup
// order: OnCreate and OnShow when created and shown, then Init(data), OnFirstFrame
// before its first frame, OnFrame each frame, OnHide when hidden or destroyed.
// Close buttons (tagged "BtnClose") run OnClickClose, which closes the page named
// after its address.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class TankPopupBase : public engine::ComponentT<TankPopupBase> {
public:
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnShow();
    virtual void OnHide();
    virtual void Init(ObjArray* data) { (void)data; }
    virtual void OnClickClose();

    void Awake() final { OnCreate(); }
    void Start() final { OnFirstFrame(); }
    void Update() final { OnFrame(); }
    void OnEnable() final { OnShow(); }
    void OnDisable() final { OnHide(); }

private:
    std::vector<std::pair<engine::Ref<engine::Button>, int>> closeListeners_;
};

}  // namespace game
