// The composition root: the framework services and the player data model,
// created together, in a fixed order, on the first access to any of them.
#pragma once
#include <functional>

namespace game {

class EventManager;
class AssetManager;
class Consts;
class Utils;
class ConfigDataMan;
class PrefabPaths;
class PoolManager;
class DataSaveLoadFile;
class Model;
class PopManager;
class DateManager;

class Main {
public:
    static EventManager* evtMgr();
    static AssetManager* assetMgr();
    static Consts* consts();
    static Utils* utils();
    static ConfigDataMan* config();
    static PrefabPaths* prefabPaths();
    static PoolManager* poolMgr();
    static DataSaveLoadFile* dataSave();
    static Model* model();
    static PopManager* popMgr();
    static DateManager* dateMgr();

    static bool initialized();
    // Forgets every service and the start-up watcher (tests only; the game never
    // tears them down).
    static void ResetForTests();
    // Called with a field's name right after that field is set during the start-up
    // (tests; the fields read inside it show how far the start-up has come).
    static void WatchStartUpForTests(std::function<void(const char* field)> watcher);

private:
    static void EnsureInit();
};

}  // namespace game
