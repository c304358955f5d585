// The message box of ad, purchase and restore results: one already translated
// message; confirm and cancel both just close it. A page at PrefabPaths::PageAdError,
// opened with [its own address, message].
#pragma once
#include <memory>

#include "screens/dialogs/PageConfirmAd.h"

namespace game {

class PageAdError : public engine::ComponentT<PageAdError, PageConfirmAd> {
public:
    engine::Ref<engine::Text> content;  // set on the template

    void Init(ObjArray* data) override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override {
        PageConfirmAd::OnCloned(ctx);
        ctx.Remap(content);
    }
};

}  // namespace game
