// A screen made the way docs/screens.md describes: a view model with reqEnter mapping its
// reply into typed data, a view that loads its layout, binds its parts in one statement and
// wires a handler, registered with one call; driven on the screen world.
#include <gtest/gtest.h>

#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/scene/screens.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/init.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/scene.hpp"
#include "client/util/loose.hpp"
#include "harness/screenWorld.hpp"

namespace {

using json = nlohmann::json;

// The one key for registering, opening and model lookup; the scene manager lists the same screen
// as "scene.home.noticeView".
constexpr const char* kName = "home.noticeView";

class NoticeViewModel : public client::ViewModel {
public:
    explicit NoticeViewModel(client::Context& c) : c_(c) {}
    struct Data {
        std::vector<std::string> lines;
    } d;

    // True makes opening wait: the enter request goes out first, and the screen becomes current
    // only once the reply is in.
    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const json&)> done) override {
        client::NetRequest r;
        r.data = {{"cmd", "990001"}};
        // The reply comes after reqEnter has returned, so the callback is moved into the closure,
        // which owns it until then. Only the reply's "info" part is passed on.
        r.ackFunc = [done = std::move(done)](const json& reply) { done(loose::get(reply, "info")); };
        c_.gNet->call(std::move(r));
    }
    // Appends in reply order and does not clear first, so a second call on the same model would
    // add to the lines already there.
    void mappingEnter(const json& info) override {
        for (const json& line : loose::list(info)) d.lines.push_back(loose::text(line));
    }
    void reqRead(int64_t index) {
        client::NetRequest r;
        r.data = {{"cmd", "990002"}, {"index", index}};
        c_.gNet->call(std::move(r));
    }

private:
    client::Context& c_;
};

class NoticeView : public ui::Scene {
public:
    // The model is fetched by name and cast without a check, so kName must be registered together
    // with NoticeViewModel.
    explicit NoticeView(client::Context& c)
        : c_(c), model_(std::static_pointer_cast<NoticeViewModel>(c.gFunc->getModel(kName))) {}

    struct Parts {
        engine::DisplayObject* imgBg = nullptr;
        ui::Button* btnOk = nullptr;
    } p;
    bool bound = false;

    void create(engine::SceneEvent& e) override {
        ui::Scene::create(e);
        // The enter reply travels in the scene's params under "enterData"; without params or that
        // key the model maps a null value.
        model_->mappingEnter(e.params ? e.params->value("enterData", json()) : json());
        layout_ = c_.ui->load(view.get(), "assets/json/common/dialog.json");
        if (!layout_) return;
        // A dotted path walks through named children, so "gOk.btn" is the part btn inside gOk.
        // After a failed load this is never reached and bound stays false.
        bound = ui::bindParts(*layout_, {{"imgBg", &p.imgBg}, {"gOk.btn", &p.btnOk}},
                              [this](const std::string& l) { c_.gDebug->print(l); });
        engine::TextOptions t;
        t.parent = layout_.get();
        // front() on an empty vector is undefined, so a notice without lines shows an empty text.
        t.text = model_->d.lines.empty() ? "" : model_->d.lines.front();
        engine::newText(t)->name = "txtNotice";
        if (p.btnOk) {
            // The button hangs below this group, so a shared pointer in its handler would close a
            // cycle and keep the whole view alive.
            std::weak_ptr<engine::Group> alive = view;  // the handler runs while the view lives
            p.btnOk->_onRelease = [this, alive](engine::TouchEvent&) {
                if (alive.lock()) model_->reqRead(1);
            };
        }
    }

private:
    client::Context& c_;
    std::shared_ptr<NoticeViewModel> model_;
    ui::LayoutPtr layout_;
};

TEST(ScreenPattern, OpenAnswerTapAndSend) {
    testing_harness::ScreenWorld w;
    client::registerScreen<NoticeView, NoticeViewModel>(w.c(), kName);
    w.open(kName);
    EXPECT_EQ(w.sentCmds(), std::vector<std::string>{"990001"});
    EXPECT_EQ(w.currentScene(), "");  // the screen waits for its enter reply
    ASSERT_TRUE(w.reply("990001", {{"info", {"第一条", "第二条"}}}));
    EXPECT_EQ(w.currentScene(), "scene.home.noticeView");
    auto* view = dynamic_cast<NoticeView*>(w.te()->scenes->loaded("scene.home.noticeView"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->bound);
    const auto shown = w.shownTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "第一条"), shown.end());
    ASSERT_TRUE(w.tapName("btn", w.find("gOk")));
    EXPECT_EQ(w.sentCmds(), (std::vector<std::string>{"990001", "990002"}));
    EXPECT_EQ(w.sent("990002")["index"], 1);
    // reqRead sets only cmd and index; the session is added on the way out by the net layer.
    EXPECT_EQ(w.sent("990002")["session"], "4f1c0a9e2b7d");
}

// Parts are looked up through childObjs, filled by hand here. A part of the wrong type counts as
// missing like an absent one, the parts that do match are still bound, and all the missing ones
// share one line.
TEST(ScreenPattern, AMissingPartIsNamedInOneLine) {
    testing_harness::TestEngine te;
    auto root = ui::newGroup();
    auto g = ui::newGroup(root.get());
    root->childObjs["gOk"] = g;
    auto btn = ui::newGroup(g.get());
    g->childObjs["btn"] = btn;
    engine::DisplayObject* okGroup = nullptr;
    ui::Button* asButton = nullptr;
    engine::DisplayObject* close = nullptr;
    std::vector<std::string> lines;
    const bool all = ui::bindParts(*root, {{"gOk", &okGroup}, {"gOk.btn", &asButton}, {"gTop.btnClose", &close}},
                                   [&](const std::string& l) { lines.push_back(l); }, "layout a.json");
    EXPECT_FALSE(all);
    EXPECT_EQ(okGroup, g.get());
    EXPECT_EQ(asButton, nullptr);  // there, but not a button
    EXPECT_EQ(close, nullptr);
    EXPECT_EQ(lines, std::vector<std::string>{"layout a.json: missing part 'gOk.btn', 'gTop.btnClose'"});
}

}  // namespace
