#include "client/main.hpp"

#include <ctime>

#include "client/gamelib/netBindings.hpp"
#include "client/hotModel/requireFix.hpp"
#include "client/model/modelBindings.hpp"
#include "client/modules.hpp"
#include "client/scene/default/loginView.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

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

int flag(const std::optional<bool>& v) { return v.value_or(false) ? 1 : 0; }

}  // namespace

Main::Main(engine::Engine& e, Context& c) : e_(e), c_(c) {}

Main::~Main() {
    *alive_ = false;
    if (systemListener_) e_.input.removeSystemListener(systemListener_);
    if (textTimer_) e_.timers.cancel(textTimer_);
}

void Main::print(const std::string& line) const {
    if (c_.gDebug) {
        c_.gDebug->print(line);
    } else {
        e_.log.line(line);
    }
}

void Main::start(const AppArgs& args) {
    if (args.platform) e_.system.setPlatformName(*args.platform);

    // 1. The banner; hot update before any module reads its content. The bridge is
    // native: it is there before any module.
    e_.log.line(kBanner);
    if (!c_.liblua) c_.liblua = std::make_unique<Liblua>();
    if (!c_.hotMod) c_.hotMod = std::make_unique<HotMod>(e_, *c_.liblua);
    c_.hotMod->init(std::string(kCodeVersion));

    // 2. The modules, in their binding order.
    bindModules(args);
    wireModules();

    const RuntimeData::Data& rt = c_.runtimeData->data;
    // 3. Debug switch: the transport goes as plain JSON ("light="). The save file stays
    // enciphered whatever it says.
    if (rt.canPrint == 1) c_.liblua->isLight = true;
    // 4. The desktop has no status bar; a scene's display goes when another is entered.
    e_.scenes->recycleOnSceneChange = true;
    // 5. Own accounts: game id 0, channel 200.
    if (rt.isOurSDK == 1) c_.liblua->useOwnAccount();
    // 6. The display root was made with the transport, which keeps it.
    // 7. The performance overlay in the simulator (no simulator fixes or debug tools are
    // needed on the desktop), or on a device that prints.
    if (e_.system.isSimulator() || rt.canPrint == 1) c_.gDebug->createSystemInfo();
    // 8 and 10. Resume and memory warning.
    installHandlers();
    // 9. The launch screen, then the channel layer.
    showLaunch();
    startChannel();
}

void Main::bindModules(const AppArgs& args) {
    engine::Engine& e = e_;
    Context& c = c_;
    // Zip extractor (engine::zip) and pasteboard: linked in.
    c.pasteboard = std::make_unique<Pasteboard>();
    // The widget kit; the skeletal runtime is the engine's.
    c.ui = std::make_unique<Ui>(e);
    c.fightRandom = std::make_unique<FightRandom>();

    // The start-up patches.
    c.langRandom = std::make_unique<LangRandom>();
    fix::Options fo;
    fo.nowSeconds = static_cast<int64_t>(std::time(nullptr));
    Context* cp = &c;
    fo.toast = [cp](const std::string& text) {
        if (cp->sdk) cp->sdk->toast(text);
    };
    fix::apply(e, *c.langRandom, *c.pasteboard, fo);
    ui::installMultiTextDefaults(*c.ui);

    // The channel layer loads the runtime state before the save file is in memory.
    RuntimeData::Switches sw;
    sw.canPrint = flag(args.canPrint);
    sw.isOurSDK = flag(args.isOurSdk);
    sw.testNet = flag(args.testNet);
    sw.testPay = flag(args.testPay);
    c.runtimeData = std::make_unique<RuntimeData>(RuntimeData::platformOf(e.system), sw, c.liblua.get(), nullptr);
    // Before init(), which applies the save file's sound switch through it.
    c.runtimeData->setMasterVolume = [cp](double v) {
        if (cp->engine.sound) cp->engine.sound->setMasterVolume(v);
    };
    c.sdk = std::make_unique<Sdk>(e, *c.liblua, *c.runtimeData);

    // gNet, gReq, gFunc, gMusic, gColor, gDebug, gFileCache. The transport needs the save
    // store and the clock when it is made, so those are made here and loaded in their turn.
    c.gDebug = std::make_unique<GDebug>(e, c.runtimeData.get());
    c.storageData = std::make_unique<StorageData>(e, *c.liblua);
    c.timelib = std::make_unique<Timelib>(e);
    c.gNet = std::make_unique<GNet>(e, *c.liblua, *c.runtimeData, *c.storageData, *c.timelib, c.gDebug.get(),
                                    MainGroup::create(*e.stage));
    c.gFunc = std::make_unique<GFunc>(e);
    c.gMusic = std::make_unique<GMusic>(e);
    c.gColor = std::make_unique<GColor>([cp](const std::string& line) {
        if (cp->gDebug) cp->gDebug->print(line);
    });
    c.downloadMod = std::make_unique<DownloadMod>(e);
    c.animations = std::make_unique<Animations>(e, c.gMusic.get());
    c.gFileCache = std::make_unique<GFileCache>(e, *c.downloadMod, c.animations.get());

    // appConfig.
    c.sdk->appConfig = AppConfig::make(args.lineUrl);

    // layout, timelib, common, animations, downloadMod (made above), particleDesigner.
    c.particleDesigner = std::make_unique<ParticleDesigner>(e);

    // storageData loads the save file; clientData its tables, patched ones first.
    c.storageData->init();
    c.clientData = std::make_unique<ClientData>();
    auto print = [cp](const std::string& line) {
        if (cp->gDebug) cp->gDebug->print(line);
    };
    const std::string res = e.paths.resource + "/";
    const nlohmann::json doc = requireFix::require(
        c.hotMod.get(), "data.clientData",
        [&] { return ClientData::readDocument(res + ClientData::kDocument).value_or(nullptr); }, print);
    const nlohmann::json story = requireFix::require(
        c.hotMod.get(), "data.passStory",
        [&] { return ClientData::readDocument(res + ClientData::kPassStoryDocument).value_or(nullptr); }, print);
    if (doc.is_object()) c.clientData->load(doc, story);

    // runtimeData afresh, now with the save file's sound switch and last area.
    c.runtimeData->attachStorage(c.storageData.get());
    c.runtimeData->init();

    // serverData and the player record with its models.
    c.serverData = std::make_unique<ServerData>(*c.gNet);
    c.userModel = std::make_unique<UserModel>(*c.serverData, *c.clientData, *c.gNet);
    c.gReq = std::make_unique<GReq>(*c.gNet, *c.userModel);
    // The sprite-sheet modules, shared by the effect players of gUI.
    c.spriteMod = std::make_unique<SpriteMod>(e);
    c.gUI = std::make_unique<GUI>(c);
}

void Main::wireModules() {
    Context* cp = &c_;
    bindNetServices(c_);
    bindModelServices(c_);
    auto dropRoute = [cp] {
        if (cp->sdk) cp->sdk->_routeData = nullptr;
    };
    c_.gNet->hooks.dropRouteData = dropRoute;
    c_.timelib->hooks.dropRouteData = dropRoute;
    c_.sdk->hooks.routeChange = [cp] { return cp->userModel ? cp->userModel->routeChange : 0; };

    c_.gFileCache->hooks.print = [cp](const std::string& line) {
        if (cp->gDebug) cp->gDebug->print(line);
    };
    c_.gFileCache->hooks.allpowerful = [cp] {
        return cp->serverData ? cp->serverData->table("allpowerful") : nlohmann::json();
    };
    HotMod::Hooks& h = c_.hotMod->hooks;
    h.print = [cp](const std::string& line) {
        if (cp->gDebug) cp->gDebug->print(line);
    };
    h.showLoading = [cp] {
        if (cp->gNet) cp->gNet->showLoading();
    };
    h.hideLoading = [cp] {
        if (cp->gNet) cp->gNet->hideLoading();
    };
    h.animations = c_.animations.get();

    registerLoginView(e_);
}

void Main::installHandlers() {
    std::weak_ptr<bool> alive = alive_;
    systemListener_ = e_.input.addSystemListener([this, alive](engine::SystemEvent ev) {
        if (alive.expired()) return;
        if (ev == engine::SystemEvent::Resume && c_.userModel) c_.userModel->initServerTime();
        if (ev == engine::SystemEvent::MemoryWarning) e_.scenes->removeHidden();
    });
}

bool Main::launchAlive() const {
    auto g = launch_.lock();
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
    circle->x = progress->x - progress->width() / 2 + 20;
    circle->y = progress->y;
    circle_ = circle;

    engine::TransitionParams run;
    run.time = kCircleMs;
    run.set("x", cx + 150);
    e_.transitions.to(circle, std::move(run));

    dots_ = 0;
    std::weak_ptr<bool> alive = alive_;
    textTimer_ = e_.timers.performWithDelay(
        kDotMs,
        [this, alive](engine::TimerEvent&) {
            if (alive.expired()) return;
            auto txt = text_.lock();
            if (!launchAlive() || !txt) {
                e_.timers.cancel(textTimer_);
                return;
            }
            dots_ = (dots_ + 1) % 4;
            txt->setText("Loading" + std::string(static_cast<size_t>(dots_), '.'));
        },
        0);
}

void Main::onSdkReady() {
    if (ready_ || !launchAlive()) return;
    ready_ = true;
    if (auto circle = circle_.lock()) {
        e_.transitions.cancel(circle.get());
        engine::TransitionParams p;
        p.time = 200;
        auto progress = progress_.lock();
        p.set("x", progress ? progress->x + progress->width() / 2 - 20 : circle->x);
        e_.transitions.to(circle, std::move(p));
    }
    auto fade = [this](const engine::ObjectPtr& obj) {
        if (!obj) return;
        engine::TransitionParams p;
        p.delay = kFadeDelayMs;
        p.time = kFadeMs;
        p.set("alpha", 0);
        e_.transitions.to(obj, std::move(p));
    };
    fade(picture_.lock());
    fade(launch_.lock());
    std::weak_ptr<bool> alive = alive_;
    e_.timers.performWithDelay(kHandOverMs, [this, alive](engine::TimerEvent&) {
        if (alive.expired() || !launchAlive()) return;
        e_.timers.cancel(textTimer_);
        if (auto g = launch_.lock()) g->removeSelf();
        engine::SceneOptions o;
        o.params = {{"isAutoLogin", true}, {"noGetRoute", true}};
        c_.gFunc->gotoScene(kLoginScene, o);
    });
}

bool Main::checkVersion(double routeVersion) {
    if (!(c_.runtimeData->data.ver < routeVersion)) return true;
    if (auto loading = loading_.lock()) loading->isVisible = false;
    Context* cp = &c_;
    c_.sdk->dialog("游戏已有最新版,请前往下载", [cp] {
        if (!cp->sdk) return;
        cp->engine.system.openURL(cp->sdk->getGameUpdataURL());
        cp->sdk->exitApp();
    });
    return false;
}

void Main::startChannel() {
    std::weak_ptr<bool> alive = alive_;
    c_.sdk->setSdkInitComplete([this, alive] {
        if (!alive.expired()) onSdkReady();
    });
    c_.sdk->setCheckVersion([this, alive](double v) { return alive.expired() ? true : checkVersion(v); });
    Sdk::InitOptions o;
    o.testNet = c_.runtimeData->data.testNet;
    o.testPay = c_.runtimeData->data.testPay;
    o.isOurSDK = c_.runtimeData->data.isOurSDK;
    if (e_.system.platformName() == "iPhone OS") {
        Sdk* sdk = c_.sdk.get();
        sdk->_requestRouteData([sdk, o](const nlohmann::json&) { sdk->init(o); });
    } else {
        c_.sdk->init(o);
    }
}

}  // namespace client
