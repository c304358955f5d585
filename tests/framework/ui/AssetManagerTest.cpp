/*
 * Checks that asynchronous asset loads answer through their callbacks in a later frame, with
 * either the asset or an error. Each test registers the templates it needs, starts its loads, and
 * steps frames until a counter or flag set by the callbacks changes. The lambdas write to locals
 * by reference, so a test has to wait for its callbacks before it returns.
 */
#include "framework/ui/AssetManager.h"

#include <gtest/gtest.h>

#include "tests/framework/ui/UiTestKit.h"

using namespace game;

namespace {
class AssetManagerTest : public UiTest {
protected:
    AssetManager& assets = *AssetManager::Instance();
};
}  // namespace

TEST_F(AssetManagerTest, PassesTheAssetAndTheCallersDataThrough) {
    RegisterTemplate(paths.FishTips);
    int calls = 0;
    assets.LoadAssetAsync<engine::GameObject>(
        paths.FishTips,
        [&](const engine::Asset& asset, const std::string& path, ObjArray* data) {
            // Counted before the assertions, because a failed ASSERT leaves only the lambda; the
            // wait below still ends.
            ++calls;
            EXPECT_EQ(path, paths.FishTips);
            ASSERT_NE(asset.As<engine::GameObject>(), nullptr);
            EXPECT_EQ(asset.As<engine::GameObject>()->name(), paths.FishTips);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(ArgOr<int>(data, 0), 7);
        },
        ObjArray{7});
    EXPECT_EQ(calls, 0) << "never inside the call";
    FramesUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);

    // The second load passes no data. The flag turns true only if the callback runs and gets null,
    // so one wait covers both.
    bool absent = false;
    assets.LoadAssetAsync<engine::GameObject>(
        paths.FishTips, [&](const engine::Asset&, const std::string&, ObjArray* data) { absent = data == nullptr; });
    FramesUntil([&] { return absent; });
    EXPECT_TRUE(absent) << "no data array: null in the callback";
}

TEST_F(AssetManagerTest, AFailedLoadIsLoggedOnceAndReachesOnlyTheFailureCallback) {
    int successes = 0, failures = 0;
    std::string failedPath;
    // No template is registered for this address, so the load fails. The std::nullopt fills the
    // data argument to reach the failure callback behind it.
    assets.LoadAssetAsync<engine::GameObject>(
        paths.PageShop, [&](const engine::Asset&, const std::string&, ObjArray*) { ++successes; }, std::nullopt,
        [&](const std::string& path, const std::string&) {
            ++failures;
            failedPath = path;
        });
    // A caller without a failure callback is only logged.
    assets.LoadAssetAsync<engine::GameObject>(paths.PageMap,
                                              [&](const engine::Asset&, const std::string&, ObjArray*) { ++successes; });
    FramesUntil([&] { return failures > 0; });
    // The wait ends at the first failure callback. Three more frames let the other load, or a
    // repeated report, show up before the counts are compared.
    engine::Engine::RunFrames(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(failedPath, paths.PageShop);
    EXPECT_EQ(LogCount("路径为:" + paths.PageShop + " 的资源加载失败", engine::LogKind::Error), 1);
    EXPECT_EQ(LogCount("路径为:" + paths.PageMap + " 的资源加载失败", engine::LogKind::Error), 1);
}

TEST_F(AssetManagerTest, ListLoadsCallBackWithTheUnionOrReportTheFailure) {
    RegisterTemplate(paths.FishTips);
    RegisterTemplate(paths.AwardAni);
    engine::Catalogue::AddLabel("tips", paths.FishTips);
    engine::Catalogue::AddLabel("tips", paths.AwardAni);
    std::vector<std::string> loaded;
    int failures = 0;
    // The label covers two addresses and the second key names one of them again: three matches,
    // but two distinct assets.
    assets.LoadAssetsAsync<engine::GameObject>(
        {"tips", paths.FishTips},
        [&](const std::vector<engine::Asset>& list) {
            for (auto& a : list) loaded.push_back(a.address);
        },
        [&](const std::string&, const std::string&) { ++failures; });
    assets.LoadAssetsAsync<engine::GameObject>(
        {"tips", "no such label"}, [&](const std::vector<engine::Asset>&) { loaded.push_back("wrong"); },
        [&](const std::string&, const std::string&) { ++failures; });
    // The label matches, but its two templates are game objects, not sprites, so the load gives
    // nothing and takes the failure path.
    assets.LoadAssetsAsync<engine::Sprite>(
        {"tips"}, [&](const std::vector<engine::Asset>&) { loaded.push_back("wrong"); },
        [&](const std::string&, const std::string& error) {
            ++failures;
            EXPECT_FALSE(error.empty());
        });
    FramesUntil([&] { return failures == 2 && !loaded.empty(); });
    // The comparison depends on order: AwardAni comes first although the label received FishTips
    // first.
    EXPECT_EQ(loaded, (std::vector<std::string>{paths.AwardAni, paths.FishTips})) << "each once";
    EXPECT_EQ(failures, 2) << "a key matching nothing, and a load that gives nothing";
}
