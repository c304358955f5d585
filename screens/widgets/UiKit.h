// Building blocks of the code-built page, dialog and tip templates: rectangles,
// the art kit's 9-slice panels and buttons, pictures and labels. Every label
// registers with the font manager (the current language's font and line spacing);
// a label made from a language key also translates itself.
//
// Sizes and positions are in the canvas's reference units (1280 × 720 screen).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace game {

class UiKit {
public:
    // Canvas units between a kit button's rim and its label, on each side.
    static constexpr float kButtonLabelPadding = 12;
    // Canvas units between a kit button's top or bottom rim and its label: a label
    // that wraps onto two lines shrinks inside the face instead of over its lip.
    static constexpr float kButtonLabelPaddingY = 6;
    // The warm dark ink of the art kit's outlines, used for text on paper.
    static constexpr engine::Color kInk{0x4a / 255.f, 0x3a / 255.f, 0x33 / 255.f, 1};

    // A picture of the art kit, loaded once and kept; null (logged) when missing.
    static engine::SpriteHandle KitSprite(const std::string& address);
    // The 9-slice inset of a kind of kit picture ("button", "panel", "tab", "bar").
    static float SliceInset(const std::string& kind);

    // The root of a popup template: an inactive object (hooks run where the popup
    // layer shows it) whose rectangle covers its parent.
    static std::unique_ptr<engine::GameObject> PopupRoot(const std::string& name);
    // The same root with a backdrop over the whole screen, so that nothing under a
    // modal popup takes clicks while it is open.
    static std::unique_ptr<engine::GameObject> ModalRoot(const std::string& name,
                                                         engine::Color dim = {0, 0, 0, 0.35f});
    // A picture covering its parent that takes the clicks meant for what lies below.
    static engine::Image* Backdrop(engine::Transform* parent, engine::Color dim);

    static engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                       engine::Vector2 size);
    // A rectangle covering its parent.
    static engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
    // "Assets/Images/UI/Panels/<panel>.png" drawn 9-sliced.
    static engine::Image* Panel(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                engine::Vector2 size, const std::string& panel);
    // A picture keeping its aspect (none yet when `address` is empty).
    static engine::Image* Picture(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size, const std::string& address = {});
    static engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, int fontSize, engine::TextAnchor alignment,
                               engine::Color color = kInk);
    // A label showing a language key's text.
    static engine::Text* KeyLabel(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size, const std::string& key, int fontSize,
                                  engine::TextAnchor alignment, engine::Color color = kInk);
    // A kit button "btn_<colour>" (pressed look "btn_<colour>_pressed") with a
    // centred label "Text" of a language key (empty when the key is empty).
    static engine::Button* KitButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                     engine::Vector2 size, const std::string& colour, const std::string& key);
    // The label of a kit button.
    static engine::Text* ButtonLabel(const engine::Button* button);
    // A round close button tagged "BtnClose".
    static engine::Button* CloseButton(engine::Transform* parent, engine::Vector2 pos);
    // An invisible area that takes clicks.
    static engine::Button* ClickArea(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                     engine::Vector2 size);
};

}  // namespace game
