/*
 * Checks the queries that UserModel answers from the small tables and the player record, plus its
 * text checks and the clock resync. The tests set fields of the record directly and then call a
 * getter, so apart from the resync no request is involved. Several getters also write: attribute
 * and favor sums are stored in user.data, and the title and outfit getters clear an expired
 * choice. For those, the order of calls and the value of now are part of the test.
 */
#include "data/dataWorld.hpp"

namespace data_test {
namespace {

struct QueryWorld : World {
    QueryWorld() {
        loadTables(smallTables());
        user.initUserData();
    }
};

TEST(UserQueries, FightValueAndOfficeRows) {
    QueryWorld w;
    // The second argument, 500, raises 10000 by half; zero leaves the value unchanged.
    EXPECT_EQ(w.user.getFightValue(10000, 500), 15000);
    EXPECT_EQ(w.user.getFightValue(3, 0), 3);
    w.user.data.officeLV = 3;
    EXPECT_EQ(w.user.getOfficeName(), "官3");
    EXPECT_EQ(w.user.getOfficeName(9), "无");
    EXPECT_EQ(w.user.getOfficeName(0), "无");
    // The experience needed is that of the next office row: from level 3 it is 4 * 1000 = 4000,
    // and reaching it exactly is enough. Level 5 is the last row, so no amount of experience
    // allows a promotion there.
    w.user.data.exp = 3999;
    EXPECT_FALSE(w.user.getIsCanUp());
    w.user.data.exp = 4000;
    EXPECT_TRUE(w.user.getIsCanUp());
    w.user.data.officeLV = 5;
    w.user.data.exp = 1e12;
    EXPECT_TRUE(w.user.getNextOfficeCfg().is_null());
    EXPECT_FALSE(w.user.getIsCanUp());
    // The limits come from the level 5 row: 10 * 5 = 50 for type 1 and 40 * 5 = 200 for type 4. An
    // unknown type gives 0.
    EXPECT_EQ(w.user.getProducingMax(4), 200);
    EXPECT_EQ(w.user.getProducingMax(1), 50);
    EXPECT_EQ(w.user.getProducingMax(9), 0);
}

TEST(UserQueries, VipLimitsComeFromTheKeyedRow) {
    QueryWorld w;
    w.user.data.vipLV = 2;
    EXPECT_EQ(w.user.getPhysicalMax(), 12);
    EXPECT_EQ(w.user.getEnergy(), 22);
    EXPECT_EQ(w.user.getVitalityMax(), 32);
    // There is no row for level 40, so the limit falls to 0 instead of borrowing the nearest row.
    w.user.data.vipLV = 40;
    EXPECT_EQ(w.user.getEnergy(), 0);
    EXPECT_EQ(client::UserModel::getFoodMax(), 999900000000);
}

TEST(UserQueries, ProducingCoolTimeTakesTheFirstRowStrictlyBelowFromTheEnd) {
    QueryWorld w;
    auto* s = w.user.servant(2);  // brains servant: books of specialty 2
    s->isLock = 0;
    // Brains is computed by the servant model; find the level that gives exactly 100.
    double brains = w.user.getBrains();
    ASSERT_GT(brains, 0);
    // The rows are built around the current brains value. Read from the end, brains + 1 is too
    // high and brains - 1 is the first strictly below, giving 900. In the second table the single
    // row equals brains, does not count, and the default of 1800 remains.
    w.server.data["warehouseRuleList"] = json::array({{{"min", 0}, {"seconds", 1800}},
                                                      {{"min", brains}, {"seconds", 1200}},
                                                      {{"min", brains - 1}, {"seconds", 900}},
                                                      {{"min", brains + 1}, {"seconds", 600}}});
    EXPECT_EQ(w.user.getProducingCoolTime(), 900);
    w.server.data["warehouseRuleList"] = json::array({{{"min", brains}, {"seconds", 1200}}});
    EXPECT_EQ(w.user.getProducingCoolTime(), 1800);
}

TEST(UserQueries, AttributesSumServantsAndMarriedChildren) {
    QueryWorld w;
    w.user.servant(1)->isLock = 0;
    // Taken before any child exists, so the children's share can be told apart from the servant's.
    const double servantForce = w.user.servant(1)->getAttr(1).total;
    auto child = std::make_shared<client::ChildModel>(&w.user.env);
    child->childID = 1;
    child->force = 10;
    child->status = 5;
    child->family = std::make_shared<client::ChildModel>(&w.user.env);
    child->family->force = 7;
    auto single = std::make_shared<client::ChildModel>(&w.user.env);
    single->childID = 2;
    single->force = 3;
    single->status = 3;
    single->family = std::make_shared<client::ChildModel>(&w.user.env);
    single->family->force = 100;  // not married: not counted
    w.user.data.childs[1] = child;
    w.user.data.childs[2] = single;
    // The married child, status 5, brings 10 plus the spouse's 7; the single one, status 3, brings
    // just 3. That makes 20, while the 100 in the second family stays out.
    EXPECT_EQ(w.user.getChildAttr(1), 20);
    EXPECT_EQ(w.user.getForce(), servantForce + 20);
    EXPECT_EQ(w.user.data.force, servantForce + 20);
    const double influence = w.user.getInfluence();
    EXPECT_EQ(influence, w.user.data.force + w.user.data.brains + w.user.data.political + w.user.data.charm);
    EXPECT_EQ(w.user.data.influence, influence);
}

TEST(UserQueries, FavorSumsUnlockedWives) {
    QueryWorld w;
    w.user.wife(1)->isLock = 0;
    w.user.wife(1)->favor = 20;
    // Wife 2 is still locked, so her 500 must not reach the sum.
    w.user.wife(2)->favor = 500;
    EXPECT_EQ(w.user.getFavor(), 20);
    EXPECT_EQ(w.user.data.favor, 20);
}

TEST(UserQueries, OwnedListsWalkIdsInOrder) {
    QueryWorld w;
    // Unlocked out of order on purpose: the result must be sorted by id, not by the time of
    // unlocking.
    w.user.servant(4)->isLock = 0;
    w.user.servant(6)->isLock = 0;
    w.user.servant(2)->isLock = 0;
    auto ids = [](const auto& list) {
        std::vector<int64_t> out;
        for (auto* o : list) out.push_back(o->servantID);
        return out;
    };
    EXPECT_EQ(ids(w.user.getExistServants()), (std::vector<int64_t>{2, 4, 6}));
    EXPECT_EQ(ids(w.user.getExistServantByType(6)), (std::vector<int64_t>{6}));
    w.user.prop(3)->number = 2;
    w.user.prop(30)->number = 2;  // status -3: not in the bag
    w.user.prop(63)->number = 1;  // costume
    // A negative count still lists the prop, since the bag leaves out just those with a count of
    // zero. The costume list ignores counts: it holds all nine costumes although only 63 is owned.
    w.user.prop(9)->number = -1;
    std::vector<int64_t> bag;
    for (auto* p : w.user.getExistProps()) bag.push_back(p->propID);
    EXPECT_EQ(bag, (std::vector<int64_t>{3, 9}));
    std::vector<int64_t> cloth;
    for (auto* p : w.user.getClothProps()) cloth.push_back(p->propID);
    EXPECT_EQ(cloth, (std::vector<int64_t>{62, 63, 64, 65, 66, 67, 68, 84, 99}));
    EXPECT_EQ(client::UserModel::getAllHonorProps().size(), 7u);
}

TEST(UserQueries, MapRows) {
    QueryWorld w;
    // Index 1 holds the current map, 2, which is also the last one in the small tables. The
    // previous map is therefore 1, and asking for 3 falls back to 2.
    w.user.data.map = json::array({"0020101", 2, 1, 1});
    EXPECT_EQ(w.user.getCurMapConfig()["mapID"], 2);
    EXPECT_EQ(w.user.getPreMapConfig()["mapID"], 1);
    EXPECT_EQ(w.user.getCurMapConfig(3)["mapID"], 2);  // past the last map: the row before
    EXPECT_EQ(w.user.getCurMapConfig(1)["imageID"], 8);
}

TEST(UserQueries, TitleValidityEndsWithTheGameDay) {
    QueryWorld w;
    auto* p = w.user.prop(63);  // costume, expiredSeconds 86400 in the small tables
    p->expiredSeconds = 0;
    // With expiredSeconds at 0 the title lasts until the day it was received is over: from 01:00
    // of day 600 to 86400 * 601, which is 23 hours.
    p->getTime = 86400 * 600 + 3600;  // received at 01:00 of day 600
    w.user.data.honorID = 63;
    w.now = 86400 * 601 - 1;
    EXPECT_EQ(w.user.getHonor(), 63);
    w.now = 86400 * 601;
    EXPECT_EQ(w.user.getHonor(), 63);  // the end itself is still valid
    w.now = 86400 * 601 + 1;
    EXPECT_EQ(w.user.getHonor(), 0);
    EXPECT_EQ(w.user.data.honorID, 0);
    EXPECT_EQ(w.user.getHonor(), 0);
    // Prop 84 is a valid costume without a title, so the getter returns 0 but keeps the choice.
    // Prop 5 is no costume, so its choice is cleared.
    w.user.data.honorID = 84;
    w.user.prop(84)->getTime = w.now;
    EXPECT_EQ(w.user.getHonor(), 0);  // a costume without a title
    EXPECT_EQ(w.user.data.honorID, 84);
    w.user.data.honorID = 5;  // not a costume
    EXPECT_EQ(w.user.getHonor(), 0);
    EXPECT_EQ(w.user.data.honorID, 0);
}

TEST(UserQueries, StewardOutfitNeedsAnUnexpiredProp99) {
    QueryWorld w;
    w.user.prop(99)->getTime = w.now;
    w.user.data.selkFigureID = 4;
    EXPECT_EQ(w.user.getSelkFigureID(), 4);
    // Three days are well past the 86400 seconds of prop 99. The getter then returns 0 and also
    // resets the stored figure.
    w.now += 3 * 86400;
    EXPECT_EQ(w.user.getSelkFigureID(), 0);
    EXPECT_EQ(w.user.data.selkFigureID, 0);
}

TEST(UserQueries, NameChecks) {
    using client::UserModel;
    // The limit counts characters, not bytes: eight Chinese characters take 24 bytes in UTF-8 and
    // still pass, nine fail. The full-width space U+3000 is refused like an ordinary one.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"赵钱孙李周吴郑王冯", "长度不能超过8个字符！"},
        {"赵钱孙李周吴郑王", std::nullopt},
        {"", "不能为空！"},
        {"赵\u3000钱", "不允许包含空格！"},
        {"a b", "不允许包含空格！"},
        {"a\\b", "不允许包含\\！"},
        {"a\"b", "不允许包含\"！"},
        {"名字", std::nullopt},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(UserModel::checkNickName(text), result) << text;
    EXPECT_EQ(UserModel::checkNickName("abcd", 3), "长度不能超过3个字符！");
}

TEST(UserQueries, ContentChecks) {
    using client::UserModel;
    // Unlike names, content may contain spaces between words; it counts as empty when nothing but
    // ordinary or full-width spaces is left.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"   ", "不能为空！"},
        {" \u3000 ", "不能为空！"},
        {"", "不能为空！"},
        {"大人 好", std::nullopt},
        {"a\\", "不允许包含\\！"},
        {"\"", "不允许包含\"！"},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(UserModel::checkContent(text), result) << text;
}

TEST(UserQueries, ClockResync) {
    // A server clock 600 seconds ahead forces a new login and leaves the local clock alone. At 599
    // ahead or 30 behind, the clock is simply set to the server's time.
    const std::tuple<double, bool> cases[] = {{599, false}, {600, true}, {-30, false}};
    for (const auto& [ahead, relogin] : cases) {
        QueryWorld w;
        bool inGame = true, reloginCalled = false;
        // Stays at -1 if setCurTime is not called, which is the expected result in the relogin
        // case.
        double setTo = -1;
        w.user.services.isInGame = [&] { return inGame; };
        w.user.services.relogin = [&] { reloginCalled = true; };
        w.user.services.setCurTime = [&](double t) { setTo = t; };
        w.user.initServerTime();
        ASSERT_EQ(w.net.sent.size(), 1u);
        EXPECT_EQ(w.net.last(), (json{{"cmd", "010104"}}));
        w.net.answer({{"dt", w.now + ahead}});
        EXPECT_EQ(reloginCalled, relogin) << ahead;
        EXPECT_EQ(setTo, relogin ? -1 : w.now + ahead) << ahead;
    }
    QueryWorld w;
    w.user.services.isInGame = [] { return false; };
    w.user.initServerTime();
    EXPECT_TRUE(w.net.sent.empty());
}

}  // namespace
}  // namespace data_test
