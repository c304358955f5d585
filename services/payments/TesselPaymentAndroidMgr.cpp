#include "services/payments/TesselPaymentAndroidMgr.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "services/framework/FrameworkUtils.h"
#include "services/payments/NativePaymentPlugin.h"

namespace game {
namespace {
const bool kMessagesRegistered = [] {
    engine::Methods::Add<TesselPaymentAndroidMgr>("OnRestoreCallback", &TesselPaymentAndroidMgr::OnRestoreCallback);
    return true;
}();
}  // namespace

TesselPaymentAndroidMgr* TesselPaymentAndroidMgr::Instance() {
    (void)kMessagesRegistered;
    if (s_instance) return s_instance.get();
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    if (!go) return nullptr;
    go->AddComponent<TesselPaymentAndroidMgr>();
    return s_instance.get();
}

bool TesselPaymentAndroidMgr::Initialized() { return s_instance && s_instance->m_bInitialized; }

void TesselPaymentAndroidMgr::Awake() {
    if (s_instance && s_instance.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    s_instance.reset(this);
    if (!gameObject()->parentObject()) engine::GameObject::DontDestroyOnLoad(gameObject());
}

void TesselPaymentAndroidMgr::OnEnable() {
    if (!s_instance && !gameObject()->destroyPending()) s_instance.reset(this);
}

void TesselPaymentAndroidMgr::OnDestroy() {
    if (s_instance.raw() == this) s_instance.reset();
}

void TesselPaymentAndroidMgr::Init(InitCallback onInit) {
    if (m_bInitialized) return;
    m_bInitialized = true;
    NativePaymentPlugin::InitPlugin();
    onInitAction = std::move(onInit);
}

void TesselPaymentAndroidMgr::RestorePurchases(RestoreCallback callback) {
    restoreDelegate = nullptr;
    if (!engine::Platform::InternetReachable()) return;
    engine::Debug::Log("RestorePurchases ");
    restoreDelegate = std::move(callback);
    NativePaymentPlugin::RestorePurchase();
}

void TesselPaymentAndroidMgr::OnRestoreCallback(const std::string& text) {
    std::vector<std::string> owned;
    if (text.find('{') != std::string::npos && text.find('}') != std::string::npos) {
        try {
            Json answer = Json::parse(FrameworkUtils::TrimBom(text));
            if (!answer.is_object()) throw std::runtime_error("no object");
            for (auto it = answer.begin(); it != answer.end(); ++it) {
                if (it->is_structured()) throw std::runtime_error("not a text value");
                if (it->is_string() && it->get<std::string>() == "true") owned.push_back(it.key());
            }
        } catch (const std::exception&) {
            owned.clear();  // an answer that does not read restores nothing
        }
    }
    if (!restoreDelegate) {
        engine::Debug::Log("OnRestoreCallback delegate is null");
        return;
    }
    engine::Debug::Log("OnRestoreCallback:" + text);
    RestoreCallback callback = restoreDelegate;  // kept for a repeated answer
    callback(owned);
    NativePaymentPlugin::SaveInventory();
}

}  // namespace game
