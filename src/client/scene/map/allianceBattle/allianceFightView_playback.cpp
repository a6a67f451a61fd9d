// The battle playback screen: arena, team banners, record sequencing, the fight log, the
// result panel with its replay, the damage ranking, closing and the touch shield.
#include <algorithm>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightParts.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/allianceBattle/allianceFightView.hpp"
#include "client/scene/map/common/rankView_rows.hpp"
#include "client/scene/screenParts.hpp"
#include "client/scene/textTab.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;
namespace af = allianceFight;

constexpr const char* kBackground = "assets/image/scene/alliance/bg/bg6.jpg";
constexpr const char* kTopFrame = "assets/image/bg/bg58.png";
constexpr const char* kTitle = "assets/image/scene/alliance/title/title15.png";
constexpr const char* kClose = "assets/image/button/btn67.png";
// The log box is 420 high around y 1120, so it reaches from 910 to 1330.
constexpr double kLogY = 1120, kLogW = 750, kLogH = 420, kSlideMs = 400;
constexpr double kRankW = 700, kRankH = 1120, kRankListW = 710, kRankListH = 720, kRankRowH = 74;
// Column centres, used for the headings and the row cells alike so that they line up.
constexpr double kRankCols[4] = {-250, -90, 80, 230};

const char* sideColour(int side) { return side == PlaybackFighter::kLeft ? "blue1" : "yellow"; }

// An unlisted position gives an empty string, and the log sentence then simply goes without a
// title.
std::string positionName(int64_t p) {
    switch (p) {
    case 1: return "盟主";
    case 2: return "副盟主";
    case 3: return "精英";
    case 4: return "成员";
    default: return "";
    }
}

std::string num(int64_t v) { return std::to_string(v); }

// Does nothing if the object is already gone. It only makes the object transparent: the object
// stays in its group and must be removed separately.
void fadeOut(Context& c, const std::weak_ptr<engine::DisplayObject>& w, int64_t ms) {
    if (auto o = w.lock(); o && common::isExist(o.get())) {
        engine::TransitionParams p;
        p.time = ms;
        p.set("alpha", 0);
        c.engine.transitions.to(o, p);
    }
}

}  // namespace

// ---------------------------------------------------------------- the view's entry

AllianceFightPlayback* AllianceFightView::createPlaybackScreen(bool isSkip, engine::Group* parent) {
    if (!parent) return nullptr;
    AllianceFightPlayback::Hooks h;
    h.parent = parent;
    h.sceneView = view.get();
    // The hook gives the playback the view's banner without a link to the view itself; the scope
    // wrap ties it to the view's lifetime.
    h.createLineUpBanner = scope.wrap([this]() -> engine::GroupPtr { return createLineUpBanner(); });
    playback_ = AllianceFightPlayback::create(c_, *model_, isSkip, std::move(h));
    // playback_ keeps ownership; the returned pointer is valid until the next call replaces that
    // object or the view drops it.
    return playback_.get();
}

// ---------------------------------------------------------------- building

std::shared_ptr<AllianceFightPlayback> AllianceFightPlayback::create(Context& c, AllianceFightViewModel& model,
                                                                     bool isSkip, Hooks hooks) {
    // It has to live in a shared_ptr, because the callbacks below and in the other methods reach
    // it through weak pointers, several of them from weak_from_this().
    auto p = std::make_shared<AllianceFightPlayback>(c, model);
    p->hooks_ = std::move(hooks);
    engine::Group* parent = p->hooks_.parent;
    auto mask = ui::newMaskLayer(parent, 0.7);
    mask->name = "maskPlayback";
    p->mask_ = mask;
    auto g = ui::newGroup(parent);
    g->name = "gPlayback";
    p->screen_ = g;
    draw::picture(g.get(), kBackground, ui::_MW, ui::_MH, "imgBackground");
    auto arena = ui::newGroup(g.get());
    arena->name = "gArena";
    p->arena_ = arena;
    auto log = ui::newGroup(g.get());
    log->name = "gLog";
    log->x = ui::_MW;
    log->y = kLogY;
    p->log_ = log;
    draw::picture(g.get(), kTitle, ui::_MW, 89, "imgTitle");
    // Needs screen_ and arena_ to be set already, since it returns without drawing if either is
    // missing. It prepares the fight but does not start it; doPlay does that.
    p->showFightAnimation(isSkip);

    // Added after the fight, and after the result panel when there is no fight, so the button lies
    // above them and stays within reach.
    auto close = engine::newImage(g.get(), kClose);
    close->name = "btnPlaybackClose";
    close->x = 680;
    close->y = 60;
    std::weak_ptr<AllianceFightPlayback> self = p;
    c.gFunc->setTap(close, p->scope_.wrap([self] {
        if (auto s = self.lock()) s->close();
    }));
    // The shield over the log's part of the screen.
    auto shield = engine::newRect(g.get(), ui::_MW, 1573, ui::_W, ui::_H);
    shield->name = "isMoved";
    shield->alpha = 0.01;
    // Hidden during the first showing. replay() turns it on, and the closing report in refreshData
    // turns it off, so the log cannot be dragged while a replay is writing to it.
    shield->isVisible = false;
    // Returning true marks the event as handled, which keeps it from the log underneath.
    shield->addEventListener("touch", [](engine::TouchEvent&) { return true; });
    shield->addEventListener("tap", [](engine::TapEvent&) { return true; });
    p->isMoved_ = shield;
    // Must come before doPlay: addRow drops its text while there is no log to hold it.
    p->fightNotice();
    return p;
}

// Null once the screen has been freed or removed. Delayed callbacks ask this before touching
// anything, as the playback object can outlive its screen.
engine::Group* AllianceFightPlayback::screen() const {
    auto g = screen_.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}
engine::Group* AllianceFightPlayback::arena() const {
    auto g = arena_.lock();
    return g && common::isExist(g.get()) ? g.get() : nullptr;
}
engine::Group* AllianceFightPlayback::resultPanel() const {
    auto g = result_.lock();
    // The cast relies on createResultPanel being the place that sets result_, always from a group.
    return g && common::isExist(g.get()) ? static_cast<engine::Group*>(g.get()) : nullptr;
}
engine::Group* AllianceFightPlayback::rankingDialog() const {
    auto g = ranking_.lock();
    return g && common::isExist(g.get()) ? static_cast<engine::Group*>(g.get()) : nullptr;
}
// Sides are numbered 1 and 2 while the array starts at 0; any other side gives null.
PlaybackFighter* AllianceFightPlayback::fighter(int side) const {
    return side == 1 || side == 2 ? fighters_[side - 1].get() : nullptr;
}

// The list is read with indices from 1, so side 1 is the left alliance and side 2 the right one.
const json& AllianceFightPlayback::team(int side) const { return loose::at(model_.d.tFightList, static_cast<size_t>(side)); }
std::string AllianceFightPlayback::teamName(int side) const { return loose::textAt(team(side), 3); }
std::string AllianceFightPlayback::servantName(int64_t servantID) const {
    return loose::str(c_.userModel->env.configRow("servants", servantID), "name");
}
void AllianceFightPlayback::playButton() { screenParts::playButton(c_); }

// There is nothing to play if the other side is marked as having no enemy or if either side is
// below the minimum. With a minimum of 5, teams of 5 and 4 already count as no fight.
bool AllianceFightPlayback::noFight() const {
    const int64_t need = model_.d.minJoinPerNum;
    auto count = [this](int side) { return static_cast<int64_t>(loose::size(af::members(team(side)))); };
    return loose::intAt(team(2), 2) == AllianceFightViewModel::kNoEnemy || count(2) < need || count(1) < need;
}

// Resets the playing state and fills the arena anew. It serves both the first showing and a
// replay, so it must clear whatever an earlier run left behind.
void AllianceFightPlayback::showFightAnimation(bool isSkip) {
    engine::Group* a = arena();
    engine::Group* g = screen();
    if (!a || !g) return;
    isSkip_ = isSkip;
    ended_ = false;
    // The index of the next record to play, back at the first one.
    next_ = 0;
    common::cleanGroups(a, 0);
    ui::newMaskLayer(a, 0.7)->name = "maskArena";
    draw::picture(a, kBackground, ui::_MW, ui::_MH, "imgArenaBackground");
    if (auto frame = draw::picture(a, kTopFrame, ui::_MW, 0, "imgTopFrame")) {
        frame->rotation = 180;
        frame->y = frame->height() / 2;
    }
    // The old fighters are released before the outcome is known, so a screen without a fight holds
    // none.
    fighters_[0].reset();
    fighters_[1].reset();
    noFight_ = noFight();
    if (noFight_) {
        if (hooks_.createLineUpBanner)
            if (auto banner = hooks_.createLineUpBanner()) {
                g->insert(banner);
                banner->name = "gLineUpBanner";
            }
        // Without a fight the result is known at once. The panel goes on the screen rather than
        // the arena, above the line-up banner just inserted, and doPlay later returns early
        // because of noFight_.
        createResultPanel(model_.myIsWin(), true, g);
        return;
    }
    createTeamBanner(1);
    createTeamBanner(2);
    // The fighters are owned by this object and keep the listener, so a strong pointer in it would
    // form a cycle and neither side would be freed.
    auto self = weak_from_this();
    for (int side = 1; side <= 2; ++side) {
        auto f = PlaybackFighter::create(c_, model_, side, isSkip, screen_.lock());
        a->insert(f->group);
        f->eventListener = [self](const PlaybackFighter::Report& r) {
            auto s = self.lock();
            if (!s || !s->screen()) return;
            s->refreshData(r.role, r.phase);
        };
        fighters_[side - 1] = f;
    }
    // Linked after the loop because both fighters have to exist first.
    fighters_[0]->enemyPosition = fighters_[1];
    fighters_[1]->enemyPosition = fighters_[0];
    auto vs = draw::picture(a, "assets/image/bg/yamen/yamen_bg2.png", ui::_MW, 245, "imgVS");
    vs_ = vs;
    if (vs) {
        // When skipping, the picture is made but not shown, as are the team banners.
        vs->isVisible = !isSkip;
        if (!isSkip && c_.animations) {
            BreathingScaleOptions bo;
            bo.showScale = 0.7;
            bo.hideScale = 0.6;
            c_.animations->breathingScale(vs, bo);
        }
    }
}

// Builds one side's name, area number and head count. The banner is built even when it stays
// hidden, because scrollToUserID calls its listener only while the banner exists, and the playing
// of records depends on that call.
void AllianceFightPlayback::createTeamBanner(int side) {
    engine::Group* a = arena();
    if (!a) return;
    const bool left = side == 1;
    const json& t = team(side);
    auto g = ui::newGroup(a);
    g->name = left ? "gBannerLeft" : "gBannerRight";
    // The plate is 370 wide around its centre, so an offset of 187 leaves a gap of 2 on either
    // side of the middle.
    g->x = left ? ui::_MW - 187 : ui::_MW + 187;
    g->y = 65 + 90;
    g->isVisible = !isSkip_;
    guiparts::nine(g.get(), left ? "assets/image/scene/alliance/bg/bg18.png" : "assets/image/scene/alliance/bg/bg17.png",
                   370, 180, 20, 0, 0, guiparts::sizes(c_));
    auto badge = draw::picture(g.get(), left ? "assets/image/image9/image141.png" : "assets/image/image9/image140.png",
                               left ? -45 : 45, -75, "imgArea");
    const double base = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    // The badge gives the number its position, so without it no number is made.
    if (c_.gUI && badge) {
        NumImgOptions no;
        no.num = numText(gfunc::getPlat(loose::numAt(t, 1), base)) + "q";
        no.imgType = left ? 43 : 44;
        no.parent = g.get();
        if (auto n = c_.gUI->createNumImg(no)) {
            n->name = "imgAreaNum";
            n->x = badge->x - n->width() / 2;
            n->y = badge->y;
        }
    }
    draw::picture(g.get(), left ? "assets/image/bg/bg218.png" : "assets/image/bg/bg219.png", 0, -20, "imgPlate");
    AllianceFightView::label(g.get(), teamName(side), 24, left ? "color3" : "blue5", 0, -20)->name = "txtTeamName";
    const size_t n = loose::size(af::members(t));
    auto cap = AllianceFightView::label(g.get(), "参战人数：", 24, nullptr, 0, 25, 1);
    auto count = AllianceFightView::label(g.get(), num(static_cast<int64_t>(n)) + "/" + num(static_cast<int64_t>(n)), 24,
                                          "orange", 0, 25, 0);
    count->name = "txtTeamCount";
    const double w = cap->width() + count->width();
    // Centres the pair around 0. With a caption 100 wide and a count 60 wide, w is 160 and both x
    // values become 20: the caption covers -80 to 20 and the count 20 to 80.
    cap->x = -w / 2 + cap->width();
    count->x = cap->x;
    // scrollToUserID needs the group, the text and the total later, and measures its count against
    // this total.
    banners_[side - 1] = {g, count, n};
}

// Updates one side's count of members left for the member now fighting, then calls the listener.
// If the banner is gone it returns without calling it.
void AllianceFightPlayback::scrollToUserID(int side, int64_t rollID, std::function<void()> listener, bool isSkip,
                                           int isOver) {
    Banner& b = banners_[side - 1];
    auto g = b.group.lock();
    if (!g || !common::isExist(g.get())) return;
    // Positions start at 1, so 0 means that the member was not found.
    size_t index = 0;
    const json& list = af::members(team(side));
    for (size_t i = 1; i <= loose::size(list); ++i)
        if (loose::intAt(loose::at(list, i), 1) == rollID) {
            index = i;
            break;
        }
    const int64_t total = static_cast<int64_t>(b.total);
    // The current fighter counts as still present: the third of 10 gives 10 - 3 + 1 = 8, shown as
    // 8/10. An unknown member gives 11, which the clamp brings back to 10. isOver 1 marks the
    // beaten side and shows 0.
    const int64_t left = isOver == 1 ? 0 : total - static_cast<int64_t>(index) + 1;
    if (auto t = b.count.lock()) t->setText(num(std::clamp<int64_t>(left, 0, total)) + "/" + num(total));
    if (!listener) return;
    // When skipping, the listener runs before this method returns. The loop in doPlay depends on
    // that; a timer would leave it with no work pending.
    if (isSkip) return listener();
    c_.engine.timers.performWithDelay(g, 1, [listener](engine::TimerEvent&) { listener(); });
}

// ---------------------------------------------------------------- playing

void AllianceFightPlayback::doPlay(int kind) {
    // Kept so that replay() can start again with the same kind.
    myType_ = kind;
    // The result panel was already put up by showFightAnimation.
    if (noFight_) return;
    if (!model_.bothIsNormalFight()) {
        if (engine::Group* g = screen(); g && hooks_.createLineUpBanner)
            if (auto banner = hooks_.createLineUpBanner()) g->insert(banner);
        return;
    }
    if (!isSkip_ && c_.gMusic) c_.gMusic->playEffect("start");
    // With animation this starts the first record, and the end of each record then starts the
    // following one through playNext.
    if (!isSkip_) return playNext();
    // Every record, report and the end of the stream before this call returns.
    driving_ = true;
    pending_ = true;
    while (pending_) {
        pending_ = false;
        playNext();
    }
    driving_ = false;
}

// Plays one duel: updates both banners, sets up both fighters and has them enter. next is called
// when the duel is finished.
void AllianceFightPlayback::playRecord(size_t index, std::function<void()> next) {
    // Both fighters receive the same callback. The first call takes the function out and later
    // ones find it empty, so a duel moves the sequence on by one record, not two.
    auto once = std::make_shared<std::function<void()>>(std::move(next));
    auto runNext = [once] {
        if (!*once) return;
        auto f = std::move(*once);
        *once = nullptr;
        // Called after the holder is emptied, so a second call arriving from inside f does
        // nothing.
        f();
    };
    std::weak_ptr<AllianceFightPlayback> self = weak_from_this();
    // start is handed to both banner updates, so that either can begin the duel; this flag makes
    // the second call return.
    auto started = std::make_shared<bool>(false);
    auto start = [self, index, runNext, started] {
        auto s = self.lock();
        // Checked again because start may run on a later tick, when the playback may be gone or
        // the stream replaced by a shorter one.
        if (!s || *started || index >= s->model_.d.tFightStream.size()) return;
        *started = true;
        const af::Duel& duel = s->model_.d.tFightStream[index];
        auto l = s->fighters_[0], r = s->fighters_[1];
        // close() releases the fighters, which ends a start that was still waiting.
        if (!l || !r) return;
        // A fighter that has left and is named again enters anew rather than leave the
        // other waiting for good.
        const bool le = l->init(duel[0], runNext) || l->status != "preFight";
        // init stands before the || so that it runs whatever the status is. Both fighters are set
        // up before either one enters, otherwise the first would enter against an opponent still
        // holding the previous duel.
        const bool re = r->init(duel[1], runNext) || r->status != "preFight";
        if (le) l->changeStatus("preEnter");
        if (re) r->changeStatus("preEnter");
    };
    const af::Duel& duel = model_.d.tFightStream[index];
    // When skipping, this first call can run the whole duel before the right banner is updated.
    // Since its end only raises pending_, the next record cannot start in between.
    scrollToUserID(1, duel[0].userID, start, isSkip_, 0);
    scrollToUserID(2, duel[1].userID, start, isSkip_, 0);
}

// Plays the next record if there is one, otherwise closes the log, sets the final counts and
// brings up the result.
void AllianceFightPlayback::playNext() {
    std::weak_ptr<AllianceFightPlayback> self = weak_from_this();
    const auto& stream = model_.d.tFightStream;
    if (next_ < stream.size()) {
        // Advanced before playing, because the record can finish within the call and must not be
        // played again.
        const size_t index = next_++;
        playRecord(index, [self] {
            auto s = self.lock();
            if (!s) return;
            if (s->driving_)
                s->pending_ = true;
            else
                s->playNext();
        });
        return;
    }
    // Guards the call to back(), which needs at least one record.
    if (stream.empty()) return;
    const af::Duel& last = stream.back();
    const bool leftWin = model_.d.isLeftWin;
    // 1 marks the side that has lost. If the left side wins with its third member of 10 still
    // standing, the banners end at 8/10 on the left and 0 on the right.
    const int leftOver = leftWin ? 0 : 1, rightOver = leftWin ? 1 : 0;
    scrollToUserID(
        1, last[0].userID,
        [self, leftOver, leftWin] {
            auto s = self.lock();
            if (!s) return;
            s->refreshData(nullptr, "allOver", leftOver);
            s->finishPlayback(leftWin ? 1 : 0);
        },
        true, leftOver);
    // Passed as skipping even in an animated fight, so that the ending runs at once. This side
    // gets no listener, since the ending may run only once.
    scrollToUserID(2, last[1].userID, {}, true, rightOver);
}

// Ends the playing; flag is 1 if the left side won. A skipped fight shows the result at once, an
// animated one first fades the fighters and banners out.
void AllianceFightPlayback::finishPlayback(int flag) {
    ended_ = true;
    engine::Group* a = arena();
    if (!a) return;
    if (isSkip_) return createResultPanel(flag, false, a);
    fadeOut(c_, vs_, 1000);
    fadeOut(c_, banners_[0].group, 1000);
    fadeOut(c_, banners_[1].group, 1000);
    if (fighters_[1]) fadeOut(c_, fighters_[1]->group, 1000);
    // The left fighter's fade carries the callback that opens the result panel, so it is started
    // here by itself and not through fadeOut.
    if (!fighters_[0] || !fighters_[0]->group) return;
    engine::TransitionParams p;
    p.time = 1000;
    p.set("alpha", 0);
    std::weak_ptr<AllianceFightPlayback> self = weak_from_this();
    p.onComplete = [self, flag](engine::DisplayObject&) {
        auto s = self.lock();
        // The screen may have been closed during the second of fading; a missing banner shows that
        // the arena's content is gone.
        if (!s || !common::isExist(s->banners_[0].group.lock().get())) return;
        if (engine::Group* a = s->arena()) s->createResultPanel(flag, false, a);
    };
    c_.engine.transitions.to(fighters_[0]->group, p);
}

// ---------------------------------------------------------------- the result panel

void AllianceFightPlayback::createResultPanel(int flag, bool noFight, engine::Group* parent) {
    const bool win = flag == 1;
    const bool noEnemy = loose::intAt(team(2), 2) == AllianceFightViewModel::kNoEnemy;
    const int64_t need = model_.d.minJoinPerNum;
    const bool leftShort = static_cast<int64_t>(loose::size(af::members(team(1)))) < need;
    auto g = ui::newGroup(parent);
    g->name = "gResult";
    result_ = g;
    // Starts one screen height up, outside the visible area; the transition at the end brings y to
    // 0.
    g->y = -ui::_H;
    draw::picture(g.get(), win ? "assets/image/other/ironplate.png" : "assets/image/other/defeated.png", ui::_MW,
                  ui::_MH - 150, "imgPlate");
    const double textY = ui::_MH - 70 + (noFight ? 50 : 0);
    guiparts::nine(g.get(), win ? "assets/image/image9/image136.png" : "assets/image/image9/image134.png", 550, 140, 20,
                   ui::_MW, textY + 25, guiparts::sizes(c_));
    // The first line, the name of the beaten alliance in its own colour.
    auto line1 = ui::newGroup(g.get());
    line1->name = "gResultLine1";
    line1->y = textY;
    // The beaten alliance can be named only if there was one; a win without an enemy has its own
    // sentence below.
    if (win && !noEnemy) {
        auto a = AllianceFightView::label(line1.get(), "恭喜本轮盟战战胜 ", 30, nullptr, 0, 0, 0);
        a->name = "txtResultLine1";
        auto b = AllianceFightView::label(line1.get(), teamName(2), 30, "orange", a->width(), 0, 0);
        b->name = "txtResultName";
        // Shifts the group left by half the joined width: pieces of 200 and 100 start 150 left of
        // the middle.
        line1->x = ui::_MW - (a->width() + b->width()) / 2;
    } else {
        std::string s = win ? "无联盟敢来应战，本轮盟战不战而胜！"
                            : leftShort ? "我方参战人数不足，本轮盟战失败！" : "本轮盟战失败，请大人再接再厉！";
        AllianceFightView::label(line1.get(), s, 30, nullptr, 0, 0)->name = "txtResultLine1";
        line1->x = ui::_MW;
    }
    auto line2 = ui::newGroup(g.get());
    line2->name = "gResultLine2";
    line2->y = textY + 50;
    // A win over a real enemy shows the score held in the enemy's entry. A defeat, or a win with
    // no enemy, shows the one in our own entry.
    const double score = loose::numAt(team(win && !noEnemy ? 2 : 1), 4);
    auto cap = AllianceFightView::label(line2.get(), "盟战分数：", 30, nullptr, 0, 0, 0);
    auto val = AllianceFightView::label(line2.get(), (win ? "+" : "-") + numText(score), 30, win ? "green" : "red",
                                        cap->width(), 0, 0);
    val->name = "txtScore";
    line2->x = ui::_MW - (cap->width() + val->width()) / 2;
    if (auto title = draw::picture(g.get(), win ? "assets/image/tip/tip151.png" : "assets/image/tip/tip24.png", ui::_MW,
                                   ui::_MH - 300, "imgResultTitle");
        title && win && c_.particleDesigner) {
        auto fx = c_.particleDesigner->newEmitter("assets/particle/3.json");
        g->insert(fx);
        fx->x = title->x;
        fx->y = title->y;
    }
    // Without a played fight there is no replay or damage list to offer.
    if (!noFight) {
        std::weak_ptr<AllianceFightPlayback> self = weak_from_this();
        const char* normal = win ? "assets/image/button/btn4.png" : "assets/image/button/btn107.png";
        const char* over = win ? "assets/image/button/btn4_over.png" : "assets/image/button/btn107_over.png";
        struct B {
            const char* name;
            double dx;
            const char* label;
            std::function<void()> fn;
        };
        const B buttons[2] = {
            {"btnReplay", -150, win ? "assets/image/tip/tip146.png" : "assets/image/tip/tip153.png",
             scope_.wrap([self] {
                 if (auto s = self.lock()) s->replay();
             })},
            {"btnRanking", 150, win ? "assets/image/tip/tip147.png" : "assets/image/tip/tip152.png",
             scope_.wrap([self] {
                 if (auto s = self.lock()) {
                     s->playButton();
                     s->showHurtRanking();
                 }
             })}};
        for (const B& b : buttons) {
            auto btn = guiparts::imageButton(g.get(), normal, over, ui::_MW + b.dx, ui::_MH + 40, b.name, b.fn);
            if (!btn) continue;
            // The winning button picture is shown at 0.7 of its size. The caption is a separate
            // picture drawn over it and keeps its full size.
            if (win) btn->xScale = btn->yScale = 0.7;
            draw::picture(g.get(), b.label, ui::_MW + b.dx, ui::_MH + 40, "imgButtonLabel");
        }
    }
    engine::TransitionParams p;
    p.time = static_cast<int64_t>(kSlideMs);
    p.set("y", 0);
    c_.engine.transitions.to(g, p);
}

// Plays the fight again behind a fade to black. The stream in the model is reused, so nothing is
// requested from the server.
void AllianceFightPlayback::replay() {
    playButton();
    engine::Group* view = hooks_.sceneView;
    if (!view || !screen()) return;
    // Blocks the log until the closing report of this replay lifts the shield.
    if (auto m = isMoved_.lock()) m->isVisible = true;
    // Placed on the scene's view rather than inside the playback, whose contents are torn down and
    // rebuilt beneath it.
    auto black = draw::page(view, 1, "rectReplayBlack");
    black->alpha = 0;
    black->addEventListener("touch", [](engine::TouchEvent&) { return true; });
    black->addEventListener("tap", [](engine::TapEvent&) { return true; });
    std::weak_ptr<AllianceFightPlayback> self = weak_from_this();
    std::weak_ptr<engine::Rect> wb = black;
    engine::TransitionParams in;
    in.time = 500;
    in.set("alpha", 1);
    in.onComplete = [self, wb](engine::DisplayObject&) {
        auto s = self.lock();
        auto b = wb.lock();
        // If the playback was closed during the fade, the black page still has to go, as it would
        // otherwise keep swallowing all touches.
        if (!s || !b || !s->screen()) {
            if (b) b->removeSelf();
            return;
        }
        if (auto r = s->result_.lock()) r->removeSelf();
        // The log is emptied and the arena rebuilt while the page is fully black; playing starts
        // once the page has faded out.
        s->fightNotice();
        // A replay is animated even if the first showing was skipped.
        s->showFightAnimation(false);
        engine::TransitionParams out;
        out.time = 500;
        out.delay = 500;
        out.set("alpha", 0);
        out.onComplete = [self](engine::DisplayObject& o) {
            o.removeSelf();
            if (auto s = self.lock(); s && s->screen()) s->doPlay(s->myType_);
        };
        s->c_.engine.transitions.to(b, out);
    };
    c_.engine.transitions.to(black, in);
}

// The screen, its mask and the ranking dialog are separate children of the parent, so each is
// removed by itself. The result panel sits inside the screen and goes with it.
void AllianceFightPlayback::close() {
    playButton();
    if (c_.gMusic) c_.gMusic->playBGM("raid");
    if (auto g = screen_.lock()) g->removeSelf();
    if (auto m = mask_.lock()) m->removeSelf();
    if (auto r = ranking_.lock()) r->removeSelf();
    // Pending starts in playRecord find no fighters after this and stop.
    fighters_[0].reset();
    fighters_[1].reset();
}

// ---------------------------------------------------------------- the log

void AllianceFightPlayback::fightNotice() {
    auto holder = log_.lock();
    if (!holder || !common::isExist(holder.get())) return;
    common::cleanGroups(holder.get(), 0);
    // rows_ holds the log as plain text alongside the drawn rows; refreshData compares its size to
    // see whether a report added anything.
    rows_.clear();
    rowNum_ = 0;
    draw::picture(holder.get(), "assets/image/image9/image126.jpg", 0, 0, "imgLogBackground");
    auto list = draw::verticalList(holder.get(), -kLogW / 2, -kLogH / 2, kLogW, kLogH, 10, 20);
    list->name = "svLog";
    logList_ = list;
    auto content = ui::newGroup(nullptr);
    content->name = "gLogContent";
    list->insert(content);
    logContent_ = content;
    auto opening = ui::newGroup(content.get());
    opening->name = "gLogOpening";
    // Kept hidden until refreshData receives its first report, so the log looks empty before the
    // fight begins.
    opening->isVisible = false;
    opening_ = opening;
    auto start = guiparts::text(opening.get(), "开始战斗...", 24, "blue1");
    start->anchorY = 0;
    start->x = kLogW / 2;
    start->y = 10;
    rows_.push_back("开始战斗...");
    const auto [l, r] = model_.getVsAllianceFightValue();
    const std::string lines[2] = {"联盟【" + teamName(1) + "】进入战场！总战斗力：" + numlib::Y(l) + "，来势汹汹！",
                                  "联盟【" + teamName(2) + "】进入战场！总战斗力：" + numlib::Y(r) + "，毫不逊色！"};
    // The lines go to y 50 and 90. bottom follows the measured end of the last one: if it is 30
    // high, bottom is 120 and the first row starts at 130.
    double y = 50, bottom = y;
    for (const std::string& s : lines) {
        const std::string row = std::to_string(++rowNum_) + ". " + s;
        auto t = guiparts::text(opening.get(), row, 24, "blue1", 720);
        t->anchorX = 0;
        t->anchorY = 0;
        t->x = 20;
        t->y = y;
        rows_.push_back(row);
        bottom = y + t->height();
        y += 40;
    }
    // The opening lines stay hidden until the first row, but their place is kept.
    rowY_ = bottom + 10;
    list->setScrollHeight(rowY_);
}

// Appends a numbered row below the last one and lets the list scroll that far. A log that has been
// removed is left alone, and its count does not advance.
void AllianceFightPlayback::addRow(const std::string& text, const char* colour, double width, double size) {
    auto content = logContent_.lock();
    if (!content || !common::isExist(content.get())) return;
    // The count goes on from the two opening lines, so the first row of the fight is number 3.
    const std::string n = std::to_string(++rowNum_) + ".";
    rows_.push_back(n + " " + text);
    auto row = ui::newGroup(content.get());
    row->name = "gLogRow";
    row->y = rowY_;
    auto nt = guiparts::text(row.get(), n, size, colour);
    nt->anchorX = 0;
    nt->anchorY = 0;
    nt->x = 20;
    auto t = guiparts::text(row.get(), text, size, colour, width);
    t->name = "txtLogRow";
    t->anchorX = 0;
    t->anchorY = 0;
    // The text begins after the measured number, so its wrapped lines stay clear of the number
    // even when it has more digits.
    t->x = 20 + nt->width() + 4;
    // Uses the real height, since long sentences wrap: a row at 130 that is 60 high puts the next
    // one at 200.
    rowY_ += row->height() + 10;
    if (auto list = logList_.lock()) list->setScrollHeight(rowY_);
}

// Turns a fighter's report, or the end of the fight, into log rows and scrolls to the newest.
// lisOver matters only for "allOver", where 0 means that the left side won; role is null in that
// call.
void AllianceFightPlayback::refreshData(const PlaybackFighter* role, const std::string& phase, int lisOver) {
    if (auto o = opening_.lock()) o->isVisible = true;
    const size_t before = rows_.size();
    if (phase == "allOver") {
        const int loser = lisOver == 0 ? 2 : 1, winner = lisOver == 0 ? 1 : 2;
        addRow("联盟【" + teamName(loser) + "】再无可上场门客！遗憾告败！", sideColour(loser), 730, 26);
        addRow("联盟【" + teamName(winner) + "】所向披靡，取得本次盟战胜利！", sideColour(winner), 730, 26);
        if (auto m = isMoved_.lock()) m->isVisible = false;
    } else if (role) {
        const int side = role->iType;
        const PlaybackFighter* other = fighter(side == 1 ? 2 : 1);
        const std::string alliance = "【" + teamName(side) + "】";
        const af::PlanEntry& plan = af::planEntry(model_.planConfig, role->planID());
        std::string s;
        if (phase == "enter") {
            const int64_t b = role->bonus();
            const std::string pos = positionName(role->positionID);
            s = alliance + pos + " " + role->nickName + "派遣 " + servantName(role->servantID) + "出战，";
            if (b != 0) s += pos + "加成 " + num(b) + "%！";
            // Plan 4 is tested first because its sentence is about the opponent, whose remaining
            // strength it gives. Other plans with a value report the fighter's own raised
            // strength, and a value of 0 falls through to the plain sentence.
            if (role->planID() == 4 && plan.value != 0)
                s += "使用" + plan.name + "锦囊，对方战斗力" + num(plan.value) + "%！剩余战斗力：" +
                     num(other ? other->curBlood : 0);
            else if (role->planID() != 0 && plan.value != 0)
                s += "使用" + plan.name + "锦囊，战斗力提升" + num(plan.value) + "%！战斗力：" + num(role->maxBlood);
            else
                s += "战斗力：" + num(role->maxBlood);
        } else if (phase == "preFight") {
            // Only an ambushing fighter with plan 1 has something to report here; for others s
            // stays empty and no row is written.
            if (role->isAmbush && role->planID() == 1)
                s = alliance + role->nickName + "\n使用" + plan.name + "锦囊，派出 " + servantName(role->servantID) +
                    "继续战斗，战斗力：" + num(role->maxBlood);
        } else if (phase == "preOver") {
            s = "大人" + role->nickName + "成功击败大人" + (other ? other->nickName : std::string()) + "，剩余战斗力：" +
                num(role->curBlood) + "，获得" + num(role->comboNum) + "连胜";
        } else if (phase == "over") {
            // The order decides the sentence: a fighter with no strength left is reported as
            // beaten even if it also used plan 7 or reached its winning streak.
            if (role->curBlood <= 0)
                s = alliance + role->nickName + "遗憾退场！";
            else if (role->planID() == 7)
                s = alliance + role->nickName + "死士爆发功成身退而去！";
            else if (role->comboNum >= role->maxComboNum)
                s = alliance + role->nickName + "完成" + num(role->maxComboNum) + "连胜！凯旋归去！";
            else
                s = alliance + role->nickName + "剩余战斗力：" + num(role->curBlood);
        }
        if (!s.empty()) addRow(s, sideColour(side), 690, 24);
    }
    // A report without a row must not move the list, which the player may have scrolled.
    if (rows_.size() == before) return;
    auto list = logList_.lock();
    auto content = logContent_.lock();
    if (!list || !content || content->numChildren() == 0 || !c_.gFunc) return;
    GFunc::ScrollToItemOptions so;
    so.view = list;
    // Rows are appended to the content, so its last child is the newest one.
    so.item = content->children().back();
    if (role && role->isSkip) {
        // When skipping, many rows arrive at once, so the list jumps instead of gliding.
        so.time = 0;
        so.delay = 20;
    }
    c_.gFunc->scrollToItem(so);
}

// ---------------------------------------------------------------- the damage ranking

void AllianceFightPlayback::showHurtRanking() {
    engine::Group* parent = hooks_.parent;
    if (!parent || !common::isExist(parent) || !c_.gUI) return;
    // Removed first, so that repeated taps do not stack dialogs.
    if (auto old = ranking_.lock()) old->removeSelf();
    auto m = draw::maskedPanel(parent, 0.7, "gHurtRanking", "panel");
    ranking_ = m.group;
    if (!allianceFightParts::boxInPopup(c_, scope_, m, kRankW, kRankH)) return;
    draw::picture(m.panel.get(), "assets/image/title/title25.png", 0, -kRankH / 2 + 40, "imgTitle");
    guiparts::nine(m.panel.get(), "assets/image/image9/image27.png", 640, 820, 20, 0, -30, guiparts::sizes(c_));
    const double headY = -kRankH / 2 + 190;
    auto band = engine::newRect(m.panel.get(), 0, headY, 635, 70);
    band->setFillColor(0, 0, 0, 1);
    band->alpha = 0.3;
    const char* heads[4] = {"排名", "玩家昵称", "连胜", "伤害"};
    for (int i = 0; i < 4; ++i) AllianceFightView::label(m.panel.get(), heads[i], 26, "yellow", kRankCols[i], headY);
    draw::picture(m.panel.get(), "assets/image/other/rule.png", 0, headY + 36, "imgRule");
    guiparts::nine(m.panel.get(), "assets/image/image9/image21.png", 640, 130, 20, 0, kRankH / 2 - 110,
                   guiparts::sizes(c_));
    auto content = ui::newGroup(m.panel.get());
    content->name = "gRankContent";
    // The tab handler outlives this call and must not keep the content alive after the dialog is
    // closed.
    std::weak_ptr<engine::Group> weak = content;
    std::vector<ui::Group*> groups;
    const char* names[2] = {"获胜方", "战败方"};
    for (int i = 0; i < 2; ++i) {
        auto g = textTab(m.panel.get(), i == 0 ? "gTabWin" : "gTabLose", i == 0 ? -90 : 90, -kRankH / 2 + 110,
                         "assets/image/button/btn5.png", "assets/image/button/btn5_ove.png", names[i]);
        groups.push_back(g.get());
    }
    // Silences the click sound for the handler's first call. It is shared so that the change lasts
    // from one call to the next.
    auto first = std::make_shared<bool>(true);
    // The tab set is stored on the dialog's group, which ties it to the dialog's life. On a change
    // the handler empties the content and draws the chosen tab from scratch.
    m.group->fields["tabs"] = c_.gUI->widgets.pakTabs(groups, scope_.wrap([this, weak, first](int tab) {
        if (!*first) playButton();
        *first = false;
        auto ct = weak.lock();
        if (!ct || !common::isExist(ct.get())) return;
        common::cleanGroups(ct.get(), 0);
        drawRankTab(*ct, tab);
    }));
    if (c_.animations) c_.animations->popIn(m.panel);
}

void AllianceFightPlayback::drawRankTab(engine::Group& content, int tab) {
    const bool leftWin = model_.d.isLeftWin;
    const bool winners = tab == 1;
    // Finds the side behind the tab: the winners' tab shows side 1 if the left side won and side 2
    // if not, and the losers' tab the reverse.
    const int side = winners == leftWin ? 1 : 2;
    // A copy, because rows may be created while scrolling, after this method has returned; the row
    // callback keeps its own list.
    const std::vector<af::HurtRow> list = model_.d.tHurtRank[static_cast<size_t>(side - 1)];
    RowViewOptions ro;
    ro.width = kRankListW;
    ro.height = kRankListH;
    ro.rowHeight = kRankRowH;
    ro.rowNum = static_cast<int>(list.size());
    ro.bottomPadding = 20;
    // The y of the list's middle: -560 + 230 + 360 = 30, so the list covers -330 to 390, between
    // the headings and the footer.
    ro.y = -kRankH / 2 + 230 + kRankListH / 2;
    Context* c = &c_;
    ro.createItemFunc = [list, c](RowGroup& row) {
        const int64_t place = row.index;
        // Row places start at 1; anything outside the list is left blank.
        if (place < 1 || static_cast<size_t>(place) > list.size()) return;
        const af::HurtRow& r = list[static_cast<size_t>(place - 1)];
        const double y = kRankRowH / 2;
        rankView::strokedPlaceBadge(row, place, "assets/image/bg/bg68.png", kRankCols[0], y);
        static const char* const kTop[3] = {"red", "deepYellow", "green"};
        // The first three places have colours of their own; null afterwards selects the ordinary
        // colours below.
        const char* top = place <= 3 ? kTop[place - 1] : nullptr;
        AllianceFightView::label(&row, r.name, 26, top ? top : "lightWhite", kRankCols[1], y)->name = "txtName";
        auto kills = AllianceFightView::label(&row, std::to_string(r.killNum), 26, top, kRankCols[2], y);
        kills->name = "txtKill";
        if (!top) kills->setFillColor(draw::hexColor("fff1df"));
        AllianceFightView::label(&row, numlib::Y(static_cast<double>(r.totalHurt)), 26, top ? top : "lightWhite",
                                 kRankCols[3], y)
            ->name = "txtHurt";
        draw::picture(&row, "assets/image/other/rule.png", 0, kRankRowH - 2, "imgRowRule");
        (void)c;
    };
    if (auto rv = c_.gUI->boxes.createRowView(ro)) {
        rv->name = "rankList";
        content.insert(rv);
        rv->x = 0;
    }
    // The footer names that tab's alliance.
    const json& t = team(side);
    auto foot = ui::newGroup(&content);
    foot->name = "gRankFooter";
    // The same height as the strip drawn in showHurtRanking, so the text lies on it.
    foot->y = kRankH / 2 - 110;
    auto a = AllianceFightView::label(foot.get(), winners ? "获胜联盟：" : "战败联盟：", 26, nullptr, 0, 0, 0);
    auto b = AllianceFightView::label(foot.get(), model_.areaLabel(loose::numAt(t, 1), loose::textAt(t, 3)), 26, "yellow",
                                      a->width(), 0, 0);
    b->name = "txtFooterName";
    foot->x = -(a->width() + b->width()) / 2;
}

}  // namespace client
