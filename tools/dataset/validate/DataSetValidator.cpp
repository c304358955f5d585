/*
 * Runs the whole check in one pass: parsing puts its findings into the message list first, then
 * each rule group adds to the same list.
 */
#include "tools/dataset/validate/DataSetValidator.h"

#include "tools/dataset/validate/DataSetRules.h"

namespace game {

DataSetMessages ValidateDataSet(const DataSet::Texts& texts) {
    DataSetMessages messages;
    DataSet data(texts, messages);
    // The report keeps a reference to messages, so that list must outlive it.
    Report report(messages);
    CheckLayouts(data, report);
    CheckIdRanges(data, report);
    CheckRequiredRows(data, report);
    CheckFishAndSpots(data, report);
    CheckEconomy(data, report);
    CheckFriendsAndTasks(data, report);
    CheckGuides(data, report);
    CheckLanguage(data, report);
    return messages;
}

DataSetMessages ValidateDataSetFolder(const std::filesystem::path& folder) {
    return ValidateDataSet(DataSet::ReadFolder(folder));
}

}  // namespace game
