// The composition root: the framework services and the player data model,
// created together, in a fixed order, on the first access to any of them.
#pragma once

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
    // Forgets every service (tests only; the game never tears them down).
    static void ResetForTests();

private:
    static void EnsureInit();
};

}  // namespace game
