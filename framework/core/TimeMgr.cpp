/*
 * Compares a date-time kept in the preferences with the device clock to detect a new calendar day,
 * and writes such stamps; the game clock is read apart from both.
 */
#include "framework/core/TimeMgr.h"

#include "framework/settings/PrefsMgr.h"
#include "platform/engine/time/Time.h"

namespace BeatFramework {

engine::DateTime TimeMgr::GetCurrentTime() {
    return engine::DateTime::Now();
}

bool TimeMgr::IsDailyRefresh(const engine::DateTime& saved, const engine::DateTime& now) {
    if (!(now > saved)) return false;
    if (now.day != saved.day) return true;
    // Catches equal day numbers in different months, such as the 5th of May and the 5th of June.
    return now.month != saved.month || now.year != saved.year;
}

bool TimeMgr::IsDailyRefresh() {
    engine::DateTime saved = PrefsMgr::GetValue<engine::DateTime>(PrefKeyDeclare::DailyRefresh);
    return IsDailyRefresh(saved, GetCurrentTime());
}

void TimeMgr::SaveTimeClaimReward(PrefKeyDeclare key) {
    PrefsMgr::SetValue<engine::DateTime>(key, GetCurrentTime());
}

float TimeMgr::Now() {
    return static_cast<float>(engine::Time::time());
}

}  // namespace BeatFramework
