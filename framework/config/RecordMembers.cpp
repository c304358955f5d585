// The member tables of the fourteen record types, in the order of their members:
// the names are the keys of the table files, written exactly as the tables name them.
#include "framework/config/ConfigRecords.h"

namespace game {

// Each entry pairs a key with a pointer to member, so generic code can reach the field in any
// Fg_fish object without naming it. One list mixes int, float, string, vector and IntGrid fields,
// so MemberSpec has to accept all of these types.
std::span<const MemberSpec<Fg_fish>> Fg_fish::Members() {
    // Static, so the array is built once, on the first call, and outlives it; the span would
    // dangle if this were a plain local array. The size follows from the initialiser, so a new
    // entry needs no count changed.
    static const MemberSpec<Fg_fish> members[] = {
        {"id", &Fg_fish::id},
        {"fish_name", &Fg_fish::fish_name},
        {"rare", &Fg_fish::rare},
        {"level", &Fg_fish::level},
        {"difficulty", &Fg_fish::difficulty},
        {"weight", &Fg_fish::weight},
        {"weight_difficulty", &Fg_fish::weight_difficulty},
        {"price", &Fg_fish::price},
        {"max_distance", &Fg_fish::max_distance},
        {"weather_limit", &Fg_fish::weather_limit},
        {"time_limit", &Fg_fish::time_limit},
        {"tank_size", &Fg_fish::tank_size},
        {"tank_depth", &Fg_fish::tank_depth},
        {"tank_cluster", &Fg_fish::tank_cluster},
        {"bait", &Fg_fish::bait},
        {"spot", &Fg_fish::spot},
        {"description", &Fg_fish::description},
        {"animation_type", &Fg_fish::animation_type},
        {"hidden", &Fg_fish::hidden},
    };
    // Converts to a span that points at the array and carries its length, here 19; no entries are
    // copied.
    return members;
}

// Three of these fields are grids of pairs, not flat lists. In weather, an inner array [3, 20]
// would give Rain (3) the weight 20.
std::span<const MemberSpec<Fg_spot>> Fg_spot::Members() {
    static const MemberSpec<Fg_spot> members[] = {
        {"id", &Fg_spot::id},
        {"description", &Fg_spot::description},
        {"spot_fishable", &Fg_spot::spot_fishable},
        {"task_item", &Fg_spot::task_item},
        {"weather", &Fg_spot::weather},
        {"difficulty", &Fg_spot::difficulty},
        {"bait_usable", &Fg_spot::bait_usable},
        {"initial_friend", &Fg_spot::initial_friend},
        {"secondary_friend", &Fg_spot::secondary_friend},
    };
    return members;
}

// Keys need to be unique only within one record type: "id" and "description" also occur in other
// lists, each bound to its own struct's field.
std::span<const MemberSpec<Fg_bait>> Fg_bait::Members() {
    static const MemberSpec<Fg_bait> members[] = {
        {"id", &Fg_bait::id},
        {"name", &Fg_bait::name},
        {"bait_fishable", &Fg_bait::bait_fishable},
        {"spot_usable", &Fg_bait::spot_usable},
        {"description", &Fg_bait::description},
    };
    return members;
}

// The parameter list may be shorter than a function's arguments, because Fg_item::ParameterAt
// gives 0 for an element the row leaves out.
std::span<const MemberSpec<Fg_item>> Fg_item::Members() {
    static const MemberSpec<Fg_item> members[] = {
        {"id", &Fg_item::id},
        {"name", &Fg_item::name},
        {"enter_backpack", &Fg_item::enter_backpack},
        {"use_pattern", &Fg_item::use_pattern},
        {"consumable", &Fg_item::consumable},
        {"stackable", &Fg_item::stackable},
        {"description", &Fg_item::description},
        {"function", &Fg_item::function},
        {"parameter", &Fg_item::parameter},
        {"replace_item", &Fg_item::replace_item},
        {"order", &Fg_item::order},
    };
    return members;
}

// The key string and the field name are independent, so renaming a field such as isdiamodshop must
// leave its string as the table file spells it.
std::span<const MemberSpec<Fg_commodity>> Fg_commodity::Members() {
    static const MemberSpec<Fg_commodity> members[] = {
        {"id", &Fg_commodity::id},
        {"item_id", &Fg_commodity::item_id},
        {"name", &Fg_commodity::name},
        {"type", &Fg_commodity::type},
        {"price", &Fg_commodity::price},
        {"stock", &Fg_commodity::stock},
        {"condition", &Fg_commodity::condition},
        {"description", &Fg_commodity::description},
        {"discount", &Fg_commodity::discount},
        {"function", &Fg_commodity::function},
        {"prerequisite", &Fg_commodity::prerequisite},
        {"diamondprice", &Fg_commodity::diamondprice},
        {"isdiamodshop", &Fg_commodity::isdiamodshop},
    };
    return members;
}

// The id packs kind and level, as Consts::PropertyId computes it: Tank (5) at level 3 is 40000 +
// 100 x 5 + 3 = 40503.
std::span<const MemberSpec<Fg_property>> Fg_property::Members() {
    static const MemberSpec<Fg_property> members[] = {
        {"id", &Fg_property::id},
        {"name", &Fg_property::name},
        {"tips", &Fg_property::tips},
        {"value", &Fg_property::value},
        {"cost", &Fg_property::cost},
        {"attached_value", &Fg_property::attached_value},
    };
    return members;
}

// A row carries no name, only its id, so the meaning of a value comes from constants such as
// Consts::CONST_BITE_WAIT_MIN, which is row 1001.
std::span<const MemberSpec<Fg_const>> Fg_const::Members() {
    static const MemberSpec<Fg_const> members[] = {
        {"id", &Fg_const::id},
        {"value", &Fg_const::value},
    };
    return members;
}

// The id must agree with Consts::FriendRowId: NPC 12 at level 3 is row 123, while the merchant,
// 801, at level 3 is row 80103.
std::span<const MemberSpec<Fg_friends>> Fg_friends::Members() {
    static const MemberSpec<Fg_friends> members[] = {
        {"id", &Fg_friends::id},
        {"target_name", &Fg_friends::target_name},
        {"everyday_dialog", &Fg_friends::everyday_dialog},
        {"special_dialog", &Fg_friends::special_dialog},
        {"condition", &Fg_friends::condition},
        {"unique_dialog", &Fg_friends::unique_dialog},
        {"daily_task", &Fg_friends::daily_task},
        {"special_task", &Fg_friends::special_task},
        {"map", &Fg_friends::map},
        {"gift", &Fg_friends::gift},
        {"daily_gift", &Fg_friends::daily_gift},
    };
    return members;
}

// Only require_glitter passes a third argument, true: its field is an int, yet the file may write
// false/true for it. For require_quality, lower grades are better, so 2 accepts S, A and B.
std::span<const MemberSpec<Fg_task>> Fg_task::Members() {
    static const MemberSpec<Fg_task> members[] = {
        {"id", &Fg_task::id},
        {"type", &Fg_task::type},
        {"requirements", &Fg_task::requirements},
        {"require_number", &Fg_task::require_number},
        {"require_quality", &Fg_task::require_quality},
        {"require_glitter", &Fg_task::require_glitter, true},
        {"favorability", &Fg_task::favorability},
        {"items", &Fg_task::items},
        {"proposed_dialog", &Fg_task::proposed_dialog},
        {"proposed_confirm", &Fg_task::proposed_confirm},
        {"proposed_reject", &Fg_task::proposed_reject},
        {"inquiry_dialog", &Fg_task::inquiry_dialog},
        {"inquiry_complete", &Fg_task::inquiry_complete},
        {"inquiry_cancel", &Fg_task::inquiry_cancel},
        {"inquiry_unsatisfied", &Fg_task::inquiry_unsatisfied},
        {"inquiry_text", &Fg_task::inquiry_text},
        {"inquiry_text_param", &Fg_task::inquiry_text_param},
    };
    return members;
}

// The sentences are a list of strings, a member type shared only with inquiry_text_param of
// Fg_task; they hold language keys, not display text.
std::span<const MemberSpec<Fg_dialog>> Fg_dialog::Members() {
    static const MemberSpec<Fg_dialog> members[] = {
        {"id", &Fg_dialog::id},
        {"dialog_sentences", &Fg_dialog::dialog_sentences},
    };
    return members;
}

// Hats share this id range with the other cat decorations: from 7150 on, the material index is id
// - 7150, so 7153 gives 3.
std::span<const MemberSpec<Fg_catdec>> Fg_catdec::Members() {
    static const MemberSpec<Fg_catdec> members[] = {
        {"id", &Fg_catdec::id},
        {"name", &Fg_catdec::name},
        {"type", &Fg_catdec::type},
        {"animation", &Fg_catdec::animation},
    };
    return members;
}

// Here images is a flat list but texts is a grid with one inner list per page, so TextsAt(1) gives
// the text ids of the second page.
std::span<const MemberSpec<Fg_guide>> Fg_guide::Members() {
    static const MemberSpec<Fg_guide> members[] = {
        {"id", &Fg_guide::id},
        {"images", &Fg_guide::images},
        {"texts", &Fg_guide::texts},
    };
    return members;
}

// An alignment left at its default 0 matches neither 1 nor 2, so it counts as right and bottom. In
// pos, element 0 is x and element 1 is y.
std::span<const MemberSpec<Fg_guide_text>> Fg_guide_text::Members() {
    static const MemberSpec<Fg_guide_text> members[] = {
        {"id", &Fg_guide_text::id},
        {"text", &Fg_guide_text::text},
        {"pos", &Fg_guide_text::pos},
        {"alignment_LR", &Fg_guide_text::alignment_LR},
        {"alignment_UD", &Fg_guide_text::alignment_UD},
    };
    return members;
}

// This is the one record whose id is a string. The other eleven keys are the codes from
// Consts::MakeLanguageCodes, so a new language needs an entry in both places. Pair them by code,
// not position: "pt_BR" precedes "ES" here but follows it there.
std::span<const MemberSpec<Fg_language>> Fg_language::Members() {
    static const MemberSpec<Fg_language> members[] = {
        {"id", &Fg_language::id},
        {"zh_CN", &Fg_language::zh_CN},
        {"zh_TW", &Fg_language::zh_TW},
        {"en", &Fg_language::en},
        {"ja", &Fg_language::ja},
        {"ko", &Fg_language::ko},
        {"de", &Fg_language::de},
        {"ru", &Fg_language::ru},
        {"FR", &Fg_language::FR},
        {"pt_BR", &Fg_language::pt_BR},
        {"ES", &Fg_language::ES},
        {"TR", &Fg_language::TR},
    };
    return members;
}

}  // namespace game
