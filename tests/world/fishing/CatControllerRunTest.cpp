// Half an hour of game time on a new game with the game's own cat controller and
// fish flight: the cat fishes on its own, fills the catalogue and never stalls.
// Tutorial guides are completed by a stand-in a moment after they open, the aid
// mark is taken up and the mini-game stand-in reports two fish.
#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

class CatControllerRunTest : public FishingTest {};

TEST_F(CatControllerRunTest, HalfAnHourOnANewGameCatchesFishFillsTheCatalogueAndNeverStalls) {
    model().ReSet();
    model().guideModel.completedGuides.clear();
    auto complete = [this](int guide) { After(2, [this, guide] { model().guideModel.completedGuides.push_back(guide); }); };
    onGuide = complete;
    complete(9801);  // the opening animation's guide
    auto& selling = *backPack().autoSellingSetting;
    selling.isOn = true;
    selling.SetSellingInterval(300);
    selling.SetRemainSeconds(300);
    maps().curMapInfo()->minigameCooldown = 200;
    Main::evtMgr()->On(EventType::OnShowBtnAid, [this](ObjArray*) {
        After(1, [] { Main::evtMgr()->Send(EventType::OnAid); });
    }, EventManager::Key{0xF15});
    onPage = [this](const std::string&, ObjArray* data) {
        FishRowList drawn = *ArgPtr<FishRowList>(data, 0);
        After(5, [drawn] { Main::evtMgr()->Send(EventType::OnAidFinish, ObjArray{FishRowList(drawn.begin(), drawn.begin() + 2)}); });
    };
    RecordStates();
    FishingRig rig = BuildScene(true);
    RunFor(1800);

    // Fish were caught and basketed through the fish flight, and sold on the way.
    EXPECT_GE(maps().allFishesCaught(), 25);
    size_t kinds = 0;
    for (const auto& [id, entry] : player().collection) kinds += entry && id < 17000;
    EXPECT_GE(kinds, 3u);
    EXPECT_GT(backPack().goldCoin(), 0);
    EXPECT_EQ(calls.guides, std::vector<int>{9803});
    EXPECT_GE(calls.popups.size(), 1u);
    EXPECT_GE(TriggerCount("CatLiftSuccessMultiple"), 1u);
    EXPECT_EQ(rig.cat->GetComponent<SpriteView>()->sprite().rfind("Assets/Images/Cat/cat_", 0), 0u);

    // A throw at least every 60 s, except across the cat's rests.
    std::vector<std::pair<double, double>> rests;
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].name != "Rest") continue;
        double end = 1e9;
        for (size_t j = i + 1; j < triggers.size(); ++j) {
            if (triggers[j].name == "RestOver" || triggers[j].name == "Startle") {
                end = triggers[j].time;
                break;
            }
        }
        rests.emplace_back(triggers[i].time, end);
    }
    double last = 0;
    size_t throws = 0;
    for (const auto& s : states) {
        if (s.state != FishingState::Throwing) continue;
        const bool rested = std::any_of(rests.begin(), rests.end(), [&](auto r) { return r.first >= last && r.first <= s.time; });
        if (!rested) {
            EXPECT_LE(s.time - last, 60.0) << "a stall before the throw at " << s.time;
        }
        last = s.time;
        ++throws;
    }
    EXPECT_LE(engine::Time::time() - last, 60.0 + (rests.empty() ? 0 : 90.0));
    EXPECT_GE(throws, 40u);
}

}  // namespace
}  // namespace game::testing
