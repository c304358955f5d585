// The map in the running main scene, opened by the camp's easel, worked by pointer clicks.
#include "framework/model/MapInfo.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/PageMap.h"
#include "tests/screens/pages/TankPagesKit.h"

namespace {
using game::PageMap;

class MapPageTest : public TankPagesTest {
protected:
    // Spots 2002 and 2003 are unlocked beside the current 2001, while 2004 and 2005 stay locked.
    // Only 2002 gets catch counts, which its tip must show.
    MapPageTest() {
        EditSave = [](game::Model& m) {
            auto pond = std::make_shared<game::MapInfo>(2002);
            pond->StoreTotalFishesCaught(12);
            pond->totalTrashCaught = 3;
            m.mapModel.unlockMap.set(2002, pond);
            m.mapModel.unlockMap.set(2003, std::make_shared<game::MapInfo>(2003));
        };
    }
    static engine::Transform* Spot(PageMap& page, int id) { return page.spotContent->Find("spot_" + std::to_string(id)); }
};

// Two clicks on one spot and a third on another come before the page closes, so the test covers
// both a repeated and a changed choice.
TEST_F(MapPageTest, LockedSpotsAreHiddenAndADoubleClickTravelsOnceThenThePageClosesAndTheCatCastsThere) {
    ASSERT_EQ(model().mapModel.curMapId(), 2001);
    EnterCamp();
    auto* page = PageOf<PageMap>(OpenFromCamp("map", paths().PageMap));
    ASSERT_NE(page, nullptr) << LogTail();

    for (int id : {2001, 2002, 2003, 2004, 2005}) {
        SCOPED_TRACE(id);
        engine::Transform* spot = Spot(*page, id);
        ASSERT_NE(spot, nullptr);
        // So 2001 is shown but cannot be clicked, being the current spot; 2002 and 2003 are shown
        // and clickable; 2004 and 2005 are hidden.
        EXPECT_EQ(spot->gameObject()->activeSelf(), id <= 2003);
        if (id <= 2003) EXPECT_EQ(spot->gameObject()->GetComponent<engine::Button>()->interactable(), id != 2001);
    }
    // The cast is unchecked, so this may be used only on nodes that have a RectTransform.
    auto at = [](engine::Transform* t) { return static_cast<engine::RectTransform*>(t)->anchoredPosition(); };
    EXPECT_EQ(at(page->car.get()).x, at(Spot(*page, 2001)).x + 20) << "the car stands beside the current spot";
    EXPECT_EQ(at(page->car.get()).y, at(Spot(*page, 2001)).y + 48);
    auto* tip = Spot(*page, 2002)->gameObject()->GetComponent<game::ItemTipsBtn>();
    EXPECT_EQ(tip->des2Str.value_or(""), "Fish caught: 12\nTrash caught: 3");

    Record({game::EventType::OnClickSpot, game::EventType::OnSpotChange});
    engine::Button* pond = Spot(*page, 2002)->gameObject()->GetComponent<engine::Button>();
    Click(*pond);
    Click(*pond);
    Click(*Spot(*page, 2003)->gameObject()->GetComponent<engine::Button>());
    // Later searches start here, which keeps earlier load messages out of the count. The load of
    // 2002 has to be logged after this point.
    const size_t logAtTrip = log.size();
    EXPECT_EQ(Heard(game::EventType::OnClickSpot), 1);
    EXPECT_EQ(Heard(game::EventType::OnSpotChange), 1) << "one trip per opening";
    EXPECT_EQ(model().mapModel.curMapId(), 2002);
    EXPECT_EQ(at(page->car.get()).x, at(Spot(*page, 2002)).x + 20);

    // The two waits bracket the closing time: open at 1.2 s, gone by 1.6 s at the latest.
    RunSeconds(1.2);
    EXPECT_NE(OpenPage(paths().PageMap), nullptr) << "still open before 1.4 s";
    EXPECT_TRUE(RunUntil([&] { return OpenPage(paths().PageMap) == nullptr; }, 0.4)) << "closed 1.4 s after the click";
    EXPECT_TRUE(RunUntil([&] { return log.find("小猫抛出了钓竿！", logAtTrip) != std::string::npos; }, 30.0)) << LogTail();
    EXPECT_EQ(model().mapModel.curMapId(), 2002);
    const std::string loaded = log.substr(logAtTrip);
    const size_t first = loaded.find("地点加载完毕：2002");
    EXPECT_NE(first, std::string::npos) << "the cast is at 2002";
    // Searching from one past the first hit finds a second load of whatever spot, not just of
    // 2002.
    EXPECT_EQ(loaded.find("地点加载完毕", first + 1), std::string::npos) << "the spot loads once";
}

}  // namespace
