#pragma once
// PopupAdsMedium: shows the AppLovin medium rectangle (MREC, 300 x 250 dp) in the middle of the
// screen inside a frame panel sized to fit it, and offers a close button after a three-second
// countdown (game time). Without a loaded MREC it closes itself before showing anything. The
// close button hides the MREC. Shown by the stage's banner timer and the scene switches.

#include <optional>
#include <string_view>

#include "framework/ui/BaseUI.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/time/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class PopupAdsMedium : public BeatFramework::BaseUI {
public:
    /// The frame around the MREC: the part "panel".
    engine::Image* imgPanel = nullptr;
    engine::GameObject* txt_coolDown = nullptr;
    engine::Button* bt_close = nullptr;

    /// Where the frame goes and how big it is, in the popup's UI units.
    struct PanelLayout {
        engine::Vec2 anchoredPosition;
        engine::Vec2 size;
    };

    void GetAllComponents() override;
    void SetUIEvents() override;
    /// Each showing: AlignPanelSizeWithBanner.
    void OnEnable() override;
    /// Closes at once without a loaded MREC; otherwise shows it centred, sizes the frame at the
    /// end of the frame and starts the countdown to the close button.
    void AlignPanelSizeWithBanner();
    /// Sizes the frame for the screen now (or to the remote SizePanelMrec when
    /// IsFixSizePanelMrec is on; a malformed size is reported and the computed one kept).
    void SizePanel();

    /// The frame for a popup of `popupSize` units on a screen of `screenSize` pixels with the
    /// safe area from `safeY` to `safeY + safeHeight` pixels, at `dpi`: 320 dp wide, 250 dp
    /// plus 98 units tall, shifted by half the inset difference and 14 units up.
    static PanelLayout PanelFor(engine::Vec2 popupSize, engine::Vec2 screenSize, float safeY,
                                float safeHeight, float dpi);
    /// "1000,800" as (1000, 800): the first two comma-separated integers; nullopt otherwise.
    static std::optional<engine::Vec2> ParsePanelSize(std::string_view text);

private:
    engine::TweenHandle tweenCoolDown_;
};
