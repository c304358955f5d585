#include "services/ads/TesselAdMgr.h"

#include "services/ads/TesselAdPCStub.h"

namespace game {

TesselAdTemplate* TesselAdMgr::ChoosePlugin() {
    // A desktop run: there is no native ad SDK, so the stub serves every kind, as in
    // the editor.
    if (auto* stub = GetComponent<TesselAdPCStub>()) return stub;
    return gameObject()->AddComponent<TesselAdPCStub>();
}

TesselAdTemplate* TesselAdMgr::GetBannerPlugin() {
    bannerAdTemplateTemplate.reset(ChoosePlugin());
    return bannerAdTemplateTemplate.get();
}

TesselAdTemplate* TesselAdMgr::GetInstPlugin() {
    instAdTemplateTemplate.reset(ChoosePlugin());
    return instAdTemplateTemplate.get();
}

TesselAdTemplate* TesselAdMgr::GetRewardPlugin() {
    rewardAdTemplate.reset(ChoosePlugin());
    return rewardAdTemplate.get();
}

void TesselAdMgr::Init() {
    if (isInit) return;
    isInit = true;
    gameObject()->SetName("TesselAdMgr");
    if (!bannerAdTemplateTemplate) GetBannerPlugin();
    bannerAdTemplateTemplate->Init();
    if (!instAdTemplateTemplate) GetInstPlugin();
    instAdTemplateTemplate->Init();
    if (!rewardAdTemplate) GetRewardPlugin();
    rewardAdTemplate->Init();
}

}  // namespace game
