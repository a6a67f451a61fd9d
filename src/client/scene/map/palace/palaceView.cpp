/*
 * Runs the palace screen: create feeds the enter reply to the model, then builds the tabs, the
 * start page, the arrows and the salary row. page_ counts from 1 and indexes palaceSort, so the
 * reply has to be mapped before tabs or pages are built. Tabs and arrows both end in switchPage,
 * which slides the old page out, then builds the new one and slides it in. Pages, tab groups, card
 * and salary button are held weakly, because the display tree can drop them first. A tap on a
 * holder fetches the player card and hands it to showCard.
 */
#include "client/scene/map/palace/palaceView.hpp"

#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// kTitleImgX, kTitleImgY, kNameY and kBubbleY are offsets inside the page group; kPageY, kSalaryY
// and kClaimX are places in the view.
constexpr double kPageY = 640, kTitleImgX = 150, kTitleImgY = -260, kNameY = 330;
constexpr double kBodyScale = 1.1, kTapW = 480, kTapH = 722;
constexpr double kBubbleY = -330, kBubbleW = 330, kBubbleFont = 22;
constexpr double kSalaryY = 1060, kClaimX = 560, kFloatRise = 100;
// The fade is the tail of the rise: it starts at 1500 - 500 = 1000 ms and both end together.
// kFloatFadeMs must not exceed kFloatMs, or the delay in claim turns negative.
constexpr int64_t kFloatMs = 1500, kFloatFadeMs = 500;

std::string titleImage(int64_t t) { return "assets/image/user/palace/title/" + std::to_string(t) + ".png"; }
std::string nameImage(int64_t t) { return "assets/image/user/title/" + std::to_string(t) + ".png"; }

}  // namespace

// Takes the model registered under kName when it has the right type, else makes its own, so model_
// is never null afterwards.
PalaceView::PalaceView(Context& c) : c_(c) {
    model_ = std::dynamic_pointer_cast<PalaceViewModel>(c.gFunc->getModel(kName));
    if (!model_) model_ = std::make_shared<PalaceViewModel>(c);
}

// A removed group can outlive its removal while something still holds it, so isDead is tested as
// well as the lock. The raw pointer gives no ownership; don't keep it.
engine::Group* PalaceView::pageGroup() const {
    auto g = page_group_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

engine::Group* PalaceView::card() const {
    auto g = card_.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void PalaceView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // Without usable params the model still gets a call, and mappingEnter then fills palaceSort
    // with the default titles, so the indexing below stays in range.
    const json params = e.params && e.params->is_object() ? *e.params : json::object();
    model_->mappingEnter(loose::get(params, "enterData"));

    auto bg = engine::newImage(view.get(), "assets/image/bg/bg256.jpg", engine::BaseDir::Resource, 750, 1334);
    bg->name = "imgBg";
    bg->x = ui::_MW;
    bg->y = ui::_MH;
    draw::picture(view.get(), "assets/image/title/title120.png", ui::_MW, 70, "imgTitle");
    auto title = draw::place(draw::label(view.get(), "皇宫", 72), ui::_MW, 70);
    title->name = "txtTitle";

    // startPage may draw at random, so it is asked once and the result kept in page_, which the
    // page and the lit tab both follow.
    page_ = model_->startPage();
    buildTabs();
    if (auto p = buildPage(model_->d.palaceSort[page_ - 1])) {
        p->x = ui::_MW;
        page_group_ = p;
    }
    lightTabs();

    struct Arrow {
        const char* name;
        double x, rotation;
        int step;
    };
    // Both arrows use one picture; the right one is turned by 180 degrees.
    for (const Arrow& a : {Arrow{"btnArrowLeft", 40, 0, -1}, Arrow{"btnArrowRight", ui::_W - 40, 180, 1}}) {
        auto arrow = engine::newImage(view.get(), "assets/image/button/btn121.png");
        arrow->name = a.name;
        arrow->x = a.x;
        arrow->y = kPageY;
        arrow->rotation = a.rotation;
        c_.animations->breathingScale(arrow);
        // Copied out because the tap runs long after the loop's Arrow is gone.
        const int step = a.step;
        c_.gFunc->setTap(arrow, [this, step] {
            // The 400 ms block outlasts the two 100 ms slides of one turn, so quick taps on an
            // arrow don't pile up.
            block(kArrowBlockMs);
            playButton();
            nextPage(step);
        }, arrow->xScale, arrow->xScale);
    }
    buildSalary();

    CommonButtonOptions exit;
    exit.text = "退朝";
    exit.size = 40;
    exit.parent = view.get();
    exit.onRelease = [this](engine::TouchEvent&) {
        playButton();
        c_.gUI->bars.homeORmap();
    };
    draw::placeButton(c_.gUI->createCommonButton(exit), "btnExit", ui::_MW, ui::_H - 70);
    if (c_.gMusic) c_.gMusic->rePlayBGM("palace");
}

// Lays a nearly clear mask over the view and takes it away after ms. The timer holds it weakly, so
// a mask that went with the view is simply skipped.
void PalaceView::block(int64_t ms) {
    auto mask = ui::newMaskLayer(view, 0.01);
    mask->name = "maskBlock";
    std::weak_ptr<engine::DisplayObject> weak = mask;
    c_.engine.timers.performWithDelay(view, ms, [weak](engine::TimerEvent&) {
        if (auto m = weak.lock()) m->removeSelf();
    });
}

// ---------------------------------------------------------------- tabs

void PalaceView::buildTabs() {
    ui::CusScrollViewOptions o;
    o.width = kStripWidth;
    o.height = 90;
    o.verticalScrollDisabled = true;
    tabs_ = ui::newCusScrollView(o);
    tabs_->name = "svTabs";
    view->insert(tabs_);
    tabs_->x = ui::_MW;
    tabs_->y = 180;
    const auto& sort = model_->d.palaceSort;
    for (size_t i = 0; i < sort.size(); ++i) {
        const int64_t t = sort[i];
        auto tab = engine::newGroup(nullptr);
        tab->name = "gTab" + std::to_string(i + 1);
        // Centres of the tabs: 50 + i * (56 + 50) + 28, that is 78, 184 and so on up to 502 for
        // the fifth. Its right edge at 530 still fits the 545 wide strip.
        tab->x = kTabStart + static_cast<double>(i) * (kTabWidth + kTabGap) + kTabWidth / 2;
        tab->y = 45;
        const std::string base = "assets/image/user/palace/btn/" + std::to_string(t);
        // The dark and the lit picture lie on one spot, and lightTabs shows one of them. It finds
        // them by these names, so renaming one breaks the highlight.
        engine::newImage(tab.get(), base + ".png")->name = "imgDark";
        auto lit = engine::newImage(tab.get(), base + "_over.png");
        lit->name = "imgLit";
        lit->isVisible = false;
        tabs_->insert(tab);
        tabGroups_.push_back(tab);
        GFunc::setView(*tab, std::static_pointer_cast<ui::ScrollTarget>(tabs_));
        const size_t n = i + 1;
        c_.gFunc->setTap(tab, [this, n] {
            // switchPage would ignore the shown page too, but the test has to come before the
            // button sound.
            if (n == page_) return;
            playButton();
            switchPage(n);
        }, 1.0, 1.0);
    }
}

// Tab i belongs to page i + 1, and the children of a group are counted from 1. Call it after page_
// changes; it reads nothing else.
void PalaceView::lightTabs() {
    for (size_t i = 0; i < tabGroups_.size(); ++i) {
        auto tab = tabGroups_[i].lock();
        if (!tab || tab->isDead()) continue;
        for (int k = 1; k <= tab->numChildren(); ++k) {
            engine::DisplayObject* img = tab->child(k);
            if (img->name == "imgLit") img->isVisible = i + 1 == page_;
            if (img->name == "imgDark") img->isVisible = i + 1 != page_;
        }
    }
}

// A page carries txtName when the title is held and imgName when it is not, so both names are
// looked for. A null page fails the cast and is ignored.
void PalaceView::showName(engine::DisplayObject* page, bool shown) {
    auto* g = dynamic_cast<engine::Group*>(page);
    if (!g) return;
    for (int k = 1; k <= g->numChildren(); ++k)
        if (g->child(k)->name == "txtName" || g->child(k)->name == "imgName") g->child(k)->isVisible = shown;
}

// ---------------------------------------------------------------- pages

void PalaceView::nextPage(int step) {
    // Only the sign of step counts, and the ends wrap: from page 5 of 5 a step of 1 gives page 1.
    // Since 1 is lower than 5, that turn slides like a backward one. A step of 0 leaves the page,
    // and switchPage then does nothing.
    const size_t n = model_->d.palaceSort.size();
    if (n == 0) return;
    size_t to = page_;
    if (step < 0) to = page_ == 1 ? n : page_ - 1;
    if (step > 0) to = page_ == n ? 1 : page_ + 1;
    switchPage(to);
}

void PalaceView::switchPage(size_t to) {
    if (to == page_ || to < 1 || to > model_->d.palaceSort.size()) return;
    auto mask = ui::newMaskLayer(view, 0.01);
    mask->name = "maskSlide";
    std::weak_ptr<engine::DisplayObject> weakMask = mask;
    const bool lower = to < page_;
    // A lower page comes in from the left while the old one leaves to the right, and the reverse
    // for a higher one. With its centre at 1.5 widths or at minus half a width, a screen-wide page
    // lies just outside the view.
    const double out = lower ? ui::_W * 1.5 : -ui::_W / 2;
    const double in = lower ? -ui::_W / 2 : ui::_W * 1.5;
    // Set before the slides, so page() already names the target while the old page is still
    // leaving. The mask stays until the new page has arrived.
    page_ = to;
    // Second half of the turn, run once the old page is out. The page's name is hidden while it
    // moves and shown again when it stops.
    auto arrive = [this, to, in, weakMask] {
        auto p = buildPage(model_->d.palaceSort[to - 1]);
        if (!p) return;
        p->x = in;
        page_group_ = p;
        lightTabs();
        showName(p.get(), false);
        engine::TransitionParams t;
        t.time = kSlideMs;
        t.set("x", ui::_MW);
        // Needs only the static showName and the weak mask, not the screen, so it goes without
        // scope.wrap; the callback around arrive uses this and is wrapped.
        t.onComplete = [weakMask](engine::DisplayObject& d) {
            showName(&d, true);
            if (auto m = weakMask.lock()) m->removeSelf();
        };
        c_.engine.transitions.to(p, std::move(t));
    };
    // With no page to slide out, the new one comes in at once.
    auto old = page_group_.lock();
    if (!old || old->isDead()) {
        arrive();
        return;
    }
    showName(old.get(), false);
    engine::TransitionParams t;
    t.time = kSlideMs;
    t.set("x", out);
    t.onComplete = scope.wrap([arrive](engine::DisplayObject& d) {
        d.removeSelf();
        arrive();
    });
    c_.engine.transitions.to(old, std::move(t));
}

// Builds one title's page and leaves x to the caller, which centres it or starts a slide. There
// are three outcomes: a figure for a holder with a readable head id, a shade with name and tap for
// a holder without one, and a shade with the title's name picture for an untaken title.
engine::GroupPtr PalaceView::buildPage(int64_t t) {
    auto p = engine::newGroup(view.get());
    p->name = "gPage";
    p->y = kPageY;
    p->fields["titleID"] = t;
    const auto holder = model_->chooseRole(t);
    const auto head = holder ? imageId(holder->headID) : std::nullopt;
    if (!holder || !head) {
        auto shade = engine::newImage(p.get(), kShade);
        shade->name = holder ? "imgShadeHolder" : "imgShade";
    } else {
        // The holder row carries no office level, so a fixed one is used here; showCard takes the
        // level from the player card.
        auto body = c_.userModel->createBody(*head, kHolderOfficeLV, t);
        body->name = "gBody";
        body->xScale = body->yScale = kBodyScale;
        p->insert(body);
    }
    draw::picture(p.get(), titleImage(t), kTitleImgX, kTitleImgY, "imgPalaceTitle");
    // An untaken title ends here: no tap area and no bubble.
    if (!holder) {
        draw::picture(p.get(), nameImage(t), 0, kNameY, "imgName");
        return p;
    }
    auto name = draw::place(draw::label(p.get(), holder->nickName, 26), 0, kNameY);
    name->name = "txtName";

    auto area = engine::newRect(p.get(), 0, 0, kTapW, kTapH);
    area->name = "rectHolder";
    area->alpha = 0.01;
    // Copied because the holder is a local, while the tap handler lives as long as the area.
    const json userID = holder->userID;
    c_.gFunc->setTap(area, [this, userID] {
        playButton();
        model_->reqUserInfo(userID, scope.wrap([this](const json& info) { showCard(info); }));
    }, 1.0, 1.0);

    if (!holder->line.empty()) {
        auto bubble = engine::newGroup(p.get());
        bubble->name = "gBubble";
        bubble->y = kBubbleY;
        // The frame is 40 wider than the wrapped text, which leaves 20 on either side.
        draw::frame(bubble.get(), "assets/image/chat/chat14.png", kBubbleW + 40, 100);
        auto text = draw::label(bubble.get(), holder->line, kBubbleFont, kBubbleW);
        text->name = "txtBubble";
        text->setFillColor(0, 0, 0);
        c_.animations->popIn(bubble, PopInOptions{100, true, {}});
        // The timer gets a weak bubble and the engine instead of this. The bubble stays 5000 ms
        // and fades for 1000 ms, and remains in the page at alpha 0.
        std::weak_ptr<engine::Group> weak = bubble;
        engine::Engine* eng = &c_.engine;
        c_.engine.timers.performWithDelay(p, kBubbleStayMs, [weak, eng](engine::TimerEvent&) {
            auto b = weak.lock();
            if (!b || b->isDead()) return;
            engine::TransitionParams f;
            f.time = kBubbleFadeMs;
            f.set("alpha", 0);
            eng->transitions.to(b, std::move(f));
        });
    }
    return p;
}

// ---------------------------------------------------------------- salary

void PalaceView::buildSalary() {
    auto g = engine::newGroup(view.get());
    g->name = "gSalary";
    g->y = kSalaryY;
    draw::place(draw::label(g.get(), "向诸位王爷请安，领取官品俸禄", 26), ui::_MW, 0)->name = "txtSalaryTip";
    auto mine = draw::place(draw::label(g.get(), "我的官品：", 26), 200, 60);
    mine->name = "txtMyOffice";
    const int64_t honor = c_.userModel->data.honorID;
    // An honour title shows its picture and the princely salary label; otherwise the office name
    // is written out. mappingEnter may have just updated honorID, so this has to run after it.
    const bool titled = UserModel::isHonorSay(honor);
    if (titled) {
        draw::picture(g.get(), nameImage(honor), 340, 60, "imgMyTitle");
    } else {
        draw::place(draw::label(g.get(), c_.userModel->getOfficeName(), 26), 340, 60)->name = "txtMyOfficeName";
    }
    const std::string label = titled ? "王爷俸禄：" : "俸禄：";
    draw::place(draw::label(g.get(), label + numText(model_->salary()) + "元宝", 26), 280, 110)->name = "txtSalary";

    // In view coordinates, y = 1060 + 85 = 1145. The button, the stamp and the floating award
    // share this point.
    stampAt_ = {kClaimX, kSalaryY + 85};
    // 1 means the salary is still to be claimed; reqGetSalary sets 0. A missing flag counts as 0
    // and shows the stamp.
    if (loose::num(c_.userModel->sceneData.isGetSalary, 0) == 1) {
        CommonButtonOptions o;
        o.text = "请安";
        o.size = 32;
        o.parent = view.get();
        o.onRelease = [this](engine::TouchEvent&) { claim(); };
        auto btn = c_.gUI->createCommonButton(o);
        draw::placeButton(btn, "btnSalary", stampAt_.x, stampAt_.y);
        salaryBtn_ = btn;
    } else {
        draw::picture(view.get(), kStamp, stampAt_.x, stampAt_.y, "imgStamp");
    }
}

void PalaceView::claim() {
    playButton();
    // Hidden before the request goes out, so a second tap can't claim again while the reply is
    // pending.
    if (auto b = salaryBtn_.lock()) b->isVisible = false;
    // By the time this runs the model has dropped the flag and applied the award. What follows is
    // show only: stamp, seal, then the award floating up from 1145 to 1045.
    model_->reqGetSalary(scope.wrap([this] {
        auto stamp = draw::picture(view.get(), kStamp, stampAt_.x, stampAt_.y, "imgStamp");
        SealOptions so;
        so.onComplete = scope.wrap([this] {
            if (c_.gMusic) c_.gMusic->playEffect("get1");
            auto award = c_.gUI->awards.createAwardEffect(model_->d.palaceSly);
            if (!award) return;
            award->name = "gSalaryFloat";
            view->insert(award);
            award->x = stampAt_.x;
            award->y = stampAt_.y;
            engine::TransitionParams up;
            up.time = kFloatMs;
            up.set("y", stampAt_.y - kFloatRise);
            // The rise lasts as long as delay and fade together, so removing the award here cuts
            // nothing off.
            up.onComplete = [](engine::DisplayObject& d) { d.removeSelf(); };
            c_.engine.transitions.to(award, std::move(up));
            engine::TransitionParams fade;
            fade.time = kFloatFadeMs;
            fade.delay = kFloatMs - kFloatFadeMs;
            fade.set("alpha", 0);
            c_.engine.transitions.to(award, std::move(fade));
        });
        c_.animations->seal(stamp, so);
    }));
}

void PalaceView::playButton() {
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
