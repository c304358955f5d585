/*
 * Draws a repeatable random list of decoration rows: the filter keeps candidates in table order,
 * the hour's seed fixes the generator, and picked indices are mapped back to rows in draw order.
 * The same table, level and UTC hour therefore give the same offer.
 */
#include "framework/model/DecorOffer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/util/Random.h"
#include "framework/core/DateManager.h"
#include "framework/model/ModelConfig.h"

namespace game::DecorOffer {
namespace {
constexpr int kDecorationType = 4;
constexpr int kRationedCandidates = 14;  // from level 1 only one of these is offered
}  // namespace

int OfferSize(int level) { return (level + 1) / 2 + 3; }

int32_t Seed(int64_t time) {
    // The largest value, 31 December at 23 h, is 1231230000 and fits int32_t; the year is left
    // out.
    const engine::DateTime utc = engine::DateTime::FromUnixMs(time);
    return utc.Month() * 100000000 + utc.Day() * 1000000 + utc.Hour() * 10000;
}

std::vector<Row> Draw(const std::vector<Row>& commodities, int level, int64_t time) {
    std::vector<Row> candidates;
    for (const Row& row : commodities) {
        if (row && row->type == kDecorationType && row->stock >= 1 && row->condition <= level) candidates.push_back(row);
    }
    const int count = static_cast<int>(candidates.size());
    const bool rationed = level >= 1;
    // How many distinct indices the draw can ever collect.
    const int drawable = rationed ? std::max(count - kRationedCandidates, 0) + std::min(count, 1) : count;
    // The cap lets the loop below end, since it retries on repeats: 20 candidates at level 1 allow
    // 6 + 1 = 7 picks, and 4 are wanted.
    const int wanted = std::min(OfferSize(level), drawable);

    engine::Rng rng(Seed(time));
    std::vector<int> order;
    std::unordered_set<int> drawn;
    bool lowTaken = false;
    while (static_cast<int>(order.size()) < wanted) {
        int index = rng.Range(0, count);
        if (rationed && index < kRationedCandidates) {
            if (lowTaken) continue;
            lowTaken = true;
        }
        if (drawn.insert(index).second) order.push_back(index);
    }
    std::vector<Row> offer;
    for (int index : order) offer.push_back(candidates[index]);
    return offer;
}

std::vector<Row> Draw(int level) { return Draw(ModelConfig::Rows<Fg_commodity>(), level, DateManager::Instance()->SafeNow()); }

}  // namespace game::DecorOffer
