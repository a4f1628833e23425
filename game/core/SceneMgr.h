#pragma once
// SceneMgr: switches between the home canvases and the gameplay canvases of the one scene.
// It shows the play screen of the game mode or the home screen, starts and stops the stage,
// switches the home music, raises the enter and leave events, and runs the follow-ups of a
// return home (a one-time rating prompt, or an interstitial or medium-rectangle ad).
//
// Every switch also asks the resource store to release what the screen left behind (the
// pictures and sounds of a theme or a minigame); the shared UI, the fonts, the UI sounds and
// the home screen's backdrop stay loaded.

#include "platform/engine/time/Routine.h"

namespace BeatFramework {
class GameMgr;
}

class SceneMgr {
public:
    /// Keeps the shared content loaded through every switch (see the file comment).
    explicit SceneMgr(BeatFramework::GameMgr* root);

    BeatFramework::GameMgr* gameMgr;
    /// The two back-key watchers; nothing starts them.
    engine::RoutineHandle corouCheckInputHome;
    engine::RoutineHandle corouCheckInputGameplay;

    /// Enters the game of GeneralVariables.gameMode (the caller sets the mode and level first).
    void LoadGameplay();
    /// Goes to the home screen.
    void LoadSceneHome();
    /// LoadSceneHome and the follow-ups of a home button.
    void BackToHome();

    engine::Routine ieCheckInputHome();
    engine::Routine ieCheckInputGameplay();

private:
    void StopWatchers();
    bool Reachable() const;
};
