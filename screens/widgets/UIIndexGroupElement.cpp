/*
 * Keeps an ordered list of child rectangles and switches their objects on and off by index. The
 * visibility methods skip indexes that are out of range or whose child is gone. Typed lookups are
 * cached by component type and index, so a change that moves children to other indexes must also
 * empty the cache. Remove and Clear only forget children; their objects are not destroyed.
 */
#include "screens/widgets/UIIndexGroupElement.h"

#include <algorithm>
#include <string>

#include "framework/core/Log.h"

namespace game {

engine::RectTransform* UIIndexGroupElement::rectTransform() {
    // If the transform is not a rectangle the result stays null, and the next call tries again.
    if (!rectTransform_) rectTransform_.reset(dynamic_cast<engine::RectTransform*>(transform()));
    return rectTransform_.get();
}

engine::RectTransform* UIIndexGroupElement::GetChild(int index) const {
    return index >= 0 && index < Count() ? m_groupChildren[index].get() : nullptr;
}

engine::RectTransform* UIIndexGroupElement::DuplicateLastChild() {
    engine::RectTransform* last = GetLastChild();
    if (!last) {
        Log::Error("Cannot duplicate last child of UI Index Group, because of nll.");
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(*last->gameObject(), transform());
    auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform());
    // The cache can stay: existing indexes keep their children, and a lookup past the end is never
    // cached, so the new index has no old entry.
    m_groupChildren.emplace_back(rect);
    return rect;
}

engine::RectTransform* UIIndexGroupElement::SoloChild(int idx) {
    for (int i = 0; i < Count(); ++i)
        if (Exists(i)) m_groupChildren[i]->gameObject()->SetActive(i == idx);
    return GetChild(idx);
}

// SoloChildren(2, 3) shows 2, 3 and 4. Comparing the difference with length avoids a sum that a
// very large length would overflow.
void UIIndexGroupElement::SoloChildren(int startIdx, int length) {
    for (int i = 0; i < Count(); ++i)
        if (Exists(i)) m_groupChildren[i]->gameObject()->SetActive(i >= startIdx && i - startIdx < length);
}

void UIIndexGroupElement::SetChildrenActive(bool value) { SetChildrenActive(0, Count(), value); }

void UIIndexGroupElement::SetChildrenActive(int startIdx, int length, bool value) {
    // The sum is made in long long so that it cannot overflow. A start of -1 with length 3 ends at
    // 2 and so covers children 0 and 1; a negative length covers none.
    const int end = static_cast<int>(std::min<long long>(Count(), static_cast<long long>(startIdx) + std::max(0, length)));
    for (int i = std::max(0, startIdx); i < end; ++i) SetChildActive(value, i);
}

void UIIndexGroupElement::SetChildActive(bool value, int index) {
    if (Exists(index)) m_groupChildren[index]->gameObject()->SetActive(value);
}

void UIIndexGroupElement::Add(engine::RectTransform* child) {
    m_groupChildren.emplace_back(child);
    m_compTypeAndIndexToCompCache.clear();
}

void UIIndexGroupElement::Remove(engine::RectTransform* child) {
    // Only the first match is erased, so a child listed twice stays in the list once.
    auto it = std::find_if(m_groupChildren.begin(), m_groupChildren.end(),
                           [&](const engine::Ref<engine::RectTransform>& r) { return r.raw() == child; });
    if (it != m_groupChildren.end()) m_groupChildren.erase(it);
    // Erasing moves later children down by one, so cached entries for their old indexes would
    // return a neighbour's component.
    m_compTypeAndIndexToCompCache.clear();
}

void UIIndexGroupElement::Clear() {
    m_groupChildren.clear();
    m_compTypeAndIndexToCompCache.clear();
}

void UIIndexGroupElement::LogMissingChild(int index) { Log::Error(std::to_string(index) + " 节点为空."); }

}  // namespace game
