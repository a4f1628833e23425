/*
 * Holds the ad views that share the screen with the game and routes drawing, taps and impressions
 * to the callbacks each one was added with. A view counts as shown while its rect callback yields
 * a rectangle, asked afresh each time, so nothing here needs telling when a view moves or hides.
 * Handlers may add or remove views; the code that runs them therefore works from a list of ids or
 * returns right after the call.
 */
#include "platform/sdk/ads/TestAdViews.h"

#include <map>
#include <vector>

namespace sdk {
namespace {

// impressionDue stays set until the view is first found shown; MarkNewCreative sets it again.
struct View {
    AdViewDef def;
    bool impressionDue = true;
};

struct ViewsState {
    std::map<TestAdViews::ViewId, View> views;  // by id: the adding order is the drawing order
    TestAdViews::ViewId lastId = 0;
};

ViewsState& S() {
    static ViewsState s;
    return s;
}

std::optional<engine::Rect> RectOf(const View& v) {
    return v.def.rect ? v.def.rect() : std::nullopt;
}

// A hidden view has no close control, whatever its closeRect would answer.
std::optional<engine::Rect> CloseOf(const View& v) {
    if (!RectOf(v) || !v.def.closeRect) return std::nullopt;
    return v.def.closeRect();
}

// A tap at `screen` reaches the view: inside its rectangle, and not under other UI.
bool Reaches(const View& v, engine::Vec2 screen) {
    auto r = RectOf(v);
    return r && r->Contains(screen) && (!v.def.reaches || v.def.reaches(screen));
}

std::vector<TestAdViews::ViewId> Ids() {
    std::vector<TestAdViews::ViewId> ids;
    for (const auto& [id, v] : S().views) ids.push_back(id);
    return ids;
}

// Runs a handler of a view by copy: the handler may remove the view.
void Run(const std::function<void()>& fn) {
    if (auto copy = fn) copy();
}

// Runs `handler` of the first view of `unitId` for which `area` is shown; false when none is.
bool PressFirst(std::string_view unitId, std::optional<engine::Rect> (*area)(const View&),
                std::function<void()> AdViewDef::*handler) {
    // Goes from the oldest view up, unlike HandleTap. It must return straight after the handler,
    // which may have erased the entry the loop stands on. A match with an empty handler still
    // counts as pressed.
    for (const auto& [id, v] : S().views) {
        if (v.def.unitId != unitId || !area(v)) continue;
        Run(v.def.*handler);
        return true;
    }
    return false;
}

}  // namespace

TestAdViews::ViewId TestAdViews::Add(AdViewDef def) {
    AdSimulator::EnsureInstalled();
    // Counts up from 1 and does not reuse the id of a removed view, so a late Remove with an old
    // id does nothing.
    const ViewId id = ++S().lastId;
    S().views.emplace(id, View{std::move(def), true});
    return id;
}

void TestAdViews::Remove(ViewId id) {
    S().views.erase(id);
}

void TestAdViews::MarkNewCreative(ViewId id) {
    if (auto it = S().views.find(id); it != S().views.end()) it->second.impressionDue = true;
}

std::optional<engine::Rect> TestAdViews::ShownRect(ViewId id) {
    auto it = S().views.find(id);
    return it == S().views.end() ? std::nullopt : RectOf(it->second);
}

bool TestAdViews::IsShown(std::string_view unitId) {
    return ShownRectOf(unitId).has_value();
}

std::optional<engine::Rect> TestAdViews::ShownRectOf(std::string_view unitId) {
    for (const auto& [id, v] : S().views)
        if (v.def.unitId == unitId)
            if (auto r = RectOf(v)) return r;
    return std::nullopt;
}

std::optional<engine::Rect> TestAdViews::ShownCloseRectOf(std::string_view unitId) {
    for (const auto& [id, v] : S().views)
        if (v.def.unitId == unitId)
            if (auto close = CloseOf(v)) return close;
    return std::nullopt;
}

bool TestAdViews::PressView(std::string_view unitId) {
    return PressFirst(unitId, &RectOf, &AdViewDef::onClicked);
}

bool TestAdViews::PressViewClose(std::string_view unitId) {
    return PressFirst(unitId, &CloseOf, &AdViewDef::onClosePressed);
}

size_t TestAdViews::ShownCount() {
    size_t n = 0;
    for (const auto& [id, v] : S().views)
        if (RectOf(v)) ++n;
    return n;
}

std::vector<engine::Rect> TestAdViews::ShownRects() {
    std::vector<engine::Rect> rects;
    for (const auto& [id, v] : S().views)
        if (auto r = RectOf(v)) rects.push_back(*r);
    return rects;
}

bool TestAdViews::Covers(engine::Vec2 screen) {
    for (const auto& [id, v] : S().views) {
        // The close control counts even outside the view's rectangle and without asking `reaches`,
        // in the same way as in HandleTap.
        if (auto close = CloseOf(v); close && close->Contains(screen)) return true;
        if (Reaches(v, screen)) return true;
    }
    return false;
}

bool TestAdViews::HandleTap(engine::Vec2 screen) {
    // A snapshot of ids, looked up again one by one. After a handler has run, `v` may be gone, so
    // both branches return at once.
    std::vector<ViewId> ids = Ids();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {  // top-most first
        auto found = S().views.find(*it);
        if (found == S().views.end()) continue;
        const View& v = found->second;
        if (auto close = CloseOf(v); close && close->Contains(screen)) {
            Run(v.def.onClosePressed);
            return true;
        }
        if (Reaches(v, screen)) {
            Run(v.def.onClicked);
            return true;
        }
    }
    return false;
}

void TestAdViews::CheckImpressions() {
    for (ViewId id : Ids()) {
        auto it = S().views.find(id);
        if (it == S().views.end() || !it->second.impressionDue || !RectOf(it->second)) continue;
        // Cleared before the handler runs: a handler that marks a new creative keeps its mark, and
        // one that removes the view leaves `it` invalid.
        it->second.impressionDue = false;
        Run(it->second.def.onImpression);
    }
}

void TestAdViews::Draw(engine::DrawList& list) {
    for (const auto& [id, v] : S().views) {
        const auto r = RectOf(v);
        if (!r || !v.def.paint) continue;
        // Runs inside the loop over the live map, so a paint callback must not remove views.
        v.def.paint(list, *r, CloseOf(v));
    }
}

// Drops the views without running their callbacks and restarts the ids at 1, so ids from before
// must not be used afterwards.
void TestAdViews::Reset() {
    S() = ViewsState{};
}

}  // namespace sdk
