// A simulated engine with fresh data and asset folders, an unloaded prefs store and
// empty recorders of the native layer and the trackers, for the service tests.
#pragma once
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <filesystem>

#include "engine/platform/Prefs.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/prefs/XPlayerPrefs.h"
#include "services/trackers/TrackerClients.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/platform/TempDataDir.h"

class ServicesTest : public EngineTest {
protected:
    // The temporary folder comes right after the engine, because the prefs are reloaded against it
    // and assets_ is built from its path. The recorders are cleared last, so a test starts with no
    // calls left from the set-up itself.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::make_unique<testutil::TempDataDir>();
        engine::Prefs::Reload();
        game::XPlayerPrefs::ResetForTests();
        assets_ = dir_->Path() + "/assets";
        std::filesystem::create_directories(assets_);
        game::TXCoreUtils::SetAssetRoot(assets_);
        ClearRecorders();
    }
    // The folder is kept until the engine has been torn down, and the prefs are reloaded once it
    // is gone, so values of this test do not stay in memory for the next.
    void TearDown() override {
        ClearRecorders();
        game::TXCoreUtils::SetAssetRoot("");
        game::XPlayerPrefs::ResetForTests();
        EngineTest::TearDown();
        dir_.reset();
        engine::Prefs::Reload();
    }

    // Compares whole texts: an entry that merely contains the text is not counted.
    size_t LogCount(const std::string& text) const {
        return std::count_if(log.begin(), log.end(), [&](const engine::LogEntry& e) { return e.text == text; });
    }
    bool Logged(const std::string& text) const { return LogCount(text) > 0; }
    bool LoggedError() const {
        return std::any_of(log.begin(), log.end(), [](const engine::LogEntry& e) { return e.kind == engine::LogKind::Error; });
    }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the old content. The parent folder must exist, since the stream neither creates it
    // nor throws when opening fails.
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string& DataDir() const { return dir_->Path(); }
    const std::string& AssetDir() const { return assets_; }
    void WriteGameConf(const std::string& text) const { WriteFile(assets_ + "/GameConf.json", text); }

private:
    // The recorders are static and outlive a fixture object, so they are cleared both before and
    // after a test.
    static void ClearRecorders() {
        game::NativeLayer::Clear();
        game::TrackerReports::Clear();
        game::AnalyticsClient::ResetForTests();
        game::AttributionClient::ResetForTests();
    }
    std::unique_ptr<testutil::TempDataDir> dir_;
    std::string assets_;
};
