// The tooltip panel of long-pressed rows and icons: a name and up to two
// description lines, each set only when given.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class ItemTips : public engine::ComponentT<ItemTips> {
public:
    engine::Ref<engine::Text> nameText, des1Text, des2Text;

    void SetData(const std::string& name);
    void SetData(const std::string& name, const std::string& des1);
    void SetData(const std::string& name, const std::string& des1, const std::string& des2);

    // A hidden dark panel under `parent`, as wide as given, that grows with its
    // three labels (name, first and second line).
    static ItemTips* BuildPanel(engine::Transform* parent, float width);

    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(nameText);
        ctx.Remap(des1Text);
        ctx.Remap(des2Text);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
