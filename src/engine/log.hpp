#pragma once
// The engine's debug log: lines go to a sink the program chooses (console by default).
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

class Log {
public:
    using Sink = std::function<void(const std::string&)>;
    void setSink(Sink s) { sink_ = std::move(s); }
    void line(const std::string& text);
    // Reports a text only the first time it is seen (missing images, fonts ...).
    void once(const std::string& text);
    // Error inside a handler, caught at a dispatch boundary.
    void handlerError(const std::string& where, const std::string& what);
    std::function<void(const std::string& where, const std::string& what)> onHandlerError;

    // The boundary of every loop phase: runs fn; an exception from it is reported as an
    // error of the handler at `where` and goes no further. False when fn threw.
    template <class F>
    bool guard(std::string_view where, F&& fn) {
        try {
            std::forward<F>(fn)();
            return true;
        } catch (const std::exception& ex) {
            handlerError(std::string(where), ex.what());
        } catch (...) {
            handlerError(std::string(where), "unknown error");
        }
        return false;
    }

private:
    Sink sink_;
    std::unordered_set<std::string> seen_;
};

}  // namespace engine
