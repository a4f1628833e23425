#include "minigames/audition/AuditionPopups.h"

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/UIMgr.h"
#include "framework/ui/BaseUI.h"
#include "game/screens/StagePopups.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "services/ads/AdsMgr.h"

void RestartAuditionFrom(BeatFramework::BaseUI* popup) {
    BeatFramework::GameMgr* root = BeatFramework::GameMgr::instance;
    if (root && root->gameEvents) root->gameEvents->onRestart.Invoke();
    ClosePopup(popup);
    if (root && root->adsMgr)
        root->adsMgr->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial,
                              AdditionAdsType::General);
}

UIGameplayAudition* AuditionScreen() {
    BeatFramework::GameMgr* root = BeatFramework::GameMgr::instance;
    return root && root->uiMgr ? root->uiMgr->uiGameplayAudition.get() : nullptr;
}
