/*
 * Builds the event hub with default handlers that set the pause flag and the engine's time scale.
 * They are added in the constructor, so they run ahead of later listeners: a screen listening to
 * onPauseGame already finds the time scale at 0.
 */
#include "framework/core/GameEvents.h"

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "platform/engine/time/Time.h"

namespace BeatFramework {

GameEvents::GameEvents(GameMgr* root) : gameMgr(root) {
    AddDefaulEvent();
}

void GameEvents::AddDefaulEvent() {
    // Looked up at each event, not captured, so the handlers still set the time scale when the
    // root holds no variables.
    auto vars = [this]() -> GeneralVariables* {
        return gameMgr ? gameMgr->generalVariables.get() : nullptr;
    };
    onPauseGame.AddListener([vars] {
        if (auto* v = vars()) v->isPauseGame = true;
        engine::Time::SetTimeScale(0.f);
    });
    onResumeGame.AddListener([vars] {
        if (auto* v = vars()) v->isPauseGame = false;
        engine::Time::SetTimeScale(1.f);
    });
    onRestart.AddListener([vars] {
        if (auto* v = vars()) v->isPauseGame = false;
        engine::Time::SetTimeScale(1.f);
        if (auto& banner = GameMgr::Calls().showBanner) banner();
    });
}

}  // namespace BeatFramework
