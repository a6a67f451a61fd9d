// Downloads and the two file caches: merged requests, one download at a time, failures
// that reach every listener and allow a retry, prop icons and event art packages.
#include "boot/bootWorld.hpp"

#include "client/gamelib/gFileCache.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/downloadMod.hpp"
#include "client/util/filelib.hpp"

using namespace boot_test;

namespace {

// A 1 x 1 picture that decodes.
std::string png() {
    return *engine::crypto::base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=");
}

// Only the parts a download needs, without a started client: an engine on the scripted network,
// the download queue and the animations.
struct DlWorld {
    DlWorld() {
        auto f = std::make_unique<engine::FakeHttp>();
        // The engine owns the fake network from the next line on; this plain pointer is kept so
        // the tests can script replies and count requests.
        http = f.get();
        te.e().http = std::move(f);
        downloads = std::make_unique<client::DownloadMod>(te.e());
        animations = std::make_unique<client::Animations>(te.e());
    }
    // A new cache reads the folders as it is made, so a test must write its files before calling
    // this.
    std::unique_ptr<client::GFileCache> cache() {
        return std::make_unique<client::GFileCache>(te.e(), *downloads, animations.get());
    }
    std::string doc(const std::string& rel) { return te.e().paths.resolve(rel, engine::BaseDir::Documents); }
    bool exists(const std::string& rel) { return engine::files::exists(te.e().paths, rel, engine::BaseDir::Documents); }
    // Makes the parent folders first; a name without '/' goes straight into the documents folder.
    // A failed ASSERT here leaves only this helper, not the calling test.
    void write(const std::string& rel, const std::string& bytes) {
        const auto slash = rel.rfind('/');
        if (slash != std::string::npos) engine::files::mkdirs(te.e().paths, rel.substr(0, slash), engine::BaseDir::Documents);
        ASSERT_TRUE(engine::files::write(te.e().paths, rel, engine::BaseDir::Documents, bytes));
    }

    // Declared before the objects built on its engine, so it is destroyed after them.
    testing_harness::TestEngine te;
    engine::FakeHttp* http = nullptr;
    std::unique_ptr<client::DownloadMod> downloads;
    std::unique_ptr<client::Animations> animations;
};

// Records events as text, "x:ended" for a success and "x:ended!" for an error, so that one
// comparison checks who heard what and in which order. The listeners point back at this object, so
// it must outlive the events they wait for.
struct Heard {
    std::vector<std::string> events;
    client::DownloadMod::Listener listener(const std::string& who) {
        return [this, who](const engine::DownloadEvent& ev) {
            const char* p = ev.phase == engine::DownloadPhase::Began ? "began" : ev.phase == engine::DownloadPhase::Progress ? "progress" : "ended";
            events.push_back(who + ":" + p + (ev.isError ? "!" : ""));
        };
    }
};

}  // namespace

TEST(DownloadMod, TwoRequestsForOneAddressMakeOneDownload) {
    DlWorld w;
    Heard h;
    // While held, a request waits for respondDownload, which lets the second task arrive before
    // the first is answered.
    w.http->hold();
    // The last argument asks for progress events. Only the first task sets it, yet the second
    // listener hears them as well.
    w.downloads->addDownloadTask("http://art.test/a.png", "assets/x/a.png", h.listener("first"), true);
    w.downloads->addDownloadTask("http://art.test/a.png", "assets/y/other.png", h.listener("second"), false);
    ASSERT_EQ(w.http->requests().size(), 1u);
    // The merged download is written to the first task's target.
    EXPECT_EQ(w.http->requests()[0].file, w.doc("assets/x/a.png"));
    EXPECT_TRUE(w.exists("assets/y"));  // every target's folders are made
    w.http->respondDownload(w.http->requests()[0].id, engine::FakeDownload::ok(png()));
    w.te.advance(1);
    // The first task's progress wish holds for both; the end reaches both in order.
    EXPECT_EQ(h.events, (std::vector<std::string>{"first:began", "second:began", "first:progress", "second:progress",
                                                  "first:ended", "second:ended"}));
    EXPECT_EQ(engine::files::read(w.te.e().paths, "assets/x/a.png", engine::BaseDir::Documents), png());
    EXPECT_EQ(w.downloads->pendingCount(), 0u);
}

// The request count is the evidence: three tasks give one request, and the next appears only after
// the one before it has been answered and time has moved on.
TEST(DownloadMod, OneAtATime) {
    DlWorld w;
    Heard h;
    w.http->hold();
    w.downloads->addDownloadTask("http://art.test/1", "d/1", h.listener("1"));
    w.downloads->addDownloadTask("http://art.test/2", "d/2", h.listener("2"));
    w.downloads->addDownloadTask("http://art.test/3", "d/3", h.listener("3"));
    ASSERT_EQ(w.http->requests().size(), 1u);
    w.http->respondDownload(w.http->requests()[0].id, engine::FakeDownload::ok("1"));
    w.te.advance(1);
    ASSERT_EQ(w.http->requests().size(), 2u);
    EXPECT_EQ(w.http->requests()[1].url, "http://art.test/2");
    w.http->respondDownload(w.http->requests()[1].id, engine::FakeDownload::ok("2"));
    w.te.advance(1);
    ASSERT_EQ(w.http->requests().size(), 3u);
    EXPECT_EQ(h.events, (std::vector<std::string>{"1:ended", "2:ended"}));  // no progress asked for
}

TEST(DownloadMod, AFailureReachesEveryListenerAndAllowsARetry) {
    DlWorld w;
    Heard h;
    // The two replies are scripted per address, so the failure of the first download cannot use up
    // the reply meant for the second.
    w.http->queueDownload("http://art.test/a", engine::FakeDownload::httpStatus(404));
    w.http->queueDownload("http://art.test/b", engine::FakeDownload::ok("b"));
    w.downloads->addDownloadTask("http://art.test/a", "d/a", h.listener("x"));
    w.downloads->addDownloadTask("http://art.test/a", "d/a", h.listener("y"));
    w.downloads->addDownloadTask("http://art.test/b", "d/b", h.listener("z"));
    w.te.advance(1);
    w.te.advance(1);
    // "z" shows that a failure does not stop the queue: the next task still runs.
    EXPECT_EQ(h.events, (std::vector<std::string>{"x:ended!", "y:ended!", "z:ended"}));
    EXPECT_FALSE(w.exists("d/a"));
    // Forgotten: the same address downloads again.
    w.http->queueDownload("http://art.test/a", engine::FakeDownload::ok("a"));
    w.downloads->addDownloadTask("http://art.test/a", "d/a", h.listener("x"));
    w.te.advance(1);
    EXPECT_EQ(h.events.back(), "x:ended");
    // Two in all: the failed download that "x" and "y" shared, and the retry.
    EXPECT_EQ(w.http->requestsTo("http://art.test/a").size(), 2u);
}

// The bad targets climb out, are absolute, climb out midway, hold a backslash, are empty, or name
// a folder instead of a file. Each must end in one error event without a request being made.
TEST(DownloadMod, TargetsOutsideTheDocumentsFolderAreRefused) {
    DlWorld w;
    for (const std::string bad : {"../escape.png", "/etc/passwd", "a/../../b", "a\\b", "", "dir/"}) {
        Heard h;
        w.downloads->addDownloadTask("http://art.test/x", bad, h.listener("l"));
        // Inside the loop because the listener writes into `h`, which lives for one turn only.
        w.te.advance(1);
        EXPECT_EQ(h.events, std::vector<std::string>{"l:ended!"}) << bad;
    }
    EXPECT_TRUE(w.http->requests().empty());
}

// ---- prop icons ----

TEST(PropIcon, ShownAtOnceWhenPresent) {
    // The file name carries id and version: 7_3.png is version 3 of prop 7. The cache finds it
    // while being built, so the icon needs neither a placeholder nor the network.
    DlWorld w;
    w.write("assets/image/props/7_3.png", png());
    auto cache = w.cache();
    // The cache's own paths start with '/', while the path of the picture shown below does not.
    EXPECT_EQ(cache->propImgPathCache().at(7), "/assets/image/props/7_3.png");
    auto box = cache->loadPropIcon({7, 3, "http://art.test/7.png"});
    // The box keeps its own width of 115, although the picture in it is 1 x 1.
    EXPECT_DOUBLE_EQ(box->width(), 115);
    EXPECT_EQ(w.te.imagePaths(box.get()), std::vector<std::string>{"assets/image/props/7_3.png"});
    EXPECT_TRUE(w.http->requests().empty());
}

// Holds the download open to look at the box in between, then answers it and expects the same box
// to change its pictures in place.
TEST(PropIcon, PlaceholderAndSpinnerUntilTheDownloadEnds) {
    DlWorld w;
    auto cache = w.cache();
    w.http->hold();
    auto box = cache->loadPropIcon({9, 2, "http://art.test/9.png"});
    EXPECT_EQ(w.te.imagePaths(box.get()),
              (std::vector<std::string>{"assets/image/box/box7.png", "assets/image/other/loading.png"}));
    auto* spinner = w.te.findByName("spinner", box.get());
    w.te.advance(1000);
    // After 1000 ms the spinner stands at half a turn; the tolerance of one degree allows for
    // frame times that do not add up exactly.
    EXPECT_NEAR(spinner->rotation, 180, 1);
    ASSERT_EQ(w.http->requests().size(), 1u);
    EXPECT_EQ(w.http->requests()[0].file, w.doc("assets/image/props/9_2.png"));
    w.http->respondDownload(w.http->requests()[0].id, engine::FakeDownload::ok(png()));
    w.te.advance(1);
    EXPECT_EQ(w.te.imagePaths(box.get()), std::vector<std::string>{"assets/image/props/9_2.png"});
    // The finished download is entered in the running cache; no new scan of the folder is needed.
    EXPECT_EQ(cache->propImgPathCache().at(9), "/assets/image/props/9_2.png");
}

// With version 1 on disk and version 2 asked for, the old picture takes the placeholder's place
// under the spinner until the new one has arrived.
TEST(PropIcon, ANewVersionShowsTheOldOneThenDeletesIt) {
    DlWorld w;
    w.write("assets/image/props/5_1.png", png());
    auto cache = w.cache();
    w.http->hold();
    auto box = cache->loadPropIcon({5, 2, "http://art.test/5.png"});
    // The leading '/' shows that this path came from the cache's map.
    EXPECT_EQ(w.te.imagePaths(box.get()),
              (std::vector<std::string>{"/assets/image/props/5_1.png", "assets/image/other/loading.png"}));
    w.http->respondDownload(w.http->requests()[0].id, engine::FakeDownload::ok(png()));
    w.te.advance(1);
    EXPECT_EQ(w.te.imagePaths(box.get()), std::vector<std::string>{"assets/image/props/5_2.png"});
    // The old file's removal is checked only now, after the box has been seen to show the new one;
    // 20 ms is longer than one frame at 60 a second (about 16.7 ms).
    w.te.advance(20);  // a frame later
    EXPECT_FALSE(w.exists("assets/image/props/5_1.png"));
    EXPECT_TRUE(w.exists("assets/image/props/5_2.png"));
}

// The failure leaves the placeholder alone in the box. It is not remembered either: the same call
// later makes a second request and gets the picture.
TEST(PropIcon, AFailedDownloadDropsTheSpinnerAndTriesAgainNextTime) {
    DlWorld w;
    auto cache = w.cache();
    w.http->queueDownload("http://art.test/4.png", engine::FakeDownload::failure());
    auto box = cache->loadPropIcon({4, 1, "http://art.test/4.png"});
    w.te.advance(1);
    EXPECT_EQ(w.te.imagePaths(box.get()), std::vector<std::string>{"assets/image/box/box7.png"});
    w.http->queueDownload("http://art.test/4.png", engine::FakeDownload::ok(png()));
    auto again = cache->loadPropIcon({4, 1, "http://art.test/4.png"});
    w.te.advance(1);
    EXPECT_EQ(w.te.imagePaths(again.get()), std::vector<std::string>{"assets/image/props/4_1.png"});
    EXPECT_EQ(w.http->requestsTo("http://art.test/4.png").size(), 2u);
}

// An empty address gives the placeholder without a spinner, since there is no download to wait
// for.
TEST(PropIcon, NoAddressNoDownload) {
    DlWorld w;
    auto cache = w.cache();
    auto box = cache->loadPropIcon({3, 1, ""});
    EXPECT_EQ(w.te.imagePaths(box.get()), std::vector<std::string>{"assets/image/box/box7.png"});
    EXPECT_TRUE(w.http->requests().empty());
}

// ---- event art ----

namespace {

// The counterpart of Heard for event art, whose phases are already text. The prefix tells
// listeners apart when several share one recorder, and here too the recorder must outlive them.
struct ArtHeard {
    std::vector<std::string> phases;
    client::ActiveZipListener listener(const std::string& who = "") {
        return [this, who](const client::ActiveZipEvent& ev) { phases.push_back(who + ev.phase); };
    }
};

// The entry in "sub" makes the unpacking create a folder of its own.
std::string art() { return makeZip({{"btn3.png", "b"}, {"title1.png", "t"}, {"sub/deep.png", "d"}}); }

}  // namespace

// Follows one package from request to reuse. "ended" closes the download and "complete" the
// unpacking. The return value tells whether a download was needed: true the first time, false once
// the archive is there.
TEST(ActiveZip, DownloadUnpackMarkAndCache) {
    DlWorld w;
    auto cache = w.cache();
    ArtHeard h;
    w.http->queueDownload("http://art.test/a12.zip", engine::FakeDownload::ok(art()));
    // The version is text here and a number further down; both name the same package.
    EXPECT_TRUE(cache->loadActiveZip("http://art.test/a12.zip", 12, "3", h.listener()));
    // Asking for a package does not make it current; that comes with the unpacking.
    EXPECT_FALSE(cache->isSame(12, 3));
    // Time moves twice so that the unpacking which follows the download has its turn too.
    w.te.advance(1);
    w.te.advance(1);
    EXPECT_EQ(h.phases, (std::vector<std::string>{"began", "progress", "ended", "complete"}));
    // The archive's name holds id and version (active12_3.zip), but the picture folder only the
    // id. The empty-handed reader of that folder learns its version from the marker VERSION_3.
    for (const char* f : {"assets/zip/active12_3.zip", "assets/image/active/active12/btn3.png",
                          "assets/image/active/active12/title1.png", "assets/image/active/active12/sub/deep.png",
                          "assets/image/active/active12/VERSION_3"})
        EXPECT_TRUE(w.exists(f)) << f;
    EXPECT_TRUE(cache->isSame(12, 3));
    EXPECT_TRUE(cache->isSame("12", 3));
    EXPECT_FALSE(cache->isSame(12, 4));
    // Present already: unpacked again without a download.
    ArtHeard again;
    EXPECT_FALSE(cache->loadActiveZip("http://art.test/a12.zip", 12, 3, again.listener()));
    w.te.advance(1);
    EXPECT_EQ(again.phases, std::vector<std::string>{"complete"});
    // Still the one request from the first call.
    EXPECT_EQ(w.http->requests().size(), 1u);
}

// The entry names are ordinary ones that also exist, or could exist, at the top of the documents
// folder. They must land in the event's own folder and leave the save file as it was.
TEST(ActiveZip, ArchiveEntriesStayInsideTheEventFolder) {
    DlWorld w;
    w.write("data.json", "the save file");
    auto cache = w.cache();
    ArtHeard h;
    w.http->queueDownload("http://art.test/s.zip",
                          engine::FakeDownload::ok(makeZip({{"data.json", "evil"}, {"dataArea.jpg", "evil"}})));
    cache->loadActiveZip("http://art.test/s.zip", 5, 1, h.listener());
    w.te.advance(1);
    w.te.advance(1);
    EXPECT_EQ(h.phases.back(), "complete");
    EXPECT_EQ(engine::files::read(w.te.e().paths, "data.json", engine::BaseDir::Documents), "the save file");
    EXPECT_FALSE(w.exists("dataArea.jpg"));
    EXPECT_TRUE(w.exists("assets/image/active/active5/data.json"));
}

// One bad reply body. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadArt {
    const char* name;
    std::string bytes;
};

class BadArtPackages : public ::testing::TestWithParam<BadArt> {};

// Two listeners wait on one held request, so a single bad archive has to fail both, each exactly
// once, and leave nothing behind that would stand in the way of a retry.
TEST_P(BadArtPackages, FailEveryWaitingListenerAndAllowARetry) {
    DlWorld w;
    w.write("data.json", "the save file");
    auto cache = w.cache();
    ArtHeard h;
    w.http->hold();
    cache->loadActiveZip("http://art.test/bad.zip", 8, 2, h.listener("a:"));
    cache->loadActiveZip("http://art.test/bad.zip", 8, 2, h.listener("b:"));
    ASSERT_EQ(w.http->requests().size(), 1u);
    w.http->respondDownload(w.http->requests()[0].id, engine::FakeDownload::ok(GetParam().bytes));
    w.te.advance(1);
    w.te.advance(1);
    // An ASSERT, because back() below needs a phase to be there.
    ASSERT_GE(h.phases.size(), 2u);
    EXPECT_EQ(std::count(h.phases.begin(), h.phases.end(), "a:failed"), 1);
    EXPECT_EQ(std::count(h.phases.begin(), h.phases.end(), "b:failed"), 1);
    // Drops the two characters of "a:" or "b:", since either listener may be the last.
    EXPECT_EQ(h.phases.back().substr(2), "failed");
    EXPECT_FALSE(cache->isSame(8, 2));
    EXPECT_FALSE(w.exists("assets/image/active/active8/VERSION_2"));
    // The archive must go as well: one that is present is unpacked again without a download, so a
    // bad one left here would keep the retry from fetching a good one.
    EXPECT_FALSE(w.exists("assets/zip/active8_2.zip"));
    EXPECT_EQ(engine::files::read(w.te.e().paths, "data.json", engine::BaseDir::Documents), "the save file");
    // A later request fetches it anew and succeeds.
    w.http->hold(false);
    w.http->queueDownload("http://art.test/bad.zip", engine::FakeDownload::ok(art()));
    ArtHeard retry;
    EXPECT_TRUE(cache->loadActiveZip("http://art.test/bad.zip", 8, 2, retry.listener()));
    w.te.advance(1);
    w.te.advance(1);
    EXPECT_EQ(retry.phases.back(), "complete");
    EXPECT_TRUE(cache->isSame(8, 2));
}

// The first two bodies are no archives at all; the other two are well-formed archives whose entry
// names point outside the event's folder.
INSTANTIATE_TEST_SUITE_P(Packages, BadArtPackages,
                         ::testing::Values(BadArt{"notAZip", "this is no zip"}, BadArt{"empty", ""},
                                           BadArt{"escapingEntry", makeZip({{"../../data.json", "evil"}})},
                                           BadArt{"absoluteEntry", makeZip({{"/tmp/evil", "evil"}})}),
                         [](const auto& info) { return std::string(info.param.name); });

// The call returns true because a request was made. The listener hears "failed" alone, with no
// "complete" after it.
TEST(ActiveZip, AFailedDownloadReachesTheListener) {
    DlWorld w;
    auto cache = w.cache();
    ArtHeard h;
    w.http->queueDownload("http://art.test/x.zip", engine::FakeDownload::failure());
    EXPECT_TRUE(cache->loadActiveZip("http://art.test/x.zip", 3, 1, h.listener()));
    w.te.advance(1);
    EXPECT_EQ(h.phases, std::vector<std::string>{"failed"});
}

// Id and version become parts of file names, so a path separator, an empty text or null is refused
// before any request. The caller learns it twice: by the return value and by a "failed" event.
TEST(ActiveZip, IdsAndVersionsThatAreNoPlainTokensAreRefused) {
    DlWorld w;
    auto cache = w.cache();
    for (const json& id : {json("../1"), json("a/b"), json(""), json(nullptr)}) {
        ArtHeard h;
        EXPECT_FALSE(cache->loadActiveZip("http://art.test/x.zip", id, 1, h.listener()));
        w.te.advance(1);
        EXPECT_EQ(h.phases, std::vector<std::string>{"failed"}) << id.dump();
    }
    // The same rule for the version, with an id that is fine.
    ArtHeard h;
    EXPECT_FALSE(cache->loadActiveZip("http://art.test/x.zip", 1, "1/../../x", h.listener()));
    w.te.advance(1);
    EXPECT_EQ(h.phases, std::vector<std::string>{"failed"});
    EXPECT_TRUE(w.http->requests().empty());
}

// The folders hold one case each: a current archive, an older one of the same event, one of an
// event without a row, a foreign file, pictures with a marker and pictures without.
TEST(ActiveZip, CachesFromTheFolders) {
    DlWorld w;
    w.write("assets/zip/active1_2.zip", "z");
    w.write("assets/zip/active1_1.zip", "old");
    w.write("assets/zip/active9_1.zip", "no row");
    w.write("assets/zip/readme.txt", "other");
    w.write("assets/image/active/active1/VERSION_2", "");
    w.write("assets/image/active/active3/btn3.png", "no marker");
    auto cache = w.cache();
    // Built from the markers alone: VERSION_2 gives "active1" the version "2", and active3 is left
    // out for want of a marker.
    EXPECT_EQ(cache->activeImgPathCache(), (std::map<std::string, std::string>{{"active1", "2"}}));
    // The rows come through this hook when initActiveZipPathCache is called without any. Ids and
    // versions may be numbers or text.
    cache->hooks.allpowerful = [] {
        return json::array({{{"activeID", 1}, {"activityVer", 2}}, {{"activeID", "3"}, {"activityVer", "1"}}});
    };
    cache->initActiveZipPathCache();
    // Row 1 asks for version 2, so active1_2.zip is kept and listed and active1_1.zip is deleted.
    // Event 9 has no row: its archive stays on disk but is not listed.
    EXPECT_EQ(cache->activeZipPathCache(), (std::map<std::string, std::string>{{"active1", "assets/zip/active1_2.zip"}}));
    EXPECT_FALSE(w.exists("assets/zip/active1_1.zip"));
    EXPECT_TRUE(w.exists("assets/zip/active9_1.zip"));
    EXPECT_TRUE(w.exists("assets/zip/readme.txt"));
    EXPECT_TRUE(cache->isSame(1, 2));
    // Event 3 has a row, but neither an archive nor a marker.
    EXPECT_FALSE(cache->isSame(3, 1));
}

// With archive, marker and row all at version 2, `done` runs before the call returns. Version 3 is
// not there yet, so the second call starts a download and leaves the count at 1.
TEST(ActiveZip, LoadActiveImageCallsDoneWhenPresent) {
    DlWorld w;
    w.write("assets/zip/active1_2.zip", "z");
    w.write("assets/image/active/active1/VERSION_2", "");
    auto cache = w.cache();
    // Rows passed in directly, so no hook is needed.
    cache->initActiveZipPathCache(json::array({{{"activeID", 1}, {"activityVer", 2}}}));
    int done = 0;
    ArtHeard h;
    const json row = {{"activeID", 1}, {"activityVer", 2}, {"activityUrl", "http://art.test/1.zip"}};
    cache->loadActiveImage(row, h.listener(), [&] { ++done; });
    EXPECT_EQ(done, 1);
    json newer = row;
    newer["activityVer"] = 3;
    cache->loadActiveImage(newer, h.listener(), [&] { ++done; });
    EXPECT_EQ(done, 1);
    // One request in all, made for version 3; the call for the present version made none.
    EXPECT_EQ(w.http->requestsTo("http://art.test/1.zip").size(), 1u);
}

TEST(Filelib, Helpers) {
    testing_harness::TestEngine te;
    const std::string base = te.e().paths.resolve("fl", engine::BaseDir::Temporary);
    // Makes the missing parents too.
    EXPECT_TRUE(filelib::mkdir(base + "/a/b/c"));
    ASSERT_TRUE(engine::files::writeFile(base + "/a/b/c/x.txt", "x"));
    ASSERT_TRUE(engine::files::writeFile(base + "/a/y.txt", "y"));
    std::vector<std::string> seen;
    // Visits files at every depth and does not report the folders; cutting off `base` keeps the
    // expected paths short.
    filelib::walkDir(base + "/a", [&](const std::string& p) { seen.push_back(p.substr(base.size())); });
    EXPECT_EQ(seen, (std::vector<std::string>{"/a/b/c/x.txt", "/a/y.txt"}));
    EXPECT_TRUE(filelib::copyDir(base + "/a", base + "/copy"));
    EXPECT_TRUE(filelib::isFileExist(base + "/copy/b/c/x.txt"));
    EXPECT_FALSE(filelib::copyFile(base + "/none", base + "/z"));
    ASSERT_TRUE(engine::files::writeFile(base + "/copy/y.txt", "changed"));
    // Returns true although the existing target is left alone, so true does not mean that the
    // contents are now equal.
    EXPECT_TRUE(filelib::copyFile(base + "/a/y.txt", base + "/copy/y.txt"));  // kept without overwrite
    EXPECT_EQ(engine::files::readFile(base + "/copy/y.txt"), "changed");
    EXPECT_TRUE(filelib::copyFile(base + "/a/y.txt", base + "/copy/y.txt", true));
    EXPECT_EQ(engine::files::readFile(base + "/copy/y.txt"), "y");
    // Refused first, so that the folder is still there for the call that succeeds.
    EXPECT_FALSE(filelib::removeDir(base + "/a"));  // no trailing "/"
    EXPECT_TRUE(filelib::removeDir(base + "/a/"));
    EXPECT_FALSE(filelib::isFileExist(base + "/a/y.txt"));
    // Empty parts are kept, both between two separators and after the last one.
    EXPECT_EQ(filelib::split("a//b/", "/"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(filelib::getFileNameAndExt("/x/y/icon12.png"), std::make_pair(std::string("icon12"), std::string("png")));
    // Keeps the trailing '/', the form removeDir asks for.
    EXPECT_EQ(filelib::getFileParentDir("/x/y/icon12.png"), "/x/y/");
    // The space in the name makes it no match, which gives nullopt instead of a partial result.
    EXPECT_EQ(filelib::getFileNameAndExt("/x/y/bad name.png"), std::nullopt);
}
