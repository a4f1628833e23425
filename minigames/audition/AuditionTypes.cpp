/*
 * Registers the minigame's screen and popup classes with the engine's type registry, each under a
 * text name.
 */
#include "minigames/audition/AuditionTypes.h"

#include "minigames/audition/PopupAuditionEndlessFailed.h"
#include "minigames/audition/PopupAuditionFailed.h"
#include "minigames/audition/PopupAuditionRevive.h"
#include "minigames/audition/PopupAuditionVictory.h"
#include "minigames/audition/PopupChooseLevelAudition.h"
#include "minigames/audition/PopupTutorialAudition.h"
#include "minigames/audition/UIGameplayAudition.h"
#include "platform/engine/resources/TypeRegistry.h"

void RegisterMinigameAudition() {
    using engine::TypeRegistry;
    // Each string equals its class name and is the key the type is registered under. If a class is
    // renamed, its string has to stay as long as prefabs refer to it, and a new popup needs its
    // own line here.
    TypeRegistry::Register<UIGameplayAudition>("UIGameplayAudition");
    TypeRegistry::Register<PopupChooseLevelAudition>("PopupChooseLevelAudition");
    TypeRegistry::Register<PopupAuditionRevive>("PopupAuditionRevive");
    TypeRegistry::Register<PopupAuditionFailed>("PopupAuditionFailed");
    TypeRegistry::Register<PopupAuditionVictory>("PopupAuditionVictory");
    TypeRegistry::Register<PopupAuditionEndlessFailed>("PopupAuditionEndlessFailed");
    TypeRegistry::Register<PopupTutorialAudition>("PopupTutorialAudition");
}
