// Promotion and the attribute breakdown: the dialog's cells, the shortfall, the request
// and its local changes, the result popup with its stamped badge, and the breakdown lines.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "scene/home/servants/servantWorld.hpp"

namespace {

using json = nlohmann::json;
using servant_test::ServantWorld;

struct PromoteWorld : ServantWorld {
    engine::Group* d = nullptr;
    // Servant 1 at the cap of rank `honor`; the next rank needs three of prop 57 and 400 silver.
    explicit PromoteWorld(int64_t honor, double held = 3) {
        res.picture("assets/image/servant/honor/2.png");
        res.picture("assets/image/servant/honor/3.png");
        json& rows = table("servantHonor");
        rows[honor]["needFormat"] = json::array({json::array({2, 57, 0, 3}), json::array({1, 2, 0, 400})});
        rows[honor]["rewardFormat"] = json::array({json::array({1, 4, 0, 50})});
        client::ServantModel& s = *servant(1);
        s.honorID = honor;
        s.lv = loose::integer(rows[honor - 1]["maxServantLV"]);
        user().prop(57)->number = held;
        user().data.money = 1000;
        d = openDetail(1);
    }
    engine::Group* dialog() { return dynamic_cast<engine::Group*>(w.find("gPromote")); }
    engine::Group* openDialog() {
        if (!d || !w.tapName("btnTba", d)) return nullptr;
        w.advance(200);
        return dialog();
    }
};

TEST(ServantPromote, TheDialogShowsBothRanksAndOneCellPerNeededItem) {
    PromoteWorld t(1);
    engine::Group* g = t.openDialog();
    ASSERT_NE(g, nullptr);
    const json& rows = t.table("servantHonor");
    EXPECT_TRUE(t.shows("当前身份：" + loose::str(rows[0], "name"), g));
    EXPECT_TRUE(t.shows("等级上限：" + numText(loose::num(rows[0], "maxServantLV", 0)), g));
    EXPECT_TRUE(t.shows("提拔身份：" + loose::str(rows[1], "name"), g));
    EXPECT_TRUE(t.shows("提拔所需道具", g));
    const auto cells = t.w.te().findAllByName("gNeedCell", g);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_DOUBLE_EQ(cells[1]->x - cells[0]->x, 150);
    EXPECT_EQ(t.text("txtNeedNum", cells[0]), "(3/3)");
    EXPECT_EQ(t.text("txtNeedNum", cells[1]), "(1000/400)");
}

TEST(ServantPromote, OneItemShortColoursItsCellAndPromotingToastsWithoutSending) {
    PromoteWorld t(1, 2);
    engine::Group* g = t.openDialog();
    ASSERT_NE(g, nullptr);
    const auto cells = t.w.te().findAllByName("gNeedCell", g);
    ASSERT_EQ(cells.size(), 2u);
    auto* shortText = dynamic_cast<engine::Text*>(t.w.find("txtNeedNum", cells[0]));
    auto* okText = dynamic_cast<engine::Text*>(t.w.find("txtNeedNum", cells[1]));
    ASSERT_NE(shortText, nullptr);
    EXPECT_EQ(shortText->text(), "(2/3)");
    const auto red = client::GColor::hex("ff4d4d"), green = client::GColor::hex("6aff83");
    EXPECT_EQ(shortText->fill.r, red[0]);
    EXPECT_EQ(shortText->fill.g, red[1]);
    EXPECT_EQ(okText->fill.r, green[0]);
    EXPECT_EQ(okText->fill.g, green[1]);
    EXPECT_FALSE(ServantWorld::visible(t.w.find("imgRedTba", t.d)));
    ASSERT_TRUE(t.w.tapText("提拔", g));
    EXPECT_TRUE(t.shows("道具不足！"));
    EXPECT_TRUE(t.w.sentCmds().empty());
}

TEST(ServantPromote, SuccessTakesTheItemsRaisesTheRankAppliesTheRewardAndOpensTheResult) {
    PromoteWorld t(1);
    EXPECT_TRUE(ServantWorld::visible(t.w.find("imgRedTba", t.d)));
    engine::Group* g = t.openDialog();
    ASSERT_NE(g, nullptr);
    const double gold = t.user().data.gold;
    ASSERT_TRUE(t.w.tapText("提拔", g));
    EXPECT_EQ(t.w.sent("040104")["servantID"], 1);
    ASSERT_TRUE(t.w.reply("040104", {{"reward", json::array({json::array({1, 4, 0, 9})})}}));
    client::ServantModel& s = *t.servant(1);
    EXPECT_EQ(s.honorID, 2);
    EXPECT_EQ(t.user().prop(57)->number, 0);
    EXPECT_EQ(t.user().data.money, 600);
    EXPECT_EQ(t.user().data.gold, gold + 9);
    EXPECT_EQ(t.dialog(), nullptr);
    // The new cap lies above the level: the panel shows the level-up again.
    EXPECT_EQ(t.text("txtBtnTip", t.d), "升级");
    EXPECT_TRUE(ServantWorld::visible(t.w.find("btnGet", t.d)));
    EXPECT_EQ(t.w.find("gPromoteResult"), nullptr);
    t.w.advance(100);
    engine::DisplayObject* result = t.w.find("gPromoteResult");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(t.played("up_bgm"), 1u);
    const json& rows = t.table("servantHonor");
    EXPECT_TRUE(t.shows(loose::str(rows[0], "name") + "→" + loose::str(rows[1], "name"), result));
    EXPECT_TRUE(t.shows(numText(loose::num(rows[0], "maxBookLV", 0)) + "级→" + numText(loose::num(rows[1], "maxBookLV", 0)) + "级",
                        result));
    EXPECT_TRUE(t.shows(t.user().getFormatName(json::array({1, 4, 0, 50})) + "+50", result));
}

TEST(ServantPromote, FromRankOneToTwoTheNewBadgeIsStampedWithNoFade) {
    PromoteWorld t(1);
    ASSERT_TRUE(t.w.tapText("提拔", t.openDialog()));
    ASSERT_TRUE(t.w.reply("040104"));
    t.w.advance(105);  // the popup opens and grows in (170 ms)
    engine::DisplayObject* result = t.w.find("gPromoteResult");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(t.w.find("imgOldHonor", result), nullptr);
    engine::DisplayObject* badge = t.w.find("imgNewHonor", result);
    ASSERT_NE(badge, nullptr);
    t.w.advance(170 + 90);
    EXPECT_FALSE(badge->isVisible);
    t.w.advance(15);  // 100 ms after the pop-in: the stamp
    EXPECT_TRUE(badge->isVisible);
    t.w.advance(400);
    EXPECT_EQ(t.played("seal"), 1u);
    // A tap from 500 ms after the stamp closes it and stops the jingle.
    t.w.te().tapAt(375, 100);
    t.w.advance(20);
    EXPECT_NE(t.w.find("gPromoteResult"), nullptr);
    t.w.advance(500);
    t.w.te().tapAt(375, 100);
    t.w.advance(300);
    EXPECT_EQ(t.w.find("gPromoteResult"), nullptr);
}

TEST(ServantPromote, AtHigherRanksTheOldBadgeFadesFirst) {
    PromoteWorld t(2);
    ASSERT_TRUE(t.w.tapText("提拔", t.openDialog()));
    ASSERT_TRUE(t.w.reply("040104"));
    t.w.advance(105 + 170 + 100 + 10);
    engine::DisplayObject* result = t.w.find("gPromoteResult");
    ASSERT_NE(result, nullptr);
    engine::DisplayObject* old = t.w.find("imgOldHonor", result);
    engine::DisplayObject* badge = t.w.find("imgNewHonor", result);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible);
    t.w.advance(500);
    EXPECT_GT(old->alpha, 0.2);
    EXPECT_FALSE(badge->isVisible);
    t.w.advance(520);
    EXPECT_TRUE(badge->isVisible);
}

TEST(ServantPromote, AFailedRequestKeepsRankItemsAndDialog) {
    PromoteWorld t(1);
    ASSERT_TRUE(t.w.tapText("提拔", t.openDialog()));
    ASSERT_TRUE(t.w.reply("040104", {{"stat", 0}, {"msg", "提拔失败"}}));
    EXPECT_EQ(t.servant(1)->honorID, 1);
    EXPECT_EQ(t.user().prop(57)->number, 3);
    EXPECT_NE(t.dialog(), nullptr);
}

TEST(ServantBreakdown, FourBlocksWhoseTotalsAddUpAndHaloLinesOnlyWithTheSwitch) {
    for (int64_t open : {1, 0}) {
        ServantWorld t;
        t.user().data.isOpenServantHonor = open;
        client::ServantModel& s = *t.servant(6);
        s.servantType = 6;
        engine::Group* d = t.openDetail(6);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(t.w.tapName("btnPart", d));
        t.w.advance(200);
        engine::DisplayObject* g = t.w.find("gBreakdown");
        ASSERT_NE(g, nullptr);
        const double total = s.getTotalAttr();
        EXPECT_EQ(t.text("txtTotalAttr", g), "综合属性：" + numText(total));
        const auto blocks = t.w.te().findAllByName("txtBlockTotal", g);
        ASSERT_EQ(blocks.size(), 4u);
        double sum = 0;
        const char* heads[] = {"武力属性：", "智力属性：", "政治属性：", "魅力属性："};
        for (int i = 0; i < 4; ++i) {
            const std::string text = static_cast<engine::Text*>(blocks[static_cast<size_t>(i)])->text();
            ASSERT_EQ(text.rfind(heads[i], 0), 0u) << text;
            sum += std::stod(text.substr(std::string(heads[i]).size()));
        }
        EXPECT_EQ(sum, total);
        size_t halo = 0;
        for (const std::string& line : t.w.shownTexts(g)) halo += line.rfind("光环加成：", 0) == 0 ? 1 : 0;
        EXPECT_EQ(halo, open == 1 ? 4u : 0u);
        const client::ServantModel::AttrParts p = s.getAttr(1);
        EXPECT_TRUE(t.shows("资质加成：" + numText(std::floor(p.aptitude)), g));
        EXPECT_TRUE(t.shows("丹丸加成：" + numText(std::floor(p.pills)), g));
        EXPECT_TRUE(t.shows("红颜技能：" + numText(std::floor(p.wife)), g));
    }
}

}  // namespace
