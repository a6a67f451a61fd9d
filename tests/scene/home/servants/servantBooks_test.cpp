// The books tab and the book dialog: the cards, the two cap toasts, the prop try with a
// failure and a three-star success, and the experience upgrade.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gColor.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using servant_test::ServantWorld;

struct BookWorld : ServantWorld {
    engine::Group* d = nullptr;
    engine::Group* dialog = nullptr;
    client::BookModel* book = nullptr;
    int64_t propID = 0;

    // Servant 1 at rank `honor` with its first book at `lv` and `star` stars.
    BookWorld(int64_t honor, int64_t lv, int64_t star = 3, double props = 2, double bookExp = 0) {
        client::ServantModel& s = *servant(1);
        s.honorID = honor;
        s.bookExp = bookExp;
        for (auto& b : s.books) b.bookLV = 1;
        book = &s.books.front();
        book->bookLV = lv;
        book->star = star;
        propID = loose::integer(loose::at(loose::get(loose::get(w.c().clientData->table("book"), "strongProps"),
                                                     std::to_string(book->specialtyID)),
                                          1));
        if (client::PropModel* p = user().prop(propID)) p->number = props;
        d = openDetail(1);
        if (!d) return;
        auto cards = w.te().findAllByName("gBookCard", d);
        if (cards.empty() || !w.tapName("gBookCard", d)) return;
        w.advance(200);
        dialog = view()->bookDialog();
    }
    int64_t cap() { return loose::integer(table("servantHonor")[servant(1)->honorID - 1]["maxBookLV"]); }
    size_t bookUps() { return w.te().findAllByName("imgBookUp", dialog).size(); }
};

TEST(ServantBooks, TheTabListsTheBooksWithTotalAptitudeAndDots) {
    BookWorld t(1, 1, 2, 2, 1e9);
    ASSERT_NE(t.d, nullptr);
    client::ServantModel& s = *t.servant(1);
    EXPECT_EQ(t.text("txtTitle", t.d), "综合资质：");
    EXPECT_EQ(t.text("txtTitleValue", t.d), numText(s.getBookTotalAttr()));
    const auto cards = t.w.te().findAllByName("gBookCard", t.d);
    ASSERT_EQ(cards.size(), s.books.size());
    ASSERT_GE(cards.size(), 3u);
    // Two a row at 5 and 355, rows a card height and 10 apart.
    EXPECT_EQ(cards[0]->x - 170, 5);
    EXPECT_EQ(cards[1]->x - 170, 355);
    EXPECT_EQ(cards[2]->y - cards[0]->y, 120);
    EXPECT_EQ(t.text("txtBookName", cards[0]), "《" + s.books[0].name + "》 Lv1");
    EXPECT_TRUE(ServantWorld::visible(t.w.find("imgRed", cards[0])));
    ASSERT_NE(t.dialog, nullptr);
    EXPECT_EQ(t.text("txtBookName", t.dialog), "《" + s.books[0].name + "》Lv.1");
    EXPECT_EQ(t.text("txtUpRatio", t.w.find("gItem2", t.dialog)), "升级概率：100%");
}

struct CapCase {
    const char* name;
    bool lastRank;
    const char* toast;
};
class ServantBookCap : public ::testing::TestWithParam<CapCase> {};

TEST_P(ServantBookCap, AtTheCapTheRightToastAndNoRequestAndTheUpgradeLineHidden) {
    ServantWorld probe;
    const int64_t ranks = static_cast<int64_t>(probe.table("servantHonor").size());
    const int64_t honor = GetParam().lastRank ? ranks : 1;
    const int64_t cap = loose::integer(probe.table("servantHonor")[honor - 1]["maxBookLV"]);
    BookWorld t(honor, cap);
    ASSERT_NE(t.dialog, nullptr);
    EXPECT_FALSE(ServantWorld::visible(t.w.find("txtUpAttr", t.dialog)));
    EXPECT_FALSE(ServantWorld::visible(t.w.find("txtUpAttrValue", t.dialog)));
    ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem1", t.dialog)));
    EXPECT_TRUE(t.shows(GetParam().toast));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

INSTANTIATE_TEST_SUITE_P(Ranks, ServantBookCap,
                         ::testing::Values(CapCase{"belowLastRank", false, "等级已达上限，封爵后提升上限！"},
                                           CapCase{"lastRank", true, "等级已达上限！"}),
                         servant_test::byName);

TEST(ServantBooks, WithoutThePropAToastAndNoRequest) {
    BookWorld t(1, 1, 3, 0);
    ASSERT_NE(t.dialog, nullptr);
    auto* need = dynamic_cast<engine::Text*>(t.w.find("txtNeedNum", t.w.find("gItem1", t.dialog)));
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->text(), t.user().prop(t.propID)->name + "（0/1）");
    EXPECT_EQ(need->fill.r, client::GColor::getColor("red")->r);
    ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem1", t.dialog)));
    EXPECT_TRUE(t.shows("道具不足！"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(ServantBooks, AReplyWithTheSameLevelPlaysTheFailureAndSetsThePropsCount) {
    BookWorld t(1, 3);
    ASSERT_NE(t.dialog, nullptr);
    ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem1", t.dialog)));
    EXPECT_EQ(t.w.sent("040102")["propID"], t.propID);
    ASSERT_TRUE(t.w.reply("040102", {{"info", json::array({3, 1})}}));
    EXPECT_EQ(t.played("up_fail"), 1u);
    EXPECT_EQ(t.book->bookLV, 3);
    EXPECT_EQ(t.user().prop(t.propID)->number, 1);
    EXPECT_NE(t.w.find("imgBookFail", t.dialog), nullptr);
    EXPECT_EQ(t.w.find("maskBookEffect", t.dialog), nullptr);
    EXPECT_EQ(t.text("txtNeedNum", t.w.find("gItem1", t.dialog)), t.user().prop(t.propID)->name + "（1/1）");
    t.w.advance(1600);
    EXPECT_EQ(t.w.find("imgBookFail", t.dialog), nullptr);
}

TEST(ServantBooks, AThreeStarSuccessBlocksTouchesAndShowsThreeBookUpImagesApart) {
    BookWorld t(1, 3, 3);
    ASSERT_NE(t.dialog, nullptr);
    const size_t before = t.played("bookLvUp");
    ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem1", t.dialog)));
    ASSERT_TRUE(t.w.reply("040102", {{"info", json::array({4, 1})}}));
    EXPECT_EQ(t.book->bookLV, 4);
    ASSERT_NE(t.w.find("maskBookEffect", t.dialog), nullptr);
    EXPECT_EQ(t.bookUps(), 1u);
    EXPECT_EQ(t.played("bookLvUp"), before + 1);
    t.w.advance(298);
    EXPECT_EQ(t.played("bookLvUp"), before + 1);
    t.w.advance(4);
    EXPECT_EQ(t.played("bookLvUp"), before + 2);
    t.w.advance(300);
    EXPECT_EQ(t.played("bookLvUp"), before + 3);
    const auto ups = t.w.te().imagePaths(t.dialog);
    EXPECT_EQ(std::count(ups.begin(), ups.end(),
                         "assets/image/servant/bookUp/" + std::to_string(t.book->specialtyID) + ".png"),
              3);
    // Touches stay blocked until 1300 + 3 x 200 ms.
    t.w.advance(1899 - 603);
    EXPECT_NE(t.w.find("maskBookEffect", t.dialog), nullptr);
    t.w.advance(3);
    EXPECT_EQ(t.w.find("maskBookEffect", t.dialog), nullptr);
    EXPECT_EQ(t.played("bookLvUp"), before + 3);
    // The panels below show the new level; the dialog stays open.
    EXPECT_EQ(t.text("txtBookName", t.dialog), "《" + t.book->name + "》Lv.4");
    EXPECT_EQ(t.text("txtTitle", t.d), "综合资质：");
    EXPECT_EQ(t.text("txtForce", t.d), "武力：" + numText(t.servant(1)->getAttr(1).total));
}

TEST(ServantBooks, TheExperienceRowArmsOnlyWithEnoughExperienceAndIgnoresTheCap) {
    ServantWorld probe;
    const double cost = loose::num(probe.table("bookExp")[2], "exp", 0);
    {
        BookWorld t(1, 1, 3, 2, cost - 1);
        ASSERT_NE(t.dialog, nullptr);
        ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem2", t.dialog)));
        EXPECT_TRUE(t.shows("书籍经验不足！"));
        EXPECT_TRUE(t.w.sentCmds().empty());
    }
    const int64_t cap = loose::integer(probe.table("servantHonor")[0]["maxBookLV"]);
    BookWorld t(1, cap, 3, 2, cost);
    ASSERT_NE(t.dialog, nullptr);
    EXPECT_EQ(t.text("txtNeedNum", t.w.find("gItem2", t.dialog)),
              "书籍经验（" + numText(cost) + "/" + numText(cost) + "）");
    ASSERT_TRUE(t.w.tapName("btnGet", t.w.find("gItem2", t.dialog)));
    EXPECT_EQ(t.w.sent("040103")["bookID"], t.book->bookID);
    ASSERT_TRUE(t.w.reply("040103", {{"info", json::array({cap + 1, 0})}}));
    EXPECT_EQ(t.book->bookLV, cap + 1);
    EXPECT_EQ(t.servant(1)->bookExp, 0);
    EXPECT_NE(t.w.find("maskBookEffect", t.dialog), nullptr);
}

}  // namespace
