/*
 * Builds the servant reveals: the halo upgrade, the recruiting screen and a welcome that strings
 * them together. The welcome fades in a dialogue, lets each unlocked servant and then the player
 * speak a typed line, and goes on to one recruiting screen per servant, with a halo after it for
 * two servant types. Each step starts the next from a callback, so the shared Welcome state
 * travels in the lambdas. These steps test alive_ before touching the object again. A shared
 * listening flag keeps a halo or recruiting screen from closing before its delay or fade is over.
 */
#include "client/gamelib/gUI_reveals.hpp"

#include <algorithm>
#include <string>

#include "client/context.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/home/servants/servantViewModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/particleDesigner.hpp"
#include "client/ui/init.hpp"
#include "client/util/langRandom.hpp"

namespace client {

namespace {

constexpr const char* kServantLines[] = {"久闻大人，清政廉民，小人愿辅佐您左右。", "小人不才，愿以微薄之力，替您解忧……",
                                         "大人劳心苦累，不妨让小人，尽点微薄之力？"};
constexpr const char* kPlayerLines[] = {"多谢先生相助！", "有先生之才相助，何愁天下不平！", "有劳先生屈身来助。"};

// One colour scheme of a halo. The name is also a part of picture paths, so "pink" leads to
// halo_rays_pink.png, halo_band_pink.png and others; a new theme needs that whole set of pictures
// besides its title and its two particle files.
struct Theme {
    const char* name;
    const char* title;
    const char* back;
    const char* front;
};
constexpr Theme kPink{"pink", "assets/image/title/title162.png", "assets/particle/16_1.json", "assets/particle/21_19.json"};
constexpr Theme kGreen{"green", "assets/image/title/title161.png", "assets/particle/17_1.json", "assets/particle/20_19.json"};
constexpr Theme kRed{"red", "assets/image/title/title160.png", "assets/particle/18_1.json", "assets/particle/19.json"};

// The texts, the bonus per level and the theme of one kind of halo. The theme is a pointer to one
// of the constants above, so nothing here owns it.
struct HaloKind {
    const char* titleText;
    const char* bonusText;
    double step;  // percent per level
    const Theme* theme;
};
// Indexed by kind - 1, so the order is fixed: kinds 1 to 3 show a single servant, 4 and 5 a whole
// set. upgradeHalo's range check must grow with this table.
const HaloKind kKinds[] = {
    {"巾帼英雄", "全属性增加", 5, &kPink},   {"奸臣当道", "全属性增加", 5, &kGreen},
    {"称雄西域", "全属性增加", 5, &kRed},    {"巾帼五虎", "武力属性增加", 20, &kPink},
    {"四大奸臣", "武力、政治属性增加", 15, &kGreen},
};
// The servant ids of the two sets. Each list pairs by index with the x positions below and must
// keep the same length, since the drawing loop runs over the ids and reads the positions without a
// check.
constexpr int64_t kSet4[] = {30, 31, 32, 33, 34};
constexpr int64_t kSet5[] = {35, 36, 37, 38};
// The last position belongs to the servant being celebrated, because setOrder moves that id to the
// end of the list: x = 400 for kind 4 and x = 300 for kind 5.
constexpr double kSet4X[] = {100, 650, 256, 540, 400};
constexpr double kSet5X[] = {150, 600, 450, 300};

// A black page that swallows every touch; onTouchEnd runs on the end of a touch once
// *listening is set, onTap on a tap once *listening is set.
std::shared_ptr<engine::Rect> revealMask(engine::Group& parent, double alpha, std::shared_ptr<bool> listening,
                                         std::function<void()> onTouchEnd, std::function<void()> onTap = {}) {
    // Both listeners read the flag through the shared pointer when an event arrives, so a caller
    // can arm or disarm a mask that is already on the stage.
    auto m = draw::page(&parent, alpha, "maskReveal");
    m->addEventListener("touch", engine::TouchListener([listening, onTouchEnd](engine::TouchEvent& e) {
                            if (*listening && onTouchEnd && e.phase == engine::Phase::Ended) onTouchEnd();
                            return true;
                        }));
    m->addEventListener("tap", engine::TapListener([listening, onTap](engine::TapEvent&) {
                            if (*listening && onTap) onTap();
                            return true;
                        }));
    return m;
}

using draw::picture;

std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double size, const char* colour) {
    auto txt = draw::label(parent, text, size);
    draw::colour(*txt, colour);
    return txt;
}

// Particles are optional: without a designer, or when no emitter can be made from the file, the
// reveal simply goes on without them.
void emitter(Context& c, engine::Group* parent, const char* file, double x, double y) {
    if (!c.particleDesigner) return;
    if (auto em = c.particleDesigner->newEmitter(file)) {
        parent->insert(em);
        em->x = x;
        em->y = y;
    }
}

}  // namespace

GUIReveals::GUIReveals(Context& c) : c_(c) {}
// Callbacks keep a weak pointer to alive_ and test whether it has expired, so it is the release of
// the pointer together with this object that stops them.
GUIReveals::~GUIReveals() { *alive_ = false; }

// Null both without a user model and for an id the record lacks; callers have to handle that.
std::shared_ptr<ServantModel> GUIReveals::servantOf(int64_t id) const {
    if (!c_.userModel) return nullptr;
    auto it = c_.userModel->data.servants.find(id);
    return it == c_.userModel->data.servants.end() ? nullptr : it->second;
}

// Creates the shared random source on first use. The result is taken as counting from 1, hence the
// i - 1 below, and a value outside 1 to n falls back to the first line, so n must be at least 1
// and match the array.
std::string GUIReveals::pick(const char* const* lines, size_t n) {
    if (!c_.langRandom) c_.langRandom = std::make_unique<LangRandom>();
    size_t i = static_cast<size_t>(c_.langRandom->random(static_cast<double>(n)));
    if (i < 1 || i > n) i = 1;
    return lines[i - 1];
}

std::vector<int64_t> GUIReveals::setOrder(int kind, int64_t servantID) {
    std::vector<int64_t> ids = kind == 4 ? std::vector<int64_t>(std::begin(kSet4), std::end(kSet4))
                                         : std::vector<int64_t>(std::begin(kSet5), std::end(kSet5));
    // A servant outside the set leaves it in its fixed order.
    auto it = std::find(ids.begin(), ids.end(), servantID);
    // A swap, not a rotation: the last id takes the place of the chosen one and the others stay
    // put. For kind 4 and servant 31 the order becomes 30, 34, 32, 33, 31, so 31 is also inserted
    // last.
    if (it != ids.end()) std::iter_swap(it, ids.end() - 1);
    return ids;
}

// Kinds outside 1 to 5 give null and leave the stage untouched. The returned group is already on
// the stage and removes itself after a touch, so a caller need not keep it.
engine::GroupPtr GUIReveals::upgradeHalo(int kind, int64_t level, int64_t servantID) {
    if (kind < 1 || kind > 5) return nullptr;
    const HaloKind& k = kKinds[kind - 1];
    const bool isSet = kind >= 4;
    // For a set the level passed in is replaced by the number of servants owned of its type, at
    // most 5 for kind 4 and 4 for kind 5. Without a user model the argument stands.
    if (isSet && c_.userModel) {
        const auto owned = c_.userModel->getExistServantByType(kind == 4 ? 7 : 6);
        level = std::min<int64_t>(static_cast<int64_t>(owned.size()), kind == 4 ? 5 : 4);
    }
    auto g = engine::newGroup(c_.engine.stage.get());
    g->name = "gUpgradeHalo";
    auto listening = std::make_shared<bool>(false);
    std::weak_ptr<engine::Group> weak = g;
    engine::Engine* e = &c_.engine;
    // The flag is cleared at once so that a second touch during the closing delay does not start
    // another timer. The group is held weakly, because its own mask keeps this handler.
    revealMask(*g, 0.9, listening, [e, weak, listening] {
        *listening = false;
        e->timers.performWithDelay(kHaloCloseMs, [weak](engine::TimerEvent&) {
            if (auto r = weak.lock()) r->removeSelf();
        });
    });
    // Touches are swallowed from the start but close nothing until this timer fires, so a touch
    // left over from the previous screen does not dismiss the halo.
    e->timers.performWithDelay(kHaloListenMs, [listening](engine::TimerEvent&) { *listening = true; });

    const std::string theme = k.theme->name;
    emitter(c_, g.get(), k.theme->back, ui::_MW, 605);
    auto rays = picture(g.get(), "assets/image/bg/halo_rays_" + theme + ".png", 380, 605, "imgRays");
    if (c_.animations) c_.animations->circle(rays, {15000});
    picture(g.get(), isSet ? (kind == 4 ? "assets/image/bg/bg240.png" : "assets/image/bg/bg239.png")
                           : "assets/image/bg/halo_glow_" + theme + ".png",
            400, 605, "imgGlow");

    engine::ObjectPtr newFigure;
    // Gives a figure even for a servant the player does not have, by setting the id on a temporary
    // model. Such a figure is drawn gray, and so is one whose model has isLock equal to 1.
    auto figureOf = [&](int64_t id) -> std::shared_ptr<TintGroup> {
        auto s = servantOf(id);
        ServantModel temp(c_.userModel ? &c_.userModel->env : nullptr);
        if (!s) temp.setServantID(id);
        auto body = s ? s->createFullBody() : temp.createFullBody();
        if (body && (!s || s->isLock == 1)) GColor::setGray(body.get());
        return body;
    };
    if (isSet) {
        const std::vector<int64_t> ids = setOrder(kind, servantID);
        const double* xs = kind == 4 ? kSet4X : kSet5X;
        // A figure that cannot be made is skipped but its position stays reserved, since x is
        // taken by index. Only here is newFigure set, so the single-servant kinds get no seal
        // animation on their figure.
        for (size_t i = 0; i < ids.size(); ++i) {
            auto body = figureOf(ids[i]);
            if (!body) continue;
            g->insert(body);
            body->name = "imgFigure" + std::to_string(ids[i]);
            body->xScale = body->yScale = 0.7;
            body->x = xs[i];
            body->y = 632;
            if (ids[i] == servantID) newFigure = body;
        }
    } else if (auto body = figureOf(servantID)) {
        g->insert(body);
        body->name = "imgFigure" + std::to_string(servantID);
        body->x = ui::_MW;
        body->y = 562;
    }

    auto band = picture(g.get(), "assets/image/bg/halo_band_" + theme + ".png", ui::_MW, 806, "imgBand");
    band->xScale = 1.5;
    auto title = picture(g.get(), k.theme->title, ui::_MW, 806, "imgTitle");
    auto left = picture(g.get(), "assets/image/bg/halo_ornament_" + theme + ".png", 120, 806, "imgOrnamentLeft");
    left->xScale = -1;
    picture(g.get(), "assets/image/bg/halo_ornament_" + theme + ".png", 630, 806, "imgOrnamentRight");
    emitter(c_, g.get(), k.theme->front, ui::_MW, 806);
    auto lower = picture(g.get(), "assets/image/bg/halo_band_" + theme + ".png", ui::_MW, 903, "imgLowerBand");
    lower->xScale = 1.5;

    // Two lines of four: the title and levels, the bonus and percentages.
    std::vector<engine::ObjectPtr> texts;
    // Lays the parts out from left to right, each starting 20 after the width of the one before:
    // after a first text 104 wide the next part stands at 100 + 104 + 20 = 224. The part "->"
    // stands for the arrow picture and ignores its colour. The parts are hidden and collected for
    // the animation below.
    auto lineOf = [&](double y, const std::vector<std::pair<std::string, const char*>>& parts) {
        double x = 100;
        for (size_t i = 0; i < parts.size(); ++i) {
            engine::ObjectPtr o;
            if (parts[i].first == "->") {
                o = picture(g.get(), "assets/image/other/arrow.png", x, y, "imgArrow");
            } else {
                auto t = label(g.get(), parts[i].first, 26, parts[i].second);
                t->name = "txtHalo";
                t->anchorX = 0;
                t->x = x;
                t->y = y;
                o = t;
            }
            x += o->width() + 20;
            o->isVisible = false;
            texts.push_back(o);
        }
    };
    // The line compares the level before with the one reached. Kind 4 has a step of 20, so level 3
    // shows 40% before and 60% after; kind 5 at level 4 goes from 45% to 60%.
    const std::string before = numText(static_cast<double>(level - 1) * k.step) + "%";
    const std::string after = numText(static_cast<double>(level) * k.step) + "%";
    lineOf(990, {{k.titleText, "lightWhite"},
                 {"Lv : " + numText(static_cast<double>(level - 1)), "lightWhite"},
                 {"->", ""},
                 {"Lv : " + numText(static_cast<double>(level)), "lightWhite"}});
    lineOf(1040, {{k.bonusText, "lightWhite"}, {before, "green"}, {"->", ""}, {after, "green"}});

    if (c_.animations) {
        Animations* anim = c_.animations.get();
        if (newFigure) anim->seal(newFigure);
        anim->seal(lower);
        SealOptions so;
        // The texts slide in only once the title's seal has ended. The lambda holds them strongly,
        // so they outlive a closed halo; the check on the group is what prevents animating them
        // then.
        so.onComplete = [anim, weak, texts] {
            if (!common::isExist(weak)) return;
            for (const auto& t : texts) {
                t->isVisible = true;
                anim->slideIn(t, {"left", 250, {}});
            }
        };
        anim->seal(title, so);
    } else {
        // Without animations no callback would ever show the hidden texts, so they are made
        // visible here.
        for (const auto& t : texts) t->isVisible = true;
    }
    return g;
}

// Shows one servant with aptitude and books, and calls onComplete after the closing tap. With a
// null model the screen still appears and can be closed, but has no figure, no books and a total
// of 0.
engine::GroupPtr GUIReveals::showRecruitingEffect(const RecruitingEffectOptions& o) {
    std::optional<int> channel;
    if (c_.gMusic) channel = c_.gMusic->playEffect("up_bgm");
    auto g = engine::newGroup(c_.engine.stage.get());
    g->name = "gRecruiting";
    auto listening = std::make_shared<bool>(false);
    std::weak_ptr<engine::Group> weak = g;
    Context* cp = &c_;
    // The group leaves the stage and the effect is stopped before done runs, because done may put
    // up the next screen, as welcomeReveal's does. The flag goes first, so done runs at most once.
    // The callback is copied, since the options do not outlive this call.
    revealMask(*g, 0.6, listening, {}, [cp, weak, listening, channel, done = o.onComplete] {
        *listening = false;
        if (auto r = weak.lock()) r->removeSelf();
        if (channel && cp->gMusic) cp->gMusic->stop(*channel);
        if (done) done();
    });
    auto rays = picture(g.get(), "assets/image/bg/recruit_rays.png", ui::_MW, ui::_MH - 170, "imgRays");
    if (c_.animations) c_.animations->circle(rays, {15000});
    picture(g.get(), "assets/image/bg/recruit_glow.png", ui::_MW, ui::_MH - 170, "imgGlow");
    if (o.showTitle) picture(g.get(), "assets/image/title/recruit_title.png", ui::_MW, 145, "imgRecruitTitle");

    const ServantModel* s = o.tServantModel.get();
    if (s) {
        if (auto body = s->createFullBody()) {
            g->insert(body);
            body->name = "imgFigure";
            body->xScale = body->yScale = 1.15;
            body->x = ui::_MW;
            body->y = ui::_MH - 170;
        }
        auto plate = picture(g.get(), "assets/image/other/name_plate.png", 90, 300, "imgNamePlate");
        if (auto name = s->createImageName(std::nullopt, "name2")) {
            g->insert(name);
            name->x = plate->x;
            name->y = plate->y;
        }
    }
    auto panel = picture(g.get(), "assets/image/image9/recruit_panel.png", ui::_MW, 1060, "imgPanel");
    // The picture's own size is kept when larger; otherwise the panel grows to at least 700 by
    // 420. The aptitude line and the book list are placed from the final size, so this has to come
    // first.
    panel->setWidth(std::max(panel->width(), 700.0));
    panel->setHeight(std::max(panel->height(), 420.0));
    auto aptitude = engine::newGroup(g.get());
    aptitude->name = "gAptitude";
    auto caption = picture(aptitude.get(), "assets/image/tip/aptitude.png", 0, 0, "imgAptitude");
    if (c_.gUI) {
        NumImgOptions n;
        n.num = s ? s->getBookTotalAttr() : 0.0;
        n.imgType = 13;
        n.xSpan = -35;
        n.parent = aptitude.get();
        if (auto num = c_.gUI->createNumImg(n)) {
            num->name = "gAptitudeNum";
            num->x = caption->width() / 2 + 10;
        }
    }
    // Centres caption and number together, so the number must already be in the group. The caption
    // is centred on the group's origin and reaches half its width to the left. With a caption of
    // 100 and a group of 240 the origin lies 70 left of the middle, and the content spans 120 to
    // each side.
    aptitude->x = ui::_MW - aptitude->width() / 2 + caption->width() / 2;
    aptitude->y = panel->y - panel->height() / 2 - 20;

    engine::ScrollViewOptions so;
    so.width = panel->width() - 80;
    so.height = panel->height() - 80;
    so.x = panel->x;
    so.y = panel->y;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    so.topPadding = 10;
    so.parent = g.get();
    auto view = engine::newScrollView(so);
    view->name = "svBooks";
    if (s) {
        for (size_t i = 0; i < s->books.size(); ++i) {
            const BookModel& b = s->books[i];
            auto entry = engine::newGroup(nullptr);
            entry->name = "gBook";
            view->insert(entry);
            // Two books to a row, each row 130 high. The book with i = 3 goes to the right half at
            // y = 130. Entries start at the view's top left, which is why their icons and texts
            // are anchored there.
            entry->x = i % 2 == 0 ? 0 : so.width / 2;
            entry->y = static_cast<double>(i / 2) * 130;
            if (auto icon = b.createIcon()) {
                entry->insert(icon);
                icon->anchorX = icon->anchorY = 0;
            }
            auto txtName = label(entry.get(), "《" + b.name + "》 Lv" + numText(static_cast<double>(b.bookLV)), 24,
                                 "purpleWhite");
            txtName->anchorX = txtName->anchorY = 0;
            txtName->x = 110;
            auto star = label(entry.get(), "品级：", 20, "lightWhite");
            star->anchorX = star->anchorY = 0;
            star->x = 110;
            star->y = 40;
            if (auto stars = b.createStar()) {
                entry->insert(stars);
                stars->x = 110 + star->width() + 20;
                stars->y = 50;
            }
            auto effect = label(entry.get(), "效果：" + b.getBookEffectInfo(), 20, "lightWhite");
            effect->anchorX = effect->anchorY = 0;
            effect->x = 110;
            effect->y = 75;
        }
    }

    g->alpha = 0;
    engine::TransitionParams p;
    p.set("alpha", 1);
    engine::Engine* e = &c_.engine;
    // Taps count only from 10 ms after the fade-in has ended; until then the mask swallows them
    // without effect.
    p.onComplete = [e, listening](engine::DisplayObject&) {
        e->timers.performWithDelay(10, [listening](engine::TimerEvent&) { *listening = true; });
    };
    e->transitions.to(g, std::move(p));
    return g;
}

// The welcome's state: the group, its two texts and the current figures.
struct GUIReveals::Welcome {
    // The unlocked ids that have a model, in list order. Dialogue and reveals both walk this list
    // by index, so it must not change once the welcome has started.
    std::vector<int64_t> ids;
    bool showTitle = false;
    std::function<void()> done;
    std::shared_ptr<ServantViewModel> model;
    engine::GroupPtr group;
    std::shared_ptr<engine::Text> name;
    std::shared_ptr<ui::StrokeText> line;
    // The one figure on show, the servant's or the player's. It is removed from the stage before
    // another takes its place, and is null when none could be made.
    engine::ObjectPtr figure;
    // The timer of the line being typed, kept so that a tap can cancel it and show the full text.
    engine::TimerHandle typing;
};

// Returns without calling done when there is no user model or nothing is unlocked. Otherwise it
// builds the dialogue once, and the later steps only swap the figure and the texts.
void GUIReveals::showUnLockServant(bool showTitle, std::function<void()> done) {
    if (!c_.userModel || c_.userModel->data.unLockServantList.empty()) return;
    auto w = std::make_shared<Welcome>();
    for (int64_t id : c_.userModel->data.unLockServantList)
        if (servantOf(id)) w->ids.push_back(id);  // an id the record lacks has nothing to show
    w->showTitle = showTitle;
    w->done = std::move(done);
    // The cast gives null when the scene's model is of another type, and the servants are then
    // shown without a voice.
    if (c_.gFunc) w->model = std::dynamic_pointer_cast<ServantViewModel>(c_.gFunc->getModel(ServantViewModel::kScene));

    // The order of insertion counts: welcomeServant inserts its figures at index 4 of this group,
    // so a piece added or moved here changes what the figures are drawn over.
    w->group = engine::newGroup(c_.engine.stage.get());
    w->group->name = "gUnLockServant";
    auto mask = ui::newMaskLayer(w->group, 0.8);
    mask->name = "mask";
    auto top = engine::newRect(w->group.get(), ui::_MW, 60, ui::_W, 120);
    top->setFillColor(0, 0, 0);
    top->name = "rectBandTop";
    auto bottom = engine::newRect(w->group.get(), ui::_MW, ui::_H - 60, ui::_W, 120);
    bottom->setFillColor(0, 0, 0);
    bottom->name = "rectBandBottom";
    picture(w->group.get(), "assets/image/image9/dialog_box.png", ui::_MW, ui::_H - 190, "imgDialogBox");
    w->name = label(w->group.get(), "", 32, "yellow");
    w->name->name = "txtSpeaker";
    w->name->anchorX = 0;
    w->name->x = 40;
    w->name->y = ui::_H - 290;
    ui::StrokeTextOptions so;
    so.color = {1, 249.0 / 255, 215.0 / 255, 1};
    const auto outline = GColor::hex("4D2818");
    so.strokeColor = {outline[0], outline[1], outline[2], 1};
    so.size = 26;
    so.width = 700;
    so.parent = w->group.get();
    w->line = ui::newStrokeText(so);
    if (w->line) {
        w->line->name = "txtLine";
        ui::setAnchor(w->line.get(), 0, 0);
        w->line->x = 25;
        w->line->y = ui::_H - 250;
    }

    w->group->alpha = 0;
    engine::TransitionParams p;
    p.time = kWelcomeFadeMs;
    p.set("alpha", 1);
    std::weak_ptr<bool> alive = alive_;
    // The lambda holds w, which keeps the state alive during the fade. When none of the ids has a
    // model the dialogue is skipped, and welcomeReveal goes straight to clearing the list and
    // closing.
    p.onComplete = [this, alive, w](engine::DisplayObject&) {
        if (alive.expired()) return;
        if (w->ids.empty()) return welcomeReveal(w, 0);
        welcomeServant(w, 0);
    };
    c_.engine.transitions.to(w->group, std::move(p));
}

// Types the text piece by piece and runs then on a tap once it is complete. The first tap during
// typing only completes the line, the next one moves on. Without a text object there is nothing to
// type, so then runs at once.
void GUIReveals::typeLine(const std::shared_ptr<Welcome>& w, const std::string& text, std::function<void()> then) {
    if (!w->line) return then();
    auto chars = std::make_shared<std::vector<std::string>>(common::ustring(text));
    // The count of pieces shown is shared by the timer and the tap handler. Both compare it with
    // the size of chars to tell whether the line is complete, so showAll has to set it as well as
    // the text.
    auto shown = std::make_shared<size_t>(0);
    w->line->setText("");
    auto catcher = ui::newMaskLayer(w->group);
    catcher->name = "maskTap";
    std::weak_ptr<ui::MaskLayer> weakCatcher = catcher;
    engine::Engine* e = &c_.engine;
    std::weak_ptr<Welcome> weakW = w;
    auto showAll = [weakW, text, chars, shown] {
        auto w2 = weakW.lock();
        if (!w2 || !w2->line || w2->line->isDead()) return;
        *shown = chars->size();
        w2->line->setText(text);
    };
    if (!chars->empty()) {
        // Repeats once per piece. It stops early when the text has gone or a tap has already shown
        // everything, as a further append would then double the ending.
        w->typing = e->timers.performWithDelay(
            kTypeMs,
            [weakW, chars, shown, e](engine::TimerEvent&) {
                auto w2 = weakW.lock();
                if (!w2 || !w2->line || w2->line->isDead() || *shown >= chars->size()) {
                    if (w2 && w2->typing) e->timers.cancel(w2->typing);
                    return;
                }
                w2->line->setText(w2->line->getText() + (*chars)[(*shown)++]);
            },
            static_cast<int>(chars->size()));
    }
    // The catcher's own handlers swallow; this one comes after them, so it hears taps
    // through a listener of the group's own.
    catcher->clearTapListeners();
    catcher->addEventListener("tap", engine::TapListener([this, weakW, weakCatcher, chars, shown, showAll, then, e](
                                                             engine::TapEvent&) {
        auto w2 = weakW.lock();
        if (!w2) return true;
        if (c_.gUI) c_.gUI->dialogs.playButton();
        // For an empty text 0 >= 0 holds at once, so the first tap moves on. The catcher is
        // removed before then runs, since then may call typeLine again, which adds a catcher of
        // its own.
        if (*shown >= chars->size()) {
            if (auto cat = weakCatcher.lock()) cat->removeSelf();
            then();
        } else {
            if (w2->typing) e->timers.cancel(w2->typing);
            showAll();
        }
        return true;
    }));
}

// Runs one exchange: the servant slides in from the right and speaks, then the player from the
// left. After that it calls itself for the next id or starts the reveals. With two servants all
// four lines come first, then both reveals.
void GUIReveals::welcomeServant(const std::shared_ptr<Welcome>& w, size_t i) {
    if (!common::isExist(w->group)) return;
    const int64_t id = w->ids[i];
    auto servant = servantOf(id);
    if (w->model) w->model->getVoice(id);
    if (w->figure) w->figure->removeSelf();
    w->figure = servant ? servant->createFullBody() : nullptr;
    engine::Engine* e = &c_.engine;
    auto slide = [e](const engine::ObjectPtr& obj, double toX) {
        engine::TransitionParams p;
        p.time = kSlideMs;
        p.set("x", toX);
        e->transitions.to(obj, std::move(p));
    };
    if (w->figure) {
        w->group->insert(4, w->figure);
        w->figure->name = "imgServant";
        w->figure->xScale = w->figure->yScale = 1.3;
        w->figure->x = ui::_W + 200;
        w->figure->y = 734;
        slide(w->figure, 518);
    }
    w->name->setText(servant ? servant->name : "");
    std::weak_ptr<bool> alive = alive_;
    // Runs on a tap after the servant's line. Holding w here is what keeps the state alive while
    // the dialogue waits, as typeLine's own handlers hold it only weakly. The group is checked
    // again because it may have been removed while the line stood.
    typeLine(w, pick(kServantLines, 3), [this, alive, w, i, slide] {
        if (alive.expired() || !common::isExist(w->group)) return;
        if (w->figure) w->figure->removeSelf();
        w->name->setText("");
        if (w->line) w->line->setText("");
        w->figure = c_.userModel ? c_.userModel->createBody() : nullptr;
        if (w->figure) {
            w->group->insert(4, w->figure);
            w->figure->name = "imgPlayer";
            w->figure->xScale = w->figure->yScale = 1.6;
            w->figure->mask.path = "assets/image/other/mask.jpg";
            w->figure->mask.rotation = -90;
            w->figure->mask.y = 50;
            w->figure->x = -200;
            w->figure->y = 987;
            slide(w->figure, 244.4);
        }
        w->name->setText(kPlayerName);
        typeLine(w, pick(kPlayerLines, 3), [this, alive, w, i] {
            if (alive.expired() || !common::isExist(w->group)) return;
            if (i + 1 < w->ids.size()) {
                // The figure and both texts are cleared before the next servant, so nothing of the
                // player's turn remains while the new figure slides in.
                if (w->figure) w->figure->removeSelf();
                w->figure = nullptr;
                w->name->setText("");
                if (w->line) w->line->setText("");
                welcomeServant(w, i + 1);
                return;
            }
            welcomeReveal(w, 0);
        });
    });
}

// Shows the recruiting screen for entry i and is called again with i + 1 from its closing tap. The
// dialogue group stays on the stage underneath until the last one is closed.
void GUIReveals::welcomeReveal(const std::shared_ptr<Welcome>& w, size_t i) {
    if (!common::isExist(w->group)) return;
    if (i >= w->ids.size()) {
        // The list is emptied only here, after every reveal, so a welcome cut short leaves the
        // servants waiting for the next call. The group is removed before done runs.
        if (c_.userModel) c_.userModel->data.unLockServantList.clear();
        engine::TransitionParams p;
        p.time = 100;
        p.set("alpha", 0);
        p.onComplete = [done = w->done](engine::DisplayObject& d) {
            d.removeSelf();
            if (done) done();
        };
        c_.engine.transitions.to(w->group, std::move(p));
        return;
    }
    const int64_t id = w->ids[i];
    RecruitingEffectOptions o;
    o.showTitle = w->showTitle;
    o.tServantModel = servantOf(id);
    std::weak_ptr<bool> alive = alive_;
    o.onComplete = [this, alive, w, i, id] {
        if (alive.expired()) return;
        auto s = servantOf(id);
        // The numbers cross over: type 6 belongs to halo kind 5 and type 7 to kind 4, the same
        // pairing upgradeHalo uses to count owned servants. The level 1 passed here gives way to
        // that count. Other types get no halo.
        if (s && s->servantType == 6) upgradeHalo(5, 1, id);
        if (s && s->servantType == 7) upgradeHalo(4, 1, id);
        welcomeReveal(w, i + 1);
    };
    showRecruitingEffect(o);
}

}  // namespace client
