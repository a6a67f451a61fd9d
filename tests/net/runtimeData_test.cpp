// The runtime state: its start from the save file, the sound switch, the route-data
// accessors and the device ids.
#include <gtest/gtest.h>

#include "client/data/saveCodec.hpp"
#include "engine/files.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// The first value is read back below as deviceID, and as idfa while the bridge offers nothing
// better; the third is read back as deviceOS.
const client::RuntimeData::Platform kPlatform{"dev-1", "Desktop", "desktop", "Linux 6.1", "client"};

// Covers the late wiring: the state is constructed without storage, which is attached afterwards.
// The volume hook is set before init() so that the call made during the start is recorded.
TEST(RuntimeData, WithoutASaveFileSoundIsOnAreaEmptyAndStartingWritesTheSave) {
    testing_harness::TestEngine te;
    client::Liblua bridge;
    client::StorageData storage(te.e(), bridge);
    storage.init();
    std::vector<double> volumes;
    client::RuntimeData rt(kPlatform, {}, &bridge, nullptr);
    rt.setMasterVolume = [&](double v) { volumes.push_back(v); };
    rt.attachStorage(&storage);
    rt.init();
    EXPECT_TRUE(rt.data.soundOpen);
    EXPECT_TRUE(rt.data.areaType.is_null());
    EXPECT_EQ(volumes, std::vector<double>{1});
    auto content = engine::files::read(te.e().paths, "data.json", engine::BaseDir::Documents);
    ASSERT_TRUE(content);
    // The bytes are not compared, because the save is enciphered with a fresh nonce and differs
    // from run to run.
    EXPECT_FALSE(content->empty());
    EXPECT_EQ(rt.data.ver, 100);
    EXPECT_EQ(rt.data.sVersion, "V1.0.0");
    EXPECT_EQ(rt.data.deviceOS, "desktop");
    EXPECT_FALSE(rt.data.isInGame);
}

// Here the storage is passed to the constructor, so both values must be in place beforehand; they
// are read during construction, without init().
TEST(RuntimeData, SoundSwitchAndLastAreaComeFromTheSaveFile) {
    testing_harness::TestEngine te;
    client::Liblua bridge;
    client::StorageData storage(te.e(), bridge);
    storage.init();
    storage.data["Application"]["soundOpen"] = false;
    storage.saveLastArea(4);
    std::vector<double> volumes;
    client::RuntimeData rt(kPlatform, {0, 0, 1, 1}, &bridge, &storage);
    EXPECT_FALSE(rt.data.soundOpen);
    EXPECT_EQ(rt.data.areaType, 4);
    EXPECT_EQ(rt.data.canPrint, 1);
    EXPECT_EQ(rt.data.isOurSDK, 1);
    rt.setMasterVolume = [&](double v) { volumes.push_back(v); };
    // One call has two effects: the volume goes to 1 and the switch is written back into the
    // storage table, where it was false.
    rt.setSoundOpen(true);
    EXPECT_EQ(volumes, std::vector<double>{1});
    EXPECT_EQ(storage.data["Application"]["soundOpen"], true);
}

// The device id is asked for during construction, so a new object is built after each change of
// the hook. An all-zero answer counts as no id, and deviceID keeps the platform's value even when
// idfa is replaced.
TEST(RuntimeData, BridgeDeviceIdReplacesIdfaUnlessItIsAllZeros) {
    client::Liblua bridge;
    client::RuntimeData none(kPlatform, {}, &bridge, nullptr);
    EXPECT_EQ(none.data.idfa, "dev-1");
    bridge.getDeviceID = [] { return std::string(client::Liblua::kNoDeviceID); };
    client::RuntimeData zeros(kPlatform, {}, &bridge, nullptr);
    EXPECT_EQ(zeros.data.idfa, "dev-1");
    bridge.getDeviceID = [] { return std::string("ABCD-1"); };
    client::RuntimeData real(kPlatform, {}, &bridge, nullptr);
    EXPECT_EQ(real.data.idfa, "ABCD-1");
    EXPECT_EQ(real.data.deviceID, "dev-1");
}

// The area number and the URL entry are set separately. The number is stored whatever the route
// data holds, while the entry changes only when the area is found there.
TEST(RuntimeData, SetAreaTypeKeepsTheEntryWhenTheAreaIsMissing) {
    client::RuntimeData rt(kPlatform, {}, nullptr, nullptr);
    rt.setAreaType(3);  // no route data yet
    EXPECT_EQ(rt.data.areaType, 3);
    EXPECT_TRUE(rt.data.areaUrlData.is_null());
    rt.data.routeData = routeData();
    rt.setAreaType("4");  // compared as text
    EXPECT_EQ(rt.data.areaUrlData["name"], "四区");
    // After this call the two disagree: areaType is 9 while areaUrlData still describes area 4.
    rt.setAreaType(9);
    EXPECT_EQ(rt.data.areaType, 9);
    EXPECT_EQ(rt.data.areaUrlData["name"], "四区");
    // Without an argument the lookup uses the current area, now 9, which the route data lacks.
    // With an argument it is independent of the current area.
    EXPECT_TRUE(rt.getAreaConfig().is_null());
    EXPECT_EQ(rt.getAreaConfig(3)["ser_Url"], kSerUrl);
}

// The result is 0 when the channel is in the except list and 1 otherwise. The bridge's number 200
// matches the text "200", and further down the text "100" matches the number 100.
TEST(RuntimeData, ChannelOpenComparesChannelIdsAsText) {
    client::Liblua bridge;  // channel 200 on the desktop
    client::RuntimeData rt(kPlatform, {}, &bridge, nullptr);
    EXPECT_EQ(rt.getChannelOpen(), 1);  // no route data: an empty list
    rt.data.routeData = {{"other", {{"exceptChannel", {"100", "200"}}}}};
    EXPECT_EQ(rt.getChannelOpen(), 0);
    rt.data.routeData = {{"other", {{"exceptChannel", {100}}}}};
    EXPECT_EQ(rt.getChannelOpen(), 1);
    // Setting this hook overrides the channel of the bridge, so the same list that let 200 through
    // now excludes the client.
    rt.channel = [] { return json("100"); };
    EXPECT_EQ(rt.getChannelOpen(), 0);
}

TEST(RuntimeData, ContactLinesAndOtherSettings) {
    client::RuntimeData rt(kPlatform, {}, nullptr, nullptr);
    EXPECT_EQ(rt.getIsOpenContantUS(), 0);
    EXPECT_TRUE(rt.getContantUS().empty());
    EXPECT_TRUE(rt.getOtherState().is_null());
    rt.data.routeData = {{"other",
                          {{"cont", "QQ群：123#客服：456#"}, {"cont_o", "1"}, {"state", 2}, {"basecount", 1000},
                           {"chatUrl", kChatUrl}, {"noticeUrl_m", "http://n.test"}}}};
    // The text is split at each '#', and the one at the end produces a last, empty line that
    // callers have to expect.
    EXPECT_EQ(rt.getContantUS(), (std::vector<std::string>{"QQ群：123", "客服：456", ""}));
    // The setting arrives as the text "1" but is returned as a number.
    EXPECT_EQ(rt.getIsOpenContantUS(), 1);
    EXPECT_EQ(rt.getOtherState(), 2);
    EXPECT_EQ(rt.getAreaTypeBaseCount(), 1000);
    EXPECT_EQ(rt.getChatUrl(), kChatUrl);
    EXPECT_EQ(rt.getNoticeUrl(), "http://n.test");
}

TEST(Liblua, CipherRoundTripsAndOwnAccountIds) {
    client::Liblua bridge;
    ASSERT_TRUE(bridge.hasKey());
    const std::string text = R"({"cmd":"180100","name":"张三"})";
    std::string c = bridge.aes(text);
    EXPECT_EQ(bridge.unaes(c), text);
    // A single extra character has to make deciphering fail as a whole; it must not return the
    // readable part.
    EXPECT_FALSE(bridge.unaes(c + "A"));
    // Both functions hand the text back unchanged here, so callers may use them in pairs without
    // any packing taking place.
    EXPECT_EQ(client::Liblua::gzip("abc"), "abc");
    EXPECT_EQ(client::Liblua::ungzip("abc"), "abc");
    EXPECT_EQ(bridge.getGameID(), 0);
    EXPECT_EQ(bridge.getChannelID(), 200);
    // Too short to be a key. The bridge then exists without one: enciphering gives an empty string
    // and deciphering gives nothing, so callers can check hasKey() beforehand.
    client::Liblua badKey("1234");
    EXPECT_FALSE(badKey.hasKey());
    EXPECT_EQ(badKey.aes(text), "");
    EXPECT_FALSE(badKey.unaes(c));
}

}  // namespace
