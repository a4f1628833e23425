/*
 * Finds the play screen through the UI manager at each call, so callers get null until the game
 * root, its UI manager and the screen all exist.
 */
#include "minigames/audition/AuditionPopups.h"

#include "framework/core/GameMgr.h"
#include "framework/core/UIMgr.h"
#include "minigames/audition/UIGameplayAudition.h"

UIGameplayAudition* AuditionScreen() {
    BeatFramework::GameMgr* root = BeatFramework::GameMgr::instance;
    return root && root->uiMgr ? root->uiMgr->uiGameplayAudition.get() : nullptr;
}
