// Endpoint choice by the code's suffix, the body forms, answer decoding and the banners.
#include <gtest/gtest.h>

#include "client/tools/netModule.hpp"
#include "engine/crypto.hpp"
#include "harness/caseName.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// One row of the endpoint table: a command code, the URL its request must go to, and which
// identity field the body must carry. In the rows below exactly one of the two flags is true:
// userID for the record URL, guid for the others.
struct EndpointCase {
    const char* cmd;
    const char* url;
    bool hasGuid;
    bool hasUserID;
};

class EndpointChoice : public ::testing::TestWithParam<EndpointCase> {};

// Sends one command through a fresh NetWorld and inspects what reached the scripted back end. No
// reply is queued and no time is advanced, so the request has to be recorded inside call() itself.
TEST_P(EndpointChoice, BySuffix) {
    const EndpointCase& c = GetParam();
    NetWorld w;
    w.net->call(w.request(c.cmd));
    ASSERT_EQ(w.http->requests().size(), 1u);
    EXPECT_EQ(w.http->last()->url, c.url);
    json sent = w.sent(*w.http->last());
    EXPECT_EQ(sent.contains("guid"), c.hasGuid);
    EXPECT_EQ(sent.contains("userID"), c.hasUserID);
    if (c.hasUserID) {
        // 517 is the id the NetWorld constructor puts into the player record, so this shows the
        // field is filled from the record and not from the command.
        EXPECT_EQ(sent["userID"], 517);
    }
    EXPECT_EQ(sent["session"], "sess-1");
}

// The suffix must match as a whole. "0001_R_CT" has the suffix "R_CT", which is neither "R" nor
// "CT", so it goes to the server URL just like a code with no suffix or with the unknown "X".
INSTANTIATE_TEST_SUITE_P(Codes, EndpointChoice,
                         ::testing::Values(EndpointCase{"000003_R", kRecUrl, false, true},
                                           EndpointCase{"0002_CT", kChatUrl, true, false},
                                           EndpointCase{"180100", kSerUrl, true, false},
                                           EndpointCase{"180100_X", kSerUrl, true, false},
                                           EndpointCase{"0001_R_CT", kSerUrl, true, false}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return testing_harness::caseName(c.cmd);
                         });

TEST(NetModule, SuffixIsTheTextAfterTheFirstUnderscore) {
    EXPECT_EQ(client::netModule::suffix("000003_R"), "R");
    EXPECT_EQ(client::netModule::suffix("0001_CT"), "CT");
    EXPECT_EQ(client::netModule::suffix("180100"), "");
    // The split is at the first underscore and later ones stay in the suffix; a split at the last
    // one would give "c" here.
    EXPECT_EQ(client::netModule::suffix("a_b_c"), "b_c");
    EXPECT_EQ(client::netModule::suffix(""), "");
}

TEST(NetModule, PlainBridgeSendsLightJsonAndReadsPlainReplies) {
    client::Liblua bridge;
    bridge.isLight = true;
    json cmd = {{"cmd", "180100"}, {"name", "张三"}};
    EXPECT_EQ(client::netModule::body(cmd, bridge), "light=" + cmd.dump());
    auto r = client::netModule::decodeReply(R"({"stat":1,"msg":"好"})", bridge);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["msg"], "好");
}

TEST(NetModule, CipherBodyIsShadeAndTheBridgeTurnsItBack) {
    client::Liblua bridge;
    json cmd = {{"cmd", "180100"}, {"name", "张三"}};
    std::string body = client::netModule::body(cmd, bridge);
    // rfind with position 0 is a starts-with test. The prefix has six characters, which is why
    // substr(6) below yields the bare cipher text.
    ASSERT_EQ(body.rfind("shade=", 0), 0u);
    const std::string text = body.substr(6);
    // Only form-safe characters: base64url without padding.
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(bridge.unaes(text), cmd.dump());
    EXPECT_NE(client::netModule::body(cmd, bridge), body);  // a fresh nonce each time
}

TEST(NetModule, BothBodyFormsWriteWholeNumbersAsIntegers) {
    client::Liblua bridge;
    // dump() alone would write 3.0 as "3.0". The body has to turn whole floats into integers,
    // inside lists as well, and leave 1.5 as it is.
    const json cmd = {{"cmd", "180100"}, {"gameID", 0.0}, {"id", 3.0}, {"rate", 1.5}, {"ids", {1.0, 2.0}}};
    const std::string want = R"({"cmd":"180100","gameID":0,"id":3,"ids":[1,2],"rate":1.5})";
    EXPECT_EQ(bridge.unaes(client::netModule::body(cmd, bridge).substr(6)), want);
    bridge.isLight = true;
    EXPECT_EQ(client::netModule::body(cmd, bridge), "light=" + std::string(want));
}

TEST(NetModule, GameCommandGoesOutWithIntegerIds) {
    NetWorld w;
    auto r = w.request("180100");
    r.data["id"] = 12.0;
    r.data["num"] = 1.5;
    w.net->call(r);
    ASSERT_EQ(w.http->requests().size(), 1u);
    const std::string text = *w.bridge.unaes(w.http->last()->body.substr(6));
    // The comma after 12 matters: it would not follow directly if the number had gone out as 12.0.
    EXPECT_NE(text.find(R"("id":12,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("num":1.5)"), std::string::npos) << text;
    EXPECT_EQ(text.find(".0"), std::string::npos) << text;
}

// Decoding has to pass three steps: the text deciphers under the bridge's key, the result parses
// as JSON, and the JSON is an object. A failure at any step gives an empty result, not an
// exception.
TEST(NetModule, AnswersThatAreNotAJsonObjectDecodeToNothing) {
    client::Liblua bridge;
    client::Liblua other(engine::crypto::hexEncode(engine::crypto::randomBytes(32)));  // another build's key
    const std::string good = bridge.aes(R"({"stat":1})");
    EXPECT_TRUE(client::netModule::decodeReply(good, bridge));
    // In order: nothing at all, plain JSON where cipher text is expected, enciphered text that is
    // no JSON, a list, a number, an object under another key, a good answer short of its last
    // character, and characters outside base64url.
    for (const std::string& bad : {std::string(), std::string("{\"stat\":1}"), bridge.aes("not json"),
                                   bridge.aes("[1]"), bridge.aes("3"), other.aes(R"({"stat":1})"),
                                   good.substr(0, good.size() - 1), std::string("%%%")}) {
        EXPECT_FALSE(client::netModule::decodeReply(bad, bridge)) << bad;
    }
}

// The filling is 80 minus the text, and an odd rest puts the extra character on the right. " REQ:
// 180100 " has 13 characters, leaving 67, split 33 and 34; " RES: 000003_R " has 15, leaving 65,
// split 32 and 33.
TEST(NetModule, BannersAreEightyCharactersWide) {
    EXPECT_EQ(client::netModule::tipLine("180100", 1),
              std::string(33, '=') + " REQ: 180100 " + std::string(34, '='));
    EXPECT_EQ(client::netModule::tipLine("000003_R", 2),
              std::string(32, '-') + " RES: 000003_R " + std::string(33, '-'));
    for (const char* code : {"", "1", "LoginVerify", "0001_CT"}) {
        EXPECT_EQ(client::netModule::tipLine(code, 1).size(), 80u) << code;
    }
    // With 90 characters the text alone is 97 wide. It is then neither cut nor filled, so the
    // width must not go negative when the filling is computed.
    const std::string longCode(90, 'x');
    EXPECT_EQ(client::netModule::tipLine(longCode, 1), " REQ: " + longCode + " ");
}

TEST(NetModule, WithoutABackEndTheRequestFailsAsATransportError) {
    NetWorld w;
    w.e().http.reset();
    // The world's own pointer refers to the back end just released, so it is cleared along with
    // it.
    w.http = nullptr;
    w.net->call(w.request("180100"));
    EXPECT_EQ(w.box(), nullptr);  // not inside the call
    w.te->advance(1);
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"网络连接失败!"});
}

}  // namespace
