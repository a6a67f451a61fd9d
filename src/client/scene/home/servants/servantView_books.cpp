// The books tab and the book dialog: a prop try at the book's chance, the sure upgrade
// with book experience, and the effects of success and failure.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/model/propModel.hpp"
#include "client/model/servantModel.hpp"
#include "client/scene/home/servants/servantView.hpp"
#include "client/scene/home/servants/servantView_parts.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using namespace servant_parts;

namespace {

constexpr double kCardW = 340, kCardH = 110, kCardGapY = 10;
// Left edges of the two columns: the first card spans 5 to 345 and the second starts at 355, which
// leaves a gap of 10.
constexpr double kBookCardX[2] = {5, 355};
constexpr const char* kCardFrame = "assets/image/box/box35.png";
constexpr const char* kExpIcon = "assets/image/props/servant_prop/11.png";

// Checks position and id together. The position tells apart two books that share an id, and the id
// catches a position that has come to mean another book after the servant or the list changed.
// Callers treat null as "do nothing".
BookModel* bookAt(ServantModel* s, size_t index, int64_t bookID) {
    if (!s || index >= s->books.size() || s->books[index].bookID != bookID) return nullptr;
    return &s->books[index];
}

// A part that is missing from the layout, or is no text, is skipped without effect, so callers can
// pass the result of a lookup directly.
void setText(engine::DisplayObject* obj, const std::string& s) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(s);
}

}  // namespace

// Fills the books tab of the servant in the detail view with one card per book, two to a row. A
// card remembers only its book's position and id; a tap looks the book up again and opens the
// dialog.
void ServantView::refreshServantBook() {
    ServantModel* s = detailServant();
    if (!s) return;
    openTab("综合资质：", numText(s->getBookTotalAttr()));
    auto sv = tabScroll(kBookScrollWidth);
    if (!sv) return;
    const auto target = ui::scrollTargetOf(sv);
    for (size_t i = 0; i < s->books.size(); ++i) {
        const BookModel& b = s->books[i];
        auto card = engine::newGroup(nullptr);
        card->name = "gBookCard";
        sv->insert(card);
        // Cards are placed by their centre. Index 3 falls in column 1, row 1: x = 355 + 170 = 525
        // and y = 1 * 120 + 55 = 175.
        card->x = kBookCardX[i % 2] + kCardW / 2;
        card->y = static_cast<double>(i / 2) * (kCardH + kCardGapY) + kCardH / 2;
        auto frame = engine::newImage(card.get(), kCardFrame);
        frame->setWidth(kCardW);
        frame->setHeight(kCardH);
        auto icon = b.createIcon();
        icon->xScale = icon->yScale = 0.9;
        card->insert(icon);
        // Children are laid out from the card's centre, so the left edge is -170 and the icon sits
        // at -115.
        icon->x = -kCardW / 2 + 55;
        icon->y = -10;
        auto stars = b.createStar();
        card->insert(stars);
        stars->x = icon->x - 20;
        stars->y = 38;
        label(c_, card.get(), "《" + b.name + "》 Lv" + numText(static_cast<double>(b.bookLV)), 22, "FFF1DF",
              -kCardW / 2 + 110, -22)->name = "txtBookName";
        auto spec = label(c_, card.get(), b.getSpecialtyName() + "资质：", 22, "lightWhite", -kCardW / 2 + 110, 18);
        // The value starts where the specialty label ends, as that label's width varies with the
        // name.
        label(c_, card.get(), numText(b.getAttr()), 22, "orange", spec->x + spec->width(), 18)->name = "txtBookAttr";
        auto red = engine::newImage(card.get(), "assets/image/other/red.png");
        red->name = "imgRed";
        red->x = kCardW / 2 - 12;
        red->y = -kCardH / 2 + 12;
        // The dot marks only the upgrade with book experience; a usable prop does not light it.
        red->isVisible = b.getIsCanUpByExp();
        auto cover = engine::newRect(card.get(), 0, 0, kCardW, kCardH);
        cover->name = "imgCover";
        cover->setFillColor(0, 0, 0);
        cover->alpha = 0.5;
        pressLook(*card, cover);
        GFunc::setView(*card, target);
        // Copied out because the tap comes later, when the reference b may no longer point at this
        // book.
        const int64_t bookID = b.bookID;
        c_.gFunc->setTap(card, [this, i, bookID] {
            ServantModel* sv = detailServant();
            BookModel* book = bookAt(sv, i, bookID);
            if (!book) return;
            playButton();
            // Must be set before the dialog opens, since the dialog finds its book by this
            // position and the id.
            bookIndex_ = i;
            createBookUpLv(*book);
        }, 1.0, 1.0);
    }
}

// Opens the dialog for one book over the detail view, replacing one that is still open, so there
// is a single dialog at a time. It stores the book's id and position, which later refreshes and
// button presses use to find the book again.
void ServantView::createBookUpLv(const BookModel& book) {
    engine::Group* d = detail();
    if (!d) return;
    if (auto old = bookDialog_.lock()) old->removeSelf();
    bookID_ = book.bookID;
    ServantModel* s = detailServant();
    // Runs when the stored position does not fit the book, as when the caller did not come through
    // a card. The search compares addresses, so the argument has to be a reference into the
    // servant's own list and not a copy.
    if (s && (bookIndex_ >= s->books.size() || s->books[bookIndex_].bookID != book.bookID)) {
        for (size_t i = 0; i < s->books.size(); ++i)
            if (&s->books[i] == &book) bookIndex_ = i;
    }
    auto layout = openLayer(d, "gBookDialog", 0.5, kBookLayout, bookDialog_);
    if (!layout) return;
    bookLayout_ = layout;
    // These stay null unless bindParts finds the button in the layout, hence the checks before
    // each handler is set.
    ui::Button* close = nullptr;
    ui::Button* prop = nullptr;
    ui::Button* exp = nullptr;
    ui::bindParts(*layout, {{"btnClose", &close}, {"gItem1.btnGet", &prop}, {"gItem2.btnGet", &exp}},
                  [this](const std::string& l) { c_.gDebug->print(l); }, kBookLayout);
    if (close) {
        // Popup and panel are looked up through the weak members at the press. Holding them
        // strongly in a handler owned by a button inside them would form a cycle and keep them
        // alive.
        close->_onRelease = [this](engine::TouchEvent&) {
            playButton();
            std::weak_ptr<engine::DisplayObject> popup = bookDialog_.lock();
            std::weak_ptr<engine::DisplayObject> panel = bookLayout_.lock();
            guiparts::closePopup(c_.animations.get(), panel, popup);
        };
    }
    if (prop) prop->_onRelease = [this](engine::TouchEvent&) { bookPropTry(); };
    if (exp) exp->_onRelease = [this](engine::TouchEvent&) { bookExpUp(); };
    // Filled before the animation starts, so the panel does not pop in with the layout's
    // placeholder texts.
    refreshBookDialog();
    c_.animations->popIn(layout);
}

// Redraws the whole dialog from the current models and keeps no values of its own, so it can be
// called after any change. It returns quietly if the dialog has closed or the book can't be found,
// which lets delayed callbacks call it too.
void ServantView::refreshBookDialog() {
    auto layout = bookLayout_.lock();
    ServantModel* s = detailServant();
    BookModel* b = bookAt(s, bookIndex_, bookID_);
    if (!layout || layout->isDead() || !b) return;
    auto at = [&layout](const char* path) { return ui::findPart(*layout, path); };
    const std::string spec = b->getSpecialtyName();
    setText(at("gTopTxt.txtBookName"), "《" + b->name + "》Lv." + numText(static_cast<double>(b->bookLV)));
    setText(at("gTopTxt.txtCurtAttr"), "当前效果：" + spec + "资质 ");
    setText(at("gTopTxt.txtCurtAttrValue"), numText(b->getAttr()));
    setText(at("gTopTxt.txtUpAttr"), "升级效果：" + spec + "资质 ");
    setText(at("gTopTxt.txtUpAttrValue"), numText(b->getAttr(b->bookLV + 1)));
    if (auto* g = dynamic_cast<engine::Group*>(at("gTopTxt.gBook"))) {
        // Emptied first, otherwise each refresh would stack another icon and star row on the last.
        clearGroup(g);
        g->insert(b->createIconWithBg());
        auto stars = b->createStar();
        stars->xScale = stars->yScale = 1.3;
        g->insert(stars);
        // Centres the star row by moving it left half a step of 20 * 1.3 = 26 for each star after
        // the first: one star gives 0, three give -26, five give -52.
        stars->x = -20 * 1.3 * static_cast<double>(b->star - 1) / 2;
        stars->y = 70;
    }
    const auto maxLV = b->getBookMaxLV();
    // A book without a known maximum counts as capped, so the preview of the next level is hidden
    // for it as well.
    const bool capped = !maxLV || b->bookLV >= *maxLV;
    for (const char* p : {"gTopTxt.txtUpAttr", "gTopTxt.txtUpAttrValue"})
        if (auto* o = at(p)) o->isVisible = !capped;

    // The prop row.
    PropModel* p = model_->getStrongBookProp(b->specialtyID);
    // No record of the prop is shown as 0 held: red text, no name and no icon.
    const double held = p ? p->number : 0;
    if (auto* t = dynamic_cast<engine::Text*>(at("gItem1.txtNeedNum"))) {
        t->setText((p ? p->name : std::string()) + "（" + numText(held) + "/1）");
        c_.gColor->setColor(t, held <= 0 ? "red" : "green");
    }
    const auto ratio = b->getBookUpRatio();
    setText(at("gItem1.txtUpRatio"), "升级概率：" + numText(ratio.value_or(0)) + "%");
    if (auto* icon = dynamic_cast<engine::Group*>(at("gItem1.gIcon"))) {
        clearGroup(icon);
        if (p) icon->insert(p->createIcon());
    }

    // The experience row.
    if (auto* icon = dynamic_cast<engine::Group*>(at("gItem2.gIcon"))) {
        clearGroup(icon);
        engine::newImage(icon, kExpIcon);
    }
    const auto cost = model_->bookExpCost(b->star);
    // Without a cost row the text shows "-" in red. With a cost of 100, holding exactly 100 is
    // enough.
    const bool enough = cost && *cost <= s->bookExp;
    if (auto* t = dynamic_cast<engine::Text*>(at("gItem2.txtNeedNum"))) {
        t->setText("书籍经验（" + numText(s->bookExp) + "/" + (cost ? numText(*cost) : std::string("-")) + "）");
        c_.gColor->setColor(t, enough ? "green" : "red");
    }
    setText(at("gItem2.txtUpRatio"), "升级概率：100%");
}

// Tries to raise the book with one prop. The level cap is tested before the prop count, so a
// capped book gets the cap message even when no prop is held, and no request is sent in either
// case.
void ServantView::bookPropTry() {
    playButton();
    ServantModel* s = detailServant();
    BookModel* b = bookAt(s, bookIndex_, bookID_);
    if (!b) return;
    const auto maxLV = b->getBookMaxLV();
    if (!maxLV || b->bookLV >= *maxLV) {
        // The number of servantHonor rows serves as the highest rank. With 12 rows, a servant at
        // rank 12 gets the plain cap message, while one at rank 11 is told that promotion raises
        // the cap.
        int64_t ranks = 0;
        forEachRow(c_.serverData->table("servantHonor"), [&ranks](const nlohmann::json&) { ++ranks; });
        c_.gUI->toast(s->honorID >= ranks ? "等级已达上限！" : "等级已达上限，封爵后提升上限！");
        return;
    }
    PropModel* p = model_->getStrongBookProp(b->specialtyID);
    if (!p || p->number <= 0) {
        c_.gUI->toast("道具不足！");
        return;
    }
    // Copied before the request because b points into the servant's list and may not be valid when
    // the reply comes.
    const int64_t star = b->star;
    model_->reqUpBookLv(s->servantID, b->bookID, p->propID, scope.wrap([this, star](bool rose) {
        if (auto layout = bookLayout_.lock()) {
            if (auto* btn = dynamic_cast<ui::Button*>(ui::findPart(*layout, "gItem1.btnGet"))) {
                btn->setEnabled(false);
                // The timer holds the button weakly: the dialog can close within the 200 ms, and
                // then there is nothing to enable again.
                std::weak_ptr<ui::Button> weak = std::static_pointer_cast<ui::Button>(btn->shared_from_this());
                c_.engine.timers.performWithDelay(layout, kBookButtonMs, [weak](engine::TimerEvent&) {
                    if (auto b2 = weak.lock()) b2->setEnabled(true);
                });
            }
        }
        bookEffect(rose, star);
        refreshServantDetail();
        // refreshBottom is empty until a tab has set it, and calling an empty std::function
        // throws.
        if (refreshBottom) refreshBottom();
    }));
}

void ServantView::bookExpUp() {
    ServantModel* s = detailServant();
    BookModel* b = bookAt(s, bookIndex_, bookID_);
    if (!b) return;
    const auto cost = model_->bookExpCost(b->star);
    // A missing cost row is treated like too little experience, so no request goes out without a
    // known price.
    if (!cost || *cost > s->bookExp) {
        c_.gUI->toast("书籍经验不足！");
        return;
    }
    const int64_t star = b->star;
    model_->reqBookUPByExp(s->servantID, b->bookID, scope.wrap([this, star](bool) {
        bookEffect(true, star);
        refreshServantDetail();
        if (refreshBottom) refreshBottom();
    }));
}

// Plays the outcome over the open dialog and does nothing if it has closed. A failure shows one
// rising tip and refreshes at once. A success blocks the dialog with a mask, shows one picture per
// star and refreshes the texts only when the mask goes.
void ServantView::bookEffect(bool success, int64_t star) {
    auto dialog = bookDialog_.lock();
    if (!dialog || dialog->isDead()) return;
    engine::Engine* eng = &c_.engine;
    if (!success) {
        play("up_fail");
        auto tip = engine::newImage(dialog.get(), "assets/image/tip/tip27.png");
        tip->name = "imgBookFail";
        tip->xScale = tip->yScale = 0.5;
        tip->x = ui::_MW;
        tip->y = ui::_MH;
        tween(*eng, tip, {.time = kFailRiseMs, .to = {{"y", ui::_MH - 100}}});
        // The fade waits 1000 ms and lasts 500, so it ends together with the 1500 ms rise, and the
        // tip is removed then.
        tween(*eng, tip, {.time = kBookImageOutMs, .delay = kFailOutDelayMs, .to = {{"alpha", 0}}, .remove = true});
        refreshBookDialog();
        return;
    }
    // Limits the number of pictures and timers and the length of the block; a negative star
    // becomes 0 and shows no picture.
    const int64_t stars = std::max<int64_t>(0, std::min<int64_t>(star, 100));
    auto block = ui::newMaskLayer(dialog.get());
    block->name = "maskBookEffect";
    std::weak_ptr<engine::DisplayObject> weakBlock = block;
    std::weak_ptr<ui::LayoutGroup> weakLayout = bookLayout_;
    // Three stars block for 1300 + 3 * 200 = 1900 ms. Their last picture starts at 600 ms and is
    // gone at 1600, so the new numbers appear after it.
    eng->timers.performWithDelay(block, kBookBlockMs + kBookBlockPerStarMs * stars,
                                 scope.wrap([this, weakBlock, weakLayout, eng](engine::TimerEvent&) {
                                     if (auto b = weakBlock.lock()) b->removeSelf();
                                     refreshBookDialog();
                                     auto layout = weakLayout.lock();
                                     if (!layout) return;
                                     for (const char* p : {"gTopTxt.txtCurtAttrValue", "gTopTxt.txtUpAttrValue"}) {
                                         engine::DisplayObject* t = ui::findPart(*layout, p);
                                         if (!t) continue;
                                         // Each value grows to double size in 150 ms, and only the
                                         // end of that tween starts the one that shrinks it back,
                                         // 300 ms in all.
                                         tween(*eng, t->shared_from_this(),
                                               {.time = kGrowMs, .to = {{"xScale", 2}, {"yScale", 2}},
                                                .then = [eng](engine::DisplayObject& o) {
                                                    tween(*eng, o.shared_from_this(),
                                                          {.time = kGrowMs, .to = {{"xScale", 1}, {"yScale", 1}}});
                                                }});
                                     }
                                 }));
    // The sprites are optional: without an effects object, or when a sprite can't be made, the
    // mask, pictures and refresh still run.
    if (c_.gUI->effects) {
        EffectSpriteOptions down;
        down.name = "light_down";
        down.time = 900;
        down.loop = 2;
        if (auto fx = c_.gUI->effects->createEffectSprite(down)) {
            dialog->insert(fx);
            fx->x = ui::_MW;
            fx->y = ui::_MH;
            fx->xScale = fx->yScale = 3;
        }
        EffectSpriteOptions up;
        up.name = "up";
        up.time = 1500;
        if (auto fx = c_.gUI->effects->createEffectSprite(up)) {
            dialog->insert(fx);
            fx->x = ui::_MW;
            // More stars start the sprite higher: three stars put it 90 above the middle, from
            // where it climbs another 100.
            fx->y = ui::_MH - 30 * static_cast<double>(stars);
            tween(*eng, fx, {.time = 1500, .to = {{"y", fx->y - 100}}});
        }
    }
    ServantModel* s = detailServant();
    BookModel* b = bookAt(s, bookIndex_, bookID_);
    // The book is needed here only for the picture's path. Leaving at this point is harmless to
    // the mask, whose timer is already running and will remove it.
    if (!b) return;
    const std::string path = "assets/image/servant/bookUp/" + std::to_string(b->specialtyID) + ".png";
    std::weak_ptr<engine::Group> weakDialog = dialog;
    for (int64_t k = 1; k <= stars; ++k) {
        // The path and the weak dialog are captured by value, because the later pictures run after
        // this method has returned.
        auto show = [this, eng, weakDialog, path] {
            auto dlg = weakDialog.lock();
            if (!dlg || dlg->isDead()) return;
            play("bookLvUp");
            auto img = engine::newImage(dlg.get(), path);
            img->name = "imgBookUp";
            img->x = ui::_MW;
            img->y = ui::_MH;
            img->alpha = 0;
            tween(*eng, img, {.time = kBookImageInMs, .to = {{"alpha", 1}}});
            tween(*eng, img, {.time = kBookImageRiseMs, .to = {{"y", ui::_MH - 200}}});
            // The picture is removed after 500 + 500 = 1000 ms, while its 1500 ms rise is still
            // under way, so it fades out in motion.
            tween(*eng, img, {.time = kBookImageOutMs, .delay = kBookImageOutDelayMs, .to = {{"alpha", 0}}, .remove = true});
        };
        // The first picture appears at once and the others follow 300 ms apart: three stars give
        // 0, 300 and 600 ms. The timers are tied to the dialog, and show checks it again before
        // drawing.
        if (k == 1) show();
        else eng->timers.performWithDelay(dialog, kBookImageGapMs * (k - 1), [show](engine::TimerEvent&) { show(); });
    }
}

}  // namespace client
