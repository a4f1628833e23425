#pragma once
// What the Audition popups share: the play screen they act on. They close, pause the game and
// restart it through the stage's helpers (StagePopups.h).

class UIGameplayAudition;

/// The Audition play screen (UIMgr.uiGameplayAudition); nullptr before it was first shown.
UIGameplayAudition* AuditionScreen();
