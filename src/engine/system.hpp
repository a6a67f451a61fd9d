#pragma once
// System information and the few system actions the game uses: device id, model,
// platform name and version, opening a web page, asking to exit, the pasteboard.
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

struct SystemOptions {
    // The documents folder: where a random device id is kept when the machine has none.
    std::string documentsDir = "./documents";
    std::string appName = "client";
    std::string appVersion = "1.0";
    // Files tried in order for the machine id (tests point these at their own files).
    std::vector<std::string> machineIdFiles = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    // false (headless, tests): openURL records the URL and launches nothing.
    bool launchUrls = false;
};

class System {
public:
    explicit System(SystemOptions o = {});
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    SystemOptions options;

    // 32 lower-case hex digits, stable for this machine and app: an HMAC-SHA-256 of the
    // machine id keyed with the app name (the raw machine id is never handed out). With no
    // machine id, a random id kept in "<documents>/.device_id". Computed once, then cached.
    const std::string& deviceId();
    std::string model() const { return "Desktop"; }
    // Our own platform name, "desktop"; tests may pretend "android" or "ios".
    const std::string& platformName() const { return platformName_; }
    void setPlatformName(std::string name) { platformName_ = std::move(name); }
    std::string platformVersion() const;  // uname: "Linux 6.1.0-18-amd64"
    const std::string& appName() const { return options.appName; }
    const std::string& appVersion() const { return options.appVersion; }
    bool isSimulator() const { return simulator_; }
    void setSimulator(bool on) { simulator_ = on; }

    // Opens an http or https URL in the browser: xdg-open through posix_spawnp with the URL
    // as one argument (no shell). Other schemes, control characters or spaces are refused
    // (false). With launchUrls off the URL is only recorded (true).
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    static bool isWebURL(const std::string& url);

    // Asks the program to end: runs onExitRequest (the engine sets its exitRequested).
    void requestExit();
    std::function<void()> onExitRequest;
    bool exitRequested() const { return exitRequested_; }

    // Pasteboard: SDL's clipboard while SDL's video is up (a window exists), else a text
    // kept in memory. setUseSdlClipboard(false) forces the in-memory one.
    void copy(const std::string& text);
    std::optional<std::string> paste() const;
    void setUseSdlClipboard(bool on) { useSdl_ = on; }

    // Reaps finished xdg-open children; the loop may call it now and then (openURL does).
    void poll();

private:
    bool sdlClipboard() const;
    std::string platformName_ = "desktop";
    bool simulator_ = false;
    std::optional<std::string> deviceId_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
    bool exitRequested_ = false;
    bool useSdl_ = true;
    std::optional<std::string> pasteboard_;
};

}  // namespace engine
