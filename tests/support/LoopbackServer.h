#pragma once
// A server on 127.0.0.1 for the web tests: plain HTTP, or HTTPS with a throw-away self-signed
// certificate made by the openssl command in a temporary folder. It listens on a free port in
// a thread of its own from Start until it is destroyed, counts the requests it receives and
// can hold its replies back (a silent server) until released.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "support/TempFolder.h"

namespace testsupport {

class LoopbackServer {
public:
    /// A plain HTTP server, or (tls) an HTTPS one whose certificate no authority signed.
    explicit LoopbackServer(bool tls = false) : tls_(tls) {
        if (!tls_) {
            server_ = std::make_unique<httplib::Server>();
            return;
        }
        const std::string cert = (certDir_.path() / "cert.pem").string();
        const std::string key = (certDir_.path() / "key.pem").string();
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
            key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0)
            server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    }

    ~LoopbackServer() {
        Release();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// False when the HTTPS certificate could not be made.
    bool valid() const { return server_ && server_->is_valid(); }
    httplib::Server& server() { return *server_; }

    /// Binds a free port on 127.0.0.1 and listens until destroyed; false when it cannot.
    bool Start() {
        if (!valid()) return false;
        server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits_;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 500 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return server_->is_running();
    }

    int port() const { return port_; }
    /// "http://127.0.0.1:<port><path>" (https for a TLS server).
    std::string Url(std::string_view path) const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               std::string(path);
    }
    /// "127.0.0.1:<port>" with the scheme of the server in front, as a host setting.
    std::string HostSetting() const { return Url(""); }
    /// Requests received so far (any path).
    int hits() const { return hits_.load(); }

    /// Answers GET `path` only once released (or after 20 s).
    void HoldGet(const std::string& path) {
        server_->Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("{}", "application/json");
        });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
    }

private:
    bool tls_;
    TempFolder certDir_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
};

/// Runs frames (with a short real sleep between them, so that worker threads progress) until
/// `done` holds or `wallSeconds` of real time pass; true when it held.
template <class Done, class StepFn>
bool PumpUntil(Done done, StepFn step, double wallSeconds = 5.0) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport
