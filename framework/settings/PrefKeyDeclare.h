#pragma once
// Every saved setting of the game, one member per key; PrefConfig gives each its key text and
// default. The country lookup's flag "ipcountrycn" is not here: CheckIpLocation keeps it in
// the device store itself.

enum class PrefKeyDeclare {
    FirstPlay,
    DailyRefresh,
    Sound,
    Music,
    Vibrate,
    FirstEnterGameplay,
    IsClickChangeBg,
    IsShowTutorialAudition,
    RateGame,
    BestScoreLevelSnake,
    FirstPlaySnake,
    IsShowTutorialClicker,
    CurrentLevelLooper,
    BallSelected,
    IsBallUnlocked,
    CntSecssionPlay,
    IsClickMinigameLoop,
    IsShowTutorialLooper,
};
