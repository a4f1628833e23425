#pragma once
// UIHome: the first screen and the hub: one button per theme (ordered and hidden by remote
// settings), the four minigame entries, settings and rate.

#include <string>

#include "framework/ui/BaseUI.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class UIHome : public BeatFramework::BaseUI {
public:
    engine::Transform* trContentMode = nullptr;
    engine::GameObject* tagNewGameLooper = nullptr;
    /// The scrolling list of themes ("modeList"), kept above the footer.
    engine::RectTransform* rectModeList = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// Keeps the footer over the collapsible banner while it stands expanded.
    void Update() override;
    void GetAllComponents() override;
    void SetUIEvents() override;

    /// Starts the beat-mix game in the theme named `_mode` (any letter case); a name that is no
    /// theme does nothing.
    void OnClickMode(const std::string& _mode);
    /// Orders, re-binds and hides the theme buttons from the remote settings.
    void SortMode();

private:
    void BindModeButtons();
    /// Ends the theme list where the footer begins, wherever the banner has put the footer.
    void FitModeListToFooter();
    /// Puts the footer at `y` (canvas units above the bottom edge), the list with it.
    void PlaceFooter(float y);

    // The footer's height by the banner rule of the last show; the expanded collapsible banner
    // lifts it higher while it is open.
    float footerRuleY_ = 0.f;
};
