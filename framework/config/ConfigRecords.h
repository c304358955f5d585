// The fourteen configuration record types, one per table.
#pragma once
#include "framework/config/Fg_bait.h"
#include "framework/config/Fg_catdec.h"
#include "framework/config/Fg_commodity.h"
#include "framework/config/Fg_const.h"
#include "framework/config/Fg_dialog.h"
#include "framework/config/Fg_fish.h"
#include "framework/config/Fg_friends.h"
#include "framework/config/Fg_guide.h"
#include "framework/config/Fg_guide_text.h"
#include "framework/config/Fg_item.h"
#include "framework/config/Fg_language.h"
#include "framework/config/Fg_property.h"
#include "framework/config/Fg_spot.h"
#include "framework/config/Fg_task.h"

#include <tuple>

namespace game {

// The record types in the order of the table holder (`ConfigDataMan::kTableNames`); code that
// walks every table (the data-set check) iterates this list.
using ConfigRecordTypes = std::tuple<Fg_bait, Fg_catdec, Fg_commodity, Fg_const, Fg_dialog, Fg_fish, Fg_friends,
                                     Fg_guide, Fg_guide_text, Fg_item, Fg_language, Fg_property, Fg_spot, Fg_task>;

}  // namespace game
