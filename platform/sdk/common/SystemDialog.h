#pragma once
// SystemDialog: the system dialog of a service stand-in (the consent form, the store review
// card), drawn over the app and over the test ads as flat colour panels: a dim backdrop, a
// panel in the middle and a row of buttons along its foot. A tap on a button (a harness click
// at ButtonPoint, or a scripted Press) closes the dialog and reports the button's index; a tap
// elsewhere does nothing. One dialog shows at a time. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace sdk {

struct SystemDialogDef {
    /// Who shows it, for the log ("consent form", "review").
    std::string owner;
    engine::Color panelColor{0.96f, 0.96f, 0.97f, 1.f};
    /// The buttons' colours, left to right (at least one).
    std::vector<engine::Color> buttons;
    /// The index of the button tapped; the dialog is gone when it runs.
    std::function<void(int)> onChosen;
};

class SystemDialog {
public:
    /// Shows the dialog; false when another one shows, it has no button or no engine runs.
    static bool Show(SystemDialogDef def);
    static bool IsShowing();
    /// The owner of the dialog showing ("" when none).
    static const std::string& ShowingOwner();

    /// Screen pixels with the origin at the lower left.
    static engine::Rect PanelRect();
    /// The button at `index` of the dialog showing; an empty rect when there is no such button.
    static engine::Rect ButtonRect(int index);
    static engine::Vec2 ButtonPoint(int index);
    /// A scripted tap on a button: false when no dialog shows or it has no such button.
    static bool Press(int index);
    /// Closes without a choice (engine shut-down).
    static void Reset();
};

}  // namespace sdk
