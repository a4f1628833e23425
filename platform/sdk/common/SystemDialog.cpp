/*
 * Keeps one dialog in a shared state that the drawing, the pointer hook and the scripted presses
 * all read. Show stores the definition, covers the app's input and, on first use, installs the
 * hook and the overlay pass; a released touch or Press then leads to Choose, which clears the
 * state before it reports. The layout is computed afresh from the screen size on each call, and
 * drawing and hit testing use the same rectangles, so what is seen is what can be tapped. Reset
 * undoes the installation, and the next Show repeats it.
 */
#include "platform/sdk/common/SystemDialog.h"

#include "platform/engine/app/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/sdk/common/ScreenPaint.h"

namespace sdk {
namespace {

// Above the test ads (100000): the system's own dialogs cover everything of the app.
constexpr int kDialogOverlayOrder = 100001;

// The card's measures in units of a 1080-pixel-wide screen, top to bottom.
constexpr float kWidth = 900.f;
constexpr float kPad = 56.f;
constexpr float kTitleH = 130.f;  // two lines of its text
constexpr float kTitleText = 50.f;
constexpr float kGap = 16.f;
constexpr float kMessageH = 156.f;  // three lines of its text
constexpr float kMessageText = 38.f;
constexpr float kStarsH = 100.f;
constexpr float kStar = 84.f;
constexpr float kStarGap = 24.f;
constexpr float kButtonsGap = 40.f;
constexpr float kButtonH = 128.f;
constexpr float kButtonText = 40.f;

constexpr engine::Color kTitleInk = engine::Color::FromBytes(32, 33, 36);
constexpr engine::Color kMessageInk = engine::Color::FromBytes(80, 84, 90);
constexpr engine::Color kStarTint = engine::Color::FromBytes(251, 188, 4);
constexpr engine::Color kLabelInk = engine::Color::White();

// `def` has meaning only while `showing` is true. The two ids are 0 until registered, which is how
// Reset knows what to remove.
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

// The one way a choice closes the dialog. The definition is moved out and the state cleared before
// the callback runs, so the callback may show another dialog at once; uncovering the input any
// later would undo the cover which that new dialog had set.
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
            Choose(i);
            // The loop must end here: Choose has emptied the button list, and its callback may
            // have put another dialog's buttons in place.
            return;
        }
}

// Screen pixels per unit of the card's measures.
float Unit() {
    return static_cast<float>(engine::Screen::width()) / 1080.f;
}

// Without stars the gap above the row goes too, so the card becomes 116 units lower, not 100.
float StarsRowH(const SystemDialogDef& def) {
    return def.stars > 0 ? kStarsH + kGap : 0.f;
}

void Draw(engine::DrawList& list) {
    const DialogState& s = S();
    if (!s.showing) return;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float u = Unit();
    // The order of the calls is the stacking order: the backdrop first, then the card, then what
    // stands on it.
    AddScreenRect(list, {0, 0, w, h}, {0.f, 0.f, 0.f, 0.55f});
    AddScreenRect(list, SystemDialog::PanelRect(), s.def.panelColor);
    AddScreenLabel(list, s.def.title, SystemDialog::TitleRect(), kTitleText * u, kTitleInk,
                   engine::TextAnchor::UpperLeft);
    AddScreenLabel(list, s.def.message, SystemDialog::MessageRect(), kMessageText * u, kMessageInk,
                   engine::TextAnchor::UpperLeft);
    for (int i = 0; i < s.def.stars; ++i)
        AddScreenShape(list, "icon_star", SystemDialog::StarRect(i), kStarTint);
    for (int i = 0; i < static_cast<int>(s.def.buttons.size()); ++i) {
        const SystemDialogButton& button = s.def.buttons[static_cast<size_t>(i)];
        const engine::Rect r = SystemDialog::ButtonRect(i);
        // The borders scale with the button: at 128 pixels high they are drawn at 2 screen pixels
        // per sprite pixel.
        AddScreenShape(list, "ad_pill", r, button.color, r.height / 64.f);
        AddScreenLabel(list, button.label, r, kButtonText * u, kLabelInk,
                       engine::TextAnchor::MiddleCenter);
    }
}

// Runs its body once until Reset clears the flag, so repeated dialogs do not pile up hooks and
// passes.
void EnsureInstalled() {
    DialogState& s = S();
    if (s.installed) return;
    s.installed = true;
    s.pointerHook = engine::Engine::AddHook(engine::FrameStage::Pointer, &HandlePointer);
    s.overlayPass =
        engine::Graphics::AddOverlayPass(kDialogOverlayOrder, [](engine::DrawList& list) {
            Draw(list);
            list.Flush(engine::Affine2D{}, false);  // added in output pixels, in drawing order
        });
    engine::Engine::AddShutdownHook([] { SystemDialog::Reset(); });
}

}  // namespace

bool SystemDialog::Show(SystemDialogDef def) {
    DialogState& s = S();
    // A refused definition is dropped together with its callback, which never runs; the caller has
    // to act on the false result.
    if (s.showing || def.buttons.empty() || !engine::Engine::initialized()) return false;
    EnsureInstalled();
    s.showing = true;
    s.def = std::move(def);
    // The dialog takes every touch, as the phone's own windows do.
    engine::Input::SetCovered(true);
    engine::Log::Debug("{0}: dialog shown", s.def.owner);
    return true;
}

bool SystemDialog::IsShowing() {
    return S().showing;
}

// Refers into the shared state, so the text changes when the dialog closes; copy it to keep it.
const std::string& SystemDialog::ShowingOwner() {
    return S().def.owner;
}

const SystemDialogDef& SystemDialog::Showing() {
    return S().def;
}

std::string SystemDialog::AppName() {
    return engine::Engine::initialized() ? engine::Engine::config().windowTitle : std::string{};
}

engine::Rect SystemDialog::PanelRect() {
    const DialogState& s = S();
    if (!s.showing) return {};
    const float u = Unit();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // With no stars the sum is 582 units, with stars 698. On a 1080 x 1920 screen the unit is 1,
    // so the card without stars is 900 x 582 at (90, 669).
    const float height =
        (kPad + kTitleH + kGap + kMessageH + StarsRowH(s.def) + kButtonsGap + kButtonH + kPad) * u;
    const float width = kWidth * u;
    return {(w - width) * 0.5f, (h - height) * 0.5f, width, height};
}

engine::Rect SystemDialog::TitleRect() {
    const engine::Rect panel = PanelRect();
    if (panel.width <= 0) return {};
    const float u = Unit();
    // y is the box's lower edge, so the padding and the title's own height both come off the
    // card's top: 1251 - 186 = 1065 in the example of PanelRect.
    return {panel.x + kPad * u, panel.yMax() - (kPad + kTitleH) * u, panel.width - 2 * kPad * u,
            kTitleH * u};
}

engine::Rect SystemDialog::MessageRect() {
    const engine::Rect title = TitleRect();
    if (title.width <= 0) return {};
    const float u = Unit();
    return {title.x, title.y - (kGap + kMessageH) * u, title.width, kMessageH * u};
}

engine::Rect SystemDialog::StarRect(int index) {
    const DialogState& s = S();
    if (!s.showing || index < 0 || index >= s.def.stars) return {};
    const engine::Rect message = MessageRect();
    const float u = Unit();
    // Five stars take 5 * 84 + 4 * 24 = 516 units, which leaves 136 on each side of a text box 788
    // wide.
    const float row =
        static_cast<float>(s.def.stars) * kStar + static_cast<float>(s.def.stars - 1) * kStarGap;
    const float x0 = message.x + (message.width - row * u) * 0.5f;
    // Centres the star in its row: the row starts 16 units under the message and is 100 high, so
    // an 84-unit star has 8 above and below it, and its lower edge is 108 under the message.
    return {x0 + static_cast<float>(index) * (kStar + kStarGap) * u,
            message.y - (kGap + (kStarsH + kStar) * 0.5f) * u, kStar * u, kStar * u};
}

engine::Rect SystemDialog::ButtonRect(int index) {
    const DialogState& s = S();
    const int n = static_cast<int>(s.def.buttons.size());
    if (!s.showing || index < 0 || index >= n) return {};
    const engine::Rect panel = PanelRect();
    const float u = Unit();
    const float margin = kPad * u;
    const float gap = kGap * u * 1.5f;
    // The buttons share the width inside the padding equally. Two of them on a 900-unit card get
    // (900 - 112 - 24) / 2 = 382 each; n is at least 1 here, since the index check has already
    // turned away an empty list.
    const float width =
        (panel.width - 2 * margin - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
    return {panel.x + margin + static_cast<float>(index) * (width + gap), panel.y + kPad * u, width,
            kButtonH * u};
}

engine::Vec2 SystemDialog::ButtonPoint(int index) {
    return ButtonRect(index).center();
}

// Skips the hit test but goes through Choose, so a scripted press has the same effects as a real
// tap.
bool SystemDialog::Press(int index) {
    const DialogState& s = S();
    if (!s.showing || index < 0 || index >= static_cast<int>(s.def.buttons.size())) return false;
    Choose(index);
    return true;
}

// The waiting onChosen is discarded without being called. The input is uncovered only if a dialog
// was showing, and the ids must be used before the last line wipes them.
void SystemDialog::Reset() {
    DialogState& s = S();
    if (s.overlayPass) engine::Graphics::RemoveOverlayPass(s.overlayPass);
    if (s.installed) ResetScreenPaint();
    if (s.pointerHook) engine::Engine::RemoveHook(s.pointerHook);
    if (s.showing) engine::Input::SetCovered(false);
    s = DialogState{};
}

}  // namespace sdk
