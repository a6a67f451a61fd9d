// The screen of a player without an alliance: the wait after leaving, and the four ways in
// (create, random join, search by ID and apply, the rankings).
#include <array>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/map/alliance/allianceRecord.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/util/loose.hpp"
#include "client/util/numlib.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr const char* kWelcome = "启禀大人，此乃前朝遗迹，是否在此开荒联盟";
constexpr const char* kWaiting = "大人刚刚退出联盟，若想加入联盟还需要等待";
// kTickMs paces the countdown in waitTick. kMaskArmMs is the pause in openCreateDialog between
// lifting the box and letting a tap on the mask count.
constexpr int64_t kTickMs = 1000, kMaskArmMs = 100;
// kKeyboardLift is how far the create box moves up while the declaration is edited. kFieldWidth
// also places the fields: x is -280 + 380 / 2 = -90, which puts the left edge of a centred field
// at -280, level with its label.
constexpr double kKeyboardLift = 530, kFieldWidth = 380;

// The name is what later code looks the text up by, as waitTick does with txtCount. With the
// default anchorX of 0, x is the left edge; 0.5 suits a text whose width changes, such as the
// countdown.
std::shared_ptr<engine::Text> line(engine::Group* g, const std::string& s, double size, double x, double y,
                                   const char* name, const char* colour = nullptr, double anchorX = 0) {
    auto t = screenParts::text(g, s, size, x, y, colour, anchorX);
    t->name = name;
    return t;
}

// A box over a 0.7 mask in the content group, popping in; its close button pops it out.
struct Dialog {
    ui::GroupPtr group;
    std::shared_ptr<engine::Rect> mask;
    CommonBoxPtr box;
    // Shared and empty at first: the mask's listener holds this pointer, and the caller may fill
    // in the function after openDialog has returned. While it is empty, a tap on the mask is
    // swallowed and does nothing more.
    std::shared_ptr<std::function<void()>> onMaskTap = std::make_shared<std::function<void()>>();
};

}  // namespace

// Switches the view first and asks for the greeting afterwards. Creating asks for effect type 2,
// for which allianceEffectView shows tip8.png. Both callbacks are optional and skipped when unset.
void AllianceView::joined(bool created) {
    allianceView();
    if (created) {
        if (calls_.showAllianceCelebration) calls_.showAllianceCelebration(AllianceEffectOptions{2, {}});
    } else if (calls_.showJoinGreeting) {
        calls_.showJoinGreeting();
    }
}

void AllianceView::noAllianceView() {
    emptyContent();
    // The old countdown goes before anything new is built. Otherwise each rebuild during the wait
    // would leave one more timer ticking.
    if (waitTimer_) c_.engine.timers.cancel(waitTimer_);
    waitTimer_.reset();
    if (!content_) return;
    auto root = ui::newGroup(content_.get());
    root->name = "gNoAlliance";
    engine::Group* g = root.get();
    screenFrame(g, "assets/image/scene/alliance/bg/bg1.jpg", "assets/image/scene/alliance/title/title2.png");

    auto bubble = ui::newGroup(g);
    bubble->name = "gWaitBubble";
    bubble->x = ui::_MW;
    bubble->y = 360;
    draw::picture(bubble.get(), "assets/image/scene/alliance/other/bubble2.png", 0, 0, "imgBubble");
    auto welcome = draw::label(bubble.get(), kWelcome, 24, 420);
    welcome->name = "txtWelcome";
    auto waiting = draw::label(bubble.get(), kWaiting, 24, 420);
    waiting->name = "txtWaiting";
    waiting->y = -20;
    waiting->isVisible = false;
    auto count = line(bubble.get(), "", 26, 0, 30, "txtCount", "green", 0.5);
    count->isVisible = false;
    // The bubble keeps this handler, so the handler holds the bubble weakly; a strong pointer
    // would make the two keep each other alive.
    c_.gFunc->setTap(bubble, scope.wrap([this, weak = std::weak_ptr<engine::Group>(bubble)] {
        if (c_.animations) c_.animations->popIn(weak.lock(), {.noMask = true});
    }));
    waitBubble_ = bubble;

    const double end = model_->getExitCanEnterTime();
    // The wait applies while now is strictly before the end time; at equality the welcome stays
    // and no timer starts. The count is filled in here at once, because the first tick comes a
    // second later and the label would be blank until then.
    if (c_.timelib->getCurTime() < end) {
        welcome->isVisible = false;
        waiting->isVisible = true;
        count->isVisible = true;
        count->setText(Timelib::format(end - c_.timelib->getCurTime()));
        waitTimer_ = c_.engine.timers.performWithDelay(
            bubble, kTickMs, scope.wrap([this](engine::TimerEvent&) { waitTick(); }), 0);
    }

    // One way in: n picks the tip picture, and a null action stands for the rankings, which open
    // through a callback and not through a method of this view.
    struct Way {
        int n;
        const char* name;
        void (AllianceView::*action)();
    };
    static constexpr std::array<Way, 4> kWays{{{1, "btnCreate", &AllianceView::openCreateDialog},
                                               {2, "btnRandomJoin", &AllianceView::randomJoin},
                                               {3, "btnSearch", &AllianceView::openSearchDialog},
                                               {4, "btnRanking", nullptr}}};
    for (size_t i = 0; i < kWays.size(); ++i) {
        const Way w = kWays[i];
        const std::string label = "assets/image/scene/alliance/tip/tip" + std::to_string(w.n) + ".png";
        // The buttons go down in steps of 140: 680, 820, 960 and 1100. The handler copies w, since
        // the loop's own is gone when a tap comes.
        guiparts::imageButton(g, label, label, ui::_MW, 680 + 140 * static_cast<double>(i), w.name,
                              scope.wrap([this, w] {
                                  playButton();
                                  if (w.action) (this->*w.action)();
                                  else if (calls_.showAllianceRanking) calls_.showAllianceRanking();
                              }));
    }
}

// Runs on each tick and ends its own timer in two cases: the bubble is gone, or the wait is over.
// The end time is asked from the model anew, so a change there shows at the next tick.
void AllianceView::waitTick() {
    auto bubble = waitBubble_.lock();
    // Cancels without resetting waitTimer_, so the handle stays set; waitTimerRunning therefore
    // looks at the cancelled flag as well.
    auto stop = [this] {
        if (waitTimer_) c_.engine.timers.cancel(waitTimer_);
    };
    if (!common::isExist(bubble)) {
        stop();
        return;
    }
    auto* g = static_cast<engine::Group*>(bubble.get());
    auto* count = dynamic_cast<engine::Text*>(screenParts::child(*g, "txtCount"));
    const double left = model_->getExitCanEnterTime() - c_.timelib->getCurTime();
    // Exactly zero still counts as waiting. A rest that falls 2, 1, 0, -1 shows three counts and
    // then swaps back to the welcome.
    if (left < 0) {
        if (count) count->isVisible = false;
        if (auto* w = screenParts::child(*g, "txtWaiting")) w->isVisible = false;
        if (auto* w = screenParts::child(*g, "txtWelcome")) w->isVisible = true;
        stop();
        return;
    }
    if (count) count->setText(Timelib::format(left));
}

bool AllianceView::waitTimerRunning() const {
    return waitTimer_ && !waitTimer_->cancelled && common::isExist(waitBubble_);
}

namespace {

Dialog openDialog(Context& c, engine::Group* parent, const char* name, double w, double h) {
    Dialog d;
    d.group = ui::newGroup(parent);
    d.group->name = name;
    d.mask = draw::page(d.group.get(), 0.7, "mask");
    d.mask->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    // The listener copies the shared pointer and not the function, so it finds the handler that
    // the caller sets later.
    d.mask->addEventListener("tap", engine::TapListener([tap = d.onMaskTap](engine::TapEvent&) {
        if (*tap) (*tap)();
        return true;
    }));
    d.box = c.gUI->boxes.createCommonBox(w, h);
    if (!d.box) return d;
    d.group->insert(d.box);
    d.box->x = ui::_MW;
    d.box->y = ui::_MH;
    if (c.animations) c.animations->popIn(d.box);
    return d;
}

// Binds the box's close button; without a box, or with a close control that is not a ui::Button,
// nothing is bound. The before function runs ahead of the pop-out, while the dialog is still
// whole, which is the time to drop the keyboard.
void onClose(Context& c, engine::Scope& scope, const Dialog& d, std::function<void()> before) {
    auto* b = d.box ? dynamic_cast<ui::Button*>(d.box->btnClose()) : nullptr;
    if (!b) return;
    std::weak_ptr<engine::DisplayObject> box = d.box, group = d.group;
    Context* cp = &c;
    b->_onRelease = scope.wrap([cp, box, group, before](engine::TouchEvent&) {
        if (before) before();
        guiparts::closePopup(cp->animations.get(), box, group);
    });
}

std::shared_ptr<ui::InputField> field(engine::Group* parent, const char* name, const std::string& hint, double x,
                                      double y, double h, bool multi) {
    ui::InputFieldOptions o;
    o.width = kFieldWidth;
    o.height = h;
    o.x = x;
    o.y = y;
    o.holder = hint;
    o.size = 24;
    o.isMultiText = multi;
    o.hasBackground = true;
    auto f = ui::newInputField(o);
    f->name = name;
    parent->insert(f);
    return f;
}

// A field that no longer exists reads as empty text, so callers need no check of their own.
std::string textOf(const std::weak_ptr<ui::InputField>& f) {
    auto p = f.lock();
    return p ? p->text() : std::string();
}

}  // namespace

void AllianceView::openCreateDialog() {
    if (!content_ || !c_.gUI) return;
    Dialog d = openDialog(c_, content_.get(), "gCreateDialog", 650, 980);
    if (!d.box) return;
    engine::Group* box = d.box.get();
    struct Row {
        const char* label;
        const char* hint;
        const char* name;
    };
    // The order matters: the fields are read back in it, and texts[0] to texts[4] go into
    // CreateArgs in the same order. A row moved here has to move there too, and the test for i ==
    // 4 has to keep pointing at the declaration.
    static constexpr std::array<Row, 5> kRows{{{"联盟名称：(必填)", "请输入8个字以内名称(必填)", "inputName"},
                                               {"盟主VX：", "请输入15位以内盟主VX", "inputVX"},
                                               {"联盟Q群：", "请输入15位以内联盟QQ", "inputQQ"},
                                               {"联盟密码：(必填)", "请输入6~15位字母或数字(必填)", "inputPwd"},
                                               {"对外宣言：", "点击编辑文本，40字以内", "inputDeclaration"}}};
    // The mask drops the keyboard only while the declaration is edited, once it is armed.
    auto armed = std::make_shared<bool>(false);
    std::weak_ptr<engine::DisplayObject> weakBox = d.box, weakMask = d.mask;
    Context* cp = &c_;
    auto back = [cp, weakBox, armed] {
        *armed = false;
        if (auto b = weakBox.lock()) b->y = ui::_MH;
    };
    std::vector<std::weak_ptr<ui::InputField>> fields;
    for (size_t i = 0; i < kRows.size(); ++i) {
        // Rows are 120 apart: -380, -260, -140, -20 and 100, with each label 40 higher. The
        // declaration is 100 high instead of 48, so its field is moved 30 down, to 130, to stay
        // clear of its label.
        const double y = -380 + 120 * static_cast<double>(i);
        line(box, kRows[i].label, 26, -280, y - 40, "txtFieldLabel", "yellow");
        const bool multi = i == 4;
        auto f = field(box, kRows[i].name, kRows[i].hint, -280 + kFieldWidth / 2, y + (multi ? 30 : 0), multi ? 100 : 48,
                       multi);
        f->inputListener = scope.wrap([this, cp, multi, weakBox, armed, back](engine::TextFieldEvent& e) {
            if (e.phase == engine::TextFieldPhase::Began && multi) {
                if (auto b = weakBox.lock()) b->y = ui::_MH - kKeyboardLift;
                cp->engine.timers.performWithDelay(weakBox.lock(), kMaskArmMs, [armed, weakBox](engine::TimerEvent&) {
                    // Editing may end before the delay is up. By then back() has returned the box
                    // to _MH, and arming the mask now would leave it active with no edit going on,
                    // so the height is tested again.
                    if (auto b = weakBox.lock(); b && b->y != ui::_MH) *armed = true;
                });
            } else if (e.phase == engine::TextFieldPhase::Ended || e.phase == engine::TextFieldPhase::Submitted) {
                back();
            }
        });
        // Stored as weak pointers, because the create button's handler copies the list and that
        // button sits in the same box as the fields.
        fields.push_back(f);
    }
    *d.onMaskTap = scope.wrap([this, armed] {
        if (*armed) model_->keyBoardNil();
    });
    line(box, "允许其他玩家随机加入:", 26, -280, 270, "txtRandomLabel", "yellow");
    SwitchOptions so;
    so.isON = true;
    auto sw = c_.gUI->createSwitch(so);
    sw->name = "switchRandom";
    box->insert(sw);
    sw->x = 200;
    sw->y = 270;
    std::weak_ptr<Switch> weakSwitch = sw;
    std::weak_ptr<engine::DisplayObject> weakGroup = d.group;

    CommonButtonOptions bo;
    bo.text = "创建联盟";
    bo.parent = box;
    bo.onRelease = scope.wrap([this, fields, weakSwitch, weakGroup](engine::TouchEvent&) {
        playButton();
        model_->keyBoardNil();
        std::vector<std::string> texts;
        for (const auto& f : fields) texts.push_back(textOf(f));
        if (auto bad = model_->checkName(texts)) {
            c_.gUI->toast(*bad);
            return;
        }
        // The answer is optional, and an empty one stops the request just as false does.
        if (model_->isCreate(texts) != std::optional<bool>(true)) return;
        AllianceViewModel::CreateArgs a{texts[0], texts[1], texts[2], texts[3], texts[4], 1};
        if (auto s = weakSwitch.lock()) a.isRandom = s->isON ? 1 : 0;
        model_->reqCreateAlliance(a, scope.wrap([this](const json&) {
            // The answer's own data is not read. The alliance ID in the model tells the result,
            // with 0 for no alliance, so the model has to be up to date before this callback runs.
            if (model_->d.allianceInfo.allianceID == 0) {
                c_.gUI->toast("申请失败");
                return;
            }
            joined(true);
        }));
    });
    draw::placeButton(c_.gUI->createCommonButton(bo), "btnCreateAlliance", 0, 360);
    draw::picture(box, "assets/image/other/gold.png", -40, 430, "imgGold");
    line(box, numText(model_->d.createCost), 26, -10, 430, "txtCreateCost");
    onClose(c_, scope, d, [this] {
        playButton();
        model_->keyBoardNil();
    });
}

// Here too the model tells the result: a non-zero alliance ID leads on to the alliance screen,
// while with 0 the player stays on this one.
void AllianceView::randomJoin() {
    model_->reqAllianceApply(scope.wrap([this](const json&) {
        if (model_->d.allianceInfo.allianceID != 0) joined(false);
    }));
}

void AllianceView::openSearchDialog() {
    if (!content_ || !c_.gUI) return;
    Dialog d = openDialog(c_, content_.get(), "gSearchDialog", 650, 900);
    if (!d.box) return;
    engine::Group* box = d.box.get();
    line(box, "联盟ID查询：", 26, -280, -400, "txtQueryLabel", "yellow");
    std::weak_ptr<ui::InputField> input =
        field(box, "inputAllianceID", "请输入联盟ID", -280 + kFieldWidth / 2, -345, 48, false);
    line(box, "联盟信息：", 26, -280, -280, "txtInfoHeading", "yellow");
    draw::picture(box, "assets/image/scene/alliance/other/detailFrame.png", 0, 0, "imgDetails");
    auto details = ui::newGroup(box);
    details->name = "gDetails";
    std::weak_ptr<engine::Group> weakDetails = details;

    // The last alliance found, shared by the query and apply handlers. An id of 0 means nothing
    // has been found yet; count and limit are as they were at that query.
    struct Query {
        int64_t id = 0, count = 0, limit = 0;
    };
    auto q = std::make_shared<Query>();
    CommonButtonOptions ao;
    ao.text = "申请入盟";
    ao.parent = box;
    auto apply = c_.gUI->createCommonButton(ao);
    draw::placeButton(apply, "btnApply", 0, 360);
    auto applied = line(box, "已申请", 30, 0, 360, "txtApplied", "red", 0.5);
    applied->isVisible = false;
    std::weak_ptr<engine::DisplayObject> weakApply = apply, weakApplied = applied;
    // The button and the red text share the place at 0, 360, so they are switched together and one
    // of them shows at a time.
    auto markApplied = [weakApply, weakApplied](bool done) {
        if (auto b = weakApply.lock()) b->isVisible = !done;
        if (auto t = weakApplied.lock()) t->isVisible = done;
    };

    auto fill = [this, weakDetails](const AllianceBase& a, int64_t limit) {
        auto g = weakDetails.lock();
        if (!common::isExist(g)) return;
        // A repeated query fills the same group, so the earlier rows have to go or the new ones
        // would be drawn over them.
        common::cleanGroups(g.get(), 0);
        const std::array<std::pair<const char*, std::string>, 8> rows{{
            {"联盟名称：", a.name + "（等级：" + std::to_string(a.level) + "）"},
            {"联盟盟主：", a.ownerName},
            {"联盟经验：", c_.gUI->vip.allianceExpText(a)},
            {"联盟财富：", numText(a.wealth)},
            {"联盟势力：", numlib::Y(a.influence)},
            {"联盟人数：", std::to_string(a.memberCount) + "/" + std::to_string(limit)},
            {"联盟qq群：", a.contact2},
            {"对外宣言：", a.declaration},
        }};
        for (size_t i = 0; i < rows.size(); ++i) {
            const double y = -220 + 55 * static_cast<double>(i);
            auto l = line(g.get(), rows[i].first, 24, -270, y, "txtDetailLabel", "yellow");
            // The value starts where its label ends: a label 120 wide puts it at -270 + 120 =
            // -150. The eight rows run from -220 to 165.
            line(g.get(), rows[i].second, 24, l->x + l->width(), y, "txtDetailValue", i == 0 ? "yellow3" : "green");
        }
    };

    CommonButtonOptions qo;
    qo.text = "查询";
    qo.parent = box;
    qo.onRelease = scope.wrap([this, input, q, fill, markApplied](engine::TouchEvent&) {
        playButton();
        model_->keyBoardNil();
        const std::string typed = textOf(input);
        // Has to stay ahead of std::stoll, which throws on text that holds no number.
        if (!model_->isCheck(typed)) return;
        const int64_t id = std::stoll(typed);
        model_->reqCheck(id, 2, scope.wrap([this, id, q, fill, markApplied](const json& alliance, const json& request) {
            const AllianceBase a = AllianceBase::from(alliance);
            q->id = id;
            q->count = a.memberCount;
            // The member limit comes from the table row for the alliance's level. A negative level
            // is raised to 0, as the cast to size_t would turn it into a huge index. A missing
            // maxNum reads as 0, and the apply button then takes the alliance for full.
            q->limit = static_cast<int64_t>(
                loose::num(c_.serverData->row("alliance", static_cast<size_t>(std::max<int64_t>(a.level, 0))), "maxNum", 0));
            fill(a, q->limit);
            markApplied(loose::intAt(request, 1) == 1);
        }));
    });
    draw::placeButton(c_.gUI->createCommonButton(qo), "btnQuery", 200, -345);

    // Attached after creation, because the handler needs markApplied, which in turn needs the
    // button.
    if (apply && apply->btn)
        apply->btn->_onRelease = scope.wrap([this, q, markApplied](engine::TouchEvent&) {
            playButton();
            if (q->id == 0) {
                c_.gUI->toast("联盟不存在");
                return;
            }
            // With a limit of 30, an alliance of 30 stops here and one of 29 goes on to the
            // request.
            if (q->count >= q->limit) {
                c_.gUI->toast("联盟人数已满，无法申请");
                return;
            }
            // Copied, since another query may overwrite q before the answer arrives.
            const int64_t id = q->id;
            model_->reqApply(id, scope.wrap([this, id, markApplied](const json&) {
                // An ID in the model means the player is already a member, so the screen changes.
                // Otherwise the application is pending: its ID is remembered in tApplyID and the
                // text takes the button's place.
                if (model_->d.allianceInfo.allianceID != 0) {
                    joined(false);
                    return;
                }
                c_.gUI->toast("已申请，请等候结果");
                model_->d.tApplyID.push_back(id);
                markApplied(true);
            }));
        });
    onClose(c_, scope, d, [this] { playButton(); });
}

}  // namespace client
