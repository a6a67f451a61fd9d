/*
 * Takes the client from a built context to the login scene. start applies the run-time switches,
 * installs the system handlers, shows the launch screen and starts the channel layer, whose ready
 * report leads through a timed fade to the scene change. The display objects are held by weak
 * pointers, so each later step checks that they still exist. Callbacks that use this object are
 * wrapped in its scope, which the destructor closes.
 */
#include "client/main.hpp"

#include "client/data/runtimeData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/model/userModel.hpp"
#include "client/sdks/liblua.hpp"
#include "client/sdks/sdk.hpp"
#include "client/ui/consts.hpp"

namespace client {

namespace {

constexpr const char* kBanner =
    "\n"
    "  +--------------------------------------------+\n"
    "  |      ___   ___   _   _  ___  _____         |\n"
    "  |     / __| / _ \\ | | | || _ \\|_   _|        |\n"
    "  |    | (__ | (_) || |_| ||   /  | |          |\n"
    "  |     \\___| \\___/  \\___/ |_|_\\  |_|          |\n"
    "  |                                            |\n"
    "  +--------------------------------------------+\n";

}  // namespace

Main::Main(engine::Engine& e, Context& c) : e_(e), c_(c) {}

Main::~Main() {
    // Closed first, so that no wrapped callback can run into a half-destroyed object while the
    // listener and the timer are taken down.
    scope_.close();
    if (systemListener_) e_.input.removeSystemListener(systemListener_);
    if (textTimer_) e_.timers.cancel(textTimer_);
}

void Main::print(const std::string& line) const {
    // The engine's log stands in while the context has no debug module.
    if (c_.gDebug) {
        c_.gDebug->print(line);
    } else {
        e_.log.line(line);
    }
}

void Main::printBanner(engine::Engine& e) { e.log.line(kBanner); }

void Main::start() {
    const RuntimeData::Data& rt = c_.runtimeData->data;
    // The debug switch: the transport goes as plain JSON ("light="). The save file stays
    // enciphered whatever it says.
    if (rt.canPrint == 1) c_.liblua->isLight = true;
    // The desktop has no status bar; a scene's display goes when another is entered.
    e_.scenes->recycleOnSceneChange = true;
    // Own accounts: game id 0, channel 200.
    if (rt.isOurSDK == 1) c_.liblua->useOwnAccount();
    // The display root was made with the transport, which keeps it. The performance
    // overlay in the simulator (no simulator fixes or debug tools are needed on the
    // desktop), or on a device that prints.
    if (e_.system.isSimulator() || rt.canPrint == 1) c_.gDebug->createSystemInfo();
    // Resume and memory warning.
    installHandlers();
    // The launch screen, then the channel layer.
    showLaunch();
    // Must follow showLaunch: onSdkReady drops a ready report that comes while there is no launch
    // group.
    startChannel();
}

void Main::installHandlers() {
    systemListener_ = e_.input.addSystemListener(scope_.wrap([this](engine::SystemEvent ev) {
        // The user model is looked up when the event arrives, so a resume without one is simply
        // passed over.
        if (ev == engine::SystemEvent::Resume && c_.userModel) c_.userModel->initServerTime();
        if (ev == engine::SystemEvent::MemoryWarning) e_.scenes->removeHidden();
    }));
}

bool Main::launchAlive() const {
    auto g = launch_.lock();
    // A removed group can still be kept alive by another owner, so a successful lock alone does
    // not prove that it is on screen.
    return g && !g->isDead();
}

void Main::showLaunch() {
    const double cx = ui::_MW, cy = ui::_MH;
    auto launch = engine::newGroup(e_.stage.get());
    launch->name = "launch";
    launch_ = launch;

    auto picture = engine::newImage(launch.get(), "launch.jpg", engine::BaseDir::Resource, 750, 1334);
    picture->name = "imgLaunch";
    picture->x = cx;
    picture->y = cy;
    picture_ = picture;

    auto loading = engine::newGroup(launch.get());
    loading->name = "gLoading";
    loading_ = loading;

    engine::TextOptions t;
    t.parent = loading.get();
    t.text = "Loading";
    t.x = cx;
    t.y = 1067;
    t.font = ui::_DefaultFont;
    t.fontSize = 30;
    auto text = engine::newText(t);
    text->name = "txtLoading";
    text->setFillColor(1, 1, 1);
    text_ = text;

    auto bg = engine::newImage(loading.get(), "assets/image/other/loading_BG.png");
    bg->name = "imgLoadingBg";
    bg->x = cx;
    bg->y = text->y + 40;
    auto progress = engine::newImage(loading.get(), "assets/image/other/loading_progress.png");
    progress->name = "imgLoadingProgress";
    progress->x = cx - 20;
    progress->y = text->y + 43;
    progress_ = progress;
    auto circle = engine::newImage(loading.get(), "assets/image/other/loading_circle.png");
    circle->name = "imgLoadingCircle";
    // Takes the bar's x as its middle, which puts the circle 20 units in from the left end.
    circle->x = progress->x - progress->width() / 2 + 20;
    circle->y = progress->y;
    circle_ = circle;

    engine::TransitionParams run;
    run.time = kCircleMs;
    run.set("x", cx + 150);
    e_.transitions.to(circle, std::move(run));

    dots_ = 0;
    // The timer goes on repeating until it is cancelled, by its own check, at the hand-over or in
    // the destructor.
    textTimer_ = e_.timers.performWithDelay(
        kDotMs,
        scope_.wrap([this](engine::TimerEvent&) {
            auto txt = text_.lock();
            if (!launchAlive() || !txt) {
                e_.timers.cancel(textTimer_);
                return;
            }
            // Runs through 1, 2, 3 and 0 dots, so at 300 ms a tick the caption repeats every 1200
            // ms.
            dots_ = (dots_ + 1) % 4;
            txt->setText("Loading" + std::string(static_cast<size_t>(dots_), '.'));
        }),
        0);
}

void Main::onSdkReady() {
    // A second report would start another fade and another scene change, hence the flag. A report
    // without a launch screen returns before the flag is set.
    if (ready_ || !launchAlive()) return;
    ready_ = true;
    if (auto circle = circle_.lock()) {
        // The old run has to end first, or two transitions would drive the same x.
        e_.transitions.cancel(circle.get());
        engine::TransitionParams p;
        p.time = 200;
        auto progress = progress_.lock();
        // The mirror of the start position: a bar at x 300 and 400 wide sends the circle to 300 +
        // 200 - 20 = 480.
        p.set("x", progress ? progress->x + progress->width() / 2 - 20 : circle->x);
        e_.transitions.to(circle, std::move(p));
    }
    auto fade = [this](const engine::ObjectPtr& obj) {
        if (!obj) return;
        engine::TransitionParams p;
        // Delay and fade add up to 1200 + 300 = 1500 ms, which is kHandOverMs; change one and the
        // other two must follow, or the scene changes before or after the fade ends.
        p.delay = kFadeDelayMs;
        p.time = kFadeMs;
        p.set("alpha", 0);
        e_.transitions.to(obj, std::move(p));
    };
    fade(picture_.lock());
    fade(launch_.lock());
    e_.timers.performWithDelay(kHandOverMs, scope_.wrap([this](engine::TimerEvent&) {
        // Checked again because the launch group may have gone during the wait; then no scene is
        // opened from here.
        if (!launchAlive()) return;
        e_.timers.cancel(textTimer_);
        if (auto g = launch_.lock()) g->removeSelf();
        engine::SceneOptions o;
        o.params = {{"isAutoLogin", true}, {"noGetRoute", true}};
        c_.gFunc->gotoScene(kLoginScene, o);
    }));
}

bool Main::checkVersion(double routeVersion) {
    // Only a strictly older client is stopped: 1.1 against 1.2 gives false, while 1.2 against 1.2
    // goes on.
    if (!(c_.runtimeData->data.ver < routeVersion)) return true;
    if (auto loading = loading_.lock()) loading->isVisible = false;
    // The button's callback holds the context and not this object, so it still works after Main is
    // gone; the context must outlive the dialog.
    Context* cp = &c_;
    c_.sdk->dialog("游戏已有最新版,请前往下载", [cp] {
        if (!cp->sdk) return;
        cp->engine.system.openURL(cp->sdk->getGameUpdataURL());
        cp->sdk->exitApp();
    });
    return false;
}

void Main::startChannel() {
    // Both hooks are set before init is called, so that a report made during init already finds
    // them.
    c_.sdk->setSdkInitComplete(scope_.wrap([this] { onSdkReady(); }));
    // Without this module the route answer goes on unchecked.
    auto check = scope_.wrap([this](double v) -> std::optional<bool> { return checkVersion(v); });
    c_.sdk->setCheckVersion([check](double v) { return check(v).value_or(true); });
    Sdk::InitOptions o;
    o.testNet = c_.runtimeData->data.testNet;
    o.testPay = c_.runtimeData->data.testPay;
    o.isOurSDK = c_.runtimeData->data.isOurSDK;
    if (e_.system.platformName() == "iPhone OS") {
        Sdk* sdk = c_.sdk.get();
        // On iOS init waits for the route request's callback and runs whatever the answer holds,
        // as the answer is not looked at here.
        sdk->_requestRouteData([sdk, o](const nlohmann::json&) { sdk->init(o); });
    } else {
        c_.sdk->init(o);
    }
}

}  // namespace client
