/*
 * Draws the catalogue from the config rows and the player's collection. A tab handler selects its
 * tab, sets curPage and maxPage, then calls DrawPage, which picks the drawing method by
 * curSelectBtn; that order matters, because a page drawn before the selection would fill the wrong
 * tab. The drawing methods reuse the same grid entries from page to page, so each state has to
 * reset what another state may have left behind. The loops over the fish table stop at the first
 * id past their range, so they count on rows sorted by ascending id. Drawing also changes the
 * model: it clears the flag of a newly earned badge.
 */
#include "screens/pages/PageCataLog.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/ui/AudioManager.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/TipLists.h"
#include "screens/widgets/WidgetColours.h"
#include "world/rules/Common.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

// One config table holds all three kinds, told apart by id: fish up to 12999, miracle fish from
// 13000 to 16999, treasures from 17000 to 19000 inclusive. Changing a bound moves rows from one
// tab to another.
constexpr int kLastFish = 12999, kFirstMiracle = 13000, kLastMiracle = 16999, kLastTreasure = 19000;
// A band inside the treasure range. These rows are listed like other treasures, but TreasureTip
// leaves out their price and count.
constexpr int kFirstTaskItem = 18000, kLastTaskItem = 18999;
// Map ids are the base plus a page number from 1 to kMaps: page 3 is map 2003, and 2003 % 1000
// gives page 3 back.
constexpr int kMapBase = 2000, kMaps = 5;
constexpr float kFlipSeconds = 0.3f;
constexpr engine::Color kSpecialWish{0.8867924f, 0.5064522f, 0.f, 1.f};
constexpr engine::Color kDailyWish{0.289854f, 0.720095f, 0.8679245f, 1.f};
constexpr engine::Color kNoWish{0.6784314f, 0.3333333f, 0.2196078f, 1.f};

std::string T(const std::string& key) { return ScreenTexts::Translate(key); }
std::string Id(int id) { return std::to_string(id); }

// Yields null for a null parent as well as for a missing path, so the helpers built on it quietly
// do nothing when a template lacks a part.
engine::GameObject* Child(engine::Transform* t, const std::string& path) {
    engine::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject() : nullptr;
}
template <class C>
C* Get(engine::Transform* t, const std::string& path) {
    engine::GameObject* g = Child(t, path);
    return g ? g->GetComponent<C>() : nullptr;
}
void Show(engine::Transform* t, const std::string& path, bool on) {
    if (engine::GameObject* g = Child(t, path)) g->SetActive(on);
}
// Material and tint are written on each call, not just the picture. An entry that was a dark
// silhouette on the last page would otherwise keep that look when a caught fish is drawn into it.
void Picture(engine::Transform* t, const std::string& path, const std::string& url, const engine::Material& m,
             engine::Color tint = engine::Color::white()) {
    if (auto* image = Get<engine::Image>(t, path)) {
        image->material = m;
        image->color = tint;
        ScreenImages::Set(image, url);
    }
}
void Label(engine::Transform* t, const std::string& path, const std::string& text) {
    if (auto* label = Get<engine::Text>(t, path)) label->SetText(text);
}
// The glitter variant appends a 1 to the id: 12001 gives fish_12001.png, or fish_120011.png with
// glitter. Id 0 names the picture used for a fish or treasure not met yet.
std::string FishPicture(int id, bool glitter = false) {
    return "Assets/Images/Fishs/fish_" + Id(id) + (glitter ? "1.png" : ".png");
}
// Separates the three states of an id. With no key, known is false and the result null; with a key
// holding a null pointer, known is true and the result null (revealed); otherwise the result is
// the caught entry. Callers must read known to tell the first two apart.
std::shared_ptr<FishCataLogInfo> Entry(int id, bool* known) {
    const auto& collection = Main::model()->playerModel.collection;
    const auto* e = collection.find(id);
    *known = e != nullptr;
    return e ? *e : nullptr;
}
std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}
// Builds the colour for a rich text tag; alpha is dropped. Channels are clamped to 0..1 before
// scaling, so each one fits two hex digits: 1, 0.5, 0 becomes #FF8000, since 127.5 rounds up to
// 128.
std::string Hex(const ColorRGBA& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}
// The lines every fish tooltip shares: level, weather, time, the spot of rarity 6, bait.
std::string HabitLines(const Fg_fish& row) {
    std::string s = T(TextKey("L_990108")) + " " + Id(row.level);
    s += "\n" + T(TextKey("L_990103")) + " " + PageCataLog::WeatherList(row);
    s += "\n" + T(TextKey("L_990104")) + " " + PageCataLog::TimeList(row);
    if (row.rare == 6) s += "\n" + T(TextKey("L_990105")) + " " + T("L_" + Id(row.spot));
    s += "\n" + T(TextKey("L_990106")) + " " + PageCataLog::BaitList(row);
    return s;
}
// An NPC can be unlocked on a map without counting as a friend yet. Both the friends bar and the
// friend cards use this test, so they agree on who is shown.
bool Met(const NpcInfo& npc) { return npc.favorabilityLevel() > 0 || npc.level() >= 2; }

}  // namespace

// The references were set while building the template and point at the template's own objects.
// Remapping turns them to the matching objects of this copy; a reference added to the template but
// not here would still act on the template. The two tab sprites are not objects of the hierarchy
// and need no remapping.
void PageCataLog::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(help);
    for (auto* b : {&btnFishCatalog, &btnTreasureCatalog, &btnMiracleCatalog, &btnFriendCatalog, &btnLeftPage, &btnRightPage})
        ctx.Remap(*b);
    for (auto* t : {&spotTitle, &treasureTitle, &miracleTitle, &friendTitle, &spotContent, &treasureContent, &miracleContent,
                    &friendContent})
        ctx.Remap(*t);
    for (auto* g : {&fishCatalogObject, &treasureCatalogObject, &miracleCatalogObject, &friendCatalogObject}) ctx.Remap(*g);
    ctx.Remap(pageText);
}

void PageCataLog::OnFirstFrame() {
    BaseScriptPopup::OnFirstFrame();
    // Has to exist before OnClickFishCatalog below, whose SelectTab call goes through it.
    tabs_ = TabGroup(selectBG, noSelectBg, kTabSelectedX, kTabRestX);
    // The first child of each grid is the pattern entry, which must not show as an entry of its
    // own. The friend cards are left out because they are fixed cards, not a pattern to repeat.
    for (auto* content : {spotContent.get(), treasureContent.get(), miracleContent.get()})
        if (content && content->childCount() > 0) content->GetChild(0)->gameObject()->SetActive(false);
    // The list is built once and then indexed by page, so hidden rows must be dropped here:
    // skipping them while drawing would leave gaps in the pages.
    treasureList.clear();
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        if (row->id <= kLastMiracle) continue;
        if (row->id > kLastTreasure) break;
        if (row->hidden != 1) treasureList.push_back(row);
    }
    // Counts the treasures that have a key in the collection. This bar is filled here once, while
    // the other three are refreshed each time their tab is drawn. An empty list shows 0 instead of
    // dividing by zero.
    int owned = 0;
    for (const auto& row : treasureList) owned += Main::model()->playerModel.collection.find(row->id) != nullptr;
    SetBar(treasureTitle.get(), treasureList.empty() ? 0.f : static_cast<float>(owned) / static_cast<float>(treasureList.size()));
    // Opens the page on the fish tab, through the same path as a tap on it.
    OnClickFishCatalog();
}

// Listeners live from OnShow to OnHide. The two lists must stay in step: a listener added here but
// not removed there would be added again on the next show, and one tap would then turn two pages.
void PageCataLog::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnFishCatalog) btnFishCatalog->onClick.AddListener(this, &PageCataLog::OnClickFishCatalog);
    if (btnTreasureCatalog) btnTreasureCatalog->onClick.AddListener(this, &PageCataLog::OnClickTreasureCatalog);
    if (btnMiracleCatalog) btnMiracleCatalog->onClick.AddListener(this, &PageCataLog::OnClickMiracleCatalog);
    if (btnFriendCatalog) btnFriendCatalog->onClick.AddListener(this, &PageCataLog::OnClickFriendCatalog);
    if (btnLeftPage) btnLeftPage->onClick.AddListener(this, &PageCataLog::OnClickLeftPage);
    if (btnRightPage) btnRightPage->onClick.AddListener(this, &PageCataLog::OnClickRightPage);
}

void PageCataLog::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnFishCatalog) btnFishCatalog->onClick.RemoveListener(this, &PageCataLog::OnClickFishCatalog);
    if (btnTreasureCatalog) btnTreasureCatalog->onClick.RemoveListener(this, &PageCataLog::OnClickTreasureCatalog);
    if (btnMiracleCatalog) btnMiracleCatalog->onClick.RemoveListener(this, &PageCataLog::OnClickMiracleCatalog);
    if (btnFriendCatalog) btnFriendCatalog->onClick.RemoveListener(this, &PageCataLog::OnClickFriendCatalog);
    if (btnLeftPage) btnLeftPage->onClick.RemoveListener(this, &PageCataLog::OnClickLeftPage);
    if (btnRightPage) btnRightPage->onClick.RemoveListener(this, &PageCataLog::OnClickRightPage);
}

// Records the tab that DrawPage and the page buttons later compare against, and switches on the
// one body that belongs to it. It draws nothing itself, so the caller sets the page numbers and
// calls DrawPage afterwards.
void PageCataLog::SelectTab(engine::Button* tab) {
    tabs_.Select(tab);
    curSelectBtn = tab;
    if (fishCatalogObject) fishCatalogObject->SetActive(tab == btnFishCatalog.get());
    if (treasureCatalogObject) treasureCatalogObject->SetActive(tab == btnTreasureCatalog.get());
    if (miracleCatalogObject) miracleCatalogObject->SetActive(tab == btnMiracleCatalog.get());
    if (friendCatalogObject) friendCatalogObject->SetActive(tab == btnFriendCatalog.get());
}

void PageCataLog::OnClickFishCatalog() {
    SelectTab(btnFishCatalog.get());
    // Starts at the page of the map the player is on: map 2003 opens page 3.
    curPage = Main::model()->mapModel.curMapId() % 1000;
    maxPage = kMaps;
    if (help) {
        help->gameObject()->SetActive(true);
        help->SetData(T(TextKey("L_990101")), T(TextKey("L_990121")));
    }
    DrawPage();
}

void PageCataLog::OnClickTreasureCatalog() {
    SelectTab(btnTreasureCatalog.get());
    curPage = 1;
    // Rounds up so that a part-filled last page counts: with 18 a page, 18 treasures give (18 +
    // 17) / 18 = 1 page and 19 give 36 / 18 = 2.
    maxPage = static_cast<int>((treasureList.size() + kTreasuresPerPage - 1) / kTreasuresPerPage);
    if (help) help->gameObject()->SetActive(false);
    DrawPage();
}

void PageCataLog::OnClickMiracleCatalog() {
    SelectTab(btnMiracleCatalog.get());
    curPage = 1;
    // All miracle fish share one page, which is why the page buttons skip redrawing on this tab.
    maxPage = 1;
    if (help) {
        help->gameObject()->SetActive(true);
        help->SetData(T(TextKey("L_990128")), T(TextKey("L_990129")));
    }
    DrawPage();
}

void PageCataLog::OnClickFriendCatalog() {
    SelectTab(btnFriendCatalog.get());
    curPage = Main::model()->mapModel.curMapId() % 1000;
    maxPage = kMaps;
    if (help) help->gameObject()->SetActive(false);
    DrawPage();
}

void PageCataLog::OnClickLeftPage() {
    // Wraps around: going left from page 1 lands on the last page, and OnClickRightPage goes from
    // the last page back to 1.
    curPage = curPage <= 1 ? maxPage : curPage - 1;
    // With a single page the number stays 1, so a redraw would change nothing.
    if (curSelectBtn.get() != btnMiracleCatalog.get()) DrawPage();
}

void PageCataLog::OnClickRightPage() {
    curPage = curPage >= maxPage ? 1 : curPage + 1;
    if (curSelectBtn.get() != btnMiracleCatalog.get()) DrawPage();
}

void PageCataLog::DrawPage() {
    if (pageText) pageText->SetText(Id(curPage) + " / " + Id(maxPage));
    if (curSelectBtn.get() == btnFishCatalog.get()) SetFishPage();
    else if (curSelectBtn.get() == btnTreasureCatalog.get()) SetTreasurePage();
    else if (curSelectBtn.get() == btnMiracleCatalog.get()) SetMiraclePage();
    else if (curSelectBtn.get() == btnFriendCatalog.get()) SetFriendPage();
}

// Takes a share where 1 is full, for the fill and for the text alike: 0.125 fills an eighth of the
// bar and reads 12.50%.
void PageCataLog::SetBar(engine::Transform* title, float share) {
    if (auto* slide = Get<engine::Image>(title, "slideBg/slide")) slide->fillAmount = share;
    Label(title, "slideBg/percentage", fmt::format("{:.2f}%", share * 100.0));
}

void PageCataLog::SetFishPage() {
    const int spot = kMapBase + curPage;
    // A locked map can still be paged to. Its name is masked, while its bar and entries are drawn
    // as usual.
    const bool unlocked = Main::model()->mapModel.unlockMap.contains(spot);
    if (spotTitle && spotTitle->childCount() > 0)
        if (auto* name = spotTitle->GetChild(0)->gameObject()->GetComponent<engine::Text>()) name->SetText(unlocked ? T("L_" + Id(spot)) : "???");
    SetBar(spotTitle.get(), Common::Instance()->GetSpotCompletionRate(spot));
    int k = 0;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        if (row->id > kLastFish) break;
        // Filtered rows do not advance k, so the shown fish sit in consecutive entries without
        // holes.
        if (row->hidden == 1 || row->spot != spot) continue;
        SetFishItem(RowFiller::Row(spotContent.get(), k++), *row);
    }
    // A spot listing fewer fish than the page before it hides the surplus entries.
    RowFiller::HideFrom(spotContent.get(), k);
}

void PageCataLog::SetTreasurePage() {
    for (int i = 0; i < kTreasuresPerPage; ++i) {
        // Position in treasureList: page 2 starts at (2 - 1) * 18 = 18 and ends at 35. Positions
        // past the end of the list hide their entry, which clears what a fuller page left there.
        const size_t at = static_cast<size_t>((curPage - 1) * kTreasuresPerPage + i);
        engine::Transform* entry = RowFiller::Row(treasureContent.get(), i);
        if (!entry) continue;
        if (at < treasureList.size()) SetTreasureItem(entry, *treasureList[at]);
        else entry->gameObject()->SetActive(false);
    }
}

void PageCataLog::SetMiraclePage() {
    SetBar(miracleTitle.get(), Common::Instance()->GetMiracleCompletionRate());
    int k = 0;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        // Passes over the ordinary fish at the front of the table; the loop then ends at the first
        // treasure.
        if (row->id <= kLastFish) continue;
        if (row->id > kLastMiracle) break;
        SetMiracleItem(RowFiller::Row(miracleContent.get(), k++), *row);
    }
}

// The parts every fish-like entry sets in each state.
void PageCataLog::SetFishItem(engine::Transform* entry, const Fg_fish& row) {
    if (!entry) return;
    // Rarity 0 borrows the background of rarity 1. The text colour below still gets the raw
    // rarity.
    const int r = row.rare == 0 ? 1 : row.rare;
    Picture(entry, "Rarity", "Assets/Images/Quality/bgQuality_" + Id(r) + ".png", engine::Material::Default());
    auto* button = entry->gameObject()->GetComponent<engine::Button>();
    // The entry may still hold the flip listener of the fish drawn here before. Without this,
    // listeners would pile up with each redraw, and a fish without glitter could still be flipped.
    if (button) button->onClick.RemoveAllListeners();
    auto* tips = entry->gameObject()->GetComponent<ItemTipsBtn>();
    bool known = false;
    const auto info = Entry(row.id, &known);
    const engine::Color dark = WidgetColours::Of(Common::Instance()->GetDarkTextColorByFisnInfo(row.rare));
    if (info) {
        Picture(entry, "fish", FishPicture(row.id), engine::Material::Default());
        Picture(entry, "fish_glitter", FishPicture(row.id, true), engine::Material::Default());
        Show(entry, "fish", true);
        // Puts the plain picture in front again, in case the entry was left flipped to its glitter
        // side.
        Show(entry, "fish_glitter", false);
        Label(entry, "name", T(row.fish_name));
        Show(entry, "btnReversal", info->glitterUnlocked);
        if (info->glitterUnlocked && button) {
            // The listener can outlive this call, so it holds a checked reference in place of the
            // raw pointer and does nothing once the entry is gone.
            engine::Ref<engine::Transform> self(entry);
            button->onClick.AddListener([this, self] {
                if (self) Flip(self.get());
            });
        }
        if (tips) {
            tips->SetEnabled(true);
            tips->SetData(T(row.fish_name), T(row.description) + "\n", CaughtFishTip(row, *info));
        }
        if (button) button->SetInteractable(true);
        // The badge picture is chosen by how many goals are completed: two goals show Badge2.png,
        // none hides the badge.
        const int n = static_cast<int>(info->goalsCompleted.size());
        Show(entry, "badge", n > 0);
        if (n > 0) {
            Picture(entry, "badge", "Assets/Images/Score/Badge" + Id(n) + ".png", engine::Material::Default());
            if (info->newBadge) {
                if (auto* badge = Get<engine::Animation>(entry, "badge")) badge->Play();  // its stamp clip, when it has one
                if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(kStampSound, false, false);
                // Cleared in the shared collection entry, so the stamp and its sound play on the
                // first drawing and not again whenever the page is turned back.
                info->newBadge = false;
            }
        }
        Show(entry, "New", info->isNew);
        return;
    }
    // Revealed (a key without an entry) or unknown.
    Picture(entry, "fish", known ? FishPicture(row.id) : FishPicture(0), engine::Material::Silhouette(dark), dark);
    Show(entry, "fish", true);
    for (const char* part : {"fish_glitter", "btnReversal", "badge", "New"}) Show(entry, part, false);
    Label(entry, "name", "???");
    // A revealed fish can be pressed for its habits, which help in finding it; an unknown one
    // gives nothing away.
    if (button) button->SetInteractable(known);
    if (tips) {
        tips->SetEnabled(known);
        if (known) tips->SetData("???", T(TextKey("L_990120")), RevealedFishTip(row));
    }
}

// Lets SetFishItem do the common work, then overrides the parts that differ. The order matters:
// run first, these changes would be undone by SetFishItem.
void PageCataLog::SetMiracleItem(engine::Transform* entry, const Fg_fish& row) {
    if (!entry) return;
    SetFishItem(entry, row);
    Show(entry, "Rarity", false);
    Show(entry, "fish_glitter", false);
    Show(entry, "btnReversal", false);
    // SetFishItem adds a flip listener when glitter is unlocked. Miracle entries do not flip, so
    // it is taken off again.
    if (auto* button = entry->gameObject()->GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    bool known = false;
    const auto info = Entry(row.id, &known);
    // The badge here grades the heaviest catch instead of counting goals, so it shows for each
    // caught miracle fish, even with no goal completed.
    Show(entry, "badge", info != nullptr);
    if (info) {
        const FishScore score = Common::Instance()->GetFishScore(info->maxWeight, row);
        // Score values start from 0 and the picture numbers from 1: a score of 2 loads
        // iconScore03.png.
        Picture(entry, "badge", "Assets/Images/Score/iconScore0" + Id(static_cast<int>(score) + 1) + ".png",
                engine::Material::Default());
    }
}

// Expects a non-null entry; SetTreasurePage skips null ones. Unlike fish, a treasure has two
// looks: a key without an entry is drawn just like an unknown one, with no tooltip.
void PageCataLog::SetTreasureItem(engine::Transform* entry, const Fg_fish& row) {
    const int r = row.rare == 0 ? 1 : row.rare;
    Picture(entry, "Rarity", "Assets/Images/Quality/bgQuality_" + Id(r) + ".png", engine::Material::Default());
    auto* button = entry->gameObject()->GetComponent<engine::Button>();
    auto* tips = entry->gameObject()->GetComponent<ItemTipsBtn>();
    bool known = false;
    const auto info = Entry(row.id, &known);
    if (info) {
        Picture(entry, "fish", FishPicture(row.id), engine::Material::Default());
        Label(entry, "name", T(row.fish_name));
        if (tips) {
            tips->SetEnabled(true);
            tips->SetData(T(row.fish_name), T(row.description) + "\n", TreasureTip(row, *info));
        }
        if (button) button->SetInteractable(true);
        Show(entry, "New", info->isNew);
        return;
    }
    const engine::Color dark = WidgetColours::Of(Common::Instance()->GetDarkTextColorByFisnInfo(row.rare));
    Picture(entry, "fish", FishPicture(0), engine::Material::Silhouette(dark), dark);
    Label(entry, "name", "???");
    if (tips) tips->SetEnabled(false);
    if (button) button->SetInteractable(false);
    Show(entry, "New", false);
}

// A friend with all three keepsakes adds 0.04 + 3 * 0.02 = 0.1, so ten of those fill the bar. Each
// unlocked flag counts as 0 or 1 in the sum.
float PageCataLog::FriendsRate() {
    float rate = 0;
    for (const auto& [mapId, map] : Main::model()->mapModel.unlockMap) {
        (void)mapId;
        if (!map) continue;
        for (const auto& [npcId, npc] : map->unlockNpc) {
            (void)npcId;
            if (!npc || !Met(*npc)) continue;
            // NPCs not met yet are passed over above, so their keepsakes add nothing either.
            rate += 0.04f + 0.02f * (npc->item1Unlocked() + npc->item2Unlocked() + npc->item3Unlocked());
        }
    }
    return rate;
}

void PageCataLog::SetFriendPage() {
    SetBar(friendTitle.get(), FriendsRate());
    const int mapId = kMapBase + curPage;
    const auto* map = Main::model()->mapModel.unlockMap.find(mapId);
    const auto spot = ModelConfig::Spot(mapId);
    // These fields hold a friend's id with a level digit at the end, the form SetFriendCard builds
    // as id * 10 + level. Dividing by 10 drops the digit: 30012 gives 3001. A map without a config
    // row yields 0 for both.
    const int friends[2] = {spot ? spot->initial_friend / 10 : 0, spot ? spot->secondary_friend / 10 : 0};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* card = friendContent && friendContent->childCount() > i ? friendContent->GetChild(i) : nullptr;
        // Stays null when the map is locked, the NPC is not unlocked there or has not been met;
        // the card then shows its question mark.
        const NpcInfo* npc = nullptr;
        if (map && *map) {
            const auto* found = (*map)->unlockNpc.find(friends[i]);
            if (found && *found && Met(**found)) npc = found->get();
        }
        SetFriendCard(card, npc);
    }
}

void PageCataLog::SetFriendCard(engine::Transform* card, const NpcInfo* npc) {
    if (!card) return;
    Show(card, "npc", npc != nullptr);
    Show(card, "questionMark", npc == nullptr);
    if (!npc) return;
    const std::string id = Id(npc->id);
    Picture(card, "npc/Image", "Assets/Images/Friends/friend_" + id + ".png", engine::Material::Default());
    Label(card, "npc/name", T("L_" + id));
    Label(card, "npc/brief", T("L_" + id + "0"));
    // A friend at full level needs no more favour: its last pip is full.
    DialogCommon::SetFavorability(card->Find("npc/favorability"), *npc);
    auto* wish = Get<engine::Text>(card, "npc/wish/curWish");
    auto taskText = [](int taskId) {
        auto task = ModelConfig::Task(taskId);
        if (!task) return std::string();
        std::vector<std::string> params;
        for (const std::string& key : task->inquiry_text_param) params.push_back(T(key));
        return ScreenTexts::Translate(task->inquiry_text, params);
    };
    if (wish) {
        // A special task comes before the daily one, but just while specialDialog is 0. Otherwise
        // the daily task is shown, and with neither, a fixed text. The colour is set in each
        // branch because the label is reused from page to page.
        if (npc->specialTask != 0 && npc->specialDialog == 0) {
            wish->SetText(taskText(npc->specialTask));
            wish->color = kSpecialWish;
        } else if (npc->curDailyTask != 0) {
            wish->SetText(taskText(npc->curDailyTask));
            wish->color = kDailyWish;
        } else {
            wish->SetText(T(TextKey("L_990132")));
            wish->color = kNoWish;
        }
    }
    // Friend config rows are keyed by NPC id and level: for friend 3001, levels 2 and 4 are rows
    // 30012 and 30014.
    auto level2 = ModelConfig::Friend(npc->id * 10 + 2);
    auto level4 = ModelConfig::Friend(npc->id * 10 + 4);
    // One picture per keepsake slot, in the order of the unlocked flags below: the level 2 gift,
    // the first item required by the level 2 special task, and the level 4 gift. The middle one is
    // taken from the fish pictures, the other two from the items.
    std::string pictures[3];
    if (level2) pictures[0] = "Assets/Images/Items/item_" + Id(level2->gift) + ".png";
    if (level2) {
        auto task = ModelConfig::Task(level2->special_task);
        if (task && !task->requirements.empty()) pictures[1] = FishPicture(task->requirements[0]);
    }
    if (level4) pictures[2] = "Assets/Images/Items/item_" + Id(level4->gift) + ".png";
    const bool unlocked[3] = {npc->item1Unlocked(), npc->item2Unlocked(), npc->item3Unlocked()};
    engine::Transform* group = card->Find("npc/treasureGroup");
    for (int i = 0; group && i < 3 && i < group->childCount(); ++i) {
        engine::Transform* slot = group->GetChild(i);
        Show(slot, "icon", unlocked[i]);
        Show(slot, "QuestionMark", !unlocked[i]);
        if (unlocked[i]) Picture(slot, "icon", pictures[i], engine::Material::Default());
    }
}

void PageCataLog::Flip(engine::Transform* entry) {
    // The lookup creates an empty handle for a card flipped for the first time, hence the valid()
    // test. The handle is held by reference, so the assignment below stores the new routine in the
    // map.
    engine::RoutineHandle& running = flips_[entry->gameObject()->GetInstanceID()];
    if (running.valid() && running.IsRunning()) return;  // one flip at a time per card
    running = StartRoutine(FlipRoutine(engine::Ref<engine::Transform>(entry)));
}

// The card turns edge-on and back; the pictures swap once, as its width passes zero.
engine::Routine PageCataLog::FlipRoutine(engine::Ref<engine::Transform> entry) {
    float t = 0;
    float last = 1;
    while (t < kFlipSeconds && entry) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // Runs from 1 through 0 at half time to -1 at the end, and its absolute value is the
        // card's width. At 0.1 s of 0.3 s the angle is 60 degrees and the width 0.5. Capping t
        // keeps a long frame from turning past -1.
        const float turn = std::cos(3.14159265f * std::min(t, kFlipSeconds) / kFlipSeconds);
        engine::Vector3 s = entry->localScale();
        entry->SetLocalScale({std::fabs(turn), s.y, s.z});
        // True on the one frame where the sign changes. Comparing with the previous frame catches
        // the crossing even when no frame lands exactly on zero width.
        if ((turn <= 0) != (last <= 0)) {
            engine::GameObject* fish = Child(entry.get(), "fish");
            engine::GameObject* glitter = Child(entry.get(), "fish_glitter");
            if (fish && glitter) {
                const bool front = fish->activeSelf();
                fish->SetActive(!front);
                glitter->SetActive(front);
            }
        }
        last = turn;
    }
    // Frames may stop short of full width, so it is set exactly at the end. The entry is tested
    // again because it can be destroyed while the routine waits.
    if (entry) {
        engine::Vector3 s = entry->localScale();
        entry->SetLocalScale({1, s.y, s.z});
    }
}

std::string PageCataLog::WeatherList(const Fg_fish& row) {
    // A first value of 0 stands for the whole list and gives one fixed text; TimeList does the
    // same for its periods.
    if (row.WeatherLimitAt(0) == 0) return T(TextKey("L_990119"));
    std::vector<std::string> parts;
    for (int w : row.weather_limit) {
        const std::string key = TipLists::WeatherKey(w);
        parts.push_back(key.empty() ? "" : T(key));
    }
    return Joined(parts);
}

std::string PageCataLog::TimeList(const Fg_fish& row) {
    if (row.TimeLimitAt(0) == 0) return T(TextKey("L_990118"));
    std::vector<std::string> parts;
    for (int p : row.TimeBands()) {
        const std::string key = TipLists::PeriodKey(p);
        parts.push_back(key.empty() ? "" : T(key));
    }
    return Joined(parts);
}

std::string PageCataLog::BaitList(const Fg_fish& row) {
    std::vector<std::string> parts;
    for (int id : row.bait) parts.push_back(T("L_" + Id(id)));
    return Joined(parts);
}

// The best weight is coloured by the score it earns for this kind of fish, so the tooltip and the
// score agree. Level and habits come first through HabitLines, shared with the revealed tooltip,
// so the two cannot drift apart.
std::string PageCataLog::CaughtFishTip(const Fg_fish& row, const FishCataLogInfo& info) {
    const FishScore score = Common::Instance()->GetFishScore(info.maxWeight, row);
    const std::string colour = Hex(Common::Instance()->GetQualityTextColorByFishScore(score));
    std::string s = HabitLines(row);
    s += "\n" + T(TextKey("L_990107")) + " " + Id(row.price);
    s += "\n\n" + T(TextKey("L_990109")) + " <color=\"" + colour + "\">" + fmt::format("{:.2f}", info.maxWeight) + "KG  </color>";
    s += "\n" + T(TextKey("L_990110")) + " " + Id(info.gotNum);
    return s;
}

std::string PageCataLog::RevealedFishTip(const Fg_fish& row) { return "\n" + HabitLines(row); }

std::string PageCataLog::TreasureTip(const Fg_fish& row, const FishCataLogInfo& info) {
    std::string s = T(TextKey("L_990108")) + " " + Id(row.level) + "\n" + T(TextKey("L_990105")) + " " + T("L_" + Id(row.spot));
    // Task items end here, after the level and the spot.
    if (row.id >= kFirstTaskItem && row.id <= kLastTaskItem) return s;
    s += "\n" + T(TextKey("L_990107")) + " " + Id(row.price) + "\n\n" + T(TextKey("L_990110")) + " " + Id(info.gotNum);
    return s;
}

}  // namespace game
