// Code hot update: the downloads with their progress texts, the installation, every failure
// of an archive, and the patches' file names.
#include "client/gamelib/gUI_updateDownload.hpp"
#include "engine/http.hpp"
#include "boot/hotModWorld.hpp"

using namespace hotmod_test;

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
