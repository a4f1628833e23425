#pragma once
// Every saved setting of the game, one member per key; PrefConfig gives each its key text and
// default.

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
    /// The country flag of the country lookup: 1 when its last answer was China.
    IpCountryCN,
};
