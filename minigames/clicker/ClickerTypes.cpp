/*
 * Registers the Clicker's four component types under string names and hands the root a builder for
 * the game's manager. The manager is not made here.
 */
#include "minigames/clicker/ClickerTypes.h"

#include "framework/core/GameMgr.h"
#include "framework/core/Owned.h"
#include "minigames/clicker/ClickBeatMinigameMgr.h"
#include "minigames/clicker/PopupChooseBeats.h"
#include "minigames/clicker/PopupTutorialGameClicker.h"
#include "minigames/clicker/SlotBeatClickController.h"
#include "minigames/clicker/UIGameplayClicker.h"
#include "platform/engine/resources/TypeRegistry.h"

using namespace BeatFramework;

void RegisterMinigameClicker() {
    using engine::TypeRegistry;
    TypeRegistry::Register<SlotBeatClickController>("SlotBeatClickController");
    TypeRegistry::Register<UIGameplayClicker>("UIGameplayClicker");
    TypeRegistry::Register<PopupChooseBeats>("PopupChooseBeats");
    TypeRegistry::Register<PopupTutorialGameClicker>("PopupTutorialGameClicker");
    // The root is passed in as `g`, and the manager ends up in its `clickBeatGameMgr`, where the
    // chooser's Confirm looks for it.
    GameMgr::SetManagerBuilder("ClickBeatMinigameMgr", [](GameMgr& g) {
        g.clickBeatGameMgr = MakeOwned<ClickBeatMinigameMgr>();
    });
}
