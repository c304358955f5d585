/*
 * Loads each progress file into a temporary record and lets the matching model take its state from
 * it.
 */
#include "framework/save/ProgressLoad.h"

#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"

namespace game {
namespace {

template <class Record>
void Fill(IModel& model, const std::string& fileName) {
    // Stays null when nothing is loaded, and Init then receives null. The record is destroyed when
    // Fill returns.
    std::unique_ptr<Record> record;
    DataSaveLoadFile::Instance()->TryLoad(fileName, record);
    model.Init(record.get());
}

}  // namespace

void LoadProgressModels(bool refillPlayer) {
    Model& m = *Main::model();
    const Consts& c = *Consts::Instance();
    // Must come before the first Fill, which would otherwise meet an already filled player model.
    if (refillPlayer) m.playerModel = PlayerModel();
    Fill<PlayerData>(m.playerModel, c.FISHPOLEDATA_FILE_NAME);
    Fill<MapData>(m.mapModel, c.MAPDATA_FILE_NAME);
    Fill<BackPackData>(m.backPackModel, c.BACKPACKDATA_FILE_NAME);
    Fill<GuideData>(m.guideModel, c.GUIDEDATA_FILE_NAME);
}

}  // namespace game
