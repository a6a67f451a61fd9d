// The alliance boss's servant picker: the row button by sortie status, the restore with
// item 71, and the order toggle saved under the boss's own key.
#include <gtest/gtest.h>

#include "scene/map/alliance/bossWorld.hpp"
#include "client/model/propModel.hpp"

namespace {

using json = nlohmann::json;
using alliance_boss_test::BossWorld;
using alliance_boss_test::fixture;
using alliance_boss_test::raidReply;

// The fixture gives the first three unlocked servants fixed roles: ids[0] has fought once, ids[1]
// twice and ids[2] not at all. The tests rely on these positions.
struct Picker : BossWorld {
    std::vector<int64_t> ids;
    // Stays -1 until the picker's callback runs, so a test can tell that a servant was really
    // handed over.
    int64_t picked = -1;
    // The list with one servant fought once and one fought twice, then the picker.
    bool openPicker() {
        ids = unlocked();
        // Three servants are needed, one for each role; with fewer the setup fails here instead of
        // reading past the end of ids.
        if (ids.size() < 3 || !open()) return false;
        if (!list(raidReply(fixture("180500_states.json")["boss"], 4, {{ids[0], 1, 1}, {ids[1], 2, 1}}))) return false;
        // The callback holds a pointer to this object, so the object must stay in place as long as
        // the picker can call it.
        v->bossServantView([this](int64_t id) { picked = id; });
        w.advance(300);
        return w.find("servantPicker") != nullptr;
    }
    // The row of the servant: the list rows in order are the model's order.
    engine::DisplayObject* rowOf(int64_t servantID) {
        // The order is read anew on each call with the current direction, so the lookup still fits
        // after the sort was toggled. Row indexes start at 1: the servant at position 0 of the
        // order is in the row with index 1. The result is null if the servant is not in the order
        // or its row is not found.
        const auto order = model().getServantOrder(model().d.upDown);
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->servantID == servantID)
                for (auto* r : w.te().findAllByName("row", w.find("servantList")))
                    if (auto* g = dynamic_cast<client::RowGroup*>(r); g && g->index == static_cast<int>(i + 1)) return r;
        return nullptr;
    }
    bool pressRow(int64_t servantID) { return pressInList("servantList", rowOf(servantID), "btnRow"); }
    // An empty result means that there is no button, or no row at all; "?" means a button with
    // neither of the two known texts. Keeping them apart stops an unexpected label from passing as
    // a spent servant.
    std::string label(int64_t servantID) {
        auto* r = rowOf(servantID);
        auto* b = r ? w.find("btnRow", r) : nullptr;
        if (!b) return "";
        for (const char* l : {"出战", "恢复"})
            if (shows(l, b)) return l;
        return "?";
    }
};

TEST(AllianceBossPicker, TheRowButtonFollowsTheSortieStatus) {
    Picker t;
    ASSERT_TRUE(t.openPicker());
    // One fight offers the restore, two fights leave no button, and no fight offers the sortie.
    EXPECT_EQ(t.label(t.ids[0]), "恢复");
    EXPECT_EQ(t.label(t.ids[1]), "") << "spent: no button";
    EXPECT_EQ(t.label(t.ids[2]), "出战");
    EXPECT_TRUE(t.hasImage("assets/image/button/btn13.png", t.rowOf(t.ids[0])));
    EXPECT_TRUE(t.hasImage("assets/image/button/btn36.png", t.rowOf(t.ids[2])));
    EXPECT_TRUE(t.hasImage("assets/image/title/title62.png", t.w.find("servantPicker")));
    // The labels and values of a row.
    client::ServantModel* s = t.user().servant(t.ids[2]);
    auto* r = t.rowOf(t.ids[2]);
    const std::vector<std::string> texts = {"等级：", numText(static_cast<double>(s->lv)), "武力资质：", "战斗力：",
                                            s->getName()};
    for (const std::string& text : texts)
        EXPECT_TRUE(t.shows(text, r)) << text;
    // "出战" closes the picker and hands the servant over.
    ASSERT_TRUE(t.pressRow(t.ids[2]));
    // No time is advanced after the press, so the servant is handed over and the picker removed at
    // once.
    EXPECT_EQ(t.picked, t.ids[2]);
    EXPECT_EQ(t.w.find("servantPicker"), nullptr);
}

TEST(AllianceBossPicker, RestoringWithoutItem71AsksThenRefuses) {
    Picker t;
    ASSERT_TRUE(t.openPicker());
    // The item may be missing from the user's data altogether, which serves this test as well as a
    // number of zero.
    if (client::PropModel* p = t.user().prop(71)) p->number = 0;
    ASSERT_TRUE(t.pressRow(t.ids[0]));
    t.w.advance(300);
    // The question comes up even with none of the item held; the number is checked only on
    // confirming, and then nothing is sent.
    ASSERT_NE(t.w.find("itemFrame"), nullptr);
    EXPECT_TRUE(t.shows("是否消耗", t.w.find("itemFrame")) || t.shows("恢复门客", t.w.find("itemFrame")));
    ASSERT_TRUE(t.w.tapText("确定", t.w.find("itemFrame")));
    t.w.advance(100);
    EXPECT_TRUE(t.shows("道具不足！！"));
    EXPECT_EQ(t.sentCount("100000"), 0u);
}

TEST(AllianceBossPicker, RestoringWithItem71SendsTheRestoreAndTheRowKeepsItsPlace) {
    Picker t;
    ASSERT_TRUE(t.openPicker());
    client::PropModel* p = t.user().prop(71);
    ASSERT_NE(p, nullptr) << "the login fixture holds item 71";
    // The number is copied before the restore, so that the value after the reply can be compared
    // with held - 1.
    const double held = p->number;
    ASSERT_GT(held, 0);
    auto* before = dynamic_cast<client::RowGroup*>(t.rowOf(t.ids[0]));
    ASSERT_NE(before, nullptr);
    // The place is kept as a number and the row looked up again after the reply, because the old
    // row object may not outlive the update.
    const int place = before->index;
    ASSERT_TRUE(t.pressRow(t.ids[0]));
    t.w.advance(300);
    ASSERT_TRUE(t.w.tapText("确定", t.w.find("itemFrame")));
    const json sent = t.w.sent("100000");
    EXPECT_EQ(sent.value("servantID", 0), t.ids[0]);
    EXPECT_EQ(sent.value("attackType", 0), 4);
    EXPECT_EQ(sent.value("propID", 0), 71);
    ASSERT_TRUE(t.w.reply("100000", fixture("100000.json")));
    EXPECT_TRUE(t.shows("恢复成功！"));
    EXPECT_EQ(t.user().prop(71)->number, held - 1);
    // Status 0 is a servant free to fight; before the restore this one had status 1 in the list
    // reply.
    EXPECT_EQ(t.model().getServantStatus(t.ids[0]), 0);
    // The same row now reads "出战", in the same place.
    engine::DisplayObject* same = nullptr;
    for (auto* r : t.w.te().findAllByName("row", t.w.find("servantList")))
        if (auto* g = dynamic_cast<client::RowGroup*>(r); g && g->index == place) same = r;
    ASSERT_NE(same, nullptr);
    EXPECT_TRUE(t.shows("出战", t.w.find("btnRow", same)));
    EXPECT_TRUE(t.shows(t.user().servant(t.ids[0])->getName(), same));
}

TEST(AllianceBossPicker, TheSortToggleSavesTheBossOrderOnlyAndRebuilds) {
    Picker t;
    auto& user = t.w.c().storageData->data["UserData"];
    // Both keys are set before the picker opens, because the direction is taken from the saved
    // data on the way in. 0 is descending power and 1 ascending.
    user["fightViewUpDown"] = 0;
    user["raidViewUpDown"] = 0;
    ASSERT_TRUE(t.openPicker());
    EXPECT_TRUE(t.shows("战力降序", t.w.find("btnOrder")));
    const size_t sounds = t.played("button");
    // The strongest servant leads the descending order, so it must no longer be in the first row
    // once the order is turned round.
    const auto first = t.model().getServantOrder(0).front()->servantID;
    ASSERT_TRUE(t.press("btnOrder"));
    EXPECT_TRUE(t.shows("战力升序", t.w.find("btnOrder")));
    EXPECT_EQ(t.model().d.upDown, 1);
    EXPECT_EQ(loose::integer(loose::get(t.userData(), "raidViewUpDown")), 1);
    EXPECT_EQ(loose::integer(loose::get(t.userData(), "fightViewUpDown")), 0) << "the campaign's order is left alone";
    EXPECT_GE(t.played("button"), sounds);
    // Rebuilt in the new order: the first row is another servant now.
    auto* row1 = t.w.te().findAllByName("row", t.w.find("servantList")).front();
    EXPECT_FALSE(t.shows(t.user().servant(first)->getName(), row1));
    ASSERT_TRUE(t.press("btnOrder"));
    EXPECT_TRUE(t.shows("战力降序", t.w.find("btnOrder")));
    EXPECT_EQ(loose::integer(loose::get(t.userData(), "raidViewUpDown")), 0);
    // The next default servant follows the model's order.
    ASSERT_TRUE(t.press("btnOrder"));
    // This is the third press, so the direction has gone 0, 1, 0, 1. The free servants must come
    // in ascending order too, which means that the toggle also changes who is preselected on the
    // next entry.
    EXPECT_EQ(t.model().getNotCombat(), t.model().d.servants.getNotCombat(t.user(), 1));
}

TEST(AllianceBossPicker, TheNextEntryStartsFromTheSavedBossOrder) {
    Picker t;
    // The two keys get opposite values, so an ascending picker can only come from the boss's own
    // key.
    t.w.c().storageData->data["UserData"]["raidViewUpDown"] = 1;
    t.w.c().storageData->data["UserData"]["fightViewUpDown"] = 0;
    ASSERT_TRUE(t.openPicker());
    EXPECT_EQ(t.model().d.upDown, 1);
    EXPECT_TRUE(t.shows("战力升序", t.w.find("btnOrder")));
}

}  // namespace
