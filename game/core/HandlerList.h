#pragma once
#include <algorithm>
#include <vector>

#include "game/core/Handler.h"

namespace douse {

// An ordered list of handlers of one signature, called in the order they were added. A call
// works on the list as it was when the call began, so a handler may add or remove handlers
// (itself included) while it runs. An exception from a handler stops the handlers after it
// and reaches the caller.
template <class Signature>
class HandlerList;

template <class R, class... Args>
class HandlerList<R(Args...)> {
public:
    using HandlerType = Handler<R(Args...)>;

    // A missing handler is ignored.
    void add(const HandlerType& h) {
        if (h) handlers_.push_back(h);
    }
    // Removes every occurrence.
    void remove(const HandlerType& h) {
        if (h) std::erase(handlers_, h);
    }
    void clear() { handlers_.clear(); }

    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    bool contains(const HandlerType& h) const {
        return std::find(handlers_.begin(), handlers_.end(), h) != handlers_.end();
    }

    // Calls every handler; the result is the last handler's, or R{} with no handlers.
    R invoke(const Args&... args) const {
        const std::vector<HandlerType> snapshot = handlers_;
        if constexpr (std::is_void_v<R>) {
            for (const HandlerType& h : snapshot) h(args...);
        } else {
            R result{};
            for (const HandlerType& h : snapshot) result = h(args...);
            return result;
        }
    }

private:
    std::vector<HandlerType> handlers_;
};

}  // namespace douse
