/*
 * Turns mouse or touch input into handler calls on scene objects, with one PointerEventData record
 * per mouse button or finger kept between frames. ProcessFrame picks touches or the mouse; each
 * pointer is raycast, then passed through Press, Release, hover handling, Drag and LongPress,
 * which pass their progress on through the record. The order matters: Press fills in the targets
 * that the later steps read, and Release clears them. All state sits in one function-local static,
 * shared by the static EventSystem methods and the helpers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
struct EventState {
    std::vector<Raycaster*> raycasters;
    std::map<int, PointerEventData> pointers;
    bool enabled = true;
    float dragThreshold = 10.f;
    float longPress = 0.5f;
    Ref<GameObject> selected;
    // The huge negative value means that no mouse position has been seen yet; ProcessMouse then
    // reports a zero delta instead of a jump.
    Vector2 lastMouse{-1e9f, -1e9f};
};
// Built on first use, so raycasters can register however early they are created.
EventState& S() {
    static EventState s;
    return s;
}

// Returns the nearest object that is an ancestor of both, where an object counts as its own
// ancestor. Gives null when either is null or the two share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}

// Moves the hover from d.pointerEnter to newEnter, calling exit and enter only on the objects that
// differ. Going from Panel/Label to Panel/Icon, the common root is Panel, so Label exits, Icon
// enters and Panel hears nothing. A null newEnter exits everything in hovered.
void HandleExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    if (!newEnter || !d.pointerEnter) {
        // Loops over a copy, so a handler that changes d.hovered does not disturb the iteration.
        // This branch also runs when the old target is gone, to tell the ancestors still listed.
        auto hovered = d.hovered;
        for (auto& h : hovered) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
    for (GameObject* t = d.pointerEnter.get(); t; t = t->parentObject()) {
        if (t == common) break;
        ExecuteEvents::Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [t](auto& r) { return r.raw() == t; }),
                        d.hovered.end());
    }
    d.pointerEnter = newEnter;
    // With no previous target common is null, so the walk enters every object up to the root,
    // innermost first.
    for (GameObject* t = newEnter; t && t != common; t = t->parentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t);
    }
}

void Raycast(PointerEventData& d) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(d.position, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

// Starts a press: the target is the nearest object with a down handler, or failing that the
// nearest with a click handler. The drag target is looked up separately and may be a different
// ancestor.
void Press(PointerEventData& d, GameObject* over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    // Set before the potential-drag handler runs below, so that handler can turn it off and have
    // the drag begin at the first movement.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.longPressSent = false;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    // Counts repeated presses on one object less than 0.3 s apart. Presses at 1.0, 1.2 and 1.6 s
    // give counts 1, 2 and 1.
    if (pressed && pressed == d.lastPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pressTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    if (pressed) d.lastPress = pressed;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends up to the pressed object first, then either a click or a drop, and end-drag last. Targets
// are read again from the record before each call because a handler may destroy them.
void Release(PointerEventData& d, GameObject* over) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the release to resolve to the same object as the press: pressing button A and
    // letting go over B sends up to A and no click.
    if (d.pointerPress.get() && d.pointerPress.get() == upHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(d.pointerPress.get(), d, &IPointerClickHandler::OnPointerClick);
    else if (d.pointerDrag.get() && d.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag.get() && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), d, &IEndDragHandler::OnEndDrag);
    // Cleared only now, so the drop and end-drag handlers still see dragging as true.
    d.dragging = false;
    d.pointerDrag = nullptr;
}

// Sends nothing while the pointer rests, even in the middle of a drag.
void Drag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag.get()) return;
    if (!d.dragging) {
        float t = S().dragThreshold;
        // Squared lengths avoid a square root: with a threshold of 10, a move of (6, 8) from the
        // press position gives 36 + 64 = 100 and starts the drag.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(), d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (d.dragging && d.pointerDrag.get()) {
        // When another object owns the drag, the pressed one gets its up event now and loses the
        // click. So a button inside a scrolling list is not clicked when the user drags the list.
        // Clearing rawPointerPress also rules out a long press.
        if (d.pointerPress.get() != d.pointerDrag.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), d, &IDragHandler::OnDrag);
    }
}

// Runs after Drag in the same frame, so a drag that has just begun prevents it. Sending it does
// not end the press, and a click can still follow on release.
void LongPress(PointerEventData& d) {
    if (d.longPressSent || d.dragging || !d.rawPointerPress.get()) return;
    // The small tolerance lets a hold that falls short of the limit by rounding alone still count.
    if (Time::unscaledTime() - d.pressTime < S().longPress - 1e-9) return;
    d.longPressSent = true;
    ExecuteEvents::ExecuteHierarchy<ILongPressHandler>(d.rawPointerPress.get(), d, &ILongPressHandler::OnLongPress);
}

// Creates the record on first use. References into a std::map survive later insertions, so
// ProcessMouse can keep left while it adds the other buttons.
PointerEventData& Pointer(int id) {
    auto& p = S().pointers[id];
    p.pointerId = id;
    return p;
}

// Raycasts once for all three buttons, whose records are -1, -2 and -3. Hover and scrolling belong
// to the left record alone.
void ProcessMouse() {
    Vector3 m3 = Input::mousePosition();
    Vector2 pos{m3.x, m3.y};
    auto& s = S();
    Vector2 delta = s.lastMouse.x < -1e8f ? Vector2{} : pos - s.lastMouse;
    s.lastMouse = pos;
    PointerEventData& left = Pointer(-1);
    left.button = PointerEventData::InputButton::Left;
    left.position = pos;
    left.delta = delta;
    left.scrollDelta = Input::mouseScrollDelta();
    Raycast(left);
    GameObject* over = left.pointerCurrentRaycast.gameObject;
    for (int b = 0; b < 3; ++b) {
        PointerEventData& d = b == 0 ? left : Pointer(-1 - b);
        if (b > 0) {
            d.button = static_cast<PointerEventData::InputButton>(b);
            d.position = pos;
            d.delta = delta;
            d.pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        if (Input::GetMouseButtonDown(b)) Press(d, over);
        if (Input::GetMouseButtonUp(b)) {
            Release(d, over);
            // If the release landed on something other than the hovered object, the whole hover
            // chain is exited and entered afresh.
            if (b == 0 && over != left.pointerEnter.get()) {
                HandleExitAndEnter(left, nullptr);
                HandleExitAndEnter(left, over);
            }
        }
        if (b == 0) HandleExitAndEnter(left, over);
        if (Input::GetMouseButton(b)) {
            Drag(d);
            LongPress(d);
        }
    }
    if (left.scrollDelta.SqrMagnitude() > 0) {
        GameObject* scroll = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
        ExecuteEvents::Execute<IScrollHandler>(scroll, left, &IScrollHandler::OnScroll);
    }
}

void ProcessTouches() {
    // Finger ids to forget once the loop is done; the next touch with the same id starts from a
    // fresh record.
    std::vector<int> ended;
    for (const Touch& t : Input::touches()) {
        PointerEventData& d = Pointer(t.fingerId);
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        d.button = PointerEventData::InputButton::Left;
        // A new touch has no earlier position to measure from, so its delta is zero.
        d.delta = pressed ? Vector2{} : t.position - d.position;
        d.position = t.position;
        Raycast(d);
        GameObject* over = d.pointerCurrentRaycast.gameObject;
        if (pressed) {
            // Hover comes before the press, so an object hears enter before down.
            HandleExitAndEnter(d, over);
            Press(d, over);
        }
        if (released) {
            Release(d, over);
            HandleExitAndEnter(d, nullptr);
            ended.push_back(t.fingerId);
            continue;
        }
        HandleExitAndEnter(d, over);
        Drag(d);
        LongPress(d);
    }
    for (int id : ended) S().pointers.erase(id);
}
}  // namespace

// Compares one key at a time, and the first that differs decides. Camera depth counts only between
// two non-overlay hits. A canvas of order 30000 comes before one of 29999 in the same layer,
// whatever their depths. Full ties return false, as std::stable_sort requires, and keep the order
// in which they were added.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(Vector2 sp, std::vector<RaycastResult>& out) {
    out.clear();
    // A copy, so a raycaster that registers or unregisters during its Raycast does not invalidate
    // the loop.
    auto casters = S().raycasters;
    for (Raycaster* r : casters) r->Raycast(sp, out);
    std::stable_sort(out.begin(), out.end(), RaycastBefore);
}

// While any touch exists the mouse is not processed at all.
void EventSystem::ProcessFrame() {
    if (!S().enabled) return;
    if (Input::touchCount() > 0) ProcessTouches();
    else if (Input::mousePresent()) ProcessMouse();
}

// Adding twice has no effect, which keeps hits from being reported twice. Only the raw pointer is
// stored, so a raycaster must be removed before it is destroyed.
void EventSystem::AddRaycaster(Raycaster* r) {
    auto& v = S().raycasters;
    if (std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}
void EventSystem::RemoveRaycaster(Raycaster* r) {
    auto& v = S().raycasters;
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}

bool EventSystem::enabled() { return S().enabled; }
void EventSystem::SetEnabled(bool on) { S().enabled = on; }
float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float px) { S().dragThreshold = px; }
float EventSystem::longPressSeconds() { return S().longPress; }
void EventSystem::SetLongPressSeconds(float s) { S().longPress = s; }

// Answers from the latest raycast of each record and does no new one. Here -1 means any pointer,
// not just the left button.
bool EventSystem::IsPointerOverGameObject(int id) {
    for (auto& [pid, d] : S().pointers)
        if ((id == -1 || pid == id) && d.pointerCurrentRaycast.gameObject) return true;
    return false;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* g) { S().selected = g; }

// Looks up without creating a record. The result stays valid until that touch ends or Reset is
// called.
const PointerEventData* EventSystem::GetPointer(int id) {
    auto it = S().pointers.find(id);
    return it == S().pointers.end() ? nullptr : &it->second;
}

// Forgets pointers and selection without sending exit, up or end-drag. Raycasters and the settings
// stay.
void EventSystem::Reset() {
    auto casters = S().raycasters;
    S().pointers.clear();
    S().selected = nullptr;
    S().lastMouse = {-1e9f, -1e9f};
    S().raycasters = casters;
}

}  // namespace engine
