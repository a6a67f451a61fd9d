#pragma once
// A lifetime for callbacks. scope.wrap(fn) gives a callable that runs fn while the scope
// is open and does nothing (returning a default value) once it is closed or destroyed.
// A module holds one as a member and wraps what it hands to the network, timers and
// dialogs, so that nothing runs into a destroyed module; a scene closes its own when its
// view is destroyed. Closing ends what was wrapped before; what is wrapped later runs
// again, so a scene can be shown anew.
//
// For work tied to a display object rather than to a module, use the owner forms of
// Timers::performWithDelay and Loop::addFrameListener / nextFrame: they end when the
// object is removed.
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Scope {
public:
    Scope() = default;
    ~Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    template <class F>
    auto wrap(F fn) const {
        // Held by pointer, so that a mutable fn can run from a const copy of the wrapper.
        return [token = std::weak_ptr<const bool>(token_), fn = std::make_shared<F>(std::move(fn))](auto&&... args) {
            using R = decltype((*fn)(std::forward<decltype(args)>(args)...));
            if (token.expired()) {
                if constexpr (std::is_void_v<R>) return;
                else return R{};
            }
            return (*fn)(std::forward<decltype(args)>(args)...);
        };
    }

    // Ends every callback wrapped so far.
    void close() { token_ = std::make_shared<const bool>(true); }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

}  // namespace engine
