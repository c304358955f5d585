// The game booted into its main scene (MainSceneFixture.h), with a panel on the main
// canvas for widgets under test and the font the font manager gives the language.
#pragma once
#include <string>

#include "screens/settings/FontManager.h"
#include "tests/screens/MainSceneFixture.h"

class WidgetSceneTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        engine::GameObject* ui = engine::GameObject::Find("UI");
        ASSERT_NE(ui, nullptr);
        panel = engine::GameObject::CreateWith<engine::RectTransform>("WidgetPanel", ui->transform());
        static_cast<engine::RectTransform*>(panel->transform())->StretchToParent();
    }

    static engine::FontPtr GameFont() {
        game::FontManager* fonts = game::FontManager::Instance();
        return fonts ? fonts->currentFont() : nullptr;
    }
    // A rectangle on the panel: centre in canvas units from the panel's centre, and size.
    engine::RectTransform* Rect(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                                engine::Transform* parent = nullptr) {
        auto* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : panel->transform());
        auto* rt = static_cast<engine::RectTransform*>(g->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    size_t Logs(const std::string& text) const {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++n;
        return n;
    }

    engine::GameObject* panel = nullptr;
};
