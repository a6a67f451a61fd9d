// The status bubble beside the servant: what the court is doing, and the tap that starts
// its next step.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/court/yamenView.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

// The height suits the one-line states 1 and 2; every other state adds 30 to it, giving 150.
constexpr double kBubbleX = ui::_MW + 130, kBubbleY = 380, kBubbleW = 410, kBubbleH = 120;
constexpr int64_t kDotMs = 300, kRestRetryMs = 1000;

}  // namespace

// Rebuilds the bubble from scratch for the state the model reports now, so any change of state is
// shown by calling this again. Returns null when there is no main group to hang it on.
engine::Group* YamenView::createStateBubble() {
    auto* main = mainGroup();
    if (!main) return nullptr;
    // The previous bubble goes first, before bubble_ is pointed at its successor.
    if (auto* old = stateBubble()) old->removeSelf();
    const auto& d = model_->d;
    const int s = model_->getState();
    auto g = ui::newGroup(main);
    g->name = "gBubble";
    g->x = kBubbleX;
    g->y = kBubbleY;
    g->fields["state"] = s;
    bubble_ = g;
    // The picture, the texts and the tap sit on an inner group, so the pulsing scale below leaves
    // the position and size of the outer one alone.
    auto face = ui::newGroup(g.get());
    face->name = "bubbleFace";
    if (auto bg =
            draw::frame(face.get(), "assets/image/image9/image3.png", kBubbleW, kBubbleH + (s == 1 || s == 2 ? 0 : 30)))
        bg->name = "imgBubble";
    auto line = [&](const std::string& text, double y, const char* colour = "black") {
        return label(face.get(), text, 24, colour, 0, y);
    };
    switch (s) {
        case 1: {
            ServantModel names(&c_.userModel->env);
            const std::string name = names.getName(d.myServantID);
            // The pieces start at x 0 because their widths are known only once they exist. They
            // are then chained from -w/2 to centre the whole: widths 90, 60 and 120 give w = 270
            // and x = -135, -45 and 15.
            auto a = label(face.get(), "大人门下", 24, "black", 0, 0, 0);
            auto b = label(face.get(), name, 24, "orange", 0, 0, 0);
            auto c = label(face.get(), "前来参见!", 24, "black", 0, 0, 0);
            const double w = a->width() + b->width() + c->width();
            a->x = -w / 2;
            b->x = a->x + a->width();
            c->x = b->x + b->width();
            b->name = "txtBubbleServant";
            break;
        }
        case 2: {
            const std::string base = model_->getHaveAccept();
            auto t = line(base, 0);
            t->name = "txtBubbleCase";
            dots(t, base, 0);
            break;
        }
        case 3: {
            line("退堂休息中...", -22);
            auto l = label(face.get(), "冷却:", 24, "black", -80, 22, 0);
            auto t = label(face.get(), "", 24, "green", -80 + l->width(), 22, 0);
            t->name = "txtBubbleCooldown";
            gfunc::CountdownOptions o;
            o.txtObj = t;
            o.iCountSeconds = d.nextFightTime - c_.timelib->getCurTime();
            o.isCallback = true;
            // The completion callback holds the bubble weakly, so a running countdown does not
            // keep a removed bubble alive.
            std::weak_ptr<engine::Group> weak = g;
            o.onComplete = scope.wrap([this, weak] { restEnded(weak); });
            gfunc::displayCountdown(c_.engine.timers, o);
            break;
        }
        case 4: {
            line("今日审案已达上限", -35);
            line("是否增加额外次数?", 0);
            // Extra cases left out of those bought: with propTimes 5, fightTimes 7 and normalTimes
            // 4, three of the extras are used and the line reads (2/5).
            line("(" + std::to_string(d.propTimes - (d.fightTimes - d.normalTimes)) + "/" +
                     std::to_string(d.propTimes) + ")",
                 35, "green")
                ->name = "txtBubbleTimes";
            break;
        }
        case 5:
            line("今日已无案件可审！", 0);
            break;
        default:
            line("无60级的门客可出使", 0);
            break;
    }
    if (s != 1 && s != 2 && c_.animations) c_.animations->breathingScale(face, {1, 0.95, 800});
    c_.gFunc->setTap(face, scope.wrap([this] { pressBubble(); }));
    return g.get();
}

// Ends the chain silently unless this bubble still exists and is the current one; a countdown
// belonging to a replaced bubble must not rebuild the new one.
void YamenView::restEnded(std::weak_ptr<engine::Group> bubble) {
    auto g = bubble.lock();
    if (!g || !common::isExist(g.get()) || g.get() != stateBubble()) return;
    // A rest ending this very second still reads as resting: look again a second later.
    if (model_->getState() == 3) {
        c_.engine.timers.performWithDelay(
            g, kRestRetryMs, [this, bubble](engine::TimerEvent&) { restEnded(bubble); }, 1);
        return;
    }
    createStateBubble();
}

// Writes n dots after the base text and schedules itself with the next count, cycling 0, 1, 2, 3,
// 0 every 300 ms. The weak pointer is what stops the loop: once the text is gone, no further timer
// is set.
void YamenView::dots(std::weak_ptr<engine::Text> text, std::string base, int n) {
    auto t = text.lock();
    if (!t || !common::isExist(t.get())) return;
    t->setText(base + std::string(static_cast<size_t>(n), '.'));
    c_.engine.timers.performWithDelay(
        t, kDotMs, [this, text, base, n](engine::TimerEvent&) { dots(text, base, (n + 1) % 4); }, 1);
}

// Asks the model for the state again instead of trusting the one the bubble was drawn with. States
// without a case here, such as resting, only play the sound.
void YamenView::pressBubble() {
    playEffect("button");
    auto& m = *model_;
    switch (m.getState()) {
        case 1:
            m.reqRival(scope.wrap([this] { createCaseView(model_->d.myServantID); }));
            break;
        case 2:
            m.reqEnterPreFight(scope.wrap([this] { preFightView(); }));
            break;
        case 4:
            // The second value is the rival's user id in the case dialog's request; here there is
            // no chosen rival, so it is 0.
            m.reqReady({4, 0, m.d.myServantID}, scope.wrap([this] { preFightView(); }));
            break;
        default:
            break;
    }
}

}  // namespace client
