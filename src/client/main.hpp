#pragma once
// main: the client's start-up. Runs once: a banner; the context built (code hot update
// with the built-in code version, the modules in their binding order, the start-up
// patches, the display root; client/wiring.hpp); the system-event and memory handlers;
// the launch screen; then the channel layer, whose ready report fades the launch screen
// and opens the login scene.
#include <cstdint>
#include <memory>
#include <string>

#include "client/appArgs.hpp"
#include "client/context.hpp"
#include "engine/engine.hpp"
#include "engine/scope.hpp"

namespace client {

class Main {
public:
    static constexpr const char* kCodeVersion = "201703141528";
    static constexpr const char* kLoginScene = "default.loginView";
    static constexpr int64_t kDotMs = 300;      // the caption's dots
    static constexpr int64_t kCircleMs = 5000;  // the circle's run before the channel is ready
    static constexpr int64_t kFadeDelayMs = 1200, kFadeMs = 300, kHandOverMs = 1500;

    Main(engine::Engine& e, Context& c);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The banner, printed before the context is built (hot update starts there).
    static void printBanner(engine::Engine& e);
    // Runs once the context is built: the switches, the handlers, the launch screen and
    // the channel layer.
    void start();

    // The launch screen: a group above the display root with the picture and the loading
    // group (caption, bar and circle).
    engine::GroupPtr launchGroup() const { return launch_.lock(); }
    engine::GroupPtr loadingGroup() const { return loading_.lock(); }
    std::shared_ptr<engine::Text> loadingText() const { return text_.lock(); }
    std::shared_ptr<engine::Image> circle() const { return circle_.lock(); }

    // The channel layer's ready report: acts once, while the launch screen exists.
    void onSdkReady();
    // The route data's version against the client's: false stops the start-up.
    bool checkVersion(double routeVersion);

private:
    void installHandlers();
    void showLaunch();
    void startChannel();
    void print(const std::string& line) const;
    bool launchAlive() const;

    engine::Engine& e_;
    Context& c_;
    std::weak_ptr<engine::Group> launch_, loading_;
    std::weak_ptr<engine::Image> picture_, circle_, progress_;
    std::weak_ptr<engine::Text> text_;
    engine::TimerHandle textTimer_;
    int dots_ = 0;
    bool ready_ = false;
    int systemListener_ = 0;
    engine::Scope scope_;  // ends the callbacks this module handed out
};

}  // namespace client
