/*
 * Shows the result of a lost Snake run and offers a restart or the way home. Enabling it pauses
 * play and settles the best score before the texts are written; disabling it resumes play. The
 * score comes from SnakeGameMgr, whose ClearGame resets it to 0, so it has to be read before the
 * restart is raised.
 */
#include "minigames/snake/PopupSnakeGameFailed.h"

#include <string>

#include <fmt/format.h>

#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "game/core/SceneMgr.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StagePopups.h"
#include "minigames/snake/SnakeGameMgr.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "services/analytics/AnalyticsLogMgr.h"

using namespace BeatFramework;

namespace {

GameMgr* Root() {
    return GameMgr::instance;
}

engine::Text* FindText(engine::Transform* t, const char* name) {
    engine::GameObject* part = FindPart(t, name);
    return part ? part->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void PopupSnakeGameFailed::GetAllComponents() {
    BaseUI::GetAllComponents();
    txt_bestScore = FindText(transform(), "txt_bestscore");
    txt_score = FindText(transform(), "txt_score");
}

void PopupSnakeGameFailed::SetUIEvents() {
    OnClick(transform(), "bt_home", [] { Root()->sceneMgr->BackToHome(); });
    OnClick(transform(), "bt_restart", [this] { OnClickRestart(); });
}

void PopupSnakeGameFailed::OnEnable() {
    PauseGameplay();
    const int level = GeneralVariables::levelSnakeSelected;
    const int score = Root() && Root()->snakeGameMgr ? Root()->snakeGameMgr->scoreLevel : 0;
    // Saved before the text is built, so the best line already counts this run: with a stored 30
    // and a score of 60 both lines show 60. An equal score writes nothing.
    if (PrefsMgr::GetBestScoreLevelSnake(level) < score)
        PrefsMgr::SetBestScoreLevelSnake(level, score);
    if (txt_bestScore)
        txt_bestScore->text = fmt::format("BEST: {0}", PrefsMgr::GetBestScoreLevelSnake(level));
    if (txt_score) txt_score->text = fmt::format("SCORE: {0}", score);
}

void PopupSnakeGameFailed::OnDisable() {
    ResumeGameplay();
}

void PopupSnakeGameFailed::OnClickRestart() {
    AnalyticsLogMgr::FireBaseLogEvent(
        "PlayMiniGame",
        {{"GameType", "Snake"},
         {"RestartLevel", std::to_string(GeneralVariables::levelSnakeSelected + 1)}});
    // The event reaches SnakeGameMgr::OnRestart, which rebuilds from the level and theme still
    // held in GeneralVariables.
    RestartFromPopup(this, &GameEvents::onRestart);
}
