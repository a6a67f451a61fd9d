// The child screen: the entry selection, the main button, naming, seats and their purchase,
// vitality on the clock, training, the one-key area and the examination.
#include <gtest/gtest.h>

#include "client/gamelib/gUI_smallDialogs.hpp"
#include "client/ui/module/inputField.hpp"
#include "scene/home/common/wifeWorld.hpp"

namespace {

using json = nlohmann::json;
using wife_test::canned;
using wife_test::WifeWorld;

// Adds shortcuts to the shared world for reading seats and changing children in the record.
// child() dereferences the lookup, so the id must already be in the record, which for these tests
// means after openChildren. A changed field is not drawn by itself; call redraw() before checking
// the screen.
struct Children : WifeWorld {
    client::ChildModel& child(int64_t id) { return *user().child(id); }
    // Seat n's text of that name.
    std::string seat(size_t n, const char* part) { return text(part, w.find("seat" + std::to_string(n))); }
    std::string mainButton() {
        auto* b = w.find("btnMain");
        const auto shown = b ? w.shownTexts(b) : std::vector<std::string>{};
        return shown.empty() ? "<none>" : shown.front();
    }
    // Refreshes the open child view from the record without any request. The child screen must be
    // open, as the view pointer is used unchecked.
    void redraw() {
        childView()->refresh();
        w.advance(10);
    }
    // Types the name into the open naming dialog and presses OK.
    void name(const std::string& n) {
        w.advance(300);
        auto* field = dynamic_cast<ui::InputField*>(w.find("inputName"));
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on, and
        // its later checks then fail too.
        ASSERT_NE(field, nullptr);
        field->setText(n);
        // The search for btnOk starts two levels above the input field, so that it finds this
        // dialog's button and not one of the same name elsewhere.
        ASSERT_TRUE(press("btnOk", w.find("inputName")->parent()->parent()));
    }
};

// Builds a child outside any record, for the label rule that needs neither a world nor a screen.
// Fields not set here keep the model's defaults.
client::ChildModel kid(const std::string& name, int64_t times, int64_t lv, int64_t talent) {
    client::ChildModel c;
    c.nickName = name;
    c.trainTimes = times;
    c.lv = lv;
    c.talentLV = talent;
    return c;
}

// Rules later in the order override earlier ones: training is the base, a missing name replaces
// it, no vitality replaces that, and the level cap beats them all. So an unnamed child with 0
// points reads as restoring, and an unnamed one at level 20 with 2 points goes to the examination.
struct LabelCase {
    const char* name;
    const char* nick;
    int64_t times, lv;
    const char* label;
};

class ChildMainButton : public testing::TestWithParam<LabelCase> {};

TEST_P(ChildMainButton, TheLaterRuleWins) {
    const LabelCase& k = GetParam();
    // Talent level 2 is fixed for all cases; with it, level 20 is the cap and level 3 is below it.
    EXPECT_EQ(client::ChildView::mainLabel(kid(k.nick, k.times, k.lv, 2)), k.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildMainButton,
                         testing::Values(LabelCase{"Train", "小宝", 2, 3, "培养"}, LabelCase{"Unnamed", "", 2, 3, "赐名"},
                                         LabelCase{"UnnamedNoVitality", "", 0, 3, "恢复"},
                                         LabelCase{"NoVitality", "小宝", 0, 3, "恢复"},
                                         LabelCase{"AtTheCap", "小宝", 0, 20, "科举"},
                                         LabelCase{"UnnamedAtTheCap", "", 2, 20, "科举"}),
                         wife_test::byName<LabelCase>);

TEST(ChildEntry, TheChildListComesOnceAndTheNewbornsSeatIsSelected) {
    Children x;
    ASSERT_TRUE(x.openChildren({{"childID", 12}}));
    EXPECT_EQ(x.user().data.isCallChild, 1);
    EXPECT_EQ(x.user().data.childSeat, 5);
    ASSERT_EQ(x.childView()->minors().size(), 2u);
    // Seats count the minors in order and not by child id: child 6 sits at seat 1 and child 12,
    // named by the entry parameter, at seat 2.
    EXPECT_EQ(x.childView()->model().d.selectIndex, 2u) << "even though seat 1 has vitality";
    EXPECT_EQ(x.text("txtSeat"), "当前席位：2/5");
    EXPECT_EQ(x.seat(2, "txtSeatName"), "请大人赐名");
    EXPECT_EQ(x.seat(3, "txtSeatIdle"), "空闲");
    EXPECT_EQ(x.mainButton(), "赐名");
    EXPECT_TRUE(x.shows("请大人赐名", x.w.find("gPanel")));
    // A second entry reads the record.
    x.w.open(client::ChildView::kName);
    x.w.advance(300);
    EXPECT_TRUE(x.w.sent("150100").is_object());
    const auto cmds = x.w.sentCmds();
    // sent() shows that the request exists, but not how often it went out, so the second entry is
    // checked by counting.
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "150100"), 1);
}

TEST(ChildEntry, FromHomeWithNoNamedChildWithVitalitySeat1) {
    Children x;
    json r = canned("150100");
    // The named minor (child 6) has no vitality; the unnamed newborn has.
    r["child"][5][14] = 0;
    // Vitality grows by one point per 10800 seconds since this stamp. Setting it to now keeps the
    // zero from being topped up on the way in.
    r["child"][5][15] = x.now();
    ASSERT_TRUE(x.openChildren(json::object(), r));
    ASSERT_EQ(x.childView()->minors().size(), 2u);
    // The newborn at seat 2 does have vitality, but being unnamed it does not draw the selection,
    // which falls back to seat 1.
    EXPECT_EQ(x.childView()->model().d.selectIndex, 1u);
    EXPECT_EQ(x.mainButton(), "恢复");
}

TEST(ChildEntry, NoMinorsShowsOnlyTheBirthHint) {
    Children x;
    json r = canned("150100");
    // Entry 16 of a row marks the child as grown up, so setting it everywhere leaves children in
    // the record but none for a seat.
    for (json& row : r["child"]) row[16] = 1;
    ASSERT_TRUE(x.openChildren(json::object(), r));
    EXPECT_EQ(x.text("txtSeat"), "当前席位：0/5");
    EXPECT_TRUE(x.shows("随机传唤，宠幸红颜知己可触发生子"));
    EXPECT_EQ(x.w.find("btnMain"), nullptr);
    for (size_t n = 1; n <= 5; ++n) EXPECT_EQ(x.seat(n, "txtSeatIdle"), "空闲");
}

TEST(ChildEntry, MoreMinorsThanSeatsFillTheSeatsAndCountAll) {
    Children x;
    json r = canned("150100");
    // The reply's info holds the number of seats. With two minors and one seat, the text counts
    // both minors and reads 2/1, while only one seat is drawn.
    r["info"] = {1};
    ASSERT_TRUE(x.openChildren(json::object(), r));
    EXPECT_EQ(x.text("txtSeat"), "当前席位：2/1");
    EXPECT_NE(x.w.find("seat1"), nullptr);
    EXPECT_EQ(x.w.find("seat2"), nullptr);
}

TEST(ChildNaming, FirstNamingSendsTheNameAndTheSeatShowsIt) {
    Children x;
    ASSERT_TRUE(x.openChildren({{"childID", 12}}));
    ASSERT_TRUE(x.press("btnMain"));
    x.name("小石头");
    const json sent = x.w.sent("150101");
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("childID", 0), 12);
    EXPECT_EQ(sent.value("nickName", ""), "小石头");
    ASSERT_TRUE(x.w.reply("150101", canned("150101")));
    EXPECT_TRUE(x.shows("赐名成功！"));
    EXPECT_EQ(x.seat(2, "txtSeatName"), "小石头");
    EXPECT_EQ(x.user().data.gold, 480);
    // The button moves from naming to training, which shows that child 12 is still selected and
    // that the new name has reached the label rule.
    EXPECT_EQ(x.mainButton(), "培养");
}

TEST(ChildNaming, AnAdultsNameIsRefusedAndTheUnchangedNameSendsNothing) {
    Children x;
    ASSERT_TRUE(x.openChildren({{"childID", 12}}));
    // Guards the premise: if the canned child 1 were a minor, the refusal would no longer show
    // that the names of adults, who hold no seat, count as taken.
    ASSERT_EQ(x.child(1).isAdult, 1);
    ASSERT_TRUE(x.press("btnMain"));
    x.name(x.child(1).nickName);
    EXPECT_TRUE(x.shows("已有孩子叫这个名字！"));
    EXPECT_TRUE(x.w.sent("150101").is_null());
    ASSERT_TRUE(x.press("btnCancel", x.w.find("inputName")->parent()->parent()));
    x.w.advance(300);
    // Renaming seat 1 to its own name.
    x.user().data.gold = 100;
    ASSERT_TRUE(x.w.tapName("seat1"));
    ASSERT_TRUE(x.w.tapName("nameArea"));
    x.name("小宝");
    // This is the name the child at seat 1 already has, so OK must neither send a request nor
    // close the dialog.
    EXPECT_TRUE(x.w.sent("150101").is_null());
    EXPECT_NE(x.w.find("inputName"), nullptr) << "the dialog stays open";
}

TEST(ChildSeats, AtTheTablesLengthThereIsNoPurchaseRow) {
    Children x;
    json r = canned("150100");
    // The seat count is taken from the table itself, so the test still stands at the end of the
    // table when rows are added to it.
    r["info"] = {static_cast<int64_t>(loose::size(x.w.c().serverData->table("childSeat")))};
    ASSERT_TRUE(x.openChildren(json::object(), r));
    EXPECT_EQ(x.w.find("seatBuy"), nullptr);
}

TEST(ChildSeats, TooLittleGoldAsksForTopUp) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    x.user().data.gold = 10;
    ASSERT_TRUE(x.w.tapName("seatBuy"));
    // The purchase goes through its confirmation even with too little gold; after confirming, the
    // top-up question appears in place of a request.
    ASSERT_TRUE(x.confirm());
    EXPECT_TRUE(x.shows(client::GUISmallDialogs::kNoGold));
    EXPECT_TRUE(x.w.sent("150104").is_null());
}

TEST(ChildSeats, APurchaseToastsAndAddsASeat) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    // This amount only has to be enough for the price. The 3500 checked further down is the
    // balance once the canned reply has been taken in.
    x.user().data.gold = 99999;
    ASSERT_TRUE(x.w.tapName("seatBuy"));
    EXPECT_TRUE(x.shows("是否使用", x.w.find("itemFrameNew")));
    ASSERT_TRUE(x.confirm());
    ASSERT_TRUE(x.w.reply("150104", canned("150104")));
    EXPECT_TRUE(x.shows("扩建成功！"));
    EXPECT_EQ(x.user().data.childSeat, 6);
    EXPECT_EQ(x.user().data.gold, 3500);
    EXPECT_NE(x.w.find("seat6"), nullptr);
    EXPECT_EQ(x.text("txtSeat"), "当前席位：2/6");
}

TEST(ChildVitality, ZeroPointsCountDownAndThePointChangesTheScreenWithoutInput) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    client::ChildModel& c = x.child(6);
    c.trainTimes = 0;
    // Of the 10800 seconds for a point, 100 have passed. The remaining 10700 are 2 hours, 58
    // minutes and 20 seconds, the text expected below.
    c.trainTime = x.now() - 100;
    x.child(12).trainTimes = 0;
    // The other minor starts its wait now, so its point comes 100 seconds after child 6's and
    // falls outside the time this test runs.
    x.child(12).trainTime = x.now();
    x.redraw();
    EXPECT_EQ(x.text("txtCountdown"), "(02:58:20)");
    EXPECT_TRUE(x.visibleName("txtCountdown"));
    EXPECT_EQ(x.mainButton(), "恢复");
    EXPECT_TRUE(x.all("dotOn").empty());
    EXPECT_NE(x.w.find("btnOneKeyRestore"), nullptr);
    // Stops about a second short of the point, then passes it in single seconds. No redraw()
    // follows, so the new label, dot and one-key button must come from the screen's own clock.
    x.w.advance(10699 * 1000);
    for (int i = 0; i < 3; ++i) x.w.advance(1000);
    EXPECT_EQ(c.trainTimes, 1);
    EXPECT_EQ(x.all("dotOn").size(), 1u);
    EXPECT_EQ(x.mainButton(), "培养");
    EXPECT_FALSE(x.visibleName("txtCountdown"));
    EXPECT_NE(x.w.find("btnOneKeyTrain"), nullptr);
    EXPECT_EQ(x.w.find("btnOneKeyRestore"), nullptr);
}

TEST(ChildVitality, AtTheMaximumNoCountdown) {
    Children x;
    json r = canned("150100");
    // Four whole intervals have passed since the stamp, and entering brings the count to its
    // maximum of 6. With no further point to wait for, the countdown is hidden.
    r["child"][5][15] = x.now() - 4 * 10800;
    ASSERT_TRUE(x.openChildren(json::object(), r));
    EXPECT_EQ(x.child(6).trainTimes, 6) << "brought up to date on the way in";
    EXPECT_FALSE(x.visibleName("txtCountdown"));
    EXPECT_EQ(x.seat(1, "txtSeatVitality"), "活力:6/6");
}

// A missing switch acts like one set to 0: neither the hint nor a button shows. With the switch
// on, four seats give the unlock hint and five give a button in its place.
struct AreaCase {
    const char* name;
    std::optional<int64_t> oneKeyChild;
    int64_t seats;
    bool gateText;
    bool anyButton;
};

class ChildOneKeyArea : public testing::TestWithParam<AreaCase> {};

TEST_P(ChildOneKeyArea, TheSwitchAndFiveSeatsGateIt) {
    Children x;
    const AreaCase& k = GetParam();
    x.user().sceneData.oneKeySwitch.oneKeyChild = k.oneKeyChild;
    json r = canned("150100");
    r["info"] = {k.seats};
    ASSERT_TRUE(x.openChildren(json::object(), r));
    EXPECT_EQ(x.shows("*席位达5个解锁一键培养"), k.gateText);
    // Which of the two buttons appears depends on the children's vitality, so either one counts as
    // the area being open.
    EXPECT_EQ(x.w.find("btnOneKeyTrain") != nullptr || x.w.find("btnOneKeyRestore") != nullptr, k.anyButton);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildOneKeyArea,
                         testing::Values(AreaCase{"Off", 0, 5, false, false}, AreaCase{"Missing", std::nullopt, 5, false, false},
                                         AreaCase{"FourSeats", 1, 4, true, false},
                                         AreaCase{"FiveSeats", 1, 5, false, true}),
                         wife_test::byName<AreaCase>);

TEST(ChildOneKey, EveryNamedMinorAtItsCapOrUnnamedLeavesTheAreaEmpty) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    // Child 6 is now at its cap and child 12 has no name, so neither can be trained or restored,
    // although the switch and the seats would allow it.
    x.child(6).lv = 20;
    x.redraw();
    EXPECT_TRUE(x.all("btnOneKeyTrain").empty());
    EXPECT_TRUE(x.all("btnOneKeyRestore").empty());
}

TEST(ChildTraining, ALevelShowsTheBannerAndTheFourGains) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    ASSERT_EQ(x.mainButton(), "培养");
    ASSERT_TRUE(x.press("btnMain"));
    EXPECT_EQ(x.w.sent("150102").value("childID", 0), 6);
    ASSERT_TRUE(x.w.reply("150102", canned("150102")));
    EXPECT_EQ(x.child(6).lv, 4);
    EXPECT_EQ(x.child(6).force, 130);
    EXPECT_NE(x.w.find("imgLevelUp"), nullptr);
    ASSERT_NE(x.w.find("gAttrGain1"), nullptr);
    EXPECT_EQ(WifeWorld::numberShown(x.w.find("numGain", x.w.find("gAttrGain1")), 5), "+10");
    EXPECT_EQ(WifeWorld::numberShown(x.w.find("numGain", x.w.find("gAttrGain3")), 5), "+6");
    // The blocker is checked twice: it must be there right after the reply, and gone 150 ms later
    // so that it does not stay over the screen.
    EXPECT_NE(x.w.find("trainBlocker"), nullptr);
    x.w.advance(150);
    EXPECT_EQ(x.w.find("trainBlocker"), nullptr);
    EXPECT_EQ(x.seat(1, "txtSeatLv"), "等级:4/20");
}

TEST(ChildTraining, NoVitalityToastsAndSendsNothing) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    x.child(6).trainTimes = 0;
    x.child(6).trainTime = x.now();
    // With no points left the main button stands for restoring, so the training request is made on
    // the model directly to reach its own check.
    x.childView()->model().reqCultivate({}, 6);
    EXPECT_TRUE(x.shows("培养次数不足！"));
    EXPECT_TRUE(x.w.sent("150102").is_null());
}

TEST(ChildTraining, OneKeyTipsTheSeatsThatTrained) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    // Naming the newborn makes both minors fit for training, hence the two tips expected. The
    // redraw lets the screen take in the name before the button is pressed.
    x.child(12).nickName = "二宝";
    x.redraw();
    ASSERT_TRUE(x.press("btnOneKeyTrain"));
    ASSERT_TRUE(x.w.reply("150106", canned("150106")));
    EXPECT_EQ(x.all("tipLevelUp").size(), 2u);
    EXPECT_EQ(x.child(12).lv, 2);
}

TEST(ChildRestore, OneKeyCountsTheNamedEmptyMinorsAndRefusesWithTooFewItems) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    // Both minors are emptied, and the fresh stamp keeps a point from coming back while the test
    // runs.
    for (int64_t id : {6, 12}) {
        x.child(id).trainTimes = 0;
        x.child(id).trainTime = x.now();
    }
    client::ChildViewModel& m = x.childView()->model();
    EXPECT_EQ(m.getRestoreNeedValue(), 1u) << "the unnamed child does not count";
    x.child(12).nickName = "二宝";
    // The need is worked out from the record at each call, so the new name raises it from 1 to 2
    // without a redraw.
    EXPECT_EQ(m.getRestoreNeedValue(), 2u);
    x.user().prop(55)->number = 1;
    // Two children need restoring but only one item is held, so the model refuses before anything
    // is sent.
    m.reqOneRestore(55, 2, {});
    EXPECT_TRUE(x.shows("道具不足！"));
    EXPECT_TRUE(x.w.sent("150107").is_null());
    x.user().prop(55)->number = 26;
    x.redraw();
    ASSERT_TRUE(x.press("btnOneKeyRestore"));
    ASSERT_TRUE(x.confirm());
    ASSERT_TRUE(x.w.reply("150107", canned("150107")));
    // One item is used for each of the two children: 26 less 2 leaves 24.
    EXPECT_EQ(x.user().prop(55)->number, 24);
    EXPECT_GE(x.child(6).trainTimes, 5);
    EXPECT_TRUE(x.shows("恢复成功！"));
}

TEST(ChildExamination, TheChildComesOfAgeWithTheIdentityOfItsBand) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    // This reference into the record is read again after the reply, so the reply has to update the
    // child in place and not replace it.
    client::ChildModel& c = x.child(6);
    c.lv = 20;
    c.force = 1000;
    c.brains = 1000;
    c.political = 500;
    c.charm = 600;  // 3100: the band 2000..3999
    x.redraw();
    ASSERT_EQ(x.mainButton(), "科举");
    EXPECT_FALSE(x.visibleName("gDots"));
    EXPECT_EQ(x.text("txtExp"), "Max");
    EXPECT_EQ(x.seat(1, "txtSeatVitality"), "等待科举");
    ASSERT_TRUE(x.press("btnMain"));
    const json sent = x.w.sent("150103");
    EXPECT_EQ(sent.value("childID", 0), 6);
    EXPECT_EQ(sent.value("imageID", 0), 1);
    ASSERT_TRUE(x.w.reply("150103", canned("150103")));
    EXPECT_EQ(c.isAdult, 1);
    EXPECT_EQ(c.identityID, 2);
    EXPECT_EQ(x.user().data.isHadAdultChild, 1);
    ASSERT_NE(x.childView()->adultPopup(), nullptr);
    EXPECT_TRUE(x.shows("总属性：3100"));
    EXPECT_TRUE(x.shows("母   亲：" + x.user().wife(3)->name));
    x.w.advance(1700);
    ASSERT_TRUE(x.w.tapName("maskAdult"));
    EXPECT_EQ(x.childView()->adultPopup(), nullptr);
    EXPECT_EQ(x.childView()->model().d.selectIndex, 1u);
    // Child 6 has left the minors, so child 12 moves up from seat 2 to seat 1. The selection
    // follows to 1, and that seat asks for a name.
    EXPECT_EQ(x.text("txtSeat"), "当前席位：1/5");
    EXPECT_EQ(x.seat(1, "txtSeatName"), "请大人赐名");
}

TEST(ChildBadInput, ShortRowsTakeTheDefaultsAndAMissingExpRowReadsMax) {
    Children x;
    json r = canned("150100");
    // The row has just an id and a name; every later entry is absent and must fall back to its
    // default without spoiling the rest of the list.
    r["child"].push_back({13, "三宝"});
    ASSERT_TRUE(x.openChildren({{"childID", 13}}, r));
    ASSERT_NE(x.user().child(13), nullptr);
    EXPECT_EQ(x.child(13).lv, 0);
    EXPECT_EQ(x.child(13).talentLV, 0);
    // The table ends at level 200.
    x.child(13).talentLV = 30;
    x.child(13).lv = 200;
    x.child(13).exp = 77;
    // Confirms that the table has no row for the next level; if it gained one, the text below
    // would show a number.
    ASSERT_FALSE(x.child(13).getNeedExp(201).has_value());
    x.redraw();
    EXPECT_EQ(x.text("txtExp"), "经验:77/Max");
}

TEST(ChildBadInput, ATotalOutsideEveryBandKeepsIdentity0) {
    Children x;
    ASSERT_TRUE(x.openChildren());
    client::ChildModel& c = x.child(6);
    c.lv = 20;
    // The four values add up to -40, below every band. The examination still completes and the
    // popup still opens, with identity 0 and an empty name.
    c.force = c.brains = c.political = c.charm = -10;
    x.redraw();
    ASSERT_TRUE(x.press("btnMain"));
    ASSERT_TRUE(x.w.reply("150103", canned("150103")));
    EXPECT_EQ(c.identityID, 0);
    EXPECT_EQ(c.getIdentityName(), "");
    ASSERT_NE(x.childView()->adultPopup(), nullptr);
    EXPECT_NE(x.w.find("imgAdultBody"), nullptr);
}

}  // namespace
