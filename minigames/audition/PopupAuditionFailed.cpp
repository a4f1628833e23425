/*
 * Wires the home and restart buttons and ties the game's pause to the popup's visibility: OnEnable
 * pauses, OnDisable resumes. Whatever hides the popup therefore also lifts the pause, with no
 * resume in the button handlers.
 */
#include "minigames/audition/PopupAuditionFailed.h"

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"

using namespace BeatFramework;

void PopupAuditionFailed::SetUIEvents() {
    OnClick(transform(), "bt_home", [] {
        if (GameMgr* root = GameMgr::instance; root && root->sceneMgr) root->sceneMgr->BackToHome();
    });
    OnClick(transform(), "bt_restart", [this] { RestartFromPopup(this, &GameEvents::onRestart); });
}

void PopupAuditionFailed::OnEnable() {
    PauseGameplay();
}
void PopupAuditionFailed::OnDisable() {
    ResumeGameplay();
}
