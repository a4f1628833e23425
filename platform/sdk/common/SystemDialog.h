#pragma once
// SystemDialog: the system dialog of a service stand-in (the consent form, the store's review
// card, the notification permission prompt), drawn over the app and over the test ads as the
// phone draws its own: a dim backdrop and a card in the middle with a title, a line of text, an
// optional row of stars and a row of labelled buttons along its foot, in the content's font. A
// tap on a button (a harness click at ButtonPoint, or a scripted Press) closes the dialog and
// reports the button's index; a tap elsewhere does nothing. One dialog shows at a time. Main
// thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace sdk {

struct SystemDialogButton {
    std::string label;
    engine::Color color{0.16f, 0.45f, 0.85f, 1.f};
};

struct SystemDialogDef {
    /// Who shows it, for the log ("consent form", "review").
    std::string owner;
    /// The title (up to two lines) and the text under it (up to three lines), wrapped.
    std::string title;
    std::string message;
    /// A row of this many stars under the text (the review card's); 0: none.
    int stars = 0;
    engine::Color panelColor{0.96f, 0.96f, 0.97f, 1.f};
    /// The buttons, left to right (at least one).
    std::vector<SystemDialogButton> buttons;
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
    /// The title, text and button labels of the dialog showing (empty when none).
    static const SystemDialogDef& Showing();
    /// The name the phone gives the app in its dialogs: the window's title.
    static std::string AppName();

    // Screen pixels with the origin at the lower left; empty rects when no dialog shows.
    static engine::Rect PanelRect();
    static engine::Rect TitleRect();
    static engine::Rect MessageRect();
    /// The star `index` (0-based) of the row; an empty rect when there is no such star.
    static engine::Rect StarRect(int index);
    /// The button at `index` of the dialog showing; an empty rect when there is no such button.
    static engine::Rect ButtonRect(int index);
    static engine::Vec2 ButtonPoint(int index);
    /// A scripted tap on a button: false when no dialog shows or it has no such button.
    static bool Press(int index);
    /// Closes without a choice (engine shut-down).
    static void Reset();
};

}  // namespace sdk
