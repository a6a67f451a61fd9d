// The court end to end over the real transport against the development server, with the
// court's role (fifteen unlocked servants, three at level 60): the scene opens after
// "130100", the servant enters the running case with "130102", a card asks the question
// and sends "130104", the replays play to their ends, and after the third fight the
// combo cards claim with "130106" and close to the court; the server's canned sequence
// answers the three fights in turn. A ready court then accepts an arrest from the bubble
// and the summons, a challenge from the notice board and a revenge from the visits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/gamelib/gNet.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "devserver/devWorld.hpp"
#include "scene/map/court/yamenWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

using yamen_test::numShown;

// The cards are fought in the order 2, 1, 3, so the index sent is seen to follow the tapped card
// and not the number of the fight. Each fight but the last comes back to the pre-fight view with
// one rival fewer standing: "3/3", "2/3", "1/3".
TEST(YamenRoad, ACaseFoughtToItsCombo) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json",
             dev_test::copyFixtures(std::filesystem::path(docs.path()) / "fixtures", "yamen/login_reply.json"));
    ASSERT_TRUE(s.started);
    s.registerAccount("player41", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player41", "secret99", "断案推官"));
    a.te.advance(1000);
    a.quietHome();
    // Passes on the pump's result, so an assert on it fails when the network never falls quiet.
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    // Set straight in the client's model, ahead of the scene change; the next line checks that the
    // court counts as open with it.
    a.c->userModel->data.isYamenGuide = 1;
    EXPECT_TRUE(client::YamenViewModel(*a.c).getIsOpen());
    // Login and the home screen have already sent commands; the list compared at the end starts
    // from this count.
    const size_t before = s.cmds().size();

    a.c->gFunc->gotoScene(client::YamenView::kName);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::YamenView::kModule; }));
    a.te.advance(300);
    auto* v = dynamic_cast<client::YamenView*>(a.te.e().scenes->loaded(client::YamenView::kModule));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);
    v->model().d.isYaMenShow = true;  // the buff shop stays shut after the wins

    ASSERT_TRUE(a.tap("btnServant"));
    ASSERT_TRUE(a.pump([&] { return v->preFight() != nullptr; }));
    a.te.advance(300);
    auto* pre = v->preFight();
    for (int i = 1; i <= 3; ++i) EXPECT_NE(a.te.findByName("card" + std::to_string(i), pre), nullptr) << i;
    EXPECT_EQ(numShown(a.te.findByName("numStanding", pre)), "3/3");

    // Plays one fight from the pre-fight view until the result is tapped away. It gives false at
    // the first step that fails. The question is expected only where asks is true, which is the
    // first fight; the later two must go from the card to the replay without it.
    auto fightAndReturn = [&](size_t index, bool asks) {
        auto* p = v->preFight();
        if (!p || !a.te.tap(a.te.findByName("card" + std::to_string(index), p))) return false;
        a.te.advance(300);
        if (asks) {
            if (!a.te.findText(client::YamenView::kNoBuffQuestion)) return false;
            if (!a.te.tap(a.te.findText("确定"))) return false;
            a.te.advance(300);
        }
        if (!a.pump([&] { return v->replay() != nullptr; })) return false;
        // The replay needs no network: the clock alone plays it.
        for (int i = 0; i < 200 && !v->fightEnd(); ++i) a.te.advance(500);
        // The loop above also stops after 200 steps of 500 ms, 100000 ms on the test's clock, so
        // its end alone doesn't prove that the fight finished.
        if (!v->fightEnd() || !v->replayEnded()) return false;
        a.te.advance(600);
        a.te.tapAt(ui::_MW, 40);
        a.te.advance(50);
        return true;
    };
    ASSERT_TRUE(fightAndReturn(2, true));
    // Only one "130104" has gone out so far, so this can't be another fight's request.
    EXPECT_EQ(s.sent("130104").value("index", 0), 2);
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(a.te.findByName("numStanding", v->preFight())), "2/3");
    ASSERT_TRUE(fightAndReturn(1, false));
    ASSERT_NE(v->preFight(), nullptr);
    EXPECT_EQ(numShown(a.te.findByName("numStanding", v->preFight())), "1/3");
    ASSERT_TRUE(fightAndReturn(3, false));

    // The third fight ended the case on the threshold: the cards, then the court.
    ASSERT_NE(v->comboAward(), nullptr);
    a.te.advance(500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("card4", v->comboAward())));
    ASSERT_TRUE(idle());
    // The claim's reply alone is not enough: the closing tap waits until the view says it can be
    // dismissed.
    ASSERT_TRUE(a.pump([&] { return v->comboDismissible(); }));
    a.te.tapAt(ui::_MW, 20);
    a.te.advance(50);
    EXPECT_EQ(v->comboAward(), nullptr);
    ASSERT_NE(v->mainGroup(), nullptr);
    // The case is no longer accepted and the state is 1, the same state the arrest test demands on
    // each entry to a ready court.
    EXPECT_EQ(v->model().d.haveAccept, 0);
    EXPECT_EQ(v->model().getState(), 1);

    // One copy of the list, so that both iterators below belong to the same vector.
    const auto all = s.cmds();
    const std::vector<std::string> since(all.begin() + static_cast<long>(before), all.end());
    // The whole list is compared, so a repeated or extra request fails the test as much as a
    // missing one. "130104" stands three times, once for each fight.
    EXPECT_EQ(since, (std::vector<std::string>{"130100", "130102", "130104", "130104", "130104", "130106"}));
}

// Calls the server object directly, with no client or transport. Registering gives the guid,
// creating the role with it gives the session, and each "130104" carries that session.
TEST(YamenRoad, ACannedSequenceAnswersInTurnThenRepeatsItsLast) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/state.json");
    ASSERT_TRUE(s.started);
    const json r = s.server->userCenter(
        {{"cmd", "Register"}, {"userName", "player42"}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
    const std::string guid = r["info"][0].get<std::string>();
    const json made = s.server->game("1", {{"cmd", "010101"}, {"guid", guid}, {"nickName", "甲"}});
    const std::string session = made["session"].get<std::string>();
    std::vector<json> seen;
    // The four requests are identical, so a difference between the replies can only come from the
    // server's own progress through the sequence.
    for (int i = 0; i < 4; ++i)
        seen.push_back(s.server->game("1", {{"cmd", "130104"}, {"session", session}, {"index", 1}}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen[i]["stat"], 1);
        EXPECT_FALSE(seen[i].contains("_replies"));
    }
    EXPECT_EQ(seen[0]["sequence"], 1);
    EXPECT_EQ(seen[1]["sequence"], 2);
    EXPECT_EQ(seen[2]["sequence"], 3);
    // The fourth request is past the end of the three replies and gets the third again.
    EXPECT_EQ(seen[3]["sequence"], 3);
}

// Each of the three ways ends at the pre-fight view without a fight, and the next one enters the
// court afresh.
TEST(YamenRoad, AnArrestAChallengeAndARevenge) {
    testing_harness::TempDir docs;
    const std::string fixtures =
        dev_test::copyFixtures(std::filesystem::path(docs.path()) / "fixtures", "yamen/login_reply.json");
    // A ready court with the canned notices: no case running, no rest.
    {
        json enter = json::parse(std::ifstream(fixtures + "/130100.json"));
        json notices = json::parse(std::ifstream(fixtures + "/130108.json"));
        enter["info"][4] = 0;
        enter["info"][9] = notices["info"];
        // The streams are temporaries that close at the end of their statements: the file is no
        // longer open for reading when it is rewritten here, and the new text is complete before
        // the server is created.
        std::ofstream(fixtures + "/130100.json") << enter.dump();
    }
    Server s(docs.path() + "/server-state.json", fixtures);
    ASSERT_TRUE(s.started);
    s.registerAccount("player43", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player43", "secret99", "断案推官"));
    a.te.advance(1000);
    a.quietHome();
    auto idle = [&] { return a.pump([&] { return !a.c->gNet->busy(); }); };
    ASSERT_TRUE(idle());
    a.c->userModel->data.isYamenGuide = 1;
    const size_t before = s.cmds().size();
    client::YamenView* v = nullptr;
    // Opens the court and points v at the view now loaded; the lambdas below capture v by
    // reference and so use the latest one. On a later entry the scene's name can match from the
    // start, so the wait also needs the network to be idle. Each entry sends "130100" again and
    // must find state 1.
    auto enter = [&] {
        a.c->gFunc->gotoScene(client::YamenView::kName);
        if (!a.pump([&] { return a.scene() == client::YamenView::kModule && !a.c->gNet->busy(); })) return false;
        a.te.advance(300);
        v = dynamic_cast<client::YamenView*>(a.te.e().scenes->loaded(client::YamenView::kModule));
        return v && v->mainGroup() && v->model().getState() == 1;
    };
    // The name belongs to the outer object; the tap goes to the "btn" inside it.
    auto tapButton = [&](const std::string& name, engine::DisplayObject* root) {
        auto* b = a.te.findByName(name, root);
        return b && a.te.tap(a.te.findByName("btn", b));
    };
    auto confirm = [&] {
        a.te.advance(300);
        return a.te.tap(a.te.findText("确定"));
    };
    auto preFightOpens = [&] { return a.pump([&] { return v->preFight() != nullptr; }); };

    // The arrest: the bubble asks for the rival, the summons accepts.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(a.tap("bubbleFace"));
    ASSERT_TRUE(a.pump([&] { return v->caseView() != nullptr; }));
    a.te.advance(1100);
    EXPECT_TRUE(a.te.findText("柳青"));
    ASSERT_TRUE(tapButton("btnCase1", v->caseView()));
    ASSERT_TRUE(preFightOpens());
    EXPECT_EQ(s.sent("130103").value("fightType", 0), 1);
    EXPECT_EQ(s.sent("130103").value("enemyUserID", 0), 2000456);

    // A challenge from the notice board.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(a.tap("btnNoticeToggle"));
    ASSERT_TRUE(a.pump([&] { return v->noticeOpen(); }));
    // Unlike the summons, a challenge passes through the picker and a confirmation before "130103"
    // is sent.
    ASSERT_TRUE(tapButton("btnChallenge", v->noticeList()));
    a.te.advance(300);
    ASSERT_TRUE(tapButton("btnPick", a.te.findByName("yamenPicker")));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(preFightOpens());
    EXPECT_EQ(v->noticeBoard(), nullptr);

    // A revenge from the visits.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(a.tap("btnVisit"));
    ASSERT_TRUE(a.pump([&] { return v->visitView() != nullptr; }));
    a.te.advance(300);
    ASSERT_TRUE(tapButton("gVisitTab2", v->visitView()));
    ASSERT_TRUE(tapButton("btnRevenge", v->visitView()));
    a.te.advance(300);
    // The picker is looked up inside the visits here, while the notice board's was searched for
    // without a root.
    ASSERT_TRUE(tapButton("btnPick", a.te.findByName("yamenPicker", v->visitView())));
    ASSERT_TRUE(confirm());
    ASSERT_TRUE(preFightOpens());
    EXPECT_EQ(v->visitView(), nullptr);

    // Gathers each "130103" in the order received: the arrest's type 1 was checked above, the
    // challenge has type 3 and the revenge type 2, all against the same rival.
    std::vector<json> readies;
    for (const json& r : s.commands())
        if (r.value("cmd", "") == "130103") readies.push_back(r);
    // An assert, because the lines below index the second and third entries.
    ASSERT_EQ(readies.size(), 3u);
    EXPECT_EQ(readies[1].value("fightType", 0), 3);
    EXPECT_EQ(readies[1].value("enemyUserID", 0), 2000456);
    EXPECT_EQ(readies[2].value("fightType", 0), 2);
    EXPECT_EQ(readies[2].value("enemyUserID", 0), 2000456);
    const auto all = s.cmds();
    const std::vector<std::string> since(all.begin() + static_cast<long>(before), all.end());
    // Three rounds of three: the entry, the request behind the bubble, the board or the visits,
    // then "130103".
    EXPECT_EQ(since, (std::vector<std::string>{"130100", "130101", "130103", "130100", "130108", "130103", "130100",
                                               "130107", "130103"}));
}
