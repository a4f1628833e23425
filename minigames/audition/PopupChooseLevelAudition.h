#pragma once
// PopupChooseLevelAudition: the Audition level chooser of the home screen. One card per row of
// "dataAudition" (theme animation, difficulty, "Level n", lock badge); a remote switch can
// hide the cards of some themes for one app version. A locked level is played after a
// rewarded video, every time. Entering a level may shuffle the theme's beats over its steps.

#include <set>

#include "framework/data/DataEnums.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Transform;
}

class PopupChooseLevelAudition : public BeatFramework::BaseUI {
public:
    engine::Transform* trContainLevel = nullptr;  // "containLevels": card i stands for row i

    /// The standard set-up, then the cards (InitContent).
    void Awake() override;
    void GetAllComponents() override;
    /// "bt_close" closes the chooser.
    void SetUIEvents() override;
    /// Each show: LoadConfigOffLevel.
    void OnEnable() override;

    /// Builds one card per level row from "UI/levelAuditionPrefab" (once per chooser).
    void InitContent();
    /// Shows card i exactly when row i's theme is not switched off by the remote OffMode for
    /// this app version (VersionOffMode). A part of OffMode that names no theme is logged and
    /// hides nothing.
    void LoadConfigOffLevel();
    /// Enters level `level` (0-based row), after a rewarded video when the row is locked. An
    /// index outside the table is logged and ignored.
    void OnClickLevel(int level);
    /// Closes the chooser and starts level `level`: mode, level and theme, the beat shuffle
    /// when the remote IsShuffleBeatAudition is on, the gameplay, the analytics event.
    void EnterLevel(int level);

    /// The themes hidden by the last LoadConfigOffLevel.
    const std::set<BeatMode>& HiddenModes() const { return hiddenModes_; }

    /// Writes the theme's beat ids, shuffled, over the idBeat of level `level`'s steps (step k
    /// takes entry k). A level with more steps than its theme has beats keeps the table's ids
    /// on the steps beyond (logged).
    static void ShuffleBeatsOfLevel(int level);

private:
    std::set<BeatMode> hiddenModes_;
};
