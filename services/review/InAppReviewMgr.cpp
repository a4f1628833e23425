/*
 * Runs the review flow in two coroutines that share _playReviewInfo. InitReview fills it when the
 * service succeeds; LaunchReview spends it, and fetches first when it is null. InitReview also
 * creates _reviewManager before it can store any information, so LaunchReview may use the manager
 * whenever the information is set.
 */
#include "services/review/InAppReviewMgr.h"

#include "framework/config/GameConfig.h"
#include "framework/core/GameMgr.h"
#include "platform/engine/core/Log.h"

InAppReviewMgr::InAppReviewMgr(BeatFramework::GameMgr* root) : gameMgr(root) {
    if (gameMgr) _fetchRoutine = gameMgr->StartCoroutine(InitReview(false), "InitReview");
}

engine::Routine InAppReviewMgr::InitReview(bool) {
    if (!_reviewManager) _reviewManager = std::make_unique<sdk::ReviewManager>();
    const std::shared_ptr<sdk::ReviewOperation> request = _reviewManager->RequestReviewFlow();
    // The copy of the shared pointer keeps the operation alive for as long as the wait polls it.
    auto done = [request] { return request->isDone; };
    co_await engine::WaitUntil(done);
    if (request->error != sdk::ReviewErrorCode::NoError) {
        engine::Log::Debug("review: no review flow ({0})", static_cast<int>(request->error));
        co_return;
    }
    _playReviewInfo = request->result;
}

void InAppReviewMgr::RateAndReview() {
    if (gameMgr) gameMgr->StartCoroutine(LaunchReview(), "LaunchReview");
}

engine::Routine InAppReviewMgr::LaunchReview() {
    if (!_playReviewInfo) {
        if (gameMgr) {
            // The fetch from the constructor may still be waiting; it is stopped so that it does
            // not run beside the new one.
            gameMgr->StopCoroutine(_fetchRoutine);
            const engine::RoutineHandle fetch =
                gameMgr->StartCoroutine(InitReview(false), "InitReview");
            auto fetching = [fetch] { return fetch.running(); };
            // This waits for the fetch to end, not to succeed, which is why _playReviewInfo is
            // tested again below.
            co_await engine::WaitWhile(fetching);
        }
    }
    if (_playReviewInfo) {
        const std::shared_ptr<sdk::ReviewOperation> launch =
            _reviewManager->LaunchReviewFlow(_playReviewInfo);
        auto done = [launch] { return launch->isDone; };
        co_await engine::WaitUntil(done);
    } else {
        engine::Log::Debug("review: no review information; the review flow is not launched");
    }
    // Cleared whatever the launch reported, so the next call fetches anew.
    _playReviewInfo = nullptr;
}

void InAppReviewMgr::DirectlyOpen() {
    BeatFramework::GameConfig::OpenRateGame();
}
