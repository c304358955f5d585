// Small tables for the NPC dialogs: NPC 802 (levels 1 to 5, the last one full)
// with two everyday dialogs, a tagged sentence and daily and special tasks; the
// merchant at levels 0 and 10 with a report and an automatic dialog; texts in
// English and Simplified Chinese.
#pragma once
#include <map>
#include <string>

namespace dialogtables {

inline const std::map<std::string, std::string>& Tables() {
    static const std::map<std::string, std::string> tables = {
        {"Fg_friends", R"([
            {"id": 8021, "target_name": "L_802", "everyday_dialog": [100, 101], "condition": 6,
             "daily_task": [501, 502], "map": 2001, "gift": 6001, "daily_gift": [6002]},
            {"id": 8022, "target_name": "L_802", "everyday_dialog": [101], "condition": 10,
             "daily_task": [501], "special_task": 601, "map": 2001, "gift": 6003, "daily_gift": [6002]},
            {"id": 8023, "target_name": "L_802", "everyday_dialog": [101], "condition": 15, "map": 2001, "daily_gift": [6002]},
            {"id": 8024, "target_name": "L_802", "everyday_dialog": [101], "condition": 20, "map": 2001, "daily_gift": [6002]},
            {"id": 8025, "target_name": "L_802", "everyday_dialog": [101], "condition": 0, "map": 2001, "daily_gift": [6002]},
            {"id": 80100, "target_name": "L_801", "everyday_dialog": [901], "condition": 300, "unique_dialog": [900]},
            {"id": 80110, "target_name": "L_801", "everyday_dialog": [901], "condition": 0, "unique_dialog": [900]}
        ])"},
        {"Fg_dialog", R"([
            {"id": 100, "dialog_sentences": ["L_100001", "L_100002"]},
            {"id": 101, "dialog_sentences": ["L_101001"]},
            {"id": 102, "dialog_sentences": ["L_102001"]},
            {"id": 900, "dialog_sentences": ["L_900001", "L_900002", "L_900003"]},
            {"id": 901, "dialog_sentences": ["L_901001", "L_901002"]},
            {"id": 700, "dialog_sentences": ["L_700001", "L_700002"]},
            {"id": 701, "dialog_sentences": ["L_701001"]},
            {"id": 702, "dialog_sentences": ["L_702001"]},
            {"id": 703, "dialog_sentences": ["L_703001"]},
            {"id": 704, "dialog_sentences": ["L_704001"]},
            {"id": 705, "dialog_sentences": ["L_705001"]},
            {"id": 706, "dialog_sentences": ["L_706001"]},
            {"id": 710, "dialog_sentences": ["L_710001"]},
            {"id": 720, "dialog_sentences": ["L_720001"]}
        ])"},
        {"Fg_task", R"([
            {"id": 501, "type": 1, "requirements": [1001], "require_number": 1, "require_quality": 3,
             "favorability": 3, "items": [[6003, 2]], "proposed_dialog": 700, "proposed_confirm": 701,
             "proposed_reject": 702, "inquiry_dialog": 703, "inquiry_complete": 704, "inquiry_cancel": 705,
             "inquiry_unsatisfied": 706, "inquiry_text": "L_990802", "inquiry_text_param": ["L_1001"]},
            {"id": 502, "type": 1, "requirements": [1001], "require_number": 2, "require_quality": 3,
             "favorability": 2, "items": [], "proposed_dialog": 700, "proposed_confirm": 701,
             "proposed_reject": 702, "inquiry_dialog": 703, "inquiry_complete": 704, "inquiry_cancel": 705,
             "inquiry_unsatisfied": 706, "inquiry_text": "L_990801", "inquiry_text_param": ["L_1001"]},
            {"id": 601, "type": 2, "requirements": [1001], "require_number": 1, "require_quality": 3,
             "favorability": 10, "items": [[6004, 1]], "proposed_dialog": 720, "inquiry_dialog": 710,
             "inquiry_complete": 704, "inquiry_cancel": 705, "inquiry_unsatisfied": 706}
        ])"},
        {"Fg_item", R"([
            {"id": 6001, "enter_backpack": 1, "use_pattern": 1},
            {"id": 6002, "enter_backpack": 1, "use_pattern": 1, "stackable": 1},
            {"id": 6003, "enter_backpack": 1, "use_pattern": 1, "stackable": 1},
            {"id": 6004, "enter_backpack": 1, "use_pattern": 1}
        ])"},
        {"Fg_fish", R"([
            {"id": 1001, "fish_name": "L_1001", "rare": 1, "weight": [1.0, 2.0], "price": 10, "spot": 2001},
            {"id": 5001, "fish_name": "L_1001", "rare": 1, "weight": [1.0, 2.0], "price": 10, "spot": 2005}
        ])"},
        {"Fg_spot", R"([{"id": 2001}, {"id": 2002}, {"id": 2003}, {"id": 2004}, {"id": 2005}])"},
        {"Fg_language", R"({
            "L_801": {"en": "Merchant", "zh_CN": "商人"},
            "L_802": {"en": "Otter", "zh_CN": "水獭"},
            "L_1001": {"en": "Carp", "zh_CN": "鲤鱼"},
            "L_2005": {"en": "Harbour", "zh_CN": "港口"},
            "L_100001": {"en": "Hello there, my old friend!", "zh_CN": "你好呀，我的老朋友！今天的湖面真安静。"},
            "L_100002": {"en": "Fine weather today.", "zh_CN": "今天天气真好。"},
            "L_101001": {"en": "See you.", "zh_CN": "再见。"},
            "L_102001": {"en": "Look: <color=#ff0000>red</color> fish!", "zh_CN": "看：<color=#ff0000>红</color>鱼！"},
            "L_900001": {"en": "Books time.", "zh_CN": "看看账本。"},
            "L_900002": {"en": "Spot %s of %s, all %s of %s.", "zh_CN": "钓点%s/%s，全部%s/%s。"},
            "L_900003": {"en": "Gold %s of %s.", "zh_CN": "金币%s/%s。"},
            "L_901001": {"en": "Fresh bait!", "zh_CN": "新鲜鱼饵！"},
            "L_901002": {"en": "Come and see.", "zh_CN": "快来看看。"},
            "L_700001": {"en": "Could you help me?", "zh_CN": "能帮帮我吗？"},
            "L_700002": {"en": "I need %s.", "zh_CN": "我需要%s。"},
            "L_701001": {"en": "Thank you!", "zh_CN": "谢谢！"},
            "L_702001": {"en": "Maybe later.", "zh_CN": "下次吧。"},
            "L_703001": {"en": "Did you bring %s?", "zh_CN": "带来%s了吗？"},
            "L_704001": {"en": "Wonderful!", "zh_CN": "太棒了！"},
            "L_705001": {"en": "No hurry.", "zh_CN": "不着急。"},
            "L_706001": {"en": "Not quite.", "zh_CN": "还差一点。"},
            "L_710001": {"en": "Please help me grow.", "zh_CN": "请帮我成长。"},
            "L_720001": {"en": "I have a big favour to ask.", "zh_CN": "我有个大忙要请你帮。"},
            "L_990801": {"en": "%s ×3", "zh_CN": "%s ×3"},
            "L_990802": {"en": "%s ×2", "zh_CN": "%s ×2"},
            "L_991001": {"en": "Accept", "zh_CN": "接受"},
            "L_991002": {"en": "Hand in", "zh_CN": "提交"},
            "L_991003": {"en": "Not yet", "zh_CN": "还没好"},
            "L_991005": {"en": "Decline", "zh_CN": "拒绝"}
        })"},
    };
    // Callers get a reference to the one shared map, so it stays valid for the whole run and costs
    // no copy. It is const: a test that needs another row copies the map and edits the copy, and
    // the other tests keep their data. Edits to the text above reach every test that reads it. In
    // the friend ids the level follows the NPC number, as in 8021 for NPC 802 at level 1 and 80110
    // for NPC 801 at level 10; the last level of each NPC carries condition 0.
    return tables;
}

}  // namespace dialogtables
