// The battle overlay's scene and frame: opening it from the hall, the phase view chosen
// once, the rule and award buttons, the bottom line, the notice strip and closing.
#include "client/scene/map/allianceBattle/allianceFightView.hpp"

#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/allianceBattle/allianceFightPlayback.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/multiText.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kBottomStrip = "assets/image/scene/alliance/bg/bg9.png";
constexpr const char* kAward = "assets/image/button/btn97.png";
constexpr const char* kAwardOver = "assets/image/button/btn97_over.png";
constexpr const char* kClose = "assets/image/button/btn67.png";
// Base line of the bottom strip; the texts on it are placed relative to this value.
constexpr double kBottomY = 1090;

// Where the hall's handed-over model lands while create reads it.
std::shared_ptr<AllianceViewModel>* gHandOverSlot = nullptr;

}  // namespace

std::shared_ptr<engine::Text> AllianceFightView::label(engine::Group* g, const std::string& s, double size,
                                                       const char* colour, double x, double y, double anchorX) {
    auto t = guiparts::text(g, s, size, colour);
    t->anchorX = anchorX;
    t->x = x;
    t->y = y;
    return t;
}

// The cast is unchecked, so pass only weak pointers that were set from groups. The result is a
// plain pointer without ownership: fetch it again in a later callback instead of storing it.
engine::Group* AllianceFightView::alive(const std::weak_ptr<engine::DisplayObject>& g) {
    auto o = g.lock();
    return o && common::isExist(o.get()) ? static_cast<engine::Group*>(o.get()) : nullptr;
}

// A scene function takes and returns nothing, so the model travels through gHandOverSlot, which
// create sets around the call. Called at another time, the function does nothing. It holds the
// model alive for as long as it exists itself.
std::function<void()> AllianceFightView::handOver(std::shared_ptr<AllianceViewModel> hallModel) {
    return [hallModel] {
        if (gHandOverSlot) *gHandOverSlot = hallModel;
    };
}

// The key allianceModel is used twice: the param carries just the hall's scene name, the function
// delivers the model object. An empty refreshExp is not passed on.
void AllianceFightView::open(Context& c, std::shared_ptr<AllianceViewModel> hallModel, std::function<void()> refreshExp) {
    engine::SceneOptions o;
    o.params["allianceModel"] = AllianceFightViewModel::kHallScene;
    o.functions["allianceModel"] = handOver(std::move(hallModel));
    if (refreshExp) o.functions["refreshExp"] = std::move(refreshExp);
    c.gFunc->gotoScene(kName, std::move(o));
}

AllianceFightView::AllianceFightView(Context& c)
    : c_(c), model_(screenParts::modelFor<AllianceFightViewModel>(c, kName)) {}

void AllianceFightView::playButton() { screenParts::playButton(c_); }
void AllianceFightView::toast(const std::string& text) {
    if (c_.gUI) c_.gUI->toast(text);
}

std::string AllianceFightView::servantName(int64_t servantID) const {
    return loose::str(c_.userModel->env.configRow("servants", servantID), "name");
}

engine::Group* AllianceFightView::overlay() const { return alive(overlay_); }

RecordPanel* AllianceFightView::record() const {
    auto r = record_.lock();
    return r && common::isExist(r.get()) ? r.get() : nullptr;
}

// The hall model is looked for in a fixed order: the handed-over one, the one of the scene below,
// the one from getModel, and last a new one. After that it is not null.
void AllianceFightView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json params = screenParts::paramsOf(e);
    if (e.functions) {
        if (auto it = e.functions->find("allianceModel"); it != e.functions->end() && it->second) {
            std::shared_ptr<AllianceViewModel> hall;
            // The slot points at a local variable, so it must be cleared straight after the call;
            // a later call of the function would otherwise write to a variable that is gone.
            gHandOverSlot = &hall;
            it->second();
            gHandOverSlot = nullptr;
            if (hall) model_->d.allianceModel = std::move(hall);
        }
        if (auto it = e.functions->find("refreshExp"); it != e.functions->end()) model_->refreshExp = it->second;
    }
    if (!model_->d.allianceModel)
        // Opened over the hall without a hand-over: the hall's own model.
        if (auto* below = dynamic_cast<AllianceView*>(c_.engine.scenes->loaded(e.parentName)))
            model_->d.allianceModel = below->modelPtr();
    if (!model_->d.allianceModel) {
        // Not over the hall: the hall's model as the enter loads it.
        model_->d.allianceModel =
            std::dynamic_pointer_cast<AllianceViewModel>(c_.gFunc->getModel(AllianceFightViewModel::kHallScene));
        if (!model_->d.allianceModel) model_->d.allianceModel = std::make_shared<AllianceViewModel>(c_);
    }
    // Needs the hall model, whose level stands in when the reply has none, and must precede
    // createView, which draws the notices, power and award state it stores.
    model_->mappingEnter(loose::get(params, "enterData"));
    createView();
}

// Builds from back to front: dimming layer, phase view, then the frame over it. The members keep
// weak pointers only; the display tree owns the objects.
engine::Group* AllianceFightView::createView() {
    auto dim = ui::newMaskLayer(view.get(), 0.6);
    dim->name = "maskFight";
    dim_ = dim;
    auto g = ui::newGroup(view.get());
    g->name = "gFightOverlay";
    overlay_ = g;

    // At exactly getPreOverTime the preparation view is still chosen, as the comparison is strict.
    if (model_->now() > model_->getPreOverTime())
        createBattleDayView(g.get());
    else
        createPrepareView(g.get());

    auto strip = engine::newImage(g.get(), kBottomStrip);
    strip->name = "imgBottomStrip";
    strip->x = ui::_MW;
    strip->y = kBottomY;
    if (c_.gUI)
        if (auto rule = c_.gUI->vip.createRuleBtn(kRuleSet)) {
            g->insert(rule);
            rule->name = "btnRule";
            rule->x = 60;
            rule->y = 130;
        }

    // The three texts start empty and are filled by drawBottomLine, which also rewrites them
    // later, so their wording is kept in one place.
    auto total = label(g.get(), "", 24, "orange", 40, kBottomY - 20, 0);
    total->name = "txtTotalPower";
    txtTotal_ = total;
    auto servant = label(g.get(), "", 24, "orange", 40, kBottomY + 15, 0);
    servant->name = "txtServant";
    txtServant_ = servant;
    auto power = label(g.get(), "", 24, "orange", 400, kBottomY + 15, 0);
    power->name = "txtServantPower";
    txtPower_ = power;
    drawBottomLine();
    drawAwardButton(*g);

    // The notice strip.
    if (c_.gUI) {
        RecordOptions ro;
        ro.initData = model_->d.tNotice;
        ro.contentSpanY = -60;
        // The item counts as the top strip only when a width was passed and the list is expanded;
        // createNoticeItem then returns an empty item.
        ro.createItem = scope.wrap([this](const json& row, std::optional<double> width, std::optional<bool> expanded) {
            // The widget asks for the top strip with a width.
            return createNoticeItem(row, width, width.has_value() && expanded.value_or(false));
        });
        ro.checkMoreFunc = scope.wrap([this](std::function<void(const json&)> done) {
            // The panel is looked up again when the reply comes, since it may be gone by then, and
            // is brought to the front before the new list is passed on.
            model_->reqGetNotice(scope.wrap([this, done](const json& list) {
                if (auto* r = record()) r->toFront();
                if (done) done(list);
            }));
        });
        if (auto rec = c_.gUI->smallDialogs.createRecord(ro)) {
            g->insert(rec);
            record_ = rec;
        }
    }

    guiparts::imageButton(g.get(), kClose, kClose, ui::_W - 50, 60, "btnClose", [this] {
        playButton();
        // colseFun ends this scene; keep what runs after it.
        auto refresh = model_->refreshExp;
        colseFun();
        if (refresh) refresh();
    });
    return g.get();
}

// A servant ID of 0 means the player has sent nobody, shown as "无" with power "0". Each text is
// locked first, so one that no longer exists is skipped.
void AllianceFightView::drawBottomLine() {
    const auto& d = model_->d;
    if (auto t = txtTotal_.lock()) t->setText("参战总战斗力：" + numlib::Y(d.myAllianceTotalFightValue));
    const bool has = d.myJoinServantID > 0;
    if (auto t = txtServant_.lock()) t->setText("门客：" + (has ? servantName(d.myJoinServantID) : std::string("无")));
    if (auto t = txtPower_.lock()) t->setText("战斗力：" + (has ? numlib::Y(d.myJoinServantFightValue) : std::string("0")));
}

// The button depends on isShowAward alone; the countdown beneath it appears only inside the claim
// window.
void AllianceFightView::drawAwardButton(engine::Group& g) {
    if (model_->isShowAward() != 1) return;
    guiparts::imageButton(&g, kAward, kAwardOver, ui::_W - 80, 250, "btnAward", [this] {
        playButton();
        // The panel opens from the reply, not from the press, because reqPersonAward first stores
        // the award state and list in the model.
        model_->reqPersonAward(scope.wrap([this](const json&) { showAwardPanel(overlay()); }));
    });
    const double a = loose::numAt(model_->d.awardGetInfo, 1);
    // The window starts at the award time and is shortened by calcResultTime. Taking an award time
    // of 10000, a kClaimWindow of 3600 and a calcResultTime of 600, it ends at 13000, and at 12000
    // the countdown starts from 1000.
    const double end = a + AllianceFightViewModel::kClaimWindow - model_->d.calcResultTime;
    const double t = model_->now();
    if (t < a || t > end) return;
    auto count = label(&g, "", 22, "yellow3", ui::_W - 80, 310);
    count->name = "txtAwardTime";
    gfunc::CountdownOptions co;
    co.txtObj = count;
    co.iCountSeconds = end - t;
    gfunc::displayCountdown(c_.engine.timers, co);
}

void AllianceFightView::refreshMySend() {
    // The strip may be gone or have no refreshTopMsg set; the bottom line is redrawn in either
    // case.
    if (auto* r = record(); r && r->refreshTopMsg) r->refreshTopMsg(loose::at(model_->d.tNotice, 1), false);
    drawBottomLine();
}

void AllianceFightView::colseFun() {
    if (auto g = overlay_.lock()) g->removeSelf();
    if (auto d = dim_.lock()) d->removeSelf();
    c_.engine.scenes->hideOverlay();
}

// Reads each side by position: 1 area, 2 alliance ID, 3 name, 5 total power. The parts are laid
// out from the given width, or kNoticeWidth without one.
RecordItem AllianceFightView::createNoticeItem(const json& row, std::optional<double> width, bool isTop) {
    RecordItem item;
    if (isTop) return item;
    const double w = width.value_or(kNoticeWidth);
    const json& winner = loose::at(row, 1);
    const json& loser = loose::at(row, 2);
    // Made without a parent; it is handed back through item.display for the strip to place.
    auto g = ui::newGroup(nullptr);
    g->name = "gNotice";
    auto line1 = label(g.get(), model_->areaLabel(loose::numAt(winner, 1), loose::textAt(winner, 3)), 24, "orange", 0, 0, 0);
    line1->anchorY = 0;
    line1->name = "txtWinner";
    const double wp = loose::numAt(winner, 5), lp = loose::numAt(loser, 5);
    ui::MultiTextOptions mo;
    // A winner with less power than the loser gets "逆袭", otherwise "战胜": 900 against 1200 is the
    // former, equal powers the latter.
    mo.texts = {ui::MultiTextRun("总战斗力 " + numlib::Y(wp) + (wp < lp ? "，逆袭" : "，战胜") + "了" +
                                 model_->areaLabel(loose::numAt(loser, 1), loose::textAt(loser, 3)) + " 所有门客")};
    mo.size = 22;
    mo.width = w;
    if (const engine::Color* c = GColor::getColor("lightWhite")) mo.defaultColor = *c;
    auto multi = c_.ui ? ui::newMultiText(mo, c_.ui->multiTextDefaults) : ui::newMultiText(mo);
    if (multi) {
        g->insert(multi);
        multi->name = "txtNoticeLine";
        multi->y = 34;
        item.txtMultiInfo = multi;
    }
    if (c_.gUI) {
        CommonButtonOptions bo;
        bo.text = "战斗回放";
        bo.width = 150;
        bo.height = 56;
        bo.size = 24;
        bo.parent = g.get();
        // The keys are copied into the handler because row is only a reference and need not exist
        // any more when the button is pressed.
        const AllianceFightViewModel::PlaybackKeys keys{loose::intAt(winner, 2), loose::numAt(winner, 1),
                                                        loose::intAt(loser, 2), loose::numAt(loser, 1)};
        bo.onRelease = scope.wrap([this, keys](engine::TouchEvent&) {
            playButton();
            model_->reqFightPlayback(keys, scope.wrap([this](const json&) {
                // The request has already worked out the duels when this runs, so the screen can
                // start at once. If no screen could be built, playback is skipped.
                if (auto* p = createPlaybackScreen(true, overlay())) p->doPlay(0);
                // The playback brings its own dimming.
                if (auto d = dim_.lock()) {
                    // The layer fades out first and is removed when the transition completes, not
                    // at once.
                    engine::TransitionParams p;
                    p.set("alpha", 0);
                    p.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
                    c_.engine.transitions.to(d, p);
                }
            }));
        });
        if (auto btn = c_.gUI->createCommonButton(bo)) {
            btn->name = "btnPlayback";
            btn->x = w - 80;
            btn->y = 20;
            item.btn = btn;
        }
    }
    item.display = g;
    return item;
}

}  // namespace client
