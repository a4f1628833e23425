#pragma once
// Signal: a list of callbacks, such as a button's onClick or the game's shared events. Each
// listener added gets a token for its removal; listeners run in the order they were added. A
// listener may add or remove listeners while the signal runs: the change applies from the
// next invocation. An exception thrown by a listener is logged and the remaining listeners
// still run.

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"

namespace engine {

/// Token of one listener; 0 is never a valid token.
using ListenerToken = int;

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a listener; returns its token. An empty function is refused (token 0).
    ListenerToken AddListener(Callback fn) {
        if (!fn) return 0;
        ListenerToken t = ++lastToken_;
        listeners_.push_back({t, std::move(fn)});
        return t;
    }
    /// Removes one listener; an unknown or spent token does nothing. True when one was removed.
    bool RemoveListener(ListenerToken token) {
        return std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; }) > 0;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Runs every listener with the given arguments.
    void Invoke(Args... args) const {
        std::vector<Entry> copy = listeners_;  // listeners may change the list
        for (const Entry& e : copy) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Error("UI event listener failed: {}", ex.what());
            }
        }
    }

private:
    struct Entry {
        ListenerToken token;
        Callback fn;
    };
    std::vector<Entry> listeners_;
    ListenerToken lastToken_ = 0;
};

}  // namespace engine
