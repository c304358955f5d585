// Test support for the configuration tables: a capture of the engine log, a
// saved copy of the shared table texts, and tables built from fixture texts.
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/config/ConfigData.h"
#include "framework/config/ConfigDataMan.h"

namespace game::testing {

// Every engine log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Debug::Subscribe([this](const engine::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() { engine::Debug::Unsubscribe(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines as "W:text" / "E:text" / "I:text", in order.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries) {
            const char* kind = e.kind == engine::LogKind::Warning ? "W:" : e.kind == engine::LogKind::Error ? "E:" : "I:";
            out.push_back(kind + e.text);
        }
        return out;
    }
    void Clear() { entries.clear(); }

    std::vector<engine::LogEntry> entries;

private:
    int id_ = 0;
};

// Keeps the shared table texts and the language source as they were before the test.
class ConfigTextsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ConfigDataBase::dataDic(); }
    void TearDown() override {
        ConfigDataBase::dataDic() = saved_;
        ConfigDataBase::SetLanguageSource(nullptr);
    }

    // A table of record type T built from `text` stored under a file name of its own.
    template <class T>
    std::unique_ptr<ConfigData<T>> TableFrom(const std::string& text) {
        static std::atomic<int> next{0};
        std::string name = "Fixture_" + std::to_string(++next) + ".json";
        ConfigDataBase::dataDic()[name] = text;
        return std::make_unique<ConfigData<T>>(name);
    }
    // A table whose file name has no text.
    template <class T>
    std::unique_ptr<ConfigData<T>> TableWithoutText() {
        return std::make_unique<ConfigData<T>>("Fixture_never_loaded.json");
    }

    LogCapture log;

private:
    ConfigDataBase::TextMap saved_;
};

}  // namespace game::testing
