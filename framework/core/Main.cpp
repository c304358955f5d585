/*
 * Builds the framework services on first use and hands out pointers to them. Each accessor runs
 * EnsureInit and then reads its field from one shared Services record, so whichever service is
 * asked for first starts them all. EnsureInit fills the fields one by one and reports each through
 * Done to an optional watcher. ResetForTests swaps in an empty record, after which the next access
 * runs the whole sequence again.
 */
#include "framework/core/Main.h"

#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {
namespace {
// A pointer is null until its step in EnsureInit has run; both flags are false before the first
// access.
struct Services {
    bool initialized = false;
    bool initializing = false;
    EventManager* evtMgr = nullptr;
    AssetManager* assetMgr = nullptr;
    Consts* consts = nullptr;
    Utils* utils = nullptr;
    ConfigDataMan* config = nullptr;
    PrefabPaths* prefabPaths = nullptr;
    PoolManager* poolMgr = nullptr;
    DataSaveLoadFile* dataSave = nullptr;
    Model* model = nullptr;
    PopManager* popMgr = nullptr;
    DateManager* dateMgr = nullptr;
};
Services& S() {
    static Services s;
    return s;
}
std::function<void(const char*)>& Watcher() {
    static std::function<void(const char*)> watcher;
    return watcher;
}
void Done(const char* field) {
    if (Watcher()) Watcher()(field);
}
}  // namespace

void Main::EnsureInit() {
    auto& s = S();
    // The initializing test lets code that runs during start-up call the accessors without
    // starting the sequence again. Such a call returns the field as it stands: when the watcher is
    // told "config", config() gives the new object while model() still gives null.
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    // The order is part of the behaviour: later services may read earlier ones.
    s.evtMgr = EventManager::Instacnce();
    Done("evtMgr");
    s.assetMgr = AssetManager::Instance();
    Done("assetMgr");
    s.consts = Consts::Instance();
    Done("consts");
    s.utils = Utils::Instance();
    Done("utils");
    s.config = new ConfigDataMan();
    Done("config");
    s.prefabPaths = new PrefabPaths();
    Done("prefabPaths");
    s.poolMgr = PoolManager::Instance();
    Done("poolMgr");
    s.dataSave = DataSaveLoadFile::Instance();
    Done("dataSave");
    s.model = new Model();
    Done("model");
    s.popMgr = PopManager::Instance();
    Done("popMgr");
    s.dateMgr = DateManager::Instance();
    Done("dateMgr");
    s.initializing = false;
    s.initialized = true;
}

bool Main::initialized() { return S().initialized; }
void Main::WatchStartUpForTests(std::function<void(const char*)> watcher) { Watcher() = std::move(watcher); }
// Clears the watcher too, so a test installs its own after this call and before the first access.
void Main::ResetForTests() {
    S() = Services{};
    Watcher() = nullptr;
    DataSaveLoadFile::Instance()->ResetForTests();
    PopManager::ResetForTests();
}

EventManager* Main::evtMgr() { EnsureInit(); return S().evtMgr; }
AssetManager* Main::assetMgr() { EnsureInit(); return S().assetMgr; }
Consts* Main::consts() { EnsureInit(); return S().consts; }
Utils* Main::utils() { EnsureInit(); return S().utils; }
ConfigDataMan* Main::config() { EnsureInit(); return S().config; }
PrefabPaths* Main::prefabPaths() { EnsureInit(); return S().prefabPaths; }
PoolManager* Main::poolMgr() { EnsureInit(); return S().poolMgr; }
DataSaveLoadFile* Main::dataSave() { EnsureInit(); return S().dataSave; }
Model* Main::model() { EnsureInit(); return S().model; }
PopManager* Main::popMgr() { EnsureInit(); return S().popMgr; }
DateManager* Main::dateMgr() { EnsureInit(); return S().dateMgr; }

}  // namespace game
