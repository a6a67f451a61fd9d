/*
 * Builds the raid's main screen and keeps it in step with the game clock. createMainView draws the
 * fixed parts and starts a timer; its tick compares the time with the model's day table, refills
 * both status rows and adds the fight entry when a stage is open. When a tick sees a stage close,
 * the timer stops, and confirming the message rebuilds the screen. Pressing the entry sends that
 * stage's request, and the answer replaces the main screen with the stage screen. Screens are held
 * weakly and looked up again before use, since they can be removed at any time.
 */
#include "client/scene/map/raid/raidView.hpp"

#include <cmath>

#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/langRandom.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kWaveTitle = "assets/image/title/title59.png";
constexpr const char* kBossTitle = "assets/image/title/title60.png";
constexpr const char* kRestTitle = "assets/image/title/title82.png";
constexpr double kTitleY = 230, kEntryY = 480, kRowY[2] = {1040, 1090}, kButtonsY = 1220;

// Indices of the day table.
enum : size_t { kDayEnd = 0, kWaveOpen = 2, kWaveClose = 3, kBossOpen = 4, kBossClose = 5 };

}  // namespace

// The opening moment belongs to the window and the closing one does not: with open 100 and close
// 200, 99 is waiting, 100 is open and 200 is over.
int RaidView::windowState(double t, double open, double close) {
    if (t < open) return kWaiting;
    return t < close ? kOpen : kOver;
}

// Once the wave is over the row comes back empty, which blanks the texts on screen; having no
// music, it leaves the current track alone.
RaidView::StatusRow RaidView::waveRow(int state, double t, const std::array<double, 6>& table) {
    StatusRow r;
    if (state == kWaiting) {
        r.tip = "预计来袭时间：";
        r.time = Timelib::format(table[kWaveOpen] - t);
        r.music = "raid";
    } else if (state == kOpen) {
        r.tip = "蒙古军已抵达战场";
        r.tipColour = "green";
        r.music = "raidFight";
    }
    return r;
}

// Depends on the state and on where t lies between the stages, because the boss row stays blank
// until the wave window has closed.
RaidView::StatusRow RaidView::bossRow(int state, double t, const std::array<double, 6>& table,
                                      const std::string& killer) {
    StatusRow r;
    const bool known = !killer.empty();
    // Shared by the open and the closed window: once a killer is known, the name replaces the
    // status text in both.
    auto named = [&r, &killer] {
        r.tip = "击杀者：";
        r.time = killer;
        r.timeColour = "red";
    };
    if (state == kWaiting) {
        // Both bounds are strict, so the countdown starts only after the closing moment of the
        // wave. Before that the row is empty, as the wave row has its own countdown.
        if (table[kWaveClose] < t && t < table[kBossOpen]) {
            r.tip = "预计围剿时间：";
            r.time = Timelib::format(table[kBossOpen] - t);
            r.music = "raid";
        }
    } else if (state == kOpen) {
        r.music = "raidFight";
        if (known) {
            named();
        } else {
            r.tip = "Vostrak已抵达战场";
            r.tipColour = "green";
        }
    } else if (table[kBossClose] < t && t < table[kDayEnd]) {
        // Entry 0 of the table is the end of the day, so the table is not in time order and
        // positions say nothing about which moment is earlier.
        if (known) {
            named();
        } else {
            r.tip = "Vostrak已逃跑";
            r.music = "raid";
        }
    } else {
        r.keep = true;  // the closing second itself
    }
    return r;
}

// The fraction is cut, not rounded, so 12.9 gives 12; the callers add the minutes as a fixed
// \":00\".
std::string RaidView::hourText(const json& hour) { return numText(std::trunc(loose::num(hour, 0))); }

const std::vector<std::string>& RaidView::tauntLines() {
    static const std::vector<std::string> lines = {
        "尔等鼠辈，也敢挡我铁骑！", "今日便叫你们血染城头！", "我大军压境，还不速速投降！",
        "区区门客，不堪一击。",     "谁敢上前与我一战！",     "城破之日，就在今朝。"};
    return lines;
}

RaidView::RaidView(Context& c) : c_(c) {}

RaidView::~RaidView() = default;

double RaidView::now() const { return c_.timelib->getCurTime(); }

void RaidView::playEffect(const char* name) {
    if (c_.gMusic) c_.gMusic->playEffect(name);
}

void RaidView::playButton() { playEffect("button"); }

void RaidView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    leaveStage();
    // A fresh model every visit: the scene object outlives it.
    model_ = screenParts::modelFor<RaidViewModel>(c_, kName);
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    // Handles from an earlier visit are dropped here, so createMainView finds no old screen or
    // timer to take down.
    timer_.reset();
    main_.reset();
    content_.reset();
    createMainView();
}

// A live pointer is not enough: a group taken off the display can still be held elsewhere, so its
// existence is checked too. Null means there is no main screen.
engine::Group* RaidView::mainView() const {
    auto m = main_.lock();
    return m && common::isExist(m.get()) ? m.get() : nullptr;
}

engine::Group* RaidView::fightEntry() const {
    auto m = entry_.lock();
    return m && common::isExist(m.get()) ? m.get() : nullptr;
}

engine::Group* RaidView::contentScreen() const {
    auto m = content_.lock();
    return m && common::isExist(m.get()) ? m.get() : nullptr;
}

// Stores a weak reference only; whoever builds the screen must put it into the display tree to
// keep it.
void RaidView::setContentScreen(const std::shared_ptr<engine::Group>& screen) { content_ = screen; }

// Can be called with no timer running, which the teardown paths rely on.
void RaidView::cancelTimer() {
    if (timer_) c_.engine.timers.cancel(timer_);
    timer_.reset();
}

// The timer stops first, so no tick is left to work on a removed screen. Clearing the entry lets
// the next main screen create its own.
void RaidView::removeMainView() {
    cancelTimer();
    if (auto m = main_.lock()) m->removeSelf();
    main_.reset();
    entry_.reset();
    entryKind_ = 0;
}

void RaidView::addFlags(engine::Group& g) {
    if (!c_.gUI || !c_.gUI->effects) return;
    const double xs[2] = {100, ui::_W - 100};
    for (int i = 0; i < 2; ++i) {
        auto flag = guiparts::loopEffect(c_.gUI->effects.get(), &g, "flag_1", kFlagCycleMs, xs[i], 330);
        auto* sprite = dynamic_cast<engine::Sprite*>(flag.get());
        if (!sprite) continue;
        sprite->name = i == 0 ? "flag1" : "flag2";
        // The second flag starts at a random frame, so that the two do not wave in step.
        if (i == 1 && c_.langRandom && sprite->numFrames() > 0)
            sprite->setFrame(static_cast<int>(c_.langRandom->random(static_cast<double>(sprite->numFrames()))));
    }
}

// Also the way back from a stage screen: it leaves the stage and removes the content screen and
// any old main screen before building anew.
void RaidView::createMainView() {
    if (!view) return;
    leaveStage();
    if (auto content = content_.lock()) content->removeSelf();
    content_.reset();
    removeMainView();
    // With no earlier state, the first tick cannot take an already open stage for one that has
    // just opened, nor a finished one for one that has just ended.
    prevWave_.reset();
    prevBoss_.reset();

    auto g = ui::newGroup(view.get());
    g->name = "raidMain";
    main_ = g;
    const double t = now();
    const auto table = model_->getStartOverTimeTable();

    draw::picture(g.get(), "assets/image/bg/bg107.jpg", ui::_MW, ui::_MH, "imgBattlefield");
    // Lies over the battlefield picture; createFightEntry hides it to uncover the battlefield.
    calm_ = draw::picture(g.get(), "assets/image/bg/bg131.jpg", ui::_MW, ui::_MH, "imgCalm");
    addFlags(*g);
    draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, 80, "imgFrameTop");
    auto bottom = draw::picture(g.get(), "assets/image/bg/bg58.png", ui::_MW, ui::_H - 80, "imgFrameBottom");
    bottom->yScale = -1;

    // While a stage is open no title is drawn here, because createFightEntry brings its own to the
    // same place.
    const char* title = nullptr;
    if (t < table[kWaveOpen]) title = kWaveTitle;
    else if ((table[kWaveClose] < t && t < table[kBossOpen]) || (table[kBossClose] < t && t < table[kDayEnd]))
        title = kRestTitle;
    if (title) draw::picture(g.get(), title, ui::_MW, kTitleY, "imgTitle");

    // The timetable.
    const cfg::Table& raid = c_.serverData->table("raid");
    auto line = [&](const std::string& s, double y, const char* colour, double size, const char* name) {
        auto txt = guiparts::text(g.get(), s, size, colour);
        txt->name = name;
        txt->x = ui::_MW;
        txt->y = y;
    };
    // Row 1 of the raid table holds the wave's hours and row 2 the boss's.
    auto hours = [&](size_t stage) {
        const json& row = loose::at(raid, stage);
        return hourText(loose::get(row, "pStart")) + ":00 - " + hourText(loose::get(row, "pEnd")) + ":00";
    };
    line("蒙古军来袭", 800, "yellow", 28, "txtWaveName");
    line("袭击时间：每日" + hours(1), 840, nullptr, 24, "txtWaveHours");
    line("围剿Vostrak", 900, "yellow", 28, "txtBossName");
    line("围剿时间：每日" + hours(2), 940, nullptr, 24, "txtBossHours");

    draw::picture(g.get(), "assets/image/bg/bg140.png", ui::_MW, (kRowY[0] + kRowY[1]) / 2, "imgRowPlate");
    // The rows start empty and are filled by applyRow. Index 0 is the wave and 1 the boss, which
    // tick must match.
    for (int i = 0; i < 2; ++i) {
        auto row = ui::newGroup(g.get());
        row->name = i == 0 ? "gWaveRow" : "gBossRow";
        row->y = kRowY[i];
        auto tip = guiparts::text(row.get(), "", 24);
        tip->name = "txtTip";
        // Anchored at the left edge, since applyRow places both texts by their left edges.
        tip->anchorX = 0;
        auto time = guiparts::text(row.get(), "", 24);
        time->name = "txtTime";
        time->anchorX = 0;
        rowTip_[i] = tip;
        rowTime_[i] = time;
    }

    // Drops a name left from an earlier fight; otherwise bossRow would show it as the killer as
    // soon as the boss window opens. Must happen before the first tick.
    if (t < table[kBossOpen]) model_->d.bossKiller.name.clear();

    auto rankBtn = [this] {
        playButton();
        // The dialog opens from the answer, not from the press, so the rank data has been
        // requested first.
        model_->reqRank(scope.wrap([this](const json&) { createRankDialog(); }));
    };
    auto shopBtn = [this] {
        playButton();
        createExchangeDialog();
    };
    {
        CommonButtonOptions o;
        o.text = "排行榜";
        o.parent = g.get();
        o.onRelease = scope.wrap([rankBtn](engine::TouchEvent&) { rankBtn(); });
        draw::placeButton(c_.gUI->createCommonButton(o), "btnRank", 200, kButtonsY);
        // The same options serve the second button; only the text and the handler change, and the
        // parent stays.
        o.text = "积分兑换";
        o.onRelease = scope.wrap([shopBtn](engine::TouchEvent&) { shopBtn(); });
        draw::placeButton(c_.gUI->createCommonButton(o), "btnShop", ui::_W - 200, kButtonsY);
    }
    guiparts::imageButton(g.get(), "assets/image/button/btn67.png", "assets/image/button/btn67.png", ui::_W - 60, 60,
                          "btnBack", scope.wrap([this] {
                              playButton();
                              c_.gUI->bars.homeORmap();
                          }));

    // Run once by hand, since the timer first fires after a full second and the rows would stay
    // blank until then. The row texts must exist by now.
    tick();
    std::weak_ptr<engine::Group> weak = g;
    timer_ = c_.engine.timers.performWithDelay(
        g, kTickMs,
        scope.wrap([this, weak](engine::TimerEvent&) {
            // The callback checks its own group, so a timer that outlives its screen cancels
            // itself.
            auto m = weak.lock();
            if (!m || !common::isExist(m.get())) {
                cancelTimer();
                return;
            }
            tick();
        }),
        0);
    showRankAward();
}

void RaidView::showRankAward() {
    if (loose::size(model_->d.bossAward) == 0) return;
    // The split must be taken before the award is emptied. Emptying it makes the popup appear
    // once, although createMainView can run many times with the same model.
    const RaidViewModel::AwardSplit split = RaidViewModel::getIntergralNunInReward(model_->d.bossAward);
    model_->d.bossAward = json::array();
    RaidResultOptions o;
    o.index = 4;
    o.nPoint = split.points;
    o.tAward = split.rest;
    createResultPopup(std::move(o));
}

void RaidView::applyRow(int row, const StatusRow& s) {
    if (s.keep) return;
    auto tip = rowTip_[row].lock();
    auto time = rowTime_[row].lock();
    if (!tip || !time) return;
    auto paint = [](engine::Text& txt, const char* colour) {
        // No colour means white, which also resets a text that was green or red on the tick
        // before.
        const engine::Color* c = GColor::getColor(colour ? colour : "white");
        if (c) txt.setFillColor(*c);
    };
    tip->setText(s.tip);
    paint(*tip, s.tipColour);
    time->setText(s.time);
    paint(*time, s.timeColour);
    // Centres tip and time as one line: widths 120 and 80 put the tip 100 left of the middle and
    // the time 20 right of it.
    const double w = tip->width() + time->width();
    tip->x = ui::_MW - w / 2;
    time->x = tip->x + tip->width();
    if (s.music && c_.gMusic) c_.gMusic->rePlayBGM(s.music);
}

// Each step compares the fresh states with those of the last tick, so prevWave_ and prevBoss_ may
// be overwritten only after the entry and the end checks have read them.
void RaidView::tick() {
    if (!mainView()) return;
    const double t = now();
    const auto table = model_->getStartOverTimeTable();
    const int boss = windowState(t, table[kBossOpen], table[kBossClose]);
    const int wave = windowState(t, table[kWaveOpen], table[kWaveClose]);
    applyRow(1, bossRow(boss, t, table, model_->d.bossKiller.name));
    applyRow(0, waveRow(wave, t, table));

    // An existing entry is kept, so this happens once per main screen. The boss takes precedence
    // if both windows are open.
    if (!fightEntry()) {
        int kind = 0;
        std::optional<int> before;
        if (boss == kOpen) {
            kind = 2;
            before = prevBoss_;
        } else if (wave == kOpen) {
            kind = 1;
            before = prevWave_;
        }
        if (kind != 0) {
            createFightEntry(kind);
            // Fade and toast are for an opening that happened while the screen was up. On the
            // first tick the earlier state is empty, which never equals kWaiting, so the entry
            // simply appears.
            if (before == kWaiting) {
                if (auto en = entry_.lock()) {
                    en->alpha = 0;
                    engine::TransitionParams p;
                    p.time = kEntryFadeMs;
                    p.set("alpha", 1);
                    c_.engine.transitions.to(en, std::move(p));
                }
                c_.gUI->toast(kind == 2 ? "Vostrak来袭！" : "蒙古军团来袭！");
            }
        }
    }

    // True for a single tick, the one on which the state goes from open to over.
    const bool bossEnded = prevBoss_ == kOpen && boss == kOver;
    const bool waveEnded = prevWave_ == kOpen && wave == kOver;
    prevBoss_ = boss;
    prevWave_ = wave;
    if (bossEnded) endOfWindow(kBossEnded);
    else if (waveEnded) endOfWindow(kWaveEnded);
}

void RaidView::endOfWindow(const char* text) {
    // Without this the ticks would go on behind the message; createMainView starts a new timer
    // after the player confirms.
    cancelTimer();
    TextOptionOptions o;
    o.texts = {text};
    o.showType = 2;
    o.okListener = scope.wrap([this] { createMainView(); });
    c_.gUI->showTextOption(o);
}

void RaidView::createFightEntry(int kind) {
    auto* g = mainView();
    if (!g) return;
    if (auto calm = calm_.lock()) calm->isVisible = false;
    auto en = ui::newGroup(g);
    en->name = "gFightEntry";
    entry_ = en;
    entryKind_ = kind;
    const double t = now();
    const auto table = model_->getStartOverTimeTable();
    draw::picture(en.get(), "assets/image/bg/raid/raid2.png", ui::_MW, kEntryY, "imgEntryGround");
    // The time is read afresh here, and the pause between the two stages overrides the title of
    // the given kind.
    const bool resting = table[kWaveClose] < t && t < table[kBossOpen];
    draw::picture(en.get(), resting ? kRestTitle : (kind == 1 ? kWaveTitle : kBossTitle), ui::_MW, kTitleY,
                  "imgEntryTitle");
    draw::picture(en.get(), kind == 1 ? "assets/image/bg/raid/raid4.png" : "assets/image/bg/raid/raid3.png", ui::_MW,
                  kEntryY, "imgEnemy");
    auto btn = guiparts::imageButton(en.get(), "assets/image/button/btn35.png", "assets/image/button/btn35.png", ui::_MW,
                                     ui::_MH, "btnFightEntry", scope.wrap([this, kind] { pressEntry(kind); }));
    if (btn && c_.animations) {
        BreathingScaleOptions b;
        b.showScale = 1;
        b.hideScale = 0.9;
        b.time = kBreathMs;
        c_.animations->breathingScale(btn, b);
    }
}

// The main screen stays up until the answer arrives and is removed only then, just before the
// stage screen is built.
void RaidView::pressEntry(int kind) {
    if (c_.gMusic) c_.gMusic->rePlayBGM("raidFight");
    playButton();
    if (kind == 1) {
        model_->reqIntoCrops(scope.wrap([this](const json&) {
            removeMainView();
            const int64_t count = model_->legionCount();
            // Caps the wave at the number of legions: wave 31 of 30 is treated as 30.
            const int64_t w = std::min(model_->d.intoCropsData.wave, count);
            createCropsView(model_->getNotCombat(RaidViewModel::kWaveView, w).front());
        }));
    } else {
        model_->reqBoss(scope.wrap([this](const json&) {
            removeMainView();
            createBossView(model_->getNotCombat(RaidViewModel::kBossView).front());
        }));
    }
}

}  // namespace client
