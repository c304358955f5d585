/*
 * Fills the tool box from the backpack and player models and writes the player's choices back to
 * them. OnFirstFrame opens the gear tab; a tab click goes through SelectTab, which stores
 * curSelectBtn, shows that tab's body and calls SetUI to fill it. Rows are reused between fills,
 * so a fill has to reset what an earlier one left on them. A click on a bait or decoration changes
 * the model, sends an event and refills the tab, while a click on an item opens the use-item
 * popup. OnShow and OnHide must stay paired, as they add and remove the same listeners.
 */
#include "screens/pages/PageToolBox.h"

#include <algorithm>
#include <vector>

#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

// The value of an item's function that sends a held prop to the chum grid of the gear tab; props
// with another value go to the props list.
constexpr int kChumFunction = 4;
// Hats are ids 7150 to 7159. SetDec builds their records from these two numbers instead of reading
// catDecHold.
constexpr int kFirstHat = 7150, kHatCount = 10;

engine::Transform* Find(engine::GameObject* root, const std::string& path) {
    return root ? root->transform()->Find(path) : nullptr;
}

// Gives null when the row, the named child or its component is missing, so the setters below skip
// parts that a row layout lacks.
template <class T>
T* Child(engine::Transform* row, const std::string& name) {
    engine::Transform* t = row ? row->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The label is switched on or off at each call, so one hidden by an earlier fill of the same row
// comes back when `shown` is true.
void SetText(engine::Transform* row, const std::string& name, const std::string& text, bool shown = true) {
    if (auto* label = Child<engine::Text>(row, name)) {
        label->gameObject()->SetActive(shown);
        label->SetText(text);
    }
}

void SetPicture(engine::Transform* row, int id) {
    if (auto* image = Child<engine::Image>(row, "fish")) ScreenImages::Set(image, "Assets/Images/Items/item_" + std::to_string(id) + ".png");
}

// The "earnings" mark and the tint of the row in use.
void MarkSelected(engine::Transform* row, bool selected) {
    // Both states are written, since a reused row may still carry the mark and tint of the entry
    // it showed before. The row itself must not be null.
    if (engine::Transform* mark = row->Find("earnings")) mark->gameObject()->SetActive(selected);
    if (auto* image = row->gameObject()->GetComponent<engine::Image>())
        image->color = selected ? PageToolBox::kSelectedTint : engine::Color::white();
}

void SetTips(engine::Transform* row, const Fg_item& item) {
    if (auto* tips = row->gameObject()->GetComponent<ItemTipsBtn>())
        tips->SetData(ScreenTexts::Translate(item.name), ScreenTexts::Translate(item.description));
}

// The slot of the cat's decoration set that a decoration type fills (null for none).
int* Slot(CatDecorationSet& set, int type) {
    switch (type) {
        case 1: return &set.catDecBack;
        case 2: return &set.catDecFront;
        case 3: return &set.catDecMiddle;
        case 4: return &set.catDecBasket;
        // Type 5, the hat, has no slot here: it is read through catDecHat() and written through
        // SetCatDecHat(), so callers handle it before they use the pointer.
        default: return nullptr;
    }
}

// The type must be 1 to 5, because the result of Slot is dereferenced untested. The const_cast
// only lets Slot serve a read; nothing is written through it.
int SlotValue(const CatDecorationSet& set, int type) {
    if (type == 5) return set.catDecHat();
    return *Slot(const_cast<CatDecorationSet&>(set), type);
}

// Splits propHold in two: chum when `chum` is true, the other props when it is false. Ids without
// a config row are left out, and the result keeps the order of the map.
std::vector<std::shared_ptr<const Fg_item>> HeldItems(bool chum) {
    std::vector<std::shared_ptr<const Fg_item>> out;
    for (const auto& [id, count] : Main::model()->backPackModel.propHold) {
        (void)count;
        auto row = ModelConfig::Item(id);
        if (row && (row->function == kChumFunction) == chum) out.push_back(row);
    }
    return out;
}

int Held(const engine::OrderedMap<int, int>& hold, int id) {
    const int* n = hold.find(id);
    return n ? *n : 0;
}

}  // namespace

// Points the clone's references at its own children instead of the template's. A new Ref to an
// object inside the page needs a line here too.
void PageToolBox::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnBait);
    ctx.Remap(btnProp);
    ctx.Remap(btnDec);
    ctx.Remap(gearContent);
    ctx.Remap(propSvl);
    ctx.Remap(decContent);
    ctx.Remap(curSelectBtn);
}

void PageToolBox::OnFirstFrame() {
    BaseScriptPopup::OnFirstFrame();
    // The tab group must exist before the click below, which selects a tab through it.
    tabs_ = TabGroup(selectBG, noSelectBg, kTabSelectedX, kTabRestX);
    OnClickBtnBait();
}

void PageToolBox::OnShow() {
    BaseScriptPopup::OnShow();
    // The listeners are registered under `this`, the key by which OnHide takes them off again.
    Main::evtMgr()->On(EventType::OnBaitNumChange, [this](ObjArray* d) { OnRefresh(d); }, this);
    Main::evtMgr()->On(EventType::OnRefreshPageToolBox, [this](ObjArray* d) { OnRefresh(d); }, this);
    if (btnBait) btnBait->onClick.AddListener(this, &PageToolBox::OnClickBtnBait);
    if (btnProp) btnProp->onClick.AddListener(this, &PageToolBox::OnClickBtnProp);
    if (btnDec) btnDec->onClick.AddListener(this, &PageToolBox::OnClickBtnDec);
}

void PageToolBox::OnHide() {
    BaseScriptPopup::OnHide();
    Main::evtMgr()->Off(EventType::OnBaitNumChange, this);
    Main::evtMgr()->Off(EventType::OnRefreshPageToolBox, this);
    if (btnBait) btnBait->onClick.RemoveListener(this, &PageToolBox::OnClickBtnBait);
    if (btnProp) btnProp->onClick.RemoveListener(this, &PageToolBox::OnClickBtnProp);
    if (btnDec) btnDec->onClick.RemoveListener(this, &PageToolBox::OnClickBtnDec);
}

// Only the gear and props tabs show counts, so the decoration tab is not refilled on these events.
void PageToolBox::OnRefresh(ObjArray*) {
    if (curSelectBtn.get() == btnBait.get() || curSelectBtn.get() == btnProp.get()) SetUI();
}

void PageToolBox::SelectTab(engine::Button* tab) {
    tabs_.Select(tab);
    // Must be stored before SetUI runs, since SetUI picks the tab to fill by comparing this
    // reference with the three buttons.
    curSelectBtn = tab;
    if (gearContent) gearContent->SetActive(tab == btnBait.get());
    if (propSvl) {
        // The props tab is the list's parent object, so that is what gets switched, not the list
        // itself.
        if (engine::Transform* parent = propSvl->transform()->parent()) parent->gameObject()->SetActive(tab == btnProp.get());
    }
    if (decContent) decContent->SetActive(tab == btnDec.get());
    SetUI();
}

void PageToolBox::OnClickBtnBait() { SelectTab(btnBait.get()); }
void PageToolBox::OnClickBtnProp() { SelectTab(btnProp.get()); }
void PageToolBox::OnClickBtnDec() { SelectTab(btnDec.get()); }

void PageToolBox::SetUI() {
    if (!curSelectBtn) return;
    if (curSelectBtn.get() == btnBait.get()) SetGear();
    else if (curSelectBtn.get() == btnProp.get()) SetProp();
    else if (curSelectBtn.get() == btnDec.get()) SetDec();
}

// The answer depends on the map the player is on, so the order of the baits and which of them can
// be pressed change with it.
bool PageToolBox::IsBaitUsable(const Fg_bait& bait) {
    const int spot = Main::model()->mapModel.curMapId();
    return std::find(bait.spot_usable.begin(), bait.spot_usable.end(), spot) != bait.spot_usable.end();
}

// With baits 3, 5 and 8 held and only 5 and 8 usable on this map, the order is 5, 8, 3.
bool PageToolBox::SortBait(const Fg_bait& a, const Fg_bait& b) {
    const bool ua = IsBaitUsable(a), ub = IsBaitUsable(b);
    if (ua != ub) return ua;
    return a.id < b.id;
}

bool PageToolBox::SortItem(const Fg_item& a, const Fg_item& b) { return a.order < b.order; }

void PageToolBox::SetGear() {
    BackPackModel& pack = Main::model()->backPackModel;
    std::vector<std::shared_ptr<const Fg_bait>> baits;
    // Adds a bait once and skips ids without a config row. The check for a repeated id matters
    // because the free bait is added by hand and may also be in baitHold.
    auto addBait = [&](int id) {
        auto row = ModelConfig::Row<Fg_bait>(id);
        if (!row) return;
        for (const auto& b : baits)
            if (b->id == id) return;
        baits.push_back(row);
    };
    // Added whether or not the backpack holds it, so the player can pick the free bait even with
    // an empty baitHold.
    addBait(Consts::FREE_BAIT);
    for (const auto& [id, count] : pack.baitHold) {
        (void)count;
        addBait(id);
    }
    std::sort(baits.begin(), baits.end(), [](const auto& a, const auto& b) { return SortBait(*a, *b); });
    if (engine::Transform* layout = Find(gearContent.get(), "mask/Content/Layout1"))
        RowFiller::Fill(layout, static_cast<int>(baits.size()), [&](engine::Transform* row, int i) { SetBaitItem(row, baits[i]); });
    const auto chum = HeldItems(true);
    if (engine::Transform* layout = Find(gearContent.get(), "mask/Content/Layout2"))
        RowFiller::Fill(layout, static_cast<int>(chum.size()), [&](engine::Transform* row, int i) { SetChumItem(row, chum[i]); });
}

void PageToolBox::SetBaitItem(engine::Transform* row, const std::shared_ptr<const Fg_bait>& bait) {
    const BackPackModel& pack = Main::model()->backPackModel;
    const bool free = bait->id == Consts::FREE_BAIT;
    // The free bait is not counted, so its label is emptied and hidden.
    SetText(row, "count", free ? "" : std::to_string(Held(pack.baitHold, bait->id)), !free);
    SetText(row, "name", ScreenTexts::Translate(bait->name));
    SetPicture(row, bait->id);
    RowFiller::SetClick(row, [this, bait] { OnClickBaitItem(bait); });
    // A bait that does not work on this map stays listed but cannot be pressed.
    if (auto* button = row->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(IsBaitUsable(*bait));
    auto inUse = Main::model()->playerModel.baitCfg();
    MarkSelected(row, inUse && inUse->id == bait->id);
}

void PageToolBox::SetChumItem(engine::Transform* row, const std::shared_ptr<const Fg_item>& item) {
    SetText(row, "count", std::to_string(Held(Main::model()->backPackModel.propHold, item->id)));
    SetText(row, "name", ScreenTexts::Translate(item->name));
    SetTips(row, *item);
    SetPicture(row, item->id);
    RowFiller::SetClick(row, [this, item] { OnClickItem(item); });
    // Chum is used through the popup and never stays in use, so the mark is cleared.
    MarkSelected(row, false);
}

void PageToolBox::SetProp() {
    if (!propSvl) return;
    auto props = HeldItems(false);
    // SortItem compares the order field alone; the stable sort keeps items of equal order as
    // HeldItems returned them.
    std::stable_sort(props.begin(), props.end(), [](const auto& a, const auto& b) { return SortItem(*a, *b); });
    propSvl->SetData<std::shared_ptr<const Fg_item>>(
        [this](engine::Transform* row, const std::shared_ptr<const Fg_item>& item, int index) { SetPropItem(row, item, index); },
        props);
}

void PageToolBox::SetPropItem(engine::Transform* row, const std::shared_ptr<const Fg_item>& item, int) {
    const bool stackable = item->stackable == 1;
    SetText(row, "count", stackable ? std::to_string(Held(Main::model()->backPackModel.propHold, item->id)) : "", stackable);
    SetText(row, "name", ScreenTexts::Translate(item->name));
    SetTips(row, *item);
    SetPicture(row, item->id);
    if (item->use_pattern == 1) {
        RowFiller::SetClick(row, [this, item] { OnClickItem(item); });
    } else if (auto* button = row->gameObject()->GetComponent<engine::Button>()) {
        // The list recycles its rows, so the handler of the item shown before has to go, or a
        // click here would open the popup for that item.
        button->onClick.RemoveAllListeners();
    }
}

void PageToolBox::SetDec() {
    BackPackModel& pack = Main::model()->backPackModel;
    const CatDecorationSet& worn = *pack.curCatDec;
    engine::GameObject* root = decContent.get();
    const std::string plain = ScreenTexts::Translate(TextKey("L_990511"));
    // Indexed by type - 1: types 1 to 3 share one word and differ by their number, while types 4
    // and 5 have texts of their own.
    const std::string titles[5] = {plain + " 1", plain + " 2", plain + " 3", ScreenTexts::Translate(TextKey("L_990201")),
                                   ScreenTexts::Translate(TextKey("L_990606"))};
    for (int type = 1; type <= 5; ++type) {
        if (engine::Transform* title = Find(root, "mask/Content/title" + std::to_string(type))) {
            engine::Text* label = title->gameObject()->GetComponent<engine::Text>();
            // The text may sit on a child of the title; `true` makes the search include inactive
            // children.
            if (!label) label = title->gameObject()->GetComponentInChildren<engine::Text>(true);
            if (label) label->SetText(titles[type - 1]);
        }
    }
    // Slots 1 to 4: child 0 is the "none" entry, then the owned decorations in order.
    std::vector<int> next(6, 1);
    for (int type = 1; type <= 4; ++type) {
        engine::Transform* layout = Find(root, "mask/Content/Layout" + std::to_string(type));
        if (!layout || layout->childCount() == 0) continue;
        // Rows of an earlier fill are hidden first, so a shorter list leaves no old entries on
        // show.
        for (int i = 1; i < layout->childCount(); ++i) layout->GetChild(i)->gameObject()->SetActive(false);
        // The "none" entry is a blank record that carries just its type, so its click takes the
        // same path as a real decoration. A slot value of 0 marks it as the one in use.
        auto none = std::make_shared<Fg_catdec>();
        none->type = type;
        engine::Transform* row = layout->GetChild(0);
        RowFiller::SetClick(row, [this, none] { OnClickDecItem(none); });
        MarkSelected(row, SlotValue(worn, type) == 0);
    }
    for (int id : pack.catDecHold) {
        auto dec = ModelConfig::Row<Fg_catdec>(id);
        if (!dec || dec->type < 1 || dec->type > 4) continue;
        engine::Transform* layout = Find(root, "mask/Content/Layout" + std::to_string(dec->type));
        if (!layout) continue;
        // Each type has its own counter, starting at 1, so the index passed starts at 0. Held
        // decorations of types 2, 1, 2 get the indices 0, 0 and 1, the last one being the second
        // of its type.
        SetDecItem(RowFiller::Row(layout, next[dec->type]++ - 1 + 0), dec, SlotValue(worn, dec->type) == id);
    }
    if (engine::Transform* hats = Find(root, "mask/Content/Layout5")) {
        for (int i = 0; i < kHatCount; ++i) {
            // The hat's record is made up here: for i = 3 it has the id 7153 and the text key
            // "L_7153".
            auto hat = std::make_shared<Fg_catdec>();
            hat->id = kFirstHat + i;
            hat->name = "L_" + std::to_string(hat->id);
            hat->type = 5;
            while (hats->childCount() <= i) RowFiller::Row(hats, hats->childCount() - 1);
            engine::Transform* row = hats->GetChild(i);
            row->gameObject()->SetActive(true);
            SetDecItem(row, hat, worn.catDecHat() == hat->id);
        }
    }
    // The groups may have gained or lost rows, so the layout is rebuilt at once instead of waiting
    // for the next pass.
    if (engine::Transform* content = Find(root, "mask/Content"))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>(content));
}

void PageToolBox::SetDecItem(engine::Transform* row, const std::shared_ptr<const Fg_catdec>& dec, bool selected) {
    SetText(row, "name", ScreenTexts::Translate(dec->name));
    SetPicture(row, dec->id);
    RowFiller::SetClick(row, [this, dec] { OnClickDecItem(dec); });
    MarkSelected(row, selected);
}

void PageToolBox::OnClickBaitItem(const std::shared_ptr<const Fg_bait>& bait) {
    Main::model()->playerModel.baitId = bait->id;
    // Sent although no count has changed: listeners learn of the new bait by it, this page
    // included through OnRefresh.
    Main::evtMgr()->Send(EventType::OnBaitNumChange);
    SetGear();
}

void PageToolBox::OnClickItem(const std::shared_ptr<const Fg_item>& item) {
    Main::popMgr()->OpenPopup(Main::prefabPaths()->PageUseItem, ObjArray{item});
}

void PageToolBox::OnClickDecItem(const std::shared_ptr<const Fg_catdec>& dec) {
    CatDecorationSet& worn = *Main::model()->backPackModel.curCatDec;
    if (dec->type >= 1 && dec->type <= 5) {
        // A click on the piece already worn ends here, with no event and no refill.
        if (SlotValue(worn, dec->type) == dec->id) return;
        if (dec->type == 5) worn.SetCatDecHat(dec->id);
        else *Slot(worn, dec->type) = dec->id;
    }
    // Sent after the slot is written, so a listener that reads curCatDec finds the new piece.
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{std::shared_ptr<const Fg_catdec>(dec)});
    SetDec();
}

}  // namespace game
