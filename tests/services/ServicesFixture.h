// A simulated engine with a fresh data folder and an unloaded prefs store, for the
// service tests.
#pragma once
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/Prefs.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/platform/TempDataDir.h"

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::make_unique<testutil::TempDataDir>();
        engine::Prefs::Reload();
        game::XPlayerPrefs::ResetForTests();
    }
    void TearDown() override {
        game::XPlayerPrefs::ResetForTests();
        EngineTest::TearDown();
        dir_.reset();
        engine::Prefs::Reload();
    }

    size_t LogCount(const std::string& text) const {
        return std::count_if(log.begin(), log.end(), [&](const engine::LogEntry& e) { return e.text == text; });
    }
    bool Logged(const std::string& text) const { return LogCount(text) > 0; }
    bool LoggedError() const {
        return std::any_of(log.begin(), log.end(), [](const engine::LogEntry& e) { return e.kind == engine::LogKind::Error; });
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    const std::string& DataDir() const { return dir_->Path(); }

private:
    std::unique_ptr<testutil::TempDataDir> dir_;
};
