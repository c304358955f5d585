/*
 * Copies the tutorial state from its save record and searches the finished guides by id; without a
 * fitting record Init changes nothing.
 */
#include "framework/model/GuideModel.h"

#include <algorithm>

#include "framework/model/SaveRecords.h"

namespace game {

void GuideModel::Init(ISaveData* saveData) {
    auto* record = dynamic_cast<GuideData*>(saveData);
    if (!record) return;
    isFirstOpeningGame = record->isFirstOpeningGame;
    // A record without the list keeps the present guides.
    if (record->completedGuides) completedGuides = *record->completedGuides;
}

void GuideModel::ReSet() {
    isFirstOpeningGame = true;
    completedGuides.clear();
}

bool GuideModel::IsCompletedGuid(int id) const {
    return std::find(completedGuides.begin(), completedGuides.end(), id) != completedGuides.end();
}

}  // namespace game
