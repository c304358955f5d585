/*
 * Sizes and places rectangles in two passes, width first and then height, each of which measures
 * from the leaves up and then places from the root down. Property looks up the sizes an object
 * asks for, and the groups turn those of their children into totals that the placing step reads
 * back. The child list collected by the horizontal measure is reused by the later steps, so they
 * must run in the order ForceRebuildLayoutImmediate gives. LayoutWatch sits in front of that call
 * and hashes the inputs, so that a settled tree is left alone.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
enum Prop { Min, Preferred, Flexible };

float Get(const ILayoutElement& e, Prop p, int axis) {
    switch (p) {
        case Min: return axis == 0 ? e.minWidth() : e.minHeight();
        case Preferred: return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Flexible: return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    // A negative result means not set, and Property skips it.
    return -1;
}

// The highest-priority value set on the object's layout elements (ties: the largest).
float Property(const RectTransform& rect, Prop p, int axis, float fallback) {
    // Priority decides before size: 40 at priority 1 beats 100 at priority 0, while 40 and 60 at
    // equal priority give 60. With nothing set, the fallback is returned.
    float best = fallback;
    int bestPriority = INT32_MIN;
    for (auto& c : rect.gameObject()->components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        // Only the ignoring LayoutElement itself is passed over; other components on the same
        // object still supply sizes.
        if (auto* le = dynamic_cast<LayoutElement*>(c.get()); le && le->ignoreLayout) continue;
        float v = Get(*e, p, axis);
        // Skipping before the priority check lets a lower-priority element supply a value that a
        // higher one leaves unset.
        if (v < 0) continue;
        int pr = e->layoutPriority();
        if (pr > bestPriority) {
            bestPriority = pr;
            best = v;
        } else if (pr == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

// The dynamic cast lets T be an interface that several component types implement. The pointers
// returned are not owned and keep component order.
template <class T>
std::vector<T*> ComponentsOf(GameObject& g) {
    std::vector<T*> out;
    for (auto& c : g.components())
        if (c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Children are measured before their parent, because a group adds up the sizes its children
// report.
void Calculate(RectTransform* rect, bool horizontal) {
    GameObject* g = rect->gameObject();
    for (auto& ch : g->children())
        if (ch->activeSelf())
            if (auto* r = dynamic_cast<RectTransform*>(ch->transform())) Calculate(r, horizontal);
    for (ILayoutElement* e : ComponentsOf<ILayoutElement>(*g)) {
        if (horizontal) e->CalculateLayoutInputHorizontal();
        else e->CalculateLayoutInputVertical();
    }
}

// Works from the parent down, since a group on a child divides the size that its parent has just
// given it.
void Control(RectTransform* rect, bool horizontal) {
    GameObject* g = rect->gameObject();
    auto controllers = ComponentsOf<ILayoutController>(*g);
    // Self controllers go first, so that the object's own size is settled before other controllers
    // place children inside it. The partition is stable, so component order holds within each
    // half.
    std::stable_partition(controllers.begin(), controllers.end(), [](ILayoutController* c) { return c->isSelfController(); });
    for (ILayoutController* c : controllers) {
        if (horizontal) c->SetLayoutHorizontal();
        else c->SetLayoutVertical();
    }
    for (auto& ch : g->children())
        if (ch->activeSelf())
            if (auto* r = dynamic_cast<RectTransform*>(ch->transform())) Control(r, horizontal);
}

float SizeOn(const RectTransform& r, int axis) {
    Rect rc = r.rect();
    return axis == 0 ? rc.width : rc.height;
}

// Without control the child's current sizeDelta serves as both minimum and preferred size, so it
// neither shrinks nor grows by itself. Expand raises flex to at least 1, which gives even an
// uncontrolled child a share of spare space as a wider slot.
void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& mn, float& pref, float& flex) {
    if (!control) {
        mn = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        pref = mn;
        flex = 0;
    } else {
        mn = LayoutUtility::GetMinSize(*child, axis);
        pref = LayoutUtility::GetPreferredSize(*child, axis);
        flex = LayoutUtility::GetFlexibleSize(*child, axis);
    }
    if (expand) flex = std::max(flex, 1.f);
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& r, int axis) { return Property(r, Min, axis, 0); }
// The preferred size is kept from falling below the minimum: minimum 50 with preferred 30 gives
// 50. The layout code relies on this when it interpolates from one to the other.
float LayoutUtility::GetPreferredSize(const RectTransform& r, int axis) {
    return std::max(Property(r, Min, axis, 0), Property(r, Preferred, axis, 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform& r, int axis) { return Property(r, Flexible, axis, 0); }

// Heights are measured only after widths are placed, because a height can depend on the width, as
// the row count of an unconstrained grid does.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

// By default an element is represented by its reported sizes and its priority. Groups override
// this to add their settings instead, since their totals are results of the measuring step.
void ILayoutElement::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(minWidth());
    in.Add(preferredWidth());
    in.Add(flexibleWidth());
    in.Add(minHeight());
    in.Add(preferredHeight());
    in.Add(flexibleHeight());
    in.Add(layoutPriority());
}

// ---- LayoutWatch -----------------------------------------------------------------------
void LayoutWatch::Collect(RectTransform* rect) {
    GameObject* g = rect->gameObject();
    auto controllers = ComponentsOf<ILayoutController>(*g);
    if (!controllers.empty()) {
        // A node is recorded only for objects with a controller, together with what that
        // controller reads: its own elements and those of its direct children. Deeper objects
        // enter through nodes of their own.
        Node n{rect, std::move(controllers), ComponentsOf<ILayoutElement>(*g), {}};
        // Inactive children are recorded too, but ComponentsOf finds no elements on them, so just
        // their rectangles count.
        for (auto& ch : g->children())
            if (auto* r = dynamic_cast<RectTransform*>(ch->transform()))
                n.children.push_back({r, ComponentsOf<ILayoutElement>(*ch)});
        nodes_.push_back(std::move(n));
    }
    for (auto& ch : g->children())
        if (ch->activeSelf())
            if (auto* r = dynamic_cast<RectTransform*>(ch->transform())) Collect(r);
}

// The rectangles are hashed along with the settings, so a size changed from outside, or by the
// rebuild itself, shows up as a different value. A new setting that affects layout must be added
// to the matching AddLayoutInputs, or changing it will not trigger a rebuild.
uint64_t LayoutWatch::Hash() const {
    LayoutInputs in;
    auto rectInputs = [&in](const RectTransform& r) {
        in.Add(r.anchorMin());
        in.Add(r.anchorMax());
        in.Add(r.pivot());
        in.Add(r.sizeDelta());
        in.Add(r.size());
    };
    for (const Node& n : nodes_) {
        rectInputs(*n.rect);
        for (const ILayoutController* c : n.controllers) c->AddLayoutInputs(in);
        for (const ILayoutElement* e : n.elements) e->AddLayoutInputs(in);
        for (const Child& ch : n.children) {
            rectInputs(*ch.rect);
            for (const ILayoutElement* e : ch.elements) e->AddLayoutInputs(in);
        }
    }
    return in.value;
}

// Returns true when a rebuild ran. It runs after the root or hierarchy changed, after the hashed
// inputs changed, or while the previous rebuild has not settled.
bool LayoutWatch::Update(RectTransform* root) {
    if (!root || !root->gameObject()) return false;
    // The nodes hold raw pointers into the tree, so this check has to come before Hash follows
    // them.
    bool reshaped = root != root_ || version_ != HierarchyVersion();
    if (reshaped) {
        root_ = root;
        nodes_.clear();
        Collect(root);
        version_ = HierarchyVersion();
    }
    if (nodes_.empty()) {
        // Nothing places rectangles here: a rebuild would only measure.
        settling_ = false;
        return false;
    }
    uint64_t before = Hash();
    if (!reshaped && !settling_ && before == hash_) return false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    hash_ = Hash();
    // A rebuild that changed its own inputs may need another round, as when a child's new size
    // feeds its parent's total. The next call then rebuilds even if nothing else changed, and this
    // repeats until a rebuild leaves the hash as it was.
    settling_ = hash_ != before;
    // Hooks run by a rebuild may reshape the trees: collect again next time.
    if (version_ != HierarchyVersion()) version_ = 0;
    return true;
}

// Holds the settings common to the group types, so each override adds just its own after calling
// this.
void LayoutGroup::AddGroupInputs(LayoutInputs& in) const {
    in.Add(padding.left);
    in.Add(padding.right);
    in.Add(padding.top);
    in.Add(padding.bottom);
    in.Add(childAlignment);
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    AddGroupInputs(in);
    in.Add(spacing);
    in.Add(childForceExpandWidth);
    in.Add(childForceExpandHeight);
    in.Add(childControlWidth);
    in.Add(childControlHeight);
    in.Add(reverseArrangement);
}

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    AddGroupInputs(in);
    in.Add(cellSize);
    in.Add(spacing);
    in.Add(startCorner);
    in.Add(startAxis);
    in.Add(constraint);
    in.Add(constraintCount);
}

// The modes are enough here, because the sizes being fitted come from the elements on the same
// object, which the node hashes separately.
void ContentSizeFitter::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(horizontalFit);
    in.Add(verticalFit);
}

// ---- LayoutGroup -----------------------------------------------------------------------
RectTransform* LayoutGroup::rt() const { return dynamic_cast<RectTransform*>(transform()); }

// Refills the child list that the vertical measure and both placing steps reuse. Overrides must
// call this first, or they would work on children from an earlier rebuild.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (auto& ch : gameObject()->children()) {
        if (!ch->activeSelf()) continue;
        auto* r = dynamic_cast<RectTransform*>(ch->transform());
        if (!r) continue;
        bool ignore = false;
        // One active LayoutElement with ignoreLayout set is enough to leave the child out,
        // whatever the others say.
        for (auto* le : ComponentsOf<LayoutElement>(*ch)) ignore = ignore || le->ignoreLayout;
        if (!ignore) rectChildren_.push_back(r);
    }
}

// The alignment value counts row by row through a 3 by 3 table, giving 0, 0.5 or 1 on each axis
// from the left or top. Value 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Shares the space left over according to the alignment. With width 200, padding 10 on both sides,
// content 100 and alignment 0.5, the surplus is 80 and the content starts at 10 + 40 = 50. If the
// content is too large the surplus is negative, and a centred block overflows both ways.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = SizeOn(*rt(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Here pos is the distance from the parent's left or top edge to the child's near edge, so both
// anchors are pinned to the top-left corner. A negative size keeps the child's current one.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    if (size < 0) size = axis == 0 ? sd.x : sd.y;
    Vector2 ap = child->anchoredPosition();
    Vector2 pv = child->pivot();
    if (axis == 0) {
        // The anchored position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5
        // give x = 30.
        sd.x = size;
        ap.x = pos + size * pv.x;
    } else {
        sd.y = size;
        // Layout counts downwards while y grows upwards, hence the signs and the 1 - pivot: the
        // same numbers give -10 - 20 = -30.
        ap.y = -pos - size * (1 - pv.y);
    }
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

// ---- Horizontal / vertical ---------------------------------------------------------------
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when the axis runs across the group's direction, as width does in a vertical group.
    // There the largest child decides the total; along the direction the children add up.
    bool alongOther = isVertical ^ (axis == 1);
    for (RectTransform* ch : rectChildren_) {
        float mn, pref, flex;
        ChildSizes(ch, axis, control, expand, mn, pref, flex);
        if (alongOther) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop adds a spacing after each child, one more than there are gaps. Padding 10, children
    // of 50 and 30 and spacing 5 give 10 + 55 + 35 - 5 = 95.
    if (!alongOther && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetTotal(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = SizeOn(*rt(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = AlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    float pad = axis == 0 ? static_cast<float>(padding.horizontal()) : static_cast<float>(padding.vertical());
    float inner = size - pad;
    if (alongOther) {
        for (RectTransform* ch : rectChildren_) {
            float mn, pref, flex;
            ChildSizes(ch, axis, control, expand, mn, pref, flex);
            // A child without flex stops at its preferred size, while a flexible one can fill the
            // inner space: with 180 inside and 100 preferred, they get 100 and 180.
            float required = std::clamp(inner, mn, flex > 0 ? size : std::max(mn, pref));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(ch, axis, start, required);
            } else {
                float sd = axis == 0 ? ch->sizeDelta().x : ch->sizeDelta().y;
                // An uncontrolled child is aligned inside its slot: size 40 in a slot of 100 at
                // alignment 0.5 starts 30 further in.
                SetChildAlongAxis(ch, axis, start + (required - sd) * align);
            }
        }
        return;
    }
    float pos = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    float totalPref = total_[axis][1], totalMin = total_[axis][0], totalFlex = total_[axis][2];
    float flexMul = 0;
    // Space beyond the preferred total goes to flexible children by weight, or, if none is
    // flexible, shifts the whole row by alignment. A surplus of 100 with total flex 2 gives a
    // child of flex 1 an extra 50. StartOffset adds the padding itself, so it is taken off first.
    float surplus = size - totalPref;
    if (surplus > 0) {
        if (totalFlex == 0) pos = StartOffset(axis, totalPref - pad);
        else if (totalFlex > 0) flexMul = surplus / totalFlex;
    }
    float lerp = 0;
    // Between the minimum and preferred totals the children shrink in step: size 150 between 100
    // and 200 gives 0.5, halfway for each child. Equal totals are left at 0 to avoid dividing by
    // zero.
    if (totalMin != totalPref) lerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.f, 1.f);
    // The reversal works on a copy, so the collected list keeps hierarchy order.
    std::vector<RectTransform*> order = rectChildren_;
    if (reverseArrangement) std::reverse(order.begin(), order.end());
    for (RectTransform* ch : order) {
        float mn, pref, flex;
        ChildSizes(ch, axis, control, expand, mn, pref, flex);
        float childSize = mn + (pref - mn) * lerp + flex * flexMul;
        if (control) {
            SetChildAlongAxis(ch, axis, pos, childSize);
        } else {
            float sd = axis == 0 ? ch->sizeDelta().x : ch->sizeDelta().y;
            SetChildAlongAxis(ch, axis, pos + (childSize - sd) * align);
        }
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ---------------------------------------------------------------------------------
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren_.size());
    int minCols = 1, prefCols = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minCols = prefCols = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps a quotient that lands just above a whole number from adding
        // a column: 7 children in 3 rows give 3 columns, 6 give 2.
        minCols = prefCols = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount) - 0.001f));
    } else {
        // Without a constraint the preferred shape is close to a square, so 10 children ask for 4
        // columns, while the minimum stays at 1.
        prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    SetTotal(0, pad + (cellSize.x + spacing.x) * minCols - spacing.x, pad + (cellSize.x + spacing.x) * prefCols - spacing.x, -1);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        float width = SizeOn(*rt(), 0);
        // The last column needs no spacing after it, so one spacing is added to the width before
        // dividing. Width 340, padding 20, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        // The width used is the one the horizontal placing step has set.
        int cellsX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellsX)));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetTotal(1, space, space, -1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = static_cast<int>(rectChildren_.size());
    // The horizontal step only sets sizes. Positions on both axes wait for the vertical step,
    // because the number of cells that fit may depend on the final height as well as the width.
    if (axis == 0) {
        for (RectTransform* ch : rectChildren_) {
            ch->SetAnchors({0, 1}, {0, 1});
            ch->SetSizeDelta(cellSize);
        }
        return;
    }
    if (n == 0) return;
    float width = SizeOn(*rt(), 0), height = SizeOn(*rt(), 1);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = std::max(1, constraintCount);
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = std::max(1, constraintCount);
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would never fill the width, so the count is treated as unlimited;
        // the clamps below bring it down to what the children need.
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT32_MAX
                     : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT32_MAX
                     : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // An odd corner value starts from the right, and a value of 2 or more starts from the bottom.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    // perMain is the number of cells placed before wrapping. The actual counts cover just the
    // cells in use, so the occupied block is what gets aligned: 2 children with room for 5 columns
    // make a block 2 wide.
    if (startAxis == Axis::Horizontal) {
        perMain = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(n / static_cast<float>(perMain))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors within the occupied block: of 3 columns, column 0 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

// ---- ContentSizeFitter ------------------------------------------------------------------------
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* r = dynamic_cast<RectTransform*>(transform());
    if (!r || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*r, axis) : LayoutUtility::GetPreferredSize(*r, axis);
    r->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

}  // namespace engine
