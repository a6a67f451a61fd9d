// Pictures of the shared screens: a guide page, a tap-here overlay, the chat window, a
// player card and a recruiting reveal, written as PNGs (GUI_SNAPSHOT_DIR, else the
// temporary folder). Absent art draws as labelled placeholders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "client/ui/module/strokeText.hpp"
#include "engine/renderer.hpp"
#include "gui/guiWorld.hpp"
#include "harness/snapshotFile.hpp"

namespace parts_test {
namespace {

// Font measuring is switched on first, before the tests lay out any text. The plain page goes onto
// the stage before the guide's group, so the guide draws over it. The fixed zone of 8 hours keeps
// the times in the pictures independent of the machine's own zone.
struct ShotWorld : World {
    ShotWorld() {
        testing_harness::measureWithFonts(t.e());
        auto page = engine::newRect(t->stage.get(), 375, 667, 750, 1334);
        page->setFillColor(0.55, 0.7, 0.6);
        t->stage->insert(guide().group);
        user().data.nickName = "赵文远";
        user().data.userID = 517;
        user().data.officeLV = 3;
        user().data.isOpenChat = 1;
        ctx.timelib = std::make_unique<client::Timelib>(t.e(), std::make_shared<client::FixedTimeZone>(8 * 3600));
        ctx.timelib->setCurTime(2 * 86400 + 9 * 3600);  // the morning of the canned rows
    }
    // A failed write is a non-fatal failure, so the path is returned even then and the caller's
    // own check for the file still runs.
    std::string shoot(const std::string& name) {
        const char* dirEnv = std::getenv("GUI_SNAPSHOT_DIR");
        const std::filesystem::path dir = dirEnv ? dirEnv : std::filesystem::temp_directory_path();
        const std::string file = (dir / ("gui_" + name + ".png")).string();
        EXPECT_TRUE(engine::snapshotPng(t.e(), file));
        std::printf("snapshot: %s\n", file.c_str());
        return file;
    }
};

// checkRun({1}) stands between the two triggers so that the second picture shows the tap-here step
// and not the dialogue again.
TEST(Snapshots, GuidePageAndTapHereOverlay) {
    ShotWorld w;
    w.guide().setHadDoneGuideID(0);
    w.guide().checkTrigger({1});
    w.t.advance(300);
    EXPECT_TRUE(std::filesystem::exists(w.shoot("guide_dialogue")));
    w.guide().checkRun({1});
    w.t.advance(50);
    w.guide().checkTrigger({2});
    w.t.advance(400);
    EXPECT_TRUE(std::filesystem::exists(w.shoot("guide_tap_here")));
}

// The replies are handed over by hand and in order: the first before the chat bar is tapped, the
// second after the tap has opened the window. Swapping them would answer the wrong request.
TEST(Snapshots, ChatWindowOnTheServerTab) {
    ShotWorld w;
    w.ctx.gUI->chatSystem(nullptr, 1);
    w.net.answer(canned("0003_CT"));
    w.t.tap(w.t.findByName("imgChatBar"));
    w.t.advance(300);
    w.net.answer(canned("0002_CT"));
    w.t.advance(600);
    EXPECT_TRUE(std::filesystem::exists(w.shoot("chat_server_tab")));
}

// The card is filled from the reply, so the picture is taken after the answer and a further 400
// ms.
TEST(Snapshots, PlayerCard) {
    ShotWorld w;
    w.ctx.gUI->playerInfo({99, 6, "卖元宝", "2016-01-03 08:00:00"});
    w.net.answer(canned("0005_CT"));
    w.t.advance(400);
    EXPECT_TRUE(std::filesystem::exists(w.shoot("player_card")));
}

TEST(Snapshots, RecruitingReveal) {
    ShotWorld w;
    auto s = std::make_shared<client::ServantModel>(&w.user().env);
    s->servantID = 5;
    s->name = "门客5";
    s->isLock = 0;
    w.user().data.servants[5] = s;
    // Level and star rise with i, so the three books can be told apart in the picture.
    for (int i = 1; i <= 3; ++i) {
        client::BookModel b(&w.user().env);
        b.bookID = i;
        b.name = "兵书" + std::to_string(i);
        b.bookLV = i;
        b.star = i;
        b.aptitude = 10;
        b.servantID = 5;
        s->books.push_back(b);
    }
    client::RecruitingEffectOptions o;
    o.tServantModel = s;
    o.showTitle = true;
    w.ctx.gUI->showRecruitingEffect(o);
    // Past the reveal's fade, which is over by 515 ms according to the recruiting test on taps.
    w.t.advance(700);
    EXPECT_TRUE(std::filesystem::exists(w.shoot("recruiting_reveal")));
}

}  // namespace
}  // namespace parts_test
