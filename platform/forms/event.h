#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace forms {

// An event of a form or control. Handlers run in the order they were connected; arguments passed
// by reference (Cancel, KeyAscii) let a handler answer the sender, and every later handler sees
// the answer of the earlier ones.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Connection = std::size_t;

    Connection Connect(Handler handler) {
        handlers_.emplace_back(++last_id_, std::move(handler));
        return last_id_;
    }

    void Disconnect(Connection id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    bool HasHandlers() const { return !handlers_.empty(); }

    // A handler may disconnect itself or connect another while the event runs; the handlers
    // present when the event started are the ones called.
    template <class... A>
    void operator()(A&&... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(std::forward<A>(args)...);
    }

private:
    std::vector<std::pair<Connection, Handler>> handlers_;
    Connection last_id_ = 0;
};

}  // namespace forms
