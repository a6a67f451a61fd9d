// The SDK facade: role reports and their 19 values, SDK events, the product list, the
// payment request built by index, the test-pay price, the channel's pay text and the
// bridge's progress values.
#include "sdk/sdkWorld.hpp"

#include "client/data/runtimeData.hpp"
#include "client/model/userModel.hpp"

using namespace sdk_test;

namespace {

// A client in a role on area 3 ("三区").
void enterRole(World& w, int64_t figureID, const std::string& allianceName) {
    // Writes the role straight into the client's models, with no server answer involved. The
    // values are distinct enough to be recognised again in the reports and payment requests.
    client::Context& c = *w.w.c;
    c.runtimeData->data.routeData = w.route;
    c.runtimeData->setAreaType(3);
    // Role reports depend on this flag; without it submitExtraData() sends nothing.
    c.runtimeData->data.isInGame = true;
    auto& d = c.userModel->data;
    d.userID = 42;
    d.nickName = "张三";
    d.officeLV = 5;
    d.roleCreateTime = 1234;
    d.figureID = figureID;
    d.vipLV = 2;
    d.gold = 300;
    d.alliance.allianceID = 7;
    d.alliance.allianceName = allianceName;
    // This UID comes back as the first report value and as the uid of a payment.
    w.sdk()._setUID("chan-9");
}

}  // namespace

TEST(RoleReport, NineteenValuesInTheirOrder) {
    World w(true, "", "Android");
    w.toLogin();
    enterRole(w, 1000, "");
    w.sdk().submitExtraData(0);
    ASSERT_EQ(w.bridge.reports.size(), 1u);
    const auto& v = w.bridge.reports[0];
    ASSERT_EQ(v.size(), 19u);
    // Read from the model because enterRole() does not set it. The app name in the list below is
    // taken from the client for the same reason.
    const double influence = w.w.c->userModel->getInfluence();
    // The bridge gets bare values without names, so position is their whole meaning. The tenth is
    // the code given to submitExtraData(), the twelfth follows from the figure ID, where 1000
    // gives "女", and an empty alliance name is sent as "无".
    const std::vector<json> expected = {"chan-9", 42,    "张三",    5,         w.w.c->runtimeData->data.appName,
                                        3,        "三区", 3,         "三区",    0,
                                        1234,     "女",  influence, 2,         1,
                                        "元宝",   300,   7,         "无"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(v[i], expected[i]) << "value " << i + 1;
}

TEST(RoleReport, FigureBelow1000IsMaleAndTheAllianceNameIsKept) {
    World w(true, "", "Android");
    w.toLogin();
    // Figure 10 lies below the limit and gives "男", while 1000 in the test above already gives
    // "女".
    enterRole(w, 10, "群英会");
    w.sdk().submitExtraData(1);
    ASSERT_EQ(w.bridge.reports.size(), 1u);
    EXPECT_EQ(w.bridge.reports[0][11], "男");
    EXPECT_EQ(w.bridge.reports[0][18], "群英会");
    EXPECT_EQ(w.bridge.reports[0][9], 1);
}

namespace {

struct ReportCase {
    const char* platform;
    bool inGame;
    double code;
    bool sent;
};
class RoleReportFilter : public ::testing::TestWithParam<ReportCase> {};

}  // namespace

TEST_P(RoleReportFilter, ByPlatformAndRole) {
    const ReportCase p = GetParam();
    World w(true, "", p.platform);
    w.toLogin();
    enterRole(w, 10, "");
    // Has to come after enterRole(), which sets the flag to true and would undo the case's value.
    w.w.c->runtimeData->data.isInGame = p.inGame;
    w.sdk().submitExtraData(p.code);
    EXPECT_EQ(w.bridge.reports.size(), p.sent ? 1u : 0u);
}

// Codes 4 and 10 are held back on iPhone OS but sent on Android. Outside a role nothing is sent on
// either platform.
INSTANTIATE_TEST_SUITE_P(Cases, RoleReportFilter,
                         ::testing::Values(ReportCase{"iPhone OS", true, 4, false}, ReportCase{"iPhone OS", true, 10, false},
                                           ReportCase{"iPhone OS", true, 0, true}, ReportCase{"Android", true, 4, true},
                                           ReportCase{"Android", true, 10, true}, ReportCase{"Android", false, 0, false},
                                           ReportCase{"iPhone OS", false, 3, false}));

TEST(SdkEvent, OnlyKnownNumericCodesPass) {
    World w;
    w.toLogin();
    // Drops whatever was reported on the way to the login scene, so the count below covers just
    // these calls.
    w.bridge.events.clear();
    // The first three must be dropped: a number that is not known, a numeric string, which is not
    // converted, and null.
    w.sdk().submitOlExtraEvent(305, "x");
    w.sdk().submitOlExtraEvent("300", "x");
    w.sdk().submitOlExtraEvent(nullptr, "x");
    w.sdk().submitOlExtraEvent(314, "失败");
    // Leaving out the text makes the bridge receive an empty string.
    w.sdk().submitOlExtraEvent(150);
    ASSERT_EQ(w.bridge.events.size(), 2u);
    EXPECT_EQ(w.bridge.events[0], std::make_pair(314.0, std::string("失败")));
    EXPECT_EQ(w.bridge.events[1], std::make_pair(150.0, std::string()));
}

TEST(SdkEvent, WithoutTheBridgeFunctionNothingHappens) {
    World w;
    w.toLogin();
    // Clears the bridge function, so the facade has to check for it before calling.
    w.w.c->liblua->submitOlExtraEvent = nullptr;
    w.sdk().submitOlExtraEvent(300, "");  // no crash, nothing to call
    SUCCEED();
}

TEST(ProductList, EightRowsAsTabled) {
    World w;
    const auto& list = w.sdk().getProductList();
    ASSERT_EQ(list.size(), 8u);
    // The id is the list position plus one, and it is the index payByIndex() takes. In these three
    // rows the price is ten times the gold: 6480 gold costs 64800.
    EXPECT_EQ(list[5], json({{"productName", "6480元宝"}, {"productId", "6480yb"}, {"id", 6}, {"gold", 6480}, {"price", 64800}}));
    EXPECT_EQ(list[6], json({{"productName", "月卡"}, {"productId", "yk"}, {"id", 7}, {"gold", 280}, {"price", 2800}}));
    EXPECT_EQ(list[7], json({{"productName", "年卡"}, {"productId", "nk"}, {"id", 8}, {"gold", 2880}, {"price", 28800}}));
}

TEST(PayByIndex, OwnAccountCompletesAtOnceWithTheOrderList) {
    World w;
    w.toLogin();
    json got;
    EXPECT_TRUE(w.sdk().payByIndex({{"index", 7}, {"orderID", "ord-1"}}, [&](const json& r) { got = r; }));
    // The callback has already run when payByIndex() returns, with no tick or answer in between.
    EXPECT_EQ(got, json({{"orderList", {"ord-1"}}}));
}

TEST(PayByIndex, IndexOutside1To8SendsNothing) {
    World w(false);
    w.toLogin();
    int calls = 0;
    // 0 and 9 lie just outside the range; "7" and 2.5 show that text and fractions are neither
    // converted nor rounded.
    for (const json& index : {json(0), json(9), json(-1), json("7"), json(2.5), json(nullptr)}) {
        EXPECT_FALSE(w.sdk().payByIndex({{"index", index}, {"orderID", "x"}}, [&](const json&) { ++calls; })) << index;
    }
    EXPECT_FALSE(w.sdk().payByIndex(json("garbage"), [&](const json&) { ++calls; }));
    // A refused request never reaches the callback, so the false return is the one sign a caller
    // gets.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(w.bridge.pays.empty());
}

TEST(PayByIndex, NativeRequestOfTheMonthCard) {
    World w(false, "", "iPhone OS");
    w.toLogin();
    enterRole(w, 10, "");
    w.w.c->runtimeData->data.idfa = "idfa-1";
    // Index 7 picks the seventh product, the month card at 2800. A null callback is accepted.
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 7}, {"orderID", "ord-7"}}, nullptr));
    ASSERT_EQ(w.bridge.pays.size(), 1u);
    const auto& a = w.bridge.pays[0];
    EXPECT_EQ(a.productID, 7);
    EXPECT_EQ(a.productName, "月卡");
    EXPECT_EQ(a.productDesc, "月卡");
    EXPECT_EQ(a.price, 2800);
    // The extension travels as JSON text. Parsing it first keeps the order of keys out of the
    // comparison, while a missing or extra key still fails.
    const json ext = json::parse(a.extension);
    EXPECT_EQ(ext, json({{"areaType", 3},
                         {"userID", 42},
                         {"deviceID", w.w.c->runtimeData->data.deviceID},
                         {"cVer", 100},
                         {"idfa", "idfa-1"},
                         {"gameID", w.sdk().getGameID()},
                         {"subAppID", ""},
                         {"orderID", "ord-7"}}));
    EXPECT_EQ(a.uid, "chan-9");
    EXPECT_EQ(a.roleID, 42);
    // The one area number 3 fills both the zone and the server.
    EXPECT_EQ(a.zoneID, 3);
    EXPECT_EQ(a.serverID, 3);
    EXPECT_EQ(a.roleName, "张三");
    EXPECT_EQ(a.roleLevel, 5);
    EXPECT_EQ(a.serverName, "三区");
    EXPECT_EQ(a.chUrl, "DEFAULT") << "no chUrl in the route settings";
}

namespace {

struct TestPay {
    const char* platform;
    int testPay;
    double price;
};
class TestPayPrice : public ::testing::TestWithParam<TestPay> {};

}  // namespace

// The first product costs 600. That drops to 1 when the platform is Android and testPayMode is 1;
// either condition alone leaves the price as it is.
TEST_P(TestPayPrice, OneFenOnlyOnAndroidInTestPay) {
    World w(false, "", GetParam().platform);
    w.toLogin();
    w.sdk().testPayMode = GetParam().testPay;
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 1}, {"orderID", "o"}}, nullptr));
    ASSERT_EQ(w.bridge.pays.size(), 1u);
    EXPECT_EQ(w.bridge.pays[0].price, GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Platforms, TestPayPrice,
                         ::testing::Values(TestPay{"Android", 1, 1}, TestPay{"iPhone OS", 1, 600},
                                           TestPay{"Android", 0, 600}));

TEST(PayByIndex, ChannelTextFromTheRouteSettings) {
    // The last argument keeps the client from starting, so the route can be replaced before run().
    // Setting it after the start would be too late for the login.
    World w(false, "", "", false);
    w.route = routeData({{"chUrl", "http://pay.test/cb"}});
    w.run();
    w.toLogin();
    ASSERT_TRUE(w.sdk().payByIndex({{"index", 2}, {"orderID", "o"}}, nullptr));
    ASSERT_EQ(w.bridge.pays.size(), 1u);
    EXPECT_EQ(w.bridge.pays[0].chUrl, "http://pay.test/cb");
}

TEST(BridgeQueries, ProgressTextsDecodeOrGiveAnEmptyList) {
    World w;
    client::Liblua& b = *w.w.c->liblua;
    EXPECT_EQ(w.sdk().getRunProgress(), json::array()) << "no bridge function";
    // Text that does not decode must give an empty list and not an exception, so callers can loop
    // over the result without a check.
    b.getRunProgress = [] { return std::string("not json"); };
    b.getLastProgress = [] { return std::string(R"([{"task":1}])"); };
    EXPECT_EQ(w.sdk().getRunProgress(), json::array());
    EXPECT_EQ(w.sdk().getLastProgress(), json::parse(R"([{"task":1}])"));
}

TEST(BridgeQueries, NeutralAnswersWithoutTheOptionalFunctions) {
    World w;
    // The facade looks at these functions on each call, so one assigned between two calls takes
    // effect at once.
    client::Liblua& b = *w.w.c->liblua;
    EXPECT_EQ(w.sdk().getSubAppID(), "");
    EXPECT_FALSE(w.sdk().isSupportLogout());
    EXPECT_FALSE(w.sdk().isCanShowUserCenter());
    // These three calls must simply do nothing while the bridge lacks the functions.
    w.sdk().logout();
    w.sdk().goStore();
    w.sdk().showUserCenter();
    int shown = 0;
    b.showUserCenter = [&] { ++shown; };
    EXPECT_TRUE(w.sdk().isCanShowUserCenter()) << "no isCanShowUserCenter: true";
    b.isCanShowUserCenter = [] { return false; };
    EXPECT_FALSE(w.sdk().isCanShowUserCenter());
    // The bridge is called even though isCanShowUserCenter() has just answered false. Showing does
    // not check that answer, so a caller has to ask first.
    w.sdk().showUserCenter();
    EXPECT_EQ(shown, 1);
    b.getSubAppID = [] { return std::string("sub-3"); };
    EXPECT_EQ(w.sdk().getSubAppID(), "sub-3");
}
