#pragma once
// GameMgr: the root object. One scene component per process that builds every manager in a
// fixed order when it starts, runs the boot routine that brings the online services up, opens
// the home screen when the first load is done, asks for an app-open ad when the player comes
// back to the app, and offers the delay operations the rest of the game schedules work with.
// Managers are plain objects; their timed routines run on the root.
//
// Sections: managers | start-up | delays | loading | return from the background

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Owned.h"
#include "framework/core/RootCalls.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/time/Routine.h"

namespace engine {
class Camera;
}

class AdsMgr;
class GDPRMgr;
class InAppReviewMgr;
class SnakeGameMgr;
class ClickBeatMinigameMgr;
class LooperMinigameController;
class GameplayMgr;
class SceneMgr;

namespace BeatFramework {

class GeneralVariables;
class PopupMgr;
class ServerMgr;
class AudioMgr;
class PrefabsMgr;
class GameEvents;
class TutorialMgr;
class GameDataMgr;
class UIMgr;
class RemoteConfigMgr;
class SpriteMgr;
class MaterialMgr;
class UltilEffect;
class NotificationMgr;

/// A finished asynchronous load (the request handed to LoadObjectAsync's callback).
struct LoadRequest {
    std::string path;
    engine::GameObject* asset = nullptr;
    bool isDone = true;
};

class GameMgr : public engine::Component {
public:
    GameMgr();
    ~GameMgr() override;

    /// The single root object, set when the root starts; nullptr before.
    static inline GameMgr* instance = nullptr;

    // --- managers, each set once during start-up ---
    Owned<GeneralVariables> generalVariables;
    Owned<AdsMgr> adsMgr;
    Owned<AudioMgr> audioMgr;
    Owned<PopupMgr> popupMgr;
    Owned<SceneMgr> sceneMgr;
    Owned<GameEvents> gameEvents;
    Owned<TutorialMgr> tutorialMgr;
    Owned<GameDataMgr> gameDataMgr;
    Owned<UIMgr> uiMgr;
    Owned<PrefabsMgr> prefabMgr;
    Owned<NotificationMgr> notificationMgr;
    Owned<ServerMgr> serverMgr;
    Owned<RemoteConfigMgr> remoteConfigMgr;
    Owned<SpriteMgr> spriteMgr;
    Owned<MaterialMgr> materialMgr;
    Owned<GDPRMgr> gdprMgr;
    Owned<UltilEffect> ultilEffect;
    Owned<InAppReviewMgr> inAppReviewMgr;
    Owned<SnakeGameMgr> snakeGameMgr;
    Owned<ClickBeatMinigameMgr> clickBeatGameMgr;
    Owned<LooperMinigameController> miniGameLooper;

    /// Set in the scene.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<GameplayMgr> gameplayMgr;

    int _totalLoadAsync = 0;

    // --- start-up ---
    /// Builds one manager into its field. The layers above the framework register theirs
    /// (AdsMgr, SceneMgr, the minigame controllers...) before the root starts.
    using ManagerBuilder = std::function<void(GameMgr&)>;
    /// The managers in their building order.
    static const std::vector<std::string>& ManagerOrder();
    /// Registers how the manager named `name` (one of ManagerOrder) is built.
    static void SetManagerBuilder(const std::string& name, ManagerBuilder builder);
    /// The operations of the layers above (ads, analytics, scene switching).
    static RootCalls& Calls();

    void Start() override;
    void OnDestroy() override;
    /// Target frame rate 144 and full screen; the argument is ignored.
    void Setresolution(float percentDefResolution);
    int ReportLoadAsyncDone() const { return _totalLoadAsync; }
    /// Stores the count; writing 0 runs the load-done steps.
    void SetReportLoadAsyncDone(int value);
    /// Stores the view's world size in GeneralVariables.
    void SetGameConfig();
    void CheckDailyRefresh();
    /// The boot routine: remote settings, wait for the network, ads, native refresh.
    engine::Routine ieCheckInitAdsRemote();
    /// True once every manager was built without error.
    bool startupComplete() const { return startupComplete_; }
    /// The error that stopped the start-up, empty when none.
    const std::string& startupError() const { return startupError_; }
    /// True once the load-done steps ran to the end (the home screen is open).
    bool loadDone() const { return loadDone_; }
    /// Stops the start-up with `message` (a manager, a screen template or a scene that could
    /// not be made): logged, shown on the loading screen, and exit code 1 headless. Only the
    /// first failure is shown; later ones are logged.
    void ReportStartupFailure(const std::string& message);

    // --- delays ---
    /// Calls `callback` after `timedelay` seconds of real time, on the main thread.
    void DelayAction(float timedelay, std::function<void()> callback);
    /// A routine that waits `timedelay` seconds of game time, then calls `callback`.
    engine::Routine ieDelayAction(float timedelay, std::function<void()> callback);
    /// Starts ieDelayAction on the root: `callback` after `timedelay` seconds of game time.
    engine::RoutineHandle StartDelayAction(float timedelay, std::function<void()> callback);
    void StopDelayAction(const engine::RoutineHandle& routine);
    /// Stops every routine running on the root (its argument is ignored).
    void StopAllDelayAction(const engine::RoutineHandle& ignored);
    /// Calls `callback` at the end of the current frame, after rendering.
    void WaitEndOfFrame(std::function<void()> callback);
    /// Counts down from `interval` by `deltatime` steps of game time, reporting each remainder,
    /// then calls `callbackDone`.
    engine::RoutineHandle StartCountDownt(float interval, float deltatime,
                                          std::function<void(float)> callbackStep,
                                          std::function<void()> callbackDone);
    engine::Routine ieCountDown(float interval, float deltatime,
                                std::function<void(float)> callbackStep,
                                std::function<void()> callbackDone);

    // --- loading ---
    /// Loads the template at `path` and hands the finished request to the callback next frame.
    void LoadObjectAsync(std::string path, std::function<void(LoadRequest)> callbackLoadDone);
    void LoadAssetAsync(std::function<void(LoadRequest)> callbackDone);
    void ShowConsendAndATT();
    void RequestATTIOS();

    // --- return from the background ---
    void OnApplicationFocus(bool hasFocus) override;

private:
    void BuildManagers();
    void LoadDone();
    bool startupComplete_ = false;
    bool loadDone_ = false;
    std::string startupError_;
};

}  // namespace BeatFramework
