// The HUD's clock tip and fish forecast in the main scene, by pointer.
#include <memory>

#include "framework/config/ConfigDataMan.h"
#include "framework/model/FishCataLogInfo.h"
#include "screens/dialogs/ClockTips.h"
#include "screens/dialogs/ItemTips.h"
#include "screens/widgets/TipLists.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"
#include "world/time/GameTime.h"

namespace {
using game::TipLists;

// Starts the main scene with a prepared save, then checks the HUD's clock tip and fish forecast
// against what TipLists and GameTime answer for the same moment. Start stores the save edit and
// boots the game, HoldOnClock leaves the pointer pressed on the clock, and Release lifts it again.
// The tests boot the game once per table row, so a row that runs to its end calls TearDown before
// the next Start.
class ClockTipsTest : public MainSceneTest {
protected:
    // The constructor runs before gtest's SetUp, so the flag is already off by then and the test
    // chooses through Start when the game begins and with which save.
    ClockTipsTest() { autoStart = false; }

    void Start(bool forecastProp, std::vector<int> extraMaps) {
        // The edit is set before StartGame. It captures by value because it is kept beyond this
        // call, when references to the parameters would dangle.
        EditSave = [=](game::Model& m) {
            // The HUD shows its clock with the clock prop 6008 or the forecast prop.
            m.backPackModel.propHold.set(forecastProp ? game::ClockTips::kForecastProp : 6008, 1);
            for (int id : extraMaps) m.mapModel.unlockMap.set(id, std::make_shared<game::MapInfo>(id));
        };
        StartGame();
    }
    game::HUD* Hud() { return engine::GameObject::FindObjectOfType<game::HUD>(); }
    game::ClockTips* Clock() { return Hud()->btnClock->GetComponent<game::ClockTips>(); }
    // Hovers the clock and holds the pointer down on it until the tip shows.
    game::ItemTips* HoldOnClock() {
        const engine::Vector2 at = ScreenMiddle(*Hud()->btnClock);
        PointerMove(at);
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        RunSeconds(0.6);
        game::ClockTips* clock = Clock();
        // Gives null when the tip is absent or inactive. The button is still down on return, so
        // the caller has to call Release.
        return clock->showTips && clock->showTips->activeInHierarchy() ? clock->showTips->GetComponent<game::ItemTips>()
                                                                      : nullptr;
    }
    void Release() {
        engine::Input::Inject(engine::InputEvent::MouseUp(ScreenMiddle(*Hud()->btnClock)));
        // The injected event needs a frame to be processed before the tip's state is read.
        engine::Engine::Step();
    }
};

// The English texts of the periods and weathers.
std::string Period(int hour) {
    static const char* names[] = {"Morning", "Daytime", "Evening", "Night"};
    // PeriodOf counts from 1, so 1 is Morning at index 0 and 4 is Night at index 3.
    return names[TipLists::PeriodOf(hour) - 1];
}
std::string WeatherName(int weather) {
    static const char* names[] = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing sea"};
    // Weathers count from 1 as well: 3 is Rainy at index 2. A 0 has no name here.
    return names[weather - 1];
}

TEST_F(ClockTipsTest, HoldingTheClockShowsPeriodAndWeatherAndTheForecastOncePropHeld) {
    struct Case {
        const char* name;
        bool forecastProp;
        std::vector<int> extraMaps;
    };
    // The first case unlocks an extra map but lacks the prop, which shows that maps alone do not
    // open the forecast section.
    const Case cases[] = {
        {"no forecast prop", false, {2002}},
        {"forecast prop, one spot", true, {}},
        {"forecast prop, three spots", true, {2003, 2002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.forecastProp, c.extraMaps);
        game::ItemTips* tip = HoldOnClock();
        ASSERT_NE(tip, nullptr) << LogTail();
        game::GameTime& clock = *game::GameTime::Instance();
        // The expected weather is that of the current map at the current game time, so the check
        // does not depend on the hour at which the game starts.
        const int weather = clock.GetCurWeather(*model().mapModel.curMapInfo()->mapCfg());
        EXPECT_EQ(tip->nameText->GetText(), Period(clock.gameHour) + ", " + WeatherName(weather));

        engine::Transform* section = tip->transform()->Find("weatherForecast");
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->gameObject()->activeSelf(), c.forecastProp);
        if (c.forecastProp) {
            const auto forecast = TipLists::WeatherForecast();
            // One entry for the starting spot and one for each extra map: {2003, 2002} gives
            // three.
            ASSERT_EQ(static_cast<int>(forecast.size()), 1 + static_cast<int>(c.extraMaps.size()));
            ASSERT_EQ(section->childCount(), static_cast<int>(forecast.size()));
            for (int j = 0; j < section->childCount(); ++j) {
                engine::Transform* row = section->GetChild(j);
                // A row's first child is the spot's name, looked up under "L_" and the map id; its
                // four pictures sit under days as weather0 to weather3.
                EXPECT_EQ(row->GetChild(0)->gameObject()->GetComponent<engine::Text>()->GetText(),
                          game::Main::config()->Fg_language()->GetLanguageText("L_" + std::to_string(forecast[j].mapId)));
                for (int i = 0; i < 4; ++i) {
                    auto* picture = row->Find("days/weather" + std::to_string(i))->gameObject()->GetComponent<engine::Image>();
                    EXPECT_EQ(picture->sprite ? picture->sprite->address : std::string(), TipLists::WeatherPicture(forecast[j].weathers[i])) << j << "," << i;
                }
            }
        }
        if (c.forecastProp && !c.extraMaps.empty()) {
            const engine::Capture shot = Screenshot("hud_clock_tip");
            // The dark tip panel with its light name line, beside the clock.
            // At the game's canvas size a reference unit is a pixel.
            const engine::Vector2 middle = ScreenMiddle(*tip->nameText);
            const engine::Vector2 size = static_cast<engine::RectTransform*>(tip->nameText->transform())->size();
            int light = 0, dark = 0;
            for (int y = int(middle.y - size.y / 2); y < int(middle.y + size.y / 2); ++y)
                for (int x = int(middle.x - size.x / 2); x < int(middle.x + size.x / 2); ++x) {
                    // Screen y counts from the bottom and capture rows from the top: in a capture
                    // 720 rows high, y = 700 reads row 19.
                    engine::Color32 p = shot.At(x, shot.height - 1 - y);
                    // Each comparison adds 0 or 1. Pixels between the two limits, such as the
                    // blended edges of letters, count as neither.
                    light += p.r > 200 && p.g > 200 && p.b > 200;
                    dark += p.r < 90 && p.g < 90 && p.b < 90;
                }
            EXPECT_GT(light, 60) << "the name line is drawn";
            EXPECT_GT(dark, light) << "on the dark panel";
        }
        Release();
        EXPECT_FALSE(Clock()->showTips->activeSelf()) << "the release hides the tip";
        // Called by hand so that the next row boots afresh. gtest calls it once more after the
        // test body, so TearDown has to bear a second call.
        TearDown();
    }
}

TEST_F(ClockTipsTest, UsingTheForecastPropListsTheFishBitingNow) {
    struct Case {
        const char* name;
        bool withBait;
    };
    for (const Case& c : {Case{"bait in use", true}, Case{"no bait yet", false}}) {
        SCOPED_TRACE(c.name);
        Start(false, {});
        game::HUD* hud = Hud();
        ASSERT_FALSE(hud->fishForecast->activeSelf());
        // The bait is static and is cleared after the start but before BitingFish is asked, so the
        // expected list and the HUD both work without bait.
        if (!c.withBait) game::Game::baitCfg = nullptr;
        const auto biting = TipLists::BitingFish();
        if (c.withBait) ASSERT_GE(biting.size(), 2u) << "the first spot's pool with the first bait";
        // The first is caught, the others not.
        if (!biting.empty()) model().playerModel.collection.set(biting[0]->id, std::make_shared<game::FishCataLogInfo>(false, 1.f));
        // The event is sent directly with the prop's id, without going through the backpack.
        game::Main::evtMgr()->Send(game::EventType::OnUnlockUI, game::ObjArray{6021});
        engine::Engine::Step();
        ASSERT_TRUE(hud->fishForecast->activeInHierarchy());
        const std::string text = hud->fishForecast->GetComponentInChildren<game::FishForecastTips>()->text->GetText();
        std::string expected;
        for (size_t i = 0; i < biting.size(); ++i) {
            if (i) expected += ", ";
            expected += TipLists::RarityTag(biting[i]->rare);
            expected += i == 0 ? *game::Main::config()->Fg_language()->GetLanguageText(biting[0]->fish_name) : "???";
            expected += "</color>";
        }
        EXPECT_EQ(text, expected);
        if (c.withBait) Screenshot("hud_fish_forecast");
        // Together with the comparison above, this shows that no fish is listed as biting without
        // bait.
        if (!c.withBait) EXPECT_EQ(text, "");
        TearDown();
    }
}

}  // namespace
