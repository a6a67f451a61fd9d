/*
 * Shows the mailbox as an overlay: a list of mails, and over it a popup with one mail's text and
 * attachments. The model holds the true state; mails_ is the view's own copy, which fixes the
 * order of the rows, and drawRow takes the read flag over from the model. Pressing a row opens the
 * popup, claiming sends the read request for a mail with attachments, and closing the popup
 * redraws the header and that row. Closing the box hides the overlay and then calls the refresh
 * function that the opener passed in.
 */
#include "client/scene/home/mail/mailView.hpp"

#include <algorithm>
#include <cmath>

#include "client/data/clientData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/viewTargets.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

namespace {

using json = nlohmann::json;
using screenParts::text;

constexpr const char* kHeaderStrip = "assets/image/image9/image163.png";
constexpr const char* kEmptyFrame = "assets/image/image9/image156.png";
constexpr const char* kRowButton = "assets/image/button/btn119.png";
constexpr const char* kRowButtonOver = "assets/image/button/btn119_over.png";
constexpr const char* kAttachFrame = "assets/image/image9/image164.png";
constexpr const char* kReadTitle = "8B4513";
constexpr const char* kDateColour = "784632";
constexpr const char* kContentColour = "2c0900";
constexpr double kContentSize = 28, kContentGap = 15, kContentWidth = 620, kAttachW = 670;

engine::Color hexColor(const std::string& hex) {
    const auto c = GColor::hex(hex);
    return {c[0], c[1], c[2], 1};
}

// A read mail with attachments gives "assets/image/other/pak_grey.png", an unread one without them
// "assets/image/other/letters.png".
std::string envelope(const Mail& m) {
    return std::string("assets/image/other/") + (m.hasAttachments() ? "pak" : "letters") + (m.isRead() ? "_grey" : "") +
           ".png";
}

}  // namespace

// An overlay names its model: the current scene is the one below it.
MailView::MailView(Context& c) : c_(c), model_(screenParts::modelFor<MailViewModel>(c, kName)) {}

void MailView::playButton() { screenParts::playButton(c_); }

// Null when no popup is open or it has been removed. The pointer doesn't own the group, so use it
// at once and don't store it.
engine::Group* MailView::detail() const {
    auto g = detail_.popup.lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

// Rows count from 1, like RowGroup::index; 0, a number past the end and a removed row give null.
engine::Group* MailView::row(size_t i) const {
    if (i == 0 || i > rows_.size()) return nullptr;
    auto g = rows_[i - 1].lock();
    return g && !g->isDead() ? g.get() : nullptr;
}

void MailView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // The model must have the enter data before createMainView asks it for the mails.
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    // Reset first, so that a scene created without a refresh function doesn't keep an earlier one.
    refresh_ = nullptr;
    if (e.functions) {
        auto it = e.functions->find("refresh");
        if (it != e.functions->end()) refresh_ = it->second;
    }
    createMainView();
}

// The table is keyed by the type written as text. Without client data an empty json stands in,
// which the const reference keeps alive until the return.
std::string MailView::typeName(int64_t type) const {
    const json& t = c_.clientData ? c_.clientData->table("mail") : json();
    return loose::text(loose::get(loose::get(t, "tTypeString"), std::to_string(type)));
}

// An empty result is allowed: drawRow then leaves the title in its default colour.
std::string MailView::typeColor(int64_t type) const {
    const json& t = c_.clientData ? c_.clientData->table("mail") : json();
    return loose::text(loose::get(loose::get(t, "tTypeColor"), std::to_string(type)));
}

// ---------------------------------------------------------------- the list box

void MailView::createMainView() {
    // Row i shows mails_[i - 1], so the order of this list mustn't change while the rows stand.
    mails_ = model_->getMail();
    rows_.clear();
    auto box = ui::newGroup(view.get());
    box->name = "gMailBox";
    box_ = box;
    ui::newMaskLayer(box.get(), 0.8)->name = "maskMail";
    // The upper edge of the box; the title, header, list and close button are placed from it.
    const double top = ui::_MH - kBoxH / 2;
    if (c_.gUI) {
        auto frame = c_.gUI->boxes.createCommonBigBox(kBoxW, kBoxH);
        box->insert(frame);
        frame->name = "boxMail";
    }
    auto title = engine::newImage(box.get(), kTitle);
    title->name = "imgTitle";
    title->x = ui::_MW;
    title->y = top;
    if (auto nine = guiparts::nine(box.get(), kHeaderStrip, kListW, 60, 10, ui::_MW, top + 90, guiparts::sizes(c_)))
        nine->name = "imgHeader";
    text(box.get(), "当前邮件：", 30, ui::_MW, top + 90, nullptr, 1)->name = "txtHeader";
    auto count = text(box.get(), "", 30, ui::_MW, top + 90);
    count->name = "txtCount";
    if (const engine::Color* orange = GColor::getColor("orange")) count->setFillColor(*orange);
    count_ = count;
    // Has to come after count_ is set, because setHeader reaches the text through it.
    setHeader();

    engine::ScrollViewOptions so;
    so.parent = box.get();
    so.width = kListW;
    so.height = kListH;
    so.left = ui::_MW - kListW / 2;
    so.top = top + 135;
    so.horizontalScrollDisabled = true;
    so.hideScrollBar = true;
    so.hideBackground = true;
    list_ = engine::newScrollView(so);
    list_->name = "svMail";
    // A mailbox with fewer mails than kMinRows is filled up with empty frames.
    const size_t rows = std::max(mails_.size(), static_cast<size_t>(kMinRows));
    for (size_t i = 1; i <= rows; ++i) {
        auto row = std::make_shared<RowGroup>();
        row->index = static_cast<int>(i);
        row->name = "gMailRow";
        list_->insert(row);
        row->x = kListW / 2;
        // Gives the row's centre. Half a gap lies above the first row and half a gap below the
        // last, so the full height is the number of rows times kRowH + kRowGap, as set after the
        // loop.
        row->y = kRowGap / 2 + (static_cast<double>(i) - 1) * (kRowH + kRowGap) + kRowH / 2;
        rows_.push_back(row);
        drawRow(*row);
    }
    list_->setScrollHeight(static_cast<double>(rows) * (kRowH + kRowGap));

    guiparts::imageButton(box.get(), kClose, kCloseOver, ui::_MW + kBoxW / 2 - 30, top + 30, "btnClose",
                          [this] { close(); });
}

void MailView::setHeader() {
    auto* count = dynamic_cast<engine::Text*>(count_.lock().get());
    // Shows unread and total, such as "3/12". Both come from the model and not from mails_, so a
    // mail read in the popup counts at once.
    const int64_t unread = model_->getNoReadNum();
    if (count) count->setText(std::to_string(unread) + "/" + std::to_string(model_->d.mail.size()));
}

// Empties the group and fills it again in place, so it serves both the first drawing and the
// redraw after the popup closes. The row keeps its position and index.
void MailView::drawRow(RowGroup& row) {
    common::cleanGroups(&row, 0);
    const size_t index = static_cast<size_t>(row.index);
    // A filler row gets no button, so it can't be pressed.
    if (index > mails_.size()) {
        engine::newImage(&row, kEmptyFrame)->name = "imgEmptyFrame";
        return;
    }
    // The detail changed the model's copy; the row shows that one.
    if (const Mail* now = model_->find(mails_[index - 1].mailID)) mails_[index - 1].read = now->read;
    // Taken after the read flag is brought up to date, since the greyed button, the envelope and
    // the title colour depend on it.
    const Mail& m = mails_[index - 1];
    ui::ButtonOptions bo;
    bo.defaultImage = kRowButton;
    bo.overImage = kRowButtonOver;
    bo.parent = &row;
    // Keeps the row number and not the mail, so a press looks at the mail's state at that time.
    bo.onRelease = [this, index](engine::TouchEvent&) { pressRow(index); };
    if (auto btn = ui::newButton(bo)) {
        btn->name = "btnMail";
        btn->view = ui::scrollTargetOf(list_);
        if (m.isRead()) GColor::setGray(btn.get());
    }
    auto letter = engine::newImage(&row, envelope(m));
    letter->name = "imgEnvelope";
    letter->x = -240;
    auto title = text(&row, "【" + typeName(m.type) + "】" + shortTitle(m.title, kListColumns), 32, -160, -25);
    title->name = "txtTitle";
    const std::string colour = m.isRead() ? kReadTitle : typeColor(m.type);
    if (!colour.empty()) title->setFillColor(hexColor(colour));
    auto date = text(&row, c_.timelib ? c_.timelib->formatDate(m.time) : "", 30, -160, 35);
    date->name = "txtDate";
    date->setFillColor(hexColor(kDateColour));
}

// A plain unread mail is first reported as read and opens on the reply. One with attachments opens
// at once and stays unread, because for it the same request is the claim that the popup's button
// sends.
void MailView::pressRow(size_t index) {
    if (index == 0 || index > mails_.size()) return;
    playButton();
    const Mail m = mails_[index - 1];
    auto open = [this, index, id = m.mailID] {
        screenParts::stopScroll(list_);
        // Looked up again by id, because the request may have changed the mail since the press:
        // the popup must see the present read flag. If the mail is gone, nothing opens.
        const Mail* now = model_->find(id);
        if (!now) return;
        createMailDetail(*now, [this, index] {
            setHeader();
            // The callback runs when the popup is closed, so the row is checked again before it is
            // redrawn.
            if (index <= rows_.size())
                if (auto row = rows_[index - 1].lock(); row && !row->isDead()) drawRow(*row);
        });
    };
    if (!m.isRead() && !m.hasAttachments()) {
        model_->reqReadMail(m.mailID, scope.wrap([open](const json&) { open(); }));
    } else {
        open();
    }
}

void MailView::close() {
    playButton();
    auto finish = [this] {
        // Closing the overlay removes this scene: keep what runs after it.
        auto refresh = refresh_;
        c_.engine.scenes->hideOverlay();
        if (refresh) refresh();
    };
    auto box = box_.lock();
    // With animations the overlay is hidden only after the box has popped out; without them it is
    // hidden straight away.
    if (c_.animations && box) {
        PopOutOptions o;
        o.onComplete = scope.wrap(finish);
        c_.animations->popOut(box, o);
    } else {
        finish();
    }
}

// ---------------------------------------------------------------- the detail

void MailView::createMailDetail(const Mail& mail, std::function<void()> onClose) {
    // Only one popup is kept: the former one is removed, and the handles to its button, seal and
    // glows are dropped with it.
    if (auto old = detail_.popup.lock()) old->removeSelf();
    detail_ = {};
    auto popup = ui::newGroup(view.get());
    popup->name = "gMailDetail";
    detail_.popup = popup;
    ui::newMaskLayer(popup.get(), 0.8)->name = "maskDetail";
    auto panel = ui::newGroup(popup.get());
    panel->name = "gDetailPanel";
    panel->x = ui::_MW;
    panel->y = ui::_MH;
    detail_.panel = panel;
    // The panel's origin is the middle of the screen, so positions inside it run from -kDetailH /
    // 2 at the top.
    const double top = -kDetailH / 2;
    if (c_.gUI) {
        auto frame = c_.gUI->boxes.createCommonBigBox(kBoxW, kDetailH);
        panel->insert(frame);
        frame->x = 0;
        frame->y = 0;
        frame->name = "boxDetail";
    }
    engine::newImage(panel.get(), kTitle)->y = top;

    text(panel.get(), "标题:【" + typeName(mail.type) + "】" + shortTitle(mail.title, kDetailColumns), 30, -310,
         top + 90)
        ->name = "txtDetailTitle";
    text(panel.get(), "时间：" + (c_.timelib ? c_.timelib->formatDate(mail.time) : std::string()), 30, -310, top + 140)
        ->name = "txtDetailTime";

    // The content scrolls; attachments take room from it.
    const size_t n = mail.attachments.size();
    // With five to a row, no attachments leave 750, three leave 600 and seven leave 520.
    const double contentH = n == 0 ? 750 : (n > static_cast<size_t>(kAttachPerRow) ? 520 : 600);
    engine::ScrollViewOptions so;
    so.parent = panel.get();
    so.width = kContentWidth + 20;
    so.height = contentH;
    so.left = -(kContentWidth + 20) / 2;
    so.top = top + 180;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    auto content = engine::newScrollView(so);
    content->name = "svContent";
    const std::string shown = mailContent(mail.content, c_.runtimeData ? c_.runtimeData->getChannelOpen() : 1);
    // With a measurer the content is split into lines that fit kContentWidth; without one it goes
    // in as a single line. Empty content then adds no line at all.
    std::vector<std::string> lines;
    if (c_.engine.measurer)
        lines = common::uWidth(*c_.engine.measurer, shown, kContentWidth, kContentSize, ui::_DefaultFont);
    else if (!shown.empty())
        lines.push_back(shown);
    double y = 0;
    for (const std::string& line : lines) {
        auto t = text(nullptr, line, kContentSize, 10, 0);
        t->anchorY = 0;
        t->y = y;
        t->name = "txtContent";
        t->setFillColor(hexColor(kContentColour));
        content->insert(t);
        // Uses the line's real height, so lines of different heights don't overlap; the final sum
        // becomes the scroll height.
        y += t->height() + kContentGap;
    }
    content->setScrollHeight(y);

    // A copy for the button's handler, which runs long after the mail reference passed in may have
    // ended.
    const Mail m = mail;
    if (n > 0) {
        // Rounds up: seven attachments give (7 + 4) / 5 = 2 rows, eleven give 3.
        const size_t rows = (n + kAttachPerRow - 1) / kAttachPerRow;
        // At most two rows are visible at a time; a third is reached by scrolling, as the scroll
        // height below counts them all.
        const double areaH = rows == 1 ? kAttachGap : std::min<double>(static_cast<double>(rows), 2) * kAttachGap;
        const double areaTop = top + 180 + contentH + 20;
        if (auto nine = guiparts::nine(panel.get(), kAttachFrame, kAttachW, areaH + 20, 10, 0, areaTop + areaH / 2,
                                       guiparts::sizes(c_)))
            nine->name = "imgAttachFrame";
        engine::ScrollViewOptions ao;
        ao.parent = panel.get();
        ao.width = kAttachW;
        ao.height = areaH;
        ao.left = -kAttachW / 2;
        ao.top = areaTop + 10;
        ao.horizontalScrollDisabled = true;
        ao.verticalScrollDisabled = n < static_cast<size_t>(kAttachPerRow);
        ao.hideBackground = true;
        auto area = engine::newScrollView(ao);
        area->name = "svAttach";
        for (size_t i = 0; i < n && c_.gUI; ++i) {
            auto holder = ui::newGroup(nullptr);
            holder->name = "gAttachment";
            area->insert(holder);
            // Five to a row, centred in the area.
            const double col = static_cast<double>(i % kAttachPerRow) - (kAttachPerRow - 1) / 2.0;
            // The column runs from -2 to 2 around the middle. For i = 7 it is 7 % 5 - 2 = 0, the
            // middle, and 7 / 5 = 1 puts the icon in the second row, at 1.5 x kAttachGap.
            holder->x = kAttachW / 2 + col * kAttachGap;
            holder->y = kAttachGap / 2 + static_cast<double>(i / kAttachPerRow) * kAttachGap;
            // Added before the icon, so that it shines from behind it. The glows are kept in
            // detail_ because claim takes them away.
            if (!mail.isRead())
                if (auto glow = guiparts::loopEffect(c_.gUI->effects.get(), holder.get(), "box_light", kGlowMs))
                    detail_.glows.push_back(glow);
            auto icon = c_.gUI->icons.createIconWithNum(mail.attachments[i], true);
            holder->insert(icon);
            icon->name = "attachIcon";
        }
        area->setScrollHeight(static_cast<double>(rows) * kAttachGap);

        const double buttonY = areaTop + areaH + 70;
        // Created hidden for an unread mail too, because claim reveals this very image and stops
        // if it is missing.
        auto seal = engine::newImage(panel.get(), kSeal);
        seal->name = "imgSeal";
        seal->x = 200;
        seal->y = buttonY - 40;
        seal->xScale = seal->yScale = 0.7;
        seal->isVisible = mail.isRead();
        detail_.seal = seal;
        // A mail that has been read has nothing left to claim, so it shows the seal and gets no
        // button.
        if (!mail.isRead() && c_.gUI) {
            CommonButtonOptions b;
            b.parent = panel.get();
            b.text = "领取";
            b.size = 34;
            b.width = 183;
            b.height = 65;
            b.btnType = 117;
            b.onRelease = [this, m](engine::TouchEvent&) {
                playButton();
                claim(m);
            };
            if (auto btn = c_.gUI->dialogs.createCommonButtonNew(b)) {
                btn->name = "btnGet";
                btn->x = 0;
                btn->y = buttonY;
                detail_.button = btn;
            }
        }
    }

    // Weak, because the close handler belongs to a button inside the panel that it closes.
    std::weak_ptr<engine::Group> weakPopup = popup, weakPanel = panel;
    guiparts::imageButton(panel.get(), kClose, kCloseOver, kBoxW / 2 - 30, top + 30, "btnClose",
                          [this, onClose, weakPopup, weakPanel] {
                              playButton();
                              // Called before the pop-out starts, so the list behind already shows
                              // the new state while the popup leaves.
                              if (onClose) onClose();
                              guiparts::closePopup(c_.animations.get(), weakPanel, weakPopup);
                          });
    if (c_.animations) c_.animations->popIn(panel);
}

// Sends the read request and then plays the effects in order: the seal, the award line, the end of
// the glows, and the check for an unlocked servant. The handles are copied out of detail_ first,
// so a late reply still refers to the popup it started from and not to one opened since.
void MailView::claim(const Mail& mail) {
    std::weak_ptr<engine::DisplayObject> button = detail_.button, seal = detail_.seal;
    std::weak_ptr<engine::Group> popup = detail_.popup;
    auto glows = detail_.glows;
    const json attachments = mail.attachments;
    // Whether the popup is still open with its button.
    auto open = [popup, button] {
        auto p = popup.lock();
        auto b = button.lock();
        return p && !p->isDead() && b && !b->isDead();
    };
    model_->reqReadMail(mail.mailID, scope.wrap([this, open, button, glows, seal, attachments](const json&) {
        auto s = seal.lock();
        // If the popup was closed before the reply came, there is nothing to draw on and the
        // effects are left out.
        if (!open() || !s) return;
        s->isVisible = true;
        // Hidden and not removed: open() needs the button alive, and landed still reads its
        // height.
        button.lock()->isVisible = false;
        auto landed = [this, open, button, glows, attachments] {
            // Tested again, because the popup can be closed while the seal animation runs.
            if (!open()) return;
            if (c_.gUI) {
                auto line = c_.gUI->awards.createAwardFullEffect(attachments);
                view->insert(line);
                line->name = "mailAwards";
                line->x = ui::_MW;
                // The button's y is measured from the panel's centre at ui::_MH, so adding the two
                // gives its place in the view, where the award line is inserted.
                line->y = ui::_MH + button.lock()->y;
            }
            for (const auto& g : glows)
                if (auto glow = g.lock()) glow->removeSelf();
            if (c_.gUI) c_.gUI->showUnLockServant(true);
        };
        if (c_.animations) {
            SealOptions o;
            o.onComplete = scope.wrap(landed);
            c_.animations->seal(s, o);
        } else {
            // Without animations the awards follow at once.
            landed();
        }
    }));
}

}  // namespace client
