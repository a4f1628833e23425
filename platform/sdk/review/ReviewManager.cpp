/*
 * Plays the store's review service with delayed callbacks: each request or launch returns an
 * unfinished operation at once, which is filled in after the scripted latency. A launch that puts
 * up the card keeps its operation open until a button closes the card. Script, counters and
 * generation sit in one state shared by all ReviewManager objects. Requests, launches and
 * scripting first mark the queue as used, which is what ties Reset to engine shut-down.
 */
#include "platform/sdk/review/ReviewManager.h"

#include <algorithm>
#include <functional>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/common/ServiceQueue.h"
#include "platform/sdk/common/SystemDialog.h"

namespace sdk {
namespace {

constexpr const char* kOwner = "review";

struct ReviewState {
    ReviewScript script;
    int requests = 0;
    int launches = 0;
    int cards = 0;
    // Numbers the review information handed out, from 1 upwards; a failed request uses up no
    // number.
    int serial = 0;
    // Bumped by Reset, so that a card closed afterwards completes nothing.
    unsigned generation = 0;
};

ReviewState& S() {
    static ReviewState s;
    return s;
}

ServiceQueue& Q() {
    static ServiceQueue q("reviewManager", [] { ReviewManager::Reset(); });
    return q;
}

void HookReset() {
    Q().Use();
}

void Deliver(std::function<void()> fn) {
    Q().Deliver(S().script.latencySeconds, std::move(fn));
}

void Complete(ReviewOperation& op, ReviewErrorCode error) {
    op.error = error;
    op.isDone = true;
}

// Shows the card; the operation completes when it closes. False when another dialog shows.
bool ShowCard(const std::shared_ptr<ReviewOperation>& op) {
    // Taken once for both ends of the card, so a script changed while it shows cannot make the
    // closing disagree with the opening about the focus.
    const bool takesFocus = S().script.cardTakesFocus;
    const unsigned generation = S().generation;
    auto closed = [op, takesFocus, generation](int button) {
        engine::Log::Debug("review: the card was closed with {0}",
                           button == 0 ? "submit" : "not now");
        // Stands before the generation check, so a card closed after a Reset still gives the focus
        // back.
        if (takesFocus) engine::Application::SetFocus(true);
        if (generation == S().generation) Complete(*op, ReviewErrorCode::NoError);
    };
    if (!SystemDialog::Show({.owner = kOwner,
                             .title = SystemDialog::AppName(),
                             .message = "Rate this app. Tell others what you think.",
                             .stars = 5,
                             .panelColor = {0.98f, 0.97f, 0.93f, 1.f},
                             .buttons = {{"Submit", {0.10f, 0.55f, 0.35f, 1.f}},
                                         {"Not now", {0.55f, 0.57f, 0.61f, 1.f}}},
                             .onChosen = std::move(closed)}))
        return false;
    // Reached only when the dialog is really up; a refused Show leaves both the count and the
    // focus alone.
    ++S().cards;
    if (takesFocus) engine::Application::SetFocus(false);
    return true;
}

}  // namespace

std::shared_ptr<ReviewOperation> ReviewManager::RequestReviewFlow() {
    HookReset();
    ++S().requests;
    auto op = std::make_shared<ReviewOperation>();
    Deliver([op] {
        // The script is read when the latency ends, so an error set after the request was made
        // still decides its outcome.
        if (auto error = S().script.requestError) {
            engine::Log::Debug("review: the request failed ({0})", static_cast<int>(*error));
            return Complete(*op, *error);
        }
        op->result = std::make_shared<PlayReviewInfo>(PlayReviewInfo{++S().serial, false});
        Complete(*op, ReviewErrorCode::NoError);
    });
    return op;
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(
    const std::shared_ptr<PlayReviewInfo>& info) {
    HookReset();
    ++S().launches;
    auto op = std::make_shared<ReviewOperation>();
    // Noted before the information is marked as used. The first launch sees used as false and
    // passes; a second launch with the same information gets InvalidRequest, even while the first
    // is still running or if a scripted error failed it.
    const bool valid = info && !info->used;
    if (info) info->used = true;
    Deliver([op, valid] {
        const ReviewScript& script = S().script;
        if (!valid) return Complete(*op, ReviewErrorCode::InvalidRequest);
        if (script.launchError) return Complete(*op, *script.launchError);
        // The service tells nobody whether it showed a card.
        if (!script.showsCard || !ShowCard(op)) Complete(*op, ReviewErrorCode::NoError);
    });
    return op;
}

void ReviewManager::Script(const ReviewScript& script) {
    HookReset();
    S().script = script;
    S().script.latencySeconds = std::max(0.0, script.latencySeconds);
}

const ReviewScript& ReviewManager::script() {
    return S().script;
}
int ReviewManager::RequestCount() {
    return S().requests;
}
int ReviewManager::LaunchCount() {
    return S().launches;
}
int ReviewManager::CardCount() {
    return S().cards;
}
bool ReviewManager::IsCardShowing() {
    // The dialog is shared with other owners, so the owner is compared too; this keeps the two
    // press calls off another owner's buttons.
    return SystemDialog::IsShowing() && SystemDialog::ShowingOwner() == kOwner;
}
bool ReviewManager::PressSubmit() {
    return IsCardShowing() && SystemDialog::Press(0);
}
bool ReviewManager::PressNotNow() {
    return IsCardShowing() && SystemDialog::Press(1);
}

void ReviewManager::Reset() {
    const unsigned generation = S().generation + 1;
    S() = ReviewState{};
    S().generation = generation;
    // The queued deliveries carry no generation check of their own, so they depend on this call to
    // stay without effect.
    Q().Drop();
}

}  // namespace sdk
