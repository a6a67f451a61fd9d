// Screens once kept their display objects alive after they closed (a handler holding the
// object that holds it): opened and closed over and over, each leaves the count of live
// display objects where it was.
#include <functional>
#include <memory>

#include "client/gamelib/gUI.hpp"
#include "client/scene/screens.hpp"
#include "engine/display.hpp"
#include "harness/caseName.hpp"
#include "scene/active/bossEvents/fightWorld.hpp"
#include "scene/home/marriage/marriageWorld.hpp"

namespace {

using json = nlohmann::json;

constexpr int kRounds = 6;

// A scene with nothing in it, to leave to: the screen under test is destroyed on the change.
class Elsewhere : public ui::Scene {};
constexpr const char* kElsewhere = "test.elsewhere";

// One screen in its world: a round opens it, uses it as a player would and closes it.
struct Screen {
    virtual ~Screen() = default;
    virtual testing_harness::ScreenWorld& world() = 0;
    virtual bool round() = 0;
    void install() { client::registerScreen<Elsewhere>(world().c(), kElsewhere); }
    // Goes elsewhere and unloads the scene, so that only a cycle keeps what it drew.
    bool leave() {
        testing_harness::ScreenWorld& w = world();
        w.open(kElsewhere);
        w.advance(500);
        w.te()->scenes->removeHidden();
        return w.currentScene() == client::GFunc::moduleName(kElsewhere);
    }
};

struct PlayerCard : Screen {
    testing_harness::ScreenWorld w;
    testing_harness::ScreenWorld& world() override { return w; }
    bool round() override {
        client::PlayerInfoOptions o;
        o.userID = 99;
        o.msgContext = "你好";  // with the report button
        w.c().gUI->playerCard.showCard(json::array({99, "名", 6, 1, 10, 20, 30, 40, 50, 60, 70, "1", 1, 0}), o);
        w.advance(300);
        engine::DisplayObject* close = w.find("btnClose", w.find("gPlayerInfo"));
        if (!close || !w.tapName("btn", close)) return false;
        w.advance(500);
        return w.find("gPlayerInfo") == nullptr;
    }
};

struct MarriageHall : Screen {
    marriage_test::MarriageWorld m;
    testing_harness::ScreenWorld& world() override { return m.w; }
    bool round() override { return m.openHall() && (m.w.advance(2000), leave()); }
};

struct MarriageOffers : Screen {
    marriage_test::MarriageWorld m;
    testing_harness::ScreenWorld& world() override { return m.w; }
    bool round() override {
        if (!m.openHall() || !m.openOffers()) return false;
        m.w.advance(2000);  // the refresh countdown ticks
        if (!m.press("btnClose", m.w.find("gOffers"))) return false;
        m.w.advance(300);
        return m.w.find("gOffers") == nullptr && leave();
    }
};

struct ChildVitality : Screen {
    wife_test::WifeWorld x;
    testing_harness::ScreenWorld& world() override { return x.w; }
    bool round() override {
        if (!x.openChildren()) return false;
        x.w.advance(3000);  // the vitality timer ticks
        return leave();
    }
};

struct ChildExamination : Screen {
    wife_test::WifeWorld x;
    testing_harness::ScreenWorld& world() override { return x.w; }
    // Child 6, a named minor at the examination; the list of the first opening sets it anew.
    void grow() {
        client::ChildModel& c = *x.user().child(6);
        c.isAdult = 0;
        c.lv = 20;
        c.force = c.brains = 1000;
        c.political = 500;
        c.charm = 600;
        if (c.nickName.empty()) c.nickName = "小六";
    }
    bool round() override {
        if (x.user().child(6)) grow();
        if (!x.openChildren()) return false;
        grow();
        client::ChildViewModel& m = x.childView()->model();
        m.d.selectIndex = m.getchildIdIndex(6);
        x.childView()->refresh();
        x.w.advance(10);
        if (!x.press("btnMain") || !x.w.reply("150103", wife_test::canned("150103"))) return false;
        if (!x.childView()->adultPopup()) return false;
        x.w.advance(1700);
        if (!x.w.tapName("maskAdult")) return false;
        return leave();
    }
};

struct BossMain : Screen {
    boss_test::FightWorld b;
    testing_harness::ScreenWorld& world() override { return b.w; }
    bool round() override {
        b.pin(boss_test::kS - 5);  // before the fight: the caption counts down and shows the button
        if (!b.openBoss()) return false;
        b.w.advance(7000);
        return leave();
    }
};

struct Case {
    const char* name;
    std::function<std::unique_ptr<Screen>()> make;
};

class ScreenLeaks : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenLeaks, ClosedManyTimesItLeavesTheLiveObjectsWhereTheyWere) {
    std::unique_ptr<Screen> s = GetParam().make();
    s->install();
    // The first round may make what lives on for good (the stage's own layers).
    ASSERT_TRUE(s->round());
    const int64_t live = engine::liveDisplayObjects();
    for (int i = 1; i <= kRounds; ++i) {
        ASSERT_TRUE(s->round()) << "round " << i;
        EXPECT_EQ(engine::liveDisplayObjects(), live) << "round " << i;
    }
}

template <class T>
std::unique_ptr<Screen> make() {
    return std::make_unique<T>();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLeaks,
                         ::testing::Values(Case{"playerCard", make<PlayerCard>}, Case{"marriageHall", make<MarriageHall>},
                                           Case{"marriageOffers", make<MarriageOffers>},
                                           Case{"childVitality", make<ChildVitality>},
                                           Case{"childExamination", make<ChildExamination>},
                                           Case{"bossMain", make<BossMain>}),
                         [](const auto& i) { return testing_harness::caseName(i.param.name); });

}  // namespace
