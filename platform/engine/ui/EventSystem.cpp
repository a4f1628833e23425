/*
 * Turns each frame's touches into calls on the handler interfaces of UI components. Process brings
 * the layout up to date, then raycasts once per touch and hands the hit object to Press,
 * HandleEnterExit, DragStep and Release, as the phase requires. These remember the pressed,
 * dragged and hovered objects in a per-finger PointerState between frames. They pick a receiver
 * with HandlerUp and call it through ExecuteOn, which logs a std::exception from a handler and
 * goes on. All state sits in one static EventState, so hover queries can answer from what the last
 * Process recorded.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Taps closer together than this (seconds of real time) on one object count up clickCount.
constexpr double kMultiClickSeconds = 0.3;

// One finger's state, kept from the first frame its touch is seen until the touch ends or
// vanishes.
struct PointerState {
    PointerEventData data;
    std::vector<Ref<GameObject>> hovered;  // objects told PointerEnter, innermost first
};

// Both maps are keyed by finger id. The item list is shared by all raycasts, so no raycast may
// start while another is walking it.
struct EventState {
    std::map<int, PointerState> pointers;
    std::map<int, bool> overThisFrame;
    std::vector<CanvasItem> scratch;
};

// Built on the first call, so it does not depend on the initialization order of other statics.
EventState& S() {
    static EventState s;
    return s;
}

// Calls `fn` on every active, enabled component of `go` that implements I and wants the event.
template <class I, class Fn>
bool ExecuteOn(GameObject* go, PointerEventData& data, Fn&& fn) {
    if (!go || !go->activeInHierarchy() || go->isDestroying()) return false;
    std::vector<Ref<Component>> handlers;  // a handler may add or remove components
    for (const auto& c : go->components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    bool any = false;
    for (const Ref<Component>& r : handlers) {
        Component* c = r.get();
        // Checked again just before each call, since an earlier handler may have destroyed or
        // disabled this component.
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        I* h = dynamic_cast<I*>(c);
        if (!h->WantsEvent(I::kType)) continue;
        // Set before the call, so a handler that throws still counts as having received the event.
        any = true;
        try {
            fn(*h, data);
        } catch (const std::exception& e) {
            Log::Error("UI event on '{}' ({}) failed: {}", go->name(), c->typeName(), e.what());
        }
    }
    return any;
}

// Asks whether the object would take the event without sending it. Press needs this to choose the
// click and drag objects long before a click or drag happens.
template <class I>
bool CanHandle(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    for (const auto& c : go->components()) {
        auto* h = dynamic_cast<I*>(c.get());
        if (h && c->isActiveAndEnabled() && !c->isDestroying() && h->WantsEvent(I::kType))
            return true;
    }
    return false;
}

// First object from `go` up the parent chain that handles I.
template <class I>
GameObject* HandlerUp(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends the event to the nearest handler's object only; objects further up do not hear of it.
// Returns that object, or nullptr when nothing up the chain takes the event.
template <class I, class Fn>
GameObject* ExecuteUp(GameObject* go, PointerEventData& data, Fn&& fn) {
    GameObject* h = HandlerUp<I>(go);
    if (h) ExecuteOn<I>(h, data, fn);
    return h;
}

bool IsRootCanvas(const Canvas* c) {
    auto* rt = c->gameObject()->rectTransform();
    return rt && Canvas::Of(rt) == c;
}

// Canvases and their items are walked from the end, since what comes last lies on top, so `out` is
// filled top-most first.
void RaycastInto(Vec2 screen, std::vector<GameObject*>& out, bool firstOnly) {
    std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    auto& items = S().scratch;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!IsRootCanvas(canvas)) continue;
        // Clip rectangles are in canvas space, so the point is taken there first; each item then
        // takes it on into its own local space for HitTest.
        Vec3 p = canvas->CanvasToScreen().Inverse().Apply({screen.x, screen.y, 0});
        Vec2 cp = p.xy();
        CanvasWalker::Collect(canvas, items);
        for (auto gi = items.rbegin(); gi != items.rend(); ++gi) {
            const CanvasItem& item = *gi;
            Graphic* g = item.graphic;
            if (!g->raycastTarget || !item.blocksRaycasts || !g->isActiveAndEnabled()) continue;
            if (item.clipped && !item.clip.Contains(cp)) continue;
            Vec2 local = item.toCanvas.Inverse().Apply({cp.x, cp.y, 0}).xy();
            if (!g->HitTest(local)) continue;
            out.push_back(g->gameObject());
            if (firstOnly) return;
        }
    }
}

// Nearest object that contains both, where an object counts as containing itself. Null when either
// is null or they share no parent.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = a->transform(); t; t = t->parent())
        if (b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

// Moves the pointer's hover to `target`: exits what it leaves, enters what it reaches.
void HandleEnterExit(PointerState& ps, GameObject* target) {
    PointerEventData& d = ps.data;
    GameObject* current = d.pointerEnter.get();
    // A null target with objects still in `hovered` must go on: the innermost object may be gone,
    // so `current` reads null, while its parents still need their exit.
    if (current == target && (target || ps.hovered.empty())) return;
    GameObject* root = CommonRoot(current, target);
    // The common root and its parents stay hovered; everything below it is left.
    std::vector<Ref<GameObject>> stay;
    // Example: moving from button A to button B, both directly in panel P, makes P the root. A
    // gets the exit, P stays, and below only B is entered.
    for (const Ref<GameObject>& h : ps.hovered) {
        GameObject* go = h.get();
        if (!go) continue;
        if (root && root->transform()->IsChildOf(go->transform()))
            stay.push_back(h);
        else
            ExecuteOn<IPointerExitHandler>(go, d, [](auto& x, auto& e) { x.OnPointerExit(e); });
    }
    // Changed between the two passes, so exit handlers still see the old object and enter handlers
    // see the new one.
    d.pointerEnter = target;
    std::vector<Ref<GameObject>> entered;  // innermost first
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) {
        if (t->gameObject() == root) break;
        entered.emplace_back(t->gameObject());
    }
    // Enter outermost first, so a parent knows of the pointer before its child does.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        ExecuteOn<IPointerEnterHandler>(it->get(), d,
                                        [](auto& x, auto& e) { x.OnPointerEnter(e); });
    // The entered objects lie below the root and the kept ones start at it, so appending keeps the
    // list innermost first.
    entered.insert(entered.end(), stay.begin(), stay.end());
    ps.hovered = std::move(entered);
}

// Starts a press. The press fields are filled before any handler runs, and the hover moves first,
// so an object gets its enter before its down.
void Press(PointerState& ps, GameObject* hit) {
    PointerEventData& d = ps.data;
    d.eligibleForClick = true;
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    d.rawPointerPress = hit;
    HandleEnterExit(ps, hit);
    GameObject* pressed =
        ExecuteUp<IPointerDownHandler>(hit, d, [](auto& x, auto& e) { x.OnPointerDown(e); });
    // Remembering the click handler lets Release match it, so an object that handles only clicks
    // can still be clicked.
    if (!pressed) pressed = HandlerUp<IPointerClickHandler>(hit);
    double now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < kMultiClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    // Chosen once per press, so the drag stays with this object even when the finger leaves it.
    d.pointerDrag = HandlerUp<IDragHandler>(hit);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, d, [](auto& x, auto& e) { x.OnInitializePotentialDrag(e); });
}

void DragStep(PointerState& ps) {
    PointerEventData& d = ps.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    bool moved = d.delta.x != 0.f || d.delta.y != 0.f;
    if (!d.dragging) {
        // Measured from the press point, not per frame, so slow movement adds up. With a threshold
        // of 10 px, steps of 4 px in one direction give 4, 8, 12, and the third begins the drag.
        if (Vec2::Distance(d.pressPosition, d.position) < EventSystem::dragThreshold()) return;
        ExecuteOn<IBeginDragHandler>(drag, d, [](auto& x, auto& e) { x.OnBeginDrag(e); });
        // Set after BeginDrag is sent, so that handler still sees `dragging` as false.
        d.dragging = true;
        d.eligibleForClick = false;
        // The pressed object loses the press to the drag and gets its PointerUp now; clearing
        // pointerPress keeps Release from sending a second one. An object that is both pressed and
        // dragged keeps its press until release.
        if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
            ExecuteOn<IPointerUpHandler>(pressed, d, [](auto& x, auto& e) { x.OnPointerUp(e); });
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        // The first Drag goes out in the same frame as BeginDrag, even when this frame's delta is
        // zero.
        moved = true;
    }
    if (moved) ExecuteOn<IDragHandler>(drag, d, [](auto& x, auto& e) { x.OnDrag(e); });
}

// Ends a press in a fixed order: up, then click or drop, then end of drag, then hover exit. A null
// `hit` leaves no click handler and no drop target.
void Release(PointerState& ps, GameObject* hit) {
    PointerEventData& d = ps.data;
    GameObject* pressed = d.pointerPress.get();
    if (pressed)
        ExecuteOn<IPointerUpHandler>(pressed, d, [](auto& x, auto& e) { x.OnPointerUp(e); });
    GameObject* clickHandler = HandlerUp<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        ExecuteOn<IPointerClickHandler>(pressed, d, [](auto& x, auto& e) { x.OnPointerClick(e); });
    } else if (d.dragging) {
        ExecuteUp<IDropHandler>(hit, d, [](auto& x, auto& e) { x.OnDrop(e); });
    }
    // `dragging` is true only after BeginDrag was sent, so a press that never became a drag gets
    // no EndDrag.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteOn<IEndDragHandler>(drag, d, [](auto& x, auto& e) { x.OnEndDrag(e); });
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    HandleEnterExit(ps, nullptr);  // a lifted finger is over nothing
}

}  // namespace

// Scales with the screen width: 1080 px gives 10, 540 gives 5, 2160 gives 20.
float EventSystem::dragThreshold() {
    return 10.f * static_cast<float>(Screen::width()) / 1080.f;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
    std::vector<GameObject*> hits;
    RaycastInto(screen, hits, true);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<GameObject*> hits;
    RaycastInto(screen, hits, false);
    return hits;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (fingerId < 0) fingerId = 0;
    auto& over = S().overThisFrame;
    // A recorded answer wins over a new raycast, so it stays the same until the next Process, even
    // if the UI moves meanwhile.
    if (auto it = over.find(fingerId); it != over.end()) return it->second;
    if (fingerId == 0) return Raycast(Input::mousePosition()) != nullptr;
    return false;
}

void EventSystem::Process() {
    EventState& s = S();
    LayoutRebuilder::RebuildAll();
    // Cleared here and not at the end, so the answers remain available after Process returns.
    s.overThisFrame.clear();
    std::vector<int> live;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        live.push_back(t.fingerId);
        // Creates the state when the finger is new. Map nodes do not move, so the reference
        // survives the insertion of other fingers.
        PointerState& ps = s.pointers[t.fingerId];
        PointerEventData& d = ps.data;
        d.pointerId = t.fingerId;
        d.position = t.position;
        d.delta = t.deltaPosition;
        GameObject* hit = Raycast(t.position);
        d.pointerCurrentRaycast = hit;
        s.overThisFrame[t.fingerId] = hit != nullptr;
        if (t.phase == TouchPhase::Began) {
            Press(ps, hit);
        } else {
            HandleEnterExit(ps, hit);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A cancelled touch still sends PointerUp and EndDrag, so handlers can finish, but no
            // click.
            if (t.phase == TouchPhase::Canceled) ps.data.eligibleForClick = false;
            Release(ps, hit);
            // `ps` and `d` refer into this entry and must not be used after the erase.
            s.pointers.erase(t.fingerId);
        } else {
            DragStep(ps);
        }
    }
    // A pointer whose touch vanished without an end (input reset) is released without a click.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (std::find(live.begin(), live.end(), it->first) != live.end()) {
            ++it;
            continue;
        }
        it->second.data.eligibleForClick = false;
        Release(it->second, nullptr);
        it = s.pointers.erase(it);
    }
}

// Drops the state silently: no up, end-of-drag or exit event is sent.
void EventSystem::Reset() {
    S().pointers.clear();
    S().overThisFrame.clear();
}

}  // namespace engine
