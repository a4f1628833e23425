#pragma once
// Event<Args...>: a multicast callback list. Subscribers are called in the order they
// subscribed; a subscription returns a token that removes it. Raising calls a snapshot, so a
// handler may subscribe or unsubscribe others (or itself) while the event is raised.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace BeatFramework {

using EventToken = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns the token that removes it. An empty handler is ignored (token 0).
    EventToken Subscribe(Handler h) {
        if (!h) return 0;
        EventToken t = ++nextToken_;
        handlers_.push_back({t, std::make_shared<Handler>(std::move(h))});
        return t;
    }
    /// Removes the handler of `token`; an unknown token does nothing.
    void Unsubscribe(EventToken token) {
        std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    size_t count() const { return handlers_.size(); }
    /// Calls every handler with `args`; nothing happens without subscribers.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) (*e.handler)(args...);
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> handlers_;
    EventToken nextToken_ = 0;
};

}  // namespace BeatFramework
