// The worship popup: the worshipped figure fades in, its line types itself out in the speech
// box, the reward floats up, and only then does a tap close it.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/scene/map/rankings/rankView.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// The speech box is centred on y 200 and spans 115 to 285. Its text is 540 wide in a 600 wide box,
// which leaves 30 on either side.
constexpr double kBoxY = 200, kBoxW = 600, kBoxH = 170, kTextW = 540, kFigureY = 760;
constexpr double kBodyScale = 1.8, kMaskOffset = 200, kPlateY = 430;
constexpr const char* kShade = "assets/image/otherRole/shade/1.png";
constexpr const char* kUnknownTitle = "assets/image/other/unknown.png";
// Two ideographic spaces open the line.
constexpr const char* kIndent = "\u3000\u3000";

// The popup's running state; its callbacks hold it.
struct Popup {
    // The group owns this state through its "popup" field, so the pointers back to display objects
    // are weak. A strong pointer to the group would form a cycle and neither would be freed.
    std::weak_ptr<engine::Group> group;
    std::weak_ptr<engine::Text> text;
    std::weak_ptr<engine::DisplayObject> reward, blocker;
    std::vector<std::string> chars;
    // How many entries of chars are on screen; equal to chars.size() once the line is complete.
    size_t shown = 0;
    engine::TimerHandle typing;
    // True only between the end of the reward effect and the closing touch.
    bool closable = false;
    std::optional<int> channel;
};

// Fades to full alpha and then runs the follow-up. With a null object nothing happens, and the
// follow-up is not run either.
void fadeIn(engine::Engine& e, const engine::ObjectPtr& obj, int64_t ms, std::function<void()> then = {}) {
    if (!obj) return;
    engine::TransitionParams t;
    t.time = ms;
    t.set("alpha", 1);
    if (then) t.onComplete = [then](engine::DisplayObject&) { then(); };
    e.transitions.to(obj, std::move(t));
}

// Joins the first n entries; an n beyond the end gives the whole line.
std::string joined(const std::vector<std::string>& chars, size_t n) {
    std::string s;
    for (size_t i = 0; i < n && i < chars.size(); ++i) s += chars[i];
    return s;
}

}  // namespace

// Builds body, title seal and name plate in a group without a parent; the caller inserts it and
// sets its alpha. Each unusable id is replaced on its own, so a bad figure id can still go with a
// proper title.
engine::GroupPtr RankView::figureGroup(const WorshipOptions& o) {
    auto fig = engine::newGroup(nullptr);
    fig->name = "gFigure";
    fig->x = ui::_MW;
    fig->y = kFigureY;
    // Ids name image files: only whole numbers do; anything else draws the placeholder.
    const auto figure = imageId(o.figureID);
    // A null honour means 0, no title, whereas a value that is not a whole number stays empty. The
    // body treats both as 0, but the seal shows the unknown picture for the second.
    const auto honor = o.honorID.is_null() ? std::optional<int64_t>(0) : imageId(o.honorID);
    const int64_t officeLV = loose::integer(o.officeLV, 1);
    engine::ObjectPtr body;
    if (figure) {
        body = c_.userModel->createBody(*figure, officeLV, honor.value_or(0));
        body->name = "gBody";
        fig->insert(body);
    } else {
        body = engine::newImage(fig.get(), kShade);
        body->name = "imgShade";
    }
    body->xScale = body->yScale = kBodyScale;
    body->mask.path = "assets/image/other/mask2.jpg";
    body->mask.y = kMaskOffset;
    const int64_t h = honor.value_or(0);
    // Both shifts apply to honour 84: y goes down 100 and then up 70, a net 30 down, with x 20 to
    // the left. Any other positive honour only moves up 70.
    if (h == 84) {
        body->x = body->x - 20;
        body->y = body->y + 100;
    }
    if (h > 0) body->y = body->y - 70;

    // The placeholder also covers a null result from the model, so seal is set before it is named
    // and placed.
    engine::ObjectPtr seal = honor ? c_.userModel->createOfficeOrTitel(officeLV, *honor) : nullptr;
    if (seal) {
        fig->insert(seal);
    } else {
        seal = engine::newImage(fig.get(), kUnknownTitle);
    }
    seal->name = "gOfficeOrTitle";
    seal->x = 230;
    seal->y = -330;

    auto plate = draw::picture(fig.get(), "assets/image/bg/bg16.png", 0, kPlateY, "imgNamePlate");
    plate->xScale = plate->yScale = 1.5;
    auto name = draw::text(fig.get(), o.name, 0, kPlateY, 40, {1, 1, 1, 1});
    name->name = "txtName";
    draw::colour(*name, "lightWhite");
    return fig;
}

// Builds the popup hidden and returns its group at once; the rest is a chain of callbacks: figure
// fades in, speech box fades in, line is typed, reward floats, closing is armed. Each step locks
// weak pointers first, so removing the group ends the chain.
engine::GroupPtr RankView::createWorshipView(const WorshipOptions& o) {
    if (auto old = worship_.lock()) old->removeSelf();
    auto p = std::make_shared<Popup>();
    auto g = engine::newGroup(view.get());
    g->name = "gWorship";
    worship_ = g;
    p->group = g;
    // This is the owning reference. Without it the state would be freed when this method returns,
    // and every weak lock below would fail.
    g->fields["popup"] = p;
    // The channel is kept so that closing can stop this sound alone.
    if (c_.gMusic) p->channel = c_.gMusic->playEffect("up_bgm");

    auto dark = draw::page(g.get(), 0.01, "maskWorship");
    engine::TransitionParams dim;
    dim.time = kFadeMs;
    dim.set("alpha", 0.7);
    c_.engine.transitions.to(dark, std::move(dim));
    std::weak_ptr<Popup> weak = p;
    dark->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
    // Acts only on a finished touch while closable is set. The flag is cleared first, so a second
    // touch cannot run the closing steps again; other touches are still reported as handled.
    dark->addEventListener("touch", engine::TouchListener([this, weak](engine::TouchEvent& e) {
        auto pp = weak.lock();
        if (!pp || e.phase != engine::Phase::Ended || !pp->closable) return true;
        pp->closable = false;
        playButton();
        if (c_.gMusic) c_.gMusic->stopChannel(pp->channel);
        if (auto grp = pp->group.lock()) grp->removeSelf();
        return true;
    }));

    auto box = engine::newGroup(g.get());
    box->name = "gSpeech";
    box->x = ui::_MW;
    box->y = kBoxY;
    box->alpha = 0;
    draw::frame(box.get(), "assets/image/image9/image3.png", kBoxW, kBoxH)->name = "imgSpeech";
    draw::picture(box.get(), "assets/image/chat/chat1_image9_iamge3.png", -180, kBoxH / 2 + 10, "imgTail");

    static const json none;
    // A missing or unreadable level reads as 0, and a negative one is raised to 0 before the cast,
    // since -1 as size_t would be a huge row number.
    const json& row = c_.serverData ? c_.serverData->row("rank", static_cast<size_t>(std::max<int64_t>(
                                                                      0, loose::integer(o.worshipLevel, 0))))
                                    : none;
    p->chars = common::ustring(std::string(kIndent) + loose::str(row, "content"));
    // Created with the full line but hidden; startTyping blanks it and makes it visible.
    auto text = draw::label(g.get(), joined(p->chars, p->chars.size()), 26, kTextW);
    text->name = "txtSpeech";
    text->setFillColor(0, 0, 0);
    // Anchored at the top left, so the line grows right and down while it is typed instead of
    // shifting about its centre. Its top is 200 - 85 + 20 = 135.
    text->anchorX = 0;
    text->anchorY = 0;
    text->x = ui::_MW - kTextW / 2;
    text->y = kBoxY - kBoxH / 2 + 20;
    text->alpha = 0;
    p->text = text;

    // Experience takes precedence over gold when both are set; with neither, the entry is for 0
    // gold.
    const json reward = o.iExpNum ? json::array({1, 5, 0, *o.iExpNum}) : json::array({1, 4, 0, o.iGoleNum.value_or(0)});
    if (auto icon = c_.gUI->awards.createAwardEffect(reward, 26)) {
        g->insert(icon);
        icon->name = "gReward";
        icon->x = ui::_MW + kBoxW / 2 - 90;
        icon->y = kBoxY + kBoxH / 2 - 30;
        icon->alpha = 0;
        p->reward = icon;
    }

    auto fig = figureGroup(o);
    g->insert(fig);
    fig->alpha = 0;

    // The reward floats, then the close tap is armed.
    double multiple = 0;
    // The lookup by position is only the starting value; a row whose miracleID matches replaces
    // it, and the last match wins.
    if (o.miracle > 0 && !o.iExpNum) {
        const cfg::Table& table = c_.serverData ? c_.serverData->table("miracle") : cfg::Table::absent();
        json m = loose::at(table, kWorshipMiracle);
        for (const json& r : loose::list(table))
            if (loose::integer(loose::get(r, "miracleID"), -1) == kWorshipMiracle) m = r;
        // Despite its name this is an amount, not a factor: it is subtracted from the gold and
        // floated separately.
        multiple = loose::num(m, "multiple", 0);
    }
    const bool split = o.miracle > 0 && !o.iExpNum;
    const double gold = o.iGoleNum.value_or(0);
    // Shows the reward icon and floats the reward, in one part or two. It is called by the touch
    // that ends the typing stage.
    auto floatUp = [this, weak, reward, split, gold, multiple] {
        auto pp = weak.lock();
        auto grp = pp ? pp->group.lock() : nullptr;
        if (!grp || grp->isDead()) return;
        if (auto icon = pp->reward.lock()) icon->alpha = 1;
        // The effect calls back when its last line starts its last step; the line rises on.
        std::weak_ptr<engine::Group> wg = grp;
        // Waits out the rest of the last line's rise before closing is allowed. The timer is
        // started on the popup's group.
        auto arm = [this, weak, wg] {
            auto owner = wg.lock();
            if (!owner) return;
            c_.engine.timers.performWithDelay(owner, GUIAwardEffect::kRiseMs - GUIAwardEffect::kStepMs,
                                              [weak](engine::TimerEvent&) {
                                                  if (auto q = weak.lock()) q->closable = true;
                                              });
        };
        auto play = [this, wg](const json& list, std::function<void()> done) {
            auto grp = wg.lock();
            if (!grp || grp->isDead()) return;
            if (auto fx = c_.gUI->awards.createAwardFullEffect(list, std::move(done))) {
                grp->insert(fx);
                fx->x = ui::_MW;
                fx->y = ui::_MH;
            }
        };
        // One effect carries the whole reward, so its own callback arms the closing.
        if (!split) {
            play(json::array({reward}), arm);
            return;
        }
        // With 120 gold and a multiple of 20, 100 floats first and 20 follows after
        // kSecondFloatMs, so the parts add up to the total. The first part gets no callback, so
        // closing is armed only by the second.
        play(json::array({json::array({1, 4, 0, gold - multiple})}), {});
        c_.engine.timers.performWithDelay(grp, kSecondFloatMs, [play, multiple, arm](engine::TimerEvent&) {
            play(json::array({json::array({1, 4, 0, multiple})}), arm);
        });
    };

    // Typing: a character every 100 ms; a tap completes the line, the next goes on.
    auto startTyping = [this, weak, floatUp] {
        auto pp = weak.lock();
        auto grp = pp ? pp->group.lock() : nullptr;
        if (!grp || grp->isDead()) return;
        // This page takes the touches during typing, ahead of the closing listener on the dark
        // page added earlier.
        auto blocker = draw::page(grp.get(), 0.01, "maskTyping");
        blocker->addEventListener("tap", engine::TapListener([](engine::TapEvent&) { return true; }));
        pp->blocker = blocker;
        if (auto t = pp->text.lock()) {
            t->setText("");
            t->alpha = 1;
        }
        pp->shown = 0;
        // The final 0 makes the timer repeat without a limit, so it has to be cancelled by the
        // callback or by the touch below. A line of five characters is finished, and the timer
        // cancelled, on the fifth tick.
        pp->typing = c_.engine.timers.performWithDelay(
            grp, kTypeMs,
            [this, weak](engine::TimerEvent&) {
                auto q = weak.lock();
                if (!q) return;
                if (q->shown >= q->chars.size()) {
                    c_.engine.timers.cancel(q->typing);
                    return;
                }
                ++q->shown;
                if (auto t = q->text.lock()) t->setText(joined(q->chars, q->shown));
                if (q->shown >= q->chars.size()) c_.engine.timers.cancel(q->typing);
            },
            0);
        // A touch on an unfinished line completes it; a touch on a finished one, however it was
        // finished, removes the blocker and floats the reward. Removing the blocker keeps the
        // reward from being started twice.
        blocker->addEventListener("touch", engine::TouchListener([this, weak, floatUp](engine::TouchEvent& e) {
            auto q = weak.lock();
            if (!q || e.phase != engine::Phase::Ended) return true;
            playButton();
            if (q->shown >= q->chars.size()) {
                if (auto b = q->blocker.lock()) b->removeSelf();
                floatUp();
                return true;
            }
            c_.engine.timers.cancel(q->typing);
            // Raising the counter to the full length is what sends the next touch into the branch
            // above.
            q->shown = q->chars.size();
            if (auto t = q->text.lock()) t->setText(joined(q->chars, q->shown));
            return true;
        }));
    };

    std::weak_ptr<engine::Group> wbox = box;
    // The speech text belongs to the popup group, not to the box, so it stays hidden while the box
    // fades in and appears when typing starts.
    fadeIn(c_.engine, fig, kFadeMs, scope.wrap([this, wbox, startTyping] {
        auto b = wbox.lock();
        if (!b || b->isDead()) return;
        fadeIn(c_.engine, b, kFadeMs, scope.wrap(startTyping));
    }));
    return g;
}

}  // namespace client
