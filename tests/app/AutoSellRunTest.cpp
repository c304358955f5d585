// An hour of the headless game for a returning player who holds the auto-sell
// permit: the basket is sold on its own again and again and the gold grows.
#include <gtest/gtest.h>

#include <regex>

#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/ProgressLoad.h"
#include "tests/app/GameRunKit.h"
#include "world/title/GameSave.h"

namespace {
namespace fs = std::filesystem;

class AutoSellRun : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pebblecast-autosell-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AutoSellRun, AnHourWithThePermitSellsTheBasketAndGainsGold) {
    testutil::SaveReturningPlayer(dir, [](game::Model& m) {
        m.backPackModel.propHold[game::Consts::ITEM_AUTO_SELL] = 1;
        auto& rules = *m.backPackModel.autoSellingSetting;
        rules.isOn = true;
        rules.SetSellingInterval(900);  // shortened as by two of the hourglasses
        rules.SetRemainSeconds(900);
    });
    const testutil::GameRun run = testutil::RunGame(dir, "--start --run-for 3600", 600);
    ASSERT_EQ(run.status, 0) << run.out.substr(0, 4000);

    int sales = 0, sold = 0;
    const std::regex line("自动出售：(-?[0-9]+)");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it) {
        ++sales;
        sold += std::stoi((*it)[1]);
    }
    EXPECT_GE(sales, 3) << "every 15 minutes";
    EXPECT_GT(sold, 0);

    testutil::InProcessGame session(dir);
    ASSERT_TRUE(session.tablesLoaded);
    game::LoadProgressModels(true);
    EXPECT_EQ(game::Main::model()->backPackModel.goldCoin(), sold) << "the saved gold is what the auto-sell paid";
}

}  // namespace
