// The court affairs screen on the screen world: the record of the enter request, the
// question with each answer's reward preview, the answer with its award and rebuild, the
// no-affairs panel with its countdown and local regain, prop 21 at once or through the
// restore dialog, the experience bar, and records the table does not know.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/serverData.hpp"
#include "client/tools/timelib.hpp"
#include "scene/home/common/productionWorld.hpp"

namespace {

using json = nlohmann::json;
using client::AffairsView;
using client::AffairsViewModel;
using production_test::ProductionWorld;

// An affairs table of one question per kind: answers with every kind of award.
json table(int answers = 3) {
    // Answer ids are ten times the kind plus a one-based index, so kind 2's third answer is 23 and
    // no id repeats between kinds. The first four rewards hold a placeholder count of 9, which a
    // preview must replace. The last two hold 77 and 3, which it must leave alone.
    json out = json::array();
    for (int kind = 1; kind <= 4; ++kind) {
        json list = json::array();
        for (int a = 1; a <= answers; ++a) {
            list.push_back({{"answerID", kind * 10 + a},
                            {"answerTxt", "答" + std::to_string(a)},
                            {"rewardFormat", json::array({{1, 1, 0, 9}, {1, 2, 0, 9}, {1, 3, 0, 9}, {1, 5, 0, 9},
                                                          {1, 4, 0, 77}, {2, 21, 0, 3}})}});
        }
        out.push_back({{"affairsID", kind},
                       {"question", json::array({{{"questionID", 1}, {"questionTxt", "问题" + std::to_string(kind)},
                                                   {"answer", list}}})}});
    }
    return out;
}

std::string text(ProductionWorld& t, const std::string& name, engine::DisplayObject* root = nullptr) {
    auto* o = dynamic_cast<engine::Text*>(t.w.find(name, root));
    return o ? o->text() : "<none>";
}

bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

// Opening sends only the enter request, and the scene is looked at after the reply has been
// delivered. The 3 in "3/6" comes from the fixture's record, while the 6 comes from the office
// field set before opening.
TEST(Affairs, TheAdvisorOpensItThroughItsEnterRequestAndShowsTheQuestion) {
    ProductionWorld t;
    t.officeField("affairsMaxTimes", 6);
    t.w.open(AffairsView::kName);
    EXPECT_EQ(t.w.sentCmds(), std::vector<std::string>{"030300"});
    ASSERT_TRUE(t.w.reply("030300", testing_harness::ScreenWorld::fixture("server/030300.json")));
    ASSERT_EQ(t.w.currentScene(), AffairsView::kModule);
    AffairsView* v = t.affairsView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->model().affairs.lastTimes, 3);
    EXPECT_EQ(v->model().affairs.affairsID, 1);
    EXPECT_EQ(text(t, "txtAffairs"), "政务事件：3/6");
    EXPECT_EQ(text(t, "txtInstro"), "大人，此事当如何处置？");
    ASSERT_EQ(v->answerSlots().size(), 3u);
    EXPECT_EQ(text(t, "txtAnswer", v->answerSlots()[0]), "1.答案1");
    EXPECT_EQ(text(t, "txtAnswer", v->answerSlots()[2]), "3.答案3");
    EXPECT_NE(t.w.find("imgAffairs"), nullptr);
    EXPECT_NE(t.w.find("imgHead"), nullptr) << "the player's head in the top bar";
}

// The record is positional: remaining affairs, cooldown time, kind, question. A record of three
// entries still yields all four names, and the one without a value becomes null instead of raising
// an error.
TEST(Affairs, FieldMappingNamesTheFourSlots) {
    const json r = AffairsViewModel::fieldMapping(AffairsViewModel::affairsFields(), json::array({2, 500, 3}));
    EXPECT_EQ(r["lastTimes"], 2);
    EXPECT_EQ(r["coolTime"], 500);
    EXPECT_EQ(r["affairsID"], 3);
    EXPECT_TRUE(r["questionID"].is_null());
}

// One preview case. Kinds 1 to 3 each raise a single attribute and leave the others at 1, so
// reading the wrong attribute gives another number. The two office 3 rows fit 5000 plus 0.3 times
// the attribute: 7000 gives 7100, and 1234 gives 5370.2, which is floored to 5370. Kind 4 raises
// all three and still expects 0.
struct PreviewCase {
    std::string name;
    int64_t kind, office;
    double brains, political, charm;
    double v;  // the count of soldiers, money and food
};
class AffairsPreview : public ::testing::TestWithParam<PreviewCase> {};

// The small table has to be in place before the screen opens, since the question is looked up in
// it. The record {1, 0, kind, 1} means one affair left, no cooldown, the kind under test and its
// question 1.
TEST_P(AffairsPreview, ResourcesTakeTheKindsValueExpTheOfficeOthersTheirOwn) {
    const PreviewCase& k = GetParam();
    ProductionWorld t;
    t.user().data.officeLV = k.office;
    t.attrs(k.brains, k.political, k.charm);
    t.w.c().serverData->data["affairs"] = table();
    ASSERT_TRUE(t.openAffairs({1, 0, k.kind, 1}));
    AffairsViewModel& m = t.affairsView()->model();
    // Held by reference on purpose: the check on rewardFormat further down reads the same config
    // again after the preview, and would notice if the preview had written its counts into it.
    const json& q = m.getQuestionConfig();
    ASSERT_FALSE(q.is_null());
    const json shown = m.getAnswerAward(q["answer"][0]);
    const json want = json::array({{1, 1, 0, k.v}, {1, 2, 0, k.v}, {1, 3, 0, k.v}, {1, 5, 0, k.office},
                                   {1, 4, 0, 77}, {2, 21, 0, 3}});
    // With BrainsAtOffice5 the first three counts become 15000 and the {1, 5} entry becomes 5, the
    // office level. The {1, 4} entry stays 77 and the three of prop 21 stay 3.
    EXPECT_EQ(shown, want);
    EXPECT_EQ(q["answer"][0]["rewardFormat"][0][3], 9) << "the table keeps its own counts";
    // The slot's reward line names the shown counts.
    const auto texts = t.w.shownTexts(t.affairsView()->answerSlots()[0]);
    // The count may stand inside a longer text, so each text shown in the slot is searched for it
    // rather than compared whole.
    bool found = false;
    for (const auto& s : texts)
        if (s.find(numText(k.v)) != std::string::npos) found = true;
    EXPECT_TRUE(found);
    EXPECT_TRUE(t.shows(" 获得", t.affairsView()->answerSlots()[0]));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AffairsPreview,
                         ::testing::Values(PreviewCase{"BrainsAtOffice5", 1, 5, 20000, 1, 1, 15000},
                                           PreviewCase{"Political", 2, 3, 1, 7000, 1, 7100},
                                           PreviewCase{"CharmFloored", 3, 3, 1, 1, 1234, 5370},
                                           PreviewCase{"Kind4GivesNothing", 4, 5, 20000, 20000, 20000, 0}),
                         production_test::byName);

// Follows one answer through: tap, request, reply, award, then the next question. The request
// carries the answer's own number, so the slot at index 1 sends answerID 2.
TEST(Affairs, AnAnswerIsSentItsRewardAppliedAndTheNextAffairShown) {
    ProductionWorld t;
    t.officeField("affairsMaxTimes", 6);
    t.user().data.money = 100;
    ASSERT_TRUE(t.openAffairs({3, 0, 1, 1}));
    AffairsView* v = t.affairsView();
    ASSERT_TRUE(t.w.tapName("btn", v->answerSlots()[1]));
    ASSERT_EQ(t.sentCount("030301"), 1u);
    EXPECT_EQ(t.w.sent("030301")["answerID"], 2);
    ASSERT_TRUE(t.w.reply("030301", {{"affairs", {2, 0, 1, 2}}, {"reward", json::array({{1, 2, 0, 15000}})}}));
    // The reward is added to the record as soon as the reply arrives: 100 + 15000 = 15100. The
    // model also moves to question 2 at once, before the animation has run.
    EXPECT_EQ(t.user().data.money, 15100);
    EXPECT_EQ(v->model().affairs.questionID, 2);
    // While the award line plays a blocker is on the screen. It must be gone after the animation,
    // or the next question's buttons could not be tapped.
    EXPECT_NE(t.w.find("answerBlocker"), nullptr);
    EXPECT_NE(t.w.find("awardLine"), nullptr);
    t.w.advance(2000);
    EXPECT_EQ(t.w.find("answerBlocker"), nullptr);
    EXPECT_EQ(t.w.find("fadeBlocker"), nullptr);
    EXPECT_EQ(text(t, "txtAffairs"), "政务事件：2/6");
    // The content must be fully opaque again at the end; a fade that stopped halfway would leave
    // the new question dim.
    EXPECT_EQ(t.w.find("gContent")->alpha, 1);
}

// Covers the countdown and the regained affair without any server reply. The record starts with 0
// affairs left, which is what brings up the panel in place of the answers.
TEST(Affairs, WithoutAffairsThePanelCountsDownAndRegainsOneLocally) {
    ProductionWorld t;
    t.officeField("affairsMaxTimes", 7);
    ASSERT_TRUE(t.openAffairs({0, 0, 1, 1}));
    AffairsViewModel& m = t.affairsView()->model();
    // The time left is coolTime + interval - now, so this start leaves exactly 3 seconds: (now -
    // interval + 3) + interval - now = 3. The record is changed behind the view's back, hence the
    // refresh that follows.
    m.affairs.coolTime = t.now() - m.interval() + 3;
    t.affairsView()->refreshContent();
    ASSERT_NE(t.affairsView()->noAffairsPanel(), nullptr);
    EXPECT_TRUE(t.shows("暂时无政务需要处理"));
    EXPECT_TRUE(t.shows("（距离下次政务:"));
    EXPECT_EQ(text(t, "txtCountdown"), " 00:00:03");
    for (auto* s : t.affairsView()->answerSlots()) EXPECT_FALSE(visible(s));
    t.w.advance(1000);
    EXPECT_EQ(text(t, "txtCountdown"), " 00:00:02");
    // Two more seconds bring the count from 2 to 0. At zero the panel goes away, the count rises
    // from 0 to 1 and the answer slots come back.
    t.w.advance(2000);
    EXPECT_EQ(t.affairsView()->noAffairsPanel(), nullptr);
    EXPECT_EQ(text(t, "txtAffairs"), "政务事件：1/7");
    EXPECT_TRUE(visible(t.affairsView()->answerSlots()[0]));
    EXPECT_EQ(m.affairs.lastTimes, 1);
    // The single 030300 is the one that opened the screen, so the regained affair came from the
    // client's own clock and not from a second request.
    EXPECT_EQ(t.sentCount("030300"), 1u) << "sent nowhere";
}

// The same model is asked twice, before and after its table is emptied. The second answer is the
// default, so the interval has to be read from the table on each call and not remembered from the
// first.
TEST(Affairs, TheIntervalIsEntryFourOfTheClientTable) {
    ProductionWorld t;
    ASSERT_TRUE(t.openAffairs({0, 0, 1, 1}));
    EXPECT_EQ(t.affairsView()->model().interval(), 1800);
    t.w.c().clientData->data["producing"] = json::object();
    EXPECT_EQ(t.affairsView()->model().interval(), AffairsViewModel::kDefaultCool);
}

// With the switch absent, pressing use sends one prop straight away and no dialog appears. The
// cooldown starts at the current time, so a whole interval is still to run and only the prop can
// bring the affair back.
TEST(AffairsProp, SwitchAbsentUsesOneAtOnceAndShowsTheAffair) {
    ProductionWorld t;
    t.prop(21, 5);
    t.user().sceneData.oneKeySwitch.oneKeyRestoreAffairs = std::nullopt;
    ASSERT_TRUE(t.openAffairs({0, t.now(), 1, 1}));
    ASSERT_TRUE(t.w.tapText("使用", t.affairsView()->noAffairsPanel()));
    EXPECT_EQ(t.dialog(), nullptr);
    const json sent = t.w.sent("050100");
    EXPECT_EQ(sent["propID"], 21);
    EXPECT_EQ(sent["num"], 1);
    EXPECT_EQ(sent["attach"], "");
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100_21.json")));
    EXPECT_EQ(t.affairsView()->model().affairs.lastTimes, 1);
    EXPECT_EQ(t.affairsView()->noAffairsPanel(), nullptr);
    // Five were held before the use, yet 51 are expected afterwards: the new count is taken from
    // the reply and not worked out as 5 - 1.
    EXPECT_EQ(t.user().prop(21)->number, 51);
    EXPECT_TRUE(visible(t.affairsView()->answerSlots()[0]));
}

// A prop record with count 0 is refused on the client: the player sees a toast and no use request
// leaves.
TEST(AffairsProp, WithoutThePropItToasts) {
    ProductionWorld t;
    t.prop(21, 0);
    ASSERT_TRUE(t.openAffairs({0, t.now(), 1, 1}));
    ASSERT_TRUE(t.w.tapText("使用", t.affairsView()->noAffairsPanel()));
    EXPECT_TRUE(t.shows("您没有政务令"));
    EXPECT_EQ(t.sentCount("050100"), 0u);
}

// One dialog case: the cap on affairs, the props held and the maximum expected from them. A cap of
// 8 with 20 props gives 8, and the same cap with 3 props gives 3, so each limit decides once.
struct DialogCase {
    std::string name;
    double cap, props;
    int max;
};
class AffairsDialog : public ::testing::TestWithParam<DialogCase> {};

// With the switch set to 1, pressing use opens the dialog and sends nothing until its own use
// button is pressed.
TEST_P(AffairsDialog, OffersOneToTheSmallerOfCapAndPropsAndStartsAtOne) {
    ProductionWorld t;
    t.prop(21, GetParam().props);
    t.officeField("affairsMaxTimes", GetParam().cap);
    t.user().sceneData.oneKeySwitch.oneKeyRestoreAffairs = 1;
    ASSERT_TRUE(t.openAffairs({0, t.now(), 1, 1}));
    ASSERT_TRUE(t.w.tapText("使用", t.affairsView()->noAffairsPanel()));
    client::RestorePropDialog* d = t.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.sentCount("050100"), 0u);
    EXPECT_EQ(d->max, GetParam().max);
    EXPECT_EQ(d->n, 1);
    ASSERT_NE(d->slider, nullptr);
    // The slider holds the chosen number as a share of the maximum, so it starts at 1/8 = 0.125 in
    // the first case and at 1/3 in the second, not at zero.
    EXPECT_DOUBLE_EQ(d->slider->value, 1.0 / GetParam().max);
    EXPECT_TRUE(t.shows(" / " + std::to_string(GetParam().max), d));
    t.w.advance(300);  // popped in
    // Twelve presses are more than either maximum needs, so the number runs into its limit. Each
    // tap must still land, as the button stays tappable there.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(t.w.tapName("btnAdd", d));
    EXPECT_EQ(d->n, GetParam().max) << "plus stops at the maximum";
    EXPECT_DOUBLE_EQ(d->slider->value, 1.0);
    ASSERT_TRUE(t.w.tapName("btnSub", d));
    EXPECT_EQ(d->n, GetParam().max - 1);
    ASSERT_TRUE(t.w.tapText("使用", d));
    // One step back from the maximum gives 7 or 2. Sending that number shows the request uses the
    // current choice and not the starting 1 or the maximum.
    EXPECT_EQ(t.w.sent("050100")["num"], GetParam().max - 1);
}

INSTANTIATE_TEST_SUITE_P(Caps, AffairsDialog,
                         ::testing::Values(DialogCase{"Cap8With20Props", 8, 20, 8}, DialogCase{"Cap8With3Props", 8, 3, 3}),
                         production_test::byName);

// The view keeps its three slots whatever the question holds and hides those without an answer.
// Calling answer(2) directly goes past the hidden button, so the method itself must refuse an
// index the question lacks.
TEST(Affairs, AQuestionWithFewerAnswersHidesTheSurplusSlots) {
    ProductionWorld t;
    t.w.c().serverData->data["affairs"] = table(2);
    ASSERT_TRUE(t.openAffairs({2, 0, 1, 1}));
    const auto& slots = t.affairsView()->answerSlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(visible(slots[0]));
    EXPECT_TRUE(visible(slots[1]));
    EXPECT_FALSE(visible(slots[2]));
    t.affairsView()->answer(2);
    EXPECT_EQ(t.sentCount("030301"), 0u);
}

TEST(AffairsBadInput, AKindOrQuestionTheTableLacksShowsNoQuestionAndNoSlot) {
    // In order: a kind the table lacks, a question its kind lacks, a record cut short after one
    // entry, and a value that is no array at all. Each gets a fresh world so that no state carries
    // over.
    for (const json& rec : {json::array({2, 0, 9999, 1}), json::array({2, 0, 1, 99}), json::array({2}), json("x")}) {
        ProductionWorld t;
        ASSERT_TRUE(t.openAffairs(rec));
        AffairsView* v = t.affairsView();
        ASSERT_NE(v, nullptr) << rec.dump();
        for (auto* s : v->answerSlots()) EXPECT_FALSE(visible(s)) << rec.dump();
        EXPECT_EQ(text(t, "txtInstro"), "") << rec.dump();
        // No slot can be tapped here, so the method is called directly; without a question it must
        // send nothing.
        v->answer(0);
        EXPECT_EQ(t.sentCount("030301"), 0u);
    }
}

// A switch of 0 behaves like an absent one: the tap sends the request without a dialog. The kind
// stays unknown after the prop is used, so the affair is counted but no answer slot appears and
// the screen stays open.
TEST(AffairsBadInput, AnUnknownKindWithoutAffairsKeepsThePropStripUsable) {
    ProductionWorld t;
    t.prop(21, 4);
    t.user().sceneData.oneKeySwitch.oneKeyRestoreAffairs = 0;
    ASSERT_TRUE(t.openAffairs({0, t.now(), 9999, 7}));
    ASSERT_NE(t.affairsView()->noAffairsPanel(), nullptr);
    ASSERT_TRUE(t.w.tapText("使用", t.affairsView()->noAffairsPanel()));
    ASSERT_TRUE(t.w.reply("050100", {{"info", {3, json::array()}}}));
    EXPECT_EQ(t.affairsView()->model().affairs.lastTimes, 1);
    for (auto* s : t.affairsView()->answerSlots()) EXPECT_FALSE(visible(s));
    EXPECT_EQ(t.w.currentScene(), AffairsView::kModule);
}

TEST(Affairs, TheCloseButtonGoesHome) {
    ProductionWorld t;
    ASSERT_TRUE(t.openAffairs({1, 0, 1, 1}));
    ASSERT_TRUE(t.w.tapName("btnClose"));
    t.w.advance(1);
    EXPECT_EQ(t.w.sentCmds().back(), "030100");
}

// The level is set to the number of rows in the office table, so no next row exists to supply a
// target and the text ends in MAX. At level 2 the target is the exp of row 3, the next office and
// not the current one.
TEST(Affairs, AtTheTopOfficeTheExperienceBarIsFullAndEndsInMax) {
    ProductionWorld t;
    const size_t top = loose::size(t.w.c().serverData->table("office"));
    t.user().data.officeLV = static_cast<int64_t>(top);
    t.user().data.exp = 123;
    ASSERT_TRUE(t.openAffairs({1, 0, 1, 1}));
    EXPECT_EQ(text(t, "txtProgress"), "123/MAX");
    t.user().data.officeLV = 2;
    t.user().data.exp = 1000;
    t.affairsView()->refreshContent();
    EXPECT_EQ(text(t, "txtProgress"), "1000/" + numText(loose::num(t.user().getOfficeCfg(3), "exp", 0)));
}

}  // namespace
