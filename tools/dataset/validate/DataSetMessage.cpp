/*
 * Joins the four parts of a finding into readable text.
 */
#include "tools/dataset/validate/DataSetMessage.h"

namespace game {

std::string DataSetMessage::ToString() const {
    return table + " row " + row + " member " + member + ": " + text;
}

}  // namespace game
