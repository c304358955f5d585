// The page helpers on the running game: fish rows bound from basket entries, the
// clock and forecast lists, the quantity slider, commodity stock, row containers
// and tabs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Sprite.h"
#include "framework/model/BackPackModel.h"
#include "framework/model/ModelConfig.h"
#include "screens/widgets/CommodityStock.h"
#include "screens/widgets/FishRowBinder.h"
#include "screens/widgets/QuantitySlider.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/TabGroup.h"
#include "screens/widgets/TipLists.h"
#include "screens/widgets/WidgetColours.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"
#include "world/rules/Common.h"

namespace {

using engine::GameObject;
using engine::Transform;

GameObject* Node(const char* name, Transform* parent) {
    return GameObject::CreateWith<engine::RectTransform>(name, parent);
}
// A fish row as the pages' templates have it.
Transform* MakeFishRow(Transform* parent) {
    Transform* row = Node("row", parent)->transform();
    Node("Rarity", row)->AddComponent<engine::Image>();
    GameObject* fish = Node("fish", row);
    fish->AddComponent<engine::Image>();
    Node("rainbowGlitter", fish->transform());
    Node("glitter", fish->transform());
    Node("name", row)->AddComponent<engine::Text>();
    Node("weight", row)->AddComponent<engine::Text>();
    Node("price", Node("price", row)->transform())->AddComponent<engine::Text>();
    Node("score", row)->AddComponent<engine::Image>();
    return row;
}
template <class T>
T* At(Transform* row, const char* path) {
    return row->Find(path)->gameObject()->GetComponent<T>();
}
bool Shown(Transform* row, const char* path) { return row->Find(path)->gameObject()->activeSelf(); }
std::string Address(Transform* row, const char* path) {
    auto* image = At<engine::Image>(row, path);
    return image->sprite ? image->sprite->address : std::string();
}

class PageHelpers : public MainSceneTest {
protected:
    Transform* Canvas() { return engine::GameObject::FindObjectOfType<game::HUD>()->transform(); }
};

TEST_F(PageHelpers, FishRowsShowEachKindOfCatch) {
    struct Case {
        const char* what;
        int id;
        bool glitter;
        bool heaviest;  // the top of the kind's weight range (grade S), else its bottom
        game::FishRowStyle::NoGrade rule;
        bool rainbow, sparkle, graded;
    };
    using R = game::FishRowStyle::NoGrade;
    const Case cases[] = {
        {"normal", 10001, false, false, R::TrashTaskAndTreasure, false, false, true},
        {"glitter graded S", 10001, true, true, R::TrashTaskAndTreasure, true, false, true},
        {"glitter", 10001, true, false, R::TrashTaskAndTreasure, false, true, true},
        {"trash in the basket", 19901, false, false, R::TrashTaskAndTreasure, false, false, false},
        {"trash in the catch list keeps its grade", 19901, false, false, R::TaskOnly, false, false, true},
        {"task item", 18001, false, false, R::TaskOnly, false, false, false},
        {"treasure in the basket", 17001, false, false, R::TrashTaskAndTreasure, false, false, false},
        {"treasure in a tank pane", 17001, false, false, R::None, false, false, true},
    };
    game::Common& common = *game::Common::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cfg = game::ModelConfig::Fish(c.id);
        ASSERT_NE(cfg, nullptr);
        game::FishInfo fish(*cfg, c.heaviest ? cfg->weight[1] : cfg->weight[0],
                            c.glitter ? game::FishVersion::Glitter : game::FishVersion::Normal);
        fish.isTrash = c.id >= 19000;
        Transform* row = MakeFishRow(Canvas());
        game::FishRowStyle style;
        style.noGrade = c.rule;
        style.darkNameColour = true;
        game::FishRowBinder::Bind(row, fish, style);
        RunSeconds(0.2);  // the pictures arrive

        EXPECT_EQ(Shown(row, "fish/rainbowGlitter"), c.rainbow);
        EXPECT_EQ(Shown(row, "fish/glitter"), c.sparkle);
        const std::string picture =
            "Assets/Images/Fishs/fish_" + std::to_string(c.id) + (c.glitter ? "1.png" : ".png");
        EXPECT_EQ(Address(row, "fish"), picture);
        EXPECT_EQ(Address(row, "Rarity"), "Assets/Images/Quality/bgQuality_" + std::to_string(cfg->rare) + ".png");
        auto* name = At<engine::Text>(row, "name");
        EXPECT_FALSE(name->GetText().empty());
        EXPECT_NE(name->GetText(), cfg->fish_name) << "the name is translated";
        const engine::Color dark = game::WidgetColours::Of(common.GetDarkTextColorByFisnInfo(fish));
        EXPECT_EQ(name->color.r, dark.r);
        EXPECT_EQ(At<engine::Text>(row, "price/price")->GetText(), std::to_string(fish.price()));
        EXPECT_EQ(Shown(row, "score"), c.graded);
        auto* weight = At<engine::Text>(row, "weight");
        if (c.graded) {
            const game::FishScore grade = common.GetFishScore(fish);
            EXPECT_EQ(grade == game::FishScore::S, c.heaviest);
            char text[32];
            std::snprintf(text, sizeof text, "%.2fKG", fish.weight);
            EXPECT_EQ(weight->GetText(), text);
            EXPECT_EQ(weight->color.g, game::WidgetColours::Of(common.GetQualityTextColorByFishScore(grade)).g);
            EXPECT_EQ(Address(row, "score"),
                      "Assets/Images/Score/iconScore0" + std::to_string(static_cast<int>(grade) + 1) + ".png");
        } else {
            EXPECT_EQ(weight->GetText(), "");
        }
        GameObject::Destroy(row->gameObject());
    }
}

TEST_F(PageHelpers, ClockAndForecastListsFollowTheSpotAndTheBait) {
    // "period, weather" of the current hour and spot.
    const std::string line = game::TipLists::ClockLine();
    const size_t comma = line.find(", ");
    ASSERT_NE(comma, std::string::npos) << line;
    EXPECT_GT(comma, 0u);
    EXPECT_GT(line.size(), comma + 2) << "the spot's weather follows the period";

    const auto forecast = game::TipLists::WeatherForecast();
    ASSERT_FALSE(forecast.empty());
    for (size_t i = 0; i < forecast.size(); ++i) {
        EXPECT_EQ(forecast[i].weathers.size(), 4u);
        if (i) EXPECT_LT(forecast[i - 1].mapId, forecast[i].mapId);
    }

    ASSERT_TRUE(RunUntil([] { return game::Game::baitCfg != nullptr; }, 10.0)) << "the cat casts with a bait";
    const auto biting = game::TipLists::BitingFish();
    ASSERT_FALSE(biting.empty());
    for (const auto& fish : biting) {
        EXPECT_LE(fish->id, 17000);
        EXPECT_NE(std::find(fish->bait.begin(), fish->bait.end(), game::Game::baitCfg->id), fish->bait.end());
    }
    // Nothing caught yet: every name is hidden, in its rarity colour.
    const std::string text = game::TipLists::BitingText({biting.front()});
    EXPECT_EQ(text, game::TipLists::RarityTag(biting.front()->rare) + "???</color>");
    model().playerModel.collection.set(biting.front()->id, std::make_shared<game::FishCataLogInfo>(false, 1.f));
    EXPECT_EQ(game::TipLists::BitingText({biting.front()}).find("???"), std::string::npos);

    game::Game::baitCfg = nullptr;  // before the first cast
    EXPECT_TRUE(game::TipLists::BitingFish().empty());
    EXPECT_EQ(game::TipLists::BitingText({}), "");
}

TEST_F(PageHelpers, RowContainersCloneHideAndKeepOneListenerAndTabsSwap) {
    Transform* container = Node("content", Canvas())->transform();
    Node("template", container)->AddComponent<engine::Button>();
    std::vector<int> clicked;
    auto fill = [&](int count) {
        ASSERT_TRUE(game::RowFiller::Fill(container, count, [&](Transform* row, int i) {
            game::RowFiller::SetClick(row, [&clicked, i] { clicked.push_back(i); });
        }));
    };
    fill(3);
    fill(2);  // filled again: still one listener per row
    ASSERT_EQ(container->childCount(), 4);
    EXPECT_TRUE(container->GetChild(2)->gameObject()->activeSelf());
    EXPECT_FALSE(container->GetChild(3)->gameObject()->activeSelf()) << "rows past the list are hidden";
    container->GetChild(2)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_FALSE(game::RowFiller::Fill(Node("empty", Canvas())->transform(), 2, [](Transform*, int) {}));

    auto selected = engine::Textures::SpriteOf(engine::Textures::Solid(4, 4, {1, 0, 0, 1}));
    auto plain = engine::Textures::SpriteOf(engine::Textures::Solid(4, 4, {0, 0, 1, 1}));
    auto tab = [&](const char* name) {
        GameObject* g = Node(name, Canvas());
        g->AddComponent<engine::Image>();
        auto* b = g->AddComponent<engine::Button>();
        static_cast<engine::RectTransform*>(g->transform())->SetAnchoredPosition({528, 40});
        return b;
    };
    engine::Button* a = tab("tabA");
    engine::Button* b = tab("tabB");
    game::TabGroup tabs(selected, plain, 543, 528);
    tabs.Select(a);
    tabs.Select(b);
    auto look = [](engine::Button* t) {
        return std::make_tuple(t->GetComponent<engine::Image>()->sprite,
                               static_cast<engine::RectTransform*>(t->transform())->anchoredPosition().x, t->interactable());
    };
    EXPECT_EQ(look(a), std::make_tuple(plain, 528.f, true));
    EXPECT_EQ(look(b), std::make_tuple(selected, 543.f, false));
    EXPECT_EQ(static_cast<engine::RectTransform*>(b->transform())->anchoredPosition().y, 40.f);
    EXPECT_EQ(tabs.current(), b);
}

TEST(QuantitySlider, EveryQuantityComesBackAsItself) {
    for (int maxNum = 1; maxNum <= 2000; ++maxNum)
        for (int q = 1; q <= maxNum; ++q)
            ASSERT_EQ(game::QuantitySlider::Quantity(game::QuantitySlider::Position(q, maxNum), maxNum), q)
                << "maxNum " << maxNum;
    struct Case {
        int maxNum;
        float value;
        int quantity;
        float snapped;
    };
    for (const Case& c : {Case{25, 0.5f, 13, 0.5f}, Case{5, 0.3f, 2, 0.25f}, Case{1, 0.7f, 1, 0.f}, Case{5, 1.f, 5, 1.f},
                          Case{5, 0.f, 1, 0.f}}) {
        GameObject* g = GameObject::CreateDetachedWith<engine::RectTransform>("slider").release();
        auto* slider = g->AddComponent<engine::Slider>();
        int heard = 0;
        slider->onValueChanged.AddListener([&](float) { ++heard; });
        EXPECT_EQ(game::QuantitySlider::Snap(slider, c.value, c.maxNum), c.quantity);
        EXPECT_FLOAT_EQ(slider->value(), c.snapped);
        EXPECT_EQ(heard, 0) << "snapping does not call the slider's listeners";
        delete g;
    }
}

TEST(CommodityStock, RemainingSoldOutAndPressable) {
    struct Case {
        const char* what;
        int stock;
        bool banned;
        int countThisHour;  // -1: no count yet
        int remaining;
        bool soldOut;
    };
    for (const Case& c : {Case{"unlimited", -1, false, -1, 0, false}, Case{"one-time", 0, false, -1, 0, false},
                          Case{"one-time bought", 0, true, -1, 0, true}, Case{"hourly, fresh hour", 5, false, -1, 5, false},
                          Case{"hourly, two bought", 5, false, 3, 3, false}, Case{"hourly, all bought", 5, false, 0, 0, true},
                          Case{"hourly, withdrawn", 5, true, 3, 0, true}}) {
        SCOPED_TRACE(c.what);
        game::BackPackModel backPack;
        game::Fg_commodity row;
        row.id = 5001;
        row.stock = c.stock;
        if (c.banned) game::CommodityStock::Ban(backPack, row.id);
        game::CommodityStock::Ban(backPack, 5002);
        game::CommodityStock::Ban(backPack, 5002);
        if (c.countThisHour >= 0) backPack.propShopStock.set(row.id, c.countThisHour);
        EXPECT_EQ(game::CommodityStock::Remaining(backPack, row), c.remaining);
        EXPECT_EQ(game::CommodityStock::SoldOut(backPack, row), c.soldOut);
        EXPECT_EQ(game::CommodityStock::Pressable(backPack, row), !c.soldOut);
        EXPECT_EQ(std::count(backPack.banRefreshItem.begin(), backPack.banRefreshItem.end(), 5002), 1);
    }
}

}  // namespace
