// Code hot update: collecting the signed patches at start, the patch cache, and the version
// check with its dialog and the patch list.
#include "client/context.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gUI_updateDownload.hpp"
#include "client/hotModel/requireFix.hpp"
#include "boot/hotModWorld.hpp"

using namespace hotmod_test;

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
