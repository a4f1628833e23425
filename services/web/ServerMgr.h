#pragma once
// ServerMgr: generic HTTP routines of the root (download a text, upload a form, download with
// progress, download an image). Each runs as a routine on the root object, so it lives as
// long as the root. Every outcome other than a successful reply counts as an error. Main
// thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/net/WebRequest.h"
#include "platform/engine/time/Routine.h"
#include "services/web/HttpRequestCallback.h"

namespace BeatFramework {

class GameMgr;

class ServerMgr {
public:
    using TextCallback = std::function<void(HttpRequestCallback, const std::string&)>;
    using RequestCallback = std::function<void(std::shared_ptr<engine::WebRequest>)>;

    explicit ServerMgr(GameMgr* root) : gameMgr(root) {}

    GameMgr* gameMgr;  // runs the routines; outlives this manager

    /// GETs `url`; `callback` (may be empty) receives (Success, body) or (Error, "").
    void DownloadFromURL(std::string url, TextCallback callback);
    engine::Routine IeDownload(std::string url, TextCallback callback);
    /// POSTs the form `data`; `callback` receives Success or Error (an empty one is an error
    /// of the caller: logged, and the request is still sent).
    static engine::Routine IeUpload(std::string url, engine::WebHeaders data,
                                    std::function<void(HttpRequestCallback)> callback);
    /// GETs `url`; until it is done, `progressCallbackDownload` (may be empty) receives the
    /// download progress (0 to 1) once per frame; then `callback` (may be empty) receives the
    /// finished request. Returns the routine's handle.
    engine::RoutineHandle DownloadAssetbundle(std::string url, RequestCallback callback,
                                              std::function<void(float)> progressCallbackDownload);
    engine::Routine ieDownLoadAssetbunble(std::string url, RequestCallback callback,
                                          std::function<void(float)> progressCallbackDownload);
    /// GETs `url`; `callback` (may be empty) receives the finished request with Success or
    /// Error.
    void DownloadImageServer(
        std::string url,
        std::function<void(std::shared_ptr<engine::WebRequest>, HttpRequestCallback)> callback);
    engine::Routine ieDownloadImage(
        std::string url,
        std::function<void(std::shared_ptr<engine::WebRequest>, HttpRequestCallback)> callback);
};

}  // namespace BeatFramework
