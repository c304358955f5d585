/*
 * Creates the rectangles, pictures, labels and buttons from which templates are put together in
 * code. Most builders start from Rect, which makes a named child at a position, and then add
 * components to its object. Pictures come from KitSprite, which caches them by address, while
 * SliceInset looks up the border width for sliced ones. Labels go through Label, and KeyLabel adds
 * translation on top. New children belong to the parent passed in; the popup roots are detached
 * and belong to the caller.
 */
#include "screens/widgets/UiKit.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "framework/config/Consts.h"
#include "screens/settings/LanguageText.h"
#include "screens/widgets/LabelFit.h"

namespace game {
namespace {
using engine::Vector2;

constexpr const char* kSlices = "Assets/Images/UI/slices.json";

// The cast is unchecked, so pass only objects created with a RectTransform, as the callers here
// do.
engine::RectTransform* RectOf(engine::GameObject* g) { return static_cast<engine::RectTransform*>(g->transform()); }

void Slice(engine::Image* image, float inset) {
    image->type = engine::Image::Type::Sliced;
    image->borderLeft = image->borderBottom = image->borderRight = image->borderTop = inset;
}
}  // namespace

engine::SpriteHandle UiKit::KitSprite(const std::string& address) {
    static std::map<std::string, engine::SpriteHandle> cache;
    // An entry holding a null handle counts as missing and is loaded again.
    if (auto it = cache.find(address); it != cache.end() && it->second) return it->second;
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::Sprite);
    if (!r.ok) {
        engine::Debug::LogError("界面图片加载失败：" + address + " " + r.error);
        // A failure is not cached, so the next call for this address tries again and logs again if
        // it still fails.
        return nullptr;
    }
    return cache[address] = r.asset.As<engine::Sprite>();
}

float UiKit::SliceInset(const std::string& kind) {
    engine::LoadResult r = engine::Catalogue::LoadNow(kSlices, engine::AssetKind::Text);
    auto text = r.ok ? r.asset.As<engine::TextAsset>() : nullptr;
    // Balances the load above. Insets are not cached, so each Panel and KitButton call goes to the
    // catalogue for this file again.
    if (r.ok) engine::Catalogue::Release(kSlices);
    // Parsing runs with exceptions off: malformed text gives a discarded value, which is not an
    // object, so the inset becomes 0. A file that fails to load and a kind that is absent or not a
    // number also give 0.
    nlohmann::json insets = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json();
    if (!insets.is_object()) return 0.f;
    auto it = insets.find(kind);
    return it != insets.end() && it->is_number() ? it->get<float>() : 0.f;
}

std::unique_ptr<engine::GameObject> UiKit::PopupRoot(const std::string& name) {
    auto root = engine::GameObject::CreateDetachedWith<engine::RectTransform>(name);
    // Switched off before any content is added, so whatever is built under the root starts out
    // inactive in the hierarchy.
    root->SetActive(false);
    RectOf(root.get())->StretchToParent();
    return root;
}

std::unique_ptr<engine::GameObject> UiKit::ModalRoot(const std::string& name, engine::Color dim) {
    auto root = PopupRoot(name);
    // Added first, the backdrop is the lowest sibling, so content added later draws over it and
    // gets its clicks first.
    Backdrop(root->transform(), dim);
    return root;
}

engine::Image* UiKit::Backdrop(engine::Transform* parent, engine::Color dim) {
    auto* image = Fill(parent, "backdrop")->gameObject()->AddComponent<engine::Image>();
    image->color = dim;
    return image;
}

// Anchors and pivot stay as created. A caller that needs others sets them afterwards, as KitButton
// does for its label.
engine::RectTransform* UiKit::Rect(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto* rect = RectOf(engine::GameObject::CreateWith<engine::RectTransform>(name, parent));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return rect;
}

engine::RectTransform* UiKit::Fill(engine::Transform* parent, const std::string& name) {
    auto* rect = RectOf(engine::GameObject::CreateWith<engine::RectTransform>(name, parent));
    rect->StretchToParent();
    return rect;
}

engine::Image* UiKit::Panel(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                            const std::string& panel) {
    auto* image = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->sprite = KitSprite("Assets/Images/UI/Panels/" + panel + ".png");
    // rfind with position 0 tests for a prefix: a name starting with "bar" takes the "bar" inset,
    // and others, such as "panel_slot", take the "panel" one.
    Slice(image, SliceInset(panel.rfind("bar", 0) == 0 ? "bar" : "panel"));
    return image;
}

engine::Image* UiKit::Picture(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                              const std::string& address) {
    auto* image = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // Pictures let clicks through to what lies behind them. A caller that makes one clickable must
    // turn this on again, as TabGroup::TabButton does.
    image->raycastTarget = false;
    // An empty address skips KitSprite, which would otherwise try to load it; the caller sets the
    // sprite later.
    if (!address.empty()) image->sprite = KitSprite(address);
    return image;
}

engine::Text* UiKit::Label(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                           int fontSize, engine::TextAnchor alignment, engine::Color color) {
    engine::GameObject* g = Rect(parent, name, pos, size)->gameObject();
    auto* text = g->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->color = color;
    // Keeps the label from taking the pointer, so a press on a button's text reaches the button.
    text->raycastTarget = false;
    ShrinkToFit(*text);
    g->AddComponent<AutoRegisterText>()->text = text;
    return text;
}

engine::Text* UiKit::KeyLabel(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                              const std::string& key, int fontSize, engine::TextAnchor alignment,
                              engine::Color color) {
    engine::Text* text = Label(parent, name, pos, size, fontSize, alignment, color);
    // The key itself is put in as the text. LanguageText is handed only the label, so this is
    // where it can find the key to translate.
    text->SetText(key);
    text->gameObject()->AddComponent<LanguageText>()->text = text;
    return text;
}

engine::Button* UiKit::KitButton(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                                 const std::string& colour, const std::string& key) {
    engine::GameObject* g = Rect(parent, name, pos, size)->gameObject();
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = KitSprite("Assets/Images/UI/Buttons/btn_" + colour + ".png");
    Slice(image, SliceInset("button"));
    auto* button = g->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::SpriteSwap;
    button->spriteState.pressedSprite = KitSprite("Assets/Images/UI/Buttons/btn_" + colour + "_pressed.png");
    button->targetGraphic = image;
    // Without a key the label gets no LanguageText, which leaves its text to the caller. Both
    // branches must name the child "Text", since ButtonLabel finds it by that name.
    engine::Text* label = key.empty() ? Label(g->transform(), "Text", {0, 0}, size, 26, engine::TextAnchor::MiddleCenter)
                                      : KeyLabel(g->transform(), "Text", {0, 0}, size, key, 26,
                                                 engine::TextAnchor::MiddleCenter);
    // The label keeps clear of the button's rounded ends, so a long label shrinks
    // inside the face instead of running into its rim.
    engine::RectTransform* labelRect = RectOf(label->gameObject());
    // Stretching comes first because it makes the label cover the whole button; the offsets then
    // pull the edges in. The upper offsets are negative as they count from the top right corner.
    // On a 200 x 60 button the label gets 176 x 48.
    labelRect->StretchToParent();
    labelRect->SetOffsetMin({kButtonLabelPadding, kButtonLabelPaddingY});
    labelRect->SetOffsetMax({-kButtonLabelPadding, -kButtonLabelPaddingY});
    // Set after Label has called ShrinkToFit, so these values are the ones that hold: text shrinks
    // from 26 down to 14 at the smallest.
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 14;
    label->resizeTextMaxSize = 26;
    return button;
}

// Null for a null button, for one without a child "Text", or when that child has no Text
// component. It also works for tabs from TabGroup::TabButton, whose label has the same name.
engine::Text* UiKit::ButtonLabel(const engine::Button* button) {
    if (!button) return nullptr;
    engine::Transform* label = button->transform()->Find("Text");
    return label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* UiKit::CloseButton(engine::Transform* parent, Vector2 pos) {
    engine::GameObject* g = Rect(parent, "BtnClose", pos, {56, 56})->gameObject();
    g->SetTag(Consts::Instance()->TAG_BTN_CLOSE);
    // The image is added directly and not through Picture, which would turn raycasts off and leave
    // the button without clicks.
    auto* image = g->AddComponent<engine::Image>();
    image->sprite = KitSprite("Assets/Images/UI/Icons/icon_close.png");
    image->preserveAspect = true;
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

engine::Button* UiKit::ClickArea(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    engine::GameObject* g = Rect(parent, name, pos, size)->gameObject();
    auto* image = g->AddComponent<engine::Image>();
    // Fully transparent, yet still a graphic the pointer can hit; without one the button would get
    // no clicks.
    image->color = engine::Color::clear();
    auto* button = g->AddComponent<engine::Button>();
    // With no transition, hovering or pressing never changes the look of the area.
    button->transition = engine::Selectable::Transition::None;
    button->targetGraphic = image;
    return button;
}

}  // namespace game
