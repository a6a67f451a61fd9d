/*
 * Plays the full-screen reveals by stepping the clock and tapping the stage: the welcome of
 * unlocked servants, the halo, the recruiting and the marriage. Models are put straight into the
 * player record and the reveals are opened through gUI, so no reply is needed. The tests pin down
 * from when a tap counts, what it closes and when the done callback runs. Unknown ids differ by
 * reveal: the welcome skips them and still calls done, while the marriage shows nothing and never
 * calls it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/scene/home/servants/servantViewModel.hpp"
#include "client/ui/module/strokeText.hpp"
#include "gui/guiWorld.hpp"

namespace parts_test {
namespace {

struct RevealWorld : World {
    RevealWorld() { client::registerServantViewModel(*ctx.gFunc, ctx); }
    // The map key and servantID must agree, since reveals are asked for by id. Adding the same id
    // again replaces the earlier servant.
    std::shared_ptr<client::ServantModel> addServant(int64_t id, int64_t type = 0, int64_t lock = 0) {
        auto s = std::make_shared<client::ServantModel>(&user().env);
        s->servantID = id;
        s->name = "门客" + std::to_string(id);
        s->servantType = type;
        s->isLock = lock;
        user().data.servants[id] = s;
        return s;
    }
    std::string speaker() {
        // The local t hides the engine member of the same name, hence this->t. The "?" sets a
        // missing text apart from an empty one.
        auto* t = static_cast<engine::Text*>(this->t.findByName("txtSpeaker"));
        return t ? t->text() : "?";
    }
    std::string line() {
        auto* t = dynamic_cast<ui::StrokeText*>(this->t.findByName("txtLine"));
        return t ? t->getText() : "?";
    }
    // A fixed point, not a widget, because a reveal takes taps anywhere; 375 is the middle of the
    // 750 wide stage.
    void tap() { t.tapAt(375, 400); }
};

// Any of the three lines is accepted, as the tests do not control which is chosen. The whole
// string must match, so a line still being typed does not count.
bool isServantLine(const std::string& s) {
    for (const char* l : {"久闻大人，清政廉民，小人愿辅佐您左右。", "小人不才，愿以微薄之力，替您解忧……",
                          "大人劳心苦累，不妨让小人，尽点微薄之力？"})
        if (s == l) return true;
    return false;
}
bool isPlayerLine(const std::string& s) {
    for (const char* l : {"多谢先生相助！", "有先生之才相助，何愁天下不平！", "有劳先生屈身来助。"})
        if (s == l) return true;
    return false;
}

// Each servant speaks and the player replies, so two servants make four lines. Two recruiting
// reveals follow, one tap each, and the type-7 servant also gets a set reveal below them. The done
// callback comes shortly after the last recruiting reveal closes, while the set reveal is still
// up.
TEST(UnlockWelcome, TwoServantsGiveLinesRepliesThenRevealsAndDoneOnce) {
    RevealWorld w;
    w.addServant(3);
    w.addServant(7, 7);
    w.user().data.unLockServantList = {3, 7};
    int done = 0;
    w.ctx.gUI->showUnLockServant(true, [&] { ++done; });
    w.t.advance(200);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // The wait must outlast the typing: a tap on an unfinished line would complete it instead
        // of moving on, and the order of speakers would no longer fit.
        w.t.advance(2500);  // the whole line typed
        const std::string who = w.speaker(), said = w.line();
        seen.push_back(who);
        EXPECT_TRUE(who == "我" ? isPlayerLine(said) : isServantLine(said)) << who << ": " << said;
        w.tap();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"门客3", "我", "门客7", "我"}));
    EXPECT_NE(w.t.findByName("imgPlayer"), nullptr) << "the player's figure stays under the reveals";
    std::vector<std::string> reveals;
    for (int i = 0; i < 2; ++i) {
        // A recruiting reveal ignores taps until its fade is over, so 600 ms must pass before each
        // one.
        w.t.advance(600);
        auto all = w.t.findAllByName("gRecruiting");
        ASSERT_FALSE(all.empty());
        reveals.push_back(std::to_string(all.size()));
        w.tap();
        w.t.advance(20);
    }
    EXPECT_EQ(w.t.findAllByName("gRecruiting").size(), 0u);
    EXPECT_EQ(w.t.findAllByName("gUpgradeHalo").size(), 1u) << "the set reveal of the type-7 servant lies beneath";
    EXPECT_EQ(done, 0);
    w.t.advance(100);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.user().data.unLockServantList.empty());
    EXPECT_EQ(w.t.findByName("gUnLockServant"), nullptr);
    // A long extra wait proves that no later step calls done a second time.
    w.t.advance(5000);
    EXPECT_EQ(done, 1);
}

// 120 ms into the typing the line is begun but not whole. The first tap fills it in with the same
// speaker, and only the second moves on to the player's reply.
TEST(UnlockWelcome, ATapDuringTypingCompletesTheLineAndTheNextGoesOn) {
    RevealWorld w;
    w.addServant(2);
    w.user().data.unLockServantList = {2};
    w.ctx.gUI->showUnLockServant(false, {});
    w.t.advance(200 + 120);
    const std::string part = w.line();
    EXPECT_FALSE(part.empty());
    EXPECT_FALSE(isServantLine(part));
    w.tap();
    EXPECT_TRUE(isServantLine(w.line()));
    EXPECT_EQ(w.speaker(), "门客2");
    w.t.advance(1000);  // the typing stopped: nothing is appended
    EXPECT_TRUE(isServantLine(w.line()));
    w.tap();
    EXPECT_EQ(w.speaker(), "我");
}

TEST(UnlockWelcome, AnEmptyListShowsNothingAndNeverCallsDone) {
    RevealWorld w;
    int done = 0;
    // The object count taken before the call proves that not even a hidden mask is left behind.
    const size_t before = w.t.countObjects();
    w.ctx.gUI->showUnLockServant(true, [&] { ++done; });
    w.t.advance(5000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w.t.countObjects(), before);
}

// Unlike an empty list, a list with just unknown ids is emptied and does call done, so a caller
// waiting on it goes on.
TEST(UnlockWelcome, UnknownIdsAreSkipped) {
    RevealWorld w;
    w.user().data.unLockServantList = {404};
    int done = 0;
    w.ctx.gUI->showUnLockServant(true, [&] { ++done; });
    w.t.advance(400);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.user().data.unLockServantList.empty());
}

// The tap at 500 ms is ignored and the reveal still stands at 900. The tap at 1100 counts, and
// removal follows exactly 100 ms later: still there after 99, gone after 1 more.
TEST(HaloReveal, TouchesInTheFirstSecondDoNothing) {
    RevealWorld w;
    w.addServant(39);
    auto g = w.ctx.gUI->upgradeHalo(3, 2, 39);
    w.t.advance(500);
    w.tap();
    w.t.advance(400);
    EXPECT_FALSE(g->isDead());
    w.t.advance(200);
    w.tap();
    w.t.advance(99);
    EXPECT_FALSE(g->isDead());
    w.t.advance(1);
    EXPECT_TRUE(g->isDead());
}

// The new servant is already in the record, so the level before is the count less one. Three owned
// of the first set give 2 to 3, at 20% each 40% to 60%; the first of the second set gives 0 to 1,
// or 0% to 15%.
TEST(HaloReveal, ASetShowsTheOwnedCountAsLevels) {
    RevealWorld w;
    for (int64_t id : {30, 31, 32}) w.addServant(id, 7);
    auto g = w.ctx.gUI->upgradeHalo(4, 1, 31);
    w.t.advance(700);
    for (const char* t : {"巾帼五虎", "Lv : 2", "Lv : 3", "武力属性增加", "40%", "60%"}) EXPECT_TRUE(w.shows(t, g.get())) << t;
    w.addServant(35, 6);
    auto first = w.ctx.gUI->upgradeHalo(5, 7, 35);
    w.t.advance(700);
    for (const char* t : {"四大奸臣", "Lv : 0", "Lv : 1", "0%", "15%"}) EXPECT_TRUE(w.shows(t, first.get())) << t;
}

// The new member trades places with the last one and the rest stay put: for 31, the list 30 31 32
// 33 34 becomes 30 34 32 33 31. 38 is last already, so nothing moves.
TEST(HaloReveal, SetOrderPutsTheNewMemberLast) {
    using R = client::GUIReveals;
    EXPECT_EQ(R::setOrder(4, 31), (std::vector<int64_t>{30, 34, 32, 33, 31}));
    EXPECT_EQ(R::setOrder(5, 38), (std::vector<int64_t>{35, 36, 37, 38}));
    EXPECT_EQ(R::setOrder(4, 99), (std::vector<int64_t>{30, 31, 32, 33, 34})) << "an outsider leaves the fixed order";
    RevealWorld w;
    auto g = w.ctx.gUI->upgradeHalo(4, 1, 99);
    EXPECT_NE(w.t.findByName("imgFigure34", g.get()), nullptr);
    // A first argument of 9 gives null instead of a reveal, so callers must be ready for that.
    EXPECT_EQ(w.ctx.gUI->upgradeHalo(9, 1, 30), nullptr);
}

// The tap at 300 ms is ignored, the one at 515 closes. Callback and removal happen within that
// tap, with no further time needed.
TEST(RecruitReveal, ATapAfterTheFadeClosesItAndCallsBack) {
    RevealWorld w;
    auto s = w.addServant(5);
    int done = 0;
    client::RecruitingEffectOptions o;
    o.tServantModel = s;
    o.showTitle = true;
    o.onComplete = [&] { ++done; };
    auto g = w.ctx.gUI->showRecruitingEffect(o);
    EXPECT_NE(w.t.findByName("imgRecruitTitle", g.get()), nullptr);
    w.t.advance(300);
    w.tap();
    EXPECT_EQ(done, 0);
    w.t.advance(215);
    w.tap();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(g->isDead());
}

TEST(MarriageReveal, FadesInThenPopsTheBubbleAndATapCallsDone) {
    World w;
    auto wife = std::make_shared<client::WifeModel>(&w.user().env);
    wife->wifeID = 2;
    wife->name = "红颜";
    wife->sIdentity = "名门闺秀";
    wife->charm = 12;
    wife->info = "自幼饱读诗书。";
    w.user().data.wives[2] = wife;
    int done = 0;
    w.ctx.gUI->marryAnimations(2, [&] { ++done; });
    auto* inner = w.t.findByName("gInner");
    auto* bubble = w.t.findByName("gBubble");
    ASSERT_TRUE(inner && bubble);
    w.t.tapAt(375, 600);
    EXPECT_EQ(done, 0) << "the first 100 ms do not listen";
    w.t.advance(500);
    // Halfway through the fade; the wide range leaves room for the exact start and curve.
    EXPECT_GT(inner->alpha, 0.3);
    EXPECT_LT(inner->alpha, 0.7);
    EXPECT_FALSE(bubble->isVisible);
    w.t.advance(500);
    EXPECT_DOUBLE_EQ(inner->alpha, 1);
    EXPECT_TRUE(bubble->isVisible);
    EXPECT_TRUE(w.shows("老爷，请多指教！"));
    EXPECT_TRUE(w.shows("魅力：12"));
    w.t.advance(300);
    w.t.tapAt(375, 600);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.t.findByName("gMarry"), nullptr);
}

// The caller gets no callback here, so it must not wait on done for a wife who is not in the
// record.
TEST(MarriageReveal, AnUnknownWifeShowsNothing) {
    World w;
    int done = 0;
    const size_t before = w.t.countObjects();
    w.ctx.gUI->marryAnimations(77, [&] { ++done; });
    EXPECT_EQ(w.t.countObjects(), before);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST(RecruitReveal, ListsTheBooksTwoARowUnderTheAptitudeTotal) {
    RevealWorld w;
    auto s = w.addServant(5);
    for (int i = 1; i <= 3; ++i) {
        client::BookModel b(&w.user().env);
        b.bookID = i;
        b.name = "书" + std::to_string(i);
        b.bookLV = i;
        b.aptitude = 10;
        b.servantID = 5;
        s->books.push_back(b);
    }
    client::RecruitingEffectOptions o;
    o.tServantModel = s;
    auto g = w.ctx.gUI->showRecruitingEffect(o);
    EXPECT_EQ(w.t.findByName("imgRecruitTitle", g.get()), nullptr) << "no title unless asked";
    auto* view = w.t.findByName("svBooks", g.get());
    ASSERT_NE(view, nullptr);
    const auto books = w.t.findAllByName("gBook", view);
    ASSERT_EQ(books.size(), 3u);
    std::vector<std::pair<double, double>> places;
    for (auto* b : books) places.emplace_back(b->x, b->y);
    // The order in which the books are found need not be the layout order, so the places are
    // sorted by row and then by column.
    std::sort(places.begin(), places.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    // The second column starts at half the view's width, read from the view so that the test does
    // not fix that width. Book 3 wraps to the left, 130 lower.
    const double half = static_cast<engine::ScrollView*>(view)->viewWidth() / 2;
    EXPECT_EQ(places, (std::vector<std::pair<double, double>>{{0, 0}, {half, 0}, {0, 130}}));
    EXPECT_TRUE(w.shows("《书2》 Lv2", view));
    EXPECT_TRUE(w.shows("品级：", view));
    auto* num = w.t.findByName("gAptitudeNum", g.get());
    ASSERT_NE(num, nullptr);
    std::string digits;
    // The total is drawn as one image per digit. The first character of each file name, just after
    // the last slash, is taken as the digit, and the images must come in reading order to give
    // "60".
    for (const std::string& p : w.t.imagePaths(num)) digits += p.substr(p.rfind('/') + 1, 1);
    EXPECT_EQ(digits, "60") << "1 x 10 + 2 x 10 + 3 x 10";
}

}  // namespace
}  // namespace parts_test
