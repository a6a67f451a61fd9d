// The expedition end to end over the real transport against the development server: the
// scene enters with "100300"; a won fight on the second card plays the crowd battle and
// its result, whose closing slides the cards out and seals the next wave's image; then a
// lost fight (the canned reply rewritten in a copy of the fixtures) redraws without the slide.
#include <gtest/gtest.h>

#include "client/gamelib/gFunc.hpp"
#include "client/scene/map/expedition/taofaView.hpp"
#include "client/util/langRandom.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

json readCanned(const std::string& dir, const std::string& cmd) {
    auto t = engine::files::readFile(dir + "/" + cmd + ".json");
    return t ? json::parse(*t, nullptr, false) : json();
}

size_t named(engine::DisplayObject* root, const std::string& name) {
    size_t n = 0;
    if (auto* g = dynamic_cast<engine::Group*>(root))
        for (const auto& c : g->children()) n += (c->name == name) + named(c.get(), name);
    return n;
}

std::vector<engine::DisplayObject*> all(engine::DisplayObject* root, const std::string& name) {
    std::vector<engine::DisplayObject*> out;
    if (auto* g = dynamic_cast<engine::Group*>(root))
        for (const auto& c : g->children()) {
            if (c->name == name) out.push_back(c.get());
            for (auto* d : all(c.get(), name)) out.push_back(d);
        }
    return out;
}

}  // namespace

TEST(TaofaRoad, AWonAndALostFightThroughTheRealTransport) {
    testing_harness::TempDir docs, fixtures;
    const std::string served = dev_test::copyFixtures(fixtures.path());
    Server s(docs.path() + "/server-state.json", served);
    ASSERT_TRUE(s.started);
    s.registerAccount("player32", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player32", "secret99", "讨伐将军"));
    a.te.advance(1000);
    a.c->gGuide->guideID = -1;
    a.c->langRandom->randomseed(1);
    const size_t before = s.cmds().size();
    auto since = [&]() {
        const auto cmds = s.cmds();
        return std::vector<std::string>(cmds.begin() + static_cast<long>(before), cmds.end());
    };

    a.c->gFunc->gotoScene(client::TaofaViewModel::kScene);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::TaofaView::kModule; }));
    a.te.advance(50);
    auto* v = dynamic_cast<client::TaofaView*>(a.te.e().scenes->loaded(client::TaofaView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(since(), std::vector<std::string>{"100300"});
    ASSERT_NE(v->card(3), nullptr);

    auto fight = [&](size_t place) {
        const size_t sent = since().size();
        ASSERT_TRUE(a.te.tap(a.te.findByName("btnFight", v->card(place))));
        ASSERT_TRUE(a.pump([&] { return since().size() > sent && v->battle() && v->battle()->running(); }));
        a.te.advance(client::CrowdBattle::kExpeditionLimit + 2500);
        ASSERT_NE(a.te.findByName("taofaResult"), nullptr);
    };

    // The won fight: the canned reply as it is.
    fight(2);
    EXPECT_EQ(s.sent("100301").value("enemyId", 0), 2);
    EXPECT_NE(a.te.findText("成功讨伐第5波犯人 何山"), nullptr);
    EXPECT_NE(a.te.findText("讨伐分数+120"), nullptr);
    EXPECT_NE(a.te.findText("政绩+3500"), nullptr);
    auto* result = a.te.findByName("taofaResult");
    // Three non-item awards: two on the first row, one on the next, on the left.
    const auto texts = all(result, "txtAward");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->y, texts[1]->y);
    EXPECT_LT(texts[0]->x, texts[1]->x);
    EXPECT_GT(texts[2]->y, texts[0]->y);
    EXPECT_EQ(texts[2]->x, texts[0]->x);
    // Five items: four on the first row, one centred on the second.
    const auto icons = all(result, "awardIcon");
    ASSERT_EQ(icons.size(), 5u);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(icons[i]->y, icons[0]->y);
    EXPECT_DOUBLE_EQ(icons[1]->x - icons[0]->x, client::TaofaView::kIconGap);
    EXPECT_DOUBLE_EQ(icons[4]->y - icons[0]->y, client::TaofaView::kIconGap);
    EXPECT_DOUBLE_EQ(icons[4]->x, ui::_W / 2);

    const double x1 = v->card(1)->x;
    a.te.tapAt(ui::_MW, 40);  // the mask above the panel
    a.te.advance(200);        // its pop-out; the slide starts as it ends
    a.te.advance(450);
    ASSERT_NE(v->card(1), nullptr);
    EXPECT_DOUBLE_EQ(v->card(1)->x, x1 + client::TaofaView::kCardW);
    a.te.advance(client::TaofaView::kRebuildMs - 450 + 20);
    auto* wave = a.te.findByName("gWave");
    ASSERT_NE(wave, nullptr);
    EXPECT_GT(wave->xScale, 1);  // sealed: from five times its size
    EXPECT_EQ(v->model().d.curWaveNum, 6);
    EXPECT_NE(a.te.findText("韩俊", v->card(2)), nullptr);
    a.te.advance(1000);
    EXPECT_EQ(a.te.findByName("slideMask"), nullptr);
    EXPECT_DOUBLE_EQ(wave->xScale, 1);

    // The lost fight: the wave stays, the enemy keeps some soldiers.
    json lost = readCanned(served, "100301");
    lost["info"][2] = 13;
    lost["npcSoldier"] = {150000};
    lost["info"][6] = 1000000;
    lost["pkReward"] = json::array();
    ASSERT_TRUE(dev_test::writeReply(served, "100301", lost));
    fight(1);
    EXPECT_NE(a.te.findText("请官老爷再接再厉哦"), nullptr);
    EXPECT_EQ(named(a.te.findByName("taofaResult"), "awardIcon"), 0u);
    a.te.tapAt(ui::_MW, 40);  // the mask above the panel
    a.te.advance(300);
    EXPECT_EQ(a.te.findByName("taofaResult"), nullptr);
    EXPECT_EQ(a.te.findByName("slideMask"), nullptr);
    EXPECT_EQ(v->model().d.curWaveNum, 6);
    EXPECT_DOUBLE_EQ(v->card(1)->x, x1);
    EXPECT_EQ(since(), (std::vector<std::string>{"100300", "100301", "100301"}));
}
