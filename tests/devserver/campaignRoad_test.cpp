// The campaign end to end over the real transport against the development server: the
// scene enters with "100100"; the current marker marks its story with "100103" and plays
// it once; "btnStart" sends "100101", answered in turn by a step, a stronghold and a
// chapter (the canned reply rewritten between the fights in a copy of the fixtures), and
// the screen follows each: one more circle, the stamp, the completion and the next
// chapter's intro and map.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/scene/map/campaign/fightView.hpp"
#include "devserver/devWorld.hpp"
#include "engine/files.hpp"
#include "scene/map/campaign/fightViewWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;
namespace fs = std::filesystem;

namespace {

size_t fightsSent(Server& s) {
    const auto all = s.cmds();
    return static_cast<size_t>(std::count(all.begin(), all.end(), "100101"));
}

}  // namespace

TEST(CampaignRoad, AChapterIsPlayedThroughTheRealTransport) {
    testing_harness::TempDir docs, fixtures;
    const std::string served = dev_test::copyFixtures(fixtures.path());
    Server s(docs.path() + "/server-state.json", served);
    ASSERT_TRUE(s.started);
    s.registerAccount("player27", "secret99");
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player27", "secret99", "征西将军"));
    a.te.advance(1000);

    // The campaign fixture's chapter and a second one; the player at the chapter's start.
    const json chapter = testing_harness::ScreenWorld::fixture("campaign/chapter.json");
    fightview_test::putTables(*a.c, fightview_test::twoChapters(chapter));
    a.c->userModel->data.map = chapter["map"];
    a.c->userModel->data.soldier = 500000;
    a.c->gGuide->guideID = -1;
    a.c->langRandom->randomseed(1);
    const size_t before = s.cmds().size();
    auto since = [&]() {
        const auto all = s.cmds();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };

    a.c->gFunc->gotoScene(client::FightViewModel::kScene);
    ASSERT_TRUE(a.pump([&] { return a.scene() == client::FightView::kModule; }));
    a.te.advance(50);
    auto* v = dynamic_cast<client::FightView*>(a.te.e().scenes->loaded(client::FightView::kModule));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(since(), std::vector<std::string>{"100100"});

    // The marker: "100103" first, then the story, tapped through, then the popup.
    auto playStory = [&] {
        ASSERT_TRUE(a.pump([&] { return a.te.findByName("storyDialog") != nullptr; }));
        for (int i = 0; i < 20 && a.te.findByName("storyDialog"); ++i) {
            a.te.tap(a.te.findByName("storyMask"));
            a.te.advance(20);
        }
        a.te.advance(300);
    };
    ASSERT_TRUE(a.te.tap(a.te.findByName("marker1")));
    a.te.advance(20);
    playStory();
    ASSERT_NE(v->stronghold(), nullptr);

    auto fight = [&] {
        const size_t fights = fightsSent(s);
        ASSERT_TRUE(a.te.tap(a.te.findByName("btnStart")));
        ASSERT_TRUE(a.pump([&] {
            return fightsSent(s) > fights && v->battle() && v->battle()->running();
        }));
        a.te.advance(client::CrowdBattle::kCampaignLimit + 2500);
        ASSERT_NE(a.te.findByName("fightResult"), nullptr);
        ASSERT_TRUE(a.te.tap(a.te.findByName("resultMask")));
        a.te.advance(20);
    };
    auto circles = [&] {
        size_t n = 0;
        if (auto* g = v->stronghold() ? dynamic_cast<engine::Group*>(ui::findPart(*v->stronghold(), "gBack.gProgress"))
                                      : nullptr)
            for (const auto& c : g->children()) n += c->name == "imgCircleFill";
        return n;
    };

    // Kind 2, the canned reply as it is: one more filled circle.
    fight();
    ASSERT_NE(v->stronghold(), nullptr);
    EXPECT_EQ(circles(), 1u);

    // Kind 3: the popup closes and the marker is stamped behind a tap blocker.
    ASSERT_TRUE(dev_test::writeReply(served, "100101", chapter["steps"][2]["reply"]));
    fight();
    EXPECT_EQ(v->stronghold(), nullptr);
    EXPECT_NE(a.te.findByName("captureMask"), nullptr);
    a.te.advance(200);
    EXPECT_NE(a.te.findByName("captureMask"), nullptr);
    a.te.advance(2000);
    EXPECT_EQ(a.te.findByName("captureMask"), nullptr);
    EXPECT_NE(a.te.findByName("imgStamp", a.te.findByName("marker1")), nullptr);

    // Stronghold 2 has its own story; then kind 4: the completion and chapter 2.
    ASSERT_TRUE(a.te.tap(a.te.findByName("marker2")));
    a.te.advance(20);
    playStory();
    ASSERT_NE(v->stronghold(), nullptr);
    json last = chapter["steps"][2]["reply"];
    last["map"] = {"0020101", 2, 1, 1};
    last["npc"] = {4, 5000, "00102"};
    ASSERT_TRUE(dev_test::writeReply(served, "100101", last));
    const size_t fights = fightsSent(s);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnStart")));
    ASSERT_TRUE(a.pump([&] {
        return fightsSent(s) > fights && v->battle() && v->battle()->running();
    }));
    a.te.advance(client::CrowdBattle::kCampaignLimit + 2500);
    auto* banner = dynamic_cast<engine::Image*>(a.te.findByName("imgBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->path, "assets/image/tip/tip26.png");
    ASSERT_TRUE(a.te.tap(a.te.findByName("resultMask")));
    a.te.advance(20);
    ASSERT_NE(a.te.findByName("chapterIntro"), nullptr);
    a.te.advance(client::FightView::kIntroFadeMs + 100);
    ASSERT_TRUE(a.te.tap(a.te.findByName("introMask")));
    a.te.advance(20);
    EXPECT_EQ(a.te.findByName("chapterIntro"), nullptr);
    EXPECT_EQ(v->stronghold(), nullptr);
    auto* title = dynamic_cast<engine::Text*>(ui::findPart(*v->mainView(), "gBottom.txtTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "2.第二章 二龙山");

    EXPECT_EQ(since(), (std::vector<std::string>{"100100", "100103", "100101", "100101", "100103", "100101"}));
}
