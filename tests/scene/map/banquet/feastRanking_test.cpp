// The banquet score ranking: the frame, the one tab, the medals and numbered badges with
// their colours, the own line, an empty ranking, and a second press of the tab.
#include <gtest/gtest.h>

#include "client/ui/module/strokeText.hpp"
#include "scene/map/banquet/feastWorld.hpp"

namespace {

using namespace feast_test;

// Opens the ranking from the street: tap its button, answer "190109", then wait 300 ms. The reply
// can be replaced, which the empty ranking uses.
struct RankWorld : FeastWorld {
    explicit RankWorld(json reply = fixture("190109")) {
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), 0, noSlots())));
        EXPECT_TRUE(w.tapName("btnRank"));
        EXPECT_TRUE(w.reply("190109", std::move(reply)));
        w.advance(300);
    }
    engine::DisplayObject* dialog() { return w.find("gFeastRanking"); }
    // Finds a row by the index stored in its RowGroup, which equals the place and starts at 1. The
    // walk does not stop at a hit, so "!found" keeps the first match; without a match the result
    // is null. The dialog must be open, as its pointer is dereferenced.
    engine::DisplayObject* row(int i) {
        engine::DisplayObject* found = nullptr;
        engine::walk(*dialog(), [&](engine::DisplayObject& o, int) {
            if (auto* r = dynamic_cast<client::RowGroup*>(&o); r && r->index == i && !found) found = r;
        });
        return found;
    }
};

TEST(FeastRanking, TheFrameAndTheTab) {
    RankWorld t;
    ASSERT_NE(t.dialog(), nullptr);
    auto* title = dynamic_cast<engine::Image*>(t.w.find("imgTitle", t.dialog()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->path, "assets/image/title/title25.png");
    EXPECT_TRUE(t.shows("宴会榜", t.dialog()));
    for (const char* h : {"排名", "玩家昵称", "宴会分数"}) EXPECT_TRUE(t.shows(h, t.dialog())) << h;
    // The text for an empty list must not stand behind a filled one.
    EXPECT_FALSE(t.shows("暂无相关信息", t.dialog()));
}

TEST(FeastRanking, MedalsBadgesAndColours) {
    RankWorld t;
    struct Case {
        int place;
        const char* picture;
        const char* colour;
        const char* name;
    };
    // Places 4 and 5 are both listed to show that the fourth picture and the white colour go on
    // from there, while the first three places have a picture and a colour of their own.
    for (const Case& c : {Case{1, "assets/image/other/rank1.png", "red", "钱府"},
                          Case{2, "assets/image/other/rank2.png", "deepYellow", "孙府"},
                          Case{3, "assets/image/other/rank3.png", "green", "李府"},
                          Case{4, "assets/image/other/rank4.png", "white", "周府"},
                          Case{5, "assets/image/other/rank4.png", "white", "吴府"}}) {
        engine::DisplayObject* r = t.row(c.place);
        ASSERT_NE(r, nullptr) << c.place;
        // The picture's node has another name from the fourth place on, so the lookup depends on
        // the place.
        auto* badge = dynamic_cast<engine::Image*>(t.w.find(c.place <= 3 ? "imgMedal" : "imgBadge", r));
        ASSERT_NE(badge, nullptr) << c.place;
        EXPECT_EQ(badge->path, c.picture);
        EXPECT_EQ(t.text("txtName", r), c.name);
        EXPECT_TRUE(coloured(t.textObj("txtName", r), c.colour)) << c.place;
        EXPECT_TRUE(coloured(t.textObj("txtScore", r), c.colour)) << c.place;
        // The cast passes null through, so a row without the text gives null. The medal pictures
        // go without a number; the shared badge needs one to tell place 4 from place 5.
        auto* place = dynamic_cast<ui::StrokeText*>(t.w.find("txtPlace", r));
        if (c.place <= 3) {
            EXPECT_EQ(place, nullptr);
        } else {
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->getText(), std::to_string(c.place));
        }
    }
    EXPECT_EQ(t.text("txtScore", t.row(1)), "300");
}

TEST(FeastRanking, TheOwnLine) {
    RankWorld t;
    // The player is sixth and so stands below the five places checked above; the own line shows
    // name, rank and score apart from the list.
    EXPECT_EQ(t.text("txtMyName", t.dialog()), "赵文远");
    EXPECT_TRUE(coloured(t.textObj("txtMyName", t.dialog()), "color3"));
    EXPECT_EQ(t.text("txtMyRank", t.dialog()), "6");
    EXPECT_EQ(t.text("txtMyScore", t.dialog()), "120");
    EXPECT_TRUE(coloured(t.textObj("txtMyRank", t.dialog()), "green"));
    for (const char* l : {"昵称：", "排名：", "宴会分数："}) EXPECT_TRUE(t.shows(l, t.dialog())) << l;
}

TEST(FeastRanking, AnEmptyRankingShowsItsTextAndTheOwnLine) {
    // The reply holds nothing but the empty list, so the values of the own line are missing from
    // it too.
    RankWorld t(json{{"partyScore", json::array()}});
    EXPECT_TRUE(t.shows("暂无相关信息", t.dialog()));
    // An empty list makes no rows, not even a blank first one.
    EXPECT_EQ(t.row(1), nullptr);
    // The name still shows although this reply does not carry it, so it comes from the player's
    // data. Rank and score have no such source and stay empty instead of showing 0.
    EXPECT_EQ(t.text("txtMyName", t.dialog()), "赵文远");
    EXPECT_EQ(t.text("txtMyRank", t.dialog()), "");
    EXPECT_EQ(t.text("txtMyScore", t.dialog()), "");
}

TEST(FeastRanking, PressingTheTabAgainKeepsTheList) {
    RankWorld t;
    // The list's address is kept to be compared after the press.
    engine::DisplayObject* before = t.w.find("rankList", t.dialog());
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gTab1", t.dialog())));
    t.w.advance(50);
    // The same address means that the press on the tab already chosen did not build the list anew.
    EXPECT_EQ(t.w.find("rankList", t.dialog()), before);
    EXPECT_FALSE(before->isDead());
}

TEST(FeastRanking, CloseRemovesTheDialog) {
    RankWorld t;
    ASSERT_TRUE(t.w.tapName("btnClose", t.dialog()));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gFeastRanking"), nullptr);
}

}  // namespace
