/*
 * Wires "bt_close" to ClosePopup, which is handed this popup.
 */
#include "minigames/clicker/PopupTutorialGameClicker.h"

#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"

void PopupTutorialGameClicker::SetUIEvents() {
    OnClick(transform(), "bt_close", [this] { ClosePopup(this); });
}
