/*
 * Builds the recruiting event page: one card per open event row, with the servant, its books, a
 * countdown and either a stamp or a recruit button. create has the model settle the event family,
 * createMainView picks the look and the rows from it, and refreshCards turns those rows into
 * cards. A one-second timer drives tick, which updates the texts that the cards registered in
 * countdowns_. A confirmed recruit sends the request, stamps the card, reveals the new servant and
 * then rebuilds the cards. List and card are held by weak pointers, so each delayed step checks
 * that they still exist.
 */
#include "client/scene/active/recruiting/recruitingView.hpp"

#include <cmath>

#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;

constexpr const char* kStamp = "assets/image/tip/tip52.png";
const engine::Color kRed{0xdf / 255.0, 0x32 / 255.0, 0x0a / 255.0, 1};
const engine::Color kGreen{0x11 / 255.0, 0xbe / 255.0, 0x15 / 255.0, 1};

// The order is tied to lookOf, which picks entries by index. The first entry is also the fallback
// when no look matches, so it has to stay there.
const RecruitingView::Look kLooks[] = {
    {"assets/image/box/box25.png", "assets/image/title/title76.png", "assets/image/box/box26.png",
     "assets/image/bg/bg88.jpg", "assets/image/image9/image19.png", "assets/image/button/btn24", 19,
     "assets/image/button/btn46", {49 / 255.0, 51 / 255.0, 72 / 255.0, 1}},
    {"assets/image/box/box59.jpg", "assets/image/title/title114.png", "assets/image/box/box60.jpg",
     "assets/image/bg/bg172.jpg", "assets/image/image9/image92.png", "assets/image/button/btn57", 61,
     "assets/image/button/btn58", {20 / 255.0, 11 / 255.0, 14 / 255.0, 1}},
    {"assets/image/box/box61.jpg", "assets/image/title/title115.png", "assets/image/box/box62.jpg",
     "assets/image/bg/bg173.jpg", "assets/image/image9/image93.png", "assets/image/button/btn60", 60,
     "assets/image/button/btn46", {59 / 255.0, 37 / 255.0, 39 / 255.0, 1}},
};

// `base` is the path without its extension: "assets/image/button/btn24" loads btn24.png and, for
// the pressed state, btn24_over.png, so both images must exist.
ui::ButtonPtr imageButton(engine::Group* parent, const std::string& base, double x, double y) {
    ui::ButtonOptions bo;
    bo.defaultImage = base + ".png";
    bo.overImage = base + "_over.png";
    bo.parent = parent;
    bo.x = x;
    bo.y = y;
    return ui::newButton(bo);
}

}  // namespace

// Null means the family has no look of its own, and callers then fall back to kLooks[0]. The
// pointers lead into a static table and stay valid.
const RecruitingView::Look* RecruitingView::lookOf(int64_t openType) {
    switch (openType) {
        case 4: return &kLooks[0];
        case 6: return &kLooks[1];
        case 7: return &kLooks[2];
        default: return nullptr;
    }
}

// kCardBaseH fits two rows of three books, and each row more or less changes the height by
// kBookGapY. 7 books make 3 rows and add one gap, 3 books make 1 row and take one off, and no
// books take off two.
double RecruitingView::cardHeight(size_t books) {
    const double rows = std::ceil(static_cast<double>(books) / 3);
    return kCardBaseH + (rows - 2) * kBookGapY;
}

RecruitingView::RecruitingView(Context& c) : c_(c) {
    // The cast gives null when the model under this name is missing or of another type; create
    // then stops after the base scene and leaves the page empty.
    model_ = std::dynamic_pointer_cast<RecruitingViewModel>(c.gFunc->getModel(kName));
}

void RecruitingView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    if (!model_) return;
    const json& params = e.params ? *e.params : json();
    // Must come before createMainView, which reads d.openType from the model to choose both the
    // look and the rows.
    model_->getIsOpen(loose::integer(loose::get(params, "openType")));
    createMainView();
}

engine::GroupPtr RecruitingView::createMainView() {
    auto g = engine::newGroup(view.get());
    g->name = "gMain";
    // A family with no open row any more shows the empty list in the family-4 look.
    look_ = lookOf(model_->d.openType);
    const Look& look = look_ ? *look_ : kLooks[0];
    auto backdrop = engine::newRect(g.get(), engine::Engine::kDesignWidth / 2, engine::Engine::kDesignHeight / 2,
                                    engine::Engine::kDesignWidth, engine::Engine::kDesignHeight);
    backdrop->name = "backdrop";
    backdrop->setFillColor(look.backdrop);
    backdrop->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    auto top = engine::newImage(g.get(), look.top);
    top->name = "imgTop";
    top->anchorY = 0;
    top->x = engine::Engine::kDesignWidth / 2;
    auto title = engine::newImage(g.get(), look.title);
    title->name = "imgTitle";
    title->x = engine::Engine::kDesignWidth / 2;
    title->y = 60;
    auto bottom = engine::newImage(g.get(), look.bottom);
    bottom->name = "imgBottom";
    bottom->anchorY = 1;
    bottom->x = engine::Engine::kDesignWidth / 2;
    bottom->y = engine::Engine::kDesignHeight;

    auto list = draw::verticalList(g.get(), 0, 130, kListW, kListH, 15, 30);
    list->name = "list";
    list_ = list;
    // An openType of 0 gives no rows. rows_ and list_ both have to be set before refreshCards,
    // which reads them.
    rows_ = model_->d.openType ? model_->getOpenAcctive(model_->d.openType) : std::vector<json>{};
    refreshCards();

    auto back = imageButton(g.get(), look.back, 690, 60);
    back->name = "btnBack";
    back->_onRelease = [this](engine::TouchEvent&) {
        playButton();
        c_.gUI->bars.homeORmap();
    };
    // refreshCards has already run tick once, so the countdowns show text at once and do not wait
    // for the first second to pass.
    c_.engine.timers.performWithDelay(list, 1000, [this](engine::TimerEvent&) { tick(); }, 0);
    return g;
}

// Drops all cards and builds them again from rows_, which is not fetched anew: an event that ends
// while the page is open keeps its card and only its countdown text changes. What does change is
// the stamp, the button and the held count, which are read from the user model.
void RecruitingView::refreshCards() {
    auto list = list_.lock();
    if (!list) return;
    engine::Group& content = list->content();
    while (content.numChildren() > 0) content.child(1)->removeSelf();
    // The old entries point at texts of the cards just removed. Left in place, they would pile up
    // with each refresh.
    countdowns_.clear();
    double y = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto entry = ui::newGroup(nullptr);
        entry->name = "card" + std::to_string(i + 1);
        list->insert(entry);
        createRecruitCard(*entry, rows_[i], i + 1);
        // createRecruitCard must have stored a double under "height" before any of its returns, or
        // this cast throws.
        const double h = std::any_cast<double>(entry->fields["height"]);
        entry->x = kListW / 2;
        // A card's origin is its centre, so it sits half its height below the running top edge.
        // With heights 600 and 700 and a gap of 10, the centres would be at 300 and 960.
        entry->y = y + h / 2;
        y += h + kCardGap;
    }
    list->setScrollHeight(y);
    tick();
}

// Lays out one card around its centre. Everything is placed from `top`, the upper edge at -h / 2,
// so a taller card grows downwards with its books while the upper part keeps its distance from the
// edge.
void RecruitingView::createRecruitCard(engine::Group& card, const json& row, size_t position) {
    (void)position;
    const Look& look = look_ ? *look_ : kLooks[0];
    const int64_t servantID = loose::integer(loose::get(row, "smallType"));
    // A servant built from the ID alone, for display. The player's own record is looked up further
    // down and decides between stamp and button.
    ServantModel servant(&c_.userModel->env);
    servant.setServantID(servantID);
    const double h = cardHeight(servant.books.size());
    card.fields["height"] = h;
    const double top = -h / 2;
    auto picture = engine::newImage(&card, look.picture);
    picture->name = "imgPicture";
    picture->y = top + 20 + 217;
    ui::Sprite9ImageOptions fo;
    for (const char* frame : {"assets/image/image9/image20.png", look.frame}) {
        fo.path = frame;
        fo.width = kCardW;
        fo.height = h;
        fo.parent = &card;
        fo.infoCache = &c_.ui->sprite9Info;
        ui::newSprite9Image(fo)->name = "imgFrame";
    }
    // The dark band with the dates and the countdown.
    auto band = engine::newRect(&card, 0, top + 35, kCardW - 20, 50);
    band->setFillColor(0, 0, 0);
    band->alpha = 0.7;
    const double aStart = loose::num(row, "aStart", 0), aEnd = loose::num(row, "aEnd", 0);
    draw::text(&card, "活动日期：" + c_.timelib->formatDate(aStart) + "-" + c_.timelib->formatDate(aEnd), -340, top + 35,
            20, {1, 1, 1, 1}, 0)
        ->name = "txtDate";
    auto label = draw::text(&card, "倒计时：", 200, top + 35, 20, {1, 1, 1, 1}, 1);
    label->name = "txtTimeLabel";
    auto time = draw::text(&card, "", 200, top + 35, 20, kGreen, 0);
    time->name = "txtTime";
    // tick finds the texts only through this list, and compares the time with the aEnd stored
    // here.
    countdowns_.push_back({label, time, aEnd});

    // The servant: figure, info, name on its plate, and the total book aptitude.
    if (auto body = servant.createFullBody()) {
        body->name = "gBody";
        card.insert(body);
        body->x = -170;
        body->y = top + 260;
    }
    auto info = engine::newImage(&card, "assets/image/servant/info/" + std::to_string(servantID) + ".png");
    info->x = 170;
    info->y = top + 180;
    auto plate = engine::newImage(&card, "assets/image/bg/bg2.png");
    plate->x = -170;
    plate->y = top + 400;
    auto name = engine::newImage(&card, "assets/image/servant/name2/" + std::to_string(servantID) + ".png");
    name->x = -170;
    name->y = top + 400;
    auto tip = engine::newImage(&card, "assets/image/tip/tip51.png");
    tip->x = 120;
    tip->y = top + 300;
    NumImgOptions no;
    no.num = numText(servant.getBookTotalAttr());
    no.imgType = 14;
    no.parent = &card;
    no.x = 180;
    no.y = top + 300;
    c_.gUI->createNumImg(no)->name = "gAptitude";

    // Books, three to a row.
    const double booksTop = top + 460;
    // Whole-number rounding up: 7 books give (7 + 2) / 3 = 3 rows, the same count that cardHeight
    // uses.
    const size_t bookRows = (servant.books.size() + 2) / 3;
    // The first row of books is centred on booksTop, so the middle of n rows lies (n - 1) / 2 gaps
    // below it: half a gap for 2 rows. The height is kept at one row or more, so the band has a
    // size even without books.
    auto shade = engine::newRect(&card, 0, booksTop + (static_cast<double>(bookRows) * kBookGapY) / 2 - kBookGapY / 2,
                                 kCardW - 20, std::max<double>(1, static_cast<double>(bookRows)) * kBookGapY);
    shade->setFillColor(0, 0, 0);
    shade->alpha = 0.4;
    for (size_t i = 0; i < servant.books.size(); ++i) {
        const BookModel& b = servant.books[i];
        // The columns lie at -kBookGapX, 0 and +kBookGapX. The fifth book, i = 4, lands in the
        // middle column of the second row.
        createBookEntry(card, b.name, b.star, -kBookGapX + static_cast<double>(i % 3) * kBookGapX,
                        booksTop + static_cast<double>(i / 3) * kBookGapY);
    }

    // The stamp of a recruited servant, or the button with the count.
    const ServantModel* mine = c_.userModel->servant(servantID);
    const double buttonY = top + 400;
    // Only a servant the player has and whose isLock is 0 gets the stamp. One that is missing or
    // still locked falls through to the button.
    if (mine && mine->isLock == 0) {
        auto stamp = engine::newImage(&card, kStamp);
        stamp->name = "imgStamp";
        stamp->x = 250;
        stamp->y = buttonY;
        return;
    }
    // The first record of `unLockFormat` is the price, and its fourth field the number needed. A
    // negative ID is raised to 0 before the cast, which would otherwise turn it into a huge row
    // index.
    const json& cost = loose::at(loose::get(c_.serverData->row("servants", static_cast<size_t>(std::max<int64_t>(servantID, 0))),
                                            "unLockFormat"),
                                 1);
    const double held = cost.is_array() ? c_.userModel->getCurNumber(cost) : 0;
    const double needed = loose::numAt(cost, 4);
    // Button and count a little above the stamp's place: the count clear of the first row of books.
    auto btn = imageButton(&card, look.button, 250, buttonY - 27);
    btn->name = "btnRecruit";
    if (auto l = list_.lock()) GFunc::setView(*btn, ui::scrollTargetOf(l));
    auto count = draw::text(&card, numText(held) + "/" + numText(needed), 250, buttonY + 18, 28, held < needed ? kRed : kGreen);
    count->name = "txtCount";
    // The button belongs to the card and keeps this listener, so a shared pointer here would form
    // a cycle and the card would never be freed.
    std::weak_ptr<engine::Group> weak = std::static_pointer_cast<engine::Group>(card.shared_from_this());
    // held and needed are copied as they were when the card was drawn. Only a redraw through
    // refreshCards brings in new amounts.
    btn->_onRelease = [this, row, held, needed, weak](engine::TouchEvent&) { recruit(row, held, needed, weak); };
}

void RecruitingView::createBookEntry(engine::Group& card, const std::string& name, int64_t star, double x, double y) {
    auto g = engine::newGroup(&card);
    g->name = "gBook";
    g->x = x;
    g->y = y;
    auto bg = engine::newImage(g.get(), "assets/image/image9/image53.png");
    (void)bg;
    draw::text(g.get(), name, -60, 0, 26, {1, 0.95, 0.85, 1}, 0)->name = "txtBook";
    auto starImg = engine::newImage(g.get(), "assets/image/other/star_light.png");
    starImg->x = 50;
    draw::text(g.get(), "x" + std::to_string(star), 70, 0, 24, {1, 0.9, 0.4, 1}, 0);
}

// Asks for confirmation first. The request, the stamp and the reveal all happen inside the
// dialog's OK listener, after this method has returned, which is why that listener captures its
// values by copy.
void RecruitingView::recruit(const json& row, double held, double needed, std::weak_ptr<engine::Group> card) {
    const Look& look = look_ ? *look_ : kLooks[0];
    ItemFrameOptions o;
    o.prop = c_.userModel->prop(look.item);
    // If the user model returns no prop for the item, the dialog gets a bare record with the
    // item's number and a count of 0.
    if (!o.prop) o.format = json::array({2, look.item, 0, 0});
    o.text1 = "是否使用";
    o.text2 = "招募门客";
    o.num = needed;
    const int64_t servantID = loose::integer(loose::get(row, "smallType"));
    const int64_t family = model_->d.openType;
    o.okListener = scope.wrap([this, held, needed, servantID, family, card] {
        // Checked on OK and not on the button, so the dialog opens even with too few items and the
        // toast appears only after confirming.
        if (held < needed) {
            c_.gUI->toast("招募道具不足");
            return;
        }
        auto list = list_.lock();
        if (list) list->setIsLocked(true);
        // The list is held still for kHoldMs. The release hangs on the timer and not on the reply,
        // so a request that brings no success cannot leave the list locked.
        c_.engine.timers.performWithDelay(view, kHoldMs, [this](engine::TimerEvent&) {
            if (auto l = list_.lock()) {
                // Unlocks both directions and then locks sideways movement again, which leaves
                // vertical scrolling only.
                l->setIsLocked(false);
                l->setIsLocked(true, "horizontal");
            }
        });
        playButton();
        model_->reqRecruit(servantID, family, scope.wrap([this, card](const json&) {
            // Null if the card was removed while the request was under way. The stamp is then
            // skipped, but the reveal and the redraw still follow.
            auto k = std::dynamic_pointer_cast<ui::Group>(card.lock());
            engine::DisplayObject* btn = nullptr;
            if (k) {
                for (int i = 1; i <= k->numChildren(); ++i) {
                    auto* ch = k->child(i);
                    // Found by the names that createRecruitCard gives; renaming one there without
                    // the other here would lose the stamp animation or leave the count showing.
                    if (ch->name == "btnRecruit") btn = ch;
                    if (ch->name == "txtCount") ch->isVisible = false;
                }
            }
            auto afterSeal = [this] {
                // The reveal shows nothing (and never ends) without a newly unlocked servant.
                if (c_.userModel->data.unLockServantList.empty()) {
                    refreshCards();
                    return;
                }
                // The redraw waits until the reveal has ended. It removes the card together with
                // the stamp that was just added.
                c_.gUI->showUnLockServant(true, scope.wrap([this] { refreshCards(); }));
            };
            if (!btn) {
                afterSeal();
                return;
            }
            btn->isVisible = false;
            auto stamp = engine::newImage(k.get(), kStamp);
            stamp->name = "imgStamp";
            stamp->x = btn->x;
            stamp->y = btn->y;
            SealOptions so;
            so.onComplete = scope.wrap(afterSeal);
            c_.animations->seal(stamp, so);
        }));
    });
    c_.gUI->boxes.createItemFrame(o);
}

// Runs from the timer and at the end of each refreshCards. The remaining time is worked out anew
// from the current time on each run, so a late or skipped tick causes no drift.
void RecruitingView::tick() {
    const double now = c_.timelib->getCurTime();
    for (const Countdown& cd : countdowns_) {
        auto label = std::dynamic_pointer_cast<engine::Text>(cd.label.lock());
        auto time = std::dynamic_pointer_cast<engine::Text>(cd.time.lock());
        if (!label || !time) continue;
        // The end moment itself counts as over: with aEnd at 1000, a time of 999 still shows a
        // remainder of 1, while 1000 shows the ended text and blanks the time.
        if (now < cd.aEnd) {
            label->setText("倒计时：");
            time->setText(Timelib::format(cd.aEnd - now));
        } else {
            label->setText("活动已结束");
            time->setText("");
        }
    }
}

void RecruitingView::playButton() {
    // Without a music object the button simply stays silent.
    if (c_.gMusic) c_.gMusic->playEffect("button");
}

}  // namespace client
