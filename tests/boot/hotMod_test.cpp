// Code hot update: collecting the signed patches at start, the patch cache, the version
// check with its dialog, the patch list, the downloads with their progress texts, the
// installation, and every failure.
#include "boot/bootWorld.hpp"

#include "client/context.hpp"
#include "client/gamelib/gUI_updateDownload.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/hotModel/hotMod.hpp"
#include "client/hotModel/requireFix.hpp"
#include "client/sdks/liblua.hpp"

using namespace boot_test;

namespace {

constexpr const char* kHotUrl = "http://hot.test/update";

// A hot update on a fresh engine with the test key; the documents folder may be shared.
struct HotWorld {
    explicit HotWorld(const std::string& documents = "") : te(World::options(documents)) {
        auto f = std::make_unique<engine::FakeHttp>();
        http = f.get();
        te.e().http = std::move(f);
        hot = std::make_unique<client::HotMod>(te.e(), bridge, testPublicKey());
        hot->updateServerUrl = kHotUrl;
        hot->hooks.exitApp = [this] { ++exits; };
    }
    std::string dir() { return te.e().paths.resolve("patch/", engine::BaseDir::Documents); }
    void put(const std::string& name, const std::string& bytes) {
        engine::files::mkdirs(te.e().paths, "patch", engine::BaseDir::Documents);
        ASSERT_TRUE(engine::files::writeFile(dir() + name, bytes));
    }
    void install(const Patch& p, bool withSig = true) {
        put(p.name, p.bytes);
        if (withSig) put(p.name + ".sig", p.sig);
    }
    bool has(const std::string& name) { return engine::files::readFile(dir() + name).has_value(); }
    // Presses the dialog's OK.
    void pressOk() {
        auto* btn = te.findByName("btnOk");
        ASSERT_NE(btn, nullptr);
        te.tap(btn);
    }
    const engine::AlertRecord* alert() { return te_alerts().top(); }
    engine::Alerts& te_alerts() { return te.e().alerts; }

    testing_harness::TestEngine te;
    engine::FakeHttp* http = nullptr;
    client::Liblua bridge;
    std::unique_ptr<client::HotMod> hot;
    int exits = 0;
};

json modules(const std::string& value) { return {{"data.x", value}}; }

}  // namespace

TEST(HotModInit, WithoutAPatchFolderCreatesItAndKeepsTheVersion) {
    HotWorld w;
    EXPECT_FALSE(engine::files::isDir(w.te.e().paths, "patch", engine::BaseDir::Documents));
    EXPECT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_TRUE(engine::files::isDir(w.te.e().paths, "patch", engine::BaseDir::Documents));
    EXPECT_EQ(w.hot->timever, "201703141528");
    EXPECT_TRUE(w.hot->tPackageContentCache.empty());
}

TEST(HotModInit, WithoutAVersionStops) {
    HotWorld w;
    EXPECT_FALSE(w.hot->init(std::nullopt));
    bool logged = false;
    for (const auto& l : w.te.logLines) logged = logged || l.find("please init current code ver") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(HotModInit, NameOrderLaterWinsOlderAndOtherFilesIgnored) {
    HotWorld w;
    w.install(makePatch(w.bridge, "201801010000.crc", {{"data.x", "second"}, {"data.y", "only-second"}}));
    w.install(makePatch(w.bridge, "201703141528.crc", {{"data.x", "first"}, {"data.z", "only-first"}}));
    // Older than the built-in version, and not a patch: never read, so never removed
    // though neither carries a signature.
    w.put("201601010000.crc", "not even base64");
    w.put("201901010000.txt", "other");
    w.put("201901010000.crc.bak", "other");
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->timever, "201801010000");
    EXPECT_EQ(w.hot->resolveModule("data.x"), "second");
    EXPECT_EQ(w.hot->resolveModule("data.y"), "only-second");
    EXPECT_EQ(w.hot->resolveModule("data.z"), "only-first");
    EXPECT_EQ(w.hot->resolveModule("data.none"), std::nullopt);
    EXPECT_TRUE(w.has("201601010000.crc"));
    EXPECT_TRUE(w.has("201901010000.txt"));
    EXPECT_TRUE(w.has("201901010000.crc.bak"));
}

struct BadPatch {
    const char* name;
    std::function<void(Patch&)> spoil;
    bool withSig;
};

class BadSignatures : public ::testing::TestWithParam<BadPatch> {};

TEST_P(BadSignatures, AreRemovedAndKeepThePreviousVersion) {
    const BadPatch& b = GetParam();
    HotWorld w;
    w.install(makePatch(w.bridge, "201801010000.crc", modules("good")));
    Patch bad = makePatch(w.bridge, "201802020000.crc", modules("bad"));
    if (b.spoil) b.spoil(bad);
    w.install(bad, b.withSig);
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->timever, "201801010000");
    EXPECT_EQ(w.hot->resolveModule("data.x"), "good");
    EXPECT_FALSE(w.has("201802020000.crc"));
    EXPECT_FALSE(w.has("201802020000.crc.sig"));
    EXPECT_TRUE(w.has("201801010000.crc"));
    EXPECT_TRUE(w.has("201801010000.crc.sig"));
}

INSTANTIATE_TEST_SUITE_P(
    Patches, BadSignatures,
    ::testing::Values(
        BadPatch{"missing", nullptr, false},
        BadPatch{"otherKey",
                 [](Patch& p) {
                     p.sig = client::security::signPatch(engine::crypto::generateEd25519().privateKey, p.name, p.bytes);
                 },
                 true},
        BadPatch{"tamperedBytes", [](Patch& p) { p.bytes[3] = p.bytes[3] == 'A' ? 'B' : 'A'; }, true},
        BadPatch{"truncatedSignature", [](Patch& p) { p.sig.resize(63); }, true},
        BadPatch{"renamed",
                 [](Patch& p) {
                     // Signed as another version's file.
                     p.sig = client::security::signPatch(testPrivateKey(), "201801010001.crc", p.bytes);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotModInit, ARenamedSignedPatchIsRefused) {
    HotWorld w;
    Patch p = makePatch(w.bridge, "201801010000.crc", modules("v1"));
    p.name = "209912312359.crc";  // moved to a newer version's name, signature kept
    w.install(p);
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->timever, "201703141528");
    EXPECT_EQ(w.hot->resolveModule("data.x"), std::nullopt);
    EXPECT_FALSE(w.has("209912312359.crc"));
}

TEST(HotModInit, SignedContentThatDoesNotDecodeAddsNoModuleButTheVersion) {
    HotWorld w;
    const std::vector<std::pair<std::string, std::string>> contents = {
        {"201801010000.crc", "!!! not base64 !!!"},
        {"201801020000.crc", engine::crypto::base64Encode("not the cipher")},
        {"201801030000.crc", client::security::encodePatch(json::array({1, 2}), w.bridge)},
        {"201801040000.crc", engine::crypto::base64Encode(w.bridge.aes("{\"data.x\": broken"))},
    };
    for (const auto& [name, bytes] : contents) {
        w.put(name, bytes);
        w.put(name + ".sig", client::security::signPatch(testPrivateKey(), name, bytes));
    }
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_TRUE(w.hot->tPackageContentCache.empty());
    EXPECT_EQ(w.hot->timever, "201801040000");
}

TEST(HotModInit, WithoutAPublicKeyNoPatchIsUsed) {
    HotWorld w;
    w.hot = std::make_unique<client::HotMod>(w.te.e(), w.bridge, "");
    w.install(makePatch(w.bridge, "201801010000.crc", modules("v1")));
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->timever, "201703141528");
    EXPECT_TRUE(w.hot->tPackageContentCache.empty());
}

TEST(RequireFix, PrefersTheDecodablePatchedDocument) {
    HotWorld w;
    w.install(makePatch(w.bridge, "201801010000.crc", {{"data.doc", "{\"a\":2}"}, {"data.broken", "{nope"}, {"data.text", "hello"}}));
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    auto builtIn = [] { return json{{"a", 1}}; };
    EXPECT_EQ(client::requireFix::require(w.hot.get(), "data.doc", builtIn), json({{"a", 2}}));
    EXPECT_EQ(client::requireFix::require(w.hot.get(), "data.broken", builtIn), json({{"a", 1}}));
    EXPECT_EQ(client::requireFix::require(w.hot.get(), "data.other", builtIn), json({{"a", 1}}));
    EXPECT_EQ(client::requireFix::require(nullptr, "data.doc", builtIn), json({{"a", 1}}));
    EXPECT_EQ(client::requireFix::requireText(w.hot.get(), "data.text", [] { return std::string("built-in"); }), "hello");
}

TEST(RequireFix, APatchReplacesTheGuideSteps) {
    HotWorld w;
    const json steps = json::array({{{"id", 1}, {"actions", json::array()}}, {{"id", 2}, {"sp", 1}, {"actions", json::array()}}});
    w.install(makePatch(w.bridge, "201801010000.crc", {{"data.guideData", steps.dump()}}));
    client::Context ctx(w.te.e());
    EXPECT_EQ(client::GGuide::loadDocument(ctx).size(), 14u) << "the built-in steps without a patch";
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    ctx.hotMod = std::move(w.hot);
    EXPECT_EQ(client::GGuide::loadDocument(ctx), steps);
}

// ---- the version check and the list ----

struct CodeVersionCase {
    const char* name;
    json version;
    bool offered;
};

class CheckCodeVersion : public ::testing::TestWithParam<CodeVersionCase> {};

TEST_P(CheckCodeVersion, OffersOnlyANewerVersion) {
    HotWorld w;
    w.hot->init(std::string(client::HotMod::kBuiltInVersion));
    w.hot->checkCodeVersion(GetParam().version);
    EXPECT_EQ(w.te.findByName("updateDownload") != nullptr, GetParam().offered);
    EXPECT_TRUE(w.http->requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, CheckCodeVersion,
                         ::testing::Values(CodeVersionCase{"absent", nullptr, false},
                                           CodeVersionCase{"equal", "201703141528", false},
                                           CodeVersionCase{"older", 201703141527.0, false},
                                           CodeVersionCase{"newerText", "201703141529", true},
                                           CodeVersionCase{"newerNumber", 201801010000.0, true},
                                           CodeVersionCase{"notANumber", "soon", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCodeVersion, DialogThenTheListRequest) {
    HotWorld w;
    w.hot->init(std::string(client::HotMod::kBuiltInVersion));
    w.hot->checkCodeVersion("201801010000");
    w.hot->checkCodeVersion("201801010000");  // an earlier dialog is replaced
    EXPECT_EQ(w.te.findAllByName("updateDownload").size(), 1u);
    auto dlg = w.hot->dialog();
    EXPECT_EQ(dlg->txtTip->text(), "发现更新包需要下载");
    EXPECT_EQ(dlg->txtTip2->text(), "(建议在WIFI环境下更新)");
    const double tipY = dlg->txtTip->y, tip2Y = dlg->txtTip2->y;
    int shown = 0, hidden = 0;
    w.hot->hooks.showLoading = [&] { ++shown; };
    w.hot->hooks.hideLoading = [&] { ++hidden; };
    w.http->hold();
    w.pressOk();
    ASSERT_EQ(w.http->requests().size(), 1u);
    EXPECT_EQ(w.http->requests()[0].method, "GET");
    EXPECT_EQ(w.http->requests()[0].url, std::string(kHotUrl) + "?timever=201703141528");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(dlg->txtTip->text(), "总文件数：1/1");
    EXPECT_DOUBLE_EQ(dlg->txtTip->y, tipY - 20);
    EXPECT_EQ(dlg->txtTip2->text(), "正在下载：");
    EXPECT_DOUBLE_EQ(dlg->txtTip2->y, tip2Y + 20);
    ASSERT_TRUE(dlg->imgProgress);
    EXPECT_EQ(w.te.findByName("btnOk"), nullptr);
    // An empty list ends the flow with the dialog open.
    w.http->respond(w.http->requests()[0].id, engine::FakeHttp::ok(R"({"newVer":[]})"));
    w.http->releaseAll();
    w.te.advance(10);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(dlg->isDead());
    EXPECT_EQ(w.http->requests().size(), 1u);
    EXPECT_EQ(w.te_alerts().openCount(), 0u);
}

TEST(UpdateDownload, FirstLineAfterOkReadsTheFileCount) {
    testing_harness::TestEngine te;
    int pressed = 0;
    client::UpdateDownloadOptions o;
    o.len = 3;
    o.listener = [&] { ++pressed; };
    auto dlg = client::updateDownload(o);
    te.tap(te.findByName("btnOk"));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dlg->txtTip->text(), "总文件数：1/3");
}

struct ListFailure {
    const char* name;
    engine::HttpResponse answer;
};

class ListFailures : public ::testing::TestWithParam<ListFailure> {};

TEST_P(ListFailures, AskToReconnect) {
    HotWorld w;
    w.hot->init(std::string(client::HotMod::kBuiltInVersion));
    w.install(makePatch(w.bridge, "201801010000.crc", modules("kept")));
    w.hot->checkCodeVersion("201901010000");
    w.http->queueReply(std::string(kHotUrl) + "?timever=201703141528", GetParam().answer);
    w.pressOk();
    w.te.advance(1);
    const engine::AlertRecord* a = w.alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "网络连接错误");
    EXPECT_EQ(a->message, "是否重新连接？");
    EXPECT_EQ(a->buttons, (std::vector<std::string>{"确定", "取消"}));
    // OK: the same version again, a fresh dialog.
    auto old = w.hot->dialog();
    w.te.e().alerts.answer(a->id, 1);
    w.te.advance(1);
    EXPECT_TRUE(old->isDead());
    EXPECT_NE(w.te.findByName("btnOk"), nullptr);
    EXPECT_EQ(w.exits, 0);
    // Cancel ends the app; nothing was installed or removed.
    w.http->queueReply(std::string(kHotUrl) + "?timever=201703141528", GetParam().answer);
    w.pressOk();
    w.te.advance(1);
    w.te.e().alerts.answer(w.alert()->id, 2);
    w.te.advance(1);
    EXPECT_EQ(w.exits, 1);
    EXPECT_TRUE(w.has("201801010000.crc"));
    EXPECT_TRUE(w.has("201801010000.crc.sig"));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListFailures,
    ::testing::Values(ListFailure{"transportError", engine::FakeHttp::error()},
                      ListFailure{"notJson", engine::FakeHttp::ok("<html>oops</html>")},
                      ListFailure{"noNewVer", engine::FakeHttp::ok(R"({"ver":1})")},
                      ListFailure{"newVerNoList", engine::FakeHttp::ok(R"({"newVer":"a.zip"})")},
                      ListFailure{"newVerNotTexts", engine::FakeHttp::ok(R"({"newVer":[1,{"a":2}]})")},
                      ListFailure{"jsonList", engine::FakeHttp::ok(R"(["a.zip"])")},
                      ListFailure{"nestedDeep", engine::FakeHttp::ok(R"({"newVer":["a.zip"],"x":)" +
                                                                     std::string(200000, '[') +
                                                                     std::string(200000, ']') + "}")},
                      ListFailure{"tooLong", engine::FakeHttp::ok([] {
                                      json list = json::array();
                                      for (size_t i = 0; i <= client::HotMod::kMaxPatchListLength; ++i)
                                          list.push_back("http://cdn.test/" + std::to_string(i) + ".zip");
                                      return json({{"newVer", list}}).dump();
                                  }())}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- downloads and installation ----

// Downloads whose events the test hands out one by one.
struct ManualHttp : engine::Http {
    struct Download {
        std::string url, file;
        engine::DownloadListener listener;
    };
    std::vector<Download> downloads;
    int request(const engine::HttpRequest&, engine::HttpListener) override { return 0; }
    int download(const std::string& url, const std::string& file, engine::DownloadListener l) override {
        downloads.push_back({url, file, std::move(l)});
        return static_cast<int>(downloads.size());
    }
    void cancel(int) override {}
    void poll() override {}
    size_t inFlight() const override { return 0; }

    void event(size_t k, engine::DownloadPhase phase, int64_t done, int64_t total) {
        engine::DownloadEvent ev;
        ev.phase = phase;
        ev.bytesTransferred = done;
        ev.bytesEstimated = total;
        ev.file = downloads.at(k).file;
        downloads.at(k).listener(ev);
    }
    void finish(size_t k, const std::string& bytes) {
        ASSERT_TRUE(engine::files::writeFile(downloads.at(k).file, bytes));
        event(k, engine::DownloadPhase::Ended, static_cast<int64_t>(bytes.size()), static_cast<int64_t>(bytes.size()));
    }
};

TEST(DownLoadNewVer, ProgressTextsInstallInOrderAndDemandARestart) {
    HotWorld w;
    auto manual = std::make_unique<ManualHttp>();
    ManualHttp& http = *manual;
    w.te.e().http = std::move(manual);
    w.hot->init(std::string(client::HotMod::kBuiltInVersion));
    Patch p1 = makePatch(w.bridge, "201801010000.crc", modules("one"));
    Patch p2 = makePatch(w.bridge, "201802020000.crc", modules("two"));
    const std::string zip1 = makeZip({{p1.name + ".sig", p1.sig}, {"readme.txt", "not installed"}, {p1.name, p1.bytes}});
    const std::string zip2 = makeZip({{p2.name, p2.bytes}, {p2.name + ".sig", p2.sig}});

    w.hot->checkCodeVersion("201802020000");
    int loading = 0;
    w.hot->hooks.showLoading = [&] { ++loading; };
    w.hot->hooks.hideLoading = [&] { --loading; };
    w.pressOk();  // the list request goes nowhere here
    loading = 0;
    auto dlg = w.hot->dialog();
    w.hot->downLoadNewVer({"http://cdn.test/p/one.zip?sign=1", "http://cdn.test/p/two.zip"});
    ASSERT_EQ(http.downloads.size(), 1u);
    EXPECT_EQ(http.downloads[0].file, w.te.e().paths.resolve("one.zip", engine::BaseDir::Temporary));
    EXPECT_NE(w.te.findByName("hotModMask"), nullptr);
    EXPECT_EQ(loading, 1);

    const int64_t MB = 1024 * 1024;
    http.event(0, engine::DownloadPhase::Began, 0, 3 * MB);
    EXPECT_EQ(loading, 0);  // removed at the first event
    EXPECT_EQ(dlg->txtTip->text(), "总文件数：1/2");
    EXPECT_EQ(dlg->txtTip2->text(), "正在下载：(0M/3M)");
    http.event(0, engine::DownloadPhase::Progress, MB + MB / 2 + 12345, 3 * MB);
    EXPECT_EQ(dlg->txtTip2->text(), "正在下载：(1.51M/3M)");
    EXPECT_NEAR(dlg->imgProgress->getValue(), (MB + MB / 2 + 12345) * 100.0 / (3 * MB), 1e-9);
    http.event(0, engine::DownloadPhase::Progress, 5, 0);  // size unknown: the bar stays
    EXPECT_EQ(dlg->txtTip2->text(), "正在下载：(0M/0M)");
    EXPECT_NEAR(dlg->imgProgress->getValue(), (MB + MB / 2 + 12345) * 100.0 / (3 * MB), 1e-9);
    http.finish(0, zip1);
    // Installed; the second archive starts.
    EXPECT_TRUE(w.has("201801010000.crc"));
    EXPECT_TRUE(w.has("201801010000.crc.sig"));
    EXPECT_FALSE(w.has("readme.txt"));
    ASSERT_EQ(http.downloads.size(), 2u);
    EXPECT_EQ(http.downloads[1].url, "http://cdn.test/p/two.zip");
    http.event(1, engine::DownloadPhase::Began, 0, 1024 * 1024 / 4);
    EXPECT_EQ(dlg->txtTip->text(), "总文件数：2/2");
    EXPECT_EQ(dlg->txtTip2->text(), "正在下载：(0M/0.25M)");
    http.finish(1, zip2);
    EXPECT_TRUE(w.has("201802020000.crc"));
    EXPECT_TRUE(w.has("201802020000.crc.sig"));
    EXPECT_EQ(w.te.findByName("hotModMask"), nullptr);
    ASSERT_NE(w.te.findText("下载完成，请重启游戏！"), nullptr);
    EXPECT_EQ(w.te.findByName("gCancel"), nullptr);
    // The patches count only at the next start; OK ends the app.
    EXPECT_EQ(w.hot->timever, "201703141528");
    w.te.tap(w.te.findByName("btn", w.te.findByName("gOk")));
    w.te.advance(10);
    EXPECT_EQ(w.exits, 1);
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->timever, "201802020000");
    EXPECT_EQ(w.hot->resolveModule("data.x"), "two");
}

TEST(DownLoadNewVer, OnlyTheLastPatchOfAnArchiveIsInstalled) {
    HotWorld w;
    Patch a = makePatch(w.bridge, "201801010000.crc", modules("a"));
    Patch b = makePatch(w.bridge, "201802020000.crc", modules("b"));
    w.http->queueDownload("http://cdn.test/ab.zip", engine::FakeDownload::ok(makeZip(
                                                        {{a.name, a.bytes}, {a.name + ".sig", a.sig}, {b.name, b.bytes}, {b.name + ".sig", b.sig}})));
    w.hot->downLoadNewVer({"http://cdn.test/ab.zip"});
    w.te.advance(2);
    EXPECT_FALSE(w.has(a.name));
    EXPECT_TRUE(w.has(b.name));
    EXPECT_FALSE(w.has(a.name + ".sig"));  // a signature moves only with its patch
    EXPECT_TRUE(w.has(b.name + ".sig"));
}

TEST(DownLoadNewVer, ANewPatchWithAStraySignatureLeavesTheInstalledSignatureAlone) {
    HotWorld w;
    Patch good = makePatch(w.bridge, "201801010000.crc", modules("good"));
    w.install(good);
    Patch next = makePatch(w.bridge, "201803030000.crc", {{"data.y", "next"}});
    w.http->queueDownload("http://cdn.test/n.zip",
                          engine::FakeDownload::ok(makeZip({{good.name + ".sig", std::string(64, 'x')},
                                                            {next.name, next.bytes},
                                                            {next.name + ".sig", next.sig}})));
    w.hot->downLoadNewVer({"http://cdn.test/n.zip"});
    w.te.advance(3);
    EXPECT_EQ(w.te_alerts().openCount(), 0u);
    EXPECT_EQ(engine::files::readFile(w.dir() + good.name + ".sig"), good.sig);
    EXPECT_EQ(engine::files::readFile(w.dir() + next.name + ".sig"), next.sig);
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->resolveModule("data.x"), "good");
    EXPECT_EQ(w.hot->resolveModule("data.y"), "next");
    EXPECT_EQ(w.hot->timever, "201803030000");
}

TEST(DownLoadNewVer, AnOlderSignedPatchAfterANewerOneIsRefused) {
    HotWorld w;
    Patch newer = makePatch(w.bridge, "201805050000.crc", modules("newer"));
    Patch older = makePatch(w.bridge, "201801010000.crc", {{"data.x", "older"}, {"data.dropped", "back"}});
    w.http->queueDownload("http://cdn.test/new.zip",
                          engine::FakeDownload::ok(makeZip({{newer.name, newer.bytes}, {newer.name + ".sig", newer.sig}})));
    w.http->queueDownload("http://cdn.test/old.zip",
                          engine::FakeDownload::ok(makeZip({{older.name, older.bytes}, {older.name + ".sig", older.sig}})));
    w.hot->downLoadNewVer({"http://cdn.test/new.zip", "http://cdn.test/old.zip"});
    w.te.advance(5);
    EXPECT_TRUE(w.has(newer.name));
    EXPECT_FALSE(w.has(older.name));
    EXPECT_FALSE(w.has(older.name + ".sig"));
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->resolveModule("data.x"), "newer");
    EXPECT_FALSE(w.hot->resolveModule("data.dropped"));
}

TEST(DownLoadNewVer, AFailedDownloadAsksAgainForTheSameFile) {
    HotWorld w;
    Patch p = makePatch(w.bridge, "201801010000.crc", modules("one"));
    w.http->queueDownload("http://cdn.test/a.zip", engine::FakeDownload::failure());
    w.http->queueDownload("http://cdn.test/a.zip", engine::FakeDownload::ok(makeZip({{p.name, p.bytes}, {p.name + ".sig", p.sig}})));
    w.hot->downLoadNewVer({"http://cdn.test/a.zip"});
    w.te.advance(1);
    const engine::AlertRecord* a = w.alert();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "下载失败");
    EXPECT_EQ(a->message, "是否重新载失败？");
    EXPECT_EQ(a->buttons, (std::vector<std::string>{"确定", "取消"}));
    EXPECT_EQ(w.te.findByName("hotModMask"), nullptr);
    w.te.e().alerts.answer(a->id, 1);
    w.te.advance(50);
    EXPECT_EQ(w.http->requestsTo("http://cdn.test/a.zip").size(), 2u);
    EXPECT_TRUE(w.has("201801010000.crc"));
    EXPECT_NE(w.te.findText("下载完成，请重启游戏！"), nullptr);
}

struct BadArchive {
    const char* name;
    std::function<std::string(const client::Liblua&)> bytes;
    bool failure;  // the install-failure alert, else installed nothing
};

class BadArchives : public ::testing::TestWithParam<BadArchive> {};

TEST_P(BadArchives, LeaveTheInstalledPatchesIntact) {
    const BadArchive& b = GetParam();
    HotWorld w;
    Patch good = makePatch(w.bridge, "201801010000.crc", modules("good"));
    w.install(good);
    w.http->queueDownload("http://cdn.test/bad.zip", engine::FakeDownload::ok(b.bytes(w.bridge)));
    w.hot->downLoadNewVer({"http://cdn.test/bad.zip"});
    w.te.advance(3);
    if (b.failure) {
        const engine::AlertRecord* a = w.alert();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title, "补丁更新");
        EXPECT_EQ(a->message, "补丁安装失败！请重启游戏！");
        EXPECT_EQ(a->buttons, std::vector<std::string>{"确定"});
        w.te.e().alerts.answer(a->id, 1);
        w.te.advance(1);
        EXPECT_EQ(w.exits, 1);
    } else {
        EXPECT_EQ(w.te_alerts().openCount(), 0u);
    }
    EXPECT_EQ(engine::files::readFile(w.dir() + good.name), good.bytes);
    EXPECT_EQ(engine::files::readFile(w.dir() + good.name + ".sig"), good.sig);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(w.dir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"201801010000.crc", "201801010000.crc.sig"}));
    // Nothing landed in the documents folder either.
    EXPECT_FALSE(engine::files::exists(w.te.e().paths, "evil.crc", engine::BaseDir::Documents));
    // The next start still loads the good patch.
    ASSERT_TRUE(w.hot->init(std::string(client::HotMod::kBuiltInVersion)));
    EXPECT_EQ(w.hot->resolveModule("data.x"), "good");
}

INSTANTIATE_TEST_SUITE_P(
    Archives, BadArchives,
    ::testing::Values(
        BadArchive{"notAZip", [](const client::Liblua&) { return std::string("PK\x03\x04 but not really a zip"); }, true},
        BadArchive{"empty", [](const client::Liblua&) { return std::string(); }, true},
        BadArchive{"escapingEntry",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201801010000.crc", modules("evil"));
                       return makeZip({{"../../evil.crc", p.bytes}, {"201801010000.crc", p.bytes}});
                   },
                   true},
        BadArchive{"sameNameBadSignature",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201801010000.crc", modules("evil"));
                       return makeZip({{p.name, p.bytes}, {p.name + ".sig", std::string(64, 'x')}});
                   },
                   true},
        BadArchive{"sameNameWithoutSignature",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201801010000.crc", modules("evil"));
                       return makeZip({{p.name, p.bytes}});
                   },
                   true},
        BadArchive{"renamedPatch",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201801010000.crc", modules("evil"));
                       return makeZip({{"201901010000.crc", p.bytes}, {"201901010000.crc.sig", p.sig}});
                   },
                   true},
        BadArchive{"nestedAndOtherEntriesOnly",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201902020000.crc", modules("nested"));
                       return makeZip({{"sub/201902020000.crc", p.bytes},
                                       {"sub/201902020000.crc.sig", p.sig},
                                       {"data.json", "{}"},
                                       {"readme.txt", "hi"}});
                   },
                   false},
        BadArchive{"onlyASignature",
                   [](const client::Liblua&) { return makeZip({{"201801010000.crc.sig", std::string(64, 'x')}}); },
                   false},
        BadArchive{"aSignatureOfAnotherPatch",
                   [](const client::Liblua& b) {
                       Patch other = makePatch(b, "201903030000.crc", modules("other"));
                       return makeZip({{"201801010000.crc.sig", other.sig}});
                   },
                   false},
        BadArchive{"theSameVersionSignedAgain",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201801010000.crc", modules("evil"));
                       return makeZip({{p.name, p.bytes}, {p.name + ".sig", p.sig}});
                   },
                   false},
        BadArchive{"anOlderSignedPatch",
                   [](const client::Liblua& b) {
                       Patch p = makePatch(b, "201712010000.crc", modules("evil"));
                       return makeZip({{p.name, p.bytes}, {p.name + ".sig", p.sig}});
                   },
                   false},
        BadArchive{"tooManyEntries",
                   [](const client::Liblua&) {
                       std::vector<std::pair<std::string, std::string>> entries;
                       for (int i = 0; i < 20000; ++i) entries.push_back({"f" + std::to_string(i), ""});
                       return makeZip(entries);
                   },
                   true},
        BadArchive{"expandsPastTheLimit",
                   [](const client::Liblua&) {
                       return makeZip({{"201905050000.crc", std::string(client::HotMod::kArchiveLimits.maxTotalBytes + 1, '\0')}});
                   },
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HotModNames, FileNamesFromAddresses) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"http://cdn.test/p/201801.zip", "201801.zip"},
        {"http://cdn.test/p/a_b-c.zip?x=1&y=/../../z", "a_b-c.zip"},
        {"http://cdn.test/p/a.zip#frag", "a.zip"},
        {"http://cdn.test/p/", std::nullopt},
        {"http://cdn.test/p/..", std::nullopt},
        {"http://cdn.test/p/.hidden", std::nullopt},
        {"http://cdn.test/p/a\\..\\b.zip", std::nullopt},
        {"http://cdn.test/p/%2e%2e%2fdata.json", std::nullopt},
        {"plain.zip", "plain.zip"},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(client::HotMod::fileNameOf(url), name) << url;
    EXPECT_TRUE(client::HotMod::isPatchName("201801010000.crc"));
    EXPECT_FALSE(client::HotMod::isPatchName("sub/201801010000.crc"));
    EXPECT_FALSE(client::HotMod::isPatchName("201801010000.crc.sig"));
}

TEST(HotModNames, AnUnusableFileNameStillDownloadsUnderASafeName) {
    HotWorld w;
    w.http->queueDownload("http://cdn.test/..", engine::FakeDownload::failure());
    w.hot->downLoadNewVer({"http://cdn.test/.."});
    ASSERT_EQ(w.http->requests().size(), 1u);
    EXPECT_EQ(w.http->requests()[0].file, w.te.e().paths.resolve("patch1.zip", engine::BaseDir::Temporary));
}

TEST(HotModFiles, MoveFileCreatesFoldersAndReplaces) {
    HotWorld w;
    const std::string base = w.te.e().paths.resolve("", engine::BaseDir::Temporary) + "/mv";
    ASSERT_TRUE(engine::files::writeFile(w.te.e().paths.resolve("src.txt", engine::BaseDir::Temporary), "new"));
    ASSERT_TRUE(w.hot->completionDir(base + "\\a\\b\\x.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(base + "/a/b"));
    ASSERT_TRUE(engine::files::writeFile(base + "/c/old.txt", "old") || (w.hot->completionDir(base + "/c/old.txt") &&
                                                                          engine::files::writeFile(base + "/c/old.txt", "old")));
    EXPECT_TRUE(w.hot->moveFile(w.te.e().paths.resolve("src.txt", engine::BaseDir::Temporary), base + "/c/old.txt"));
    EXPECT_EQ(engine::files::readFile(base + "/c/old.txt"), "new");
    EXPECT_TRUE(w.hot->deleteIfExist(base + "/c/old.txt"));
    EXPECT_FALSE(w.hot->deleteIfExist(base + "/c/old.txt"));
    EXPECT_EQ(client::HotMod::split("a,b,", ","), (std::vector<std::string>{"a", "b", ""}));
}
