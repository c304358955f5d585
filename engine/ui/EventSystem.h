// Pointer events. Each frame (input phase) the event system raycasts every
// registered raycaster at each pointer (UI canvases through GraphicRaycaster, world
// colliders through a Raycaster the physics side supplies), sorts the hits
// front-most first, and delivers enter, exit, down, up, click, long press, drag and
// scroll to the components that implement the handler interfaces: the first object
// up the hierarchy from the hit that has a handler gets the event (enter and exit go
// to every object between the old and the new hover target).
#pragma once
#include <map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Camera;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    const void* module = nullptr;       // the raycaster
    const Camera* eventCamera = nullptr;
    bool overlay = false;               // overlay canvases lie in front of every camera
    float cameraDepth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;                      // drawing order within the module (larger = in front)
    float distance = 0;
    int index = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return gameObject != nullptr; }
};

// Orders raycast results: front-most first.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b);

// A source of hits (canvases, world colliders). Register with EventSystem::AddRaycaster.
class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) = 0;
};

class PointerEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    int pointerId = -1;            // -1, -2, -3 mouse buttons; finger id for touches
    InputButton button = InputButton::Left;
    Vector2 position, delta, pressPosition, scrollDelta;
    int clickCount = 0;
    double clickTime = 0;
    double pressTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool longPressSent = false;
    Ref<GameObject> pointerEnter;     // hovered object (the raycast target)
    Ref<GameObject> pointerPress;     // the object that took the press (its handler)
    Ref<GameObject> rawPointerPress;  // the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.f; }
};

// Handler interfaces, implemented by components.
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
// Held down for EventSystem::longPressSeconds without dragging; sent once per press.
struct ILongPressHandler { virtual ~ILongPressHandler() = default; virtual void OnLongPress(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };

class ExecuteEvents {
public:
    // Calls the handler on every active, enabled component of `target` implementing H.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!target) return false;
        std::vector<Ref<Component>> handlers;
        for (auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        for (auto& ref : handlers)
            if (Component* c = ref.get(); c && c->isActiveAndEnabled()) (dynamic_cast<H*>(c)->*fn)(data);
        return !handlers.empty();
    }
    template <class H>
    static bool CanHandle(GameObject* g) {
        if (!g) return false;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // The first object from `root` up its parents with a handler of H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* g = root; g; g = g->parentObject())
            if (CanHandle<H>(g)) return g;
        return nullptr;
    }
    // Execute on the first handler up the hierarchy; returns it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* h = GetEventHandler<H>(root);
        if (h) Execute<H>(h, data, fn);
        return h;
    }
};

class EventSystem {
public:
    // One frame of pointer processing (the input phase; the window installs it).
    static void ProcessFrame();
    // Every hit at a screen point, front-most first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    static void AddRaycaster(Raycaster* r);
    static void RemoveRaycaster(Raycaster* r);

    static bool enabled();
    static void SetEnabled(bool on);
    static float dragThreshold();       // pixels (10)
    static void SetDragThreshold(float px);
    static float longPressSeconds();    // 0.5 s of unscaled time
    static void SetLongPressSeconds(float s);

    // Whether a pointer (any when -1) is over an object hit by a raycaster.
    static bool IsPointerOverGameObject(int pointerId = -1);
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* g);
    static const PointerEventData* GetPointer(int pointerId);

    static void Reset();
};

}  // namespace engine
