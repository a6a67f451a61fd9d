// The program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/appArgs.hpp"

namespace {

using client::parseAppArgs;

// Checks that parseAppArgs turns a command line into either a set of arguments or an error. An
// option not given stays unset rather than receiving a default here, so the module that uses it
// can choose its own.
TEST(AppArgs, NothingGivenLeavesEveryDefaultToItsModule) {
    auto r = parseAppArgs(std::vector<std::string>{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.args.headless);
    EXPECT_FALSE(r.args.timeMs);
    EXPECT_FALSE(r.args.lineUrl);
    EXPECT_FALSE(r.args.canPrint);
    EXPECT_FALSE(r.args.platform);
    EXPECT_TRUE(r.args.dumpFile.empty());
}

TEST(AppArgs, EveryFlagIsRead) {
    // Values are given both as the next word and after an equals sign; the two forms may be mixed.
    auto r = parseAppArgs(std::vector<std::string>{
        "--headless", "--time-ms", "1500", "--documents", "/d", "--resources=/r", "--snapshot", "s.png", "--dump",
        "t.jsonl", "--line-url", "http://127.0.0.1:9/x", "--can-print", "1", "--is-our-sdk=0", "--test-net", "1",
        "--test-pay", "0", "--platform", "android"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& a = r.args;
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.timeMs, 1500);
    EXPECT_EQ(a.documentsDir, "/d");
    EXPECT_EQ(a.resourcesDir, "/r");
    EXPECT_EQ(a.snapshotFile, "s.png");
    EXPECT_EQ(a.dumpFile, "t.jsonl");
    EXPECT_EQ(a.lineUrl, "http://127.0.0.1:9/x");
    EXPECT_EQ(a.canPrint, true);
    // Compared with false, because an option that was not given also tests as false.
    EXPECT_EQ(a.isOurSdk, false);
    EXPECT_EQ(a.testNet, true);
    EXPECT_EQ(a.testPay, false);
    EXPECT_EQ(a.platform, "android");
    EXPECT_TRUE(parseAppArgs(std::vector<std::string>{"--help"}).args.help);
}

TEST(AppArgs, BadCommandLinesGiveOneLineErrors) {
    // Covers unknown and stray words, missing or empty values, times that are negative, malformed
    // or too large, switches other than 0 and 1, and a value on a flag that takes none.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"positional"},
        {"--time-ms"},
        {"--time-ms", "soon"},
        {"--time-ms", "-5"},
        {"--time-ms", "12x"},
        {"--time-ms", "99999999999999999999999"},
        {"--can-print", "yes"},
        {"--test-net", "2"},
        {"--test-pay="},
        {"--platform", ""},
        {"--dump"},
        {"--headless=1"},
    };
    for (const auto& argv : bad) {
        auto r = parseAppArgs(argv);
        EXPECT_FALSE(r.ok()) << argv[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(AppArgs, ArgvFormSkipsTheProgramName) {
    // The first word is skipped; read as an argument it would be refused as a positional. Zero is
    // a valid time.
    const char* argv[] = {"client", "--time-ms", "0"};
    auto r = parseAppArgs(3, argv);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.args.timeMs, 0);
}

}  // namespace
