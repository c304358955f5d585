// One finding of the configuration data-set check: which table, row and member are wrong, and why.
#pragma once
#include <string>
#include <vector>

namespace game {

struct DataSetMessage {
    std::string table;   // table name without ".json", e.g. "Fg_fish"
    std::string row;     // row id (a language key for Fg_language), "-" for the whole table
    std::string member;  // member name, "-" for the whole row or table
    std::string text;    // what is wrong

    // "Fg_fish row 10001 member spot: ..."
    std::string ToString() const;
};

using DataSetMessages = std::vector<DataSetMessage>;

}  // namespace game
