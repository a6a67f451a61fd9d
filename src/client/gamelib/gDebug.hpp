#pragma once
// gDebug: the client's debug log, the capture of errors no handler dealt with (and, for
// test and operator accounts, the offer to upload the logs), and the performance overlay.
// Printing happens only when the runtime state's canPrint is 1; the values of the secret
// keys never reach the console, "output.txt" or "error.txt" in the clear.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace client {

class RuntimeData;

// Where a print was called from (the compilers' builtins: the same on GCC and clang).
struct CallSite {
    const char* file = "";
    unsigned line = 0;
    static constexpr CallSite here(const char* f = __builtin_FILE(), unsigned l = __builtin_LINE()) {
        return {f, l};
    }
};

class GDebug {
public:
    static constexpr const char* kOutputFile = "output.txt";
    static constexpr const char* kErrorFile = "error.txt";
    using Arg = std::optional<std::string>;  // nothing: an absent argument

    struct Hooks {
        // gNet.upload of a documents file; onComplete runs on success.
        std::function<void(const std::string& file, std::function<void()> onComplete)> upload;
        // A question with OK and Cancel; onOk runs after OK.
        std::function<void(const std::string& text, std::function<void()> onOk)> confirm;
        std::function<std::string()> nowText;  // local "%Y-%m-%d %H:%M:%S"
        std::function<double()> memoryKB;      // memory in use
        std::function<double()> textureBytes;  // texture memory in use

        // Appends the names of the empty slots the client needs; true when there are none.
        bool complete(std::vector<std::string>& missing) const;
    };

    // Empties "output.txt" and starts capturing errors.
    GDebug(engine::Engine& e, const RuntimeData* runtime);
    ~GDebug();
    GDebug(const GDebug&) = delete;
    GDebug& operator=(const GDebug&) = delete;

    Hooks hooks;
    void attachRuntime(const RuntimeData* runtime) { runtime_ = runtime; }
    bool enabled() const;

    void print(std::string_view line, CallSite where = CallSite::here());
    void printArgs(const std::vector<Arg>& args, CallSite where = CallSite::here());

    // The line with the value after every secret key (passWord, pwd, firstPwd, secondPwd,
    // session, sessionId, token, in any letter case) replaced by asterisks: in JSON, in
    // JSON inside a JSON text (escaped quotes), and in URL-encoded forms. An object or list
    // value goes whole, replaced by the asterisks quoted as the key is, so JSON stays JSON.
    static std::string mask(std::string_view line);
    // mask on every line of a text (a log file's bytes), the line ends kept.
    static std::string maskLines(std::string_view text);
    static bool isSecretKey(std::string_view key);
    // The keys whose value is a password: a body holding one is never printed.
    static bool isPasswordKey(std::string_view key);
    // A copy with the value of every secret key replaced, at any depth.
    static nlohmann::json maskValues(const nlohmann::json& v);
    // "<short source name>   <line> >>>  ".
    static std::string prefix(const CallSite& where);
    static std::string shortSource(std::string_view file);

    void cleanError();
    // The engine's unhandled-error event.
    void captureError(const std::string& where, const std::string& what);
    engine::GroupPtr createSystemInfo();
    // From now on every started tween is recorded with its starter's source and line and
    // the scene current then, until it completes or is cancelled; every 1000 ms a rule of
    // 41 "=" and then each recorded tween are printed. A second call changes nothing.
    void debugTransitionTo();
    static constexpr int64_t kTweenReportMs = 1000;
    static constexpr size_t kTweenRuleWidth = 41;
    // The lines of one report: the rule, then "<source>   <line>   <scene>" per live tween.
    std::vector<std::string> tweenReport();

private:
    struct Tween {
        std::weak_ptr<engine::TransitionRecord> record;
        std::string source;
        unsigned line = 0;
        std::string scene;
    };
    engine::Engine& e_;
    const RuntimeData* runtime_;
    std::function<void(const std::string&, const std::string&)> previousHandler_;
    std::vector<int> frameListeners_;
    std::vector<Tween> tweens_;
    engine::TimerHandle tweenTimer_;
};

}  // namespace client
