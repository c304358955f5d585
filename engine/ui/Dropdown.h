// A drop-down list of options with a selected index: clicking it opens the list
// (above everything, with a blocker that closes it), choosing an option selects it
// and value-changed listeners get the index. A list taller than maxListHeight is clipped
// to that height and scrolls (wheel or drag), opening with the selected option in view.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Dropdown : public ComponentT<Dropdown, Selectable>, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpriteHandle image;
    };

    Dropdown() = default;
    Dropdown(const Dropdown& o);  // settings only: an open list (list_, blocker_, items_) stays the original's

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;
    float itemHeight = 40.f;
    float maxListHeight = 0.f;  // 0: the list is as tall as all its options
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    int value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The opened list's option objects (for tests and tooling), in option order.
    std::vector<GameObject*> ShownItems() const;

    void OnPointerClick(PointerEventData& e) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;
    void OnCloned(CloneContext& ctx) override;

private:
    void Set(int v, bool notify);
    int value_ = 0;
    Ref<GameObject> list_, blocker_;
    std::vector<Ref<GameObject>> items_;
};

}  // namespace engine
