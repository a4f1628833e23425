#pragma once
// WebRequest: one HTTP request, carried out by libcurl on a worker thread. Its outcome is
// handed to the main thread through the main-thread queue: isDone() turns true and the
// completion callback runs there, never on the worker.
//
// Every request is bounded: only http and https are spoken (redirects only to https), TLS
// peer and host verification are always on, the reply body is capped (a larger body ends the
// request as a data-processing error) and a request that runs longer than its timeout (15 s
// unless set) ends as a connection error.
//
//   auto request = engine::WebRequest::Get(url);
//   request->Send();
//   auto isDone = [request] { return request->isDone(); };
//   co_await engine::WaitUntil(isDone);
//   if (request->result() == engine::WebRequestResult::Success) Use(request->text());

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebRequestResult {
    InProgress,           ///< not done yet
    Success,              ///< a reply with a code below 400
    ConnectionError,      ///< no reply: refused, unreachable, TLS failure, timeout, aborted
    ProtocolError,        ///< a reply with a code of 400 or above
    DataProcessingError,  ///< a reply that could not be kept (the body exceeded its cap)
};

/// The name of a result ("Success", "ConnectionError", ...), for log lines.
const char* WebRequestResultName(WebRequestResult result);

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr double kDefaultTimeoutSeconds = 15.0;
    /// The longest timeout taken, seconds; no reply the game waits for takes longer.
    static constexpr double kMaxTimeoutSeconds = 600.0;
    static constexpr size_t kDefaultMaxBodyBytes = 4u * 1024u * 1024u;

    /// A GET request for `url` (not sent yet).
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of `form` as application/x-www-form-urlencoded (names and values are escaped).
    static std::shared_ptr<WebRequest> Post(std::string url, const WebHeaders& form);

    // The settings below are fixed once the request is sent; a later change is refused (logged).

    /// Adds a request header; a name or value holding CR or LF is refused (logged).
    void SetRequestHeader(std::string name, std::string value);
    /// Seconds the whole request may take; 0 or less keeps the default (15 s), and so does a
    /// value above kMaxTimeoutSeconds or not a number (with an error line): a huge one would
    /// overflow into no timeout at all.
    void SetTimeout(double seconds);
    /// Largest reply body kept, in bytes; 0 keeps the default (4 MiB).
    void SetMaxBodyBytes(size_t bytes);

    /// Starts the request on a worker thread. `onDone` (may be empty) runs on the main thread
    /// after isDone() turned true. A request is sent once; a second Send is ignored (logged).
    /// A URL that is not http or https fails as a connection error without a connection.
    void Send(std::function<void()> onDone = {});
    /// Ends a request in flight as a connection error ("aborted"); nothing when done.
    void Abort();

    // --- outcome, main thread; valid once isDone() ---
    bool isDone() const { return done_; }
    WebRequestResult result() const { return result_; }
    /// The HTTP status code, 0 when no reply arrived.
    long responseCode() const { return responseCode_; }
    /// The reply body ("" when the request failed without a reply).
    const std::string& text() const { return text_; }
    /// What went wrong, empty on success.
    const std::string& error() const { return error_; }
    /// Share of the body received, 0 to 1 (0 while the size is unknown); any thread.
    float downloadProgress() const { return progress_.load(); }
    const std::string& url() const { return url_; }
    /// The timeout in force, seconds.
    double timeout() const { return timeoutSeconds_; }

    /// Ends every request in flight and stops the worker threads (engine shut-down). Their
    /// completions are not delivered.
    static void ShutdownAll();
    /// Requests sent and not yet delivered to the main thread.
    static size_t InFlight();

    struct Private;  // the worker's side

private:
    WebRequest() = default;

    std::string url_;
    std::string method_ = "GET";
    std::string body_;
    WebHeaders headers_;
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    bool sent_ = false;
    std::atomic<bool> aborted_{false};
    std::atomic<float> progress_{0.f};

    bool done_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
