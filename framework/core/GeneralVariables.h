#pragma once
// GeneralVariables: the run-time globals (never saved; every value starts fresh with the
// process): the game mode and theme in play, why the app last left the foreground, the loop
// clock's position, the levels chosen in the minigames.

#include "framework/data/DataEnums.h"
#include "platform/engine/core/Object.h"

class SlotBeatController;

namespace BeatFramework {

class GameMgr;

enum class GameMode : int32_t { Basic = 0, Audition = 1, Snake = 2, Clicker = 3, Looper = 4 };
enum class CauseLeaveGame : int32_t { None = 0, RateGame = 1, ShowAds = 2 };

class GeneralVariables {
public:
    explicit GeneralVariables(GameMgr* root) : gameMgr(root) {}

    GameMgr* gameMgr;
    bool isPauseGame = false;
    /// World size of the camera view, written once when the first load is done.
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    bool isLockGameplay = false;

    static inline GameMode gameMode = GameMode::Basic;
    static inline BeatMode beatModeSelected = BeatMode::Gym;
    static inline CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;
    static inline bool isDraggingBeat = false;
    /// Seconds since the loop clock's last reset.
    static inline float timeBeatPlaying = 0.f;
    static inline engine::Ref<SlotBeatController> slotSelected;
    /// The loop clock's step counter.
    static inline int currentIndexClipBeat = 0;
    static inline bool isAutoPlayRandom = false;
    static inline int levelAuditionSelected = 0;
    static inline BackgroundType backgroundSelected = BackgroundType::NightCity;
    static inline int levelSnakeSelected = 0;
    static inline int levelLooperSelected = 0;
    static inline int cntBackHome = 0;
    static inline bool isLoadedNativeFakeInter = false;
};

}  // namespace BeatFramework
