// The ad plug-in manager: picks the plug-in of each ad kind (banner, interstitial,
// rewarded video) and initialises them.
//
// The choice, made anew at every Get*Plugin call: in the editor and on this desktop
// build (no ad SDK exists there) the desktop stub, where every ad succeeds at once;
// elsewhere the Android plug-in when the build's ad configuration ("TXAdConfigData")
// names the native SDK for that kind on Android, else the stub; without a
// configuration the stub, logged. Kinds with the same choice share one component on
// the manager's object.
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "services/ads/ScriptableTXADConfig.h"
#include "services/ads/TesselAdTemplate.h"
#include "services/framework/SingletonMono.h"

namespace game {

class TesselAdMgr : public SingletonMono<TesselAdMgr> {
public:
    enum class AdKind { Banner, Interstitial, Video };

    engine::Ref<TesselAdTemplate> bannerAdTemplateTemplate;
    engine::Ref<TesselAdTemplate> instAdTemplateTemplate;
    engine::Ref<TesselAdTemplate> rewardAdTemplate;
    bool isInit = false;

    // The build's ad configuration, loaded on the first call that finds it (with its ad
    // ids); nothing while it is missing, which is looked for again at the next call.
    static std::shared_ptr<ScriptableTXADConfig> GetConfig();
    // Forgets the loaded configuration (tests).
    static void ResetForTests() { mScriptableTXADConfig.reset(); }

    // Once: names the object "TesselAdMgr" and inits the banner, interstitial and
    // rewarded plug-ins in that order.
    void Init();
    // The kind's plug-in component on this object (added when missing), chosen anew
    // at every call.
    TesselAdTemplate* GetBannerPlugin();
    TesselAdTemplate* GetInstPlugin();
    TesselAdTemplate* GetRewardPlugin();
    bool WantsUpdate() const override { return false; }

private:
    TesselAdTemplate* ChoosePlugin(AdKind kind);
    template <class T>
    TesselAdTemplate* GetAdComponent();

    static inline std::shared_ptr<ScriptableTXADConfig> mScriptableTXADConfig;
};

}  // namespace game
