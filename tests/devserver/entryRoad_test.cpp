// The entry road end to end over the real transport against the development server: a new
// account enters an area, creates its role in the panel, watches the story and reaches the
// home scene; the next start logs that role straight in.
#include <gtest/gtest.h>

#include "client/model/userModel.hpp"
#include "client/scene/default/serverArea/roleCreateView.hpp"
#include "devserver/devWorld.hpp"

using json = nlohmann::json;
using dev_test::Client;
using dev_test::Server;

namespace {

// Returns the field names in sorted order, so a record can be compared with a literal list
// whatever order it iterates in. A null record gives an empty list.
std::vector<std::string> keysOf(const json& r) {
    std::vector<std::string> k;
    for (auto it = r.begin(); it != r.end(); ++it) k.push_back(it.key());
    std::sort(k.begin(), k.end());
    return k;
}

}  // namespace

// Two clients run one after the other on the same documents folder and the same server. The second
// finds what the first saved there, and the server's command log runs on across both.
TEST(EntryRoad, NewAccountCreatesARoleWatchesTheStoryAndTheNextStartLogsItIn) {
    testing_harness::TempDir docs;
    Server s(docs.path() + "/server-state.json");
    ASSERT_TRUE(s.started);
    // The account exists at the user centre; the first start logs it in through the box.
    const std::string lineUrl = s.lineUrl();
    // Registers in-process, without a client, so the documents folder holds no account yet and the
    // first start has to show the box.
    s.server->userCenter({{"cmd", "Register"}, {"userName", "player01"}, {"firstPwd", "secret99"},
                          {"secondPwd", "secret99"}});
    {
        Client a(docs.path(), lineUrl);
        ASSERT_TRUE(a.logInThroughTheBox("player01", "secret99"));

        ASSERT_TRUE(a.tap("btnEnter"));
        ASSERT_TRUE(a.pump([&] { return a.route() && a.route()->rolePanel(); }));
        a.te.advance(300);
        client::RoleCreatePanel* panel = a.route()->rolePanel();
        panel->nameField()->setText("新科状元");
        // Read before the tap, because creating the role leaves this scene and the panel should
        // not be touched afterwards. The test picks no figure itself; it checks that the panel's
        // own choice reaches the user model.
        const int64_t figure = panel->figureID();
        ASSERT_TRUE(a.tap("btnCreate"));
        ASSERT_TRUE(a.pump([&] { return a.scene() == "scene.default.storyView"; }));
        // The order matters: role query, role creation, then the two steps of the configuration
        // sync, the list before the tables.
        EXPECT_EQ(s.cmds(), (std::vector<std::string>{"010100", "010101", "020100", "020101"}));
        // An exact match, so a field added to the creation request fails here just as a missing
        // one does.
        EXPECT_EQ(keysOf(s.sent("010101")),
                  (std::vector<std::string>{"cTime", "cVer", "channelID", "cmd", "deviceID", "deviceOS", "deviceType",
                                            "deviceVer", "figureID", "gameID", "guid", "hmVer", "idfa", "isOperation",
                                            "nickName", "session", "subAppID"}));
        EXPECT_EQ(s.sent("010101")["nickName"], "新科状元");
        EXPECT_EQ(a.c->userModel->data.nickName, "新科状元");
        EXPECT_EQ(a.c->userModel->data.figureID, figure);
        EXPECT_FALSE(a.c->userModel->data.session.empty());

        a.te.advance(1000);
        ASSERT_TRUE(a.tap("btnSkip"));
        ASSERT_TRUE(a.pump([&] { return a.scene() == "scene.home.homeView"; }));
        EXPECT_NE(a.te.findText("新科状元"), nullptr);
        EXPECT_EQ(a.entries('e'), (std::vector<std::string>{"e310", "e312", "e150"}));
        // The digit is the tenth element of the reported data. A start that creates a role reports
        // r3 and then r0; the second start below reports r0 alone.
        EXPECT_EQ(a.entries('r'), (std::vector<std::string>{"r3", "r0"}));
    }
    {
        Client b(docs.path(), lineUrl);
        ASSERT_TRUE(b.pump([&] { return b.scene() == "scene.default.routeView"; }));
        b.te.advance(300);
        ASSERT_TRUE(b.tap("btnEnter"));
        ASSERT_TRUE(b.pump([&] { return b.scene() == "scene.home.homeView"; }));
        const auto cmds = s.cmds();
        // Guards the indexes below. Entries 0 to 3 are the first client's entry, 4 is its home
        // request, and 5 and 6 are the second client's role query and login, with no 010101
        // between them.
        ASSERT_GE(cmds.size(), 8u);
        EXPECT_EQ(cmds[4], "030100") << "the first home's enter request";
        EXPECT_EQ(cmds[5], "010100");
        EXPECT_EQ(cmds[6], "010102");
        EXPECT_EQ(s.commands()[6]["timeOut"], 0);
        EXPECT_EQ(b.c->userModel->data.nickName, "新科状元");
        EXPECT_EQ(b.entries('r'), (std::vector<std::string>{"r0"}));
    }
}
