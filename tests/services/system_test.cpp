/*
 * Checks engine::System on a desktop: the device id, the names it reports, opening URLs, exit
 * requests and the pasteboard. Most device id tests point the documents folder and the list of
 * machine id files at a TempDir, so that what they read and store is their own. An id comes from
 * the first usable machine id file, or else from a random id kept in the documents folder. The URL
 * tests cover both recording a URL and starting a real child process, found through PATH.
 */
#include "engine/system.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/files.hpp"
#include "services/temp_dir.hpp"

using namespace engine;
using services_test::TempDir;
namespace fs = std::filesystem;

namespace {

SystemOptions optionsIn(const TempDir& tmp, std::vector<std::string> idFiles) {
    SystemOptions o;
    o.documentsDir = tmp / "docs";
    o.machineIdFiles = std::move(idFiles);
    return o;
}

// Upper-case digits fail the check too, so an id has exactly one accepted spelling.
bool isHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST(System, DeviceIdFromTheMachineIdIsAppSpecific) {
    TempDir tmp;
    const std::string raw = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(files::writeFile(tmp / "machine-id", raw + "\n"));
    // The first path does not exist, which shows that the search moves on to the next file in the
    // list.
    System a(optionsIn(tmp, {tmp / "absent", tmp / "machine-id"}));
    std::string id = a.deviceId();
    EXPECT_TRUE(isHex32(id)) << id;
    EXPECT_NE(id, raw);  // the raw machine id is never handed out
    EXPECT_EQ(a.deviceId(), id);
    // A second System with a different list but the same id file must agree, so the id depends on
    // the file's content and not on the object or the list.
    System b(optionsIn(tmp, {tmp / "machine-id"}));
    EXPECT_EQ(b.deviceId(), id);  // stable
    auto o = optionsIn(tmp, {tmp / "machine-id"});
    // With the same machine id, a changed appName alone must change the result.
    o.appName = "another app";
    System c(o);
    EXPECT_NE(c.deviceId(), id);
    // A usable machine id leaves nothing on disk; the .device_id file belongs to the fallback
    // only.
    EXPECT_FALSE(fs::exists(tmp / "docs/.device_id"));
}

TEST(System, DeviceIdFallsBackToAStoredRandomId) {
    TempDir tmp;
    // This file can be read but holds no id, so it must be passed over just like the absent one.
    ASSERT_TRUE(files::writeFile(tmp / "bad-id", "uninitialized\n"));
    System a(optionsIn(tmp, {tmp / "absent", tmp / "bad-id"}));
    std::string id = a.deviceId();
    EXPECT_TRUE(isHex32(id)) << id;
    EXPECT_TRUE(fs::exists(tmp / "docs/.device_id"));
    // With no machine id files at all, b can match a only by reading the .device_id file that a
    // stored in the shared docs folder.
    System b(optionsIn(tmp, {}));
    EXPECT_EQ(b.deviceId(), id);
    // A different documents folder has no stored id, so c has to make its own.
    TempDir other;
    System c(optionsIn(other, {}));
    EXPECT_NE(c.deviceId(), id);
}

TEST(System, RealMachineDeviceIdLooksRight) {
    System s;
    TempDir tmp;
    // Set before deviceId is called, so that an id stored by the fallback would land in the
    // temporary folder.
    s.options.documentsDir = tmp.path();
    EXPECT_TRUE(isHex32(s.deviceId()));
}

TEST(System, Names) {
    System s;
    EXPECT_EQ(s.model(), "Desktop");
    EXPECT_EQ(s.platformName(), "desktop");
    s.setPlatformName("android");
    EXPECT_EQ(s.platformName(), "android");
    EXPECT_FALSE(s.platformVersion().empty());
    EXPECT_NE(s.platformVersion(), "unknown");
    EXPECT_FALSE(s.isSimulator());
    s.setSimulator(true);
    EXPECT_TRUE(s.isSimulator());
    SystemOptions o;
    o.appName = "court";
    o.appVersion = "2.3.4";
    System t(o);
    EXPECT_EQ(t.appName(), "court");
    EXPECT_EQ(t.appVersion(), "2.3.4");
}

TEST(System, OpenUrlRecordsOnlyWebUrlsHeadless) {
    System s;
    EXPECT_TRUE(s.openURL("https://example.com/page?a=1&b=2"));
    // The scheme is matched without regard to case, and the URL is recorded as it was given, not
    // lower-cased.
    EXPECT_TRUE(s.openURL("HTTP://example.com"));
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b",
                            "-https://x", "https://x\n", "mailto:a@b", "xdg-open", "ftp://x"}) {
        // A refused URL returns false and leaves no entry, so the list checked below holds just
        // the two accepted ones, in call order.
        EXPECT_FALSE(s.openURL(bad)) << bad;
    }
    EXPECT_EQ(s.openedURLs(), (std::vector<std::string>{"https://example.com/page?a=1&b=2", "HTTP://example.com"}));
}

TEST(System, OpenUrlSpawnsXdgOpenWithOneArgumentAndNoShell) {
    TempDir tmp;
    // A stand-in xdg-open on PATH that writes its arguments, one per line.
    const std::string script = tmp / "xdg-open";
    // The script writes to a temporary name and then renames it, so the waiting loop below cannot
    // see a half-written file. Run through PATH, $0 is the script's full path, which puts the
    // output next to it.
    ASSERT_TRUE(files::writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                                         "mv \"$0.args.tmp\" \"$0.args\"\n"));
    // Without the execute bit the search along PATH would not run this file.
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (tmp.path() + ":" + saved).c_str(), 1);

    SystemOptions o;
    o.launchUrls = true;
    System s(o);
    // Holds a command substitution, backquotes, a semicolon, an ampersand, quotes and a pipe, each
    // of which a shell would act on.
    const std::string url = "https://example.com/?q=$(touch%20pwned);`id`&x='\"|";
    EXPECT_TRUE(s.openURL(url));
    ::setenv("PATH", saved.c_str(), 1);

    // The child runs on its own schedule, so the test polls for its output for up to 20 seconds.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(script + ".args") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // One line equal to the URL proves a single argument, passed unchanged; a split URL would give
    // several lines.
    EXPECT_EQ(files::readFile(script + ".args").value_or("<none>"), url + "\n");
    // If a shell had run the touch command, its file would most likely appear in the working
    // directory.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(tmp / "pwned"));
    s.poll();
}

TEST(System, ExitRequest) {
    System s;
    int calls = 0;
    s.onExitRequest = [&] { ++calls; };
    EXPECT_FALSE(s.exitRequested());
    s.requestExit();
    EXPECT_TRUE(s.exitRequested());
    // The count is read right after requestExit, so the callback has to run inside that call.
    EXPECT_EQ(calls, 1);
}

TEST(System, PasteboardInMemoryWithoutAWindow) {
    System s;
    s.setUseSdlClipboard(false);
    // Before the first copy there is no value at all, which differs from the empty string that a
    // copy of "" gives back below.
    EXPECT_FALSE(s.paste());
    s.copy("invite code 42");
    EXPECT_EQ(s.paste().value(), "invite code 42");
    s.copy("");
    EXPECT_EQ(s.paste().value(), "");
    System t;  // SDL's video is not up in tests: the in-memory pasteboard too
    t.copy("x");
    EXPECT_EQ(t.paste().value(), "x");
}
