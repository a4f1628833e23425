#pragma once
// ConsentForm: the consent form of the consent-form service stand-in (see ConsentInformation).
// A loaded form shows over the app as a system dialog (SystemDialog) with two choices, "consent"
// (button 0) and "do not consent" (button 1); either choice obtains the user's decision and
// dismisses the form. While the form shows the app has lost its focus; the dismissal is reported
// before the app is back in front. A form shows once. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "platform/sdk/consent/ConsentInformation.h"

namespace sdk {

class ConsentForm {
public:
    /// Loads a form; `onLoaded` gets the form, or no form and the error (no successful update
    /// yet, no form available, or a scripted load error), on the main-thread queue.
    static void Load(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> onLoaded);
    /// Shows the form; `onDismissed` gets nothing when the user made a choice, or the error when
    /// the form cannot show (shown before, another dialog showing, a scripted show error).
    void Show(std::function<void(std::optional<FormError>)> onDismissed);

    /// Scripted choices on the form showing: false when none shows.
    static bool PressConsent();
    static bool PressDoNotConsent();
    static bool IsShowing();

private:
    bool shown_ = false;
};

}  // namespace sdk
