#pragma once
// The development server's request log: one line a request with the local time, the
// method and path, the command code, the HTTP status and the reply's `stat`, and the
// milliseconds it took; and one line for each connection the server closes unanswered.
// Nothing from outside reaches a line unchecked: a command code that is no code shows as
// "?", a path only in printable characters, and the values of secret keys are masked.
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver::requestLog {

// What the worker thread knows of the request it is answering.
struct Current {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::string cmd = "-";
    std::optional<int> stat;
};
Current& current();
// A new request starts on this thread.
void begin();

// The `cmd` of a record when it looks like a command code ("040101", "0001_CT", "Login"),
// "?" for another value and "-" for none.
std::string commandOf(const nlohmann::json& request);
std::string line(const std::string& method, const std::string& path, int status);
std::string refusedLine(const std::string& address, const std::string& reason);

}  // namespace devserver::requestLog
