#pragma once
// What the Audition popups share: the restart button and the play screen they act on. They
// close, and the popups that end play pause the game, through the stage's helpers
// (StagePopups.h).

class UIGameplayAudition;

namespace BeatFramework {
class BaseUI;
}

/// A restart button: raises onRestart (a new run of the same level on an emptied stage),
/// closes `popup`, then asks for an AppLovin interstitial.
void RestartAuditionFrom(BeatFramework::BaseUI* popup);
/// The Audition play screen (UIMgr.uiGameplayAudition); nullptr before it was first shown.
UIGameplayAudition* AuditionScreen();
