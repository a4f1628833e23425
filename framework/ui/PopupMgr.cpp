/*
 * Puts screens and toasts on the scene's canvases using pooled instances of templates. Each screen
 * name maps to a path and a template pointer that stays null until a first show or a bulk loader
 * fills it. Hiding and testing a screen ask the pool for the last active instance of that
 * template, and take a null pointer to mean that nothing is on screen. Toasts share one template,
 * are tracked by their text, and are returned to the pool by a delayed action on the root. The
 * canvases are looked up by name, so the scene must be in place before the manager is constructed.
 */
#include "framework/ui/PopupMgr.h"

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "framework/ui/PopupText.h"
#include "framework/ui/SimplePool.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Canvas.h"

namespace BeatFramework {
namespace {

// A missing canvas stops construction here with its name in the message, so the other methods can
// use the stored canvases without testing them first.
engine::Transform* RequireCanvas(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) throw std::runtime_error(std::string("the scene has no active canvas '") + name + "'");
    return go->transform();
}

engine::GameObject* RequirePart(engine::Transform* parent, const char* name) {
    engine::Transform* t = TransformExtension::FindTransformRecursive(parent, name);
    if (!t)
        throw std::runtime_error("'" + parent->gameObject()->name() + "' has no part '" + name +
                                 "'");
    return t->gameObject();
}

bool IsPopupCanvas(CanvasType t) {
    return t == CanvasType::CanvasPopupHome || t == CanvasType::CanvasPopupGameplay ||
           t == CanvasType::CanvasPopupGeneral;
}

// The bounds are written by hand: a canvas type added outside 0 to 4 needs them changed together
// with CanvasOf.
bool IsKnownCanvas(CanvasType t) {
    return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 4;
}

}  // namespace

PopupMgr::PopupMgr(GameMgr* root) : gameMgr(root) {
    trCanvasHome = RequireCanvas("CanvasHome");
    trCanvasPopupHome = RequireCanvas("CanvasPopupHome");
    trCanvasGameplay = RequireCanvas("CanvasGameplay");
    trCanvasPopupGameplay = RequireCanvas("CanvasPopupGameplay");
    trCanvasPopupGeneral = RequireCanvas("CanvasPopupGeneral");
    engine::Transform* loading = RequireCanvas("CanvasLoading");
    ObjectLoading = RequirePart(loading, "firstLoading");
    ObjectOverlayAllUI = RequirePart(loading, "overlayAll");
    loadingOverlay = RequirePart(loading, "loadingOvelay");
    // The start state is set explicitly, whatever the scene was saved with: loading picture on,
    // full overlay off. The state of `loadingOverlay` is left as the scene has it.
    ObjectLoading->SetActive(true);
    ObjectOverlayAllUI->SetActive(false);
    goNativeHeader = RequirePart(trCanvasPopupGeneral.get(), "nativeAdsHeader");
    std::string why;
    popupTextPrefab = engine::Resources::LoadPrefab("UI/PopupText", &why);
    if (!popupTextPrefab) throw std::runtime_error("the toast template cannot be loaded: " + why);
    // Only the paths are recorded here; the templates themselves are loaded later.
    for (const auto& [name, path] : UIConfig::UIPrefabPath())
        uiPrefabs[name] = UIInfo{path, nullptr};
}

engine::Transform* PopupMgr::CanvasOf(CanvasType type) const {
    switch (type) {
        case CanvasType::CanvasHome:
            return trCanvasHome.get();
        case CanvasType::CanvasPopupHome:
            return trCanvasPopupHome.get();
        case CanvasType::CanvasGameplay:
            return trCanvasGameplay.get();
        case CanvasType::CanvasPopupGameplay:
            return trCanvasPopupGameplay.get();
        case CanvasType::CanvasPopupGeneral:
            return trCanvasPopupGeneral.get();
    }
    // Reached only for a value outside the five cases. The show methods then skip SetParent and
    // leave the object where the pool put it.
    return nullptr;
}

engine::GameObject* PopupMgr::ShowPopup(UIName popupname, CanvasType canvasType) {
    // Indexing adds an empty record for a name that is not in the table. The reference stays
    // valid, as inserting into a std::map does not move its other elements.
    UIInfo& info = uiPrefabs[popupname];
    std::string why;
    if (!info.uiPrefab) info.uiPrefab = engine::Resources::LoadPrefab(info.uiResoucePath, &why);
    if (!info.uiPrefab) {
        // Before the home screen is open this is a start-up failure; later the screen is
        // left out.
        if (gameMgr && !gameMgr->loadDone())
            gameMgr->ReportStartupFailure("start-up failed: the screen template '" +
                                          info.uiResoucePath + "' cannot be loaded: " + why);
        else
            engine::Log::Error("screen template '{}' cannot be loaded ({}); nothing is shown",
                               info.uiResoucePath, why);
        // The pointer stays null after a failed load, so the next ShowPopup tries the load again.
        return nullptr;
    }
    engine::GameObject* screen = SimplePool::Spawn(info.uiPrefab, {}, 0.f);
    if (engine::Transform* canvas = CanvasOf(canvasType)) {
        screen->transform()->SetParent(canvas, false);
        // Moved to the end on each show, so the newest popup comes after those already on the
        // canvas. Screens on the two main canvases are not reordered.
        if (IsPopupCanvas(canvasType)) screen->transform()->SetAsLastSibling();
    }
    screen->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = screen->rectTransform()) {
        // Screens fill their canvas, moved clear of a cut-out on the left only.
        float leftInset = engine::Screen::safeArea().x /
                          static_cast<float>(engine::Screen::width()) *
                          GameConfig::OriginScreenResolution.x;
        // The inset is a share of the screen width scaled to the reference width: a safe area
        // starting 100 pixels into a 2000-pixel screen gives 5% of OriginScreenResolution.x. The
        // position is reset before the offsets, since resetting it afterwards could shift the
        // inset left edge.
        rt->anchoredPosition = {0, 0};
        rt->SetOffsetMin({leftInset, 0});
        rt->SetOffsetMax({0, 0});
    }
    return screen;
}

void PopupMgr::HidePopUp(UIName popupname) {
    const UIInfo& info = uiPrefabs[popupname];
    // Without a template no instance can have been spawned. When several instances are up, one
    // call hides only one of them.
    if (!info.uiPrefab) return;
    if (engine::GameObject* last = SimplePool::GetLastActiveobj(info.uiPrefab))
        SimplePool::Despawn(last, false);
}

bool PopupMgr::CheckPopupActive(UIName popupname) {
    const UIInfo& info = uiPrefabs[popupname];
    if (!info.uiPrefab) return false;
    engine::GameObject* last = SimplePool::GetLastActiveobj(info.uiPrefab);
    // This is the object's own flag, so a popup whose canvas has been switched off still counts as
    // active.
    return last && last->activeSelf();
}

void PopupMgr::ShowPopupText(const std::string& content, CanvasType canvasType) {
    // Texts are compared exactly, so two toasts that differ in a single character can be on screen
    // together.
    if (auto it = dictPopupTexts.find(content); it != dictPopupTexts.end() && it->second) return;
    if (!popupTextPrefab) {
        engine::Log::Warning("toast '{}' not shown: no toast template", content);
        return;
    }
    engine::GameObject* toast = SimplePool::Spawn(popupTextPrefab, {}, 0.f);
    dictPopupTexts[content] = toast;
    if (engine::Transform* canvas = CanvasOf(canvasType))
        toast->transform()->SetParent(canvas, false);
    toast->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = toast->rectTransform()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        if (IsKnownCanvas(canvasType)) rt->anchoredPosition = {0, 0};
    }
    auto* popup = toast->GetComponent<PopupText>();
    // The number identifies one use of a pooled instance, which the object's address cannot do
    // once the instance is reused.
    uint64_t showing = ++toastShowings_;
    if (popup) {
        popup->showing = showing;
        popup->SetContent(content);
    }
    toast->transform()->SetAsLastSibling();
    // The timer acts on its own showing only: a toast instance reused by a later text (after
    // its own close button returned it early) is not hidden by this older timer.
    engine::Ref<engine::GameObject> ref(toast);
    // `content` is captured by value, because the caller's string may be gone when the timer runs.
    gameMgr->DelayAction(GameConfig::TIME_HIDE_POPUP_TEXT, [this, ref, showing, content] {
        engine::GameObject* go = ref.get();
        auto* p = go ? go->GetComponent<PopupText>() : nullptr;
        // Suppose text A is showing 1, is closed early, and its instance is reused for text B as
        // showing 2. When A's timer runs, 2 differs from 1, so B stays up and only A's record is
        // erased. A toast without a PopupText has no number to compare and is taken as the same
        // showing.
        bool sameShowing = !p || p->showing == showing;
        if (go && go->activeSelf() && sameShowing) SimplePool::Despawn(go, false);
        // While this text's record exists the same text is never shown again, so the record
        // is this showing's own.
        dictPopupTexts.erase(content);
    });
}

void PopupMgr::ActiveCanvasHome() {
    trCanvasHome->gameObject()->SetActive(true);
    trCanvasPopupHome->gameObject()->SetActive(true);
}

// Popups on these canvases are hidden with them but not returned to the pool, so they reappear
// when the canvases are switched on again. The general popup canvas is not touched.
void PopupMgr::DeactiveCanvasHome() {
    trCanvasHome->gameObject()->SetActive(false);
    trCanvasPopupHome->gameObject()->SetActive(false);
}

void PopupMgr::ActiveCanvasGameplay() {
    trCanvasGameplay->gameObject()->SetActive(true);
    trCanvasPopupGameplay->gameObject()->SetActive(true);
}

void PopupMgr::DeactiveCanvasGameplay() {
    trCanvasGameplay->gameObject()->SetActive(false);
    trCanvasPopupGameplay->gameObject()->SetActive(false);
}

void PopupMgr::SetCanvasHomeRenderCamera() {
    // The camera is looked up at the time of the call, so this has to run again after the scene's
    // first camera changes.
    engine::Camera* camera = engine::Camera::FirstInScene();
    for (engine::Transform* t : {trCanvasHome.get(), trCanvasPopupHome.get()})
        if (auto* canvas = t ? t->gameObject()->GetComponent<engine::Canvas>() : nullptr)
            canvas->worldCamera = camera;
}

// Templates already loaded are skipped. One that fails stays null without a log line, and the
// callback still runs.
void PopupMgr::LoadPrefabSync(std::function<void()> callback) {
    for (auto& [name, info] : uiPrefabs)
        if (!info.uiPrefab) info.uiPrefab = engine::Resources::LoadPrefab(info.uiResoucePath);
    if (callback) callback();
}

void PopupMgr::LoadPrefabAsync(std::function<void()> callback) {
    callbackLoadAsyncDone = std::move(callback);
    // The count is set before any load starts; otherwise a load that finished at once would count
    // down from the old value. The callback is stored even earlier because an empty table makes
    // the count 0 here and runs it immediately. Only one batch may be pending at a time, as a
    // second call replaces both the callback and the count.
    SetMaxObjectLoadAsync(static_cast<int>(uiPrefabs.size()));
    for (auto& [name, info] : uiPrefabs) {
        const UIName screen = name;
        // The loads run on the root, which owns this manager: they end with it.
        gameMgr->LoadObjectAsync(info.uiResoucePath, [this, screen](LoadRequest request) {
            if (request.asset) uiPrefabs[screen].uiPrefab = request.asset;
            // Failed loads count down too, so one bad path cannot hold back the callback: three
            // screens go 3, 2, 1, 0.
            SetMaxObjectLoadAsync(MaxObjectLoadAsync() - 1);
        });
    }
}

void PopupMgr::SetMaxObjectLoadAsync(int value) {
    _maxojectloadasync = value;
    // The callback is not cleared after it runs, so setting the count to 0 again calls it again.
    if (value == 0 && callbackLoadAsyncDone) callbackLoadAsyncDone();
}

// The callback is taken by value so that the coroutine keeps its own copy across suspensions; a
// reference could dangle by the time the last load ends.
engine::Routine PopupMgr::ieLoadAsync(std::function<void()> callback) {
    // The table is copied first: a screen shown meanwhile may touch the map.
    std::vector<std::pair<UIName, std::string>> screens;
    for (const auto& [name, info] : uiPrefabs) screens.emplace_back(name, info.uiResoucePath);
    for (const auto& [screen, path] : screens) {
        // The flag is shared by the completion and the waiting routine, so it stays alive for
        // whichever finishes last. It is set even when the load yields nothing, so a bad path does
        // not stall the remaining screens.
        auto done = std::make_shared<bool>(false);
        gameMgr->LoadObjectAsync(path, [this, screen, done](LoadRequest request) {
            if (request.asset) uiPrefabs[screen].uiPrefab = request.asset;
            *done = true;
        });
        auto loaded = [done] { return *done; };  // named: see Routine.h
        co_await engine::WaitUntil(loaded);
    }
    if (callback) callback();
}

}  // namespace BeatFramework
