/*
 * Checks how a book takes its fields from a configuration row, turns its level into attribute
 * points, and finds its cap, cost and chance of an upgrade. The tables are put into a world first,
 * and the model reads them through the environment pointer it is given, so the world has to
 * outlive the book. The owner is found through the book's servantID, which is why changes to that
 * servant show in the next call.
 */
#include "client/model/bookModel.hpp"

#include <gtest/gtest.h>

#include "harness/harness.hpp"
#include "model/modelWorld.hpp"

namespace {

using client::BookModel;
using client::json;
using model_test::World;

// Book 2 has its numbers as text, so both spellings get read. The rows of bookExp and the entries
// of upRatio are picked by star, the rows of servantHonor by the owner's honorID, each counted
// from 1.
struct BookWorld : World {
    BookWorld() {
        config["books"] = json::array({{{"bookID", 1}, {"name", "孙子兵法"}, {"specialtyID", 1}, {"star", 2},
                                        {"aptitude", 3}, {"content", "兵书"}},
                                       {{"bookID", 2}, {"name", "论语"}, {"specialtyID", "3"}, {"star", "1"},
                                        {"aptitude", "2"}}});
        config["bookExp"] = json::array({{{"star", 1}, {"exp", 100}}, {{"star", 2}, {"exp", 300}}});
        config["servantHonor"] = json::array({{{"maxBookLV", 5}}, {{"maxBookLV", 10}}});
        client["book"] = {{"upRatio", {80, 60, 40}}};
    }
};

TEST(BookModel, SetBookIdCopiesTheRowAndKeepsLevelAndOwner) {
    BookWorld w;
    BookModel b(&w.env);
    // Set before the row is copied, to show that setBookID leaves level and owner alone.
    b.bookLV = 7;
    b.servantID = 4;
    b.setBookID(1);
    EXPECT_EQ(b.bookID, 1);
    EXPECT_EQ(b.name, "孙子兵法");
    EXPECT_EQ(b.specialtyID, 1);
    EXPECT_EQ(b.star, 2);
    EXPECT_DOUBLE_EQ(b.aptitude, 3);
    EXPECT_EQ(b.content, "兵书");
    EXPECT_EQ(b.bookLV, 7);
    EXPECT_EQ(b.servantID, 4);
    // Points are aptitude times level, 3 × 7 = 21. A level passed in replaces the book's own: 3 ×
    // 2 = 6.
    EXPECT_DOUBLE_EQ(b.getAttr(), 21);  // aptitude 3 at level 7
    EXPECT_DOUBLE_EQ(b.getAttr(2), 6);
    EXPECT_EQ(b.getBookEffectInfo(), "武力资质+21");
    EXPECT_EQ(b.getSpecialtyName(2), "智力");

    b.setBookID(2);  // numbers as text
    EXPECT_EQ(b.specialtyID, 3);
    EXPECT_EQ(b.star, 1);
    // The level is still 7, so the text aptitude "2" gives 14.
    EXPECT_EQ(b.getBookEffectInfo(), "政治资质+14");

    b.setBookID(99);  // no row
    // The id is taken over even when there is no row to copy.
    EXPECT_EQ(b.bookID, 99);
}

TEST(BookModel, NewKeepsTheRecordFields) {
    // A record needs no environment: text is read as a number, unknown keys are skipped, and 4 × 3
    // gives the 12 below.
    BookModel b(nullptr, {{"bookID", 5}, {"bookLV", "3"}, {"aptitude", 4}, {"junk", 1}});
    EXPECT_EQ(b.bookID, 5);
    EXPECT_EQ(b.bookLV, 3);
    EXPECT_DOUBLE_EQ(b.getAttr(), 12);
    BookModel fresh;
    EXPECT_EQ(fresh.bookLV, 1);
    EXPECT_EQ(fresh.getSpecialtyName(), "");
    EXPECT_FALSE(fresh.getBookMaxLV().has_value());
}

TEST(BookModel, CapFollowsTheOwnersRankAndCostTheStar) {
    BookWorld w;
    // A reference to the servant in the world's map, so the assignments in the loop change what
    // the book sees as its owner.
    auto& owner = w.addServant(4);
    BookModel b(&w.env);
    b.servantID = 4;
    b.setBookID(1);  // star 2

    struct Case {
        int64_t honorID;
        int64_t lv;
        double bookExp;
        std::optional<int64_t> cap;
        std::optional<double> cost;
        bool can;
    };
    // Rank 1 caps at 5 and rank 2 at 10, and star 2 costs 300. At or above the cap there is no
    // cost, so not even 1e9 experience allows an upgrade. Without a rank row, cap and cost are
    // both empty.
    const Case cases[] = {
        {1, 1, 300, 5, 300, true},       {1, 4, 300, 5, 300, true},    // same cost at every level
        {1, 4, 299, 5, 300, false},      {1, 5, 1e9, 5, std::nullopt, false},  // at the cap
        {2, 5, 300, 10, 300, true},      {2, 12, 1e9, 10, std::nullopt, false},
        {3, 1, 1e9, std::nullopt, std::nullopt, false},  // rank without a row
    };
    for (const Case& c : cases) {
        owner.honorID = c.honorID;
        owner.bookExp = c.bookExp;
        b.bookLV = c.lv;
        EXPECT_EQ(b.getBookMaxLV(), c.cap) << c.honorID << "/" << c.lv;
        EXPECT_EQ(b.getBookUpNeedExp(), c.cost) << c.honorID << "/" << c.lv;
        EXPECT_EQ(b.getIsCanUpByExp(), c.can) << c.honorID << "/" << c.lv;
    }
}

TEST(BookModel, UpgradeRatioByStar) {
    BookWorld w;
    BookModel b(&w.env);
    b.star = 2;
    EXPECT_EQ(b.getBookUpRatio(), 60);
    // The argument replaces the book's star and picks the third entry. Stars 0 and 4 fall outside
    // the list of three and give no value.
    EXPECT_EQ(b.getBookUpRatio(3), 40);
    EXPECT_FALSE(b.getBookUpRatio(4).has_value());
    EXPECT_FALSE(b.getBookUpRatio(0).has_value());
}

TEST(BookPictures, IconsStarsAndUpgradeArt) {
    testing_harness::TestEngine te;
    BookWorld w;
    BookModel b(&w.env);
    b.specialtyID = 4;
    auto icon = b.createIcon();
    EXPECT_EQ(icon->path, "assets/image/servant/ability/4.png");
    EXPECT_DOUBLE_EQ(icon->xScale, 0.78);
    // The specialty comes from the configured row of book 2, not from this object's 4. An explicit
    // size sets width and height and leaves the scale at 1.
    auto sized = b.createIcon(2, 40.0);  // the specialty of book 2
    EXPECT_EQ(sized->path, "assets/image/servant/ability/3.png");
    EXPECT_DOUBLE_EQ(sized->xScale, 1);
    EXPECT_DOUBLE_EQ(sized->width(), 40);
    EXPECT_DOUBLE_EQ(sized->height(), 40);
    EXPECT_DOUBLE_EQ(b.createIconWithBg()->xScale, 1);
    EXPECT_EQ(b.bookUp(1)->path, "assets/image/servant/bookUp/1.png");

    EXPECT_EQ(b.createStar(0)->numChildren(), 0);
    b.star = 3;
    auto stars = b.createStar();
    ASSERT_EQ(stars->numChildren(), 3);
    // Children are counted from 1, so the stars stand at 0, 20 and 40.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(stars->child(k)->x, 20.0 * (k - 1));
        EXPECT_DOUBLE_EQ(stars->child(k)->xScale, 0.8);
        EXPECT_EQ(static_cast<engine::Image*>(stars->child(k))->path, "assets/image/other/star_light.png");
    }
    EXPECT_EQ(b.createStar(-2)->numChildren(), 0);
}

}  // namespace
