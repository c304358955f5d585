// The main scene as the game builds it (1280 x 720 screen, the shipped assets and
// tables), with a panel on its UI canvas for widgets under test and the game's font
// for English.
#pragma once
#include <string>

#include "engine/ui/UI.h"
#include "screens/settings/LanguageFontConfig.h"
#include "tests/world/scene/SceneTestKit.h"
#include "world/scene/GameScenes.h"
#include "world/scene/MainScene.h"

class WidgetSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        game::scene::RegisterScenes();
        game::scene::RegisterTemplates();
        Enter(game::scene::kMainSceneName);
        engine::Engine::Step();
        engine::GameObject* ui = engine::GameObject::Find("UI");
        ASSERT_NE(ui, nullptr);
        panel = engine::GameObject::CreateWith<engine::RectTransform>("WidgetPanel", ui->transform());
        static_cast<engine::RectTransform*>(panel->transform())->StretchToParent();
    }

    static engine::FontPtr EnglishFont() {
        auto config = game::LanguageFontConfig::Shipped();
        for (const auto& preset : config->fontPresets)
            if (preset.language == game::LanguageType::English && preset.fontAsset) return preset.fontAsset;
        return config->defaultFont;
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

    engine::GameObject* panel = nullptr;
};
