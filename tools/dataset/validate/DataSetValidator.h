// Checks a folder of configuration tables: layouts and JSON types, id ranges, references between
// tables, language keys in all eleven languages and the ids the code relies on.
#pragma once
#include <filesystem>

#include "tools/dataset/validate/DataSet.h"
#include "tools/dataset/validate/DataSetMessage.h"

namespace game {

// Every finding, each naming table, row and member; empty for a sound data set.
DataSetMessages ValidateDataSet(const DataSet::Texts& texts);
DataSetMessages ValidateDataSetFolder(const std::filesystem::path& folder);

}  // namespace game
