// The list of what the cat caught while the game was closed. The offline income
// has already put the catches into the basket; this page only shows them. A page
// at PrefabPaths::PageOfflineFishing opened with [FishList] (a missing or wrong
// element shows an empty list).
#pragma once
#include <memory>

#include "framework/model/FishInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class PageOfflineFishing : public engine::ComponentT<PageOfflineFishing, BaseScriptPopup> {
public:
    FishList fishInfos;
    engine::Ref<ScrollViewList> svl;  // set on the template

    void Init(ObjArray* data) override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(svl); }
    void SetFishes(const FishList& list);
    void SetUI();

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    static void ShowOneFishInfo(engine::Transform* row, const FishInfoPtr& fish, int position);
};

}  // namespace game
