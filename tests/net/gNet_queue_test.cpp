// The queue of the transport: one request in flight, the envelope, the hand-over to the
// next record before the acknowledgement, records that send nothing, the count of
// transport errors, and the `ver`, `hmVer` and `uBase` of replies.
#include <gtest/gtest.h>

#include "net/netWorld.hpp"

using namespace net_test;

namespace {

TEST(Queue, SecondCallGoesOutAfterTheFirstSuccessAndBeforeItsAck) {
    NetWorld w;
    std::vector<std::string> events;
    auto a = w.request("180100");
    a.ackFunc = [&](const json& r) {
        // Notes how many requests had gone out when the acknowledgement ran. "ack1:2" means the
        // second was already sent; the opposite order would give "ack1:1".
        events.push_back("ack1:" + std::to_string(w.http->requests().size()));
        EXPECT_EQ(r["value"], 1);
    };
    auto b = w.request("180101");
    b.ackFunc = [&](const json&) { events.push_back("ack2"); };
    w.net->call(a);
    w.net->call(b);
    ASSERT_EQ(w.http->requests().size(), 1u);  // the second waits
    // Counts the records behind the one in flight, not that one itself: two calls give 1.
    EXPECT_EQ(w.net->waiting(), 1u);
    // The id is kept by value, since the list of requests grows as soon as this answer lets the
    // second one out.
    int first = w.http->requests()[0].id;
    w.http->respond(first, engine::FakeHttp::ok(w.encode({{"stat", 1}, {"value", 1}})));
    w.te->advance(1);
    // The second was sent before the first's acknowledgement ran.
    EXPECT_EQ(events, std::vector<std::string>{"ack1:2"});
    ASSERT_EQ(w.http->requests().size(), 2u);
    EXPECT_EQ(w.sentCmds(), (std::vector<std::string>{"180100", "180101"}));
    w.http->respond(w.http->requests()[1].id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ack1:2", "ack2"}));
    EXPECT_FALSE(w.net->busy());
}

TEST(Queue, RequestMadeInsideAnAckWaitsBehindTheOneJustSent) {
    NetWorld w;
    std::vector<std::string> acks;
    auto a = w.request("180100", &acks);
    // By the time this runs, 180101 has already been sent in place of 180100. The call made here
    // therefore finds the queue busy, and 180102 has to wait for the next success.
    a.ackFunc = [&](const json&) {
        acks.push_back("180100");
        w.net->call(w.request("180102", &acks));
    };
    w.net->call(a);
    w.net->call(w.request("180101", &acks));
    w.http->respond(w.http->requests()[0].id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    // 180102 is absent although its call has been made, because 180101 is still unanswered.
    ASSERT_EQ(w.sentCmds(), (std::vector<std::string>{"180100", "180101"}));
    w.http->respond(w.http->requests()[1].id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    EXPECT_EQ(w.sentCmds(), (std::vector<std::string>{"180100", "180101", "180102"}));
}

TEST(Queue, EnvelopeIsWrittenJustBeforeSending) {
    NetWorld w;
    w.record.hmVer = 12;
    // The server time is set first and the clock runs afterwards: 3500 ms add 3 whole seconds, the
    // half is dropped, and cTime becomes 5000 + 3 = 5003.
    w.timelib->setServerTime(5000);
    w.te->advance(3500);  // 3 whole seconds of uptime
    auto r = w.request("180100");
    // The envelope wins over the caller: this value is overwritten with the record's session,
    // while propID passes through untouched.
    r.data["session"] = "caller's";
    r.data["propID"] = 9;
    w.net->call(r);
    json sent = w.sent(*w.http->last());
    EXPECT_EQ(sent["cmd"], "180100");
    EXPECT_EQ(sent["propID"], 9);
    EXPECT_EQ(sent["session"], "sess-1");
    EXPECT_EQ(sent["hmVer"], 12);
    EXPECT_EQ(sent["guid"], "guid-1");
    EXPECT_EQ(sent["cTime"], 5003);
    EXPECT_EQ(w.http->last()->method, "POST");
    EXPECT_TRUE(w.http->last()->headers.empty());
    EXPECT_EQ(w.http->last()->body.rfind("shade=", 0), 0u);
}

TEST(Queue, BeforeLoginTheEnvelopeHasEmptySessionAndHmVerZero) {
    NetWorld w;
    // Without this hook there is no player record to read, yet the request must still go out with
    // defaults in the envelope.
    w.net->hooks.record = nullptr;
    w.net->call(w.request("010100"));
    json sent = w.sent(*w.http->last());
    EXPECT_EQ(sent["session"], "");
    EXPECT_EQ(sent["hmVer"], 0);
    EXPECT_EQ(sent["guid"], "");
}

TEST(Queue, OverlayShowsWhileInFlightUnlessIsLoadingIsFalse) {
    NetWorld w;
    auto quiet = w.request("180100");
    quiet.isLoading = false;
    w.net->call(quiet);
    EXPECT_FALSE(w.loadingShown());
    // The quiet request has to be answered first, or the next call would wait behind it and the
    // overlay check would not be about a request in flight.
    w.http->respond(w.http->last()->id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    w.net->call(w.request("180101"));
    ASSERT_TRUE(w.loadingShown());
    EXPECT_NE(w.te->findByName("spinner"), nullptr);
    EXPECT_NE(w.te->findByName("loadingBg"), nullptr);
    // The overlay swallows taps on what lies beneath.
    int tapped = 0;
    // Lies on the scene layer, beneath the overlay, and shows whether taps get through.
    auto under = engine::newRect(&w.e().scenes->layer(), 100, 100, 50, 50);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
        ++tapped;
        return true;
    }));
    w.te->tapAt(100, 100);
    EXPECT_EQ(tapped, 0);
    w.http->respond(w.http->last()->id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    EXPECT_FALSE(w.loadingShown());
    // The same tap now counts, so the earlier silence was the overlay's doing and not a dead
    // rectangle.
    w.te->tapAt(100, 100);
    EXPECT_EQ(tapped, 1);
}

TEST(Queue, SpinnerTurnsOnceEveryTwoSecondsForAsLongAsItExists) {
    NetWorld w;
    auto spinner = w.net->createLoading(w.net->mainGroup().loadingGroup.get());
    // Half of the two-second turn gives 180 degrees. At 2500 ms the spinner has turned 450
    // degrees, which is 90 into the second turn.
    w.te->advance(1000);
    EXPECT_NEAR(spinner->rotation, 180, 1);
    w.te->advance(1500);
    EXPECT_NEAR(spinner->rotation, 90, 1);  // second turn
    // Removing the spinner must end its endless animation too; otherwise a transition would remain
    // on an object no longer shown.
    spinner->removeSelf();
    w.te->advance(5000);
    EXPECT_EQ(w.e().transitions.count(), 0u);
}

// A record with isSend false completes alone 10 ms later; the records behind it still go.
TEST(Queue, RecordThatSendsNothingCompletesAloneAndTheNextOneGoesOut) {
    NetWorld w;
    std::vector<std::string> events;
    auto none = w.request("180100");
    // Such a record still takes its place in the queue: the one behind it is held until the 10 ms
    // are over, as the empty request list at 9 ms shows.
    none.isSend = false;
    none.ackFunc = [&](const json& r) { events.push_back(r.is_null() ? "ack:null" : "ack:reply"); };
    w.net->call(none);
    w.net->call(w.request("180101"));
    EXPECT_TRUE(w.loadingShown());
    w.te->advance(9);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(w.http->requests().empty());
    w.te->advance(1);
    // The acknowledgement receives null json, since no reply exists.
    EXPECT_EQ(events, std::vector<std::string>{"ack:null"});
    ASSERT_EQ(w.sentCmds(), std::vector<std::string>{"180101"});
    EXPECT_TRUE(w.loadingShown());  // the next record's overlay
    w.http->respond(w.http->last()->id, engine::FakeHttp::ok(w.encode({{"stat", 1}})));
    w.te->advance(1);
    EXPECT_FALSE(w.net->busy());
    EXPECT_FALSE(w.loadingShown());
}

TEST(Queue, FifthAndSixthTransportErrorsLeadToTheServerAreasAndOneAnswerResetsTheCount) {
    NetWorld w;
    bool down = true;
    // The lambda reads down by reference at each request, so clearing the flag later turns errors
    // into good answers without a new responder.
    w.http->setResponder([&](const engine::FakeRequest&) -> std::optional<engine::HttpResponse> {
        if (down) return engine::FakeHttp::error();
        return engine::FakeHttp::ok(w.encode({{"stat", 1}}));
    });
    w.net->call(w.request("180100"));
    w.te->advance(1);
    // Below five, OK sends the same record again (it has no errFunc).
    for (int i = 1; i <= 4; ++i) {
        // The count equals the number of attempts so far. The first call makes it 1, and each of
        // the four OK presses sends the record again, so the loop ends with 5 errors and 5
        // requests.
        EXPECT_EQ(w.runtime->data.callNetError, i);
        EXPECT_EQ(w.boxLines(), std::vector<std::string>{"网络连接失败!"});
        ASSERT_TRUE(w.pressOk());
        EXPECT_EQ(w.currentScene(), "");
        w.te->advance(1);
    }
    EXPECT_EQ(w.runtime->data.callNetError, 5);
    EXPECT_EQ(w.http->requests().size(), 5u);
    // From the fifth error on, OK no longer repeats the request but leads to the server areas.
    ASSERT_TRUE(w.pressOk());
    EXPECT_EQ(w.currentScene(), "scene.default.routeView");
    EXPECT_EQ(w.http->requests().size(), 5u);  // not sent again

    // Leaves the route scene, so that arriving there once more can be noticed.
    w.e().scenes->gotoScene("scene.home.homeView");
    w.net->call(w.request("180100"));
    w.te->advance(1);
    // Reaching the limit does not reset the count, so a single further error leads straight back
    // to the server areas.
    EXPECT_EQ(w.runtime->data.callNetError, 6);
    ASSERT_TRUE(w.pressOk());
    EXPECT_EQ(w.currentScene(), "scene.default.routeView");

    down = false;
    w.net->call(w.request("180100"));
    w.te->advance(1);
    EXPECT_EQ(w.runtime->data.callNetError, 0);
}

TEST(Queue, FirstVerIsStoredAndALaterDifferentVerWithholdsTheAck) {
    NetWorld w;
    std::vector<std::string> acks;
    // No ver is held yet, so 300 is taken over without a box and the reply is acknowledged as
    // usual.
    w.reply(kSerUrl, {{"stat", 1}, {"ver", 300}});
    w.net->call(w.request("010102", &acks));
    w.te->advance(1);
    EXPECT_EQ(w.record.ver, 300);
    EXPECT_EQ(w.box(), nullptr);
    w.reply(kSerUrl, {{"stat", 1}, {"ver", "300"}});  // the same, as text
    w.net->call(w.request("180100", &acks));
    w.te->advance(1);
    EXPECT_EQ(w.box(), nullptr);
    w.reply(kSerUrl, {{"stat", 1}, {"ver", 301}});
    w.net->call(w.request("180101", &acks));
    w.te->advance(1);
    EXPECT_EQ(acks, (std::vector<std::string>{"010102", "180100"}));
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"服务器连接失败，请重启游戏！"});
    // The differing 301 is not stored; the record keeps the ver it first received.
    EXPECT_EQ(w.record.ver, 300);
}

TEST(Queue, DocUpdateWithStatOneEmptiesTheConfigurationCacheAndWithholdsTheAck) {
    NetWorld w;
    w.storage->areaServerConfig(3).put("9001", {1});
    // Area 3 gets two kinds of content, its server configuration and a client part, because
    // docUpdate must clear both. Area 4 is filled to show that the clearing stays within the
    // current area.
    w.storage->getAreaConfig(3)["client"]["x"] = 1;
    w.storage->areaServerConfig(4).put("9001", {2});
    w.storage->commonConfig().put("9002", {1});
    std::vector<std::string> acks;
    // Stat 1 alone would be a success; docUpdate turns the answer into a failure with a box.
    w.reply(kSerUrl, {{"stat", 1}, {"docUpdate", 1}});
    w.net->call(w.request("180100", &acks));
    w.te->advance(1);
    EXPECT_TRUE(acks.empty());
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"服务器连接失败，请重启游戏！"});
    EXPECT_TRUE(w.storage->areaServerConfig(3).empty());
    // The client part is emptied to an object, not to null, so code that looks up keys in it still
    // finds an object.
    EXPECT_EQ(w.storage->getAreaConfig(3)["client"], json::object());
    EXPECT_EQ(w.storage->areaServerConfig(4).record("9001"), json({2}));  // other areas stay
    EXPECT_TRUE(w.storage->commonConfig().empty());
}

TEST(Queue, HmVerAndUBaseOfASuccessReachThePlayerRecord) {
    NetWorld w;
    // uBase carries the alliance id and then the position. The id comes as text here, and "88"
    // must arrive as the number 88.
    w.reply(kSerUrl, {{"stat", 1}, {"hmVer", 44}, {"uBase", {"88", 2}}});
    w.net->call(w.request("180100"));
    w.te->advance(1);
    EXPECT_EQ(w.record.hmVer, 44);
    EXPECT_EQ(w.record.alliance.allianceID, 88);
    EXPECT_EQ(w.record.alliance.position, 2);
    w.net->call(w.request("180101"));
    // The hmVer taken from one reply goes into the envelope of the next request.
    EXPECT_EQ(w.sent(*w.http->last())["hmVer"], 44);
    // A failing reply leaves the record alone.
    w.http->respond(w.http->last()->id,
                    engine::FakeHttp::ok(w.encode({{"stat", 0}, {"msg", "m"}, {"hmVer", 45}, {"uBase", {1, 1}}})));
    // Stat 0 comes with hmVer 45 and another uBase, and neither may reach the record. The
    // asynchronous road differs: there uBase is applied whatever the stat.
    w.te->advance(1);
    EXPECT_EQ(w.record.hmVer, 44);
    EXPECT_EQ(w.record.alliance.allianceID, 88);
}

TEST(Queue, AnAnswerAfterTheTransportIsGoneIsIgnored) {
    std::vector<std::string> acks;
    auto w = std::make_unique<NetWorld>();
    w->net->call(w->request("180100", &acks));
    int id = w->http->last()->id;
    // Destroys the transport while its request is still open. The request has to be cancelled in
    // the back end, so that no answer can call into an object that is gone.
    w->c->gNet.reset();
    EXPECT_EQ(w->http->cancelledIds(), std::vector<int>{id});
    EXPECT_TRUE(acks.empty());
}

}  // namespace
