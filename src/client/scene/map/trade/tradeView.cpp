/*
 * Runs the trade screen: a fixed frame on top, a route layer with houses and a boat beneath it,
 * and a city dialog from which a trade is started. Entering feeds the server's data to the model
 * before anything is drawn, since the drawing reads the current city from it. A trade goes from
 * the dialog to a request, then to the battle show, and a win ends in a boat move and redrawn
 * houses. Display objects are held by handles that can turn up empty, so they are checked before
 * use.
 */
#include "client/scene/map/trade/tradeView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using tradeview::alive;
using tradeview::setText;

namespace {

constexpr const char* kBand = "assets/image/scene/trade/bg/band.png";
constexpr const char* kTitle = "assets/image/scene/trade/title/title1.png";
constexpr const char* kValueBox = "assets/image/scene/trade/box/box2.png";
constexpr const char* kBrainsIcon = "assets/image/scene/trade/other/brains.png";
constexpr const char* kSilverIcon = "assets/image/res/2.png";
constexpr const char* kRankButton = "assets/image/scene/trade/btn/rank.png";
constexpr const char* kBackButton = "assets/image/button/btn118.png";
constexpr const char* kOneKeyButton = "assets/image/scene/trade/btn/oneKey.png";
constexpr const char* kCityBoxLight = "assets/image/scene/trade/other/light.png";
// Dialog contents are placed from the box centre, so its edges lie at 360 to either side and 260
// above and below.
constexpr double kTopBarY = 150, kCityBoxW = 720, kCityBoxH = 520;

}  // namespace

// Takes the model found under the screen's name; if there is none, or it has another type, the
// view makes its own, so model_ is not null afterwards.
TradeView::TradeView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<TradeViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<TradeViewModel>(c);
}

// These accessors return a raw pointer for immediate use, or null when the object is gone; do not
// store the result across callbacks.
engine::Group* TradeView::route() const { return alive(route_); }
engine::Group* TradeView::houses() const { return alive(houses_); }
engine::Sprite* TradeView::boat() const { return alive(boat_); }
engine::Group* TradeView::battleShow() const { return alive(show_); }
engine::DisplayObject* TradeView::beam() const { return alive(beam_); }
// Side 1 is the left pan; any other value gives the right one.
engine::Group* TradeView::pan(int side) const { return alive(side == 1 ? panL_ : panR_); }
engine::Group* TradeView::cityDialog() const { return alive(cityDialog_); }
engine::Group* TradeView::oneKeyDialog() const { return alive(oneKey_); }
engine::DisplayObject* TradeView::moveMask() const { return alive(moveMask_); }

void TradeView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

void TradeView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Missing or non-object parameters become an empty object, so the lookup of enterData has
    // something to search.
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    model_->mappingEnter(loose::get(params, "enterData"));
    createMainView();
    if (c_.gMusic) c_.gMusic->rePlayBGM("raid");
}

// Creates the layers, then places and fills them. The three calls at the end come last because
// they work on the handles set here; refreshHouse, for one, returns early without houses_.
void TradeView::createMainView() {
    screenCity_ = model_->d.curMap;
    buildFrame();
    // The route layer: under the frame, moved by code only.
    auto layer = engine::newGroup(view.get());
    layer->name = "gRoute";
    // The frame was created first, so the route has to be sent behind it explicitly.
    layer->toBack();
    route_ = layer;
    for (int i = 0; i < 2; ++i) {
        auto bg = engine::newImage(layer.get(), "assets/image/scene/trade/bg/bg1.jpg", engine::BaseDir::Resource, 750,
                                   TradeViewModel::kBlockHeight);
        bg->name = "imgRouteBg" + std::to_string(i + 1);
        bg->x = ui::_MW;
        bg_[i] = bg;
    }
    auto harbour =
        engine::newImage(layer.get(), "assets/image/scene/trade/bg/bg3.jpg", engine::BaseDir::Resource, 750, 437);
    harbour->name = "imgHarbour";
    harbour->x = ui::_MW;
    harbour->y = 1552;
    harbour_ = harbour;
    auto g = engine::newGroup(layer.get());
    g->name = "gHouses";
    houses_ = g;

    std::vector<engine::SheetFrame> frames;
    for (const auto& f : TradeViewModel::getBoatSheetInfo()) frames.push_back({f.x, f.y, f.width, f.height});
    auto sheet = engine::newImageSheet(TradeViewModel::kBoatSheet, engine::BaseDir::Resource, std::move(frames),
                                       TradeViewModel::kBoatSheetWidth, TradeViewModel::kBoatSheetHeight);
    std::vector<engine::SpriteSequence> seqs;
    // Frames and sequences are built from the same list in the same order. Each sequence holds a
    // single frame, numbered from 1, so selecting a sequence by name picks one picture of the
    // boat.
    int n = 1;
    for (const auto& f : TradeViewModel::getBoatSheetInfo()) {
        engine::SpriteSequence s;
        s.name = f.name;
        s.frames = {n++};
        seqs.push_back(s);
    }
    auto boat = engine::newSprite(layer.get(), sheet, std::move(seqs));
    boat->name = "sprBoat";
    boat_ = boat;

    placeView();
    refreshBoatState();
    refreshHouse();
}

void TradeView::buildFrame() {
    auto frame = engine::newGroup(view.get());
    frame->name = "gFrame";
    auto top = draw::picture(frame.get(), kBand, ui::_MW, 40, "imgBandTop");
    // The same band picture serves both edges; the negative scale flips it for the top.
    top->yScale = -1;
    draw::picture(frame.get(), kBand, ui::_MW, ui::_H - 40, "imgBandBottom");
    draw::picture(frame.get(), kTitle, ui::_MW, 70, "imgTitle");

    auto bar = engine::newGroup(frame.get());
    bar->name = "gTop";
    bar->y = kTopBarY;
    // The slot points at the member handle to fill, so one loop can set both brains_ and silver_.
    struct Value {
        double x;
        const char* icon;
        std::weak_ptr<engine::DisplayObject>* slot;
        const char* name;
    };
    for (const Value& v : {Value{290, kBrainsIcon, &brains_, "txtBrains"}, Value{510, kSilverIcon, &silver_, "txtSilver"}}) {
        draw::frame(bar.get(), kValueBox, 190, 40)->x = v.x;
        draw::picture(bar.get(), v.icon, v.x - 95, 0, "imgValueIcon");
        auto t = guiparts::text(bar.get(), "", 22);
        t->name = v.name;
        t->x = v.x + 10;
        *v.slot = t;
    }
    // Has to follow the loop, which creates both texts empty.
    refreshTop();

    guiparts::imageButton(bar.get(), kRankButton, kRankButton, 70, 0, "btnRank", scope.wrap([this] {
        playButton();
        // The rank dialog opens only from the reply, not from the tap itself.
        model_->reqRank(scope.wrap([this](const json& reply) { openRank(reply); }));
    }));
    if (auto rule = c_.gUI->vip.createRuleBtn(kRuleID)) {
        rule->name = "btnRule";
        bar->insert(rule);
        rule->x = 150;
    }
    guiparts::imageButton(frame.get(), kBackButton, kBackButton, ui::_W - 50, 70, "btnBack", scope.wrap([this] {
        playButton();
        c_.gUI->bars.homeORmap();
    }));

    auto hint = guiparts::text(frame.get(), "*单日最高通商胜利" + numText(static_cast<double>(model_->d.oneKeyNeedWave)) +
                                                "场解锁一键通商",
                               22);
    hint->name = "txtHint";
    hint->x = ui::_MW;
    hint->y = ui::_H - 110;
    hint_ = hint;
    auto oneKey = guiparts::imageButton(frame.get(), kOneKeyButton, kOneKeyButton, 100, ui::_H - 120, "btnOneKey",
                                        scope.wrap([this] {
                                            playButton();
                                            if (!refreshCheck()) return;
                                            model_->reqEnterOneKey(scope.wrap([this] { openOneKey(); }));
                                        }));
    if (oneKey) {
        // Starts hidden; refreshHouse decides whether it is shown.
        oneKey->isVisible = false;
        oneKeyBtn_ = oneKey;
    }
}

void TradeView::refreshTop() {
    setText(alive(brains_), numlib::Y(c_.userModel->getBrains()));
    setText(alive(silver_), numlib::Y(c_.userModel->data.money));
}

// Brings the one-key button, the hint and the houses in line with the model. It runs at creation
// and after a won trade.
void TradeView::refreshHouse() {
    screenCity_ = model_->d.curMap;
    const auto& d = model_->d;
    auto* btn = alive(oneKeyBtn_);
    // Once set, hintHidden_ is not cleared here, so the hint stays away even when the next check
    // hides the button again.
    if (d.hisMaxMapNum == 1) {
        if (btn) btn->isVisible = true;
        hintHidden_ = true;
    }
    if (d.curMap > d.maxMapNum && btn) btn->isVisible = false;
    if (auto* h = alive(hint_)) h->isVisible = !hintHidden_;

    auto* g = houses();
    if (!g) return;
    fightdraw::clear(g);
    const int64_t current = TradeViewModel::drawnCity(d.curMap);
    // Blocks count from 0 and cities from 1: block 0 starts at city 1, block 1 at kBlockCities +
    // 1.
    const int64_t first = TradeViewModel::block(current) * TradeViewModel::kBlockCities + 1;
    // Stops at the current city, so those still ahead in the block are not drawn.
    for (int64_t n = first; n < first + TradeViewModel::kBlockCities && n <= current; ++n) drawHouse(n, current);
    if (d.curMap > TradeViewModel::kCities) c_.gUI->toast(kAllPassed);
}

// True means the caller may go on. When the day has turned it shows a notice whose button leaves
// the screen, and returns false so that no request is sent.
bool TradeView::refreshCheck() {
    if (!model_->dayTurned()) return true;
    TextOptionOptions o;
    o.texts = {kRefreshing};
    o.showType = 2;
    // The listener captures the context instead of the view, so it does not rely on this view
    // still existing.
    Context* cp = &c_;
    o.okListener = [cp] { cp->gUI->bars.homeORmap(); };
    if (auto dlg = c_.gUI->showTextOption(o)) dlg->name = "tradeRefresh";
    return false;
}

// ---------------------------------------------------------------- city dialog and trade flow

void TradeView::openCityDialog(int64_t n) {
    const json& row = model_->city(n);
    // An unknown city or a second tap while a dialog is open is dropped before the button sound.
    if (!row.is_object() || cityDialog()) return;
    playButton();
    auto [dialog, box] = openBox("gCityDialog", 0.7, kCityBoxW, kCityBoxH);
    if (!box) return;
    cityDialog_ = dialog;
    const double top = -kCityBoxH / 2;
    auto title = draw::picture(box.get(), "assets/image/scene/trade/name/" + numText(static_cast<double>(n)) + ".png", 0,
                               top, "imgCityName");
    // A picture 260 wide gives a title of 310; up to 250 it stays at 300.
    box->setTitleWidth(title->width() > 250 ? title->width() + 50 : 300);

    draw::picture(box.get(), kCityBoxLight, -170, -60, "imgLight");
    draw::picture(box.get(), "assets/image/scene/trade/build/" + loose::str(row, "imageID") + ".png", -170, -60,
                  "imgCityBuild");
    auto brains = guiparts::text(box.get(), "智力：" + numlib::Y(loose::num(row, "brains", 0)), 26, "lightWhite");
    brains->name = "txtCityBrains";
    brains->anchorX = 0;
    brains->x = 20;
    brains->y = -110;
    auto money = guiparts::text(box.get(), "银两：" + numlib::Y(loose::num(row, "money", 0)), 26, "lightWhite");
    money->name = "txtCityMoney";
    money->anchorX = 0;
    money->x = 20;
    money->y = -50;

    auto drop = guiparts::text(box.get(), "有概率获得以下道具：", 22, "lightWhite");
    drop->name = "txtDrop";
    drop->anchorX = 0;
    drop->x = -kCityBoxW / 2 + 50;
    drop->y = 40;
    const json& awards = loose::list(model_->d.nextAward);
    // Six slots are always laid out, at x -250 to 250 in steps of 100. Slots without an award get
    // an empty icon and no light effect.
    for (size_t i = 0; i < 6; ++i) {
        auto slot = ui::newGroup(box.get());
        slot->name = "gDrop" + std::to_string(i + 1);
        slot->x = -kCityBoxW / 2 + 110 + static_cast<double>(i) * 100;
        slot->y = 110;
        const bool filled = i < awards.size() && awards[i].is_array();
        if (filled) guiparts::loopEffect(c_.gUI->effects.get(), slot.get(), "box_light", 600);
        auto icon = c_.gUI->icons.createIconWithNum(filled ? awards[i] : json());
        if (!icon) continue;
        icon->name = filled ? "dropIcon" : "dropEmpty";
        icon->xScale = icon->yScale = 0.75;
        slot->insert(icon);
    }

    CommonButtonOptions bo;
    bo.text = "进行通商";
    bo.width = 160;
    bo.height = 70;
    bo.parent = box.get();
    bo.onRelease = scope.wrap([this, n](engine::TouchEvent&) { trade(n); });
    draw::placeButton(c_.gUI->createCommonButton(bo), "btnTrade", 0, kCityBoxH / 2 - 70);
}

// Returns the dialog and its box, or an empty pair if the box could not be made; the half-built
// dialog is removed first, so callers need only test the box.
TradeView::Box TradeView::openBox(const char* name, double alpha, double width, double height) {
    auto dialog = ui::newGroup(view.get());
    dialog->name = name;
    ui::newMaskLayer(dialog.get(), alpha)->name = "maskDialog";
    auto box = c_.gUI->boxes.createCommonBox(width, height);
    if (!box) {
        dialog->removeSelf();
        return {};
    }
    dialog->insert(box);
    // The close listener lives on a button of this box, so strong pointers in it would keep box
    // and dialog alive.
    std::weak_ptr<engine::DisplayObject> weakBox = box, weakDialog = dialog;
    if (auto* close = dynamic_cast<ui::Button*>(box->btnClose()))
        close->_onRelease = scope.wrap([this, weakBox, weakDialog](engine::TouchEvent&) {
            playButton();
            guiparts::closePopup(c_.animations.get(), weakBox, weakDialog);
        });
    if (c_.animations) c_.animations->popIn(box);
    return {dialog, box};
}

// Checks the day and then the silver before sending anything; each failed check tells the player
// and stops.
void TradeView::trade(int64_t n) {
    playButton();
    if (!refreshCheck()) return;
    if (c_.userModel->data.money <= 0) {
        c_.gUI->toast(kNoMoney);
        return;
    }
    // Read before the request, so the battle show gets the amount held before the fight. The city
    // row below is copied for the same later use.
    const double silver = c_.userModel->data.money;
    const json row = model_->city(n);
    // A city without a usable levelNum is fought under its own number.
    const int64_t levelNum = loose::integer(loose::get(row, "levelNum"), n);
    model_->reqFight(levelNum, scope.wrap([this, row, silver](const json& reply) {
        // The follow-up is handed to the show instead of being called here, while the top values
        // are refreshed and the dialog removed right away.
        showBattle(reply, row, silver, scope.wrap([this] { completeTrade(); }));
        refreshTop();
        if (auto* d = cityDialog()) d->removeSelf();
    }));
}

// Does nothing unless the fight was won. By now curMap already points past the won city, which is
// therefore cur - 1.
void TradeView::completeTrade() {
    if (model_->d.isWin != 1) return;
    // Set here as well as in refreshHouse, because at the end of a block that call is delayed.
    screenCity_ = model_->d.curMap;
    const int64_t cur = model_->d.curMap;
    // Position of the won city within its block, from 1 to kBlockCities: cur = 2 gives 1, and cur
    // = kBlockCities + 1 gives 0, which is turned into kBlockCities.
    int64_t q = (cur - 1) % TradeViewModel::kBlockCities;
    if (q <= 0) q += TradeViewModel::kBlockCities;
    showMoveMask();
    if (q == TradeViewModel::kBlockCities) {
        // The won city keeps its place in the block until the boat has left it.
        if (auto* g = houses()) {
            // As the redraw is put off, the won house is updated by hand: found by name, its plate
            // then shows the pass mark and hides the frame.
            const std::string won = "gHouse" + numText(static_cast<double>(TradeViewModel::drawnCity(cur - 1)));
            for (const auto& h : g->children()) {
                if (h->name != won) continue;
                auto* hg = dynamic_cast<engine::Group*>(h.get());
                for (int k = 1; hg && k <= hg->numChildren(); ++k) {
                    engine::DisplayObject* part = hg->child(k);
                    if (part->name == "gPlate") {
                        auto* pg = dynamic_cast<engine::Group*>(part);
                        for (int j = 1; pg && j <= pg->numChildren(); ++j) {
                            if (pg->child(j)->name == "imgPass") pg->child(j)->isVisible = true;
                            if (pg->child(j)->name == "imgFrame") pg->child(j)->isVisible = false;
                        }
                    }
                }
            }
        }
        // Drawing at once would clear the old block's houses while the boat is still among them.
        c_.engine.timers.performWithDelay(view, kRedrawAfterBlockMs, [this](engine::TimerEvent&) { refreshHouse(); });
    } else {
        refreshHouse();
    }
    if (c_.gMusic) c_.gMusic->playEffect("boat");
    const int64_t won = cur - 1;
    // After positions 10 and 20 the climb is passed to moveBoat as its follow-up. Only the very
    // first win (cur = 2) calls climb before the boat moves; position 1 of a later block is a
    // plain move.
    if (q == 10 || q == 20) {
        moveBoat(static_cast<size_t>(q), 1, [this, won] { climb(won); });
    } else if (q == 1 && cur == 2) {
        climb(1);
        moveBoat(1, 1);
    } else {
        moveBoat(static_cast<size_t>(q), 1);
    }
}

}  // namespace client
