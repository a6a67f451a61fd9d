/*
 * Draws the campaign's chapter map and leads from it to a stronghold or the boss. create hands the
 * scene's parameters to the model and builds the layout; refreshMainView then redraws the title,
 * the player's figures, the markers and the chapter text from the model and the user data. A tap
 * on the current marker plays the story, then opens the stronghold popup or replaces the map with
 * the boss screen. After a capture the map is drawn with the taken stronghold still current,
 * stamped, and drawn again from the model.
 */
#include "client/scene/map/campaign/fightView.hpp"

#include <cmath>

#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gGuide.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/crowdBattle.hpp"
#include "client/scene/map/common/fightView_draw.hpp"
#include "client/scene/map/common/servantPicker.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/progress.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;
using namespace fightdraw;

namespace {

constexpr const char* kKnife = "assets/image/other/knife.png";
constexpr const char* kStamp = "assets/image/tip/tip20.png";

std::string imagePath(const char* folder, int64_t id, const char* ext = ".png") {
    return std::string("assets/image/map/") + folder + "/" + std::to_string(id) + ext;
}

}  // namespace

FightView::FightView(Context& c) : c_(c) {
    // Takes the model gFunc gives for the scene's name; when there is none, or it has another
    // type, the view makes its own.
    model_ = std::dynamic_pointer_cast<FightViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<FightViewModel>(c);
}

// Defined here, where ServantPicker is a complete type: the header only declares it, and
// destroying the unique_ptr to it needs the full class.
FightView::~FightView() = default;

void FightView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    // Must come before createMainView, which draws from the model. Missing or non-object
    // parameters have become an empty object by now.
    model_->mappingEnter(loose::get(params, "enterData"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("card");
    createMainView();
    // The guide is optional. With it, the chapter intro opens here only while guideID is 10.
    if (!c_.gGuide) return;
    c_.gGuide->checkRun({9});
    if (c_.gGuide->guideID == 10) showChapterIntro();
    c_.gGuide->checkTrigger({10});
}

void FightView::playEffect(const char* name) {
    if (c_.gMusic) c_.gMusic->playEffect(name);
}

engine::Group* FightView::parentGroup() const { return view.get(); }

const nlohmann::json& FightView::chapterRow() const { return c_.userModel->getCurMapConfig(); }

// Follows the chapter row on show, so that title, map and markers agree; the model's own id serves
// only when there is no row.
int64_t FightView::shownMapID() const {
    const json& row = chapterRow();
    return row.is_null() ? model_->mapID() : loose::integer(loose::get(row, "mapID"));
}

// Null once the layout has been freed or removed, as after removeMainView, so callers have to test
// the result.
ui::LayoutGroup* FightView::mainView() const {
    auto m = main_.lock();
    return m && common::isExist(m.get()) ? m.get() : nullptr;
}

void FightView::createMainView() {
    if (!view) return;
    auto layout = c_.ui->load(view.get(), kLayout);
    if (!layout) return;
    // Set before refreshMainView, which finds the layout through this weak pointer.
    main_ = layout;
    if (auto rule = c_.gUI->vip.createRuleBtn(2)) {
        layout->insert(rule);
        rule->x = 60;
        rule->y = 230;
    }
    if (auto* close = part<ui::Button>(layout.get(), "btnClose")) {
        close->_onRelease = scope.wrap([this](engine::TouchEvent&) {
            playEffect("button");
            c_.gFunc->gotoScene("map.mapView");
        });
    }
    refreshMainView();
}

void FightView::removeMainView() {
    if (auto m = main_.lock()) m->removeSelf();
    main_.reset();
}

// With a stronghold given, that one is drawn as current and its capture is played; with none, the
// model's stronghold is used. After taking 3, refreshMainView(3) shows the map with 3 as current,
// stamps it, then redraws for the stronghold the model holds by then.
void FightView::refreshMainView(std::optional<int64_t> takenStronghold) {
    auto* layout = mainView();
    if (!layout) return;
    if (auto* title = part<engine::Group>(layout, "gBack.gTitle")) {
        clear(title);
        engine::newImage(title, imagePath("name", shownMapID()))->name = "imgName";
    }
    refreshTop();
    refreshMap(takenStronghold.value_or(model_->strongholdID()), takenStronghold.has_value());
    refreshBottom();
}

void FightView::refreshTop() {
    auto* layout = mainView();
    UserModel& user = *c_.userModel;
    if (auto* head = part<engine::Group>(layout, "gTop.gHead")) {
        clear(head);
        // Added before the head, so that the glow lies behind it.
        if (user.getIsCanUp()) {
            OsselRoleOptions o;
            o.osselName = "lvUp";
            if (auto glow = c_.gUI->newOsselRole(o, head)) glow->name = "lvUp";
        }
        if (auto h = user.createHead()) {
            h->name = "imgHead";
            head->insert(h);
            c_.gFunc->setTap(h, scope.wrap([this] {
                playEffect("button");
                c_.gFunc->gotoScene("home.userView");
            }));
        }
    }
    if (auto* office = part<engine::Group>(layout, "gTop.gOffice")) {
        clear(office);
        if (auto img = user.createOfficeNameImg()) office->insert(img);
        office->xScale = office->yScale = 0.8;
    }
    if (auto* influence = part<engine::Group>(layout, "gTop.gInfluence")) {
        clear(influence);
        NumImgOptions o;
        o.num = numlib::Y(user.getInfluence());
        o.imgType = 1;
        o.xSpan = 3;
        o.parent = influence;
        c_.gUI->createNumImg(o);
        influence->xScale = influence->yScale = 0.8;
    }
    for (const char* tip : {"gTop.imgInfluenceTip", "gTop.imgOfficeTip"})
        if (auto* t = part(layout, tip)) t->xScale = t->yScale = 0.8;
    setText(part(layout, "gTop.gResource.force.txtValue"), numText(user.getForce()));
    setText(part(layout, "gTop.gResource.soldier.txtValue"), numlib::Y(user.data.soldier));
    const json& next = user.getNextOfficeCfg();
    const double nextExp = loose::num(next, "exp", 0);
    // No next office means the top one: the text ends in MAX and the bar is set to 100 without
    // calling barValue.
    const bool top = next.is_null();
    setText(part(layout, "gTop.gResource.exp.txtValue"),
            numText(user.data.exp) + "/" + (top ? std::string("MAX") : numText(nextExp)));
    if (auto* bar = part<ui::Progress>(layout, "gTop.gResource.exp.imgProgress"))
        bar->setValue(top ? 100 : FightViewModel::barValue(user.data.exp, nextExp));
}

void FightView::refreshBottom() {
    auto* layout = mainView();
    const json& row = chapterRow();
    setText(part(layout, "gBottom.txtTitle"), std::to_string(shownMapID()) + "." + loose::str(row, "title"));
    setText(part(layout, "gBottom.txtContent"), "\u3000\u3000" + loose::str(row, "bossSynopsis"));
}

void FightView::refreshMap(int64_t current, bool capture) {
    auto* map = part<engine::Group>(mainView(), "gCenter.gMap");
    if (!map) return;
    clear(map);
    const json& chapter = chapterRow();
    const int64_t imageID = loose::integer(loose::get(chapter, "imageID"));
    engine::newImage(map, imagePath("map", imageID, ".jpg"))->name = "imgMap";
    const bool passed = model_->allPassed();
    const int64_t mapID = shownMapID();
    for (const json& row : loose::list(c_.serverData->table("mapStronghold"))) {
        if (loose::integer(loose::get(row, "mapID")) != mapID) continue;
        // Once all is passed, INT64_MAX puts the ids below current, so the markers are stamped and
        // none swings or takes a tap. During a capture taps are off too, since the map is about to
        // be redrawn.
        drawMarker(*map, row, imageID, passed ? INT64_MAX : current, !capture && !passed);
    }
    // Comes after the loop, because playCapture looks for the marker by name among the map's
    // children.
    if (capture) playCapture(current);
}

// Compares the id with current to choose one of three states. With current 3, strongholds 1 and 2
// are stamped with their knives at rest, 3 is lit with swinging knives, and 4 is hidden. Ids must
// therefore rise in the order of play. A boss shows a head and a plate, and its knives stay
// hidden.
void FightView::drawMarker(engine::Group& map, const json& row, int64_t imageID, int64_t current, bool tappable) {
    const int64_t id = loose::integer(loose::get(row, "strongholdID"));
    const bool boss = loose::integer(loose::get(row, "isBoss")) == 1;
    auto marker = std::make_shared<ui::Group>();
    marker->name = "marker" + std::to_string(id);
    map.insert(marker);
    // A picture without a layout stacks its markers at the centre.
    const auto at = FightViewModel::getGCenterPoint(imageID, id).value_or(std::make_pair(0.0, 0.0));
    marker->x = at.first;
    marker->y = at.second;
    auto base = engine::newImage(marker.get(), "assets/image/bg/bg47.png");
    base->name = "imgBase";
    base->anchorY = 1;
    auto light = engine::newImage(marker.get(), "assets/image/bg/bg113.png");
    light->name = "imgLight";
    light->anchorY = 1;
    light->isVisible = id == current;
    if (boss) {
        const int64_t bossID = loose::integer(loose::get(chapterRow(), "bossID"));
        auto head = engine::newImage(marker.get(), imagePath("npc_head", bossID));
        head->name = "imgBossHead";
        head->setWidth(96);
        head->setHeight(96);
        head->y = -60;
        engine::newImage(marker.get(), "assets/image/tip/tip71.png")->name = "imgBossPlate";
    }
    auto knives = std::make_shared<engine::Group>();
    knives->name = "gKnife";
    marker->insert(knives);
    knives->y = -40;
    knives->isVisible = !boss;
    auto left = engine::newImage(knives.get(), kKnife);
    auto right = engine::newImage(knives.get(), kKnife);
    left->name = "imgKnifeLeft";
    right->name = "imgKnifeRight";
    left->anchorY = right->anchorY = 1;
    if (id == current) {
        left->x = -kKnifeGap;
        right->x = kKnifeGap;
        if (!boss) swingKnives(left, right);
        if (tappable) c_.gFunc->setTap(marker, scope.wrap([this, row] { tapStronghold(row); }));
        return;
    }
    // From here on the marker is not the current one: its knives rest 5 units further out, tilted
    // 45 degrees in opposite directions and slightly smaller.
    left->x = -kKnifeGap - 5;
    right->x = kKnifeGap + 5;
    left->rotation = kStillAngle;
    right->rotation = -kStillAngle;
    knives->xScale = knives->yScale = kStillScale;
    if (id < current) {
        engine::newImage(marker.get(), kStamp)->name = "imgStamp";
    } else {
        marker->isVisible = false;
        GUIBoxes::fillGrey(marker.get());
    }
}

void FightView::swingKnives(const std::shared_ptr<engine::DisplayObject>& left,
                            const std::shared_ptr<engine::DisplayObject>& right) {
    // Out and back twice, then a rest; the loop ends with the knife.
    struct Swing {
        // Turns the knife once and starts the next leg when that ends. Legs 4, 3, 2, 1 go to
        // angle, 0, angle, 0; a call with 0 counts as 4 again but waits 300 ms first, so a later
        // round takes 4 * 200 + 300 = 1100 ms. The weak pointer lets a redraw of the map free the
        // knife, and the next leg then returns.
        static void leg(engine::Engine& e, const std::weak_ptr<engine::DisplayObject>& w, double angle, int legs) {
            auto k = w.lock();
            if (!k || !common::isExist(k.get())) return;
            engine::TransitionParams p;
            p.time = kSwingMs;
            p.delay = legs == 0 ? kSwingRestMs : 0;
            const int n = legs == 0 ? 4 : legs;
            p.set("rotation", n % 2 == 0 ? angle : 0);
            engine::Engine* ep = &e;
            p.onComplete = [ep, w, angle, n](engine::DisplayObject&) { leg(*ep, w, angle, n - 1); };
            e.transitions.to(k, std::move(p));
        }
    };
    Swing::leg(c_.engine, left, kSwingAngle, 4);
    Swing::leg(c_.engine, right, -kSwingAngle, 4);
}

void FightView::tapStronghold(const json& row) {
    if (c_.gGuide) c_.gGuide->checkRun({10});
    playEffect("button");
    const int64_t imageID = loose::integer(loose::get(chapterRow(), "imageID"));
    // What follows waits for the story to complete, and the row is copied because the handler
    // outlives this call.
    showStory(imageID, scope.wrap([this, row] {
        if (loose::integer(loose::get(row, "isBoss")) == 1) {
            // The boss screen takes the map's place, while the stronghold popup opens with the map
            // left standing. The first id from getNotCombat is passed on, or 0 when that list is
            // empty.
            removeMainView();
            const std::vector<int64_t> free = model_->getNotCombat();
            showBoss(free.empty() ? 0 : free.front());
        } else {
            createStrongHold(row);
        }
    }));
}

// Runs a 200 ms pause, the seal animation, a 300 ms rest and a redraw for model_->strongholdID().
// The model must have moved on by then, or the taken stronghold is drawn as current again. The
// mask stays over the view throughout, and both timers are set on it.
void FightView::playCapture(int64_t taken) {
    auto* map = part<engine::Group>(mainView(), "gCenter.gMap");
    if (!map || !view) return;
    auto mask = ui::newMaskLayer(view.get(), 0.01);
    mask->name = "captureMask";
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    // Weak, since the map may be redrawn before the timer fires.
    std::weak_ptr<engine::DisplayObject> marker;
    for (const auto& child : map->children())
        if (child->name == "marker" + std::to_string(taken)) marker = child;
    c_.engine.timers.performWithDelay(mask, kStampDelayMs, scope.wrap([this, marker, weakMask](engine::TimerEvent&) {
        auto m = std::dynamic_pointer_cast<engine::Group>(marker.lock());
        auto finish = [this, weakMask] {
            if (auto mk = weakMask.lock())
                c_.engine.timers.performWithDelay(mk, kStampRestMs, scope.wrap([this, weakMask](engine::TimerEvent&) {
                    refreshMap(model_->strongholdID(), false);
                    if (auto mk2 = weakMask.lock()) mk2->removeSelf();
                }));
        };
        // Without a marker or animations the seal is skipped, but finish still runs, as it redraws
        // the map and removes the mask.
        if (!m || !c_.animations) return finish();
        auto stamp = engine::newImage(m.get(), kStamp);
        stamp->name = "imgStamp";
        // Kept hidden until the seal animation calls back; both use the same picture, so this one
        // takes over from the animated one.
        stamp->isVisible = false;
        SealEffectOptions o;
        o.path = kStamp;
        o.obj = stamp;
        std::weak_ptr<engine::DisplayObject> ws = stamp;
        o.onListener = [ws, finish] {
            if (auto s = ws.lock()) s->isVisible = true;
            finish();
        };
        c_.animations->sealEffect(std::move(o));
    }));
}

std::string FightView::introSynopsis(const std::string& synopsis) {
    // size() counts bytes: 45 Chinese characters of 3 bytes each in UTF-8 make 135 and pass whole,
    // while 46 make 138 and are cut to the first piece of width 75 plus dots.
    if (synopsis.size() <= kSynopsisBytes) return synopsis;
    const std::vector<std::string> pieces = common::cut(synopsis, kSynopsisWidth);
    return (pieces.empty() ? std::string() : pieces.front()) + "...";
}

void FightView::showChapterIntro(std::function<void()> done) {
    // With every chapter passed there is nothing to introduce, so done runs at once and no card is
    // made.
    if (model_->allPassed()) {
        if (done) done();
        return;
    }
    // In the scene's view (which covers the stage), so that leaving the scene takes it along.
    auto card = ui::newGroup(view ? view.get() : c_.engine.stage.get());
    card->name = "chapterIntro";
    if (!view || !common::isExist(view.get())) {
        card->removeSelf();
        return;
    }
    // Stays false until the card has faded in, 1000 ms, so an earlier tap does not dismiss it.
    auto ready = std::make_shared<bool>(false);
    std::weak_ptr<engine::DisplayObject> weakCard = card;
    inputMask(card.get(), 1, "introMask", scope.wrap([this, ready, weakCard, done] {
        // The flag is cleared right after this test, so that a second tap can't call done again.
        if (!*ready) return;
        *ready = false;
        playEffect("button");
        if (auto cd = weakCard.lock()) cd->removeSelf();
        // The map is refreshed only for callers that gave a done, and after it, so that it shows
        // what done has changed.
        if (done) {
            done();
            refreshMainView();
        }
    }));
    const json& chapter = chapterRow();
    auto frame = engine::newContainer(card.get(), 703, 595);
    frame->name = "introFrame";
    frame->x = ui::_MW;
    frame->y = ui::_MH - 150;
    engine::newImage(frame.get(), imagePath("map", loose::integer(loose::get(chapter, "imageID")), ".jpg"));
    auto plate = engine::newImage(card.get(), "assets/image/bg/bg98.png");
    plate->x = ui::_MW;
    plate->y = ui::_MH + 180;
    auto name = engine::newImage(card.get(), imagePath("name", model_->mapID()));
    name->x = plate->x;
    name->y = plate->y;
    auto text = guiparts::text(card.get(), introSynopsis(loose::str(chapter, "bossSynopsis")), 24, nullptr, 620);
    text->name = "txtSynopsis";
    text->x = ui::_MW;
    text->y = ui::_MH + 300;
    auto go = guiparts::text(card.get(), "点击任何区域进入关卡......", 24);
    go->x = ui::_MW;
    go->y = ui::_MH + 420;
    // The whole card starts invisible, and one transition on the group then fades in everything
    // built above.
    card->alpha = 0;
    engine::TransitionParams p;
    p.time = kIntroFadeMs;
    p.set("alpha", 1);
    p.onComplete = [ready](engine::DisplayObject&) { *ready = true; };
    c_.engine.transitions.to(card, std::move(p));
}

}  // namespace client
