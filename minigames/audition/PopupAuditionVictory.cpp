/*
 * Wires the two ways on from a passed level. Each handler looks up the play screen when pressed,
 * acts on it if it exists, and closes the popup in either case. Nothing here pauses or resumes the
 * game.
 */
#include "minigames/audition/PopupAuditionVictory.h"

#include <string>

#include "framework/core/GeneralVariables.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

void PopupAuditionVictory::SetUIEvents() {
    OnClick(transform(), "bt_endless", [this] {
        // Loads the step before the popup closes, so the next step is already set when the player
        // sees the stage again.
        if (UIGameplayAudition* screen = AuditionScreen()) screen->LoadStep();
        AnalyticsLogMgr::FireBaseLogEvent(
            "PlayMiniGame", {{"GameType", "Audition"},
                             {"ContinuePlayEndlessLevel",
                              std::to_string(GeneralVariables::levelAuditionSelected + 1)}});
        ClosePopup(this);
    });
    OnClick(transform(), "bt_continue_listen", [this] {
        if (UIGameplayAudition* screen = AuditionScreen()) screen->isFinishedGame = true;
        ClosePopup(this);
    });
}
