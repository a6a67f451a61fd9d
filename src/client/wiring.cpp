#include "client/wiring.hpp"

#include <cmath>
#include <ctime>

#include "client/assets/artNames.hpp"
#include "client/data/roleData.hpp"
#include "client/gamelib/failureBox.hpp"
#include "client/gamelib/gUI_effects.hpp"
#include "client/gamelib/guideBindings.hpp"
#include "client/hotModel/requireFix.hpp"
#include "client/modules.hpp"
#include "client/scene/screens.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/util/slots.hpp"
#include "engine/curl_http.hpp"
#include "engine/files.hpp"

namespace client {

namespace {

int flag(const std::optional<bool>& v) { return v.value_or(false) ? 1 : 0; }

// Makes the modules in their binding order. The transport needs the save store and the
// clock when it is made, so those are made early and loaded in their turn.
void makeModules(engine::Engine& e, Context& c, ContextOptions& o) {
    Context* cp = &c;
    // The bridge is native: it is there before any module; hot update comes next, before
    // any module reads its content.
    c.liblua = std::make_unique<Liblua>();
    if (o.bridge) o.bridge(*c.liblua);
    c.hotMod = o.patchPublicKey ? std::make_unique<HotMod>(e, *c.liblua, *o.patchPublicKey)
                                : std::make_unique<HotMod>(e, *c.liblua);
    c.hotMod->init(std::string(Main::kCodeVersion));

    // Zip extractor (engine::zip) and pasteboard: linked in.
    c.pasteboard = std::make_unique<Pasteboard>();
    // The widget kit; the skeletal runtime is the engine's.
    c.ui = std::make_unique<Ui>(e);
    c.fightRandom = std::make_unique<FightRandom>();

    // The start-up patches.
    c.langRandom = std::make_unique<LangRandom>();
    fix::Options fo;
    fo.nowSeconds = o.clockSeed.value_or(static_cast<int64_t>(std::time(nullptr)));
    // The channel layer is made below; a toast asked for before it exists is dropped.
    fo.toast = [cp](const std::string& text) {
        if (cp->sdk) cp->sdk->toast(text);
    };
    fix::apply(e, *c.langRandom, *c.pasteboard, fo);
    ui::installMultiTextDefaults(*c.ui);

    // The channel layer loads the runtime state before the save file is in memory.
    c.runtimeData = std::make_unique<RuntimeData>(RuntimeData::platformOf(e.system), o.switches, c.liblua.get(), nullptr);
    // Before init(), which applies the save file's sound switch through it.
    c.runtimeData->setMasterVolume = [cp](double v) {
        if (cp->engine.sound) cp->engine.sound->setMasterVolume(v);
    };
    c.sdk = std::make_unique<Sdk>(e, *c.liblua, *c.runtimeData);

    c.gDebug = std::make_unique<GDebug>(e, c.runtimeData.get());
    c.storageData = std::make_unique<StorageData>(e, *c.liblua);
    // Bound before the save file is read: what loading finds wrong must reach the log.
    c.storageData->log = [cp](const std::string& line) { cp->gDebug->print(line); };
    c.timelib = o.zone ? std::make_unique<Timelib>(e, o.zone) : std::make_unique<Timelib>(e);
    c.gNet = std::make_unique<GNet>(e, *c.liblua, *c.runtimeData, *c.storageData, *c.timelib, c.gDebug.get(),
                                    MainGroup::create(*e.stage));
    c.gFunc = std::make_unique<GFunc>(e);
    c.gMusic = std::make_unique<GMusic>(e);
    c.gColor = std::make_unique<GColor>([cp](const std::string& line) { cp->gDebug->print(line); });
    c.downloadMod = std::make_unique<DownloadMod>(e);
    c.animations = std::make_unique<Animations>(e, c.gMusic.get());
    c.gFileCache = std::make_unique<GFileCache>(e, *c.downloadMod, c.animations.get());
    c.sdk->appConfig = AppConfig::make(o.lineUrl);
    c.particleDesigner = std::make_unique<ParticleDesigner>(e);

    // storageData loads the save file; clientData its tables, patched ones first.
    c.storageData->init();
    c.clientData = std::make_unique<ClientData>();
    auto print = [cp](const std::string& line) { cp->gDebug->print(line); };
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

    // serverData and the player record with its models and the role entry.
    c.serverData = std::make_unique<ServerData>(*c.gNet);
    c.userModel = std::make_unique<UserModel>(*c.serverData, *c.clientData, *c.gNet);
    c.roleData = std::make_unique<RoleData>(*c.gNet, *c.userModel, *c.serverData, *c.clientData);
    c.gReq = std::make_unique<GReq>(*c.gNet, *c.userModel);
    // The sprite-sheet modules, shared by the effect players of gUI.
    c.spriteMod = std::make_unique<SpriteMod>(e);
    c.gUI = std::make_unique<GUI>(c);
    makeGuideLayers(c);
}

void wireStore(Context& c) {
    Context* cp = &c;
    auto log = [cp](const std::string& line) { cp->gDebug->print(line); };
    c.storageData->log = log;
    c.serverData->areaConfigCache = [cp]() -> ConfigCache& {
        const nlohmann::json& area = cp->runtimeData->data.areaType;
        cp->storageData->getAreaConfig(area);  // the area's entry with its `client` map
        return cp->storageData->areaServerConfig(area);
    };
    c.serverData->commonConfigCache = [cp]() -> ConfigCache& { return cp->storageData->commonConfig(); };
    // Tables are written when a sync changes them, not with the next settings save.
    c.serverData->cachesChanged = [cp] { cp->storageData->saveConfigCaches(); };
    c.serverData->guid = [cp] { return cp->userModel->data.guid; };
    c.serverData->log = log;
}

// gUI's text dialog for the failure boxes.
failureBox::Dialog textDialog(Context& c) {
    Context* cp = &c;
    return [cp](const failureBox::Options& o) -> engine::GroupPtr {
        return cp->gUI->showTextOption({o.texts, o.okListener, o.cancelListener, o.showType, o.fontSize});
    };
}

// The channel layer: its boxes go on top of everything, the launch screen included.
void wireChannel(Context& c) {
    Context* cp = &c;
    c.sdk->context = &c;
    Sdk::Hooks& h = c.sdk->hooks;
    h.dialog = [cp](const std::string& text, std::function<void()> onOk, std::function<void()> onCancel) {
        failureBox::Options f;
        f.texts = {text};
        f.showType = onCancel ? 1 : 2;
        f.okListener = std::move(onOk);
        f.cancelListener = std::move(onCancel);
        failureBox::show(cp->engine, *cp->engine.stage, f, textDialog(*cp));
    };
    h.toast = [cp](const std::string& text) { cp->gUI->toast(text); };
    h.routeChange = [cp] { return cp->userModel->routeChange; };
    h.print = [cp](const std::string& line) { cp->gDebug->print(line); };
    h.player = [cp] { return cp->userModel.get(); };
    h.gotoScene = [cp](const std::string& name, const nlohmann::json& params) {
        engine::SceneOptions o;
        o.params = params;
        cp->gFunc->gotoScene(name, std::move(o));
    };
    h.hideGameLoading = [cp] { cp->gNet->hideLoading(); };
    h.playEffect = [cp](const std::string& name) { cp->gMusic->playEffect(name); };
}

void wireNet(Context& c) {
    Context* cp = &c;
    auto dropRoute = [cp] { cp->sdk->_routeData = nullptr; };
    GNet::Hooks& n = c.gNet->hooks;
    n.record = [cp]() -> UserModel::Data* { return &cp->userModel->data; };
    n.dropRouteData = dropRoute;
    n.gotoScene = [cp](const std::string& scene, engine::SceneOptions o) { cp->gFunc->gotoScene(scene, std::move(o)); };
    n.toast = [cp](const std::string& text) { cp->sdk->toast(text); };
    n.dialog = textDialog(c);
    n.uploadBody = [cp](const std::string& file) -> std::optional<std::string> {
        // The save file leaves the device without the accounts' passwords.
        if (file == StorageData::kSaveFile) return cp->storageData->uploadBody();
        // The logs leave it without sessions and passwords, whatever an old line holds.
        if (file == GDebug::kOutputFile || file == GDebug::kErrorFile) {
            auto bytes = engine::files::readFile(cp->engine.paths.resolve(file, engine::BaseDir::Documents));
            if (bytes) return GDebug::maskLines(*bytes);
        }
        return std::nullopt;
    };
    c.timelib->hooks.dropRouteData = dropRoute;

    GDebug::Hooks& d = c.gDebug->hooks;
    d.upload = [cp](const std::string& file, std::function<void()> onComplete) {
        GNet::UploadOptions u;
        u.filename = file;
        u.onComplete = std::move(onComplete);
        cp->gNet->upload(std::move(u));
    };
    d.confirm = [cp](const std::string& text, std::function<void()> onOk) {
        failureBox::Options f;
        f.texts = {text};
        f.showType = 1;
        f.okListener = std::move(onOk);
        failureBox::show(cp->engine, *cp->engine.stage, f, textDialog(*cp));
    };
    wireChannel(c);

    GFileCache::Hooks& fc = c.gFileCache->hooks;
    fc.print = [cp](const std::string& line) { cp->gDebug->print(line); };
    fc.allpowerful = [cp] { return cp->serverData->table("allpowerful").toJson(); };

    HotMod::Hooks& h = c.hotMod->hooks;
    h.print = [cp](const std::string& line) { cp->gDebug->print(line); };
    h.showLoading = [cp] { cp->gNet->showLoading(); };
    h.hideLoading = [cp] { cp->gNet->hideLoading(); };
    h.animations = c.animations.get();
    h.textDialog = [cp](const std::string& text, std::function<void()> onOk) {
        failureBox::Options f;
        f.texts = {text};
        f.okListener = std::move(onOk);
        failureBox::show(cp->engine, *cp->engine.stage, f, textDialog(*cp));
    };
    // Layout files: a patched one replaces the built-in one.
    c.ui->setResolver([cp](const std::string& path, std::string* why) -> std::optional<nlohmann::json> {
        if (std::optional<std::string> patched = cp->hotMod->resolveModule(path))
            return ui::Loader::decodeLayout(*patched, "the patched file", why);
        return cp->ui->readResourceLayout(path, why);
    });
}

void wireRecord(Context& c) {
    Context* cp = &c;
    UserModel::Services& s = c.userModel->services;
    s.curTime = [cp] { return cp->timelib->getCurTime(); };
    s.setCurTime = [cp](double t) { cp->timelib->setCurTime(t); };
    s.isInGame = [cp] { return cp->runtimeData->data.isInGame; };
    s.relogin = [cp] { cp->timelib->reloginAfterDrift(); };
    s.saveUserData = [cp]() -> nlohmann::json* { return &cp->storageData->data["UserData"]; };
    s.userDataDefaults = [] { return StorageData::userDataDefaults(); };
    s.saveStorage = [cp] { cp->storageData->saveStroage(); };
    s.log = [cp](const std::string& line) { cp->gDebug->print(line); };
    // The figure sheet's image sheet is built on the first figure and kept with the hook,
    // afresh when the sheet modules were replaced.
    struct FigureSheets {
        const SpriteMod* mods = nullptr;
        std::unique_ptr<GUIEffects> images;
    };
    auto sheets = std::make_shared<FigureSheets>();
    s.figureImage = [cp, sheets](engine::Group* parent, const std::string& frame) -> std::shared_ptr<engine::Image> {
        if (sheets->mods != cp->spriteMod.get()) {
            sheets->mods = cp->spriteMod.get();
            sheets->images = std::make_unique<GUIEffects>(*cp->spriteMod);
        }
        return sheets->images->newImage(parent, "user_figure", frame, 0, 0);
    };

    wireModelEnv(c);

    RoleData::Services& r = c.roleData->services;
    r.uptimeSeconds = [cp] { return std::floor(static_cast<double>(cp->engine.now()) / 1000); };
    r.setServerTime = [cp](double t) { cp->timelib->setServerTime(t); };
    r.areaType = [cp] { return cp->runtimeData->data.areaType; };
    r.setAreaType = [cp](const nlohmann::json& a) { cp->runtimeData->setAreaType(a); };
    r.saveLastArea = [cp](const nlohmann::json& a) { cp->storageData->saveLastArea(a); };
    r.saveStorage = [cp] { cp->storageData->saveStroage(); };
    r.setInGame = [cp] { cp->runtimeData->data.isInGame = true; };
    r.initActiveZipPathCache = [cp] { cp->gFileCache->initActiveZipPathCache(); };
    r.log = [cp](const std::string& line) { cp->gDebug->print(line); };
    // A created role is reported as created, then as entered.
    r.reportRole = [cp](bool created) {
        if (created) cp->sdk->submitExtraData(3);
        cp->sdk->submitExtraData(0);
    };
    bindGuideHooks(c, r);
    // The end of the tutorial is reported to the channel.
    c.gGuide->services.submitExtraData = [cp](int kind) { cp->sdk->submitExtraData(kind); };
}

// Covers the screen with a layer that takes every touch for ms, then removes it and runs.
void blockTouches(Context& c, int ms, std::function<void()> then) {
    engine::Engine& e = c.engine;
    auto layer = engine::newRect(e.stage.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                                 engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    layer->name = "touchBlock";
    layer->setFillColor(0, 0, 0, 0.01);  // alpha 0 would let touches through
    layer->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    layer->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    std::weak_ptr<engine::DisplayObject> weak = layer;
    e.timers.performWithDelay(ms, [weak, then = std::move(then)](engine::TimerEvent&) {
        auto l = weak.lock();
        if (!l || l->isDead()) return;
        l->removeSelf();
        if (then) then();
    });
}

void wireRequests(Context& c) {
    Context* cp = &c;
    GReq::Services& s = c.gReq->services;
    s.toast = [cp](const std::string& text) { cp->gUI->toast(text); };
    s.areaType = [cp] { return cp->runtimeData->data.areaType; };
    s.deviceID = [cp] { return cp->runtimeData->data.deviceID; };
    s.idfa = [cp] { return cp->runtimeData->data.idfa; };
    s.uptimeMs = [cp] { return static_cast<double>(cp->engine.now()); };
    s.alert = [cp](const std::string& text, std::function<void()> onOK) {
        cp->gUI->showTextOption({.texts = {text}, .okListener = std::move(onOK), .showType = 2});
    };
    s.homeORmap = [cp] {
        cp->gFunc->gotoScene(cp->userModel->sceneData.inHome ? "home.homeView" : "map.mapView");
    };
    s.blockTouches = [cp](int ms, std::function<void()> then) { blockTouches(*cp, ms, std::move(then)); };
    s.channelID = [cp] { return nlohmann::json(cp->sdk->getChannel()); };
    s.gameID = [cp] { return nlohmann::json(cp->sdk->getGameID()); };
    s.subAppID = [cp] { return nlohmann::json(cp->sdk->getSubAppID()); };
    s.userAccount = [cp] { return nlohmann::json(cp->sdk->channel() ? cp->sdk->channel()->uid : std::string()); };
    s.cVer = [cp] { return nlohmann::json(cp->runtimeData->data.ver); };
    s.generalGUID = [cp] { return common::generalGUID(*cp->langRandom); };
    s.log = [cp](const std::string& line) { cp->gDebug->print(line); };
    s.productList = [cp] { return nlohmann::json(cp->sdk->getProductList()); };
    bindChatServices(c);
}

}  // namespace

void wireModelEnv(Context& c) {
    Context* cp = &c;
    ModelEnv& env = c.userModel->env;
    env.playEffect = [cp](const std::string& name) { return cp->gMusic->playEffect(name).value_or(0); };
    env.debugPrint = [cp](const std::string& line) { cp->gDebug->print(line); };
    env.propIcon = [cp](const PropModel& p) -> engine::ObjectPtr {
        return cp->gFileCache->loadPropIcon({p.propID, p.propVer, p.propUrl});
    };
    env.nineSlice = [cp](const std::string& path, double w, double h) -> engine::ObjectPtr {
        ui::Sprite9ImageOptions o;
        o.path = path;
        o.infoCache = cp->ui ? &cp->ui->sprite9Info : nullptr;
        o.width = w;
        o.height = h;
        return ui::newSprite9Image(o);
    };
    env.strokeText = [](const ModelEnv::StrokeText& t) -> engine::ObjectPtr {
        ui::StrokeTextOptions o;
        o.text = t.text;
        o.size = t.fontSize;
        o.color = t.color;
        o.strokeColor = t.stroke;
        return ui::newStrokeText(o);
    };
    env.random = [cp](int64_t lo, int64_t hi) {
        return static_cast<int64_t>(cp->langRandom->random(static_cast<double>(lo), static_cast<double>(hi)));
    };
}

ContextOptions contextOptions(const AppArgs& args) {
    ContextOptions o;
    o.switches.canPrint = flag(args.canPrint);
    // The desktop has no channel SDK: own accounts unless told otherwise.
    o.switches.isOurSDK = args.isOurSdk.value_or(true) ? 1 : 0;
    o.switches.testNet = flag(args.testNet);
    o.switches.testPay = flag(args.testPay);
    o.lineUrl = args.lineUrl;
    o.platform = args.platform;
    return o;
}

void wireContext(Context& c) {
    wireStore(c);
    wireNet(c);
    wireRecord(c);
    wireRequests(c);
    // Stand-ins of absent art read names of props, servants and the like from the tables.
    wireArtNames(c);
}

std::vector<std::string> missingSlots(const Context& c) {
    std::vector<std::string> m;
    auto take = [&m](const char* owner, const auto* hooks) {
        const size_t from = m.size();
        if (!hooks) {
            m.emplace_back("(the module is missing)");
        } else {
            hooks->complete(m);
        }
        slots::prefix(m, from, owner);
    };
    take("gNet.hooks.", c.gNet ? &c.gNet->hooks : nullptr);
    take("gReq.services.", c.gReq ? &c.gReq->services : nullptr);
    take("gDebug.hooks.", c.gDebug ? &c.gDebug->hooks : nullptr);
    take("gFileCache.hooks.", c.gFileCache ? &c.gFileCache->hooks : nullptr);
    take("hotMod.hooks.", c.hotMod ? &c.hotMod->hooks : nullptr);
    take("timelib.hooks.", c.timelib ? &c.timelib->hooks : nullptr);
    take("sdk.hooks.", c.sdk ? &c.sdk->hooks : nullptr);
    take("userModel.services.", c.userModel ? &c.userModel->services : nullptr);
    take("userModel.env.", c.userModel ? &c.userModel->env : nullptr);
    take("roleData.services.", c.roleData ? &c.roleData->services : nullptr);
    if (c.storageData) slots::need(m, "storageData.log", c.storageData->log);
    if (c.runtimeData) slots::need(m, "runtimeData.setMasterVolume", c.runtimeData->setMasterVolume);
    if (c.serverData) {
        slots::need(m, "serverData.areaConfigCache", c.serverData->areaConfigCache);
        slots::need(m, "serverData.commonConfigCache", c.serverData->commonConfigCache);
        slots::need(m, "serverData.cachesChanged", c.serverData->cachesChanged);
        slots::need(m, "serverData.guid", c.serverData->guid);
        slots::need(m, "serverData.log", c.serverData->log);
    }
    return m;
}

void printMissingSlots(Context& c) {
    for (const std::string& slot : missingSlots(c)) c.gDebug->print("unwired service slot: " + slot);
}

std::unique_ptr<Context> buildContext(engine::Engine& e, ContextOptions o) {
    if (o.http) e.http = std::move(o.http);
    if (!e.http) e.http = std::make_unique<engine::CurlHttp>();
    if (o.platform) e.system.setPlatformName(*o.platform);
    auto c = std::make_unique<Context>(e);
    makeModules(e, *c, o);
    wireContext(*c);
    registerScreens(*c);
    if (c->runtimeData->data.canPrint == 1) printMissingSlots(*c);
    return c;
}

}  // namespace client
