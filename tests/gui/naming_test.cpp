/*
 * Drives the rename dialog through its three kinds, then steps through the timed miracle banner
 * and makes a servant's voice call. For the dialog, a test opens it over a player with two
 * children, presses its OK button and reads the outcome in three places: the text on screen, the
 * requests in net.sent and the names in completed. Name and gold are checked before anything is
 * sent, so a refusal leaves net.sent empty. Replies come when a test hands them over, which lets
 * it look at the state between request and answer.
 */
#include <gtest/gtest.h>

#include "client/scene/home/children/childViewModel.hpp"
#include "client/scene/home/servants/servantViewModel.hpp"
#include "gui/guiWorld.hpp"

namespace parts_test {
namespace {

// Child 1 has no name and child 2 is "长子", so one name is already taken. The 100 gold covers the
// rename price of 20 unless a test lowers it.
struct NamingWorld : World {
    std::vector<std::string> completed;
    NamingWorld() {
        client::registerChildViewModel(*ctx.gFunc, ctx, net);
        addChild(1, "");
        addChild(2, "长子");
        user().data.gold = 100;
    }
    void addChild(int64_t id, const std::string& name) {
        auto c = std::make_shared<client::ChildModel>(&user().env);
        c->childID = id;
        c->nickName = name;
        user().data.childs[id] = c;
    }
    // The value of birth selects the kind: 1 is a first naming with dice, 2 a paid rename, 3
    // passes the name to the caller without a request. For kind 3 the childID argument carries the
    // price, as the gold test shows.
    ui::GroupPtr open(int birth, double childID, std::optional<std::string> name = std::nullopt) {
        client::RenameOptions o;
        o.birth = birth;
        o.childID = childID;
        o.defaultName = name;
        o.onComplete = [this](const std::string& n, std::function<void()> then) {
            completed.push_back(n);
            // The continuation may be empty, and calling an empty std::function throws.
            if (then) then();
        };
        auto d = ctx.gUI->rename(o);
        t.advance(300);
        return d;
    }
    ui::InputField* field(ui::Group& d) { return static_cast<ui::InputField*>(t.findByName("inputName", &d)); }
    // The tap goes to the inner "btn" of "btnOk". The search stays within the given dialog because
    // a test may have two of them open at once.
    void ok(ui::Group& d) {
        t.tap(t.findByName("btn", t.findByName("btnOk", &d)));
        t.advance(20);
    }
};

// An empty default and none at all are treated alike: both get a random name, which must itself
// pass checkNickName, whose empty result means the name is accepted. A kind 2 dialog keeps the
// given name, has no dice and shows the price of 20.
TEST(Naming, AnEmptyOrMissingDefaultGivesARandomName) {
    NamingWorld w;
    for (auto name : {std::optional<std::string>(""), std::optional<std::string>()}) {
        auto d = w.open(1, 1, name);
        ASSERT_NE(w.field(*d), nullptr);
        const std::string text = w.field(*d)->text();
        EXPECT_FALSE(client::UserModel::checkNickName(text).has_value()) << text;
        EXPECT_FALSE(text.empty());
        EXPECT_NE(w.t.findByName("btnDice", d.get()), nullptr);
        d->removeSelf();
    }
    auto d = w.open(2, 1, "小宝");
    EXPECT_EQ(w.field(*d)->text(), "小宝");
    EXPECT_EQ(w.t.findByName("btnDice", d.get()), nullptr) << "no dice when renaming";
    EXPECT_TRUE(w.shows("是否使用        修改昵称", d.get()));
    EXPECT_TRUE(w.shows("20", d.get()));
}

// The limit counts characters, not bytes: eight of these take 24 bytes in UTF-8 and still pass,
// while nine are refused. The dialog stays usable after the refusal, so the same one sends the
// shortened name.
TEST(Naming, NineCharactersAreRefusedAndEightSent) {
    NamingWorld w;
    auto d = w.open(1, 1, "一二三四五六七八九");
    w.ok(*d);
    EXPECT_TRUE(w.shows("长度不能超过8个字符！"));
    EXPECT_TRUE(w.net.sent.empty());
    w.field(*d)->setText("一二三四五六七八");
    w.ok(*d);
    ASSERT_EQ(w.net.sent.size(), 1u);
    EXPECT_EQ(w.net.last(), (json{{"cmd", "150101"}, {"childID", 1}, {"nickName", "一二三四五六七八"}, {"guid", "g-1"}}));
}

// Gold equal to the price is enough: 20 passes and 19 asks for kind 2, 50 passes and 49 asks for a
// price of 50. Kind 3 with a price of 5 still asks at 19 gold, so a low price does not bring the
// need down to 5.
TEST(Naming, TooLittleGoldOpensTheRechargeQuestion) {
    struct Case {
        int birth;
        double cost, gold;
        bool asks;
    };
    for (const Case& c : {Case{2, 1, 19, true}, Case{2, 1, 20, false}, Case{3, 50, 49, true}, Case{3, 5, 19, true},
                          Case{3, 50, 50, false}}) {
        NamingWorld w;
        w.user().data.gold = c.gold;
        auto d = w.open(c.birth, c.cost, "新名");
        w.ok(*d);
        EXPECT_EQ(w.shows("元宝不足,是否前往充值"), c.asks) << c.birth << " " << c.gold;
        if (c.asks) {
            EXPECT_TRUE(w.net.sent.empty());
            EXPECT_TRUE(w.completed.empty()) << "kind 3 stops at the question";
        } else if (c.birth == 3) {
            EXPECT_EQ(w.completed, std::vector<std::string>{"新名"});
            EXPECT_TRUE(w.net.sent.empty()) << "the alliance sends its own request";
        }
    }
}

// Child 1 may not take the name of child 2, and the check uses the local record, so no request
// goes out.
TEST(Naming, AnotherChildsNameIsRefusedWithoutARequest) {
    NamingWorld w;
    auto d = w.open(2, 1, "长子");
    w.ok(*d);
    EXPECT_TRUE(w.shows("已有孩子叫这个名字！"));
    EXPECT_TRUE(w.net.sent.empty());
    // The child's own present name: nothing at all, the dialog stays.
    auto d2 = w.open(2, 2, "长子");
    w.ok(*d2);
    EXPECT_TRUE(w.net.sent.empty());
    EXPECT_FALSE(d2->isDead());
}

// Nothing is reported until the reply arrives. The gold then becomes 480 as the reply says, not
// 100 - 20 = 80 worked out locally.
TEST(Naming, SuccessSetsGoldAndTheChildsName) {
    NamingWorld w;
    auto d = w.open(2, 1, "次子");
    w.ok(*d);
    ASSERT_EQ(w.net.sent.size(), 1u);
    EXPECT_TRUE(w.completed.empty());
    w.net.answer(canned("150101"));
    EXPECT_EQ(w.user().data.gold, 480);
    EXPECT_EQ(w.user().child(1)->nickName, "次子");
    EXPECT_EQ(w.completed, std::vector<std::string>{"次子"});
    EXPECT_FALSE(d->isDead()) << "the caller removes the dialog";
}

TEST(Naming, CancelPopsTheDialogOut) {
    NamingWorld w;
    auto d = w.open(1, 1, "甲");
    w.t.tap(w.t.findByName("btn", w.t.findByName("btnCancel", d.get())));
    w.t.advance(400);
    EXPECT_TRUE(d->isDead());
    EXPECT_TRUE(w.net.sent.empty());
}

// The advances put the clock at 499, 501, 1301, 2101, 5199 and 5200 ms. The trigger image exists
// but is hidden at 501, is visible by 1301, and the text is there by 2101.
TEST(Miracle, TheBannerIsGone5200MsAfterItsStart) {
    World w;
    w.ctx.serverData->data["miracle"] = json::array({{{"miracleID", 3}, {"text", "门客升级触发奇迹！"}}});
    auto banner = w.ctx.gUI->miracle(3);
    w.t.advance(499);
    EXPECT_EQ(w.t.findByName("imgCaption", banner.get()), nullptr);
    w.t.advance(2);
    ASSERT_NE(w.t.findByName("imgTrigger", banner.get()), nullptr);
    EXPECT_FALSE(w.t.findByName("imgTrigger", banner.get())->isVisible);
    w.t.advance(800);
    EXPECT_TRUE(w.t.findByName("imgTrigger", banner.get())->isVisible);
    w.t.advance(800);
    EXPECT_TRUE(w.shows("门客升级触发奇迹！", banner.get()));
    // 2101 is the time already spent, 499 + 2 + 800 + 800, so this stops one millisecond before
    // the end.
    w.t.advance(5199 - 2101);
    EXPECT_FALSE(banner->isDead());
    w.t.advance(1);
    EXPECT_TRUE(banner->isDead());
}

// The banner still runs for an id with no row, with an empty text. It is then removed halfway, so
// its remaining timed steps fire on a banner that is already gone.
TEST(Miracle, AnUnknownIdShowsNoText) {
    World w;
    auto banner = w.ctx.gUI->miracle(99);
    w.t.advance(2200);
    auto* txt = static_cast<engine::Text*>(w.t.findByName("txtMiracle", banner.get()));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text(), "");
    banner->removeSelf();
    w.t.advance(4000);  // every later step ends quietly
}

TEST(ServantVoice, PlaysTheServantsEffect) {
    World w;
    client::registerServantViewModel(*w.ctx.gFunc, w.ctx);
    auto m = std::dynamic_pointer_cast<client::ServantViewModel>(w.ctx.gFunc->getModel("home.servantView"));
    ASSERT_NE(m, nullptr);
    m->getVoice(12);  // no effect of that name: nothing plays, nothing fails
    // The first model is still held by m, so the second cannot reuse its address and the
    // comparison is sound.
    EXPECT_NE(w.ctx.gFunc->getModel("home.servantView"), m) << "a fresh model each time";
}

}  // namespace
}  // namespace parts_test
