/*
 * Sets the game's time scale to 0 when the popup is enabled and to 1 when disabled, whatever the
 * scale was before.
 */
#include "minigames/audition/PopupTutorialAudition.h"

#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/AuditionPopups.h"
#include "platform/engine/time/Time.h"

void PopupTutorialAudition::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { ClosePopup(this); });
}

void PopupTutorialAudition::OnEnable() {
    engine::Time::SetTimeScale(0.f);
}
void PopupTutorialAudition::OnDisable() {
    engine::Time::SetTimeScale(1.f);
}
