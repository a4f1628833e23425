#pragma once
// ReviewManager: the store's in-app review service, simulated in the app. The game requests a
// review flow (an operation that completes with the review information), then launches the flow
// with that information; the information serves one launch. A launch shows the review card as
// a system dialog (SystemDialog: button 0 "submit", button 1 "not now") while the app has lost
// its focus, and completes when the card is closed. Whether the card shows at all is the
// service's decision (its quota), as on the phone: a launch may complete without one. Tests and
// the harness script failures and the quota and read what was asked. Main thread only.
//
// Sections: types | the service | scripting and records

#include <memory>
#include <optional>
#include <vector>

namespace sdk {

// --- types ---

/// Error codes of the service.
enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, Internal = 3 };

/// The information a review flow needs; it serves one launch.
struct PlayReviewInfo {
    int serial = 0;
    bool used = false;
};

/// A request or a launch in progress; read it once `isDone`.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    /// The information of a successful request (null for launches and failures).
    std::shared_ptr<PlayReviewInfo> result;
};

/// How the simulated service answers, until changed or reset.
struct ReviewScript {
    /// Set: requests (or launches) fail with this code.
    std::optional<ReviewErrorCode> requestError;
    std::optional<ReviewErrorCode> launchError;
    /// Whether a launch shows the review card. Off by default: the store shows none to an app
    /// it did not install (as this desktop build), nor once its quota is used up; the flow then
    /// completes without a card.
    bool showsCard = false;
    /// Real seconds from a request or launch to its outcome (negative is 0).
    double latencySeconds = 0.3;
    /// The card takes the app's focus while it shows, as on the phone.
    bool cardTakesFocus = true;
};

// --- the service ---

class ReviewManager {
public:
    /// Requests a review flow: the operation completes with the review information, or an error.
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    /// Launches the flow with `info` (a used or missing information fails with InvalidRequest).
    /// The operation completes when the card closes, or after the latency when none shows.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<PlayReviewInfo>& info);

    // --- scripting and records (the service as a whole) ---
    static void Script(const ReviewScript& script);
    static const ReviewScript& script();
    static int RequestCount();
    static int LaunchCount();
    /// Review cards shown so far.
    static int CardCount();
    /// Whether the review card shows now.
    static bool IsCardShowing();
    /// Scripted taps on the card showing: false when none shows.
    static bool PressSubmit();
    static bool PressNotNow();
    /// Forgets script and records; operations still running never complete. Runs at engine
    /// shut-down once the service was used.
    static void Reset();
};

}  // namespace sdk
