/*
 * Describes the configuration tables as constant data, and checks JSON values against that
 * description. Each table has an array pairing member names with kinds, and kLayouts ties those
 * arrays to the table names. A checker looks a table up with FindRecordLayout or walks
 * AllRecordLayouts, then tests each value with HasMemberKind and words a mismatch with
 * MemberKindName. Everything handed out points into static storage, so callers may keep the
 * pointers, spans and views.
 */
#include "framework/config/validate/RecordLayouts.h"

#include <array>
#include <cstdint>

namespace game {
namespace {

using K = MemberKind;

// The array kinds set no length, so an empty list passes for bait_fishable and spot_usable.
constexpr MemberLayout kBait[] = {
    {"id", K::Int}, {"name", K::Key}, {"bait_fishable", K::IntArray}, {"spot_usable", K::IntArray},
    {"description", K::Key}};
constexpr MemberLayout kCatdec[] = {{"id", K::Int}, {"name", K::Key}, {"type", K::Int}, {"animation", K::Int}};
constexpr MemberLayout kCommodity[] = {
    {"id", K::Int},        {"item_id", K::Int},       {"name", K::Key},     {"type", K::Int},
    {"price", K::Int},     {"stock", K::Int},         {"condition", K::Int}, {"description", K::Key},
    {"discount", K::Int},  {"function", K::Int},      {"prerequisite", K::IntArray},
    {"diamondprice", K::Int}, {"isdiamodshop", K::Int}};
// The value is an integer kind, so 0.5 is refused here, and so is 1.0, which JSON parsing stores
// as a floating-point number.
constexpr MemberLayout kConst[] = {{"id", K::Int}, {"value", K::Int}};
constexpr MemberLayout kDialog[] = {{"id", K::Int}, {"dialog_sentences", K::KeyArray}};
// Float also takes whole numbers: 3 and 3.5 both fit tank_size, while tank_depth takes 3 but not
// 3.5.
constexpr MemberLayout kFish[] = {
    {"id", K::Int},           {"fish_name", K::Key},      {"rare", K::Int},
    {"level", K::Int},        {"difficulty", K::Int},     {"weight", K::FloatArray},
    {"weight_difficulty", K::Int}, {"price", K::Int},     {"max_distance", K::Int},
    {"weather_limit", K::IntArray}, {"time_limit", K::IntArrayArray}, {"tank_size", K::Float},
    {"tank_depth", K::Int},   {"tank_cluster", K::Int},   {"bait", K::IntArray},
    {"spot", K::Int},         {"description", K::Key},    {"animation_type", K::Int},
    {"hidden", K::Int}};
// Some dialog members hold one number and others a list: 7 fits special_dialog, but
// everyday_dialog needs [7].
constexpr MemberLayout kFriends[] = {
    {"id", K::Int},           {"target_name", K::Key},    {"everyday_dialog", K::IntArray},
    {"special_dialog", K::Int}, {"condition", K::Int},    {"unique_dialog", K::IntArray},
    {"daily_task", K::IntArray}, {"special_task", K::Int}, {"map", K::Int},
    {"gift", K::Int},         {"daily_gift", K::IntArray}};
// texts is a list of lists, so a flat [1, 2] fails and [[1, 2]] passes.
constexpr MemberLayout kGuide[] = {{"id", K::Int}, {"images", K::IntArray}, {"texts", K::IntArrayArray}};
constexpr MemberLayout kGuideText[] = {
    {"id", K::Int}, {"text", K::Key}, {"pos", K::FloatArray}, {"alignment_LR", K::Int}, {"alignment_UD", K::Int}};
constexpr MemberLayout kItem[] = {
    {"id", K::Int},          {"name", K::Key},      {"enter_backpack", K::Int}, {"use_pattern", K::Int},
    {"consumable", K::Int},  {"stackable", K::Int}, {"description", K::Key},    {"function", K::Int},
    {"parameter", K::IntArray}, {"replace_item", K::IntArray}, {"order", K::Int}};
// The language file is keyed by text key; an entry carries one text per language code.
constexpr MemberLayout kLanguage[] = {
    {"zh_CN", K::Key}, {"zh_TW", K::Key}, {"en", K::Key}, {"ja", K::Key}, {"ko", K::Key}, {"de", K::Key},
    {"ru", K::Key},    {"FR", K::Key},    {"pt_BR", K::Key}, {"ES", K::Key}, {"TR", K::Key}};
constexpr MemberLayout kProperty[] = {
    {"id", K::Int}, {"name", K::Key}, {"tips", K::Key}, {"value", K::Int}, {"cost", K::Int},
    {"attached_value", K::IntArray}};
constexpr MemberLayout kSpot[] = {
    {"id", K::Int},        {"description", K::Key},    {"spot_fishable", K::IntArrayArray},
    {"task_item", K::IntArrayArray}, {"weather", K::IntArrayArray}, {"difficulty", K::Int},
    {"bait_usable", K::IntArray}, {"initial_friend", K::Int}, {"secondary_friend", K::Int}};
// inquiry_text_param holds strings, so a number among the parameters must be quoted: ["3"] passes
// and [3] does not.
constexpr MemberLayout kTask[] = {
    {"id", K::Int},              {"type", K::Int},              {"requirements", K::IntArray},
    {"require_number", K::Int},  {"require_quality", K::Int},   {"require_glitter", K::Int},
    {"favorability", K::Int},    {"items", K::IntArrayArray},   {"proposed_dialog", K::Int},
    {"proposed_confirm", K::Int}, {"proposed_reject", K::Int},  {"inquiry_dialog", K::Int},
    {"inquiry_complete", K::Int}, {"inquiry_cancel", K::Int},   {"inquiry_unsatisfied", K::Int},
    {"inquiry_text", K::Key},    {"inquiry_text_param", K::KeyArray}};

// The flag is true for Fg_language alone, the table whose entries are keyed by text key instead of
// carrying an id member. A new table needs its member array above and a row here, or
// FindRecordLayout will not know it.
constexpr RecordLayout kLayouts[] = {
    {"Fg_bait", kBait, false},         {"Fg_catdec", kCatdec, false},   {"Fg_commodity", kCommodity, false},
    {"Fg_const", kConst, false},       {"Fg_dialog", kDialog, false},   {"Fg_fish", kFish, false},
    {"Fg_friends", kFriends, false},   {"Fg_guide", kGuide, false},     {"Fg_guide_text", kGuideText, false},
    {"Fg_item", kItem, false},         {"Fg_language", kLanguage, true}, {"Fg_property", kProperty, false},
    {"Fg_spot", kSpot, false},         {"Fg_task", kTask, false}};

// These are the member names of kLanguage in the same order. Nothing ties the two lists together
// at compile time, so a new language must be added to both.
constexpr std::string_view kCodes[] = {"zh_CN", "zh_TW", "en", "ja", "ko", "de", "ru", "FR", "pt_BR", "ES", "TR"};

bool IsInt32(const nlohmann::ordered_json& v) {
    if (!v.is_number_integer()) return false;
    // The JSON library keeps parsed non-negative integers as unsigned. Reading one as int64 first
    // could wrap: 18446744073709551615 would turn into -1 and pass. Compared unsigned, it is
    // refused, as is 2147483648.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX);
    auto n = v.get<std::int64_t>();
    return n >= INT32_MIN && n <= INT32_MAX;
}

template <typename Pred>
bool AllOf(const nlohmann::ordered_json& v, Pred pred) {
    // A value that is no array fails, while an empty array passes because no element can break the
    // rule.
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!pred(e)) return false;
    return true;
}

}  // namespace

std::span<const RecordLayout> AllRecordLayouts() { return kLayouts; }

// The loop variable is a reference, so the address returned is that of the element in kLayouts and
// outlives the call. An unknown name gives null, which the caller must test.
const RecordLayout* FindRecordLayout(std::string_view table) {
    for (const auto& l : kLayouts)
        if (l.table == table) return &l;
    return nullptr;
}

std::span<const std::string_view> LanguageCodes() { return kCodes; }

std::string TableFileName(std::string_view table) { return std::string(table) + ".json"; }

// The phrases carry their article so that they fit into a sentence such as "expected an integer".
// The "?" is reached only by a value outside the listed kinds.
std::string_view MemberKindName(MemberKind kind) {
    switch (kind) {
        case K::Int: return "an integer";
        case K::Float: return "a number";
        case K::Key: return "a string";
        case K::IntArray: return "an array of integers";
        case K::FloatArray: return "an array of numbers";
        case K::IntArrayArray: return "an array of arrays of integers";
        case K::KeyArray: return "an array of strings";
    }
    return "?";
}

bool HasMemberKind(const nlohmann::ordered_json& v, MemberKind kind) {
    auto isNumber = [](const nlohmann::ordered_json& e) { return e.is_number(); };
    auto isString = [](const nlohmann::ordered_json& e) { return e.is_string(); };
    switch (kind) {
        case K::Int: return IsInt32(v);
        case K::Float: return v.is_number();
        case K::Key: return v.is_string();
        case K::IntArray: return AllOf(v, IsInt32);
        case K::FloatArray: return AllOf(v, isNumber);
        // The outer AllOf requires an array and the inner one requires each element to be an array
        // of 32-bit integers: [[1], []] passes, [1] fails.
        case K::IntArrayArray: return AllOf(v, [](const nlohmann::ordered_json& e) { return AllOf(e, IsInt32); });
        case K::KeyArray: return AllOf(v, isString);
    }
    return false;
}

}  // namespace game
