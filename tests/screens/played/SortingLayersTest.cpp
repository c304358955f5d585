// The booted game knows every sorting layer its canvases ask for: a selected tank
// decoration's panel draws on "UI1", above the "Default" layer.
#include <gtest/gtest.h>

#include "engine/render/SortingLayer.h"
#include "tests/screens/MainSceneFixture.h"

namespace {

class SortingLayers : public MainSceneTest {
protected:
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::SortingLayer::Define({});
    }
};

TEST_F(SortingLayers, TheDecorationPanelsLayerLiesAboveTheDefaultOne) {
    EXPECT_GT(engine::SortingLayer::ValueOf("UI1"), engine::SortingLayer::ValueOf("Default"));
    EXPECT_FALSE(Logged("unknown sorting layer 'UI1'"));
}

}  // namespace
