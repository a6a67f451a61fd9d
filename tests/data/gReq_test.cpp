/*
 * Checks the request methods of GReq for items, children, chat, reports, servants and top-up
 * against the fake transport. A typical test prepares the record, calls a request method, compares
 * the JSON that was sent, feeds in a reply through net.answer and then inspects the record, the
 * chat caches and the callback. Effects on the surrounding game, such as toasts, alerts and touch
 * blocking, go through req.services, which the tests bind to recorders or fixed values. Waiting
 * requests are answered oldest first, so a test with several open requests has to give the replies
 * in sending order.
 */
#include "client/gamelib/gReq.hpp"
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

// req is built from the net and user of the World base, which C++ constructs before the members
// declared here. The tables are loaded before initUserData, because the props and wives that the
// tests look up in the record come from their rows.
struct ReqWorld : World {
    client::GReq req{net, user};
    std::vector<std::string> toasts;
    double uptime = 1000;
    ReqWorld() {
        loadTables(smallTables());
        user.initUserData();
        user.data.guid = "g1";
        user.data.userID = 42;
        user.data.nickName = "赵大人";
        user.data.vipLV = 3;
        user.data.officeLV = 4;
        req.services.toast = [this](const std::string& t) { toasts.push_back(t); };
        req.services.areaType = [] { return json(7); };
        req.services.deviceID = [] { return std::string("dev"); };
        req.services.idfa = [] { return std::string("idfa"); };
        req.services.uptimeMs = [this] { return uptime; };
    }
};

// Index 4 holds the time, the value that paging sends back as loadTime. Alliance rows are laid out
// differently and carry it at index 5.
json chatRow(int64_t user, double time) { return json::array({user, "名", 7, "你好", time, 1, 0}); }

TEST(SharedRequests, UserInfoGoesToTheGameServerOrWithAnAreaToChat) {
    ReqWorld w;
    json got;
    w.req.reqUserInfo({{"userID", 9}}, [&](const json& info) { got = info; });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "120102"}, {"guid", "g1"}, {"userID", 9}}));
    w.net.answer({{"info", {1, 2}}});
    EXPECT_EQ(got, json::array({1, 2}));
    // An areaType among the arguments switches the command from 120102 to 0005_CT and is sent
    // along with the other fields.
    w.req.reqUserInfo({{"userID", 9}, {"areaType", 3}}, {});
    EXPECT_EQ(w.net.last(), (json{{"cmd", "0005_CT"}, {"guid", "g1"}, {"userID", 9}, {"areaType", 3}}));
}

TEST(SharedRequests, UsePropRefusesWithoutStock) {
    ReqWorld w;
    bool called = false;
    // Prop 20 has a table row but a count of zero, so the call ends in a toast, with neither a
    // request nor a callback. Id 999 has no row at all and must be refused without touching a
    // missing prop.
    w.req.reqUseProp({{"propID", 20}}, [&](const json&, const json&) { called = true; });
    EXPECT_TRUE(w.net.sent.empty());
    EXPECT_EQ(w.toasts, std::vector<std::string>{"道具不足"});
    w.req.reqUseProp({{"propID", 999}}, {});
    EXPECT_TRUE(w.net.sent.empty());
    EXPECT_FALSE(called);
}

TEST(SharedRequests, UsePropReportsPropsNewToTheBag) {
    ReqWorld w;
    // The starting counts decide what is reported as new. Prop 21 is already held, so gaining one
    // more is not new; prop 22 is at zero, so its award is. Prop 20 is the one being used.
    w.user.prop(20)->number = 3;
    w.user.prop(21)->number = 1;
    json awards, fresh;
    w.req.reqUseProp({{"propID", 20}, {"attach", 5}}, [&](const json& a, const json& f) {
        awards = a;
        fresh = f;
    });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "050100"}, {"propID", 20}, {"num", 1}, {"attach", 5}}));
    // Prop 20 drops from 3 to 2, since num defaults to 1. The awards then raise prop 21 from 1 to
    // 2 and prop 22 from 0 to 2, and the last row adds 100 gold. The callback gets all three
    // awards but just the prop 22 row as fresh.
    w.net.answer({{"info", {2, {{2, 21, 0, 1}, {2, 22, 0, 2}, {1, 4, 0, 100}}}}});
    EXPECT_EQ(fresh, json::array({{2, 22, 0, 2}}));
    EXPECT_EQ(awards.size(), 3u);
    EXPECT_EQ(w.user.prop(20)->number, 2);
    EXPECT_EQ(w.user.prop(21)->number, 2);
    EXPECT_EQ(w.user.prop(22)->number, 2);
    EXPECT_EQ(w.user.data.gold, 100);
}

TEST(SharedRequests, ChildListIsFetchedOncePerRecord) {
    ReqWorld w;
    // This child is in the record before the list arrives. The reply has to fill the same object,
    // as the pointer comparison below checks, because a replacement would leave other holders of
    // the pointer with stale data.
    auto c = std::make_shared<client::ChildModel>(&w.user.env);
    c->childID = 1;
    c->mommy = 1;
    w.user.wife(1)->addChild(c);
    int done = 0;
    w.req.reqChild([&] { ++done; });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "150100"}, {"guid", "g1"}}));
    json row = json::array({1, "小宝", 2, 1, 1, 3, 5, 10, 11, 12, 13, 14, 0, 0, 3, 0, 0, 0, 0, {0}});
    json born = json::array({2, "", 1, 0, 2, 1, 1, 0, 1, 1, 1, 1, 0, 0, 3, 0, 0, 0, 0, {0}});
    // The info value 4 becomes childSeat. The first row updates the known child, taking level 5
    // from index 6, while the second creates child 2 and attaches it to wife 2.
    w.net.answer({{"info", {4}}, {"child", {row, born}}});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.user.data.childSeat, 4);
    EXPECT_EQ(w.user.data.isCallChild, 1);
    EXPECT_EQ(w.user.child(1), c.get());
    EXPECT_EQ(c->nickName, "小宝");
    EXPECT_EQ(c->lv, 5);
    ASSERT_NE(w.user.child(2), nullptr);
    EXPECT_EQ(w.user.wife(2)->childs.size(), 1u);
    // After one successful fetch the callback runs at once and nothing is sent, so done rises to 2
    // while the request count stays at 1.
    w.req.reqChild([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(w.net.sent.size(), 1u);
}

// msgType 0 asks for newer messages and sends the newest cached time; msgType 1 asks for older
// ones and sends the oldest. With an empty cache loadTime is an empty string, not 0.
TEST(Chat, PagingKeysAndCacheOrder) {
    ReqWorld w;
    w.req.reqGetChat({{"chatType", 0}, {"msgType", 0}}, {});
    EXPECT_EQ(w.net.last(), (json{{"isAsyn", ""}, {"cmd", "0002_CT"}, {"areaType", 7}, {"chatType", 0}, {"loadTime", ""},
                                 {"msgType", 0}, {"userID", 42}, {"deviceID", "dev"}, {"idfa", "idfa"}}));
    // From the config 3000 goes to chatTime and 5 to chatOffice, while the fourth value, 9, is not
    // stored by this request.
    w.net.answer({{"info", {chatRow(1, 100), chatRow(2, 200)}}, {"config", {3000, 1000, 5, 9}}});
    EXPECT_EQ(w.req.data.chatTime, 3000);
    EXPECT_EQ(w.req.data.chatOffice, 5);
    EXPECT_EQ(w.req.data.areaChatOffice, 0);  // this reply sets only three settings

    w.req.reqGetChat({{"chatType", 0}, {"msgType", 1}, {"isAsyn", 1}}, {});
    EXPECT_EQ(w.net.last()["loadTime"], 100);  // oldest cached
    EXPECT_EQ(w.net.last()["isAsyn"], 1);
    // Older rows go in front: 40 and 50 join 100 and 200 as 40, 50, 100, 200. Both ends of the
    // cache are used as paging keys, so a wrong order would make later requests ask for the wrong
    // range.
    w.net.answer({{"info", {chatRow(3, 40), chatRow(4, 50)}}});
    std::vector<double> times;
    for (const json& r : w.req.data.refreshChatInfo) times.push_back(r[4]);
    EXPECT_EQ(times, (std::vector<double>{40, 50, 100, 200}));

    w.req.reqGetChat({{"chatType", 0}, {"msgType", 0}}, {});
    EXPECT_EQ(w.net.last()["loadTime"], 200);  // newest cached
    w.req.reqGetChat({{"chatType", 1}, {"msgType", 0}}, {});
    EXPECT_EQ(w.net.last()["loadTime"], "");  // the cross-server cache is its own
}

TEST(Chat, EnterAndSendServerChat) {
    ReqWorld w;
    json info;
    w.req.reqEnterChat({{"chatType", 0}}, [&](const json& i) { info = i; });
    EXPECT_EQ(w.net.last(), (json{{"isAsyn", 1}, {"cmd", "0003_CT"}, {"areaType", 7}, {"chatType", 0},
                                 {"userID", 42}, {"deviceID", "dev"}, {"idfa", "idfa"}}));
    // Entering takes the fourth config value as well, here 4 for areaChatOffice. The rows go to
    // the callback alone, so a later paging request does not start from them.
    w.net.answer({{"info", {chatRow(1, 5)}}, {"config", {1, 2, 3, 4}}});
    EXPECT_EQ(w.req.data.areaChatOffice, 4);
    EXPECT_TRUE(w.req.data.refreshChatInfo.empty());  // caches untouched
    EXPECT_EQ(info.size(), 1u);

    // Seeding the cache with one row at time 70 shows that sending also carries the newest cached
    // time. The reply then adds the new row, which makes two.
    w.req.data.refreshChatInfo = json::array({chatRow(1, 70)});
    w.req.reqSendChat({{"msgContext", "诸位好"}, {"chatType", 0}}, {});
    const json& sent = w.net.last();
    EXPECT_EQ(sent["cmd"], "0001_CT");
    EXPECT_EQ(sent["loadTime"], 70);
    EXPECT_EQ(sent["vipLv"], 3);
    EXPECT_EQ(sent["honorID"], 0);
    EXPECT_EQ(sent["officeLV"], 4);
    EXPECT_EQ(sent["nickName"], "赵大人");
    w.net.answer({{"info", {chatRow(42, 80)}}});
    EXPECT_EQ(w.req.data.refreshChatInfo.size(), 2u);
}

TEST(Chat, CrossServerMessageCostsOneHornAfterTheReply) {
    ReqWorld w;
    // The small tables end at prop 120, so the row for 129 is added by hand and initUserData is
    // run again to give the record a matching prop.
    w.server.data["props"].push_back({{"propID", 129}, {"name", "跨服喇叭"}});
    w.user.initUserData();
    w.user.prop(129)->number = 3;
    w.req.reqKuafuSendChat({{"msgContext", "跨服"}}, {});
    EXPECT_EQ(w.net.last()["cmd"], "170101");
    EXPECT_EQ(w.net.last()["msgContent"], "跨服");
    EXPECT_EQ(w.net.last()["loadTime"], "");
    // The count must still be 3 here: the horn is taken when the reply arrives, so a message
    // without a reply costs nothing.
    EXPECT_EQ(w.user.prop(129)->number, 3);
    w.net.answer({{"info", {chatRow(42, 9)}}});
    EXPECT_EQ(w.user.prop(129)->number, 2);
    EXPECT_EQ(w.req.data.refreshCrossChatInfo.size(), 1u);

    w.req.reqKuafuGetChat({{"msgType", 1}}, {});
    EXPECT_EQ(w.net.last()["cmd"], "0010_CT");
    EXPECT_EQ(w.net.last()["loadTime"], 9);
    // Two requests are open now. The first reply belongs to the paging request and puts time 1 in
    // front of the cached 9; the second belongs to the history request and fills
    // lastKuafuChatInfo, a separate list.
    w.req.reqKuafuHistoryChat({}, {});
    EXPECT_EQ(w.net.last()["isAsyn"], 1);
    w.net.answer({{"info", {chatRow(1, 1)}}});
    w.net.answer({{"info", {chatRow(2, 2)}}});
    EXPECT_EQ(w.req.data.refreshCrossChatInfo[0][4], 1);
    EXPECT_EQ(w.req.data.lastKuafuChatInfo.size(), 1u);
}

TEST(Chat, AllianceChatChecksMembership) {
    ReqWorld w;
    w.user.data.alliance.allianceID = 88;
    w.user.data.alliance.position = 2;
    bool panelOpen = true;
    std::vector<std::string> steps;
    std::function<void()> ok;
    // The alert's confirm callback is kept in ok instead of being run, so the test can check what
    // happens before and after the player confirms.
    w.req.services.chatPanelOpen = [&] { return panelOpen; };
    w.req.services.alert = [&](const std::string& text, std::function<void()> onOK) {
        steps.push_back(text);
        ok = std::move(onOK);
    };
    w.req.services.closeChatPanel = [&] { steps.push_back("close"); };
    w.req.services.homeORmap = [&] { steps.push_back("back"); };

    int got = 0;
    w.req.reqAllianceGetChat({{"msgType", 0}}, [&](const json&) { ++got; });
    EXPECT_EQ(w.net.last()["allianceID"], 88);
    w.net.answer({{"sessionState", 1}, {"info", {{7, 0, 42, "名", "盟里好", 300, 1, 0, 2}}}});
    EXPECT_EQ(got, 1);
    EXPECT_EQ(w.req.data.refreshAllianceInfo.size(), 1u);

    w.req.reqAllianceSendChat({{"msgContext", "议事"}}, [&](const json&) { ++got; });
    EXPECT_EQ(w.net.last()["loadTime"], 300);
    EXPECT_EQ(w.net.last()["job"], 2);
    EXPECT_EQ(w.net.last()["msgContent"], "议事");
    // sessionState 0 means the player is no longer in the alliance. The request callback is
    // skipped, so got stays at 1, and the alert appears. Closing the panel and going back wait for
    // the confirmation.
    w.net.answer({{"sessionState", 0}});
    EXPECT_EQ(got, 1);
    ASSERT_EQ(steps, std::vector<std::string>{"你已不在该联盟"});
    ok();
    EXPECT_EQ(steps, (std::vector<std::string>{"你已不在该联盟", "close", "back"}));

    // With the panel closed and outShowType set, the same refusal stays silent: steps keeps its
    // three entries. The request also starts with an empty loadTime, where the earlier send used
    // 300.
    panelOpen = false;
    w.req.reqAllianceGetChat({{"msgType", 0}, {"outShowType", 1}}, {});
    EXPECT_EQ(w.net.last()["loadTime"], "");
    w.net.answer({{"sessionState", 0}});
    EXPECT_EQ(steps.size(), 3u);
}

TEST(Chat, ReportCoolDown) {
    ReqWorld w;
    int done = 0;
    const json args = {{"msgContext", "坏话"}, {"userID", 9}, {"name", "某人"}, {"sendTime", "2017-03-14 10:00:00"}};
    w.req.reqReport(args, [&] { ++done; });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "0004_CT"}, {"userID", 9}, {"nickName", "某人"}, {"msgContext", "坏话"},
                                 {"areaType", 7}, {"deviceID", "dev"}, {"sendTime", "2017-03-14 10:00:00"},
                                 {"idfa", "idfa"}}));
    w.net.answer({});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.req.data.lastReportTime, 1000);
    // The key is the user id joined directly to the send time, with no separator, so it identifies
    // one message of one user.
    EXPECT_EQ(w.user.sceneData.tReport.at("92017-03-14 10:00:00"), 1000);
    // The limit is 60000 ms after the last report at 1000. At 59999 ms the call ends in a toast
    // and no request; at exactly 60000 ms it is allowed again, even for the same message.
    w.uptime = 1000 + 59999;
    w.req.reqReport(args, {});
    EXPECT_EQ(w.toasts, std::vector<std::string>{"每1分钟可举报一次！"});
    EXPECT_EQ(w.net.sent.size(), 1u);
    w.uptime = 1000 + 60000;
    w.req.reqReport(args, {});
    EXPECT_EQ(w.net.sent.size(), 2u);
}

TEST(SharedRequests, RestoreServantUsesOneRestoreItem) {
    ReqWorld w;
    w.user.prop(71)->number = 2;
    bool done = false;
    w.req.reqRestoreServant({{"servantID", 3}, {"attackType", 2}, {"propID", 71}}, [&] { done = true; });
    EXPECT_EQ(w.net.last(), (json{{"cmd", "100000"}, {"guid", "g1"}, {"servantID", 3}, {"attackType", 2}, {"propID", 71}}));
    // An empty reply is enough for success: the callback runs and one prop 71 is taken, from 2 to
    // 1.
    w.net.answer({});
    EXPECT_TRUE(done);
    EXPECT_EQ(w.user.prop(71)->number, 1);
}

TEST(SharedRequests, MalformedRepliesLeaveTheRecordWhole) {
    ReqWorld w;
    w.user.prop(20)->number = 3;
    // The id is given as a string and still finds the prop. Since the reply's info is no array, no
    // item is deducted and the count stays at 3.
    w.req.reqUseProp({{"propID", "20"}}, {});
    w.net.answer({{"info", "x"}});
    EXPECT_EQ(w.user.prop(20)->number, 3);
    w.req.reqChild({});
    w.net.answer({{"child", {5, "x", {nullptr}}}});
    w.req.reqGetChat({{"chatType", 5}}, {});
    w.net.answer({{"info", "x"}, {"config", "x"}});
    // 5000 is the value chatTime has without a usable config, so a config of the wrong type must
    // leave it alone.
    EXPECT_EQ(w.req.data.chatTime, 5000);
    SUCCEED();
}

// Top-up.

struct RechargeWorld : ReqWorld {
    // Products are picked by productId, which starts at 1, while the id sent to the server starts
    // at 1000. Index 7 is therefore the seventh entry, 月卡, with id 1006.
    RechargeWorld() {
        req.services.productList = [] {
            json list = json::array();
            const char* names[] = {"60元宝", "300元宝", "680元宝", "1980元宝", "3280元宝", "6480元宝", "月卡", "年卡"};
            for (int i = 0; i < 8; ++i)
                list.push_back({{"productName", names[i]}, {"productId", i + 1}, {"id", 1000 + i}, {"gold", 60}, {"price", 600}});
            return list;
        };
        req.services.channelID = [] { return json(200); };
        req.services.gameID = [] { return json(0); };
        req.services.subAppID = [] { return json(""); };
        req.services.userAccount = [] { return json("acct"); };
        req.services.cVer = [] { return json(100); };
    }
};

TEST(Recharge, OrderIdsAreFreshPerOrderAndEndWithTheIndex) {
    RechargeWorld w;
    std::vector<std::string> ids;
    for (int k = 0; k < 2; ++k) {
        w.req.reqBefoRecharge({{"index", 7}}, [&](const std::string& id) { ids.push_back(id); });
        w.net.answer({});
    }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    for (const std::string& id : ids) {
        // The id is the user id, a 26-character group string and the index: 3 + 26 + 2 = 31
        // characters. Its groups have 8, 4, 4, 4 and 2 lowercase hex digits. The size is asserted
        // first because the substr and index reads below depend on it.
        ASSERT_EQ(id.size(), std::string("42-").size() + 26 + 2);
        EXPECT_EQ(id.substr(0, 3), "42-");
        EXPECT_EQ(id.substr(id.size() - 2), "-7");
        const std::string g = id.substr(3, 26);
        for (size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(g[dash], '-');
        for (size_t i = 0; i < g.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) continue;
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(g[i])) && !std::isupper(static_cast<unsigned char>(g[i])));
        }
    }
    const json& order = w.net.sent[0];
    EXPECT_EQ(order["cmd"], "000003_R");
    EXPECT_EQ(order["productID"], 1006);
    EXPECT_EQ(order["productName"], "月卡");
    EXPECT_EQ(order["orderID"], ids[0]);
    EXPECT_EQ(order["channelID"], 200);
    EXPECT_EQ(order["userID"], 42);
    EXPECT_EQ(order["guid"], "g1");
}

TEST(Recharge, OrderIdUsesTheSharedGuidGeneratorWhenBound) {
    RechargeWorld w;
    w.req.services.generalGUID = [] { return std::string("01234567-89ab-cdef-0123-45"); };
    EXPECT_EQ(w.req.makeOrderID(3), "42-01234567-89ab-cdef-0123-45-3");
    w.req.reqBefoRecharge({{"index", 12}}, {});
    EXPECT_TRUE(w.net.sent.empty());  // no such product: nothing is ordered
}

TEST(Recharge, VerificationJoinsOrdersAfterTheTouchBlockAndUpdatesTheRecord) {
    RechargeWorld w;
    std::function<void()> unblock;
    int blockedMs = 0;
    // The block callback is stored, not run, which proves that the verification request waits for
    // the end of the 500 ms block.
    w.req.services.blockTouches = [&](int ms, std::function<void()> then) {
        blockedMs = ms;
        unblock = std::move(then);
    };
    w.user.data.vipLV = 3;
    std::optional<std::tuple<bool, json, json>> got;
    w.req.checkRecharge({{"orderList", {"42-a-1", "42-b-7"}}}, [&](bool changed, const json& m, const json& y) {
        got.emplace(changed, m, y);
    });
    EXPECT_EQ(blockedMs, 500);
    EXPECT_TRUE(w.net.sent.empty());
    unblock();
    EXPECT_EQ(w.net.last(), (json{{"cmd", "990100"}, {"userAccount", "acct"}, {"channelID", 200}, {"cVer", 100},
                                 {"gameID", 0}, {"subAppID", ""}, {"orderList", "42-a-1,42-b-7"}}));
    // The values are gold, VIP level, RMB, then the month and year values handed to the callback.
    // The level was 3 and stays 3, so changed is false.
    w.net.answer({{"info", {1200, 3, 680, 52000000, 0}}});
    ASSERT_TRUE(got);
    EXPECT_FALSE(std::get<0>(*got));
    EXPECT_EQ(std::get<1>(*got), 52000000);
    EXPECT_EQ(w.user.data.gold, 1200);
    EXPECT_EQ(w.user.data.RMB, 680);

    // With no blocker bound the request goes out at once. The shorter reply raises the level from
    // 3 to 5, so changed is true, and the absent year value reaches the callback as null.
    w.req.services.blockTouches = nullptr;
    w.req.checkRecharge({{"orderList", {"42-c-2"}}}, [&](bool changed, const json& m, const json& y) {
        got.emplace(changed, m, y);
    });
    EXPECT_EQ(w.net.last()["orderList"], "42-c-2");
    w.net.answer({{"info", {5000, 5, 3000}}});
    EXPECT_TRUE(std::get<0>(*got));
    EXPECT_EQ(w.user.data.vipLV, 5);
    EXPECT_TRUE(std::get<2>(*got).is_null());
}

}  // namespace
}  // namespace data_test
