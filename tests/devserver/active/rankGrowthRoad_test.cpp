// A rank-growth claim end to end over the real transport against the development server:
// the strip's icon opens the list through "090700", its card the detail page; the claim
// stamps the slot, goes out as "090702" after the stamp has landed, and opens the award
// window, which a touch closes; back in the list the card's dot is gone. Refused, the stamp
// goes and the button with its countdown comes back.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/data/serverData.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
namespace fs = std::filesystem;

namespace {

// The canned answers and tables in a folder of their own, with one flow's answers over them.
std::string flowFixtures(const std::string& root, const std::string& flow) {
    const fs::path src(DEVSERVER_FIXTURES_DIR);
    const fs::path dst = fs::path(root) / "server";
    fs::create_directories(dst);
    const auto copy = fs::copy_options::overwrite_existing;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_regular_file()) fs::copy_file(e.path(), dst / e.path().filename(), copy);
    for (const char* f : {"config_tables.json", "login_reply.json"}) fs::copy_file(src / ".." / f, fs::path(root) / f, copy);
    for (const auto& e : fs::directory_iterator(src / flow))
        if (e.path().extension() == ".json") fs::copy_file(e.path(), dst / e.path().filename(), copy);
    return dst.string();
}

bool visible(const engine::DisplayObject* o) { return testing_harness::isShown(o); }

struct RankRoad {
    testing_harness::TempDir docs;
    std::unique_ptr<Server> s;
    std::unique_ptr<Client> a;
    double now = 0;

    // Home with one rank-growth event in its claim period, then the strip's icon.
    void openList(const std::string& flow) {
        s = std::make_unique<Server>(docs.path() + "/server-state.json", flowFixtures(docs.path() + "/fixtures", flow));
        ASSERT_TRUE(s->started);
        s->registerAccount("player03", "secret99");
        a = std::make_unique<Client>(docs.path(), s->lineUrl());
        ASSERT_TRUE(a->createRole("player03", "secret99", "冲榜之人"));
        a->te.advance(1000);
        a->c->runtimeData->data.hadHomeNotice = true;
        a->c->gGuide->guideID = -1;
        for (int64_t n = 1; n <= client::GHint::kCount; ++n) a->c->gHint->tIsFinish.insert(n);
        now = a->c->timelib->getCurTime();
        json row = {{"activeID", 1}, {"smallType", 1},     {"name", "冲榜"},      {"title", ""},
                    {"plain", ""},   {"iStart", now - 200}, {"aStart", now - 100}, {"aEnd", now - 20},
                    {"iEnd", now + 600}, {"pStart", 0},     {"pEnd", 24},          {"computeTime", 5}};
        a->c->serverData->data["activeTime"] = json::array({{{"activeType", 1}, {"activeDetail", json::array({row})}}});
        ASSERT_TRUE(a->tap("btnSkip"));
        ASSERT_TRUE(a->pump([&] { return a->scene() == client::HomeView::kModule; }));
        a->te.advance(100);
        engine::DisplayObject* icon = nullptr;
        for (engine::DisplayObject* o : a->te.findAllByName("activeIcon"))
            if (const std::string* b = o->field<std::string>("button"); b && *b == "assets/image/button/btn43.png") icon = o;
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(a->te.tap(icon));
        ASSERT_TRUE(a->pump([&] { return a->scene() == "scene.active.atlistRankView"; }));
        EXPECT_GE(dev_test::count(s->cmds(), "090700"), 1u);
        a->te.advance(10);
        EXPECT_TRUE(visible(a->te.findByName("imgRed")));
    }
    // The card's detail page, then the claim press; the stamp lands and the claim goes out.
    void claim() {
        ASSERT_TRUE(a->tap("btnEnter"));
        a->te.advance(50);
        page = a->te.findByName("rankActiveView");
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(a->te.tap(a->te.findByName("btnClaim", page)));
        a->te.advance(10);
        EXPECT_NE(a->te.findByName("imgStamp", page), nullptr);
        EXPECT_EQ(s->sent("090702"), nullptr);
        a->te.advance(650);
        ASSERT_TRUE(a->pump([&] { return s->sent("090702") != nullptr; }));
        EXPECT_EQ(s->sent("090702")["rankType"], 1);
    }
    engine::DisplayObject* page = nullptr;
};

}  // namespace

TEST(RankGrowthRoad, TheClaimStampsSendsAndShowsTheAwardWindow) {
    RankRoad r;
    r.openList("rankClaim");
    r.claim();
    Client& a = *r.a;
    ASSERT_TRUE(a.pump([&] { return a.te.findText("恭喜大人夺得冲榜第 3 名") != nullptr; }));
    engine::DisplayObject* win = a.te.findByName("awardWindow");
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findByName("dim", win)));
    a.te.advance(150);
    EXPECT_EQ(a.te.findByName("awardWindow"), nullptr);
    ASSERT_TRUE(a.tap("btnBack"));
    a.te.advance(10);
    EXPECT_EQ(a.te.findByName("rankActiveView"), nullptr);
    EXPECT_FALSE(visible(a.te.findByName("imgRed")));
}

TEST(RankGrowthRoad, ARefusedClaimPutsTheButtonAndItsCountdownBack) {
    RankRoad r;
    r.openList("rankClaimRefused");
    r.claim();
    Client& a = *r.a;
    ASSERT_TRUE(a.pump([&] { return a.te.findText("奖励已领取") != nullptr; }));
    a.te.advance(200);
    ASSERT_TRUE(a.te.tap(a.te.findText("确定")));
    a.te.advance(10);
    EXPECT_EQ(a.te.findByName("imgStamp", r.page), nullptr);
    EXPECT_NE(a.te.findByName("btnClaim", r.page), nullptr);
    auto* slot = dynamic_cast<engine::Text*>(a.te.findByName("txtSlot", r.page));
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(visible(slot));
    EXPECT_EQ(slot->text().rfind("领奖倒计时：", 0), 0u);
    EXPECT_EQ(a.te.findByName("awardWindow"), nullptr);
    EXPECT_TRUE(visible(a.te.findByName("imgRed")));
}
