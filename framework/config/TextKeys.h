// The fixed language keys the code reads. Code names one through TextKey("L_990901"), which
// refuses at compile time a key missing from this list, so the data-set check learns every fixed
// key the code reads from this list alone. Keys built from an id ("L_" + spot id) are not here.
#pragma once
#include <string_view>

namespace game {

inline constexpr std::string_view kTextKeys[] = {
    // The bait name on the HUD.
    "L_3001",
    // The fish, catalogue, basket and tank texts of the pages and tips.
    "L_990101", "L_990103", "L_990104", "L_990105", "L_990106", "L_990107", "L_990108", "L_990109",
    "L_990110", "L_990111", "L_990112", "L_990113", "L_990114", "L_990115", "L_990116", "L_990117",
    "L_990118", "L_990119", "L_990120", "L_990121", "L_990122", "L_990123", "L_990124", "L_990125",
    "L_990128", "L_990129", "L_990132", "L_990201", "L_990202", "L_990203", "L_990204", "L_990205",
    // Upgrades, shop, tank and mini-game texts.
    "L_990404", "L_990508", "L_990511", "L_990606", "L_990704", "L_990705", "L_990706", "L_990707",
    "L_990708",
    // Labels of the page templates, the title's buttons and notices, the backup-restore panel.
    "L_990901", "L_990902", "L_990903", "L_990904", "L_990905", "L_990906", "L_990907", "L_990908",
    "L_990909", "L_990910", "L_990911", "L_990912", "L_990913", "L_990914", "L_990915", "L_990916",
    "L_990917", "L_990918", "L_990919", "L_990920", "L_990921", "L_990927", "L_990928", "L_990929",
    "L_990931", "L_990932", "L_990933", "L_990938", "L_990940", "L_990941", "L_990942", "L_990943",
    // Dialogs, HUD, maps, ads and the store.
    "L_991001", "L_991002", "L_991003", "L_991005", "L_991104", "L_991109", "L_991110", "L_991112", "L_991113",
    "L_991114", "L_991122", "L_991123", "L_991124", "L_991125", "L_991126", "L_991127", "L_991128",
    "L_991160", "L_991161", "L_991162", "L_991163",
    // The ad offers.
    "L_991201", "L_991202", "L_991203", "L_991204", "L_991205", "L_991206", "L_991207",
    // The settings screens and their confirmations.
    "L_990402", "L_990922", "L_990923", "L_990924", "L_990925", "L_990926", "L_990930", "L_990950",
    "L_990951", "L_990952", "L_990953", "L_990954", "L_990955", "L_990956", "L_990957", "L_990958",
    "L_990959", "L_990960",
    // The auto-selling and offline-fishing pages.
    "L_991901", "L_991902", "L_991903", "L_991904", "L_991905", "L_991906", "L_991907",
};

// The key itself, when it is listed above; a compile error otherwise.
consteval const char* TextKey(const char* key) {
    for (std::string_view listed : kTextKeys)
        if (listed == key) return key;
    throw "list this language key in kTextKeys (framework/config/TextKeys.h)";
}

}  // namespace game
