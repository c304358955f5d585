// A fresh simulated engine with an empty active scene, for engine tests.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// Derived fixtures that override SetUp or TearDown must call these versions too.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1700000000000;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Empty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Empty");
        // Subscribing last keeps start-up and scene-load messages out of log. The callback holds
        // this fixture's pointer, so TearDown removes it before shutting the engine down.
        logId_ = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log.push_back(e); });
    }
    void TearDown() override {
        engine::Debug::Unsubscribe(logId_);
        engine::Engine::Shutdown();
    }
    std::vector<engine::LogEntry> log;

private:
    int logId_ = 0;
};
