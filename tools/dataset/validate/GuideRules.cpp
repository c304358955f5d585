// Tutorial rules: every guide has a text list per picture naming text rows that exist.
#include "tools/dataset/validate/DataSetRules.h"

namespace game {

void CheckGuides(const DataSet& data, Report& report) {
    for (const Json* row : data.Rows("Fg_guide")) {
        int64_t id = IdOf(*row);
        auto images = IntsOf(*row, "images");
        auto texts = IntListsOf(*row, "texts");
        if (images.empty()) report.Add("Fg_guide", id, "images", "a guide needs at least one picture");
        // Compares only the counts: two pictures with three lists give one finding, and the ids in
        // all three lists are still checked. An empty inner list passes, so a picture may go
        // without text.
        if (texts.size() != images.size()) report.Add("Fg_guide", id, "texts", "needs one text list per picture");
        for (const auto& page : texts)
            for (int64_t t : page)
                if (!data.Has("Fg_guide_text", t)) report.Add("Fg_guide", id, "texts", "text " + std::to_string(t) + " has no Fg_guide_text row");
    }
    // Text rows are checked on their own, whether or not a guide names them.
    for (const Json* row : data.Rows("Fg_guide_text")) {
        int64_t id = IdOf(*row);
        // Only the number of coordinates is checked; their values are free.
        if (NumbersOf(*row, "pos").size() != 2) report.Add("Fg_guide_text", id, "pos", "must be [x, y]");
        for (const char* member : {"alignment_LR", "alignment_UD"})
            if (int64_t a = IntOr(*row, member); a < 1 || a > 3) report.Add("Fg_guide_text", id, member, "must be 1, 2 or 3");
    }
}

}  // namespace game
