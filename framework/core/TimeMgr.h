#pragma once
// TimeMgr: the pacing stamps of the ads, in seconds of the game clock (they stand still while
// the time scale is 0), and a daily-refresh test on the device clock.

#include <limits>

#include "framework/settings/PrefKeyDeclare.h"
#include "platform/engine/time/DateTime.h"

namespace BeatFramework {

class TimeMgr {
public:
    /// The most negative finite float: "never", so the first ad of a kind is not held back.
    static constexpr float kNever = std::numeric_limits<float>::lowest();

    static inline float markTimeEnterGame = 0.f;
    static inline float lastTimeShowInter = kNever;
    static inline float lastTimeShowReward = kNever;
    static inline float lastTimeShowOpenAd = kNever;
    static inline float lastTimeShowCollapsible = kNever;
    static inline float timeEnterGameplay = 0.f;
    static inline float lastTimeShowInterDragItem = 0.f;

    /// The device's local date and time.
    static engine::DateTime GetCurrentTime();
    /// True when the saved "DailyRefresh" date-time lies before now on another calendar day.
    static bool IsDailyRefresh();
    /// The rule of IsDailyRefresh for a saved time and now: false unless now is later; then
    /// true when the day, month or year differ.
    static bool IsDailyRefresh(const engine::DateTime& saved, const engine::DateTime& now);
    /// Saves the current local date-time under `key` (a date-time key).
    static void SaveTimeClaimReward(PrefKeyDeclare key);
    /// The game clock now, as the stamps hold it.
    static float Now();
};

}  // namespace BeatFramework
