/*
 * Offers the consent form in two steps: Load answers later through ConsentInformation's queue,
 * while Show opens a SystemDialog at once and reports when a button is chosen. A refusal in Show
 * is reported before it returns. The script held by ConsentInformation decides which failures
 * occur and whether the app loses focus while the form is open.
 */
#include "platform/sdk/consent/ConsentForm.h"

#include <fmt/format.h>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/common/SystemDialog.h"

namespace sdk {
namespace {

// Also the key by which IsShowing tells this form from another service's dialog, so the two must
// use the same text.
constexpr const char* kOwner = "consent form";
// Error codes of the service: 1 internal, 2 not ready or shown before, 3 no form available.
constexpr int kInternalError = 1;
constexpr int kInvalidOperation = 2;
constexpr int kNoForm = 3;

}  // namespace

void ConsentForm::Load(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded) {
    ConsentInformation::CountLoad();
    ConsentInformation::Deliver([cb = std::move(onLoaded)] {
        if (!cb) return;
        // Read when the answer is delivered, so a script changed after Load was called still
        // counts.
        const ConsentScript& script = ConsentInformation::script();
        if (script.loadError) {
            cb(nullptr, script.loadError);
        } else if (!ConsentInformation::isConsentFormAvailable()) {
            cb(nullptr,
               FormError{kNoForm,
                         "no consent form is available (update the consent information first)"});
        } else {
            cb(std::make_shared<ConsentForm>(), std::nullopt);
        }
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    ConsentInformation::CountShow();
    const ConsentScript script = ConsentInformation::script();
    // Shared because the dialog takes `chosen` with it even when it refuses to show; `fail` can
    // then still reach the callback.
    auto report =
        std::make_shared<std::function<void(std::optional<FormError>)>>(std::move(onDismissed));
    auto fail = [&report](FormError error) {
        engine::Log::Debug("consent: the form cannot show: {0}", error.message);
        if (*report) (*report)(std::move(error));
    };
    if (script.showError) return fail(*script.showError);
    if (shown_) return fail({kInvalidOperation, "this consent form was shown before"});
    const bool takesFocus = script.formTakesFocus;
    // Holds no pointer to the form, so the form may be released while the dialog is open. Either
    // button counts as an answer and is recorded before the report, so the callback sees the new
    // state; focus returns last.
    auto chosen = [takesFocus, report](int button) {
        engine::Log::Debug("consent: the user chose {0}", button == 0 ? "consent" : "no consent");
        ConsentInformation::SetObtained();
        if (*report) (*report)(std::nullopt);
        if (takesFocus) engine::Application::SetFocus(true);
    };
    const std::string app = SystemDialog::AppName();
    if (!SystemDialog::Show({.owner = kOwner,
                             .title = fmt::format("{0} asks for your consent", app),
                             .message = fmt::format("{0} and its partners would like to use data "
                                                    "from this device to show ads that fit you "
                                                    "and to measure how they perform.",
                                                    app),
                             .buttons = {{"Consent", {0.16f, 0.45f, 0.85f, 1.f}},
                                         {"Do not consent", {0.55f, 0.57f, 0.61f, 1.f}}},
                             .onChosen = std::move(chosen)}))
        return fail({kInternalError, "another system dialog is open"});
    // Set only once the dialog is up, so a form refused because another dialog was open can be
    // tried again.
    shown_ = true;
    if (takesFocus) engine::Application::SetFocus(false);
}

// Index 0 relies on the order of the buttons given in Show.
bool ConsentForm::PressConsent() {
    return IsShowing() && SystemDialog::Press(0);
}
bool ConsentForm::PressDoNotConsent() {
    return IsShowing() && SystemDialog::Press(1);
}
bool ConsentForm::IsShowing() {
    return SystemDialog::IsShowing() && SystemDialog::ShowingOwner() == kOwner;
}

}  // namespace sdk
