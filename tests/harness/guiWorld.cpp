// The gui and parts worlds are built and taken down here, once, rather than in every test
// that makes one.
#include "gui/guiWorld.hpp"

namespace gui_test {

// Fills a resource directory with real dialog layouts and the manifest from the source tree, plus
// short generated sounds. The extra files are written last, so for a path that is also in the
// stock list theirs is the later write.
Resources::Resources(const std::map<std::string, std::string>& extra) {
    for (const char* rel : {"assets/json/common/dialog.json", "assets/json/common/propDetailBox.json",
                            "assets/json/common/commonBox.json", "assets/manifest.json"})
        dir.write(rel, sourceFile(rel));
    // Every sound gets the same kind of generated WAV bytes, even the one with an mp3 name.
    for (const char* s : {"button.wav", "get1.wav", "raidHit.wav", "up_bgm.mp3", "seal.wav"})
        dir.write(std::string("assets/music/common/") + s, wavBytes(100));
    for (const auto& [rel, bytes] : extra) dir.write(rel, bytes);
}

// Builds the parts both worlds need. The order matters: Animations takes the music object's
// pointer, and UserModel is given the server and client data, so those have to exist first.
void wireSharedParts(client::Context& c, engine::Engine& e, client::NetCaller& net) {
    c.ui = std::make_unique<client::Ui>(e);
    c.gMusic = std::make_unique<client::GMusic>(e);
    c.animations = std::make_unique<client::Animations>(e, c.gMusic.get());
    c.gFunc = std::make_unique<client::GFunc>(e);
    c.langRandom = std::make_unique<client::LangRandom>();
    c.clientData = std::make_unique<client::ClientData>();
    c.clientData->init(CLIENT_SOURCE_DIR);
    c.serverData = std::make_unique<client::ServerData>(net);
    c.userModel = std::make_unique<client::UserModel>(*c.serverData, *c.clientData, net);
}

// The Resources base is constructed before the members, so the files are written before the engine
// is made with options taken from this object.
World::World(const std::map<std::string, std::string>& extra, bool loggedIn)
    : Resources(extra), t(optionsFor(*this)), c(t.e()) {
    wireSharedParts(c, t.e(), net);
    // These callbacks and those below capture this world, so it must stay at one address for as
    // long as the context is used.
    c.serverData->areaConfigCache = [this]() -> client::ConfigCache& { return area; };
    c.serverData->commonConfigCache = [this]() -> client::ConfigCache& { return common; };
    // Reads the member at each call, so a test can change the time while it runs.
    c.userModel->services.curTime = [this] { return now; };
    c.gDebug = std::make_unique<client::GDebug>(t.e(), nullptr);
    c.downloadMod = std::make_unique<client::DownloadMod>(t.e());
    c.gFileCache = std::make_unique<client::GFileCache>(t.e(), *c.downloadMod, c.animations.get());
    c.gUI = std::make_unique<client::GUI>(c);
    client::wireModelEnv(c);
    client::registerHomeModels(c, &net);
    client::registerActiveModels(c, &net);
    for (const std::string& name : recordedScenes()) {
        // Scenes are registered under their module name, but openings are recorded under the name
        // the tests use.
        const std::string module = client::GFunc::moduleName(name);
        t->scenes->registerScene(module, [this, name] { return std::make_shared<RecordingScene>(&opened[name]); });
    }
    // Comes last, because login fills the models and caches that are wired above.
    if (loggedIn) login();
}

World::~World() = default;

void World::login() {
    // Must live until the last answer below: answer runs the acknowledgement inside the call,
    // while the login is still in progress.
    client::RoleData role(net, *c.userModel, *c.serverData, *c.clientData);
    role.reqRoleLogin({{"userID", 1}}, [](const json&) {});
    // FakeNet answers the oldest request first, so the three replies have to keep this order: the
    // login, then the area and common tables, then the info with its version.
    net.answer(fixture("login_reply.json"));
    const json f = fixture("config_tables.json");
    net.answer({{"info_Area", f["info_Area"]}, {"info_Common", f["info_Common"]}});
    net.answer({{"info", f["info"]}, {"ver", f["ver"]}});
    // Drops the login's requests, so that a test sees only those it causes itself.
    net.sent.clear();
}

}  // namespace gui_test

namespace parts_test {

World::World() {
    gui_test::wireSharedParts(ctx, t.e(), net);
    ctx.gReq = std::make_unique<client::GReq>(net, *ctx.userModel);
    ctx.spriteMod = std::make_unique<client::SpriteMod>(t.e());
    ctx.gUI = std::make_unique<client::GUI>(ctx);
    ctx.gGuide = std::make_unique<client::GGuide>(ctx, net, client::GGuide::loadDocument(ctx));
    ctx.gHint = std::make_unique<client::GHint>(ctx, net);
    ctx.gReq->services.toast = [this](const std::string& s) { toasts.push_back(s); };
    // This world does no login, so the identity is set by hand.
    ctx.userModel->data.guid = "g-1";
    ctx.userModel->data.userID = 517;
}

// Takes down the hints and then the guide, the reverse of how they were made, while the engine,
// the network and the rest of the context still exist.
World::~World() {
    ctx.gHint.reset();
    ctx.gGuide.reset();
}

}  // namespace parts_test
