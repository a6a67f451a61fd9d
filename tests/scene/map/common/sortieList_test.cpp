// The sortie list: statuses, the fought map and the flagged set, the picker order in its
// three groups, getNotCombat, the order toggle written to the save file at once, the
// restore flow with its confirmation and toasts, and the campaign's picker dialog.
#include <gtest/gtest.h>

#include "client/data/storageData.hpp"
#include "scene/map/common/campaignWorld.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/util/loose.hpp"

namespace {

using campaign_test::CampaignWorld;
using client::SortieList;
using json = nlohmann::json;

std::vector<int64_t> ids(const std::vector<client::ServantModel*>& list) {
    std::vector<int64_t> out;
    for (auto* s : list) out.push_back(s->servantID);
    return out;
}

struct World : CampaignWorld {
    // Ids of the servants the player owns unlocked, skipping null entries. The tests pick their
    // servants by index from here, so they do not depend on particular ids.
    std::vector<int64_t> unlocked;
    World() {
        for (const auto& [id, s] : user().data.servants)
            if (s && s->isLock == 0) unlocked.push_back(id);
    }
    // This is the list inside the campaign model, not a copy, so an assign here is seen at once by
    // getServantStatus, getServantOrder and getNotCombat.
    SortieList& list() { return model->d.servants; }
    // Presses "确定" of the open confirmation.
    bool confirm() { return w.tapText("确定", w.find("itemFrame")); }
};

TEST(SortieList, StatusesFollowCountAndFlag) {
    World t;
    ASSERT_GE(t.unlocked.size(), 4u);
    const int64_t a = t.unlocked[0], b = t.unlocked[1], c = t.unlocked[2], d = t.unlocked[3];
    // An entry is id, number of sorties, flag. The text "bad" is no entry and is dropped, which
    // leaves three.
    t.list().assign(json{{a, 1, 1}, {b, 2, 1}, {c, 1, 0}, "bad"});
    struct Case {
        int64_t id;
        int status;
    };
    // With the flag set, a count of 1 can be restored and a count of 2 is spent. With the flag
    // cleared the servant is available whatever the count says, as is d, which has no entry.
    for (const Case& k : {Case{a, SortieList::kRestorable}, Case{b, SortieList::kSpent}, Case{c, SortieList::kAvailable},
                          Case{d, SortieList::kAvailable}})
        EXPECT_EQ(t.model->getServantStatus(k.id), k.status) << k.id;
    // Only flagged entries are reported, with their counts; c has a count of 1 but no flag and so
    // is missing from both results.
    EXPECT_EQ(t.model->isBattle(), (std::map<int64_t, int>{{a, 1}, {b, 2}}));
    EXPECT_EQ(t.model->canBattle(), (std::set<int64_t>{a, b}));
    EXPECT_EQ(t.list().entries().size(), 3u);
}

TEST(SortieList, ThePickerOrderPutsAvailableThenRestorableThenSpentEachByFightValue) {
    World t;
    ASSERT_GE(t.unlocked.size(), 5u);
    // The chosen indices leave unlocked[0] and unlocked[2] without entries, so the first group
    // mixes servants never sent with one restored.
    const int64_t once = t.unlocked[1], twice = t.unlocked[3], restored = t.unlocked[4];
    t.list().assign(json{{once, 1, 1}, {twice, 2, 1}, {restored, 1, 0}});
    for (int order : {SortieList::kDescending, SortieList::kAscending}) {
        const auto list = t.model->getServantOrder(order);
        ASSERT_EQ(list.size(), t.unlocked.size());
        // One servant is restorable and one is spent, so the last two positions are fixed in both
        // orders; the toggle turns the order inside a group, never the groups themselves.
        EXPECT_EQ(list[list.size() - 2]->servantID, once);
        EXPECT_EQ(list.back()->servantID, twice);
        // The bound stops before the last two, whose fight values may break the order because they
        // belong to other groups. Adding 2 on the left avoids an unsigned underflow on a short
        // list.
        for (size_t i = 1; i + 2 < list.size(); ++i) {
            const double prev = list[i - 1]->getFightValue(), cur = list[i]->getFightValue();
            if (order == SortieList::kDescending) EXPECT_GE(prev, cur);
            else EXPECT_LE(prev, cur);
        }
        // The restored servant and those without an entry form the first group.
        const auto v = ids(list);
        // The search ends two short of the list, so finding the restored servant among the last
        // two would count as a failure.
        EXPECT_NE(std::find(v.begin(), v.end() - 2, restored), v.end() - 2);
    }
}

TEST(SortieList, GetNotCombatOffersTheServantsFreeOfTheFlagOrZero) {
    World t;
    const int64_t a = t.unlocked[0];
    t.list().assign(json{{a, 1, 1}});
    auto free = t.model->getNotCombat();
    EXPECT_EQ(free.size(), t.unlocked.size() - 1);
    EXPECT_EQ(std::find(free.begin(), free.end(), a), free.end());
    json all = json::array();
    for (int64_t id : t.unlocked) all.push_back({id, 1, 1});
    t.list().assign(all);
    // With everyone flagged the result is one id 0 and not an empty list, so a caller must treat 0
    // as "nobody" before looking the servant up.
    EXPECT_EQ(t.model->getNotCombat(), std::vector<int64_t>{0});
}

TEST(SortieList, AnAttackAddsOrCountsTheEntryAndARestoreClearsTheFlag) {
    // The list works without a model: it is given its attack type and the name under which its
    // order is saved.
    SortieList l(3, "raidViewUpDown");
    l.recordAttack(9);
    EXPECT_EQ(l.toJson(), json({{9, 1, 1}}));
    EXPECT_EQ(l.getServantStatus(9), SortieList::kRestorable);
    // Restoring clears the flag but keeps the count at 1. The next attack therefore makes it 2
    // with the flag set, which is spent, so a second restore is not offered.
    l.restored(9);
    EXPECT_EQ(l.getServantStatus(9), SortieList::kAvailable);
    EXPECT_TRUE(l.isBattle().empty());
    l.recordAttack(9);
    EXPECT_EQ(l.toJson(), json({{9, 2, 1}}));
    EXPECT_EQ(l.getServantStatus(9), SortieList::kSpent);
    EXPECT_EQ(l.attackType(), 3);
}

TEST(SortieList, TheToggleWritesTheSaveFileAtOnceAndTheNextOpeningStartsInThatOrder) {
    World t;
    // The storage is loaded first, because the toggle writes the new order through it.
    t.w.c().storageData->init();
    EXPECT_EQ(t.model->upDown(), SortieList::kDescending);
    EXPECT_STREQ(SortieList::orderLabel(t.model->upDown()), "战力降序");
    t.list().toggleOrder(*t.w.c().storageData);
    EXPECT_EQ(t.model->upDown(), SortieList::kAscending);
    EXPECT_STREQ(SortieList::orderLabel(t.model->upDown()), "战力升序");
    // A save file read afresh, as at the next start, holds the new order.
    client::StorageData reread(t.w.c().engine, *t.w.c().liblua);
    reread.init();
    // The file holds 1 for ascending and, after the second toggle below, 0 for descending.
    EXPECT_EQ(loose::get(loose::get(reread.data, "UserData"), "fightViewUpDown"), 1);
    // A new model takes its starting order from the storage, not from the model the toggle was
    // made on.
    client::FightViewModel next(t.w.c());
    EXPECT_EQ(next.upDown(), SortieList::kAscending);
    t.list().toggleOrder(*t.w.c().storageData);
    client::StorageData again(t.w.c().engine, *t.w.c().liblua);
    again.init();
    EXPECT_EQ(loose::get(loose::get(again.data, "UserData"), "fightViewUpDown"), 0);
}

TEST(SortieList, ARestoreAfterConfirmationSendsItsRequestAndOffersTheServantAgain) {
    World t;
    const int64_t a = t.unlocked[0];
    t.list().assign(json{{a, 1, 1}});
    // Three are owned, so the 2 checked after the reply shows that exactly one was used.
    t.user().prop(71)->number = 3;
    // A counter instead of a flag, so that a callback run twice would show.
    int done = 0;
    t.list().restore(t.w.c(), a, [&] { ++done; });
    t.w.advance(300);
    ASSERT_NE(t.w.find("itemFrame"), nullptr);
    const auto shown = t.w.shownTexts(t.w.find("itemFrame"));
    // The confirmation draws its sentence as separate texts, so each piece is looked for alone.
    for (const std::string& piece : {std::string("是否消耗"), t.user().prop(71)->getPropName() + "x1", std::string("恢复门客")})
        EXPECT_NE(std::find(shown.begin(), shown.end(), piece), shown.end()) << piece;
    ASSERT_TRUE(t.confirm());
    const json sent = t.w.sent("100000");
    EXPECT_EQ(sent["servantID"], a);
    // The campaign's list sends its own attack type, 1, which tells the server whose entry to
    // restore.
    EXPECT_EQ(sent["attackType"], 1);
    EXPECT_EQ(sent["propID"], 71);
    EXPECT_EQ(sent["guid"], t.user().data.guid);
    ASSERT_TRUE(t.w.reply("100000", testing_harness::ScreenWorld::fixture("server/100000.json")));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.user().prop(71)->number, 2);
    // The count is still 1 here; clearing the flag alone makes the servant available and brings
    // him back into getNotCombat.
    EXPECT_EQ(t.model->getServantStatus(a), SortieList::kAvailable);
    auto free = t.model->getNotCombat();
    EXPECT_NE(std::find(free.begin(), free.end(), a), free.end());
    const auto texts = t.w.shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "恢复成功！"), texts.end());
}

TEST(SortieList, WithoutThePropTheConfirmationEndsInAToastAndNothingIsSent) {
    World t;
    const int64_t a = t.unlocked[0];
    t.list().assign(json{{a, 1, 1}});
    // The confirmation opens even with none owned; the shortage shows only after the player
    // agrees.
    t.user().prop(71)->number = 0;
    bool done = false;
    t.list().restore(t.w.c(), a, [&] { done = true; });
    t.w.advance(300);
    ASSERT_TRUE(t.confirm());
    const auto texts = t.w.shownTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "道具不足！！"), texts.end());
    // A null result from sent means that no such request went out.
    EXPECT_TRUE(t.w.sent("100000").is_null());
    EXPECT_FALSE(done);
    EXPECT_EQ(t.list().toJson(), json({{a, 1, 1}}));
}

TEST(SortieList, AFailedRestoreLeavesTheEntryAndThePropCount) {
    World t;
    const int64_t a = t.unlocked[0];
    t.list().assign(json{{a, 1, 1}});
    t.user().prop(71)->number = 2;
    t.list().restore(t.w.c(), a, [] {});
    t.w.advance(300);
    ASSERT_TRUE(t.confirm());
    // A stat of 0 is a refusal: the prop count is still 2 afterwards and the entry keeps its flag,
    // so the player can try again.
    ASSERT_TRUE(t.w.reply("100000", {{"stat", 0}, {"msg", "恢复失败"}}));
    EXPECT_EQ(t.user().prop(71)->number, 2);
    EXPECT_EQ(t.list().toJson(), json({{a, 1, 1}}));
}

// The picker dialog.
struct Picker : World {
    // Every id the picker hands to its callback, in order; empty means that the player chose
    // nobody.
    std::vector<int64_t> picked;
    std::unique_ptr<client::ServantPicker> picker;
    // Four servants, so that every row shows in the list.
    Picker() {
        // Locking the others takes them out of the picker, and the id list is cut to match. The
        // min keeps resize from adding zero ids when fewer than four are unlocked.
        for (size_t i = 4; i < unlocked.size(); ++i) user().servant(unlocked[i])->isLock = 1;
        unlocked.resize(std::min<size_t>(unlocked.size(), 4));
        picker = std::make_unique<client::ServantPicker>(w.c(), list(), [this](int64_t id) { picked.push_back(id); });
    }
    void open() {
        picker->open();
        w.advance(500);  // past the pop-in
    }
    // Finds the row through the name it shows and returns that text's parent, or null when the
    // servant is not drawn.
    engine::DisplayObject* rowOf(int64_t id) {
        auto* s = user().servant(id);
        for (auto* t : w.te().findAllByName("txtName", picker->group()))
            if (auto* txt = dynamic_cast<engine::Text*>(t); txt && txt->text() == s->getName()) return t->parent();
        return nullptr;
    }
    // An empty string means no row or no button and "?" a button without text, so a failing
    // comparison tells the two apart.
    std::string buttonOf(int64_t id) {
        auto* row = rowOf(id);
        auto* btn = row ? w.find("btnRow", row) : nullptr;
        if (!btn) return "";
        const auto texts = w.shownTexts(btn);
        return texts.empty() ? "?" : texts.front();
    }
};

TEST(ServantPicker, RowsShowTheirStatusButtonsAndARestoreTurnsItsRowToSortie) {
    Picker t;
    const int64_t once = t.unlocked[0], spent = t.unlocked[1], free = t.unlocked[2];
    t.list().assign(json{{once, 1, 1}, {spent, 2, 1}});
    t.user().prop(71)->number = 1;
    t.open();
    ASSERT_NE(t.picker->group(), nullptr);
    EXPECT_EQ(t.buttonOf(once), "恢复");
    // A spent servant keeps his row but has no button, since he can neither fight nor be restored.
    EXPECT_EQ(t.buttonOf(spent), "");
    EXPECT_EQ(t.buttonOf(free), "出战");
    const auto texts = t.w.shownTexts(t.picker->group());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "战力降序"), texts.end());
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRow", t.rowOf(once))));
    t.w.advance(300);
    ASSERT_TRUE(t.confirm());
    ASSERT_TRUE(t.w.reply("100000"));
    t.w.advance(100);
    // The open dialog redraws its row after the reply, without being opened again.
    EXPECT_EQ(t.buttonOf(once), "出战");
    // A restore is not a choice, so the callback has not run.
    EXPECT_TRUE(t.picked.empty());
}

TEST(ServantPicker, SortieClosesTheDialogAndNamesTheServant) {
    Picker t;
    const int64_t free = t.unlocked[0];
    t.open();
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnRow", t.rowOf(free))));
    EXPECT_EQ(t.picked, std::vector<int64_t>{free});
    // The group is gone right after the tap, with no time advanced in between.
    EXPECT_EQ(t.picker->group(), nullptr);

}

TEST(ServantPicker, CloseNamesNoServant) {
    Picker u;
    u.open();
    auto* box = u.w.find("redCommonBoxNew", u.picker->group());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(u.w.tapName("btnClose", box));
    u.w.advance(500);
    EXPECT_TRUE(u.picked.empty());
    EXPECT_EQ(u.picker->group(), nullptr);
}

TEST(ServantPicker, TheToggleRedrawsInTheOtherOrderAndSavesIt) {
    Picker t;
    t.open();
    auto* btn = t.w.find("btnOrder", t.picker->group());
    ASSERT_NE(btn, nullptr);
    ASSERT_TRUE(t.w.tapName("btn", btn));
    t.w.advance(100);
    // The toggle must reach three places: the list's own order, the label on the button and the
    // stored setting.
    EXPECT_EQ(t.list().upDown, SortieList::kAscending);
    const auto texts = t.w.shownTexts(t.picker->group());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "战力升序"), texts.end());
    EXPECT_EQ(loose::get(t.w.c().storageData->data["UserData"], "fightViewUpDown"), 1);
}

}  // namespace
