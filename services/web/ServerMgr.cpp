/*
 * Runs web requests as coroutines and reports their outcome through callbacks. The starting
 * methods move their arguments into a coroutine on gameMgr, which must be set, and return at once;
 * the coroutine sends the request, waits until it is done and then calls back. Text downloads and
 * uploads reduce the result to an HttpRequestCallback and log failures, while the asset bundle and
 * image downloads hand over the request itself.
 */
#include "services/web/ServerMgr.h"

#include "framework/core/GameMgr.h"
#include "platform/engine/core/Log.h"

namespace {

// Every result other than Success becomes Error; the reason can still be read from the request's
// error().
HttpRequestCallback OutcomeOf(const engine::WebRequest& request) {
    return request.result() == engine::WebRequestResult::Success ? HttpRequestCallback::Success
                                                                 : HttpRequestCallback::Error;
}

// Sends `request` and waits until its outcome has reached the main thread.
engine::Routine SendAndWait(std::shared_ptr<engine::WebRequest> request) {
    request->Send();
    auto isDone = [request] { return request->isDone(); };  // named: see Routine.h
    co_await engine::WaitUntil(isDone);
}

}  // namespace

namespace BeatFramework {

void ServerMgr::DownloadFromURL(std::string url, TextCallback callback) {
    gameMgr->StartCoroutine(IeDownload(std::move(url), std::move(callback)), "IeDownload");
}

engine::Routine ServerMgr::IeDownload(std::string url, TextCallback callback) {
    auto request = engine::WebRequest::Get(std::move(url));
    co_await SendAndWait(request);
    // This comes before the failure check, so a download without a callback does not log its
    // failure either.
    if (!callback) co_return;
    if (OutcomeOf(*request) == HttpRequestCallback::Error) {
        // `url` was moved into the request above, so the log asks the request for it.
        engine::Log::Warning("download of {0} failed: {1}", request->url(), request->error());
        callback(HttpRequestCallback::Error, "");
    } else {
        callback(HttpRequestCallback::Success, request->text());
    }
}

engine::Routine ServerMgr::IeUpload(std::string url, engine::WebHeaders data,
                                    std::function<void(HttpRequestCallback)> callback) {
    // Only the report is lost: the upload is still sent. The message has to come before the next
    // statement, which moves `url` away.
    if (!callback)
        engine::Log::Error("upload to {0} without a callback: its outcome is not reported", url);
    auto request = engine::WebRequest::Post(std::move(url), data);
    co_await SendAndWait(request);
    if (OutcomeOf(*request) == HttpRequestCallback::Error)
        engine::Log::Warning("upload to {0} failed: {1}", request->url(), request->error());
    if (callback) callback(OutcomeOf(*request));
}

engine::RoutineHandle ServerMgr::DownloadAssetbundle(
    std::string url, RequestCallback callback,
    std::function<void(float)> progressCallbackDownload) {
    // The handle goes back to the caller, who can use it to follow or stop the download.
    return gameMgr->StartCoroutine(ieDownLoadAssetbunble(std::move(url), std::move(callback),
                                                         std::move(progressCallbackDownload)),
                                   "ieDownLoadAssetbunble");
}

engine::Routine ServerMgr::ieDownLoadAssetbunble(
    std::string url, RequestCallback callback,
    std::function<void(float)> progressCallbackDownload) {
    auto request = engine::WebRequest::Get(std::move(url));
    request->Send();
    // Progress is reported once per frame while the request is running. The last value may
    // therefore be below the full amount, and a request that is done at the first test reports
    // none; the end is told by `callback` alone.
    while (!request->isDone()) {
        if (progressCallbackDownload) progressCallbackDownload(request->downloadProgress());
        co_await engine::NextFrame();
    }
    // Called on failure as well and without an outcome, so the receiver must check the request's
    // result() before using its data.
    if (callback) callback(request);
}

void ServerMgr::DownloadImageServer(
    std::string url,
    std::function<void(std::shared_ptr<engine::WebRequest>, HttpRequestCallback)> callback) {
    gameMgr->StartCoroutine(ieDownloadImage(std::move(url), std::move(callback)),
                            "ieDownloadImage");
}

engine::Routine ServerMgr::ieDownloadImage(
    std::string url,
    std::function<void(std::shared_ptr<engine::WebRequest>, HttpRequestCallback)> callback) {
    auto request = engine::WebRequest::Get(std::move(url));
    co_await SendAndWait(request);
    // Passes the request along with the outcome, so the receiver can read the data on success and
    // the error on failure; nothing is logged here.
    if (callback) callback(request, OutcomeOf(*request));
}

}  // namespace BeatFramework
