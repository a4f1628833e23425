#pragma once
// InAppReviewMgr: the store's in-app review prompt. It fetches the review information at start
// and launches the review flow when asked (the first return home asks once per installation);
// a launch uses the information up, so the next launch fetches first. Whether the store shows
// its card is the store's decision; outcomes are not reported. The steps wait on the service in
// routines of the root. Built by the root; main thread only.

#include <memory>

#include "platform/engine/time/Routine.h"
#include "platform/sdk/review/ReviewManager.h"

namespace BeatFramework {
class GameMgr;
}

class InAppReviewMgr {
public:
    /// Keeps the root and starts the fetch on it (none without a root).
    explicit InAppReviewMgr(BeatFramework::GameMgr* gameMgr);

    BeatFramework::GameMgr* gameMgr;
    /// Created on the first fetch, then kept.
    std::unique_ptr<sdk::ReviewManager> _reviewManager;
    /// The fetched information; one launch uses it up.
    std::shared_ptr<sdk::PlayReviewInfo> _playReviewInfo;
    /// The fetch started by the constructor.
    engine::RoutineHandle _fetchRoutine;

    /// Fetches the review information into _playReviewInfo (a failure leaves it as it was).
    /// `force` changes nothing.
    engine::Routine InitReview(bool force = false);
    /// Launches the review flow (fetching first when there is no information).
    void RateAndReview();
    engine::Routine LaunchReview();
    /// Opens this app's page in the store.
    void DirectlyOpen();
};
