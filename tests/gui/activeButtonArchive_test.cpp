// gUI's event icon strip: a boss event whose art archive is already in the documents folder.
#include "engine/files.hpp"
#include "gui/activeButtonBossWorld.hpp"
#include "harness/zipBytes.hpp"

using namespace active_strip_test;

// The event's art counts as present here, so a tap goes straight to the entry command. The strip
// is built without curl, and the view must stay closed until that command is answered.
TEST(ActiveStripBoss, APresentArchiveOpensTheEventAfterTheEntryReply) {
    BossStrip w(false);
    engine::files::mkdirs(w.t->paths, "assets/image/active/active801", engine::BaseDir::Documents);
    // Marker and zip name both carry version 1, matching the activityVer that cache() gives event
    // 801. Without that match the isSame(801, 1) check below would fail.
    engine::files::write(w.t->paths, "assets/image/active/active801/VERSION_1", engine::BaseDir::Documents, "");
    engine::files::mkdirs(w.t->paths, "assets/zip", engine::BaseDir::Documents);
    engine::files::write(w.t->paths, "assets/zip/active801_1.zip", engine::BaseDir::Documents,
                         testing_harness::zipBytes({{"btn3.png", "b"}}));
    w.cache("http://art.test");
    auto s = w.build();
    ASSERT_TRUE(w.c.gFileCache->isSame(801, 1));
    w.t.tap(w.boss(*s, 801));
    w.t.advance(20);
    ASSERT_EQ(w.net.cmds(), std::vector<std::string>{"091300"});
    EXPECT_EQ(w.net.sent[0]["activityID"], 801);
    const json reply = fixture("server/091300.json");
    w.net.answer(reply);
    w.t.advance(20);
    ASSERT_EQ(w.openings("active.multiActiveView"), 1u);
    const json& p = w.opened["active.multiActiveView"][0];
    EXPECT_EQ(p["activeID"], 801);
    // The reply's info must reach the view unchanged as enterData.
    EXPECT_EQ(p["enterData"]["info"], reply["info"]);
    EXPECT_TRUE(s->loading.empty());
}
