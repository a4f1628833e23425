#pragma once
// Screens and popups by name, the canvases they are shown on, and their resource paths.

#include <cstdint>
#include <map>
#include <string>

namespace BeatFramework {

enum class CanvasType : int32_t {
    CanvasHome = 0,
    CanvasPopupHome = 1,
    CanvasGameplay = 2,
    CanvasPopupGameplay = 3,
    CanvasPopupGeneral = 4,
};

enum class UIName : int32_t {
    UIHome,
    UIGameplay,
    PopupSetting,
    PopupTutorial,
    PopupAdsBreak,
    UIGameplayAudition,
    PopupAuditionRevive,
    PopupAuditionFailed,
    PopupAuditionVictory,
    PopupAuditionEndlessFailed,
    PopupChooseModeBasic,
    PopupChooseLevelAudition,
    PopupChooseBackground,
    PopupTutorialAudition,
    PopupAdsMedium,
    PopupChooseLevelSnake,
    UIGameplaySnake,
    PopupSnakeGameFailed,
    UIGameplayClicker,
    PopupChooseBeats,
    PopupTutorialGameClicker,
    PopupChooseLevelLoop,
    UIGameplayLooper,
    UILooperFailed,
    UILooperVictory,
    PopupChooseBall,
    PopupNativeFakeInter,
};

class UIConfig {
public:
    /// Every screen's template path: "UI/" and the member's name ("UI/PopupChooseLevelAu" for
    /// PopupChooseLevelAudition), in declaration order.
    static const std::map<UIName, std::string>& UIPrefabPath();
};

}  // namespace BeatFramework
