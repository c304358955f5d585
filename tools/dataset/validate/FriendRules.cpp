// NPC, task and dialog rules: level rows name dialogs, tasks and gifts that exist, gifts the
// inventory repairs stay held, tasks ask for catchable fish, and every dialog sentence has as
// many "%s" as the dialog box that shows it fills.
#include <map>
#include <set>

#include "tools/dataset/validate/CodeReferences.h"
#include "tools/dataset/validate/DataSetRules.h"

namespace game {
namespace {

// How a dialog is shown decides how many arguments its sentences get.
enum class Shape {
    Plain,       // no arguments
    OneArgument, // each sentence gets one argument (daily task texts, merchant rewards)
    Progress,    // merchant progress dialog: sentence 1 gets four arguments, sentence 2 two
};

// One place that shows a dialog. `by` is kept as text so that a finding on the dialog can point
// back to the row that sets its argument count.
struct DialogUse {
    Shape shape;
    std::string by;  // "Fg_friends row 8021 member everyday_dialog"
};

using DialogUses = std::map<int64_t, std::vector<DialogUse>>;

// Only records; nothing is checked until CheckDialogs runs. The same dialog may be recorded many
// times and under different shapes, and it must then fit each of them.
void UseDialog(DialogUses& uses, int64_t dialog, Shape shape, std::string by) { uses[dialog].push_back({shape, std::move(by)}); }

// Merchant levels go past 9, so his rows keep two digits for the level: 80105 is the merchant at
// level 5, while 8021 is NPC 802 at level 1. The range test must come before any division, because
// 80105 / 10 would give 8010, which is no NPC id in the friend table's scheme.
bool IsMerchantRow(int64_t id) { return id >= 80100 && id <= 80199; }
int64_t NpcOf(int64_t row) { return IsMerchantRow(row) ? kMerchant : row / 10; }
int64_t LevelOf(int64_t row) { return IsMerchantRow(row) ? row - 80100 : row % 10; }

void CheckGift(const DataSet& data, const Json& row, Report& report) {
    int64_t id = IdOf(row), gift = IntOr(row, "gift");
    if (gift == 0) return;
    // The number alone picks where the gift is looked up: below 7000 in the items, 7000 to 7199
    // among cat decorations and hats, from 7200 among tank decorations. Hats are matched by their
    // id range because they have no rows.
    bool known = gift < 7000   ? data.Has("Fg_item", gift)
                 : gift < 7200 ? data.Has("Fg_catdec", gift) || (gift >= kFirstHat && gift <= kLastHat)
                               : IsTankDecoration(data, gift);
    if (!known) report.Add("Fg_friends", id, "gift", std::to_string(gift) + " is no item, cat decoration or tank decoration");
    int64_t level = LevelOf(id);
    if (IsMerchantRow(id) || (level != 2 && level != 4)) return;
    // The inventory hands the gifts of levels 2 and 4 again while they are not held.
    const Json* item = data.Find("Fg_item", gift);
    // Stricter than the lookup above: a cat or tank decoration without an item row is a known
    // gift, yet it is reported at level 2 or 4.
    if (!item || IntOr(*item, "enter_backpack") != 1 || IntOr(*item, "consumable") != 0)
        report.Add("Fg_friends", id, "gift", "the gifts of levels 2 and 4 must be items that stay held (enter_backpack 1, consumable 0)");
}

// Checks one level row and adds the dialogs it names to `uses`. Whether those dialogs exist is
// left to CheckDialogs. The merchant shares the part up to his branch and then returns, since
// home, task and gift checks apply to other NPCs.
void CheckFriendRow(const DataSet& data, const Json& row, const std::map<int64_t, int64_t>& homes, DialogUses& uses,
                    Report& report) {
    int64_t id = IdOf(row), npc = NpcOf(id);
    bool merchant = npc == kMerchant;
    std::string where = "Fg_friends row " + std::to_string(id) + " member ";
    for (int64_t d : IntsOf(row, "everyday_dialog")) UseDialog(uses, d, Shape::Plain, where + "everyday_dialog");
    for (int64_t d : IntsOf(row, "unique_dialog")) UseDialog(uses, d, Shape::Progress, where + "unique_dialog");
    // 0 means no special dialog and is not recorded; recording it would bring a finding about a
    // missing dialog row 0.
    if (int64_t d = IntOr(row, "special_dialog")) UseDialog(uses, d, Shape::Plain, where + "special_dialog");
    // The top level is the row with no row at the next id: 8025 is the top if 8026 does not exist.
    // A gap in the levels therefore makes the row below it count as a top too, which must then
    // have condition 0.
    bool top = !data.Has("Fg_friends", id + 1);
    int64_t condition = IntOr(row, "condition");
    if (top != (condition == 0)) report.Add("Fg_friends", id, "condition", top ? "the top level must have condition 0" : "must be above 0 below the top level");
    if (merchant) {
        if (IntsOf(row, "unique_dialog").empty()) report.Add("Fg_friends", id, "unique_dialog", "the merchant needs own dialogs at every level");
        // The merchant's levels start at 0, those of other NPCs at 1, so each group is tested at
        // its own first level.
        if (LevelOf(id) == 0 && IntsOf(row, "everyday_dialog").empty())
            report.Add("Fg_friends", id, "everyday_dialog", "the merchant's chatter needs a dialog from level 0");
        for (const char* member : {"daily_task", "daily_gift"})
            if (!IntsOf(row, member).empty()) report.Add("Fg_friends", id, member, "the merchant has none");
        if (IntOr(row, "special_task") != 0) report.Add("Fg_friends", id, "special_task", "the merchant has none");
        if (IntOr(row, "gift") != 0) report.Add("Fg_friends", id, "gift", "the merchant's gift comes from its rewards");
        return;
    }
    if (!IntsOf(row, "unique_dialog").empty()) report.Add("Fg_friends", id, "unique_dialog", "only the merchant has own dialogs");
    if (LevelOf(id) == 1 && IntsOf(row, "everyday_dialog").empty())
        report.Add("Fg_friends", id, "everyday_dialog", "an NPC needs an everyday dialog from level 1");
    auto home = homes.find(npc);
    if (home == homes.end()) report.Add("Fg_friends", id, "id", "NPC " + std::to_string(npc) + " lives on no spot");
    // 0 stands for "no home" in the map check and the chum check below. A row of a homeless NPC
    // with map 0 gets only the finding above; with map 2001 it gets both.
    int64_t homeSpot = home == homes.end() ? 0 : home->second;
    if (IntOr(row, "map") != homeSpot) report.Add("Fg_friends", id, "map", "must be the NPC's spot " + std::to_string(homeSpot));
    auto daily = IntsOf(row, "daily_task");
    if (daily.empty()) report.Add("Fg_friends", id, "daily_task", "an NPC needs daily tasks to offer");
    for (int64_t t : daily) {
        const Json* task = data.Find("Fg_task", t);
        if (!task || IntOr(*task, "type") != 1) report.Add("Fg_friends", id, "daily_task", "task " + std::to_string(t) + " is not a daily task");
    }
    // 0 means no special task. Each type other than 1 passes here, and CheckTaskRow narrows the
    // types to 1 and 2. Task items may be asked for only by the NPC that owns them.
    if (int64_t t = IntOr(row, "special_task")) {
        const Json* task = data.Find("Fg_task", t);
        if (!task || IntOr(*task, "type") == 1)
            report.Add("Fg_friends", id, "special_task", "task " + std::to_string(t) + " is not a special task");
        else
            for (int64_t req : IntsOf(*task, "requirements"))
                if (IsTaskItem(req) && TaskItemOwner(req) != npc)
                    report.Add("Fg_friends", id, "special_task", "asks for task item " + std::to_string(req) + " of another NPC");
    }
    CheckGift(data, row, report);
    for (int64_t g : IntsOf(row, "daily_gift")) {
        // An item with function 4 must hold exactly the home spot as its parameter list: for an
        // NPC on 2001, [2001] passes, while [] and [2001, 2002] are reported.
        const Json* item = data.Find("Fg_item", g);
        if (!item)
            report.Add("Fg_friends", id, "daily_gift", std::to_string(g) + " has no Fg_item row");
        else if (IntOr(*item, "function") == 4 && IntsOf(*item, "parameter") != std::vector<int64_t>{homeSpot})
            report.Add("Fg_friends", id, "daily_gift", "chum " + std::to_string(g) + " is for another map than the NPC's own");
    }
}

// `owners` leads from the task to its NPC and `homes` from the NPC to its spot; together they give
// the spot where the requested fish must live. The task's dialogs are added to `uses`, so this has
// to run before CheckDialogs.
void CheckTaskRow(const DataSet& data, const Json& task, const std::map<int64_t, int64_t>& owners,
                  const std::map<int64_t, int64_t>& homes, DialogUses& uses, Report& report) {
    int64_t id = IdOf(task), type = IntOr(task, "type");
    bool daily = type == 1;
    if (type != 1 && type != 2) report.Add("Fg_task", id, "type", "must be 1 (daily) or 2 (special)");
    auto owner = owners.find(id);
    if (owner == owners.end()) report.Add("Fg_task", id, "id", "no friend row offers this task");
    // Stays at the end of `homes` if the task has no owner or the owner no spot. The spot
    // comparison below is then skipped, so one broken link does not bring a finding for each fish.
    auto home = owner == owners.end() ? homes.end() : homes.find(owner->second);
    auto reqs = IntsOf(task, "requirements");
    if (reqs.empty()) report.Add("Fg_task", id, "requirements", "needs at least one fish");
    bool glitter = IntOr(task, "require_glitter") == 1;
    for (int64_t r : reqs) {
        // The chain gives at most one finding per requirement, and its null test comes first
        // because the last branch reads the row. A glitter task accepts ordinary fish alone, so a
        // treasure or miracle fish is refused there.
        const Json* fish = data.Find("Fg_fish", r);
        std::string name = "fish " + std::to_string(r);
        if (!fish || IsTrash(r))
            report.Add("Fg_task", id, "requirements", name + " is no fish, treasure or task item");
        else if (glitter && !IsOrdinaryFish(r))
            report.Add("Fg_task", id, "require_glitter", name + " can never glitter");
        else if (home != homes.end() && IntOr(*fish, "spot") != home->second)
            report.Add("Fg_task", id, "requirements", name + " lives on another spot than the NPC");
    }
    if (IntOr(task, "require_number") < 1) report.Add("Fg_task", id, "require_number", "must be at least 1");
    if (int64_t q = IntOr(task, "require_quality"); q < 0 || q > 3) report.Add("Fg_task", id, "require_quality", "grades are 0 (S) .. 3 (C)");
    if (int64_t g = IntOr(task, "require_glitter"); g != 0 && g != 1) report.Add("Fg_task", id, "require_glitter", "must be 0 or 1");
    if (IntOr(task, "favorability") < 0) report.Add("Fg_task", id, "favorability", "must not be negative");
    // An empty reward list passes. The size is tested before the elements are read.
    for (const auto& pair : IntListsOf(task, "items"))
        if (pair.size() != 2 || !data.Has("Fg_item", pair[0]) || pair[1] < 1)
            report.Add("Fg_task", id, "items", "rewards must be [Fg_item id, count of at least 1]");
    std::string where = "Fg_task row " + std::to_string(id) + " member ";
    // These two texts get an argument only in daily tasks. A dialog shared by a daily and a
    // special task is checked under both shapes, so it passes only without any "%s".
    for (const char* member : {"proposed_dialog", "inquiry_dialog"})
        UseDialog(uses, IntOr(task, member), daily ? Shape::OneArgument : Shape::Plain, where + member);
    // A 0 is recorded here as well, unlike for special_dialog, so each of these dialogs is
    // required of a task.
    for (const char* member : {"proposed_confirm", "proposed_reject", "inquiry_complete", "inquiry_cancel", "inquiry_unsatisfied"})
        UseDialog(uses, IntOr(task, member), Shape::Plain, where + member);
    // Text and parameters must match exactly: two parameter keys need two "%s". An empty English
    // text is skipped, as there is nothing to count in it.
    int64_t expected = static_cast<int64_t>(KeysOf(task, "inquiry_text_param").size());
    std::string text = EnglishText(data, KeyOf(task, "inquiry_text"));
    if (!text.empty() && CountPlaceholders(text) != expected)
        report.Add("Fg_task", id, "inquiry_text_param", "the task text has " + std::to_string(CountPlaceholders(text)) +
                   " placeholders for " + std::to_string(expected) + " parameters");
}

// Sentences count from 0, so a progress dialog fills none in its first sentence, four in the
// second, two in the third and none after that.
int MaxArguments(Shape shape, size_t sentence) {
    switch (shape) {
        case Shape::Plain: return 0;
        case Shape::OneArgument: return 1;
        case Shape::Progress: return sentence == 1 ? 4 : sentence == 2 ? 2 : 0;
    }
    return 0;
}

// Compares both ways: dialogs that are used but have no row, then rows that nothing uses. It must
// run after the last UseDialog call, or dialogs recorded later would be reported as never shown.
void CheckDialogs(const DataSet& data, const DialogUses& uses, Report& report) {
    // Gives one finding per use and not per dialog, so each row that names the missing dialog can
    // be found.
    for (const auto& [id, list] : uses)
        if (!data.Has("Fg_dialog", id))
            for (const auto& use : list) report.Add("Fg_dialog", id, "id", "row missing; named by " + use.by);
    for (const Json* row : data.Rows("Fg_dialog")) {
        int64_t id = IdOf(*row);
        auto sentences = KeysOf(*row, "dialog_sentences");
        if (sentences.empty()) report.Add("Fg_dialog", id, "dialog_sentences", "a dialog needs at least one sentence");
        auto use = uses.find(id);
        if (use == uses.end()) {
            report.Add("Fg_dialog", id, "id", "no friend or task row shows this dialog");
            continue;
        }
        std::set<Shape> checked;  // one finding per way of showing the dialog
        for (const auto& u : use->second) {
            // Uses of the same shape have the same limits, so the first one stands for the rest
            // and only its `by` appears in the finding.
            if (!checked.insert(u.shape).second) continue;
            if (u.shape == Shape::Progress && sentences.size() < 3)
                report.Add("Fg_dialog", id, "dialog_sentences", "a merchant progress dialog needs three sentences (" + u.by + ")");
            for (size_t i = 0; i < sentences.size(); ++i) {
                std::string text = EnglishText(data, sentences[i]);
                if (text.empty()) continue;  // reported by the language rules
                // Plain and OneArgument set an upper limit, so a sentence may leave its argument
                // out. A progress sentence must match exactly: three "%s" in sentence 1 are
                // reported, because four values are filled in.
                int n = CountPlaceholders(text), max = MaxArguments(u.shape, i);
                if (n > max || (u.shape == Shape::Progress && n != max))
                    report.Add("Fg_dialog", id, "dialog_sentences",
                               "sentence " + std::to_string(i) + " (" + sentences[i] + ") has " + std::to_string(n) +
                               " placeholders where " + u.by + " fills " + std::to_string(max));
            }
        }
    }
}

}  // namespace

void CheckFriendsAndTasks(const DataSet& data, Report& report) {
    auto homes = NpcHomeSpots(data);
    DialogUses uses;
    // The merchant's reward dialogs get the reward's map name as their one argument.
    UseDialog(uses, 8010082, Shape::OneArgument, "the merchant's spot reward");
    // Both reward dialogs are recorded by hand because their ids stand in code. Without this they
    // would count as shown by nothing, unless some row names them too.
    UseDialog(uses, 8010083, Shape::OneArgument, "the merchant's treasure reward");
    // Must be complete before the first task is checked, which is why the friend rows and the
    // tasks get separate loops. If several rows offer a task, the last one wins; levels of the
    // same NPC all give the same owner.
    std::map<int64_t, int64_t> taskOwners;  // task id -> NPC
    for (const Json* row : data.Rows("Fg_friends")) {
        CheckFriendRow(data, *row, homes, uses, report);
        for (int64_t t : IntsOf(*row, "daily_task")) taskOwners[t] = NpcOf(IdOf(*row));
        if (int64_t t = IntOr(*row, "special_task")) taskOwners[t] = NpcOf(IdOf(*row));
    }
    for (const Json* task : data.Rows("Fg_task")) CheckTaskRow(data, *task, taskOwners, homes, uses, report);
    CheckDialogs(data, uses, report);
}

}  // namespace game
