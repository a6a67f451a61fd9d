// The banquet street: the player's house with its door, the walkers and greeters while
// the player's banquet is open, the two bubbles, the street of other players' banquets in
// two columns whose houses slide when a slot changes, the search bar with the attendance
// counter, the ranking button and the way back.
#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/banquet/feastView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kBubble = "assets/image/image9/image119.png";
constexpr const char* kTail = "assets/image/chat/chat13.png";
constexpr double kBarY = ui::_H - 45;

// A bobbing bubble of that width with a tail below it and a text of size 22.
std::shared_ptr<engine::Text> bubble(Context& c, engine::Group* parent, const char* name, const std::string& s,
                                     double width, double tailScale, double x, double y) {
    // The parts hang on one group, so the bobbing moves plate, tail and text together. The text is
    // returned so that a caller can change the words later, as refOpenFeast does with the caption.
    auto g = ui::newGroup(parent);
    g->name = name;
    g->x = x;
    g->y = y;
    guiparts::nine(g.get(), kBubble, width, 53, 15, 0, 0, guiparts::sizes(c));
    auto tail = engine::newImage(g.get(), kTail);
    tail->name = "imgTail";
    tail->y = 32;
    tail->xScale = tail->yScale = tailScale;
    auto t = screenParts::text(g.get(), s, 22, 0, 0, nullptr, 0.5);
    t->name = "txtBubble";
    if (c.animations) c.animations->upDownAction(g);
    return t;
}

// An invisible area that takes taps.
std::shared_ptr<engine::Rect> touchArea(engine::Group* parent, double x, double y, double w, double h, const char* name) {
    auto r = engine::newRect(parent, x, y, w, h);
    r->name = name;
    // The area is nearly transparent instead of being switched off with isVisible, so it remains a
    // displayed object.
    r->alpha = 0.01;
    return r;
}

}  // namespace

// Builds the fixed parts of the street once and leaves the walkers, greeters and houses as empty
// groups. The members keep those groups, and the two refresh methods can then refill them as often
// as needed without rebuilding the rest.
void FeastView::createMainView() {
    if (!view) return;
    auto main = ui::newGroup(view.get());
    main->name = "gFeastStreet";
    street_ = main;
    engine::Group* g = main.get();
    draw::picture(g, "assets/image/scene/feast/bg/bg1.jpg", ui::_MW, ui::_MH, "imgBg");
    auto band = draw::picture(g, "assets/image/bg/bg58.png", ui::_MW, 40, "imgBand");
    band->rotation = 180;
    draw::picture(g, "assets/image/scene/feast/title/2.png", ui::_MW, 50, "imgTitle");
    draw::picture(g, "assets/image/scene/feast/other/6.png", ui::_MW, 260, "imgHouse");

    auto door = draw::picture(g, "assets/image/button/btn88.png", ui::_MW, 340, "btnDoor");
    c_.gFunc->setTap(door, scope.wrap([this] {
        playButton();
        // Without an open banquet the door leads to the host dialog. Otherwise the hall is created
        // only once the request has been answered.
        if (model_->d.joinFeastInfo.isOpenFeast == 0) {
            showHostFeastDialog();
            return;
        }
        model_->reqGoMyFeast(scope.wrap([this] { createFeastHall(); }));
    }), 1.05, 1.0);
    auto decoration = draw::picture(g, "assets/image/scene/feast/other/2.png", ui::_MW, 300, "imgDoorDecoration");
    // Hidden until refOpenFeast finds the player's banquet open; the caption is rewritten there
    // too.
    decoration->isVisible = false;
    doorDecoration_ = decoration;
    caption_ = bubble(c_, g, "gCaption", "点击举办宴会", 170, 1, ui::_MW, 190);

    auto walkers = ui::newGroup(g);
    walkers->name = "gWalkers";
    walkers_ = walkers;
    auto greeters = ui::newGroup(g);
    greeters->name = "gGreeters";
    greeters_ = greeters;

    // The two figures at the sides differ only in these values and in the request behind them, so
    // one loop builds both.
    struct Side {
        const char* group;
        const char* text;
        double width, tailScale, x;
        std::function<void()> fn;
    };
    const Side sides[] = {
        {"gMessages", "消息", 100, 0.6, 80, [this] { model_->reqVisitMessage(scope.wrap([this](const json&) { showFeastMessages(); })); }},
        {"gPoints", "积分兑换", 120, 0.7, ui::_W - 80, [this] { model_->reqIntoExchange(scope.wrap([this](const json&) { showFeastShop(); })); }},
    };
    for (const Side& s : sides) {
        auto side = ui::newGroup(g);
        side->name = s.group;
        side->x = s.x;
        side->y = 560;
        draw::picture(side.get(), "assets/image/scene/feast/role/3.png", 0, 0, "imgRole");
        bubble(c_, side.get(), "gBubble", s.text, s.width, s.tailScale, 0, -110);
        auto area = touchArea(side.get(), 0, -90, 70, 100, "btnBubble");
        // The function is copied out of the table, because sides is local and the tap handler runs
        // long after it is gone.
        auto fn = s.fn;
        c_.gFunc->setTap(area, scope.wrap([this, fn] {
            playButton();
            fn();
        }), 1.0, 1.0);
    }

    auto houses = ui::newGroup(g);
    houses->name = "gHouses";
    houses_ = houses;

    auto bar = ui::newGroup(g);
    bar->name = "gBottomBar";
    draw::picture(bar.get(), "assets/image/bg/bg205.png", ui::_MW, kBarY, "imgBar");
    CommonButtonOptions so;
    so.text = "编号赴宴";
    so.size = 32;
    so.parent = bar.get();
    so.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        showFeastSearch(street());
    });
    auto searchBtn = c_.gUI->createCommonButton(so);
    draw::placeButton(searchBtn, "btnSearch", ui::_W - 100, kBarY);
    // The hint is right-aligned to this x. It starts as the button's centre and moves to the
    // button's left edge: a button 200 wide at scale 0.8 shifts it by 80.
    double left = ui::_W - 100;
    if (searchBtn) {
        searchBtn->xScale = searchBtn->yScale = 0.8;
        left -= searchBtn->width() * 0.8 / 2;
    }
    screenParts::text(bar.get(), "通过玩家编号查询宴会", 26, left, kBarY, nullptr, 1)->name = "txtSearchHint";
    auto label = screenParts::text(bar.get(), "赴宴次数：", 26, 20, kBarY);
    label->name = "txtJoinLabel";
    // Starts empty and is placed right after the measured label; refOpenFeast writes the numbers.
    auto count = screenParts::text(bar.get(), "", 26, 20 + label->width(), kBarY, "green");
    count->name = "txtSubNum";
    subNum_ = count;

    CommonButtonOptions ro;
    ro.btnType = 31;
    ro.parent = g;
    ro.onRelease = scope.wrap([this](engine::TouchEvent&) {
        playButton();
        model_->reqRankList(scope.wrap([this](const json&) { showFeastRanking(); }));
    });
    auto rank = c_.gUI->createCommonButton(ro);
    draw::placeButton(rank, "btnRank", 70, 140);
    if (rank) rank->xScale = rank->yScale = 0.75;

    guiparts::imageButton(g, "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 50, 50, "btnBack",
                          scope.wrap([this] {
                              playButton();
                              c_.gUI->bars.homeORmap();
                          }));

    // These two calls come last, because they return without drawing when the groups stored above
    // do not exist yet.
    refreshHouse();
    refOpenFeast();
}

// ---------------------------------------------------------------- own house

void FeastView::refOpenFeast() {
    // Runs whenever the state of the player's own banquet has to be shown. If either layer is
    // gone, nothing is updated, the counter included.
    auto* greeters = live(greeters_);
    auto* walkers = live(walkers_);
    if (!greeters || !walkers) return;
    // Emptying the layers also ends the loops of the old figures: the bubble cycle and walk both
    // test that their object still exists before they go on.
    common::cleanGroups(greeters, 0);
    common::cleanGroups(walkers, 0);
    // The counter is written before the test for an open banquet, so it is also current while the
    // banquet is closed.
    if (auto t = subNum_.lock())
        t->setText(numText(model_->remainingJoins()) + "/" + numText(model_->allowedJoins()));
    const bool open = model_->d.joinFeastInfo.isOpenFeast > 0;
    if (auto d = doorDecoration_.lock()) d->isVisible = open;
    if (auto t = caption_.lock()) t->setText(open ? "点击进入宴会" : "点击举办宴会");
    if (!open) return;
    startWalkers(*walkers);
    struct Greeter {
        const char* text;
        int role;
    };
    const Greeter row[] = {{"欢迎光临", 2}, {"恭迎老爷", 1}, {"恭迎老爷", 1}, {"欢迎光临", 2}};
    // Four figures 100 apart stand evenly around the middle, at -150, -50, 50 and 150 from
    // ui::_MW.
    double x = ui::_MW - 150;
    for (const Greeter& gr : row) {
        auto g = createGreeter(gr.text, gr.role);
        greeters->insert(g);
        g->x = x;
        g->y = 440;
        x += 100;
    }
}

// Returns a figure that has no parent yet; refOpenFeast inserts and places it. Its speech bubble
// starts hidden and already has its first round scheduled.
engine::GroupPtr FeastView::createGreeter(const std::string& text, int role) {
    auto g = ui::newGroup(nullptr);
    g->name = "gGreeter";
    touchArea(g.get(), 0, 0, 70, 80, "rectGreeter");
    draw::picture(g.get(), "assets/image/scene/feast/role/" + std::to_string(role) + ".png", 0, 0, "imgGreeter");
    auto bubbleGroup = ui::newGroup(g.get());
    bubbleGroup->name = "gSay";
    bubbleGroup->y = -46;
    bubbleGroup->isVisible = false;
    draw::picture(bubbleGroup.get(), "assets/image/image9/image114.png", 0, 0, "imgSay");
    screenParts::text(bubbleGroup.get(), text, 20, 0, 0, nullptr, 0.5)->name = "txtSay";

    // Shown with a pop-in, faded after a second, shown again a while later, for as long as
    // the bubble exists.
    auto cycle = std::make_shared<std::function<void(int64_t)>>();
    std::weak_ptr<engine::DisplayObject> weak = bubbleGroup;
    // The function refers to itself only weakly. A strong capture would make it own itself and
    // outlive the bubble; its real owner is the bubble's "cycle" field.
    std::weak_ptr<std::function<void(int64_t)>> weakCycle = cycle;
    // The loop captures the context and not the view, so its steps need the context to outlive the
    // timers but call nothing on FeastView.
    Context* cp = &c_;
    *cycle = [cp, weak, weakCycle](int64_t delay) {
        auto b = weak.lock();
        if (!common::isExist(b)) return;
        cp->engine.timers.performWithDelay(b, delay, [cp, weak, weakCycle](engine::TimerEvent&) {
            auto say = weak.lock();
            if (!common::isExist(say)) return;
            say->isVisible = true;
            // The previous round left the bubble faded to 0, so the alpha has to be restored
            // before each pop-in.
            say->alpha = 1;
            PopInOptions o;
            o.noMask = true;
            // The chain goes on from here: the bubble stands for 1000 ms, fades for 300 ms, and
            // the end of the fade schedules the next round after a random wait between 700 and
            // 1300 ms.
            o.onComplete = [cp, weak, weakCycle] {
                auto s = weak.lock();
                if (!common::isExist(s)) return;
                engine::TransitionParams fade;
                fade.delay = 1000;
                fade.time = 300;
                fade.set("alpha", 0);
                fade.onComplete = [cp, weakCycle](engine::DisplayObject&) {
                    auto again = weakCycle.lock();
                    if (again && cp->langRandom) (*again)(static_cast<int64_t>(cp->langRandom->random(700, 1300)));
                };
                cp->engine.transitions.to(s, std::move(fade));
            };
            // Without animations the completion is called directly, because the fade and the next
            // round depend on it.
            if (cp->animations) cp->animations->popIn(say, o);
            else if (o.onComplete) o.onComplete();
        });
    };
    // The loop lives as long as the bubble.
    bubbleGroup->fields["cycle"] = cycle;
    (*cycle)(c_.langRandom ? static_cast<int64_t>(c_.langRandom->random(500, 1000)) : 500);
    return g;
}

// Returns null when there is no effects object, and possibly whatever the effect factory returns;
// startWalkers puts a rectangle in its place.
engine::ObjectPtr FeastView::createWalker() {
    if (!c_.gUI->effects) return nullptr;
    EffectSpriteOptions o;
    o.name = "walkFeast";
    o.time = kWalkCycleMs;
    o.loop = 0;
    return c_.gUI->effects->createEffectSprite(o);
}

void FeastView::startWalkers(engine::Group& layer) {
    LangRandom* rnd = c_.langRandom.get();
    // y grows from walker to walker by 150 to 300, so they start spread out along the road.
    // Without a random source they stand at 400, 550, 700 and so on.
    double y = 250;
    for (int i = 0; i < kWalkers; ++i) {
        const double scale = rnd ? rnd->random(1, 40) / 100 + 0.9 : 1;
        const double x = rnd ? rnd->random(ui::_MW - 70, ui::_MW + 70) : ui::_MW;
        y += rnd ? rnd->random(150, 300) : 150;
        engine::ObjectPtr w = createWalker();
        if (!w) {
            // Without the sheet a plain marker walks in its place.
            w = engine::newRect(nullptr, 0, 0, 40, 74);
            w->alpha = 0.01;
        }
        w->name = "walker";
        layer.insert(w);
        w->xScale = scale;
        w->x = x;
        w->y = y;
        // y is also passed as the start, because the first walk is shorter than the later ones,
        // which begin at the bottom edge.
        walk(w, y);
    }
}

// One trip to the door, which restarts itself from the bottom edge when it ends. The walker is
// held weakly, so clearing the layer stops the loop at the next check.
void FeastView::walk(const std::weak_ptr<engine::DisplayObject>& walker, double startY) {
    auto w = walker.lock();
    if (!common::isExist(w)) return;
    engine::TransitionParams p;
    // The time is proportional to the vertical distance, which keeps the pace equal: from ui::_H
    // the trip takes the full kWalkMs, from halfway up half of it. startY must lie below the door,
    // or the time would not be positive.
    p.time = static_cast<int64_t>(static_cast<double>(kWalkMs) * (startY - kDoorY) / (ui::_H - kDoorY));
    p.set("x", kDoorX);
    p.set("y", kDoorY);
    p.onComplete = scope.wrap([this, walker](engine::DisplayObject&) {
        auto again = walker.lock();
        if (!common::isExist(again)) return;
        // Back at the bottom edge with a new random x, so the same walker does not repeat its
        // path.
        again->y = ui::_H;
        again->x = c_.langRandom ? c_.langRandom->random(ui::_MW - 70, ui::_MW + 70) : ui::_MW;
        walk(walker, ui::_H);
    });
    c_.engine.transitions.to(w, std::move(p));
}

// ---------------------------------------------------------------- street

void FeastView::refreshHouse() {
    // Rebuilds every slot from the model's list, first when the street is created and again when a
    // tapped banquet turns out to be over.
    auto* houses = live(houses_);
    if (!houses) return;
    common::cleanGroups(houses, 0);
    int place = 0;
    for (const FeastViewModel::Slot& s : model_->d.feastList) {
        ++place;
        auto slot = ui::newGroup(houses);
        slot->name = "gSlot" + std::to_string(s.id);
        // Places count from 1: odd ones stand left, even ones right, and each pair shares a row.
        // Place 3 is left and place 4 right, both in row 1, one kRowGap below the top.
        const bool left = place % 2 == 1;
        slot->x = left ? kColumnLeft : kColumnRight;
        // The integer division must happen before the cast; dividing doubles would put the right
        // column half a row lower.
        slot->y = kStreetTop + static_cast<double>((place - 1) / 2) * kRowGap;
        // A feastType of 0 or less means that there is no banquet, so a slot can hold a current
        // house, a previous one, both or neither.
        const bool current = s.current.feastType > 0, previous = s.previous.feastType > 0;
        if (current) buildHouse(*slot, s.current, s.id, "gCurrent");
        if (previous) buildHouse(*slot, s.previous, s.id, "gPrevious");
        // Runs after both houses are built, because slideHouses finds them in the slot by name.
        if (previous) slideHouses(*slot, s.id, current);
    }
}

void FeastView::buildHouse(engine::Group& slot, const FeastViewModel::Entry& entry, int64_t slotID, const char* name) {
    auto g = ui::newGroup(&slot);
    g->name = name;
    auto house = engine::newImage(g.get(), kindPath("assets/image/scene/feast/city/", entry.feastType, ".png"));
    house->name = "imgFeastHouse";
    const bool family = entry.feastType == 1;
    draw::picture(g.get(), family ? "assets/image/box/box99.png" : "assets/image/box/box98.png", 0, 65, "imgPlate");
    // The mark on the name matters only for type 1, where a value of 1 gives blue and others
    // white. Other types use deep yellow.
    const char* colour = family ? (entry.nameMark == 1 ? "blue1" : "white") : "deepYellow";
    screenParts::text(g.get(), entry.name, 22, 0, 65, colour, 0.5)->name = "txtHost";
    // The handler keeps its own copy, since the entry passed in belongs to the model's list, which
    // may change before the tap.
    FeastViewModel::Entry e = entry;
    c_.gFunc->setTap(house, scope.wrap([this, e, slotID] {
        playButton();
        tapHouse(e, slotID);
    }));
}

void FeastView::tapHouse(const FeastViewModel::Entry& entry, int64_t slotID) {
    model_->reqIntoFeast(entry.userID, entry.openTime, slotID, scope.wrap([this, slotID] {
        // This is asked after the reply, when the model may have learned that the banquet has
        // ended. In that case the street is redrawn and the hall is not opened.
        if (model_->getIsFeastOver(slotID)) {
            refreshHouse();
            return;
        }
        createFeastHall();
    }));
}

// Moves the previous house out first and then brings the current one in from the same side.
// Positions are relative to the slot, so x = 0 is where a house rests.
void FeastView::slideHouses(engine::Group& slot, int64_t slotID, bool hasCurrent) {
    c_.gUI->toast("宴会正在刷新！");
    if (!view) return;
    // Each sliding slot adds its own mask over the view and removes it when its previous house has
    // left, before the new one starts to move in.
    auto shield = ui::newMaskLayer(view.get());
    shield->name = "maskSlide";
    std::weak_ptr<engine::DisplayObject> weakShield = shield;
    auto* prev = dynamic_cast<engine::Group*>(screenParts::child(slot, "gPrevious"));
    auto* cur = dynamic_cast<engine::Group*>(screenParts::child(slot, "gCurrent"));
    std::weak_ptr<engine::DisplayObject> weakCur;
    // The current house stays hidden until the old one is out, otherwise both would show on the
    // same spot.
    if (cur && hasCurrent) {
        cur->isVisible = false;
        weakCur = cur->shared_from_this();
    }
    // The side follows the slot id, odd to the left and even to the right, while refreshHouse
    // picks the column from the place in the list.
    const double dx = slotID % 2 != 0 ? -kSlideDistance : kSlideDistance;
    engine::TransitionParams out;
    out.delay = kSlideDelayMs;
    out.time = kSlideMs;
    out.set("x", dx);
    // The mask is removed before the other checks, so it also comes off when there is no new house
    // or when that house has vanished meanwhile.
    out.onComplete = scope.wrap([this, weakShield, weakCur, dx, hasCurrent](engine::DisplayObject& old) {
        if (auto s = weakShield.lock()) s->removeSelf();
        if (!hasCurrent) {
            old.isVisible = false;
            return;
        }
        auto c = weakCur.lock();
        if (!common::isExist(c)) return;
        c->isVisible = true;
        // The new house is set to the place where the old one ended, so that it slides back along
        // the same path.
        c->x = dx;
        engine::TransitionParams in;
        in.time = kSlideMs;
        in.set("x", 0);
        c_.engine.transitions.to(c, std::move(in));
    });
    if (prev) c_.engine.transitions.to(prev->shared_from_this(), std::move(out));
}

}  // namespace client
