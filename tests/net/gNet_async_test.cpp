// The asynchronous road: outside the queue, hmVer -999, no box, no overlay of its own, and
// an overlay put up by the queue stays up.
#include <gtest/gtest.h>

#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// The acknowledgement writes through the raw pointer it captures, so the vector must outlive each
// advance of the loop that can deliver an answer. isAsyn sits inside data, so it picks the road
// and also travels to the server, as the first test reads back.
client::NetRequest asyncRequest(const std::string& cmd, std::vector<json>* acks) {
    client::NetRequest r;
    r.data = {{"cmd", cmd}, {"isAsyn", 1}};
    r.ackFunc = [acks](const json& reply) { acks->push_back(reply); };
    return r;
}

TEST(AsyncRoad, GoesOutBesideTheQueueWithHmVerMinus999) {
    NetWorld w;
    w.record.hmVer = 12;
    // Held back, the fake answers nothing by itself. The queued request therefore stays in flight,
    // and the asynchronous one has something to overtake.
    w.http->hold();
    w.net->call(w.request("180100"));
    std::vector<json> acks;
    w.net->call(asyncRequest("0001_CT", &acks));
    ASSERT_EQ(w.http->requests().size(), 2u);  // not queued behind the one in flight
    json sent = w.sent(w.http->requests()[1]);
    EXPECT_EQ(sent["hmVer"], -999);
    EXPECT_EQ(sent["isAsyn"], 1);
    EXPECT_EQ(sent["session"], "sess-1");
    EXPECT_EQ(w.http->requests()[1].url, kChatUrl);
    // The record's 12 goes out with the queued request, so -999 belongs to the asynchronous
    // envelope and does not come from the player record.
    EXPECT_EQ(w.sent(w.http->requests()[0])["hmVer"], 12);
}

TEST(AsyncRoad, AnswerLeavesTheQueuesOverlayAlone) {
    NetWorld w;
    w.http->hold();
    w.net->call(w.request("180100"));
    std::vector<json> acks;
    w.net->call(asyncRequest("0001_CT", &acks));
    ASSERT_TRUE(w.loadingShown());
    // Index 1 is the asynchronous request. Index 0, the queued one, is left unanswered on purpose,
    // which is why the overlay and busy() must survive.
    w.http->respond(w.http->requests()[1].id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    EXPECT_EQ(acks.size(), 1u);
    EXPECT_TRUE(w.loadingShown());  // the queued request is still in flight
    EXPECT_TRUE(w.net->busy());
}

struct AsyncCase {
    const char* name;
    std::optional<json> reply;  // nothing: a transport error
    std::string rawAnswer;      // used when the reply is null json
    size_t acks;
    // Expected on the record afterwards; it stays 0 where the answer carries no uBase.
    int64_t allianceID;
};

class AsyncAnswers : public ::testing::TestWithParam<AsyncCase> {};

TEST_P(AsyncAnswers, NeverShowABoxAndApplyUBaseWhateverTheStat) {
    const AsyncCase& c = GetParam();
    NetWorld w;
    // Starting from 3 makes both outcomes visible: an answer of whatever quality, even garbage,
    // sets the count to 0, while a transport error leaves it at 3 instead of raising it to 4.
    w.runtime->data.callNetError = 3;
    w.record.hmVer = 12;
    w.record.ver = 100;
    // An empty optional and a null json are different cases here. std::nullopt queues a transport
    // error, json() sends rawAnswer as it stands, and anything else is sent as a proper reply.
    if (!c.reply) {
        w.http->queueError(kChatUrl);
    } else if (c.reply->is_null()) {
        w.http->queueReply(kChatUrl, engine::FakeHttp::ok(c.rawAnswer));
    } else {
        w.reply(kChatUrl, *c.reply);
    }
    std::vector<json> acks;
    w.net->call(asyncRequest("0001_CT", &acks));
    w.te->advance(1);
    EXPECT_EQ(w.box(), nullptr);
    EXPECT_EQ(acks.size(), c.acks);
    EXPECT_EQ(w.record.alliance.allianceID, c.allianceID);
    EXPECT_EQ(w.runtime->data.callNetError, c.reply ? 0 : 3);
    // hmVer, ver and docUpdate of such replies are not looked at.
    EXPECT_EQ(w.record.hmVer, 12);
    // The verAndDocUpdate case answers ver 5 against the 100 held here. On the queue a changed ver
    // brings up a box and withholds the acknowledgement; here the reply is acknowledged.
    EXPECT_EQ(w.record.ver, 100);
    EXPECT_TRUE(w.storage->data["CommonConfig"].is_object());
}

// failingStat carries the point of the suite: its uBase {7, 3} still sets allianceID to 7 although
// stat 0 withholds the acknowledgement.
INSTANTIATE_TEST_SUITE_P(
    Transport, AsyncAnswers,
    ::testing::Values(AsyncCase{"success", json{{"stat", 1}, {"uBase", {9, 1}}, {"hmVer", 50}}, "", 1, 9},
                      AsyncCase{"failingStat", json{{"stat", 0}, {"uBase", {7, 3}}}, "", 0, 7},
                      AsyncCase{"minus6", json{{"stat", -6}}, "", 0, 0},
                      AsyncCase{"verAndDocUpdate", json{{"stat", 1}, {"ver", 5}, {"docUpdate", 1}}, "", 1, 0},
                      AsyncCase{"notJson", json(), "garbage", 0, 0}, AsyncCase{"transportError", std::nullopt, "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsyncRoad, RecordThatSendsNothingAcksAfterTenMilliseconds) {
    NetWorld w;
    std::vector<json> acks;
    auto r = asyncRequest("0001_CT", &acks);
    r.isSend = false;
    w.net->call(r);
    // One millisecond short of the delay; the next advance by 1 reaches 10 and must deliver. The
    // acknowledgement then gets null json, as there was no reply to hand over.
    w.te->advance(9);
    EXPECT_TRUE(acks.empty());
    w.te->advance(1);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_TRUE(acks[0].is_null());
    EXPECT_TRUE(w.http->requests().empty());
    EXPECT_FALSE(w.loadingShown());
}

TEST(AsyncRoad, TransportErrorAndBadAnswerArePrintedInADebugBuild) {
    NetWorld w(1);
    w.http->queueError(kChatUrl);
    w.http->queueReply(kChatUrl, engine::FakeHttp::ok("garbage"));
    std::vector<json> acks;
    w.net->call(asyncRequest("0001_CT", &acks));
    w.net->call(asyncRequest("0001_CT", &acks));
    w.te->advance(1);
    // Compares line endings, so whatever the log writes in front of a message does not matter. The
    // size check comes first because the unsigned subtraction would wrap for a line shorter than
    // the tail.
    auto has = [&](const std::string& tail) {
        for (const auto& l : w.te->logLines)
            if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has("服务器连接失败"));
    EXPECT_TRUE(has("数据异常"));
    EXPECT_TRUE(acks.empty());
}

}  // namespace
