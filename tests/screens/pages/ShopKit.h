// The fixture of the shop page tests: the booted main scene, the shop opened by
// clicking the camp's stall, rows found by their commodity's name, and commodity
// rows edited for one test (put back in TearDown).
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "framework/config/ConfigDataMan.h"
#include "screens/pages/PageShop.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/Campsite.h"
#include "world/camp/HUD.h"

class ShopPageTest : public MainSceneTest {
protected:
    static constexpr int64_t kHourMs = 3600000;
    static constexpr int64_t kFirstHour = 1782900000000;  // a UTC hour boundary

    ShopPageTest() { startUnixMs = kFirstHour + 20 * 60000; }
    void TearDown() override {
        for (auto& [row, was] : edited_) *row = was;
        edited_.clear();
        MainSceneTest::TearDown();
    }

    game::PageShop* Open() {
        auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
        EXPECT_NE(hud, nullptr);
        if (!hud) return nullptr;
        Click(*hud->btnCampsite);
        EXPECT_TRUE(RunUntil([hud] { return hud->btnCloseCampsite->gameObject()->activeInHierarchy(); }, 5.0));
        RunSeconds(1.0);
        auto* site = engine::GameObject::FindObjectOfType<game::Campsite>();
        EXPECT_NE(site, nullptr);
        if (!site) return nullptr;
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(site->clickItemContent->Find("shop")->position());
        Click(engine::Vector2{at.x, at.y});
        EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().PageShop) != nullptr; }, 5.0)) << LogTail();
        RunSeconds(0.2);
        engine::GameObject* page = OpenPage(paths().PageShop);
        return page ? page->GetComponent<game::PageShop>() : nullptr;
    }

    static std::shared_ptr<const game::Fg_commodity> Commodity(int id) {
        return game::Main::config()->Fg_commodity()->GetValue(id);
    }
    // Changes a commodity row of the loaded table for this test.
    void EditRow(int id, const std::function<void(game::Fg_commodity&)>& edit) {
        auto* row = const_cast<game::Fg_commodity*>(Commodity(id).get());
        ASSERT_NE(row, nullptr) << id;
        edited_.emplace_back(row, *row);
        edit(*row);
    }
    static std::string NameOf(int id) { return game::ScreenTexts::Translate(Commodity(id)->name); }
    // The row showing commodity `id`'s name (null when it is not listed).
    static engine::Transform* RowOf(engine::Transform* group, int id) {
        for (engine::Transform* row : Rows(group))
            if (TextOf(row, "name") == NameOf(id)) return row;
        return nullptr;
    }
    static std::vector<std::string> Names(engine::Transform* group) {
        std::vector<std::string> out;
        for (engine::Transform* row : Rows(group)) out.push_back(TextOf(row, "name"));
        return out;
    }

private:
    std::vector<std::pair<game::Fg_commodity*, game::Fg_commodity>> edited_;
};
