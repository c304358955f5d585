// The hour's random decoration offer of the merchant, shared by the shop page
// and the backpack's automatic buying so that both show and buy the same rows.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/Fg_commodity.h"

namespace game::DecorOffer {

using Row = std::shared_ptr<const Fg_commodity>;

// The offer size at a merchant level: (level + 1) / 2 + 3.
int OfferSize(int level);
// The seed of an hour: month x 100000000 + day x 1000000 + hour x 10000 (UTC).
int32_t Seed(int64_t time);
// The offer drawn from `commodities` (table order) at `level` for the UTC hour
// of `time`: candidates are type 4 rows with stock of 1 or more and condition
// within the level; indices are drawn with a generator seeded by Seed(time).
// From level 1 at most one of the first fourteen candidates is offered. With
// too few drawable candidates the offer holds all that can be drawn.
std::vector<Row> Draw(const std::vector<Row>& commodities, int level, int64_t time);
// The same on the commodity table at the trusted now.
std::vector<Row> Draw(int level);

}  // namespace game::DecorOffer
