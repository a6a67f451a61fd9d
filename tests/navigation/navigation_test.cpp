/*
 * Drives gotoScene on a test engine and checks when a screen opens, whether it becomes the current
 * scene or an overlay, and what is left after it is destroyed. If the screen's model has an enter
 * request, opening waits for the reply, which reaches the screen as enterData; otherwise it opens
 * at once. The model's isPop flag selects the overlay. The fixture registers screens by name
 * before each test and keeps the reply callback in pending, so a test decides when, or if, the
 * reply arrives.
 */
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/scene/screens.hpp"
#include "client/ui/module/scene.hpp"
#include "client/wiring.hpp"
#include "engine/fake_http.hpp"
#include "harness/harness.hpp"

using testing_harness::TestEngine;

namespace {

// A model whose enter request the test answers by hand.
struct EnterModel : client::ViewModel {
    // The instance that sends the request is made inside gotoScene, out of the test's reach, so
    // the callback is stored through this pointer into the fixture.
    std::function<void(const nlohmann::json&)>* pending;
    explicit EnterModel(std::function<void(const nlohmann::json&)>* p, bool pop) : pending(p) {
        isPop = pop;
        data["mails"] = nlohmann::json::array();
    }
    bool hasReqEnter() const override { return true; }
    void reqEnter(std::function<void(const nlohmann::json&)> done) override { *pending = std::move(done); }
    void mappingEnter(const nlohmann::json& v) override { data["mails"] = v.value("mails", nlohmann::json::array()); }
};

struct MailView : ui::Scene {
    client::ViewModelPtr model;
    nlohmann::json gotEnter;
    // getModel builds a new instance here, so its mails stay empty until create maps the enterData
    // into it.
    explicit MailView(client::Context& c) { model = c.gFunc->getModel("home.mailView"); }
    void create(engine::SceneEvent& e) override {
        gotEnter = e.params ? e.params->value("enterData", nlohmann::json()) : nlohmann::json();
        if (model) model->mappingEnter(gotEnter);
        auto g = engine::newGroup(view.get());
        g->name = "gMail";
        auto r = engine::newRect(g.get(), 0, 0, 10, 10);
        r->name = "imgMail";
    }
};

struct Navigation : ::testing::Test {
    TestEngine t;
    // Members are built in declaration order and destroyed in reverse: the engine t must exist
    // before build uses it and outlives the context, and ctx binds to an owned that is already
    // built.
    std::unique_ptr<client::Context> owned = build(t);
    client::Context& ctx = *owned;
    std::function<void(const nlohmann::json&)> pending;
    int modelsMade = 0;
    static std::unique_ptr<client::Context> build(TestEngine& t) {
        client::ContextOptions o;
        o.http = std::make_unique<engine::FakeHttp>();
        return client::buildContext(t.e(), std::move(o));
    }
    void SetUp() override {
        client::registerScreen<ui::Scene>(ctx, "home.homeView");
        // A plain stand-in: without the home model and its enter request.
        ctx.gFunc->registerModel("home.homeView", {});
        client::registerScreen<MailView>(ctx, "home.mailView");
        client::registerScreen<ui::Scene>(ctx, "home.plainView");
    }
    void mailModel(bool pop) {
        ctx.gFunc->registerModel("home.mailView", [this, pop] {
            ++modelsMade;
            return std::make_shared<EnterModel>(&pending, pop);
        });
    }
};

}  // namespace

TEST_F(Navigation, EnterRequestOpensOverlayOnlyAfterItsCallback) {
    mailModel(true);
    ctx.gFunc->gotoScene("home.homeView");
    ctx.gFunc->gotoScene("home.mailView");
    EXPECT_EQ(t->scenes->overlayName(), "");  // waiting for the enter reply
    ASSERT_TRUE(pending);
    pending(nlohmann::json{{"mails", {1, 2, 3}}});
    EXPECT_EQ(t->scenes->overlayName(), "scene.home.mailView");
    EXPECT_EQ(t->scenes->currentName(), "scene.home.homeView");  // the home scene stays below
    auto* view = static_cast<MailView*>(t->scenes->loaded("scene.home.mailView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gotEnter["mails"].size(), 3u);
    // The screen's own model instance is not the one that sent the request.
    EXPECT_EQ(view->model->data["mails"].size(), 3u);
    EXPECT_EQ(modelsMade, 2);
    // An overlay's scene object takes the name of the scene below it.
    EXPECT_EQ(view->_sceneName, "scene.home.homeView");
}

TEST_F(Navigation, WithoutPopItBecomesTheCurrentScene) {
    mailModel(false);
    ctx.gFunc->gotoScene("home.mailView");
    pending(nlohmann::json::object());
    EXPECT_EQ(t->scenes->currentName(), "scene.home.mailView");
    auto* view = static_cast<ui::Scene*>(t->scenes->loaded("scene.home.mailView"));
    EXPECT_EQ(view->_sceneName, "scene.home.mailView");
}

TEST_F(Navigation, FailedEnterRequestNeverOpens) {
    mailModel(true);
    ctx.gFunc->gotoScene("home.homeView");
    ctx.gFunc->gotoScene("home.mailView");
    pending = nullptr;  // the transport's failure path never calls back
    // Runs the clock on to show that no timer opens the screen without the reply.
    t.advance(1000);
    EXPECT_EQ(t->scenes->overlayName(), "");
    EXPECT_EQ(t->scenes->loaded("scene.home.mailView"), nullptr);
}

TEST_F(Navigation, PopModelWithoutEnterOpensOverlayAtOnce) {
    ctx.gFunc->registerModel("home.plainView", [] {
        auto m = std::make_shared<client::ViewModel>();
        // This model has no enter request of its own, so there is no reply to wait for and the
        // flag alone decides how the screen opens.
        m->isPop = true;
        return m;
    });
    ctx.gFunc->gotoScene("home.homeView");
    ctx.gFunc->gotoScene("home.plainView");
    EXPECT_EQ(t->scenes->overlayName(), "scene.home.plainView");
}

TEST_F(Navigation, NoModelOrFailingModelOpensAtOnce) {
    ctx.gFunc->gotoScene("home.plainView");
    EXPECT_EQ(t->scenes->currentName(), "scene.home.plainView");
    // Replaces the empty factory from SetUp. The exception must not leave gotoScene: its text goes
    // to the log and the screen opens as if it had no model.
    ctx.gFunc->registerModel("home.homeView", []() -> client::ViewModelPtr { throw std::runtime_error("bad module"); });
    ctx.gFunc->gotoScene("home.homeView");
    EXPECT_EQ(t->scenes->currentName(), "scene.home.homeView");
    bool printed = false;
    for (auto& l : t.logLines) printed |= l.find("bad module") != std::string::npos;
    EXPECT_TRUE(printed);
}

TEST_F(Navigation, GetModelGivesFreshInstances) {
    mailModel(true);
    auto a = ctx.gFunc->getModel("home.mailView");
    auto b = ctx.gFunc->getModel("home.mailView");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a->data["mails"].push_back(1);
    EXPECT_TRUE(b->data["mails"].empty());
    EXPECT_EQ(ctx.gFunc->getModel("home.nothingView"), nullptr);
    // No name: the current scene's model.
    ctx.gFunc->gotoScene("home.mailView");
    pending(nlohmann::json::object());
    ctx.gFunc->gotoScene("home.plainView");
    // plainView has no registered model, so null is the right answer even though a mail model was
    // used just before.
    EXPECT_EQ(ctx.gFunc->getModel(), nullptr);
}

TEST_F(Navigation, DestroyEmptiesTheTreeAndStopsItsTransitions) {
    ctx.gFunc->gotoScene("home.plainView");
    auto* s = t->scenes->current();
    auto g = engine::newGroup(s->view.get());
    auto inner = engine::newGroup(g.get());
    auto r = engine::newRect(inner.get(), 0, 0, 10, 10);
    int steps = 0;
    // Transitions write through setProperty, so the count reveals any write made after the view is
    // destroyed.
    struct Counting : engine::Rect {
        int* n;
        explicit Counting(int* c) : n(c) {}
        bool setProperty(std::string_view k, double v) override {
            ++*n;
            return Rect::setProperty(k, v);
        }
    };
    auto counted = std::make_shared<Counting>(&steps);
    inner->insert(counted);
    engine::TransitionParams p;
    p.time = 1000;
    p.set("x", 500);
    bool completed = false;
    p.onComplete = [&](engine::DisplayObject&) { completed = true; };
    t->transitions.to(counted, p);
    t->transitions.to(r, p);
    // A tenth of the run, so both transitions are still active when the view goes. The check that
    // the count is above 0 matters, because without it the later equality could hold for a counter
    // that never moved.
    t.advance(100);
    int before = steps;
    EXPECT_GT(before, 0);
    std::weak_ptr<engine::Group> viewRef = s->view;
    // The local shared pointers keep g, inner and r alive, so their state can be read after the
    // view is destroyed. s is a raw pointer and is not used past this point.
    ctx.gFunc->gotoScene("home.homeView");  // destroys the plain view
    // Goes well past the transition time of 1000, so a surviving transition would have written
    // again and called onComplete.
    t.advance(2000);
    EXPECT_EQ(steps, before);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(r->isDead());
    EXPECT_TRUE(g->isDead());
    EXPECT_EQ(g->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(t->transitions.count(), 0u);
}
