/*
 * Runs the chat of three channels (1 server, 2 alliance, 3 cross-server) as a bar on the page and
 * as a window opened by tapping that bar. Opening the window selects a tab, which requests the
 * channel's rows; the reply builds the message list and input row and arms the poll. Each poll
 * reply arms the next one, while sending and pulling history pause it. One window is open at a
 * time, held in window_. Replies and timers keep weak references and compare them with window_
 * before acting, so late results for a closed or replaced window are dropped.
 */
#include "client/gamelib/gUI_chat.hpp"

#include <algorithm>

#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;

namespace {

using draw::hexColor;
using draw::label;
using draw::picture;

// A left-anchored text of the bar, by name.
std::shared_ptr<engine::Text> barText(engine::Group* parent, const char* name, double x, double y) {
    // The anchor moves to the left edge, so x marks where the text starts and later, longer texts
    // grow to the right.
    auto t = draw::place(label(parent, "", 24), x, y);
    t->name = name;
    t->anchorX = 0;
    return t;
}

// chatType of a channel's requests.
int chatTypeOf(int channel) { return channel == 1 ? 0 : channel == 2 ? 2 : 1; }

// Any honor outside 62 to 66, including the 0 of a row without one, gets the default colour.
const char* contentColour(int64_t honor) {
    switch (honor) {
        case 62: return "fcff00";
        case 63: return "ff4949";
        case 64: return "d2a179";
        case 65: return "4f74ff";
        case 66: return "7bf073";
        default: return "fff1df";
    }
}

// A fetch reply's newest row: the reply may carry one row or a list of rows.
json newestRow(const json& info) {
    // A reply [[a], [b]] gives [b], while a flat row comes back whole. An empty reply gives an
    // empty array, which callers detect by its size. A single row must not end in an array, or
    // that last field would be taken for the row.
    const json& l = loose::list(info);
    if (l.empty()) return json::array();
    if (l.back().is_array()) return l.back();
    return info;
}

// Heights inside the panel, measured from its centre. The input boxes, icons and horn count hang
// on kInputY and move with it.
constexpr double kListY = 10;
constexpr double kInputY = 500;

}  // namespace

// All state of one opened window. window_ owns it; callbacks hold it weakly, and by comparing with
// window_ they also notice that another window has taken its place.
struct GUIChat::Window {
    std::weak_ptr<ChatBar> bar;
    engine::Group* parent = nullptr;
    engine::GroupPtr group;
    ui::GroupPtr panel;
    engine::GroupPtr contentArea;
    engine::GroupPtr content;
    std::shared_ptr<ChatList> list;
    // The armed poll, null before the first one and after a tab change has cancelled it.
    engine::TimerHandle timeID;
    // Kept apart from the timer because a poll may be armed during a pause; armPoll then pauses
    // the new timer straight away.
    bool paused = false;
    double interval = 5000;
    // Counts history requests that came back empty. Above 0, further pulls skip the request until
    // the tab's content is built again.
    int emptyPulls = 0;
    // The channels in the order of the tab row; tabObjs runs parallel to it. A position is not a
    // channel: without the alliance tab the list is 1, 3 and position 1 means channel 3.
    std::vector<int> tabs;
    std::vector<std::shared_ptr<Tab>> tabObjs;
    // Stays 0 until a tab has been entered.
    int channel = 0;
    std::shared_ptr<ui::InputField> input;
    std::shared_ptr<engine::Text> counter, hint, hornNum;
    engine::GroupPtr lowerServer, lowerCross;
    int frameID = 0;
    bool alive() const { return group && !group->isDead(); }
};

GUIChat::GUIChat(Context& c) : c_(c) {}

// Callbacks hold weak copies of alive_ and test whether they have expired, which happens when this
// object's members are destroyed. The notice's frame listener is held by the engine loop and has
// to be removed by its number.
GUIChat::~GUIChat() {
    *alive_ = false;
    if (window_ && window_->frameID) c_.engine.loop.removeFrameListener(window_->frameID);
}

void GUIChat::toast(const std::string& text) {
    if (c_.gUI) c_.gUI->toast(text);
}

// Returns a reference so that enterTab can empty the stored rows by assignment. Without gReq it
// hands out a scratch array that is reset on each call, so whatever is written there is lost.
json& GUIChat::cache(int channel) {
    if (!c_.gReq) {
        noCache_ = json::array();
        return noCache_;
    }
    auto& d = c_.gReq->data;
    return channel == 1 ? d.refreshChatInfo : channel == 2 ? d.refreshAllianceInfo : d.refreshCrossChatInfo;
}

double GUIChat::horns() const {
    const PropModel* p = c_.userModel ? c_.userModel->prop(kHornProp) : nullptr;
    return p ? p->number : 0;
}

GUIChat::Row GUIChat::readRow(const json& row, int channel) {
    // Positions of the fields by channel; 0: the channel's rows do not carry it.
    struct Fields {
        size_t user, name, area, content, time, vip, honor, position;
    };
    // Positions count from 1. The name is field 2 of a server or cross-server row but field 4 of
    // an alliance row, whose area comes first. Cross-server rows have neither honor nor position,
    // and both then read as 0.
    static constexpr Fields kServer{1, 2, 3, 4, 5, 6, 7, 0}, kAlliance{3, 4, 1, 5, 6, 7, 8, 9},
        kCross{1, 2, 3, 4, 5, 6, 0, 0};
    const Fields& f = channel == 1 ? kServer : channel == 2 ? kAlliance : kCross;
    Row r;
    r.userID = loose::at(row, f.user);
    r.name = loose::at(row, f.name);
    r.area = loose::at(row, f.area);
    r.content = loose::at(row, f.content);
    r.sendTime = loose::at(row, f.time);
    r.vip = loose::intAt(row, f.vip);
    r.honor = f.honor ? loose::intAt(row, f.honor) : 0;
    r.position = f.position ? loose::intAt(row, f.position) : 0;
    return r;
}

std::string GUIChat::stripContent(const std::string& content) {
    // Lengths are in bytes, not characters. Adding whole characters keeps a multi-byte one from
    // being cut in half: with three-byte characters, 26 fill the 78 bytes exactly and the 27th is
    // dropped.
    if (content.size() <= kStripCut) return content;
    // The whole characters within the first 78 bytes.
    std::string kept;
    for (const std::string& ch : common::ustring(content)) {
        if (kept.size() + ch.size() > kStripKeep) break;
        kept += ch;
    }
    return kept + "...";
}

void GUIChat::runRegistry() {
    // A copy: an update may replace entries.
    auto fns = registry;
    for (auto& [channel, fn] : fns)
        if (fn) fn();
}

ChatBarPtr GUIChat::chatSystem(engine::Group* parent, int channel) {
    auto bar = std::make_shared<ChatBar>();
    bar->channel = channel;
    bar->name = "gChatBar";
    engine::insertInto(parent, bar);
    // The bar is already in its parent by now and is returned even when nothing can be shown, so
    // callers get an empty bar instead of null. The alliance channel has no switch tested here.
    if (!c_.userModel || !c_.gReq) return bar;
    const auto& d = c_.userModel->data;
    if ((channel == 1 && d.isOpenChat == 0) || (channel == 3 && d.isOpenCrossChat == 0)) return bar;
    if (channel < 1 || channel > 3) return bar;
    if (engine::Scene* s = c_.engine.scenes ? c_.engine.scenes->current() : nullptr; s && s->view)
        s->view->fields[kGroupChatField] = std::weak_ptr<ChatBar>(bar);

    std::weak_ptr<ChatBar> weak = bar;
    Context* cp = &c_;
    engine::ObjectPtr tapTarget;
    if (channel == 3) {
        auto strip = engine::newGroup(bar.get());
        strip->name = "gStrip";
        // The strip starts hidden. Of the two functions set below, refreshAll just changes the
        // texts and isShowChat alone changes the visibility, which the history reply at the end
        // decides.
        strip->isVisible = false;
        auto bg = engine::newRect(strip.get(), ui::_MW, 207, 750, 80);
        bg->name = "rectStrip";
        bg->setFillColor(0, 0, 0);
        bg->alpha = 0.6;
        auto horn = picture(strip.get(), "assets/image/other/horn.png", 40, 207, "imgHorn");
        if (c_.animations) c_.animations->breathingScale(horn);
        auto first = barText(strip.get(), "txtStripName", 80, 190);
        first->setFillColor(hexColor("ffb24f"));
        auto second = barText(strip.get(), "txtStripContent", 80, 222);
        std::weak_ptr<engine::Group> weakStrip = strip;
        bar->refreshAll = [cp, weakStrip, first, second](const json& row) {
            if (!common::isExist(weakStrip) || loose::size(row) == 0) return;
            const Row r = readRow(row, 3);
            const double base = cp->runtimeData ? loose::num(cp->runtimeData->getAreaTypeBaseCount(), 0) : 0;
            first->setText(loose::text(r.name) + "（" + gfunc::getPlatString(loose::num(r.area, 0), base) + "）");
            second->setText(stripContent(loose::text(r.content)));
        };
        bar->isShowChat = [weakStrip](const json& row) {
            if (auto s = weakStrip.lock(); s && !s->isDead()) s->isVisible = loose::size(row) > 0;
        };
        tapTarget = bg;
    } else {
        auto img = picture(bar.get(), "assets/image/box/box58.png", ui::_MW, 1180, "imgChatBar");
        auto icon = picture(bar.get(), "assets/image/other/chat.png", 50, 1180, "imgChatIcon");
        if (c_.animations) c_.animations->breathingScale(icon);
        auto name = barText(bar.get(), "txtBarName", 90, 1180);
        name->setFillColor(hexColor("ffb24f"));
        auto content = barText(bar.get(), "txtBarContent", 0, 1180);
        std::weak_ptr<engine::Text> weakName = name, weakContent = content;
        bar->refresh = [weakName, weakContent, channel](const json& row) {
            auto n = weakName.lock();
            auto t = weakContent.lock();
            if (!common::isExist(n) || !t || loose::size(row) == 0) return;
            const Row r = readRow(row, channel);
            n->setText(loose::text(r.name) + "：");
            t->setText(loose::text(r.content));
            // The message starts where the name ends, so this must come after the name's new text
            // has changed its width.
            t->x = n->x + n->width();
        };
        tapTarget = img;
    }
    // The listener sits on a child of the bar, so it holds the bar weakly; a strong pointer would
    // keep the bar alive through its own child.
    tapTarget->addEventListener("tap", engine::TapListener([this, weak, alive = std::weak_ptr<bool>(alive_)](engine::TapEvent&) {
                                    auto b = weak.lock();
                                    if (alive.expired() || !common::isExist(b)) return true;
                                    if (c_.gUI) c_.gUI->dialogs.playButton();
                                    openWindow(b);
                                    return true;
                                }));

    // There is one entry per channel, so a newer bar of the same channel takes over from the
    // older. The entry shows the last cached row, and an empty cache leaves the bar's text as it
    // was.
    registry[channel] = [this, weak, channel] {
        auto b = weak.lock();
        if (!common::isExist(b)) return;
        const json& rows = cache(channel);
        if (loose::size(rows) == 0) return;
        if (channel == 3 && b->refreshAll) b->refreshAll(rows.back());
        if (channel != 3 && b->refresh) b->refresh(rows.back());
    };

    // The first text comes from a request of its own and not from the cache. Server and
    // cross-server replies may be one row or a list, hence newestRow; the alliance reply is read
    // as a list of rows.
    if (channel == 1) {
        c_.gReq->reqEnterChat({{"chatType", 0}}, [weak](const json& info) {
            auto b = weak.lock();
            if (common::isExist(b) && loose::size(info) > 0 && b->refresh) b->refresh(newestRow(info));
        });
    } else if (channel == 2) {
        c_.gReq->reqAllianceGetChat({{"isAsyn", 1}, {"msgType", 0}}, [weak](const json& info) {
            auto b = weak.lock();
            const json& rows = loose::list(info);
            if (common::isExist(b) && !rows.empty() && b->refresh) b->refresh(rows.back());
        });
    } else {
        c_.gReq->reqKuafuHistoryChat(json::object(), [weak](const json& info) {
            auto b = weak.lock();
            if (!common::isExist(b)) return;
            const json row = newestRow(info);
            // The texts are filled before the strip is revealed. An empty history skips the texts
            // and hides the strip.
            if (loose::size(row) > 0 && b->refreshAll) b->refreshAll(row);
            if (b->isShowChat) b->isShowChat(row);
        });
    }
    return bar;
}

void GUIChat::openWindow(const ChatBarPtr& bar) {
    // The old window is closed first, which cancels its poll and removes its frame listener,
    // before window_ is overwritten.
    if (window_ && window_->alive()) closeWindow();
    auto w = std::make_shared<Window>();
    window_ = w;
    w->bar = bar;
    w->parent = bar->parent() ? bar->parent() : c_.engine.stage.get();
    w->interval = c_.gReq ? c_.gReq->data.chatTime : 5000;
    w->group = engine::newGroup(w->parent);
    w->group->name = "gChatWindow";
    engine::Engine* e = &c_.engine;
    auto mask = draw::page(w->group.get(), 0.7, "maskChat");
    // A tap beside the panel drops the keyboard focus; it does not close the window.
    mask->addEventListener("tap", engine::TapListener([e](engine::TapEvent&) {
                               engine::setKeyboardFocus(*e, nullptr);
                               return true;
                           }));
    common::setNoReturn(mask.get());

    // The notice band runs right to left, one point a frame, and starts again.
    auto band = engine::newGroup(w->group.get());
    band->name = "gNoticeBand";
    auto bandBg = engine::newRect(band.get(), ui::_MW, ui::_H - 20, ui::_W, 40);
    bandBg->setFillColor(0, 0, 0);
    auto notice = label(band.get(), kNotice, 22);
    notice->name = "txtNotice";
    notice->setFillColor(1, 0, 0);
    notice->anchorX = 0;
    notice->x = ui::_W;
    notice->y = ui::_H - 20;
    std::weak_ptr<engine::Text> weakNotice = notice;
    std::weak_ptr<Window> weakW = w;
    // A notice 900 points wide starts at the right edge and returns there once x reaches -901,
    // when its last point has left the screen. If the text is gone the listener removes itself and
    // zeroes frameID, so that closeWindow does not remove it a second time.
    w->frameID = e->loop.addFrameListener([e, weakNotice, weakW](int64_t) {
        auto n = weakNotice.lock();
        auto win = weakW.lock();
        if (!n || n->isDead()) {
            if (win && win->frameID) {
                e->loop.removeFrameListener(win->frameID);
                win->frameID = 0;
            }
            return;
        }
        n->x -= 1;
        if (n->x + n->width() < 0) n->x = ui::_W;
    });

    // The panel's origin is the screen centre, so the positions inside it are offsets from there,
    // and lifting the panel for the keyboard moves everything with it.
    w->panel = ui::newGroup(w->group.get());
    w->panel->name = "gChatPanel";
    w->panel->x = ui::_MW;
    w->panel->y = ui::_MH;
    common::setNoReturn(w->panel.get());
    ui::Sprite9ImageOptions f;
    f.path = "assets/image/image9/image177.png";
    f.width = 676;
    f.height = 1136;
    f.parent = w->panel.get();
    if (auto frame = ui::newSprite9Image(f)) {
        frame->name = "imgChatFrame";
        frame->xScale = 1.05;
        common::setNoReturn(frame.get());
    }
    picture(w->panel.get(), "assets/image/title/chat.png", 0, -540, "imgChatTitle");
    w->hint = label(w->panel.get(), "", 20);
    w->hint->name = "txtHint";
    w->hint->anchorX = 1;
    w->hint->x = 320;
    w->hint->y = 545;
    draw::colour(*w->hint, "lightWhite");

    // Two lower parts share the same place, one with the chat icon and one with the horn and its
    // count. enterTab shows the one that suits the channel; until then the bar's channel decides.
    w->lowerServer = engine::newGroup(w->panel.get());
    w->lowerServer->name = "gLowerServer";
    picture(w->lowerServer.get(), "assets/image/image9/chat_box.png", 0, kInputY, "imgInnerBox");
    picture(w->lowerServer.get(), "assets/image/other/chat.png", -290, kInputY, "imgChatIcon");
    w->lowerCross = engine::newGroup(w->panel.get());
    w->lowerCross->name = "gLowerCross";
    picture(w->lowerCross.get(), "assets/image/image9/chat_box.png", 0, kInputY, "imgInnerBox");
    picture(w->lowerCross.get(), "assets/image/other/horn.png", -290, kInputY, "imgHorn");
    auto hornCaption = label(w->lowerCross.get(), "拥有跨服喇叭数量：", 20);
    hornCaption->anchorX = 0;
    hornCaption->x = -300;
    hornCaption->y = kInputY - 50;
    w->hornNum = label(w->lowerCross.get(), numText(horns()), 20);
    w->hornNum->name = "txtHorns";
    w->hornNum->anchorX = 0;
    // Placed by the caption's measured width, so the number follows the caption whatever its
    // length.
    w->hornNum->x = hornCaption->x + hornCaption->width();
    w->hornNum->y = hornCaption->y;
    draw::colour(*w->hornNum, "green");
    const bool fromStrip = bar->channel == 3;
    w->lowerCross->isVisible = fromStrip;
    w->lowerServer->isVisible = !fromStrip;

    w->contentArea = engine::newGroup(w->panel.get());
    w->contentArea->name = "gChatContent";

    // The tab row: server always; alliance with an alliance and its switch; cross-server
    // with its switch.
    const auto& d = c_.userModel->data;
    w->tabs.push_back(1);
    if (d.alliance.allianceID != 0 && d.isOpenAllianceChat != 0) w->tabs.push_back(2);
    if (d.isOpenCrossChat != 0) w->tabs.push_back(3);
    // The count is a double so that halving keeps the fraction: two tabs stand at -90 and 90,
    // three at -180, 0 and 180.
    const double n = static_cast<double>(w->tabs.size());
    for (size_t i = 0; i < w->tabs.size(); ++i) {
        const int ch = w->tabs[i];
        auto tab = ui::newGroup(w->panel.get());
        tab->name = "gTab" + std::to_string(ch);
        tab->x = (static_cast<double>(i) - (n - 1) / 2) * 180;
        tab->y = -470;
        ui::ButtonOptions b;
        b.defaultImage = "assets/image/button/btn5.png";
        b.overImage = "assets/image/button/btn5_ove.png";
        b.parent = tab.get();
        if (auto btn = ui::newButton(b)) tab->insertWithTag("btn", btn);
        const std::string caption = "assets/image/button/chat_tab" + std::to_string(ch);
        tab->insertWithTag("imgDefault", picture(nullptr, caption + ".png", 0, 0, "imgTabDefault"));
        tab->insertWithTag("imgOver", picture(nullptr, caption + "_over.png", 0, 0, "imgTabOver"));
        TabOptions to;
        // Captures the position in the row, not the channel, since selectTab expects a position.
        // Taps on a tab of a window that is no longer current are ignored.
        to.listener = [this, weakW, i] {
            auto win = weakW.lock();
            if (!win || win != window_ || !win->alive()) return;
            if (c_.gUI) c_.gUI->dialogs.playButton();
            selectTab(i);
        };
        // Without gUI a null is stored, which keeps tabObjs in step with tabs; selectTab skips
        // such entries.
        w->tabObjs.push_back(c_.gUI ? c_.gUI->pakTab(*tab, to) : nullptr);
    }

    auto closeBtnOpts = CommonButtonOptions{};
    closeBtnOpts.path = "assets/image/button/close.png";
    closeBtnOpts.pathOver = "assets/image/button/close.png";
    closeBtnOpts.parent = w->panel.get();
    closeBtnOpts.onRelease = [this, weakW](engine::TouchEvent&) {
        auto win = weakW.lock();
        if (!win || !win->alive()) return;
        if (c_.gUI) c_.gUI->dialogs.playButton();
        // The window is looked up again after the closing animation, because it may have been
        // closed or replaced while that ran.
        draw::popOutThen(c_.animations.get(), win->panel, [this, weakW] {
            if (auto w2 = weakW.lock(); w2 && w2 == window_) closeWindow();
        });
    };
    if (c_.gUI) draw::placeButton(c_.gUI->createCommonButton(closeBtnOpts), "btnChatClose", 330, -545);
    // Through these two functions, code that holds the bar can close the window or arm its poll.
    // Both do nothing once another window is current.
    bar->closeFunc = [this, weakW] {
        if (auto win = weakW.lock(); win && win == window_) closeWindow();
    };
    bar->timerCall = [this, weakW] {
        if (auto win = weakW.lock(); win && win == window_) armPoll();
    };

    if (c_.animations) c_.animations->popIn(w->panel);

    // The start: the bar's channel; a cross-server start without the alliance tab is the
    // second remaining tab. Any other start past the row shows no tab.
    size_t start = static_cast<size_t>(bar->channel - 1);
    if (fromStrip && std::find(w->tabs.begin(), w->tabs.end(), 2) == w->tabs.end()) start = 1;
    // Set before a tab is chosen, so the hint shows even when none is, and on the server tab while
    // its first reply is awaited. Examples of the start: channel 3 with tabs 1, 3 opens position
    // 1; with tabs 1, 2, 3 it opens position 2.
    setHint(bar->channel);
    if (start < w->tabs.size()) selectTab(start);
}

void GUIChat::selectTab(size_t position) {
    auto w = window_;
    if (!w || !w->alive() || position >= w->tabs.size()) return;
    // The old tab's list, content and poll go before the new tab is entered, so that no poll of
    // the old list is still armed when the new one starts.
    if (w->content) w->content->removeSelf();
    w->content = nullptr;
    if (w->list) w->list->removeSelf();
    w->list = nullptr;
    if (w->timeID) c_.engine.timers.cancel(w->timeID);
    w->timeID = nullptr;
    w->paused = false;
    // The bars must be brought up to date here: enterTab empties the caches, and after that they
    // would find no row to show.
    runRegistry();
    for (size_t i = 0; i < w->tabObjs.size(); ++i)
        if (w->tabObjs[i]) w->tabObjs[i]->setChecked(i == position);
    enterTab(w->tabs[position]);
}

void GUIChat::setHint(int channel) {
    auto w = window_;
    if (!w || !w->hint) return;
    // The text stays empty on the alliance channel, and on the server channel once the office is
    // high enough. On the cross-server channel a sufficient office shows the price of a message
    // instead.
    std::string text;
    const double office = c_.userModel ? static_cast<double>(c_.userModel->data.officeLV) : 0;
    if (channel == 1 && c_.gReq && office < c_.gReq->data.chatOffice)
        text = "*官品达到" + officeName(c_.gReq->data.chatOffice) + "即可发言";
    if (channel == 3 && c_.gReq)
        text = office < c_.gReq->data.areaChatOffice ? "*官品达到" + officeName(c_.gReq->data.areaChatOffice) + "即可发言"
                                                     : "*跨服聊天需消耗跨服喇叭x1";
    w->hint->setText(text);
}

std::string GUIChat::officeName(double lv) const {
    return c_.userModel ? c_.userModel->getOfficeName(static_cast<int64_t>(lv)) : "";
}

void GUIChat::fetch(int channel, int msgType, bool async, std::function<void(const json&)> done) {
    if (!c_.gReq) return;
    // The chatType sent is 0 for channel 1, 2 for channel 2 and 1 for channel 3. A msgType of 0 is
    // used for entering and polling, 1 for history. Without gReq, `done` is not called at all, so
    // callers must not rely on it for cleanup.
    json args = {{"chatType", chatTypeOf(channel)}, {"msgType", msgType}};
    if (async) args["isAsyn"] = 1;
    if (channel == 1) c_.gReq->reqGetChat(args, std::move(done));
    else if (channel == 2) c_.gReq->reqAllianceGetChat(args, std::move(done));
    else c_.gReq->reqKuafuGetChat(args, std::move(done));
}

void GUIChat::enterTab(int channel) {
    auto w = window_;
    if (!w) return;
    engine::setKeyboardFocus(c_.engine, nullptr);
    // Set before the request goes out, so that the reply can tell whether the player has moved to
    // another tab in the meantime.
    w->channel = channel;
    w->lowerCross->isVisible = channel == 3;
    w->lowerServer->isVisible = channel != 3;
    // Alliance and cross-server tabs show their cached rows and input row at once and are rebuilt
    // by the reply; the server tab stays blank until then. This has to precede the next line,
    // which empties the caches of all three channels.
    if (channel != 1) buildContent(channel);
    for (int ch : {1, 2, 3}) cache(ch) = json::array();
    std::weak_ptr<Window> weakW = w;
    std::weak_ptr<bool> alive = alive_;
    // The reply itself is not read: buildContent takes its rows from the cache.
    fetch(channel, 0, false, [this, alive, weakW, channel](const json&) {
        auto win = weakW.lock();
        if (alive.expired() || !win || win != window_ || !win->alive() || win->channel != channel) return;
        buildContent(channel);
    });
}

engine::GroupPtr GUIChat::buildRow(const json& rowData, int channel) {
    const Row r = readRow(rowData, channel);
    auto row = engine::newGroup(nullptr);
    row->name = "gChatRow";
    auto bg = engine::newImage(row.get(), "assets/image/image9/chat_row.png");
    bg->name = "imgRowBg";
    bg->anchorY = 0;
    bg->xScale = 1.04;
    bg->setWidth(585);
    // The row's origin is its top middle. With a width of 585 and a margin of 15, the content
    // starts at -277.5; the area picture of a cross-server row then pushes the name to the right.
    double x = -585.0 / 2 + 15;
    if (channel == 3 && c_.gUI) {
        NumImgOptions n;
        n.num = loose::text(r.area) + "q";
        n.imgType = 41;
        n.parent = row.get();
        if (auto area = c_.gUI->createNumImg(n)) {
            area->name = "gArea";
            area->x = x;
            area->y = 25;
            x += area->width() + 8;
        }
    }
    std::string nameText = loose::text(r.name);
    if (channel == 2) {
        static const json kNone;
        // The fallback is static because `position` may refer to it after this statement. A
        // negative position is raised to 0, or the conversion to size_t would turn it into a huge
        // index.
        const json& position = loose::at(c_.clientData ? c_.clientData->table("alliancePosition") : kNone,
                                         static_cast<size_t>(std::max<int64_t>(r.position, 0)));
        nameText += "(" + loose::str(position, "position") + ")";
    }
    auto name = label(row.get(), nameText, 24);
    name->name = "txtRowName";
    name->anchorX = 0;
    name->x = x;
    name->y = 25;
    name->setFillColor(hexColor("dcd55c"));
    // The underline is sized from the finished name, so it must follow the name's text and font.
    auto rule = engine::newRect(row.get(), x + name->width() / 2, 25 + name->height() / 2 + 1, name->width(), 2);
    rule->setFillColor(hexColor("dcd55c"));
    engine::ObjectPtr badge;
    // The honor picture comes first and the vip picture, at three quarters of its size, fills in
    // when there is none. Cross-server rows skip the honor step. With neither value set the row
    // has no badge.
    if (channel != 3 && (r.vip != 0 || r.honor != 0) && c_.userModel) badge = c_.userModel->createHonorImg(r.honor);
    if (!badge && r.vip != 0) {
        auto vip = engine::newImage(nullptr, "assets/image/vip/vip" + std::to_string(r.vip) + ".png");
        vip->xScale = vip->yScale = 0.75;
        badge = vip;
    }
    if (badge) {
        row->insert(badge);
        badge->name = "imgBadge";
        // The badge is placed by its centre: 80 points wide at scale 0.75, it takes 60, so its
        // centre lies 10 + 30 = 40 points past the end of the name.
        badge->x = x + name->width() + 10 + badge->width() * std::abs(badge->xScale) / 2;
        badge->y = 25;
    }
    const std::string time = c_.timelib ? gfunc::getChatTime(*c_.timelib, loose::text(r.sendTime)) : "";
    auto txtTime = label(row.get(), time, 20);
    txtTime->name = "txtRowTime";
    txtTime->anchorX = 1;
    txtTime->x = 585.0 / 2 - 15;
    txtTime->y = 25;
    // Wraps at 560 points and hangs from its top edge at y = 50, so a longer message grows
    // downwards.
    auto content = label(row.get(), loose::text(r.content), 24, 560);
    content->name = "txtRowContent";
    content->anchorX = 0.5;
    content->anchorY = 0;
    content->x = 0;
    content->y = 50;
    if (channel != 3) content->setFillColor(hexColor(contentColour(r.honor)));
    // Done once the message has been wrapped, because the height follows from it: 60 points of
    // text give 50 + 60 + 15 = 125.
    bg->setHeight(content->y + content->height() + 15);

    // The sender's name opens the card of that message.
    if (c_.gFunc) {
        Context* cp = &c_;
        // Copies, since the parsed row is gone by the time of the tap.
        const json area = r.area, userID = r.userID, sendTime = r.sendTime;
        const std::string text = loose::text(r.content);
        c_.gFunc->setTap(name, [cp, area, userID, sendTime, text] {
            if (!cp->gUI) return;
            cp->gUI->dialogs.playButton();
            PlayerInfoOptions o;
            o.userID = userID;
            o.areaType = area;
            o.msgContext = text;
            o.sendTime = sendTime;
            cp->gUI->playerInfo(o);
            engine::setKeyboardFocus(cp->engine, nullptr);
        }, 1, 1);
    }
    return row;
}

void GUIChat::buildContent(int channel) {
    auto w = window_;
    if (!w || !w->alive()) return;
    // Repeats the teardown of selectTab because alliance and cross-server tabs come through here
    // twice, once from the cache and once from the reply.
    if (w->content) w->content->removeSelf();
    if (w->list) w->list->removeSelf();
    if (w->timeID) c_.engine.timers.cancel(w->timeID);
    w->timeID = nullptr;
    w->paused = false;
    w->content = engine::newGroup(w->contentArea.get());
    w->content->name = "gTabContent";
    setHint(channel);
    // A rebuilt tab may ask for history again.
    w->emptyPulls = 0;

    ChatListOptions o;
    o.initData = cache(channel);
    std::weak_ptr<bool> alive = alive_;
    o.createItem = [this, alive, channel](const json& row) -> engine::GroupPtr {
        if (alive.expired()) return nullptr;
        return buildRow(row, channel);
    };
    o.downRefreshFunc = [this, alive] {
        if (!alive.expired()) historyPull();
    };
    o.cType = channel;
    o.parent = w->content.get();
    o.y = kListY;
    // The list must exist before armPoll is called below, which returns without arming anything
    // when there is none.
    w->list = std::make_shared<ChatList>(c_, o);
    w->interval = c_.gReq ? c_.gReq->data.chatTime : 5000;
    armPoll();

    // The input row.
    w->counter = label(w->content.get(), "0/40", 26);
    w->counter->name = "txtCounter";
    w->counter->setFillColor(hexColor("e4e539"));
    w->counter->x = -260;
    // On the cross-server tab the row sits 15 points lower, away from the horn count above it.
    w->counter->y = kInputY + (channel == 3 ? 15 : 0);
    ui::InputFieldOptions in;
    in.width = 330;
    in.height = 50;
    in.holder = "点击这里输入信息";
    in.size = 20;
    if (const engine::Color* col = GColor::getColor("lightWhite")) in.textColor = *col;
    std::weak_ptr<Window> weakW = w;
    // The panel rises while the keyboard is in use and returns on either way of leaving the field.
    // Its resting y is set outright and not subtracted, so repeated events cannot make it drift.
    in.inputListener = [this, weakW](engine::TextFieldEvent& ev) {
        auto win = weakW.lock();
        if (!win || !win->alive()) return;
        if (ev.phase == engine::TextFieldPhase::Began) win->panel->y = ui::_MH - kKeyboardLift;
        if (ev.phase == engine::TextFieldPhase::Editing) updateCounter(ev.text);
        if (ev.phase == engine::TextFieldPhase::Ended || ev.phase == engine::TextFieldPhase::Submitted)
            win->panel->y = ui::_MH;
    };
    w->input = ui::newInputField(in);
    w->content->insert(w->input);
    w->input->name = "inputChat";
    w->input->x = 0;
    w->input->y = w->counter->y;
    CommonButtonOptions send;
    send.text = "发送";
    send.width = 140;
    send.height = 60;
    send.parent = w->content.get();
    send.onRelease = [this, alive](engine::TouchEvent&) {
        if (!alive.expired()) pressSend();
    };
    if (c_.gUI) draw::placeButton(c_.gUI->createCommonButton(send), "btnSend", 250, w->counter->y);
}

void GUIChat::armPoll() {
    auto w = window_;
    if (!w || !w->list) return;
    // An earlier timer is not cancelled here. A caller that arms while one is pending must cancel
    // it first, or two polls would run side by side. The timer remembers its list, which lets poll
    // recognise a replaced one.
    std::weak_ptr<ChatList> weakList = w->list;
    std::weak_ptr<bool> alive = alive_;
    w->timeID = c_.engine.timers.performWithDelay(static_cast<int64_t>(w->interval),
                                                  [this, alive, weakList](engine::TimerEvent&) {
                                                      if (!alive.expired()) poll(weakList);
                                                  });
    // A reply can arrive while a send or a history pull has polling paused; the timer armed then
    // waits for resumePoll.
    if (w->paused) c_.engine.timers.pause(w->timeID);
}

void GUIChat::poll(std::weak_ptr<ChatList> weakList) {
    auto list = weakList.lock();
    auto w = window_;
    // A poll whose list has been removed or replaced ends here without arming another, which is
    // how the chain of an old tab dies out.
    if (!list || !list->exists() || !w || w->list != list) return;
    const int channel = w->channel;
    std::weak_ptr<bool> alive = alive_;
    fetch(channel, 0, true, [this, alive, weakList](const json& info) {
        auto l = weakList.lock();
        auto win = window_;
        if (alive.expired() || !l || !l->exists() || !win || win->list != l) return;
        // The next poll starts from the reply, so a slow server delays polling instead of piling
        // up requests. It is armed with the interval as it stands, so the change made below takes
        // effect one poll later.
        armPoll();
        l->addRow(info, 1);
        // A quiet channel is asked less and less often: from 5000 with a step of 5000 the interval
        // becomes 10000, then 15000, up to kMaxInterval. Any new row brings it back to chatTime.
        if (loose::size(info) == 0)
            win->interval = std::min(kMaxInterval, win->interval + (c_.gReq ? c_.gReq->data.addChatTime : 5000));
        else
            win->interval = c_.gReq ? c_.gReq->data.chatTime : 5000;
    });
}

void GUIChat::pausePoll() {
    if (!window_) return;
    // The flag is set even when no timer is armed, so that one armed later in the pause is held
    // too.
    window_->paused = true;
    if (window_->timeID) c_.engine.timers.pause(window_->timeID);
}

void GUIChat::resumePoll() {
    if (!window_) return;
    window_->paused = false;
    if (window_->timeID) c_.engine.timers.resume(window_->timeID);
}

double GUIChat::interval() const { return window_ ? window_->interval : 0; }
std::shared_ptr<ChatList> GUIChat::list() const { return window_ ? window_->list : nullptr; }
std::vector<int> GUIChat::tabs() const { return window_ ? window_->tabs : std::vector<int>{}; }
int GUIChat::currentChannel() const { return window_ ? window_->channel : 0; }

void GUIChat::historyPull() {
    auto w = window_;
    if (!w || !w->list) return;
    // The list is locked and the stage covered for kHistoryBlockMs before anything is requested,
    // so that a second pull or a tap cannot interfere.
    w->list->setIsLocked(true, "vertical");
    auto blocker = ui::newMaskLayer(c_.engine.stage.get());
    blocker->name = "maskHistory";
    pausePoll();
    std::weak_ptr<Window> weakW = w;
    std::weak_ptr<engine::Group> weakContent = w->content;
    std::weak_ptr<ui::MaskLayer> weakBlocker = blocker;
    std::weak_ptr<bool> alive = alive_;
    c_.engine.timers.performWithDelay(kHistoryBlockMs, [this, alive, weakW, weakContent, weakBlocker](
                                                           engine::TimerEvent&) {
        // Comes before every check: the blocker belongs to the stage and not to the window, so
        // closing the window would otherwise leave it covering the screen.
        if (auto b = weakBlocker.lock()) b->removeSelf();
        auto win = weakW.lock();
        if (alive.expired() || !win || win != window_) return;
        // Undoes the pause and the lock for pulls that bring nothing, whether an earlier empty
        // reply spared the request or this one was empty.
        auto unlock = [this, weakW] {
            auto w2 = weakW.lock();
            if (!w2 || w2 != window_) return;
            resumePoll();
            if (w2->list) w2->list->setIsLocked(false, "vertical");
            toast("无历史消息！");
        };
        if (win->emptyPulls > 0) return unlock();
        // If the tab was changed during the wait there is nothing to undo: selectTab has cleared
        // the pause, and the locked list is gone.
        if (!common::isExist(weakContent)) return;
        const int channel = win->channel;
        fetch(channel, 1, false, [this, alive, weakW, weakContent, channel, unlock](const json& info) {
            auto w2 = weakW.lock();
            if (alive.expired() || !w2 || w2 != window_ || !common::isExist(weakContent)) return;
            if (loose::size(info) == 0) {
                unlock();
                ++w2->emptyPulls;
                return;
            }
            // Older rows are not inserted into the shown list. A second list is built from the
            // whole cache, and the old one stays on screen until the new one is in position.
            auto old = w2->list;
            ChatListOptions o;
            o.initData = cache(channel);
            o.createItem = [this, alive, channel](const json& row) -> engine::GroupPtr {
                return alive.expired() ? nullptr : buildRow(row, channel);
            };
            o.downRefreshFunc = [this, alive] {
                if (!alive.expired()) historyPull();
            };
            o.cType = channel;
            o.parent = w2->content.get();
            o.y = kListY;
            auto fresh = std::make_shared<ChatList>(c_, o);
            // The new list is scrolled by the height it gained, so the messages seen before the
            // pull stay in view: 1000 points before and 1600 now give -600 plus the top margin.
            const double y = (old ? old->getHeight() : 0) - fresh->getHeight() + ChatList::kTopMargin;
            fresh->setViewY(y, [this, weakW, weakContent, old, fresh] {
                auto w3 = weakW.lock();
                if (!w3 || w3 != window_ || !w3->alive() || !common::isExist(weakContent)) return;
                if (old) old->removeSelf();
                w3->list = fresh;
                // The armed poll belongs to the old list: a fresh one follows the new list.
                if (w3->timeID) c_.engine.timers.cancel(w3->timeID);
                // Cleared before arming, or armPoll would pause the new timer at once.
                w3->paused = false;
                armPoll();
                toast("成功获取历史消息！");
            });
        });
    });
}

void GUIChat::updateCounter(const std::string& text) {
    auto w = window_;
    if (!w || !w->counter) return;
    // Counts characters, not bytes, so a Chinese character counts as one. Too long a text turns
    // the counter red but is not cut; pressSend refuses it.
    const size_t n = common::ustring(text).size();
    w->counter->setText(std::to_string(n) + "/40");
    w->counter->setFillColor(hexColor(n > kMaxChars ? "e71f19" : "e4e539"));
}

void GUIChat::setInput(const std::string& text) {
    auto w = window_;
    if (!w || !w->input) return;
    w->input->setText(text);
    // The counter is refreshed directly and does not depend on the field's editing event.
    updateCounter(text);
}

double GUIChat::officeNeed(int channel) const {
    if (!c_.gReq) return 0;
    // The alliance channel has no office requirement and gives 0.
    return channel == 1 ? c_.gReq->data.chatOffice : channel == 3 ? c_.gReq->data.areaChatOffice : 0;
}

void GUIChat::pressSend() {
    auto w = window_;
    if (!w || !w->alive() || !w->input || !c_.gReq) return;
    if (c_.gUI) c_.gUI->dialogs.playButton();
    engine::setKeyboardFocus(c_.engine, nullptr);
    const int channel = w->channel;
    const std::string text = w->input->text();
    const double office = c_.userModel ? static_cast<double>(c_.userModel->data.officeLV) : 0;
    // The checks run in the order office, length, content, horns. The first that fails shows its
    // message and returns, leaving the text in the field for the player to correct.
    if (channel != 2 && office < officeNeed(channel)) return toast("发言条件：官品达到" + officeName(officeNeed(channel)));
    if (common::ustring(text).size() > kMaxChars) return toast("超出上限");
    if (auto bad = UserModel::checkContent(text)) return toast(*bad);
    if (channel == 3 && horns() <= 0) return toast("道具不足！");
    // Paused only after the checks, because their early returns do not resume polling; the reply
    // does.
    pausePoll();
    std::weak_ptr<Window> weakW = w;
    std::weak_ptr<bool> alive = alive_;
    // When the window has changed since the press, the reply is ignored: the pause belongs to the
    // old window, so the new one has nothing to resume. Otherwise the field and counter are
    // cleared here, so the text stays visible until the reply arrives.
    auto done = [this, alive, weakW, channel](const json& info) {
        auto win = weakW.lock();
        if (alive.expired() || !win || win != window_ || !win->alive()) return;
        resumePoll();
        if (win->list) win->list->addRow(info, 2);
        if (win->input) win->input->setText("");
        updateCounter("");
        if (channel == 3 && win->hornNum) {
            // The count is read afresh from the user model and not reduced by hand.
            win->hornNum->setText(numText(horns()));
            if (c_.animations) c_.animations->zoomObject(win->hornNum);
        }
    };
    const json args = {{"msgContext", text}, {"chatType", chatTypeOf(channel)}};
    if (channel == 1) c_.gReq->reqSendChat(args, done);
    else if (channel == 2) c_.gReq->reqAllianceSendChat(args, done);
    else c_.gReq->reqKuafuSendChat(args, done);
}

void GUIChat::closeWindow() {
    auto w = window_;
    if (!w) return;
    // Cleared before the teardown, so that any callback running meanwhile sees that this window is
    // no longer current. The local pointer keeps the state alive until the end.
    window_ = nullptr;
    // The bars take over the newest cached rows as the window goes, so they show what was last
    // received in it.
    runRegistry();
    if (w->timeID) c_.engine.timers.cancel(w->timeID);
    if (w->list) w->list->removeSelf();
    if (w->panel) w->panel->removeSelf();
    if (w->frameID) c_.engine.loop.removeFrameListener(w->frameID);
    w->frameID = 0;
    if (w->group) w->group->removeSelf();
}

}  // namespace client
