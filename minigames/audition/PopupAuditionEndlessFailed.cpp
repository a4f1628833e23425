/*
 * Shows the failed endless step and wires the restart and keep-listening buttons. Awake publishes
 * the popup on the UI manager, which is how other code can reach it to call SetContentUI. Neither
 * showing nor hiding it touches the game's pause.
 */
#include "minigames/audition/PopupAuditionEndlessFailed.h"

#include <fmt/format.h>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/UIMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Text.h"

using namespace BeatFramework;

void PopupAuditionEndlessFailed::Awake() {
    BaseUI::Awake();
    if (GameMgr* root = GameMgr::instance; root && root->uiMgr)
        root->uiMgr->popupAuditionEndlessFailed = this;
}

void PopupAuditionEndlessFailed::GetAllComponents() {
    BaseUI::GetAllComponents();
    if (engine::GameObject* g = FindPart(transform(), "txt_maxStep"))
        txt_currentStep = g->GetComponent<engine::Text>();
    if (!txt_currentStep) engine::Log::Error("the endless failure popup has no txt_maxStep");
}

void PopupAuditionEndlessFailed::SetUIEvents() {
    OnClick(transform(), "bt_restart", [this] { RestartFromPopup(this, &GameEvents::onRestart); });
    OnClick(transform(), "bt_continue_listen", [this] {
        // The popup closes even when no play screen is found; only the finished mark is skipped
        // then.
        if (UIGameplayAudition* screen = AuditionScreen()) screen->SetFinishedGame();
        ClosePopup(this);
    });
}

// The step index counts from 0, so an index of 11 reads "Max Step : 12". Without the label the
// call does nothing.
void PopupAuditionEndlessFailed::SetContentUI(int currentStep) {
    if (txt_currentStep) txt_currentStep->text = fmt::format("Max Step : {0}", currentStep + 1);
}
