/*
 * Runs HTTP requests with curl on a small pool of worker threads and hands the results back on the
 * main thread. Send queues a request and starts the pool when needed; a worker carries out the
 * blocking transfer into a local Outcome, then posts a closure to MainThreadQueue that moves the
 * outcome into the request and calls the callback. The setters refuse changes after Send, so
 * workers read the settings without a lock; progress and the abort flag are shared as atomics. A
 * generation number separates work from before and after a Stop.
 */
#include "platform/engine/net/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/core/Log.h"
#include "platform/engine/time/MainThreadQueue.h"

namespace engine {
namespace {

// Also the number of transfers that can run at once; further requests wait in the queue.
constexpr size_t kWorkerThreads = 4;

struct Outcome {
    // Starts as a failure, so the early return in Perform reports an error without setting the
    // result.
    WebRequestResult result = WebRequestResult::ConnectionError;
    long code = 0;
    std::string body;
    std::string error;
};

struct Job {
    // Shared ownership keeps the request alive while queued and in transfer, even if the caller
    // lets go of it.
    std::shared_ptr<WebRequest> request;
    std::function<void()> onDone;
};

// A line break inside a header would end its line early and turn the rest into further headers.
bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

struct BodySink {
    std::string* body;
    size_t cap;
    bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the cap. With a cap of 1000 and 900
    // bytes held, a chunk of 100 still fits, while one of 200 stops the transfer.
    if (sink->body->size() + bytes > sink->cap) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

struct ProgressSink {
    std::atomic<float>* progress;
    const std::atomic<bool>* aborted;
};

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* sink = static_cast<ProgressSink*>(user);
    // curl reports a total of 0 while the length is unknown; progress then keeps its last value.
    // 300 of 1200 bytes gives 0.25.
    if (dltotal > 0)
        sink->progress->store(
            std::clamp(static_cast<float>(dlnow) / static_cast<float>(dltotal), 0.f, 1.f));
    // A nonzero answer makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which Perform
    // reports as "aborted".
    return sink->aborted->load() ? 1 : 0;
}

}  // namespace

// Being nested in WebRequest gives this struct access to its private fields, so Workers can reach
// them through Perform and Deliver.
struct WebRequest::Private {
    // Worker thread: runs the transfer. Reads only what is fixed once the request was sent.
    static void Perform(WebRequest& r, Outcome& out) {
        CURL* curl = curl_easy_init();
        if (!curl) {
            out.error = "the HTTP library could not start a request";
            return;
        }
        // curl keeps pointers to this buffer and to both sinks, so they have to live until the
        // handle is cleaned up.
        char errorText[CURL_ERROR_SIZE] = {0};
        BodySink body{&out.body, r.maxBodyBytes_};
        ProgressSink progress{&r.progress_, &r.aborted_};
        curl_slist* headers = nullptr;
        // curl_slist_append copies the text, so the temporary string may go at once.
        for (const auto& [name, value] : r.headers_)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());

        curl_easy_setopt(curl, CURLOPT_URL, r.url_.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        // The first address may be http or https, but a redirect is followed only to https.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Limits the whole transfer, from connecting to the last byte: 2.5 s becomes 2500 ms.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutSeconds_ * 1000.0));
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Beatmix");
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // curl calls the progress function only with this switched off, and Abort depends on that
        // call.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
        if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (r.method_ == "POST") {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body_.size()));
            // curl does not copy this data; it reads body_ during the transfer, so the string must
            // stay unchanged until then.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body_.c_str());
        }

        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.code);
        // For curl an HTTP error status is still a completed transfer, so the code decides: 404
        // becomes ProtocolError with "HTTP 404", and its body is kept.
        if (rc == CURLE_OK) {
            out.result =
                out.code >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
            if (out.result == WebRequestResult::ProtocolError)
                out.error = fmt::format("HTTP {0}", out.code);
            r.progress_.store(1.f);
        } else if (body.overflow) {
            // Tested before the other failures because curl itself reports only a write error when
            // the sink refuses data.
            out.result = WebRequestResult::DataProcessingError;
            out.error = fmt::format("the reply body is larger than {0} bytes", r.maxBodyBytes_);
            out.body.clear();
        } else {
            // No complete reply arrived, so any partial body is dropped below. curl's detailed
            // message is preferred to its general text for the code.
            out.result = WebRequestResult::ConnectionError;
            if (rc == CURLE_OPERATION_TIMEDOUT)
                out.error = fmt::format("no complete reply within {0} s", r.timeoutSeconds_);
            else if (rc == CURLE_ABORTED_BY_CALLBACK)
                out.error = "aborted";
            else
                out.error = errorText[0] ? errorText : curl_easy_strerror(rc);
            out.body.clear();
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }

    // Main thread: publishes the outcome.
    static void Deliver(WebRequest& r, Outcome&& out) {
        r.result_ = out.result;
        r.responseCode_ = out.code;
        r.text_ = std::move(out.body);
        r.error_ = std::move(out.error);
        r.done_ = true;
    }
};

namespace {

// The worker threads and the requests they carry. Started on the first Send; stopped by
// ShutdownAll or at the end of the process.
class Workers {
public:
    ~Workers() { Stop(); }

    void Submit(Job job) {
        std::lock_guard lock(mutex_);
        // Done once, under the lock and before the first worker exists. The flag survives Stop, so
        // a restarted pool does not repeat it.
        if (!curlReady_) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            curlReady_ = true;
        }
        // Empty at the first request and again after Stop; clearing stopping_ here lets the pool
        // start anew.
        if (threads_.empty()) {
            stopping_ = false;
            for (size_t i = 0; i < kWorkerThreads; ++i) threads_.emplace_back([this] { Loop(); });
        }
        ++inFlight_;
        queue_.push_back(std::move(job));
        cv_.notify_one();
    }

    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Makes older work recognisable: a worker that took its job in generation 3 finds 4
            // afterwards and drops the outcome, so that request gets no callback.
            ++generation_;
            for (Job& job : queue_) job.request.reset();
            queue_.clear();
            // Raises the abort flag of running transfers, so the joins below need not wait for
            // their full timeouts.
            for (auto& weak : running_)
                if (auto r = weak.lock()) r->Abort();
            // The threads are moved out and joined without the lock, because Loop needs it to
            // finish.
            threads.swap(threads_);
            inFlight_ = 0;
        }
        cv_.notify_all();
        for (std::thread& t : threads) t.join();
        std::lock_guard lock(mutex_);
        running_.clear();
    }

    size_t InFlight() {
        std::lock_guard lock(mutex_);
        return inFlight_;
    }

    // Main thread: one posted completion has been delivered.
    void Delivered(unsigned generation) {
        std::lock_guard lock(mutex_);
        // A completion posted before Stop may run after it. Its older generation keeps it from
        // lowering the count of newer requests.
        if (generation == generation_ && inFlight_ > 0) --inFlight_;
    }

private:
    void Loop() {
        while (true) {
            Job job;
            unsigned generation = 0;
            {
                std::unique_lock lock(mutex_);
                // The condition guards against spurious wake-ups. Stopping is tested first, so a
                // worker leaves even when jobs are waiting.
                cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                generation = generation_;
                // Same lock as the removal from the queue, so Stop finds each job either in the
                // queue or in this list.
                running_.push_back(job.request);
            }
            Outcome outcome;
            // Runs without the lock, so other workers and Submit are not held up by a slow
            // transfer.
            WebRequest::Private::Perform(*job.request, outcome);
            {
                std::lock_guard lock(mutex_);
                std::erase_if(running_, [&](const std::weak_ptr<WebRequest>& w) {
                    auto r = w.lock();
                    return !r || r == job.request;
                });
                if (stopping_ || generation != generation_) continue;
            }
            MainThreadQueue::Post(
                [this, generation, job = std::move(job), outcome = std::move(outcome)]() mutable {
                    // Lowered before the callback, so InFlight() called from onDone no longer
                    // counts this request.
                    Delivered(generation);
                    WebRequest::Private::Deliver(*job.request, std::move(outcome));
                    if (job.onDone) job.onDone();
                });
        }
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    std::vector<std::weak_ptr<WebRequest>> running_;
    bool stopping_ = false;
    bool curlReady_ = false;
    unsigned generation_ = 0;
    // Counts requests that are queued, in transfer, or finished but not yet delivered on the main
    // thread.
    size_t inFlight_ = 0;
};

Workers& W() {
    static Workers workers;
    return workers;
}

}  // namespace

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "?";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = std::move(url);
    return r;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebHeaders& form) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->url_ = std::move(url);
    r->method_ = "POST";
    CURL* curl = curl_easy_init();
    // Names and values are escaped one by one, so only the separators stay bare: the pair "a b"
    // and "1&2" becomes a%20b=1%262.
    for (const auto& [name, value] : form) {
        char* n =
            curl ? curl_easy_escape(curl, name.c_str(), static_cast<int>(name.size())) : nullptr;
        char* v =
            curl ? curl_easy_escape(curl, value.c_str(), static_cast<int>(value.size())) : nullptr;
        if (!r->body_.empty()) r->body_ += '&';
        r->body_ += n ? n : "";
        r->body_ += '=';
        r->body_ += v ? v : "";
        curl_free(n);
        curl_free(v);
    }
    if (curl) curl_easy_cleanup(curl);
    r->headers_.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return r;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (sent_) {
        Log::Error("web request {0}: header '{1}' set after sending; ignored", url_, name);
        return;
    }
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
        Log::Error(
            "web request {0}: header '{1}' refused: names and values may not hold line breaks",
            url_, name);
        return;
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(double seconds) {
    if (sent_) {
        Log::Error("web request {0}: timeout set after sending; ignored", url_);
        return;
    }
    // NaN needs its own test because every comparison with it is false. Zero and negative values
    // pass without a message and get the default below.
    if (seconds > kMaxTimeoutSeconds || std::isnan(seconds)) {
        Log::Error(
            "web request {0}: a timeout of {1} s is not from above 0 to {2} s; {3} s is used", url_,
            seconds, kMaxTimeoutSeconds, kDefaultTimeoutSeconds);
        seconds = kDefaultTimeoutSeconds;
    }
    timeoutSeconds_ = seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

void WebRequest::SetMaxBodyBytes(size_t bytes) {
    if (sent_) {
        Log::Error("web request {0}: body cap set after sending; ignored", url_);
        return;
    }
    // Zero selects the default cap; it does not mean unlimited.
    maxBodyBytes_ = bytes > 0 ? bytes : kDefaultMaxBodyBytes;
}

void WebRequest::Send(std::function<void()> onDone) {
    if (sent_) {
        Log::Error("web request {0} was sent twice; the second send is ignored", url_);
        return;
    }
    // Set before the job is queued, so the setters are closed by the time a worker can read the
    // request.
    sent_ = true;
    W().Submit({shared_from_this(), std::move(onDone)});
}

void WebRequest::Abort() {
    // Only raises a flag that OnProgress reads on the worker, so the call returns at once and the
    // transfer ends a little later.
    aborted_.store(true);
}

void WebRequest::ShutdownAll() {
    // Blocks until the workers have been joined; a later Send starts a new pool.
    W().Stop();
}

size_t WebRequest::InFlight() {
    return W().InFlight();
}

}  // namespace engine
