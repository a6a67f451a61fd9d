/*
 * Checks the child record from its positional rows to its pictures. A row fills the fields slot by
 * slot, and its last slot carries a marriage status that decides whether a request or a spouse is
 * read from the detail. Identity, mother, siblings and sounds are looked up through the
 * environment, while names of ranks, spoken lines and body pictures work on a child without one.
 * Slots that are absent or null leave the fields as they were.
 */
#include "client/model/childModel.hpp"

#include <gtest/gtest.h>

#include "client/model/wifeModel.hpp"
#include "harness/harness.hpp"
#include "model/modelWorld.hpp"

namespace {

using client::ChildModel;
using client::json;
using model_test::World;

TEST(ChildModel, NewIsAFreshDefaultRecord) {
    ChildModel c;
    EXPECT_EQ(c.childID, 0);
    EXPECT_EQ(c.nickName, "");
    EXPECT_EQ(c.lv, 0);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.requestName, "0");
    // The family exists even for an unmarried child, as an empty record with id 0, so it can be
    // read without a null check.
    ASSERT_TRUE(c.family);
    EXPECT_DOUBLE_EQ(c.family->marriageTime, 0);
    EXPECT_FALSE(c.getIsMarriage());
}

TEST(ChildModel, InitDataFillsTheTwentySlots) {
    ChildModel c;
    // Slots 9 to 12 are the four attributes, whose sum is 10 + 20 + 30 + 40 = 100 although one is
    // text. The last slot is a pair of status and detail.
    c.initData(json::parse(R"([4, "小宝", 3, 1, 2, 3, 12, 450, 10, 20, "30", 40, 1, 5, 2, 88000, 1, 5, 77, [1, [91000]]])"));
    EXPECT_EQ(c.childID, 4);
    EXPECT_EQ(c.nickName, "小宝");
    EXPECT_EQ(c.imageID, 3);
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.mommy, 2);
    EXPECT_EQ(c.talentLV, 3);
    EXPECT_EQ(c.lv, 12);
    EXPECT_DOUBLE_EQ(c.exp, 450);
    EXPECT_DOUBLE_EQ(c.political, 30);
    EXPECT_DOUBLE_EQ(c.getTotalAttr(), 100);
    EXPECT_DOUBLE_EQ(c.special, 1);
    EXPECT_EQ(c.identityID, 5);
    EXPECT_EQ(c.trainTimes, 2);
    EXPECT_DOUBLE_EQ(c.trainTime, 88000);
    EXPECT_EQ(c.isAdult, 1);
    EXPECT_EQ(c.twinID, 5);
    EXPECT_EQ(c.requestID, 77);
    EXPECT_EQ(c.status, 1);
    EXPECT_DOUBLE_EQ(c.requestTime, 91000);
    // The cap is ten levels per talent level: talent 3 gives 30, and a talent passed in as 5 gives
    // 50.
    EXPECT_EQ(c.getMaxLV(), 30);
    EXPECT_EQ(c.getMaxLV(5), 50);
}

// The last slot is a status followed by its detail. Status 1 reads a time, status 2 a time, a user
// and a name, and 5 and 6 a spouse row. The other statuses here ignore whatever detail comes
// along.
TEST(ChildModel, MarriageStatusDecidesWhatTheDetailFills) {
    struct Case {
        json slot20;
        int64_t status;
        double requestTime;
        int64_t requestUserID;
        std::string requestName;
        int64_t spouseID;
    };
    // The ninth slot is a name that goes to the own child as requestName, which is why statuses 5
    // and 6 expect it there.
    const json spouse = json::parse(R"([9, "小红", 4, 1, 2, 3, 4, 123, "王大人", 6, 30, 1, 0])");
    const Case cases[] = {
        {json::parse("[1, [500]]"), 1, 500, 8, "旧名", 0},
        {json::parse(R"([2, [600, 1234, "李大人"]])"), 2, 600, 1234, "李大人", 0},
        {json::parse("[3, [999, 1, \"x\"]]"), 3, 100, 8, "旧名", 0},  // refused: the request stays
        {json::parse("[4]"), 4, 100, 8, "旧名", 0},
        {json::array({5, spouse}), 5, 100, 8, "王大人", 9},
        {json::array({6, spouse}), 6, 100, 8, "王大人", 9},
        {json::array({5, json::array()}), 5, 100, 8, "旧名", 0},
        {json(), 0, 100, 8, "旧名", 0},  // no slot 20
        {json("x"), 0, 100, 8, "旧名", 0},
    };
    for (const Case& c : cases) {
        ChildModel child;
        // These start values differ from the ones in the rows, so a field that still holds them
        // was not touched.
        child.requestTime = 100;
        child.requestUserID = 8;
        child.requestName = "旧名";
        json row = json::array({1});
        // Index 19 is slot 20. Writing past the end of a JSON array fills the gap with nulls, so
        // slots 2 to 19 are present but empty.
        row[19] = c.slot20;
        child.initData(row);
        EXPECT_EQ(child.status, c.status) << c.slot20.dump();
        EXPECT_DOUBLE_EQ(child.requestTime, c.requestTime) << c.slot20.dump();
        EXPECT_EQ(child.requestUserID, c.requestUserID) << c.slot20.dump();
        EXPECT_EQ(child.requestName, c.requestName) << c.slot20.dump();
        ASSERT_TRUE(child.family);
        EXPECT_EQ(child.family->childID, c.spouseID) << c.slot20.dump();
    }
}

TEST(ChildModel, SpouseRowMakesTheFamily) {
    ChildModel c;
    c.initFamily(json::parse(R"([9, "小红", 4, 1, 2, 3, 4, 123, "王大人", 6, 30, 1, 0])"));
    // Refers to the present family, so it must not be used after the next initFamily, which may
    // replace that object.
    const ChildModel& f = *c.family;
    EXPECT_EQ(f.childID, 9);
    EXPECT_EQ(f.nickName, "小红");
    EXPECT_EQ(f.identityID, 4);
    EXPECT_DOUBLE_EQ(f.getTotalAttr(), 10);
    EXPECT_DOUBLE_EQ(f.marriageTime, 123);
    EXPECT_EQ(f.imageID, 6);
    EXPECT_EQ(f.lv, 30);
    EXPECT_EQ(f.isAdult, 1);
    EXPECT_EQ(f.sex, 0);
    EXPECT_EQ(f.requestName, "0");  // slot 9 belongs to the own child
    EXPECT_EQ(c.requestName, "王大人");

    // A null row still gives a new, empty family, so the former spouse does not linger.
    c.initFamily(json());
    EXPECT_EQ(c.family->childID, 0);
    c.initFamily(json::parse("[3]"));  // a short row fills what it has
    EXPECT_EQ(c.family->childID, 3);
    // Empty rather than the earlier name, since a short row fills a new family and not the old
    // one.
    EXPECT_EQ(c.family->nickName, "");
}

TEST(ChildModel, ShortAndOddRowsKeepTheFields) {
    ChildModel c;
    c.lv = 6;
    c.nickName = "阿福";
    // The null leaves the name alone, and the row ends before the level, which therefore stays 6.
    c.initData(json::parse(R"([2, null, "x"])"));
    EXPECT_EQ(c.childID, 2);
    EXPECT_EQ(c.nickName, "阿福");
    EXPECT_EQ(c.imageID, 0);
    EXPECT_EQ(c.lv, 6);
    // Values that are not arrays, and an empty array, change nothing.
    for (const json& junk : {json(), json(5), json("row"), json::object(), json::array()}) c.initData(junk);
    EXPECT_EQ(c.childID, 2);
    c.initData(json::parse(R"([7, 12345])"));
    // A number in the name slot is kept as its text.
    EXPECT_EQ(c.nickName, "12345");
}

// Both ends of a band belong to it: 99 is still identity 1, 100 is already 2, and 199 matches a
// limit given as text.
TEST(ChildModel, IdentityByBand) {
    World w;
    w.config["childIdentity"] = json::array({{{"identityID", 1}, {"min", 0}, {"max", 99}},
                                             {{"identityID", 2}, {"min", 100}, {"max", "199"}},
                                             {{"identityID", 3}, {"min", 200}, {"max", 299}}});
    struct Case {
        double total;
        int64_t identity;
    };
    for (const Case& c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{199, 2}, Case{250, 3}, Case{300, 9},
                          Case{-5, 9}}) {
        ChildModel child(&w.env);
        // No band gives 9, so seeing it again after totals of 300 and -5 shows that a total
        // outside the bands keeps the old identity.
        child.identityID = 9;
        // The other three attributes are 0, so force alone makes the total.
        child.force = c.total;
        child.calIdentityID();
        EXPECT_EQ(child.identityID, c.identity) << c.total;
    }
    EXPECT_FALSE(w.debugLines.empty());
    // The row is handed out raw, with its limit still text.
    EXPECT_EQ(ChildModel(&w.env).getIdentityConfig(2)["max"], "199");

    // Ids outside 1 to 7 have an empty name.
    const std::pair<int64_t, const char*> names[] = {{1, "童生"}, {2, "秀才"}, {3, "举人"}, {4, "进士"},
                                                     {5, "探花"}, {6, "榜眼"}, {7, "状元"}, {0, ""}, {8, ""}};
    ChildModel c;
    for (const auto& [id, name] : names) EXPECT_EQ(c.getIdentityName(id), name);
    c.identityID = 7;
    EXPECT_EQ(c.getIdentityName(), "状元");
}

TEST(ChildModel, RecordLookups) {
    World w;
    w.config["childExp"] = json::array({{{"exp", 10}}, {{"exp", "25"}}});
    auto mother = std::make_shared<client::WifeModel>(&w.env);
    w.wives[2] = mother;
    for (int64_t id = 1; id <= 3; ++id) {
        auto c = std::make_shared<ChildModel>(&w.env);
        c->childID = id;
        // Child 2 is grown up and must be missing from the list of the young, which follows the
        // ascending ids of the world's map.
        c->isAdult = id == 2 ? 1 : 0;
        w.childs[id] = c;
    }
    ChildModel c(&w.env);
    c.mommy = 2;
    c.lv = 1;
    // Compares addresses: the mother is the player's own object, not a copy.
    EXPECT_EQ(c.getMommy(), mother.get());
    // Experience rows are picked by level from 1. The second is text but compares as 25, and level
    // 3 has no row and gives no value.
    EXPECT_EQ(c.getNeedExp(), 10);
    EXPECT_EQ(c.getNeedExp(2), 25);
    EXPECT_FALSE(c.getNeedExp(3).has_value());
    auto young = c.nonageChild();
    ASSERT_EQ(young.size(), 2u);
    EXPECT_EQ(young[0]->childID, 1);
    EXPECT_EQ(young[1]->childID, 3);
    c.mommy = 5;
    EXPECT_EQ(c.getMommy(), nullptr);
}

TEST(ChildModel, SoundsAndLines) {
    World w;
    struct Case {
        int64_t id, lv;
        const char* sound;
    };
    // Below level 5 the sound is child0. From level 5 on it is numbered by the id modulo 20, plus
    // 1: 41 gives 2, 20 gives 1 and 19 gives 20.
    for (const Case& c : {Case{41, 5, "child2"}, Case{41, 4, "child0"}, Case{20, 9, "child1"}, Case{19, 5, "child20"},
                          Case{3, 0, "child0"}}) {
        auto child = std::make_shared<ChildModel>(&w.env);
        child->childID = c.id;
        child->lv = c.lv;
        w.childs[c.id] = child;
        w.sounds.clear();
        // The asking object is a fresh one, so the level can come only from the stored child with
        // that id. The 7 is what the world's playEffect returns, passed on unchanged.
        EXPECT_EQ(ChildModel(&w.env).playSound(c.id), 7);
        EXPECT_EQ(w.sounds, std::vector<std::string>{c.sound}) << c.id;
    }
    EXPECT_EQ(ChildModel(&w.env).playSound(404), 0);  // not the player's

    ChildModel c;
    c.childID = 21;
    EXPECT_EQ(c.spaeckText(), c.spaeckText(1));
    EXPECT_EQ(c.spaeckText(0), c.spaeckText(20));
    EXPECT_EQ(c.spaeckText(-1), c.spaeckText(19));
    EXPECT_FALSE(c.spaeckText(5).empty());
}

TEST(ChildPictures, BodyByAgeNameAndSex) {
    testing_harness::TestEngine te;
    struct Case {
        int64_t isAdult, sex, lv;
        std::string nick;
        const char* path;
    };
    // A minor below level 5, or one without a name at any level, is shown as a baby. Older minors
    // are numbered by imageID and adults by identityID. Sex 1 is a boy, and both 0 and 2 give a
    // girl.
    const Case cases[] = {
        {0, 1, 4, "阿福", "assets/image/wives/child/baby/1.png"},
        {0, 1, 9, "", "assets/image/wives/child/baby/1.png"},
        {0, 1, 5, "阿福", "assets/image/wives/child/minor/boy/3.png"},
        {0, 2, 5, "阿福", "assets/image/wives/child/minor/girl/3.png"},
        {1, 1, 1, "", "assets/image/wives/child/adult/boy/6.png"},
        {1, 0, 1, "阿福", "assets/image/wives/child/adult/girl/6.png"},
    };
    for (const Case& c : cases) {
        ChildModel child;
        child.isAdult = c.isAdult;
        child.sex = c.sex;
        child.lv = c.lv;
        child.nickName = c.nick;
        child.imageID = 3;
        child.identityID = 6;
        EXPECT_EQ(child.createChildBody()->path, c.path);
    }
    ChildModel child;
    // Options that are set replace the child's own fields, which are still at their defaults here.
    ChildModel::BodyOptions o;
    o.isAdult = 1;
    o.sex = 1;
    o.identityID = 7;
    EXPECT_EQ(child.createChildBody(o)->path, "assets/image/wives/child/adult/boy/7.png");
}

}  // namespace
