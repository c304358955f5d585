// An ordered list of child rectangles addressed by index: show exactly one of them or
// a range, duplicate the last as a new row, and fetch a typed component of the child at
// an index through a cache. The cache is emptied only when the list changes (Add,
// Remove, Clear); children changed in other ways keep their cached components.
#pragma once
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "screens/widgets/LazySequence.h"

namespace game {

class UIIndexGroupElement : public engine::ComponentT<UIIndexGroupElement> {
public:
    UIIndexGroupElement() = default;
    // A copy takes the enabled flag and the list (remapped into the copied tree), not the cache.
    UIIndexGroupElement(const UIIndexGroupElement& o)
        : engine::ComponentT<UIIndexGroupElement>(o), m_groupChildren(o.m_groupChildren) {}

    // Set on the template.
    std::vector<engine::Ref<engine::RectTransform>> m_groupChildren;

    int Count() const { return static_cast<int>(m_groupChildren.size()); }
    const std::vector<engine::Ref<engine::RectTransform>>& GroupChildren() const { return m_groupChildren; }
    // This object's own rectangle, looked up on first use.
    engine::RectTransform* rectTransform();

    // Null when the index is out of range or the child no longer exists.
    engine::RectTransform* GetChild(int index) const;
    engine::RectTransform* GetLastChild() const { return GetChild(Count() - 1); }
    // Clones the last child under this object and appends the clone.
    engine::RectTransform* DuplicateLastChild();

    // Shows the child at idx and hides every other; returns it (null when out of range).
    engine::RectTransform* SoloChild(int idx);
    // Shows the children startIdx <= index < startIdx + length, hides the others.
    void SoloChildren(int startIdx, int length);
    void SetChildrenActive(bool value);
    // At most `length` children from startIdx, within the list.
    void SetChildrenActive(int startIdx, int length, bool value);
    void SetChildActive(bool value, int index);

    void Add(engine::RectTransform* child);
    void Remove(engine::RectTransform* child);
    void Clear();

    // The component T of the child at index, through the cache (null when it has none).
    template <class T>
    T* GetChild(int index);
    template <class T>
    T* GetLastChild() {
        return GetChild<T>(Count() - 1);
    }
    template <class T, class Action>
    void ForEach(Action action) {
        for (int i = 0; i < Count(); ++i)
            if (T* c = GetChild<T>(i)) action(c);
    }
    // The components T of the children in index order (null for a child without one);
    // ends with an error logged at the first child that no longer exists.
    template <class T>
    LazySequence<T*> GetChildren();
    // selector(component T) for each child that has a T, in index order.
    template <class T, class Selector>
    auto Select(Selector selector);

    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(m_groupChildren); }
    bool WantsUpdate() const override { return false; }

private:
    bool Exists(int index) const { return index >= 0 && index < Count() && m_groupChildren[index].IsAlive(); }
    static void LogMissingChild(int index);

    std::map<std::pair<std::type_index, int>, engine::Ref<engine::Component>> m_compTypeAndIndexToCompCache;
    engine::Ref<engine::RectTransform> rectTransform_;
};

template <class T>
T* UIIndexGroupElement::GetChild(int index) {
    const auto key = std::make_pair(std::type_index(typeid(T)), index);
    if (auto it = m_compTypeAndIndexToCompCache.find(key); it != m_compTypeAndIndexToCompCache.end())
        return dynamic_cast<T*>(it->second.get());
    if (!Exists(index)) return nullptr;
    T* found = m_groupChildren[index]->gameObject()->template GetComponent<T>();
    m_compTypeAndIndexToCompCache[key] = engine::Ref<engine::Component>(found);
    return found;
}

template <class T>
LazySequence<T*> UIIndexGroupElement::GetChildren() {
    return LazySequence<T*>([this, i = 0]() mutable -> std::optional<T*> {
        if (i < 0 || i >= Count()) return std::nullopt;
        if (!m_groupChildren[i].IsAlive()) {
            LogMissingChild(i);
            i = -1;  // the sequence has ended
            return std::nullopt;
        }
        const int at = i++;
        return GetChild<T>(at);
    });
}

template <class T, class Selector>
auto UIIndexGroupElement::Select(Selector selector) {
    using Result = decltype(selector(static_cast<T*>(nullptr)));
    return LazySequence<Result>([this, selector, i = 0]() mutable -> std::optional<Result> {
        while (i < Count())
            if (T* c = GetChild<T>(i++)) return selector(c);
        return std::nullopt;
    });
}

}  // namespace game
