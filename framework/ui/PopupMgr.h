#pragma once
// PopupMgr: finds the canvases and loading objects of the scene, maps each screen name to its
// template, shows, hides and tests screens, and shows toasts (short text notices).

#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "framework/ui/UIName.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/time/Routine.h"

namespace BeatFramework {

class GameMgr;

struct UIInfo {
    std::string uiResoucePath;
    engine::GameObject* uiPrefab = nullptr;
};

class PopupMgr {
public:
    /// Finds the five canvases, "CanvasLoading" with "firstLoading", "overlayAll" and
    /// "loadingOvelay", and "nativeAdsHeader" in the general popup canvas; loads the toast
    /// template. Throws std::runtime_error naming the missing part.
    explicit PopupMgr(GameMgr* root);

    GameMgr* gameMgr;
    engine::GameObject* popupTextPrefab = nullptr;
    engine::Ref<engine::Transform> trCanvasHome;
    engine::Ref<engine::Transform> trCanvasPopupHome;
    engine::Ref<engine::Transform> trCanvasGameplay;
    engine::Ref<engine::Transform> trCanvasPopupGameplay;
    engine::Ref<engine::Transform> trCanvasPopupGeneral;
    engine::Ref<engine::GameObject> ObjectLoading;
    engine::Ref<engine::GameObject> loadingOverlay;
    engine::Ref<engine::GameObject> ObjectOverlayAllUI;
    engine::Ref<engine::GameObject> goNativeHeader;
    /// Toasts on screen by their exact text.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> dictPopupTexts;
    std::map<UIName, UIInfo> uiPrefabs;

    /// Shows a screen on a canvas (loading its template on first use) and returns it; nullptr
    /// (logged) when its template does not exist.
    engine::GameObject* ShowPopup(UIName popupname, CanvasType canvasType);
    /// Hides the screen's last shown instance, if it is still the pool's last active one.
    void HidePopUp(UIName popupname);
    /// Whether the screen's last shown instance is active.
    bool CheckPopupActive(UIName popupname);
    /// Shows `content` as a toast for 3 s of real time; the same text already showing is dropped.
    void ShowPopupText(const std::string& content, CanvasType canvasType);

    void ActiveCanvasHome();
    void DeactiveCanvasHome();
    void ActiveCanvasGameplay();
    void DeactiveCanvasGameplay();
    /// Gives the home canvas and the home popup canvas the first camera of the scene as their
    /// render camera (none when the scene has no enabled camera).
    void SetCanvasHomeRenderCamera();
    void AddGameEvent() {}

    // --- bulk loaders: nothing in the game calls them; screens load on first show ---
    /// Loads every screen template in table order, then calls `callback`.
    void LoadPrefabSync(std::function<void()> callback);
    /// Starts one asynchronous load per screen (GameMgr::LoadObjectAsync); each completion
    /// stores its template (a path that loads nothing keeps what was there) and counts down
    /// MaxObjectLoadAsync, and `callback` (may be empty) runs when the count reaches 0.
    void LoadPrefabAsync(std::function<void()> callback);
    /// The loads of LoadPrefabAsync still pending.
    int MaxObjectLoadAsync() const { return _maxojectloadasync; }
    /// Stores the pending count; a count of 0 runs callbackLoadAsyncDone, if set.
    void SetMaxObjectLoadAsync(int value);
    /// A routine that loads the templates one after another, each asynchronously and checked
    /// once per frame, then calls `callback` (may be empty). Run it on the root.
    engine::Routine ieLoadAsync(std::function<void()> callback);

    /// The completion callback and pending count of LoadPrefabAsync.
    std::function<void()> callbackLoadAsyncDone;
    int _maxojectloadasync = 0;

    engine::Transform* CanvasOf(CanvasType type) const;

private:
    uint64_t toastShowings_ = 0;
};

}  // namespace BeatFramework
