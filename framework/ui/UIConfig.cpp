/*
 * Maps screen names to the resource paths of their templates. PopupMgr's constructor copies the
 * pairs into its own table, and ShowPopup or LoadPrefabSync later passes a path to
 * Resources::LoadPrefab. A path cannot be derived from the enumerator's name:
 * PopupChooseLevelAudition, for one, is stored under UI/PopupChooseLevelAu.
 */
#include "framework/ui/UIName.h"

namespace BeatFramework {

const std::map<UIName, std::string>& UIConfig::UIPrefabPath() {
    // Built on the first call and shared by later ones. The map sorts by enumerator value, so the
    // order of the rows below does not matter, and PopupMgr's table, keyed the same way, loads its
    // templates in that sorted order.
    static const std::map<UIName, std::string> paths = {
        {UIName::UIHome, "UI/UIHome"},
        {UIName::UIGameplay, "UI/UIGameplay"},
        {UIName::PopupSetting, "UI/PopupSetting"},
        {UIName::PopupTutorial, "UI/PopupTutorial"},
        {UIName::PopupAdsBreak, "UI/PopupAdsBreak"},
        {UIName::UIGameplayAudition, "UI/UIGameplayAudition"},
        {UIName::PopupAuditionRevive, "UI/PopupAuditionRevive"},
        {UIName::PopupAuditionFailed, "UI/PopupAuditionFailed"},
        {UIName::PopupAuditionVictory, "UI/PopupAuditionVictory"},
        {UIName::PopupAuditionEndlessFailed, "UI/PopupAuditionEndlessFailed"},
        {UIName::PopupChooseModeBasic, "UI/PopupChooseModeBasic"},
        {UIName::PopupChooseLevelAudition, "UI/PopupChooseLevelAu"},
        {UIName::PopupChooseBackground, "UI/PopupChooseBackground"},
        {UIName::PopupTutorialAudition, "UI/PopupTutorialAudition"},
        {UIName::PopupAdsMedium, "UI/PopupAdsMedium"},
        {UIName::PopupChooseLevelSnake, "UI/PopupChooseLevelSnake"},
        {UIName::UIGameplaySnake, "UI/UIGameplaySnake"},
        {UIName::PopupSnakeGameFailed, "UI/PopupSnakeGameFailed"},
        {UIName::UIGameplayClicker, "UI/UIGameplayClicker"},
        {UIName::PopupChooseBeats, "UI/PopupChooseBeats"},
        {UIName::PopupTutorialGameClicker, "UI/PopupTutorialGameClicker"},
        {UIName::PopupChooseLevelLoop, "UI/PopupChooseLevelLoop"},
        {UIName::UIGameplayLooper, "UI/UIGameplayLooper"},
        {UIName::UILooperFailed, "UI/UILooperFailed"},
        {UIName::UILooperVictory, "UI/UILooperVictory"},
        {UIName::PopupChooseBall, "UI/PopupChooseBall"},
        {UIName::PopupNativeFakeInter, "UI/PopupNativeFakeInter"},
    };
    return paths;
}

}  // namespace BeatFramework
