#pragma once
// Where the ads stand on the screen and which of the game's controls lie under them: the
// rectangles of every ad shown now (the banners, the medium rectangle, the parts of native
// ads and the header panel the native ad is bound to), and every control a player must reach
// (buttons and other selectables, event-trigger buttons such as the bar's beats, the stage's
// and the Clicker's tap slots) whose reachable part meets one of them.
//
// A control is under an ad at a point of its rectangle (cut by its clipping masks) where the ad
// takes the tap and the control would take it were the ads not there: the UI raycast, passing
// over the header ad, finds the control (for a world slot: no UI at all, and the slot's
// collider). So a button behind an open popup's backdrop, or a list card scrolled under the
// screen's own footer, is not under an ad, nor is a popup's button drawn over the header ad's
// panel; one that a finger could press if the ad were gone is.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/GameMgr.h"
#include "framework/ui/PopupMgr.h"
#include "game/stage/SlotBeatController.h"
#include "minigames/clicker/SlotBeatClickController.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace testsupport {

/// One control that a finger cannot reach because an ad stands over it.
struct CoveredControl {
    std::string control;  ///< its path of names
    engine::Rect rect;    ///< its reachable rectangle, screen pixels
    engine::Rect ad;      ///< the ad's rectangle, screen pixels
};

inline std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

inline engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool HasArea(engine::Rect r) {
    return r.width >= 0.5f && r.height >= 0.5f;
}

/// The panel the header native ad is bound to, when it shows.
inline engine::GameObject* HeaderAdPanel() {
    auto* root = BeatFramework::GameMgr::instance;
    engine::GameObject* header =
        root && root->popupMgr ? root->popupMgr->goNativeHeader.get() : nullptr;
    return header && header->activeInHierarchy() ? header : nullptr;
}

/// The rectangles of every ad on the screen now, screen pixels.
inline std::vector<engine::Rect> AdRects() {
    std::vector<engine::Rect> rects;
    for (const engine::Rect& r : sdk::TestAdViews::ShownRects())
        if (HasArea(r)) rects.push_back(r);
    if (engine::GameObject* header = HeaderAdPanel())
        rects.push_back(engine::Canvas::ScreenRectOf(header->rectTransform()));
    return rects;
}

namespace detail {

inline bool IsAdPart(const engine::GameObject* go) {
    const engine::GameObject* header = HeaderAdPanel();
    return header && go->transform()->IsChildOf(header->transform());
}

/// The top-most UI object at a point that is not a part of the header ad.
inline engine::GameObject* TopAppUi(engine::Vec2 p) {
    for (engine::GameObject* hit : engine::EventSystem::RaycastAll(p))
        if (!IsAdPart(hit)) return hit;
    return nullptr;
}

/// The rectangle of a UI element cut by the masks above it.
inline engine::Rect ClippedRect(const engine::RectTransform* rt) {
    engine::Rect r = engine::Canvas::ScreenRectOf(rt);
    for (engine::Transform* t = rt->parent(); t && HasArea(r); t = t->parent())
        if (t->gameObject()->GetComponent<engine::RectMask2D>() && t->gameObject()->rectTransform())
            r = Intersect(r, engine::Canvas::ScreenRectOf(t->gameObject()->rectTransform()));
    return r;
}

/// Points spread over `r`, its edges taken half a pixel inside.
inline std::vector<engine::Vec2> Samples(engine::Rect r) {
    constexpr int kPerSide = 7;
    std::vector<engine::Vec2> points;
    const float x0 = r.xMin() + 0.25f, x1 = r.xMax() - 0.25f;
    const float y0 = r.yMin() + 0.25f, y1 = r.yMax() - 0.25f;
    for (int i = 0; i < kPerSide; ++i)
        for (int j = 0; j < kPerSide; ++j)
            points.push_back({x0 + (x1 - x0) * static_cast<float>(i) / (kPerSide - 1),
                              y0 + (y1 - y0) * static_cast<float>(j) / (kPerSide - 1)});
    return points;
}

struct Control {
    const engine::GameObject* go;
    engine::Rect rect;
    bool world;
    const engine::Collider2D* collider;
};

inline void CollectUi(const engine::GameObject* go, std::vector<Control>& out) {
    if (!go->activeInHierarchy() || IsAdPart(go)) return;
    const engine::RectTransform* rt = go->rectTransform();
    const bool control =
        rt && (go->GetComponent<engine::Selectable>() || go->GetComponent<engine::EventTrigger>());
    if (control) {
        const engine::Rect r = ClippedRect(rt);
        if (HasArea(r)) out.push_back({go, r, false, nullptr});
    }
    for (int i = 0; i < go->transform()->childCount(); ++i)
        CollectUi(go->transform()->GetChild(i)->gameObject(), out);
}

template <class Slot>
void CollectSlots(std::vector<Control>& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    std::vector<engine::GameObject*> roots;
    for (engine::Scene* scene :
         {engine::SceneManager::GetActiveScene(), engine::SceneManager::PersistentScene()})
        if (scene) roots.insert(roots.end(), scene->roots().begin(), scene->roots().end());
    for (engine::GameObject* root : roots)
        for (Slot* slot : root->GetComponentsInChildren<Slot>()) {
            const engine::GameObject* go = slot->gameObject();
            auto* collider = go->GetComponent<engine::Collider2D>();
            if (!go->activeInHierarchy() || !collider || !collider->isActiveAndEnabled()) continue;
            const engine::Rect b = collider->bounds();
            const engine::Vec3 lo = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0.f});
            const engine::Vec3 hi = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0.f});
            out.push_back({go, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, true, collider});
        }
}

/// Whether an ad takes a tap at `p`: a view the networks draw over the app, a registered part
/// of a native ad that no app UI covers, or the header ad's panel where it is the top-most UI.
inline bool AdTakesTapAt(engine::Vec2 p) {
    if (sdk::TestAdViews::Covers(p)) return true;
    const auto hits = engine::EventSystem::RaycastAll(p);
    return !hits.empty() && IsAdPart(hits.front());
}

/// Whether the control would take a tap at `p` were the ads not there.
inline bool ReachedAt(const Control& c, engine::Vec2 p) {
    engine::GameObject* top = TopAppUi(p);
    if (!c.world) return top && top->transform()->IsChildOf(c.go->transform());
    if (top) return false;
    const engine::Vec3 w = engine::Camera::main()->ScreenToWorldPoint({p.x, p.y, 0.f});
    return c.collider->OverlapPoint({w.x, w.y});
}

}  // namespace detail

/// Every control that an ad now keeps from the player's finger, with the ad over it.
inline std::vector<CoveredControl> ControlsUnderAds() {
    std::vector<detail::Control> controls;
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
        detail::CollectUi(canvas->gameObject(), controls);
    detail::CollectSlots<SlotBeatController>(controls);
    detail::CollectSlots<SlotBeatClickController>(controls);

    std::vector<CoveredControl> covered;
    for (const engine::Rect& ad : AdRects())
        for (const detail::Control& c : controls) {
            const engine::Rect overlap = Intersect(c.rect, ad);
            if (!HasArea(overlap)) continue;
            const auto points = detail::Samples(overlap);
            if (std::any_of(points.begin(), points.end(), [&](engine::Vec2 p) {
                    return detail::AdTakesTapAt(p) && detail::ReachedAt(c, p);
                }))
                covered.push_back({PathOf(c.go), c.rect, ad});
        }
    return covered;
}

/// One line per covered control, for a failure message.
inline std::string Describe(const std::vector<CoveredControl>& covered) {
    std::string text;
    for (const CoveredControl& c : covered)
        text += fmt::format(
            "  {0} at ({1:.0f}, {2:.0f}, {3:.0f} x {4:.0f}) under the ad at "
            "({5:.0f}, {6:.0f}, {7:.0f} x {8:.0f})\n",
            c.control, c.rect.x, c.rect.y, c.rect.width, c.rect.height, c.ad.x, c.ad.y, c.ad.width,
            c.ad.height);
    return text;
}

}  // namespace testsupport
