// The management menu by position, the information with its save checks and rename, the
// applications with their row slides, the switch and the dot, the handover behind the
// password, and the dissolving.
#include <gtest/gtest.h>

#include "scene/map/alliance/dialogsWorld.hpp"

namespace {

using json = nlohmann::json;
using dialogs_test::enterAs;
using dialogs_test::HallWorld;
using dialogs_test::ScreenWorld;

using dialogs_test::reply;

// Every test here drives the real view through this world: enter the hall at a position, open the
// management menu, press an entry, answer the request if the entry sends one, then read the
// dialog. The openers build on openMenu() and return nullptr when a press or a reply fails, so the
// tests can assert on the result. Handover is off by default, which decides what btnEntry3 stands
// for: dissolving here, the handover once the flag is 1.
struct ManageWorld : HallWorld {
    // The login reply opens the handover; the tests that want it say so.
    ManageWorld() { user().data.isOpenAllianceAssign = 0; }
    engine::Group* menu() { return dialog("allianceManage"); }
    // The arguments reach the view through the entry reply, so position, level 2 and the number of
    // waiting applicants must be right before manageView() builds the menu. The clock is moved by
    // 300 before the dialog is looked up. Position 1 is the leader and 2 the deputy.
    engine::Group* openMenu(int64_t position = 1, int64_t enterNum = 3) {
        enter(enterAs(position, 2, enterNum));
        view()->manageView();
        w.advance(300);
        return menu();
    }
    // The menu's box height, from its shade.
    double menuHeight() {
        // A missing shade gives 0, which matches none of the expected heights, so the comparison
        // fails instead of a null pointer being followed.
        auto* shade = w.find("imgShade", menu());
        return shade ? shade->height() : 0;
    }
    // Takes the first non-empty text of each button that exists and skips the missing ones. With
    // the handover off the leader therefore yields three texts, and the result keeps the order of
    // the button numbers.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (int i = 1; i <= 4; ++i)
            if (auto* b = w.find("btnEntry" + std::to_string(i), menu()))
                for (const auto& t : w.shownTexts(b))
                    if (!t.empty()) {
                        out.push_back(t);
                        break;
                    }
        return out;
    }
    engine::Group* openInfo() {
        openMenu();
        if (!press("btnEntry1", menu())) return nullptr;
        w.advance(300);
        return dialog("allianceInfo");
    }
    // The dialog needs the answer to 180200 before it can be looked up: the press sends the
    // request, the stock reply gets its "request" rows replaced by the caller's, and then the
    // clock moves on.
    engine::Group* openApplications(const json& rows) {
        openMenu();
        if (!press("btnEntry2", menu())) return nullptr;
        json r = reply("180200");
        r["request"] = rows;
        if (!w.reply("180200", r)) return nullptr;
        w.advance(300);
        return dialog("allianceApply");
    }
};

// The heights are written out per case because they do not grow evenly: two entries give 356,
// three give 476 and four give 576, so the steps are 120 and then 100.
struct MenuCase {
    const char* name;
    int64_t position;
    int64_t assign;
    std::vector<std::string> entries;
    double height;
};

class AllianceMenu : public testing::TestWithParam<MenuCase> {};

// The flag has to be set between the constructor, which clears it, and openMenu(), which builds
// the entries from it.
TEST_P(AllianceMenu, HasTheEntriesOfThePosition) {
    ManageWorld t;
    t.user().data.isOpenAllianceAssign = GetParam().assign;
    ASSERT_NE(t.openMenu(GetParam().position), nullptr);
    EXPECT_EQ(t.entries(), GetParam().entries);
    EXPECT_EQ(t.menuHeight(), GetParam().height);
    // The menu hangs in the content layer of the hall, so it goes away when that content is
    // rebuilt.
    EXPECT_EQ(t.menu()->parent(), t.content());
}

// The deputy case keeps the handover flag at 1 and still expects two entries: the flag alone does
// not bring the handover, the position must be the leader's as well.
INSTANTIATE_TEST_SUITE_P(
    Positions, AllianceMenu,
    testing::Values(MenuCase{"leader", 1, 1, {"联盟信息", "入盟申请", "盟主转让", "解散联盟"}, 576},
                    MenuCase{"leaderWithoutHandover", 1, 0, {"联盟信息", "入盟申请", "解散联盟"}, 476},
                    MenuCase{"deputy", 2, 1, {"联盟信息", "入盟申请"}, 356}),
    [](const auto& i) { return std::string(i.param.name); });

// The dot is looked up below its own button, since the same name is asked for under both entries.
// With 2 waiting it shows on the applications and stays off the information; with 0 it is off on
// both.
TEST(AllianceMenu, TheDotOfTheApplicationsShowsWhileSomeWait) {
    for (int64_t waiting : {0, 2}) {
        SCOPED_TRACE(waiting);
        ManageWorld t;
        engine::Group* m = t.openMenu(1, waiting);
        EXPECT_EQ(map_test::MapWorld::visible(t.w.find("imgRed", t.w.find("btnEntry2", m))), waiting > 0);
        EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("imgRed", t.w.find("btnEntry1", m))));
    }
}

TEST(AllianceMenu, ItsCloseRemovesTheLayerAndARebuildTakesItToo) {
    ManageWorld t;
    engine::Group* m = t.openMenu();
    ASSERT_TRUE(t.w.tapName("btnClose", m));
    t.w.advance(400);
    EXPECT_EQ(t.menu(), nullptr);
    // The menu is opened a second time, because the close button has already removed the first
    // one. allianceView() then has to take it away at once, with no clock step in between.
    t.view()->manageView();
    t.w.advance(300);
    ASSERT_NE(t.menu(), nullptr);
    t.view()->allianceView();
    EXPECT_EQ(t.menu(), nullptr);
}

// The level line joins level, experience and the next level's need: level 2 reads 500/30000, while
// level 20 has no next level and reads 500/Max. The second world is needed because the level comes
// in with the entry reply.
TEST(AllianceInfo, ShowsTheLinesWithTheNextLevelsExpOrMaxAtTheTop) {
    ManageWorld t;
    engine::Group* d = t.openInfo();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtName", d), "青云");
    EXPECT_EQ(t.textOf("txtOwner", d), "王五");
    EXPECT_EQ(t.textOf("txtLevel", d), "2（经验：500/30000）");
    EXPECT_EQ(t.textOf("txtMembers", d), "12/22");
    EXPECT_EQ(t.textOf("txtWealth", d), "900");
    EXPECT_EQ(t.field("inputVX", d)->text(), "vx1");
    EXPECT_EQ(t.field("inputQQ", d)->text(), "12345");
    EXPECT_EQ(t.field("inputNotice", d)->text(), "公告");
    EXPECT_EQ(t.field("inputDeclaration", d)->text(), "宣言");
    ManageWorld top;
    top.enter(enterAs(1, 20));
    top.view()->manageView();
    top.w.advance(300);
    ASSERT_TRUE(top.press("btnEntry1", top.menu()));
    top.w.advance(300);
    EXPECT_EQ(top.textOf("txtLevel", top.dialog("allianceInfo")), "20（经验：500/Max）");
}

struct SaveCase {
    const char* name;
    std::string vx, qq, notice, declaration;
    const char* toast;
};

class AllianceInfoSave : public testing::TestWithParam<SaveCase> {};

// Typing replaces what the dialog filled in from the alliance, so the values of the case are what
// the check sees. A refusal has three signs: the toast, no 180203 sent, and the dialog still open
// for correcting the field.
TEST_P(AllianceInfoSave, RefusesABadFieldWithoutSending) {
    ManageWorld t;
    engine::Group* d = t.openInfo();
    ASSERT_NE(d, nullptr);
    const SaveCase& c = GetParam();
    t.type("inputVX", c.vx, d);
    t.type("inputQQ", c.qq, d);
    t.type("inputNotice", c.notice, d);
    t.type("inputDeclaration", c.declaration, d);
    ASSERT_TRUE(t.press("btnSave", d));
    EXPECT_TRUE(t.shows(c.toast)) << c.toast;
    EXPECT_EQ(t.sent("180203"), 0u);
    EXPECT_NE(t.dialog("allianceInfo"), nullptr);
}

// One character over the 40 that the notice and declaration toasts name, so the case sits right at
// the limit.
const std::string k41(41, 'a');
// Sixteen digits, so that in the QQ field the length is the sole thing wrong; letters would also
// break the number check that the case letterQQ covers.
const std::string k16(16, '1');

// The last case fixes the order over all fields: its VX is 16 long and would give the length
// toast, yet the space in the declaration, the last field, is reported. The sign checks therefore
// run through every field before the first length check. In the full-width case the escape takes
// exactly four hex digits, so the text is 1, the wide space, 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, AllianceInfoSave,
    testing::Values(SaveCase{"spaceInVX", "a b", "1", "", "", "盟主VX不允许包含空格！"},
                    SaveCase{"fullWidthSpaceInQQ", "", "1\u30002", "", "", "联盟Q群不允许包含空格！"},
                    SaveCase{"backslashInNotice", "", "", "a\\b", "", "对内公告不允许包含\\！"},
                    SaveCase{"quoteInDeclaration", "", "", "", "a\"b", "对外宣言不允许包含\"！"},
                    SaveCase{"longVX", k16, "", "", "", "VX格式过长！"},
                    SaveCase{"longQQ", "", k16, "", "", "QQ格式过长！"},
                    SaveCase{"letterQQ", "", "12a", "", "", "QQ格式错误！"},
                    SaveCase{"longNotice", "", "", k41, "", "对内公告超过40个字符！"},
                    SaveCase{"longDeclaration", "", "", "", k41, "对外宣言超过40个字符！"},
                    // The signs are checked before the lengths.
                    SaveCase{"signBeforeLength", k16, "", "", "a b", "对外宣言不允许包含空格！"}),
    [](const auto& i) { return std::string(i.param.name); });

// Nothing is typed, so the request must carry the four values the dialog was filled with. There is
// no shortcut for an unchanged form: the save is sent and answered like any other.
TEST(AllianceInfo, SavesEvenUnchangedAndRefreshesTheHall) {
    ManageWorld t;
    engine::Group* d = t.openInfo();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(t.press("btnSave", d));
    const json sent = t.w.sent("180203");
    EXPECT_EQ(sent.value("VX", ""), "vx1");
    EXPECT_EQ(sent.value("qq", ""), "12345");
    EXPECT_EQ(sent.value("notice", ""), "公告");
    EXPECT_EQ(sent.value("declaration", ""), "宣言");
    ASSERT_TRUE(t.w.reply("180203", reply("180203")));
    EXPECT_TRUE(t.shows("保存成功！"));
    // The information dialog needs time to close after the toast, so the clock moves before it is
    // looked for; the menu below must survive.
    t.w.advance(400);
    EXPECT_EQ(t.dialog("allianceInfo"), nullptr);
    EXPECT_NE(t.menu(), nullptr) << "the menu stays";
}

// Editing moves the panel from 667 up to 267, a lift of 400, and keyBoardNil() on the model brings
// it back. Both moves are read after 150 of clock time.
TEST(AllianceInfo, TheDeclarationFieldLiftsTheBoxWhileEdited) {
    ManageWorld t;
    engine::Group* d = t.openInfo();
    ui::InputField* f = t.field("inputDeclaration", d);
    ASSERT_NE(f, nullptr);
    auto* panel = t.w.find("panel", d);
    ASSERT_TRUE(t.w.te().tap(f->sensor.get()));
    t.w.advance(150);
    EXPECT_EQ(panel->y, 267);
    t.view()->model().keyBoardNil();
    t.w.advance(150);
    EXPECT_EQ(panel->y, 667);
}

// The rename box opens with the current name, and sending that name back is refused without a
// request. After a success the name is read from the same information dialog, which stays open and
// is updated in place.
TEST(AllianceInfo, RenameRefusesTheSameNameAndTakesANewOne) {
    ManageWorld t;
    engine::Group* d = t.openInfo();
    t.user().data.gold = 5000;
    ASSERT_TRUE(t.w.tapName("imgRename", d));
    t.w.advance(300);
    engine::DisplayObject* rename = t.w.find("gRename");
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(t.field("inputName", rename)->text(), "青云");
    ASSERT_TRUE(t.press("btnOk", rename));
    EXPECT_TRUE(t.shows("请输入不同的联盟名"));
    EXPECT_EQ(t.sent("180204"), 0u);
    t.settle();
    t.type("inputName", "青云阁", rename);
    ASSERT_TRUE(t.press("btnOk", rename));
    EXPECT_EQ(t.w.sent("180204").value("name", ""), "青云阁");
    ASSERT_TRUE(t.w.reply("180204", reply("180204")));
    EXPECT_TRUE(t.shows("改名成功！"));
    EXPECT_EQ(t.w.find("gRename"), nullptr);
    EXPECT_EQ(t.textOf("txtName", d), "青云阁");
}

// The view reads the rows by place, so the order of the values matters. applicants(2) gives 2001
// with 申请1 and 2002 with 申请2; the other values are the same in every row.
json applicants(int n) {
    json rows = json::array();
    for (int i = 0; i < n; ++i) rows.push_back({2001 + i, "申请" + std::to_string(i + 1), 50000, 2, 7, 0, 0, 3});
    return rows;
}

// The order after the reply is slide, then toast, then the refreshed list. Input stays blocked by
// gBlock during the slide, so a second row cannot be pressed while the first is leaving.
TEST(AllianceApplications, AcceptSlidesTheRowLeftByHalfThenTellsAndRefreshes) {
    ManageWorld t;
    engine::Group* d = t.openApplications(applicants(2));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtApplyNum", d), "申请人数：2");
    engine::DisplayObject* row = t.w.find("applicant1", d);
    ASSERT_NE(row, nullptr);
    const double x0 = row->x;
    ASSERT_TRUE(t.press("btnAccept", row));
    const json sent = t.w.sent("180201");
    EXPECT_EQ(sent.value("requestUserID", 0), 2001);
    EXPECT_EQ(sent.value("opType", 0), 1);
    json r = reply("180201");
    // Place 13 of aBase is the number still waiting, which the dot follows: 1 keeps it lit after
    // the first acceptance.
    r["aBase"][13] = 1;
    ASSERT_TRUE(t.w.reply("180201", r));
    t.w.advance(100);
    // An accepted row travels half its width of 650, which is 325, so halfway it stands 162.5 to
    // the left with its alpha near 0.5. The tolerance of 10 allows for the frame steps.
    EXPECT_NEAR(row->x, x0 - 650.0 / 4, 10) << "halfway through the slide";
    EXPECT_NEAR(row->alpha, 0.5, 0.1);
    EXPECT_NE(t.w.find("gBlock", d), nullptr) << "input blocked meanwhile";
    // 100 and 120 add up to 220, just past the end of a slide whose middle lies at 100.
    t.w.advance(120);
    EXPECT_EQ(t.w.find("gBlock", d), nullptr);
    EXPECT_TRUE(t.shows("接受成功！"));
    EXPECT_EQ(t.textOf("txtApplyNum", d), "申请人数：1");
    EXPECT_TRUE(map_test::MapWorld::visible(t.w.find("imgRed", t.w.find("btnEntry2", t.menu()))));
    // The last one: the list is empty and the dot goes with enterNum.
    ASSERT_TRUE(t.press("btnAccept", t.w.find("applicant1", d)));
    // The name applicant1 now belongs to the second applicant, since the refreshed list counts
    // from 1 again. That is why the row was looked up anew and the old pointer was not used.
    r["aBase"][13] = 0;
    ASSERT_TRUE(t.w.reply("180201", r));
    t.w.advance(300);
    EXPECT_TRUE(t.shows("暂时无玩家申请", d));
    EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("imgRed", t.w.find("btnEntry2", t.menu()))));
}

// A refused row goes the other way and twice as far as an accepted one: the full 650, so 325 to
// the right at the halfway point. The request differs by opType 2 in place of 1.
TEST(AllianceApplications, RefuseSlidesTheRowRightByItsWidth) {
    ManageWorld t;
    engine::Group* d = t.openApplications(applicants(1));
    engine::DisplayObject* row = t.w.find("applicant1", d);
    const double x0 = row->x;
    ASSERT_TRUE(t.press("btnRefuse", row));
    EXPECT_EQ(t.w.sent("180201").value("opType", 0), 2);
    ASSERT_TRUE(t.w.reply("180201", reply("180201")));
    t.w.advance(100);
    EXPECT_NEAR(row->x, x0 + 650.0 / 2, 10);
    t.w.advance(120);
    EXPECT_TRUE(t.shows("拒绝成功！"));
    EXPECT_TRUE(t.shows("暂时无玩家申请", d));
}

// Refusing everybody is one request with opType 3 and user 0, not one for each row. With an empty
// list the client answers with a toast and sends nothing.
TEST(AllianceApplications, RefuseAllSendsOpType3OnlyWithApplicants) {
    {
        ManageWorld t;
        engine::Group* d = t.openApplications(json::array());
        ASSERT_TRUE(t.press("btnRefuseAll", d));
        EXPECT_TRUE(t.shows("暂时无玩家申请！"));
        EXPECT_EQ(t.sent("180201"), 0u);
    }
    ManageWorld t;
    engine::Group* d = t.openApplications(applicants(3));
    ASSERT_TRUE(t.press("btnRefuseAll", d));
    const json sent = t.w.sent("180201");
    EXPECT_EQ(sent.value("opType", 0), 3);
    // The default is -1 so that a request without the key cannot pass for the expected 0.
    EXPECT_EQ(sent.value("requestUserID", -1), 0);
    ASSERT_TRUE(t.w.reply("180201", reply("180201")));
    t.w.advance(300);
    EXPECT_EQ(t.textOf("txtApplyNum", d), "申请人数：0");
    EXPECT_EQ(t.w.find("applicant1", d), nullptr);
}

// The listener is called directly with the switch as its argument, so its presence is asserted
// first. The model is read after the reply to 180202, by which time isRandom must have gone from 1
// to 0.
TEST(AllianceApplications, TheSwitchSendsAToggleAndTheModelFlipsIsRandom) {
    ManageWorld t;
    engine::Group* d = t.openApplications(applicants(1));
    auto* sw = dynamic_cast<client::Switch*>(t.w.find("switchRandom", d));
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->isON) << "isRandom 1";
    ASSERT_TRUE(sw->listener);
    sw->listener({sw});
    EXPECT_EQ(t.sent("180202"), 1u);
    ASSERT_TRUE(t.w.reply("180202", reply("180202")));
    EXPECT_EQ(t.model().d.allianceInfo.isRandom, 0);
}

// A row with just an id, an empty row and a plain string must not break the list. Each still
// counts as an applicant, hence 3.
TEST(AllianceApplications, ShortRowsShowDefaults) {
    ManageWorld t;
    engine::Group* d = t.openApplications({{2001}, json::array(), "x"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtApplyNum", d), "申请人数：3");
}

// ---------------------------------------------------------------- handover

struct TransferWorld : ManageWorld {
    engine::Group* openTransfer(const json& list = reply("180206")) {
        // The flag must be 1 before the menu is built. With 0 the third entry would be the
        // dissolving, and the press below would open its question instead of sending 180206.
        user().data.isOpenAllianceAssign = 1;
        openMenu();
        if (!press("btnEntry3", menu())) return nullptr;
        if (!w.reply("180206", list)) return nullptr;
        w.advance(300);
        return dialog("allianceTransfer");
    }
    // Cards are counted from 1. The result is nullptr if the press fails or no box appears, so
    // callers can assert on it.
    engine::Group* passwordBox(engine::Group* d, size_t card = 1) {
        if (!press("btnTransfer", w.find("candidate" + std::to_string(card), d))) return nullptr;
        w.advance(300);
        return dynamic_cast<engine::Group*>(w.find("transferPwd", d));
    }
};

TEST(AllianceTransfer, ShowsTheCandidatesAndTermsAndGreysTheIneligible) {
    TransferWorld t;
    json list = reply("180206");
    // The added candidate lands behind the one in the stock reply and so becomes candidate2. Its
    // button can still be pressed, but it must be grey and open no password box.
    list["admins"].push_back({2002, "赵六", 100, 3, 0, 2, 10, 20, 0, 1, 0});
    engine::Group* d = t.openTransfer(list);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtCost", d), "转让消耗：1000联盟财富");
    EXPECT_EQ(t.textOf("txtTerms", d), "转让对象：3日内登陆过的副盟主");
    engine::DisplayObject* first = t.w.find("candidate1", d);
    EXPECT_EQ(t.textOf("txtName", first), "李四（副盟主）");
    EXPECT_EQ(t.textOf("txtContribution", first), "贡献：300/900");
    engine::DisplayObject* second = t.w.find("candidate2", d);
    ASSERT_TRUE(t.press("btnTransfer", second));
    t.w.advance(300);
    EXPECT_EQ(t.w.find("transferPwd", d), nullptr) << "the ineligible cannot be chosen";
    EXPECT_TRUE(dialogs_test::anyGrey(t.w.find("btnTransfer", second)));
    EXPECT_FALSE(dialogs_test::anyGrey(t.w.find("btnTransfer", first)));
}

// The password is checked by its own request, 180208, before any question is asked. A refusal
// therefore leaves both the box and the dialog open and shows the server's text.
TEST(AllianceTransfer, AWrongPasswordKeepsTheDialogAndToastsTheServersMessage) {
    TransferWorld t;
    engine::Group* d = t.openTransfer();
    engine::Group* box = t.passwordBox(d);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(t.textOf("txtSupport", box), std::string("*忘记密码请联系客服QQ：") + client::AllianceView::kSupportContact);
    ASSERT_TRUE(t.type("inputPwd", "abc123", box));
    ASSERT_TRUE(t.press("btnOk", box));
    EXPECT_EQ(t.w.sent("180208").value("pwd", ""), "abc123");
    ASSERT_TRUE(t.w.reply("180208", reply("180208_refused")));
    EXPECT_TRUE(t.shows("联盟密码错误"));
    t.w.advance(400);
    EXPECT_NE(t.dialog("allianceTransfer"), nullptr);
    EXPECT_EQ(t.questionBox(), nullptr);
    // The box's own close closes it alone.
    ASSERT_TRUE(t.w.tapName("btnClose", t.w.find("panel", box)));
    // The close button was looked up inside the box's panel so that the one of the dialog behind
    // it is not hit; the dialog must still be there afterwards.
    t.w.advance(400);
    EXPECT_EQ(t.w.find("transferPwd", d), nullptr);
    EXPECT_NE(t.dialog("allianceTransfer"), nullptr);
}

// The handover takes two requests: 180208 checks the password, the question names the candidate,
// and on OK 180207 carries the candidate's id and the password once more. Skipping a step leaves
// the next lookup empty.
TEST(AllianceTransfer, ASuccessRebuildsTheHallAndShowsTheHandoverPopup) {
    TransferWorld t;
    engine::Group* d = t.openTransfer();
    std::vector<int> shown;
    // The replaced callback records the effect type, which proves both that one popup came and
    // that it was type 3.
    t.view()->calls().showAllianceCelebration = [&](client::AllianceEffectOptions o) { shown.push_back(o.iEffectType); };
    engine::Group* box = t.passwordBox(d);
    t.type("inputPwd", "abc123", box);
    ASSERT_TRUE(t.press("btnOk", box));
    ASSERT_TRUE(t.w.reply("180208", reply("180208")));
    ASSERT_NE(t.questionBox(), nullptr);
    EXPECT_TRUE(t.shows("是否确认将盟主之位转让给 李四"));
    ASSERT_TRUE(t.tapOk());
    const json sent = t.w.sent("180207");
    EXPECT_EQ(sent.value("goalUserID", 0), 2001);
    EXPECT_EQ(sent.value("pwd", ""), "abc123");
    ASSERT_TRUE(t.w.reply("180207", reply("180207")));
    t.w.advance(400);
    EXPECT_EQ(t.dialog("allianceTransfer"), nullptr);
    EXPECT_EQ(t.menu(), nullptr) << "the hall was rebuilt";
    EXPECT_EQ(shown, std::vector<int>{3});
    // The former leader is a deputy afterwards, without entering the alliance again.
    EXPECT_EQ(t.model().d.allianceInfo.position, 2);
}

// Here the password is accepted and the refusal comes from the second request. Unlike a wrong
// password, it takes the dialog away at once, with no clock step, and no popup may follow.
TEST(AllianceTransfer, ARefusedHandoverToastsAndRebuildsTheHall) {
    TransferWorld t;
    engine::Group* d = t.openTransfer();
    int shown = 0;
    t.view()->calls().showAllianceCelebration = [&](client::AllianceEffectOptions) { ++shown; };
    engine::Group* box = t.passwordBox(d);
    t.type("inputPwd", "abc123", box);
    ASSERT_TRUE(t.press("btnOk", box));
    ASSERT_TRUE(t.w.reply("180208", reply("180208")));
    ASSERT_TRUE(t.tapOk());
    ASSERT_TRUE(t.w.reply("180207", reply("180207_refused")));
    EXPECT_TRUE(t.shows("该玩家不满足转让条件"));
    EXPECT_EQ(t.dialog("allianceTransfer"), nullptr);
    EXPECT_EQ(shown, 0);
}

// Without attach the cost line loses its number but keeps its words, and a candidate given as an
// empty row still gets a card.
TEST(AllianceTransfer, AnEmptyAttachAndShortCandidatesShowDefaults) {
    TransferWorld t;
    engine::Group* d = t.openTransfer({{"admins", {{2001}, json::array()}}, {"attach", json::array()}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(t.textOf("txtCost", d), "转让消耗：联盟财富");
    EXPECT_NE(t.w.find("candidate2", d), nullptr);
}

// ---------------------------------------------------------------- dissolving

TEST(AllianceDissolve, WithoutTheRightToastsAndWithItLeadsToTheNoAllianceScreen) {
    {
        ManageWorld t;
        t.openMenu(1);
        // The right is taken away after the menu is open, so this also shows that it is read at
        // the press and not when the entries are built.
        t.view()->model().d.positionLimit["isAllianceClose"] = 0;
        ASSERT_TRUE(t.press("btnEntry3", t.menu()));
        EXPECT_TRUE(t.shows("您没有此权限"));
        EXPECT_EQ(t.questionBox(), nullptr);
    }
    ManageWorld t;
    t.openMenu(1);
    ASSERT_TRUE(t.press("btnEntry3", t.menu()));
    ASSERT_NE(t.questionBox(), nullptr);
    EXPECT_TRUE(t.shows("是否确定解散联盟？"));
    EXPECT_TRUE(t.shows("此操作无法恢复并全员扣除50%个人贡献"));
    ASSERT_TRUE(t.tapOk());
    // The order is question, then password box, then 180205. The box's close button is hidden,
    // which leaves OK and cancel as the ways on.
    engine::Group* box = t.dialog("allianceClosePwd");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(map_test::MapWorld::visible(t.w.find("btnClose", box)));
    t.type("inputPwd", "abc123", box);
    ASSERT_TRUE(t.press("btnOk", box));
    EXPECT_EQ(t.w.sent("180205").value("pwd", ""), "abc123");
    ASSERT_TRUE(t.w.reply("180205", reply("180205")));
    // After the reply the model holds alliance 0, and the menu has gone together with the hall it
    // stood in.
    EXPECT_EQ(t.model().d.allianceInfo.allianceID, 0);
    EXPECT_EQ(t.dialog("allianceClosePwd"), nullptr);
    EXPECT_EQ(t.menu(), nullptr) << "the no-alliance screen replaced the hall";
}

// Cancelling comes after the question was already confirmed, so nothing may have been sent by
// then: confirming alone does not dissolve.
TEST(AllianceDissolve, CancelClosesOnlyThePasswordBox) {
    ManageWorld t;
    t.openMenu(1);
    ASSERT_TRUE(t.press("btnEntry3", t.menu()));
    ASSERT_TRUE(t.tapOk());
    engine::Group* box = t.dialog("allianceClosePwd");
    ASSERT_TRUE(t.press("btnCancel", box));
    t.w.advance(400);
    EXPECT_EQ(t.dialog("allianceClosePwd"), nullptr);
    EXPECT_NE(t.menu(), nullptr);
    EXPECT_EQ(t.sent("180205"), 0u);
}

}  // namespace
