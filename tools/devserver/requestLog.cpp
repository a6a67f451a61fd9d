/*
 * Builds the text of log lines from one record per thread. begin replaces the record and so
 * restarts its clock; line reads command, stat and elapsed time back from it. Both must therefore
 * run on the thread that answers the request, begin first.
 */
#include "requestLog.hpp"

#include <ctime>

#include "client/gamelib/gDebug.hpp"

namespace devserver::requestLog {

namespace {

constexpr size_t kMaxShown = 160;

std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own tm, so threads logging at once share no buffer.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Printable ASCII only, cut short.
std::string printable(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (out.size() >= kMaxShown) {
            out += "...";
            break;
        }
        out += c >= 0x20 && c < 0x7f ? c : '?';
    }
    return out;
}

}  // namespace

Current& current() {
    thread_local Current c;
    return c;
}

void begin() { current() = Current{}; }

std::string commandOf(const nlohmann::json& request) {
    if (!request.is_object() || !request.contains("cmd")) return "-";
    const nlohmann::json& cmd = request["cmd"];
    // Values of other types give an empty string, which the next test turns into "?".
    std::string s = cmd.is_string() ? cmd.get<std::string>() : cmd.is_number_integer() ? cmd.dump() : "";
    if (s.empty() || s.size() > 24) return "?";
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return "?";
    return s;
}

std::string line(const std::string& method, const std::string& path, int status) {
    const Current& c = current();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - c.start);
    std::string text = nowText() + " " + printable(method) + " " + printable(path) + " " + c.cmd + " " +
                       std::to_string(status);
    if (c.stat) text += " stat=" + std::to_string(*c.stat);
    text += " " + std::to_string(ms.count()) + " ms";
    // Masking comes last so that it covers the whole line, path included.
    return client::GDebug::mask(text);
}

std::string refusedLine(const std::string& address, const std::string& reason) {
    return nowText() + " closed " + printable(address) + ": " + printable(reason);
}

}  // namespace devserver::requestLog
