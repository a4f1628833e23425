#pragma once
// What the Audition popups share: the pause of the popups that end play (the game clock and
// the engine's audio stop while one is shown and go on when it is hidden), the restart button
// and the play screen they act on. They close through the stage's ClosePopup.

class UIGameplayAudition;

namespace BeatFramework {
class BaseUI;
}

/// Time scale 0 and the audio listener paused.
void PauseAuditionGame();
/// Time scale 1 and the audio listener playing again.
void ResumeAuditionGame();
/// A restart button: raises onRestart (a new run of the same level on an emptied stage),
/// closes `popup`, then asks for an AppLovin interstitial.
void RestartAuditionFrom(BeatFramework::BaseUI* popup);
/// The Audition play screen (UIMgr.uiGameplayAudition); nullptr before it was first shown.
UIGameplayAudition* AuditionScreen();
