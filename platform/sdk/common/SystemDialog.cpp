/*
 * Shows one modal dialog at a time from a single shared state. Show stores the definition and
 * covers the app's input; from then on a pointer hook tests released taps against the buttons
 * while an overlay pass paints them. A tap and a scripted press both end in Choose, which closes
 * the dialog before reporting. Hook and pass are installed by the first successful Show and stay
 * until Reset.
 */
#include "platform/sdk/common/SystemDialog.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"
#include "platform/sdk/common/ScreenRect.h"

namespace sdk {
namespace {

// Above the test ads (100000): the system's own dialogs cover everything of the app.
constexpr int kDialogOverlayOrder = 100001;

struct DialogState {
    bool showing = false;
    SystemDialogDef def;
    bool installed = false;
    int overlayPass = 0;
    int pointerHook = 0;
};

DialogState& S() {
    static DialogState s;
    return s;
}

// Closes first and reports last, so onChosen may show the next dialog. Uncovering the input after
// the callback would undo the cover that such a dialog has just set. The definition is moved out
// because the callback must outlive the cleared state. The index is not checked here; callers do
// that.
void Choose(int index) {
    DialogState& s = S();
    SystemDialogDef def = std::move(s.def);
    s.showing = false;
    s.def = {};
    engine::Input::SetCovered(false);
    engine::Log::Debug("{0}: button {1} chosen", def.owner, index);
    if (def.onChosen) def.onChosen(index);
}

void HandlePointer() {
    DialogState& s = S();
    if (!s.showing || !engine::Input::SystemPointerUp()) return;
    const engine::Vec2 at = engine::Input::SystemPointerPosition();
    for (int i = 0; i < static_cast<int>(s.def.buttons.size()); ++i)
        if (SystemDialog::ButtonRect(i).Contains(at)) {
            // The loop must end here: Choose has emptied the button list, or its callback has
            // filled it with a new dialog's buttons, which this same tap must not press.
            Choose(i);
            return;
        }
}

void Draw(engine::DrawList& list) {
    const DialogState& s = S();
    if (!s.showing) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Later quads cover earlier ones, so the order is backdrop, panel, buttons.
    AddScreenRect(list, {0, 0, w, h}, {0.f, 0.f, 0.f, 0.55f});
    AddScreenRect(list, SystemDialog::PanelRect(), s.def.panelColor);
    for (int i = 0; i < static_cast<int>(s.def.buttons.size()); ++i)
        AddScreenRect(list, SystemDialog::ButtonRect(i), s.def.buttons[static_cast<size_t>(i)]);
}

// Runs once per installation: Reset clears the flag, so a Show in a later engine run registers
// everything again.
void EnsureInstalled() {
    DialogState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.pointerHook = engine::Engine::AddHook(engine::FrameStage::Pointer, &HandlePointer);
    s.overlayPass = engine::Graphics::AddOverlayPass(kDialogOverlayOrder, [](engine::DrawList& list) {
        Draw(list);
        list.Flush(engine::Affine2D{}, false);  // added in output pixels, in drawing order
    });
    engine::Engine::AddShutdownHook([] { SystemDialog::Reset(); });
}

}  // namespace

bool SystemDialog::Show(SystemDialogDef def) {
    DialogState& s = S();
    // Refused before anything changes, so a dialog already showing keeps its definition and
    // callback.
    if (s.showing || def.buttons.empty() || !engine::Engine::initialized()) return false;
    EnsureInstalled();
    s.showing = true;
    s.def = std::move(def);
    // The dialog takes every touch, as the phone's own windows do.
    engine::Input::SetCovered(true);
    engine::Log::Debug("{0}: dialog shown", s.def.owner);
    return true;
}

bool SystemDialog::IsShowing() { return S().showing; }

const std::string& SystemDialog::ShowingOwner() { return S().def.owner; }

// Worked out from the current screen size on each call, so painting and hit testing agree after a
// resize.
engine::Rect SystemDialog::PanelRect() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f};
}

engine::Rect SystemDialog::ButtonRect(int index) {
    const DialogState& s = S();
    const int n = static_cast<int>(s.def.buttons.size());
    if (!s.showing || index < 0 || index >= n) return {};
    const engine::Rect panel = PanelRect();
    const float margin = panel.width * 0.05f;
    // n buttons share the panel's width with n + 1 margins. On a 1000 x 2000 screen the panel is
    // 800 wide from x = 100 and a margin is 40, so two buttons are (800 - 120) / 2 = 340 wide, at
    // x = 140 and 520.
    const float width = (panel.width - margin * static_cast<float>(n + 1)) / static_cast<float>(n);
    const float height = panel.height * 0.16f;
    return {panel.x + margin + static_cast<float>(index) * (width + margin), panel.y + margin, width, height};
}

engine::Vec2 SystemDialog::ButtonPoint(int index) { return ButtonRect(index).center(); }

bool SystemDialog::Press(int index) {
    const DialogState& s = S();
    if (!s.showing || index < 0 || index >= static_cast<int>(s.def.buttons.size())) return false;
    Choose(index);
    return true;
}

// Works at any time: an id of 0 means nothing was installed, and input is uncovered only if a
// dialog was showing. The pending onChosen is discarded without being called.
void SystemDialog::Reset() {
    DialogState& s = S();
    if (s.overlayPass) engine::Graphics::RemoveOverlayPass(s.overlayPass);
    if (s.pointerHook) engine::Engine::RemoveHook(s.pointerHook);
    if (s.showing) engine::Input::SetCovered(false);
    s = DialogState{};
}

}  // namespace sdk
