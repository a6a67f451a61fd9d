// The failure table of the transport: each failing answer shows its box, empties the queue
// (the record waiting behind is never sent), withholds the acknowledgement, removes the
// overlay, and OK leads where the table says.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/loader.hpp"
#include "net/netWorld.hpp"

using namespace net_test;

namespace {

// Where OK leads: the first two open a scene and leave errFunc uncalled, the last calls the
// record's errFunc and changes no scene.
enum class Leads { RouteScene, LoginScene, ErrFunc };

struct FailureCase {
    const char* name;
    // A function instead of a finished response, because the body must be enciphered by the world
    // of the running test, which does not exist yet when the table is built. Being a plain
    // function pointer, it takes lambdas without captures only.
    engine::HttpResponse (*answer)(const NetWorld&);
    // The text of the box, one entry for each line; a msg is split at "#", so "元宝不足#请充值" gives
    // two.
    std::vector<std::string> lines;
    Leads leads;
    json errReply;  // what errFunc receives, when it leads there
};

// For rows whose reply is a proper object. Rows that need broken, plain or oversized text build
// their response themselves.
engine::HttpResponse okWith(const NetWorld& w, const json& r) { return engine::FakeHttp::ok(w.encode(r)); }

// Two rows share stat -5 but not the outcome: a server reply with -5 leads to the route scene,
// while a transport error hands errFunc a made-up reply with -5. In statAsText errFunc must get
// "-3" still as text. Rows that lead to a scene leave errReply null, since it is not read there.
const FailureCase kCases[] = {
    {"transportError", [](const NetWorld&) { return engine::FakeHttp::error(); }, {"网络连接失败!"}, Leads::ErrFunc,
     {{"stat", -5}, {"msg", "网络连接失败!"}}},
    {"notJson", [](const NetWorld& w) { return engine::FakeHttp::ok(w.bridge.aes("<html>busy</html>")); },
     {"数据异常!"}, Leads::RouteScene, nullptr},
    {"notEnciphered", [](const NetWorld&) { return engine::FakeHttp::ok("{\"stat\":1}"); }, {"数据异常!"},
     Leads::RouteScene, nullptr},
    {"jsonButNoObject", [](const NetWorld& w) { return engine::FakeHttp::ok(w.bridge.aes("[1,2]")); },
     {"数据异常!"}, Leads::RouteScene, nullptr},
    {"docUpdate", [](const NetWorld& w) { return okWith(w, {{"stat", 1}, {"docUpdate", 1}}); },
     {"服务器连接失败，请重启游戏！"}, Leads::RouteScene, nullptr},
    {"statMinus6", [](const NetWorld& w) { return okWith(w, {{"stat", -6}, {"msg", "x"}}); },
     {"服务器连接失败，请重启游戏！"}, Leads::LoginScene, nullptr},
    {"verChanged", [](const NetWorld& w) { return okWith(w, {{"stat", 1}, {"ver", 78}}); },
     {"服务器连接失败，请重启游戏！"}, Leads::RouteScene, nullptr},
    {"statMinus5", [](const NetWorld& w) { return okWith(w, {{"stat", -5}, {"msg", "请重新选择区服"}}); },
     {"请重新选择区服"}, Leads::RouteScene, nullptr},
    {"otherStat", [](const NetWorld& w) { return okWith(w, {{"stat", 0}, {"msg", "元宝不足#请充值"}}); },
     {"元宝不足", "请充值"}, Leads::ErrFunc, {{"stat", 0}, {"msg", "元宝不足#请充值"}}},
    {"statAsText", [](const NetWorld& w) { return okWith(w, {{"stat", "-3"}, {"msg", "冷却中"}}); }, {"冷却中"},
     Leads::ErrFunc, {{"stat", "-3"}, {"msg", "冷却中"}}},
    {"otherStatWithoutMsg", [](const NetWorld& w) { return okWith(w, {{"stat", 2}}); }, {"数据异常!"},
     Leads::ErrFunc, {{"stat", 2}}},
    {"noStat", [](const NetWorld& w) { return okWith(w, {{"info", 1}}); }, {"数据异常!"}, Leads::ErrFunc,
     {{"info", 1}}},
    {"nestedDeep",
     [](const NetWorld& w) {
         // Well-formed JSON nested 200000 arrays deep. Code that recursed once for each level
         // could exhaust the stack, so the answer has to end as bad data.
         return engine::FakeHttp::ok(w.bridge.aes("{\"stat\":1,\"info\":" + std::string(200000, '[') +
                                                  std::string(200000, ']') + "}"));
     },
     {"数据异常!"}, Leads::RouteScene, nullptr},
    {"pastTheSizeLimit", [](const NetWorld&) { return engine::FakeHttp::ok(std::string(64u * 1024u * 1024u, 'x')); },
     {"数据异常!"}, Leads::RouteScene, nullptr},
};

class FailureTable : public ::testing::TestWithParam<FailureCase> {};

// Runs one row: the first record fails while a second waits behind it. The state is checked while
// the box is up, then again after OK.
TEST_P(FailureTable, BoxQueueAndOk) {
    const FailureCase& c = GetParam();
    NetWorld w;
    w.record.ver = 77;  // a ver already held: 78 is a change
    // Both caches are filled beforehand, so that docUpdate can be seen to empty them and the other
    // rows can be seen to leave the area's configuration alone.
    w.storage->areaServerConfig(3).put("9001", {1, 2});
    w.storage->commonConfig().put("9002", {3});
    w.http->queueReply(kSerUrl, c.answer(w));
    std::vector<std::string> acks;
    std::vector<json> errs;
    auto first = w.request("180100", &acks);
    // Set on every row, so the rows that lead to a scene can prove that errFunc is not called.
    first.errFunc = [&errs](const json& r) { errs.push_back(r); };
    w.net->call(first);
    w.net->call(w.request("180101", &acks));
    EXPECT_TRUE(w.loadingShown());
    w.te->advance(1);

    EXPECT_EQ(w.boxLines(), c.lines);
    EXPECT_TRUE(acks.empty());
    EXPECT_FALSE(w.loadingShown());
    EXPECT_FALSE(w.net->busy());
    EXPECT_EQ(w.net->waiting(), 0u);
    // Gives a late send time to show itself before the list of sent commands is compared.
    w.te->advance(100);
    EXPECT_EQ(w.sentCmds(), std::vector<std::string>{"180100"});  // the waiting one never goes

    const std::string name = c.name;
    if (name == "docUpdate") {
        EXPECT_TRUE(w.storage->areaServerConfig(3).empty());
        EXPECT_TRUE(w.storage->commonConfig().empty());
    } else {
        EXPECT_FALSE(w.storage->areaServerConfig(3).empty());
    }
    // Counted while the box is still open: stat -6 has its effect when the answer arrives, not
    // when OK is pressed.
    EXPECT_EQ(w.routeDrops, name == "statMinus6" ? 1 : 0);

    ASSERT_TRUE(w.pressOk());
    EXPECT_EQ(w.box(), nullptr);
    switch (c.leads) {
    case Leads::RouteScene:
        EXPECT_EQ(w.currentScene(), "scene.default.routeView");
        // Exactly one opening, recorded with an empty object.
        ASSERT_EQ(w.opened["scene.default.routeView"].size(), 1u);
        EXPECT_EQ(w.opened["scene.default.routeView"][0], json::object());
        EXPECT_TRUE(errs.empty());
        break;
    case Leads::LoginScene:
        EXPECT_EQ(w.currentScene(), "scene.default.loginView");
        EXPECT_TRUE(errs.empty());
        break;
    case Leads::ErrFunc:
        EXPECT_EQ(w.currentScene(), "");
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_EQ(errs[0], c.errReply);
        break;
    }
    // Checked a second time, because pressing OK must not release the withheld acknowledgement
    // either.
    EXPECT_TRUE(acks.empty());
}

// The row names become part of the test names, so googletest needs them unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Transport, FailureTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With no errFunc to call, OK on a transport error repeats the request: the caller's data is kept
// and the envelope is written anew.
TEST(FailureBox, TransportErrorWithoutErrFuncSendsTheSameRecordAgain) {
    NetWorld w;
    w.http->queueError(kSerUrl);
    std::vector<std::string> acks;
    auto r = w.request("180100", &acks);
    r.data["servantID"] = 7;
    w.net->call(r);
    w.te->advance(1);
    EXPECT_EQ(w.boxLines(), std::vector<std::string>{"网络连接失败!"});
    // Scripted before OK is pressed, because the repeated request goes out from there.
    w.reply(kSerUrl, {{"stat", 1}});
    // Changing the session between the two sends tells a fresh envelope from a repeat of the old
    // body.
    w.record.session = "sess-2";
    ASSERT_TRUE(w.pressOk());
    w.te->advance(1);
    ASSERT_EQ(w.http->requests().size(), 2u);
    json again = w.sent(w.http->requests()[1]);
    EXPECT_EQ(again["servantID"], 7);
    EXPECT_EQ(again["session"], "sess-2");  // a new envelope
    EXPECT_EQ(acks, std::vector<std::string>{"180100"});
    EXPECT_EQ(w.currentScene(), "");
}

TEST(FailureBox, OkOnlyClosesWhenTheSceneIsAlreadyCurrent) {
    NetWorld w;
    // Makes the target scene current before the failure, so a second opening would raise the count
    // from 1 to 2.
    w.e().scenes->gotoScene("scene.default.routeView");
    ASSERT_EQ(w.opened["scene.default.routeView"].size(), 1u);
    w.reply(kSerUrl, {{"stat", -5}, {"msg", "区服维护"}});
    w.net->call(w.request("180100"));
    w.te->advance(1);
    ASSERT_TRUE(w.pressOk());
    EXPECT_EQ(w.box(), nullptr);
    EXPECT_EQ(w.opened["scene.default.routeView"].size(), 1u);  // not opened again
}

TEST(FailureBox, MessageWithTwoHashesShowsThreeLinesAndANewBoxReplacesTheOld) {
    NetWorld w;
    w.net->showError("第一行#第二行#第三行", {{"stat", 0}});
    EXPECT_EQ(w.boxLines(), (std::vector<std::string>{"第一行", "第二行", "第三行"}));
    // The trailing "#" still starts a line, so the text splits into "另一个" and an empty one. The
    // alert group must keep a single child, as the new box takes the old one's place instead of
    // stacking on it.
    w.net->showError("另一个#", {{"stat", 0}});
    EXPECT_EQ(w.net->mainGroup().alertGroup->numChildren(), 1);
    EXPECT_EQ(w.boxLines(), (std::vector<std::string>{"另一个", ""}));
    // Lines stack from the top without gaps; the first one 15 below the block's top.
    auto lines = w.te->findAllByName("txtLine", w.box());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0]->y, 15);
    EXPECT_DOUBLE_EQ(lines[1]->y, lines[0]->y + lines[0]->height());
}

// The tap before the box proves that the rectangle responds at that point; the same tap afterwards
// must leave the count at 1.
TEST(FailureBox, MaskSwallowsTapsBeneathTheBox) {
    NetWorld w;
    int tapped = 0;
    auto under = engine::newRect(&w.e().scenes->layer(), 50, 50, 60, 60);
    under->addEventListener("tap", engine::TapListener([&](engine::TapEvent&) {
        ++tapped;
        return true;
    }));
    w.te->tapAt(50, 50);
    EXPECT_EQ(tapped, 1);
    w.net->showError("x", {{"stat", 0}});
    w.te->tapAt(50, 50);
    EXPECT_EQ(tapped, 1);
    ASSERT_NE(w.box(), nullptr);  // a tap beside the panel does not close it
}

// The wired dialog: the box is gUI's text dialog.
TEST(FailureBox, WithGuiItIsTheTextDialogAndTakesOkOnceItHasPoppedIn) {
    NetWorld w;
    ASSERT_TRUE(w.guiDialog);
    // The hook has to be in place before showError, which asks it for the box.
    w.net->hooks.dialog = w.guiDialog;
    int called = 0;
    // This longer form is given the callback that OK has to run, so called counts how often a
    // press went through.
    w.net->showError("第一行#第二行", "", [&](const json&) { ++called; }, {{"stat", 0}});
    engine::Group* box = w.box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "failureBox");
    EXPECT_NE(w.te->findByName("imgBg", box), nullptr);
    EXPECT_EQ(w.boxLines(), (std::vector<std::string>{"第一行", "第二行"}));
    auto* cancel = w.te->findByName("gCancel", box);
    ASSERT_NE(cancel, nullptr);
    // The group exists but is hidden, which leaves OK as the one visible way out.
    EXPECT_FALSE(cancel->isVisible);
    // While it pops in, a tap does nothing.
    w.te->tap(w.te->findByName("btn", w.te->findByName("gOk", box)));
    w.te->advance(5);
    // Comparing the pointer shows that the very same box is still up, not one that was closed and
    // built again.
    ASSERT_EQ(w.box(), box);
    EXPECT_EQ(called, 0);
    // After 305 ms in all the pop-in is over, and the press that did nothing before now closes the
    // box and runs the callback once.
    w.te->advance(300);
    EXPECT_TRUE(w.pressOk());
    EXPECT_EQ(w.box(), nullptr);
    EXPECT_EQ(called, 1);
}

TEST(FailureBox, ADialogThatCannotBeBuiltLeavesTheLeastBox) {
    NetWorld w;
    // An empty pointer stands for a dialog that could not be built. showError must then put up a
    // box of its own under the same name, so the failure is still shown and OK still works.
    w.net->hooks.dialog = [](const client::failureBox::Options&) { return engine::GroupPtr(); };
    w.net->showError("a#b", {{"stat", 0}});
    ASSERT_NE(w.box(), nullptr);
    EXPECT_EQ(w.box()->name, "failureBox");
    EXPECT_EQ(w.boxLines(), (std::vector<std::string>{"a", "b"}));
    // The wired dialog has a hidden gCancel group; its absence shows that this is the other box.
    EXPECT_EQ(w.te->findByName("gCancel", w.box()), nullptr);
    EXPECT_TRUE(w.pressOk());
    EXPECT_EQ(w.box(), nullptr);
}

}  // namespace
