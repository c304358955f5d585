// The basket pages' tests: a returning player whose basket the test fills, booted
// into the main scene, and the helpers that find a fish's row on a list page and
// click it by pointer.
#pragma once
#include <algorithm>
#include <set>
#include <vector>

#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/model/FishInfo.h"
#include "screens/pages/AutoSellingSetting.h"
#include "screens/pages/PageFishBasket.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"

class BasketTest : public MainSceneTest {
protected:
    BasketTest() { autoStart = false; }
    void TearDown() override {
        MainSceneTest::TearDown();
        game::PageFishBasket::curSelectedOrder = game::PageFishBasket::CatchOrder;
    }

    // A caught entry of the config row `id`, caught `minutesAgo` before the start.
    game::FishInfoPtr Entry(int id, float weight, int minutesAgo, bool locked = false) const {
        auto row = game::Main::config()->Fg_fish()->GetValue(id);
        auto fish = std::make_shared<game::FishInfo>(*row, weight, game::FishVersion::Normal);
        fish->getTime = startUnixMs - int64_t{minutesAgo} * 60'000;
        fish->isLocked = locked;
        fish->isNew = false;
        return fish;
    }

    // The loaded basket's entry saved as caught `minutesAgo` before the start (each
    // test gives its entries distinct times).
    game::FishInfoPtr Caught(int minutesAgo) const {
        for (const auto& f : model().backPackModel.fishBasket)
            if (f->getTime == startUnixMs - int64_t{minutesAgo} * 60'000) return f;
        ADD_FAILURE() << "no entry caught " << minutesAgo << " minutes before the start";
        return nullptr;
    }

    static game::HUD& Hud() {
        auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
        EXPECT_NE(hud, nullptr);
        return *hud;
    }

    template <class Page>
    Page* WaitPage(const std::string& address) {
        Page* page = nullptr;
        RunUntil(
            [&] {
                engine::GameObject* g = OpenPage(address);
                page = g ? g->GetComponent<Page>() : nullptr;
                return page && page->svl && !page->svl->itemDic.empty();
            },
            5.0);
        if (!page || page->svl->itemDic.empty())
            ADD_FAILURE() << address << (OpenPage(address) ? " shows no rows" : " did not open");
        RunSeconds(0.3);  // the list's glide
        return page;
    }

    game::AutoSellingSetting* WaitPopup() {
        game::AutoSellingSetting* popup = nullptr;
        RunUntil(
            [&] {
                engine::GameObject* g = OpenPage(paths().AutoSellingSetting);
                popup = g ? g->GetComponent<game::AutoSellingSetting>() : nullptr;
                return popup != nullptr;
            },
            5.0);
        return popup;
    }

    game::PageFishBasket* OpenBasketByHud() {
        Click(*Hud().btnFishBasket);
        return WaitPage<game::PageFishBasket>(paths().PageFishBasket);
    }

    // The row a list page shows for the entry, null when it is not shown.
    template <class Page>
    static engine::Transform* RowOf(const Page& page, const game::FishInfoPtr& fish) {
        for (const auto& [index, item] : page.svl->itemDic)
            if (item && item->activeSelf() && index < static_cast<int>(page.listed.size()) &&
                page.listed[static_cast<size_t>(index)] == fish)
                return item->transform();
        return nullptr;
    }
    template <class Page>
    void ClickRow(const Page& page, const game::FishInfoPtr& fish) {
        engine::Transform* row = RowOf(page, fish);
        ASSERT_NE(row, nullptr) << "no row shows the entry " << fish->fishCfgId;
        Click(*row->gameObject()->template GetComponent<engine::Button>());
    }
    static bool Shown(engine::Transform* row, const char* child) {
        engine::Transform* t = row ? row->Find(child) : nullptr;
        return t && t->gameObject()->activeSelf();
    }
    // The entries whose shown rows carry the selection mark.
    template <class Page>
    static std::set<game::FishInfo*> MarkedRows(const Page& page) {
        std::set<game::FishInfo*> out;
        for (const auto& [index, item] : page.svl->itemDic)
            if (item && item->activeSelf() && index < static_cast<int>(page.listed.size()) &&
                Shown(item->transform(), "select"))
                out.insert(page.listed[static_cast<size_t>(index)].get());
        return out;
    }
    static std::set<game::FishInfo*> Ids(const std::vector<game::FishInfoPtr>& list) {
        std::set<game::FishInfo*> out;
        for (const auto& f : list) out.insert(f.get());
        return out;
    }
    static bool InBasket(const game::FishInfoPtr& f) {
        const auto& b = model().backPackModel.fishBasket;
        return std::find(b.begin(), b.end(), f) != b.end();
    }

    // Every OnMoneyChange payload from now on.
    void RecordPayments() {
        game::Main::evtMgr()->On(
            game::EventType::OnMoneyChange,
            [this](game::ObjArray* d) { payments.push_back(game::ArgOr<int>(d, 0, -1)); },
            game::EventManager::Key{0xba5ce7});
    }
    std::vector<int> payments;
};
