#pragma once
// UIMgr: the screens other parts reach directly. Each field is set by its screen when the
// screen is created and never cleared (pooled screens are never destroyed).

#include "platform/engine/core/Object.h"

class UIGameplay;
class UIHome;
class UIGameplayAudition;
class PopupAuditionEndlessFailed;
class UIGameplayLooper;
class PopupChooseBall;

namespace BeatFramework {

class GameMgr;

class UIMgr {
public:
    explicit UIMgr(GameMgr* root) : gameMgr(root) {}
    GameMgr* gameMgr;
    engine::Ref<UIGameplay> uiGameplay;
    engine::Ref<UIHome> uiHome;
    engine::Ref<UIGameplayAudition> uiGameplayAudition;
    engine::Ref<PopupAuditionEndlessFailed> popupAuditionEndlessFailed;
    engine::Ref<UIGameplayLooper> uiGameplayLooper;
    engine::Ref<PopupChooseBall> popupChooseBall;
};

/// TutorialMgr holds the root and nothing else.
class TutorialMgr {
public:
    explicit TutorialMgr(GameMgr* root) : gameMgr(root) {}
    GameMgr* gameMgr;
};

}  // namespace BeatFramework
