// The messages: the two tabs, the player's banquets with their sentence, time and values,
// the saboteurs with their deed and running banquet, "前往" into it, and empty or short lists.
#include <gtest/gtest.h>

#include "scene/map/banquet/feastDialogsWorld.hpp"

namespace {

using namespace feast_test;

// Brings a test to the open messages dialog: enter the street, tap the bubble, answer the
// visit-message command. The reply is a parameter, so that a test can swap the fixture's lists for
// empty or broken ones.
struct MessagesWorld : DialogWorld {
    explicit MessagesWorld(const json& reply = fixture("190104")) {
        EXPECT_TRUE(open(enterReply(json::array({5, 2}), 0, noSlots())));
        EXPECT_TRUE(w.tapName("btnBubble", w.find("gMessages")));
        EXPECT_TRUE(w.reply(FeastViewModel::kVisitMessageCmd, reply));
        w.advance(200);
    }
    engine::DisplayObject* dialog() { return w.find("gFeastMessages"); }
    // The two tabs hold buttons of the same name, so the tap is looked up inside the numbered tab
    // of this dialog.
    bool tab(int n) { return w.tapName("btn", w.find("gTab" + std::to_string(n), dialog())); }
};

TEST(FeastMessages, TwoTabs) {
    MessagesWorld t;
    ASSERT_NE(t.dialog(), nullptr);
    EXPECT_TRUE(t.shows("我的宴会", t.w.find("gTab1", t.dialog())));
    EXPECT_TRUE(t.shows("仇人信息", t.w.find("gTab2", t.dialog())));
    EXPECT_NE(t.w.find("myFeastList", t.dialog()), nullptr);
    ASSERT_TRUE(t.tab(2));
    // Switching takes the first list out of the dialog instead of leaving it beside the second, so
    // a lookup by name finds the list of the current tab alone.
    EXPECT_EQ(t.w.find("myFeastList", t.dialog()), nullptr);
    EXPECT_NE(t.w.find("enemyList", t.dialog()), nullptr);
}

TEST(FeastMessages, MyBanquets) {
    MessagesWorld t;
    struct Row {
        const char* line;
        const char* time;
        const char* value;
        const char* colour;
    };
    // The rows are in the order in which the list must show them. A positive value is written with
    // its plus sign in green, a negative one in red.
    const Row rows[] = {{"举办了家宴，共有3人赴宴，其中1人前来捣乱。", "2026-12-30 20:15", "+40", "green"},
                        {"举办了官宴，共有2人赴宴，其中2人前来捣乱。", "2026-12-28 19:02", "-20", "red"}};
    engine::DisplayObject* list = t.w.find("myFeastList", t.dialog());
    ASSERT_NE(list, nullptr);
    std::vector<engine::DisplayObject*> found;
    // The rows are reached through a text that each of them holds; its parent then serves as the
    // root for the other lookups, which keeps the two rows' equal names apart.
    engine::walk(*list, [&](engine::DisplayObject& o, int) {
        if (o.name == "txtFeastLine") found.push_back(o.parent());
    });
    // This has to be fatal, as the loop below indexes both found rows.
    ASSERT_EQ(found.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        engine::DisplayObject* r = found[i];
        EXPECT_EQ(t.text("txtFeastLine", r), rows[i].line);
        EXPECT_EQ(t.text("txtFeastTime", r), rows[i].time);
        EXPECT_TRUE(coloured(t.textObj("txtFeastTime", r), "orange"));
        EXPECT_TRUE(t.shows("举办时间：", r) && t.shows("宴会信息：宴会分数", r) && t.shows("   宴会积分", r));
        // Score and points carry the same figure and colour in these rows, so one expected value
        // serves both texts.
        for (const char* n : {"txtFeastScore", "txtFeastPoints"}) {
            EXPECT_EQ(t.text(n, r), rows[i].value) << i;
            EXPECT_TRUE(coloured(t.textObj(n, r), rows[i].colour)) << i;
        }
        // The row's own number counts from 1, one above its index.
        EXPECT_TRUE(t.shows(std::to_string(i + 1), r));
    }
}

TEST(FeastMessages, EnemiesWithAndWithoutABanquet) {
    MessagesWorld t;
    ASSERT_TRUE(t.tab(2));
    engine::DisplayObject* list = t.w.find("enemyList", t.dialog());
    ASSERT_NE(list, nullptr);
    std::vector<engine::DisplayObject*> rows;
    engine::walk(*list, [&](engine::DisplayObject& o, int) {
        if (o.name == "txtEnemyName") rows.push_back(o.parent());
    });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(t.text("txtEnemyName", rows[0]), "郑府(编号：1000204)");
    EXPECT_TRUE(coloured(t.textObj("txtEnemyName", rows[0]), "orange"));
    // The item's name is asked of the user object, so the expected sentence follows the item data
    // instead of repeating a name here.
    const std::string item = t.user().getFormatName(json::array({2, 2, 0, 1}));
    EXPECT_EQ(t.text("txtEnemyDeed", rows[0]), "竟然在我的宴会中放" + item + "捣乱，把宾客都吓跑了！");
    // The elapsed time depends on the world's clock, so the expected text is worked out by the
    // same timelib from the deed's moment.
    EXPECT_EQ(t.text("txtEnemyWhen", rows[0]), t.w.c().timelib->getTimePass(299990000));
    EXPECT_TRUE(t.shows("当前开宴信息：", rows[0]));
    EXPECT_EQ(t.text("txtEnemyFeast", rows[0]), "正在举办官宴");
    EXPECT_TRUE(coloured(t.textObj("txtEnemyFeast", rows[0]), "green"));
    EXPECT_NE(t.w.find("btnGoEnemy", rows[0]), nullptr);
    // A saboteur who hosts nothing keeps the line, filled with 无, but gets no button to go there.
    EXPECT_EQ(t.text("txtEnemyFeast", rows[1]), "无");
    EXPECT_EQ(t.w.find("btnGoEnemy", rows[1]), nullptr);

    // The count is taken just before the tap because earlier presses may have played the same
    // sound; one more is what the tap itself must add.
    const size_t buttons = t.played("button");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnGoEnemy", rows[0])));
    EXPECT_EQ(t.played("button"), buttons + 1);
    const json sent = t.w.sent("190106");
    EXPECT_EQ(sent["userID"], 1000204);
    EXPECT_DOUBLE_EQ(sent["holdTime"].get<double>(), 299998000);
    // Going to the banquet names the host and its start time but no seat: it opens the hall and
    // does not sit the player down.
    EXPECT_FALSE(sent.contains("seatID"));
    ASSERT_TRUE(t.w.reply("190106", hallReply(2, 1000204, json::array())));
    // The hall opens on the reply, and the messages dialog has to be gone by then without a
    // further wait.
    EXPECT_NE(t.view()->hall(), nullptr);
    EXPECT_EQ(t.dialog(), nullptr);
}

TEST(FeastMessages, EmptyListsShowTheEmptyText) {
    // Both keys are there with empty arrays; the case of absent keys is in the next test.
    MessagesWorld t(json{{"my", json::array()}, {"enemy", json::array()}});
    EXPECT_TRUE(t.shows("暂无相关信息", t.dialog()));
    ASSERT_TRUE(t.tab(2));
    EXPECT_TRUE(t.shows("暂无相关信息", t.dialog()));
}

TEST(FeastMessages, AbsentAndShortRowsGetDefaults) {
    // The lists mix rows of no values, one value and five values. A row that is too short must
    // still be drawn, with a default for what it lacks.
    MessagesWorld t(json{{"my", json::array({json::array(), json::array({"昨天"})})},
                         {"enemy", json::array({json::array({7}), json::array({8, "某人", "x", 0, 2})})}});
    // The missing kind reads 无, while the missing counts leave nothing between the words, not a 0.
    EXPECT_TRUE(t.shows("举办了无，共有人赴宴，其中人前来捣乱。", t.dialog()));
    ASSERT_TRUE(t.tab(2));
    // The enemy row of one value names no item, so the sentence closes up around the gap.
    EXPECT_TRUE(t.shows("竟然在我的宴会中放捣乱，把宾客都吓跑了！", t.dialog()));
    // The row of five values ends in 2, and that is enough to name the running banquet's kind, 官宴.
    EXPECT_TRUE(t.shows("正在举办官宴", t.dialog()));
    // An object with neither key must behave like two empty lists.
    MessagesWorld none(json::object());
    EXPECT_TRUE(none.shows("暂无相关信息", none.dialog()));
}

}  // namespace
