#pragma once
// AdEvent: a callback list of an ad service (loaded, failed, paid ...). Handlers run in the
// order they were added; each Add returns a token that removes exactly that handler. A handler
// may add or remove handlers while the event runs: the change applies from the next Invoke.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    /// Adds `handler` (an empty one is ignored and gets the token 0).
    Token Add(Handler handler) {
        if (!handler) return 0;
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    /// Removes the handler of `token`; an unknown or spent token does nothing.
    void Remove(Token token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    /// Calls every handler with `args`, in adding order.
    void Invoke(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& h : handlers) h.second(args...);
    }
    size_t size() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace sdk
