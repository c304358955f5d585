// The catalogue in the booted game, opened by the HUD's collection button and
// driven by pointer clicks: the three looks of an entry, the tooltips, the badge's
// first showing, the card flip, the page buttons and the friends tab.
#include "engine/ui/UI.h"
#include "framework/model/ModelConfig.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageCataLog.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"

namespace {

using engine::Transform;

// Drives the catalogue page from a save that holds one fish in each of three states, and checks
// the entries, tooltips and page controls that result. Open clicks the HUD's button and returns
// the page, and EntryOf turns a fish id into its card by walking the fish table as the page does.
// The state comes from the collection map: a filled record is a caught fish, a null record a
// revealed one, and no record an unknown one. CataLogFriends replaces that save with one where a
// friend has reached the top level.
constexpr int kCaught = 10001, kRevealed = 10002, kUnknown = 10003;

class CataLog : public MainSceneTest {
protected:
    // The record's values come back in the first test: weight 1.25 and count 7 close the tooltip
    // text, GlitterUnlocked brings btnReversal, and newBadge has to be cleared once the badge was
    // shown.
    CataLog() {
        EditSave = [](game::Model& m) {
            auto caught = std::make_shared<game::FishCataLogInfo>(true, 1.25f);
            caught->gotNum = 7;
            caught->goalsCompleted.add(game::FishGoals::GlitterUnlocked);
            caught->goalsCompleted.add(game::FishGoals::NumReached);
            caught->newBadge = true;
            caught->isNew = true;
            m.playerModel.collection.set(kCaught, caught);
            // The key is present but its record is null, which is the revealed state. kUnknown
            // gets no key at all, so the two must not be merged.
            m.playerModel.collection.set(kRevealed, nullptr);
        };
    }
    game::PageCataLog* Open() {
        Click(*engine::GameObject::FindObjectOfType<game::HUD>()->btnCollection);
        // A timeout only records a failure, with the log's tail. The function then returns null,
        // which callers have to check before using the page.
        EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().PageCataLog) != nullptr; }, 5.0)) << LogTail();
        RunSeconds(0.2);
        engine::GameObject* page = OpenPage(paths().PageCataLog);
        return page ? page->GetComponent<game::PageCataLog>() : nullptr;
    }
    // The entry of a fish on the open spot page (entries follow the table's order).
    static Transform* EntryOf(game::PageCataLog* page, int fishId) {
        int k = 0;
        for (const auto& row : game::ModelConfig::Rows<game::Fg_fish>()) {
            // The filter has to match the rows the page lists for spot 2001. A row counted here
            // but not shown there would shift the later cards by one.
            if (row->spot != 2001 || row->hidden == 1 || row->id > 12999) continue;
            // Entries start at child 1, so the first matching row (k = 0) is child 1 and the third
            // (k = 2) is child 3.
            if (row->id == fishId) return page->spotContent->GetChild(k + 1);
            ++k;
        }
        return nullptr;
    }
    // The path has to name an existing child, since the result of Find is used directly.
    // activeSelf reads the child's own switch and ignores its parents.
    static bool Shown(Transform* t, const std::string& path) { return t->Find(path)->gameObject()->activeSelf(); }
    static std::string TextOf(Transform* t, const std::string& path) {
        return t->Find(path)->gameObject()->GetComponent<engine::Text>()->GetText();
    }
    // Expected texts go through the same translation as the page, so the checks hold in whichever
    // language the game runs.
    static std::string T(const std::string& key) { return game::ScreenTexts::Translate(key); }
};

TEST_F(CataLog, EntriesShowCaughtRevealedAndUnknownFishWithTheirTooltips) {
    game::PageCataLog* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageText->GetText(), "1 / 5") << "opens at the current spot's page";
    EXPECT_EQ(TextOf(page->spotTitle.get(), "name"), T("L_2001"));

    Transform* caught = EntryOf(page, kCaught);
    Transform* revealed = EntryOf(page, kRevealed);
    Transform* unknown = EntryOf(page, kUnknown);
    ASSERT_TRUE(caught && revealed && unknown);
    const auto row = game::ModelConfig::Fish(kCaught);
    EXPECT_EQ(TextOf(caught, "name"), T(row->fish_name));
    EXPECT_TRUE(Shown(caught, "btnReversal")) << "its glitter version was caught";
    EXPECT_TRUE(Shown(caught, "badge"));
    EXPECT_TRUE(Shown(caught, "New"));
    // Read from the model, not the page: showing the badge writes back to the player's collection.
    EXPECT_FALSE(model().playerModel.collection.find(kCaught)->get()->newBadge) << "the badge's first showing clears its flag";
    auto* tips = caught->gameObject()->GetComponent<game::ItemTipsBtn>();
    EXPECT_TRUE(tips->enabled());
    EXPECT_EQ(*tips->des1Str, T(row->description) + "\n");
    // The expected text is put together from translated labels and the config row. The six colour
    // digits are copied out of the actual text, 9 characters after the start of the tag because
    // <color="# is 9 long, so the colour itself is not checked here.
    EXPECT_EQ(*tips->des2Str, T("L_990108") + " " + std::to_string(row->level) + "\n" + T("L_990103") + " " + T("L_990119") +
                                  "\n" + T("L_990104") + " " + T("L_990118") + "\n" + T("L_990106") + " " +
                                  game::PageCataLog::BaitList(*row) + "\n" + T("L_990107") + " " + std::to_string(row->price) +
                                  "\n\n" + T("L_990109") + " <color=\"#" +
                                  tips->des2Str->substr(tips->des2Str->find("<color=\"#") + 9, 6) + "\">1.25KG  </color>\n" +
                                  T("L_990110") + " 7");

    EXPECT_EQ(TextOf(revealed, "name"), "???");
    auto* revealedImage = revealed->Find("fish")->gameObject()->GetComponent<engine::Image>();
    // The name is hidden for revealed and unknown fish alike, so the silhouette and the working
    // tooltip are what identify the revealed state.
    EXPECT_EQ(revealedImage->material.look, engine::PictureLook::Silhouette);
    auto* revealedTips = revealed->gameObject()->GetComponent<game::ItemTipsBtn>();
    EXPECT_TRUE(revealedTips->enabled());
    EXPECT_EQ(*revealedTips->des1Str, T("L_990120"));
    // Position 0 means that the tooltip opens with the line break and the L_990108 label, with
    // nothing placed before them.
    EXPECT_EQ(revealedTips->des2Str->find("\n" + T("L_990108")), 0u);
    EXPECT_EQ(revealedTips->des2Str->find(T("L_990107")), std::string::npos) << "no price for a fish not yet caught";

    EXPECT_EQ(TextOf(unknown, "name"), "???");
    // Without a collection entry both the tooltip and the card's button are off, so the card
    // reacts to neither hovering nor clicking.
    EXPECT_FALSE(unknown->gameObject()->GetComponent<game::ItemTipsBtn>()->enabled());
    EXPECT_FALSE(unknown->gameObject()->GetComponent<engine::Button>()->interactable());
    Screenshot("catalogue_fish");

    // Pages wrap round at both ends.
    ASSERT_TRUE(ClickInPage(paths().PageCataLog, "btnLeftPage"));
    // One step left of page 1 gives page 5, and the step right from 5 below returns to 1.
    EXPECT_EQ(page->pageText->GetText(), "5 / 5");
    EXPECT_EQ(TextOf(page->spotTitle.get(), "name"), "???") << "spot 2005 is still locked";
    ASSERT_TRUE(ClickInPage(paths().PageCataLog, "btnRightPage"));
    EXPECT_EQ(page->pageText->GetText(), "1 / 5");
}

TEST_F(CataLog, AGlitterCardFlipsOncePerClickAndBack) {
    game::PageCataLog* page = Open();
    ASSERT_NE(page, nullptr);
    Transform* caught = EntryOf(page, kCaught);
    ASSERT_NE(caught, nullptr);
    Click(*caught->gameObject()->GetComponent<engine::Button>());
    // If this click counted as well, the card would turn back and show the ordinary fish after the
    // wait.
    Click(*caught->gameObject()->GetComponent<engine::Button>());  // a second click while it turns
    RunSeconds(0.6);
    EXPECT_FALSE(Shown(caught, "fish"));
    EXPECT_TRUE(Shown(caught, "fish_glitter"));
    // The turn must leave the card at its full width, not at a scale from the middle of the
    // movement.
    EXPECT_FLOAT_EQ(caught->localScale().x, 1.f);
    // The card has come to rest by now, so this click is accepted and turns it back.
    Click(*caught->gameObject()->GetComponent<engine::Button>());
    RunSeconds(0.6);
    EXPECT_TRUE(Shown(caught, "fish"));
    EXPECT_FALSE(Shown(caught, "fish_glitter"));
}

class CataLogFriends : public CataLog {
protected:
    // The base constructor runs first and this assignment replaces its EditSave, so the caught and
    // revealed fish are not in this save.
    CataLogFriends() {
        EditSave = [](game::Model& m) {
            auto& map = *m.mapModel.unlockMap.find(2001);
            // An ASSERT is allowed here because the lambda returns void. It leaves only the
            // lambda, so the rest of the save edit is skipped when the map is absent.
            ASSERT_TRUE(map);
            auto* npc = map->unlockNpc.find(802);
            ASSERT_TRUE(npc && *npc);
            // Friend rows are numbered 802 * 10 + level. The loop climbs while the next level has
            // a row: if 8025 were the last one, top would stop at 5.
            int top = 1;
            while (game::ModelConfig::Friend(802 * 10 + top + 1)) ++top;
            (*npc)->SetLevel(top);
            (*npc)->SetFavorabilityLevel(3);
        };
    }
};

TEST_F(CataLogFriends, AFriendAtFullLevelShowsEveryPipFull) {
    game::PageCataLog* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ClickInPage(paths().PageCataLog, "btnFriendCatalog"));
    Transform* card = page->friendContent->GetChild(0);
    ASSERT_TRUE(Shown(card, "npc"));
    EXPECT_EQ(TextOf(card, "npc/name"), T("L_802"));
    const auto& npc = *model().mapModel.unlockMap.find(2001)->get()->unlockNpc.find(802);
    // Guards the setup: if the level chosen in the save were not the highest, the pips below would
    // not need to be full.
    ASSERT_TRUE(npc->isFullLevel());
    Transform* pips = card->Find("npc/favorability");
    // Bounded by the pips that exist as well as by the level, so a level above the number of pips
    // does not read past the last child.
    for (int i = 0; i < npc->level() && i < pips->childCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pips->GetChild(i)->gameObject()->activeSelf());
        // The fill is the pip's first child, so an active pip alone does not prove that it is
        // full.
        EXPECT_FLOAT_EQ(pips->GetChild(i)->GetChild(0)->gameObject()->GetComponent<engine::Image>()->fillAmount, 1.f);
    }
    EXPECT_FALSE(Shown(page->friendContent->GetChild(1), "npc")) << "the second friend has not been met";
    const float rate = game::PageCataLog::FriendsRate();
    // Only a lower bound, so friends added to the tables do not break the check. The line below
    // compares the title with the exact rate, where 0.04 would read 4.00%.
    EXPECT_GE(rate, 0.04f);
    EXPECT_EQ(TextOf(page->friendTitle.get(), "slideBg/percentage"), fmt::format("{:.2f}%", rate * 100.0));
}

}  // namespace
