#pragma once
// GameEvents: the thirteen events through which screens, the stage and the minigame
// controllers tell each other about restarts, entering and leaving a game, and changes to
// the beats on the stage. The beat events carry the slot concerned.

#include "framework/core/Event.h"

class SlotBeatController;

namespace BeatFramework {

class GameMgr;

class GameEvents {
public:
    /// Builds the hub and installs the default pause, resume and restart handlers first.
    explicit GameEvents(GameMgr* gameMgr);

    GameMgr* gameMgr;

    Event<> onRestart;
    Event<> onPauseGame;
    Event<> onResumeGame;
    Event<> onEnterGame;
    Event<> onLeaveGame;
    Event<SlotBeatController*> onAddNewBeat;
    Event<SlotBeatController*> onPauseBeat;
    Event<SlotBeatController*> onResumeBeat;
    Event<SlotBeatController*> onPauseOtherBeats;
    Event<SlotBeatController*> onResumeOtherBeats;
    Event<SlotBeatController*> onRemoveBeat;
    Event<> onRestartMinigameLooper;
    Event<> onQuitMinigameLooper;

    /// The default handlers: pause sets the time scale to 0, resume to 1; restart resumes and
    /// asks for the banner again.
    void AddDefaulEvent();
};

}  // namespace BeatFramework
