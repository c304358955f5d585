// Save files of every record type read from arbitrary bytes. The first byte picks the
// record (its value mod 5) and, with its top bit, splits the rest into the file and its
// ".bak". Reading must log and fall back, never crash, hang or grow without bound; a
// record that is read is written and read once more and must come out the same.
#include <memory>

#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveFileOps.h"
#include "framework/save/SaveRecordMembers.h"
#include "fuzz/FuzzSupport.h"
#include "world/title/GameSave.h"

namespace {
using namespace game;

struct Kind {
    std::string fileName;
    bool settings;
};

std::vector<Kind> Kinds() {
    const Consts& c = *Consts::Instance();
    return {{c.FISHPOLEDATA_FILE_NAME, false},
            {c.MAPDATA_FILE_NAME, false},
            {c.BACKPACKDATA_FILE_NAME, false},
            {c.GUIDEDATA_FILE_NAME, false},
            {c.SETTINGDATA_FILE_NAME, true}};
}

std::string FolderOf(const Kind& kind) {
    return kind.settings ? engine::Platform::DataPath() : engine::Platform::PersistentDataPath();
}

template <class T>
void ReadAndCompare(const Kind& kind) {
    DataSaveLoadFile& saves = *DataSaveLoadFile::Instance();
    std::unique_ptr<T> record;
    const bool loaded = kind.settings ? saves.TryLoadSetting(kind.fileName, record) : saves.TryLoad(kind.fileName, record);
    if (loaded != (record != nullptr)) __builtin_trap();
    if (!record) return;
    const std::string once = SaveRecordToText(*record);
    auto again = std::make_unique<T>(NewSaveValue<T>());
    ReadValue(ParseSaveText(once), *again);
    if (SaveRecordToText(*again) != once) __builtin_trap();
}

// The files of a new game, one seed per record.
void WriteSeeds() {
    Model& m = *Main::model();
    for (IModel* model : std::initializer_list<IModel*>{&m.settingModel, &m.playerModel, &m.mapModel,
                                                         &m.backPackModel, &m.guideModel}) {
        model->Init(nullptr);
    }
    GameSave::SaveAllData(false, "");
    const auto kinds = Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string text = ReadFileLimited(FolderOf(kinds[i]) + kinds[i].fileName, kMaxSaveTextBytes);
        fuzzing::WriteSeed("new_game_" + std::to_string(i), static_cast<uint8_t>(i), text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzing::Initialize(WriteSeeds); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::vector<Kind> kinds = Kinds();
    const Kind& kind = kinds[data[0] % kinds.size()];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string_view file = rest, bak;
    const bool withBak = (data[0] & 0x80) != 0;
    if (withBak) {
        file = rest.substr(0, rest.size() / 2);
        bak = rest.substr(rest.size() / 2);
    }
    const std::string path = FolderOf(kind) + kind.fileName;
    WriteFileDurable(path, file);
    if (withBak && !kind.settings) {
        WriteFileDurable(path + ".bak", bak);
    } else {
        RemoveFileQuietly(path + ".bak");
    }
    switch (data[0] % kinds.size()) {
        case 0: ReadAndCompare<PlayerData>(kind); break;
        case 1: ReadAndCompare<MapData>(kind); break;
        case 2: ReadAndCompare<BackPackData>(kind); break;
        case 3: ReadAndCompare<GuideData>(kind); break;
        default: ReadAndCompare<SettingData>(kind); break;
    }
    return 0;
}
