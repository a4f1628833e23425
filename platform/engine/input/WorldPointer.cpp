/*
 * Turns the state of touch 0 into mouse hooks on the components of the top-most collider under it.
 * Dispatch runs in the Pointer stage: Pick chooses a collider by comparing sort keys, OverUi
 * decides whether a press or release reaches it, and Send calls the hooks. The pressed and hovered
 * colliders are remembered between frames in one static state. Dispatch reads Input's one-frame
 * flags, so it has to run between Input::BeginFrame and Input::EndFrame.
 */
#include "platform/engine/input/WorldPointer.h"

#include <vector>

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/HookCall.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SortingLayers.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {
namespace {

constexpr int kIgnoreRaycastLayer = 2;

enum class PointerEvent { Down, Up, UpAsButton, Enter, Exit, Drag };

struct PointerState {
    Ref<Collider2D> pressed;
    Ref<Collider2D> hover;
    std::function<bool(int)> overUi;
};

PointerState& S() {
    static PointerState s;
    return s;
}

bool OverUi(int fingerId) {
    if (S().overUi) return S().overUi(fingerId);
    return EventSystem::IsPointerOverGameObject(fingerId);
}

// Where the collider's picture stands in the drawing (see the file comment of the header).
SortKey PickKey(const Collider2D* c) {
    GameObject* go = c->gameObject();
    for (const auto& comp : go->components())
        if (auto* r = dynamic_cast<Renderer*>(comp.get()); r && r->isActiveAndEnabled())
            return r->ComputeSortKey();
    SortKey k;
    // The walk starts at the object itself and goes up, so the nearest active group decides.
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (auto* g = t->gameObject()->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) {
            k.layer = k.subLayer = SortingLayers::Rank(g->sortingLayerName);
            k.order = k.subOrder = g->sortingOrder;
            k.z = g->transform()->position().z;
            // The group's id fills seq, so two colliders of one group tie on everything but
            // subSeq. With ids 40 and 55, the collider with id 55 comes out on top.
            k.seq = g->instanceId();
            k.subSeq = c->instanceId();
            return k;
        }
    k.layer = k.subLayer = SortingLayers::Rank("Default");
    k.z = go->transform()->position().z;
    k.seq = k.subSeq = c->instanceId();
    return k;
}

// True when `a` draws after `b` (so `a` is on top).
bool DrawsAfter(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    // The one test turned round: at equal layer and order, z -1 lies in front of z 0.
    if (a.z != b.z) return a.z < b.z;
    if (a.seq != b.seq) return a.seq > b.seq;
    if (a.subLayer != b.subLayer) return a.subLayer > b.subLayer;
    if (a.subOrder != b.subOrder) return a.subOrder > b.subOrder;
    return a.subSeq > b.subSeq;
}

const char* EventName(PointerEvent e) {
    switch (e) {
        case PointerEvent::Down:
            return "OnMouseDown";
        case PointerEvent::Up:
            return "OnMouseUp";
        case PointerEvent::UpAsButton:
            return "OnMouseUpAsButton";
        case PointerEvent::Enter:
            return "OnMouseEnter";
        case PointerEvent::Exit:
            return "OnMouseExit";
        default:
            return "OnMouseDrag";
    }
}

void Send(Collider2D* collider, PointerEvent e) {
    // Null is accepted quietly, so Dispatch can pass on an empty press or hover without checking.
    if (!collider || !collider->isActiveAndEnabled()) return;
    // A copied list, because a hook may add or remove components while the loop runs.
    std::vector<Ref<Component>> comps;
    for (const auto& c : collider->gameObject()->components())
        if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
    for (const Ref<Component>& r : comps) {
        Component* c = r.get();
        // Checked again before each hook, since an earlier one may have destroyed or disabled this
        // component.
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        detail::RunHook(c, EventName(e), [&] {
            switch (e) {
                case PointerEvent::Down:
                    c->OnMouseDown();
                    break;
                case PointerEvent::Up:
                    c->OnMouseUp();
                    break;
                case PointerEvent::UpAsButton:
                    c->OnMouseUpAsButton();
                    break;
                case PointerEvent::Enter:
                    c->OnMouseEnter();
                    break;
                case PointerEvent::Exit:
                    c->OnMouseExit();
                    break;
                case PointerEvent::Drag:
                    c->OnMouseDrag();
                    break;
            }
        });
    }
}

}  // namespace

Collider2D* WorldPointer::Pick(Vec2 screenPoint) {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f}).xy();
    Collider2D* best = nullptr;
    SortKey bestKey;
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
        if (c->gameObject()->layer() == kIgnoreRaycastLayer) continue;
        SortKey k = PickKey(c);
        if (!best || DrawsAfter(k, bestKey)) {
            best = c;
            bestKey = k;
        }
    }
    return best;
}

void WorldPointer::Dispatch() {
    PointerState& s = S();
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    // The physics query runs only in frames where the button plays a part. In the others this is
    // null, which also ends any hover.
    Collider2D* under = (down || up || held) ? Pick(Input::mousePosition()) : nullptr;
    // Hover uses `under` and so ignores the UI; presses and releases use `hit`, which is null over
    // the UI.
    Collider2D* hit = under && !OverUi(-1) ? under : nullptr;  // what a press or release reaches

    // Input applies one change per pointer per frame, so a press and a release do not meet here.
    // The branches exclude each other, so dragging starts in the frame after the press.
    if (down) {
        s.pressed = hit;
        Send(hit, PointerEvent::Down);
    } else if (up) {
        Collider2D* pressed = s.pressed.get();
        // The press is forgotten before any hook runs; the local pointer carries it through the
        // sends.
        s.pressed = nullptr;
        if (pressed) {
            Send(pressed, PointerEvent::Up);
            // Pressed on A and released on B, A gets OnMouseUp alone; released on A it gets both
            // hooks. Over the UI `hit` is null, so the button hook is left out.
            if (pressed == hit) Send(pressed, PointerEvent::UpAsButton);
        }
    } else if (held) {
        // A touch that began over the UI or over nothing has no pressed collider, so nothing is
        // dragged.
        Send(s.pressed.get(), PointerEvent::Drag);
    }

    // A touch that ends leaves whatever it was over.
    Collider2D* now = up ? nullptr : under;
    if (s.hover.get() != now) {
        Collider2D* before = s.hover.get();
        // Stored before the hooks are called. Moving from slot A to slot B sends Exit to A, then
        // Enter to B; staying on A sends neither.
        s.hover = now;
        Send(before, PointerEvent::Exit);
        Send(now, PointerEvent::Enter);
    }
}

void WorldPointer::SetOverUiQuery(std::function<bool(int)> query) {
    S().overUi = std::move(query);
}

void WorldPointer::Reset() {
    // No Up or Exit hook is sent, and the query set by SetOverUiQuery stays in place.
    S().pressed = nullptr;
    S().hover = nullptr;
}

void StartWorldPointer() {
    Engine::AddHook(FrameStage::Pointer, [] { WorldPointer::Dispatch(); });
}

}  // namespace engine
