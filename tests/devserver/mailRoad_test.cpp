// The mail box end to end over the real transport against the development server: from
// home the box opens on the answer of "080100"; the mail with attachments is opened and
// "领取" sends "080101"; the player record holds the attachments, the unread count is one
// lower and closing the box runs `refresh`.
#include <gtest/gtest.h>

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gHint.hpp"
#include "client/scene/home/courtyard/homeView.hpp"
#include "client/scene/home/mail/mailView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

size_t count(const std::vector<std::string>& cmds, const std::string& cmd) {
    return static_cast<size_t>(std::count(cmds.begin(), cmds.end(), cmd));
}

}  // namespace

TEST(MailRoad, TheMailBoxOpensAndAClaimCreditsTheAttachments) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    s.server->userCenter(
        {{"cmd", "Register"}, {"userName", "player02"}, {"firstPwd", "secret99"}, {"secondPwd", "secret99"}});
    Client a(docs.path(), s.lineUrl());
    ASSERT_TRUE(a.createRole("player02", "secret99", "翰林学士"));
    a.te.advance(1000);
    ASSERT_TRUE(a.skipToHome());
    a.te.advance(100);

    // The box opens over the current scene once "080100" has answered.
    client::UserModel& user = *a.c->userModel;
    int refreshed = 0;
    engine::SceneOptions o;
    o.functions["refresh"] = [&refreshed] { ++refreshed; };
    a.c->gFunc->gotoScene(client::MailView::kName, o);
    ASSERT_TRUE(a.pump([&] { return a.te.e().scenes->overlayName() == client::MailView::kModule; }));
    EXPECT_EQ(count(s.cmds(), "080100"), 1u);
    EXPECT_EQ(a.scene(), client::HomeView::kModule);
    a.te.advance(100);
    auto* box = dynamic_cast<client::MailView*>(a.te.e().scenes->loaded(client::MailView::kModule));
    ASSERT_NE(box, nullptr);
    const double unread = user.data.readState;
    EXPECT_EQ(unread, 2);

    // The mail with attachments: its detail, "领取" and "080101".
    size_t row = 0;
    const auto& mails = box->shownMails();
    while (row < mails.size() && !mails[row].hasAttachments()) ++row;
    ASSERT_LT(row, mails.size());
    const json attachments = mails[row].attachments;
    const double money = user.data.money;
    const double props = user.prop(1) ? user.prop(1)->number : 0;
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnMail", box->row(row + 1))));
    a.te.advance(250);  // the detail pops in
    ASSERT_NE(box->detail(), nullptr);
    ASSERT_TRUE(a.te.tap(a.te.findText("领取", box->detail())));
    ASSERT_TRUE(a.pump([&] { return static_cast<bool>(a.te.findByName("imgSeal", box->detail())->isVisible); }));
    EXPECT_EQ(count(s.cmds(), "080101"), 1u);
    EXPECT_EQ(s.sent("080101").value("mailID", json()), mails[row].mailID);
    EXPECT_EQ(attachments, json::parse(R"([[1,2,0,50000],[2,1,0,3]])"));
    EXPECT_EQ(user.data.money, money + 50000);
    ASSERT_NE(user.prop(1), nullptr);
    EXPECT_EQ(user.prop(1)->number, props + 3);

    a.te.advance(500);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", box->detail())));
    a.te.advance(300);
    EXPECT_EQ(user.data.readState, unread - 1);
    ASSERT_TRUE(a.te.tap(a.te.findByName("btnClose", a.te.findByName("gMailBox"))));
    a.te.advance(300);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(a.te.e().scenes->overlayName(), "");
    EXPECT_EQ(a.scene(), client::HomeView::kModule);
}
