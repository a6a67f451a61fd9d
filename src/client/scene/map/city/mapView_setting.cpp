// The city map's settings dialog, its customer-service popup, the gift-code box and the
// diagnostics upload.
#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/gamelib/gNet.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/city/mapView.hpp"
#include "client/sdks/sdk.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/bindParts.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/ui/module/inputField.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Sizes and offsets of the service list, the gift-code box and the two controls that code adds to
// the settings panel. kServiceLineH is both the height of a line and the step to the next one.
constexpr double kServiceListW = 520, kServiceListH = 338;
constexpr double kServiceLineW = 510, kServiceLineH = 70, kServiceTop = 30, kServiceFont = 28;
constexpr double kCDKeyLift = 100, kCDKeyShift = 5, kAwardLift = 200;
constexpr double kSwitchX = 60, kSwitchY = 40, kCDKeyBtnX = 0, kCDKeyBtnY = -40;

// A missing part or one that is not a Text fails the cast and is skipped, so callers can pass the
// result of part() unchecked.
void setText(engine::DisplayObject* obj, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(obj)) t->setText(text);
}

engine::DisplayObject* part(const ui::LayoutPtr& layout, const char* path) {
    return layout ? ui::findPart(*layout, path) : nullptr;
}

}  // namespace

// Builds the dialog in layers: masked panel, loaded layout, texts, tap handlers, then the controls
// the layout does not hold. The pop-in comes last, when the panel is complete.
void MapView::createSetting() {
    auto [g, panel] = draw::maskedPanel(view.get(), 0.6, "gSettingDialog", "gSettingPanel");
    setting_ = g;
    settingLayout_ = c_.ui->load(panel.get(), kSettingLayout);
    const ui::LayoutPtr& l = settingLayout_;
    const UserModel::Data& d = c_.userModel->data;
    RuntimeData& rt = *c_.runtimeData;
    setText(part(l, "txtVersion"), "版本：" + rt.data.sVersion);
    setText(part(l, "txtUserID"), "编号：" + std::to_string(d.userID));
    setText(part(l, "txtNickName"), "昵称：" + d.nickName);
    setText(part(l, "txtAreaName"), "区服：" + loose::str(rt.getAreaConfig(), "name"));

    // The close handler ends up stored on a part inside this dialog. Weak references keep it from
    // holding its own dialog alive, and a tap after the panel is gone does nothing.
    std::weak_ptr<engine::Group> weak = g;
    Context* cp = &c_;
    auto close = [cp, weak, panel = std::weak_ptr<engine::Group>(panel)] {
        auto p = panel.lock();
        if (!p) return;
        draw::popOutThen(cp->animations.get(), p, [weak] {
            if (auto dlg = weak.lock()) dlg->removeSelf();
        });
    };
    // Layout parts come in two kinds: a Button has its own release hook, anything else gets a tap
    // through gFunc. A part the layout lacks is ignored.
    auto tap = [this](engine::DisplayObject* obj, std::function<void()> fn) {
        if (!obj) return;
        if (auto* btn = dynamic_cast<ui::Button*>(obj)) {
            btn->_onRelease = [fn](engine::TouchEvent&) { fn(); };
        } else {
            c_.gFunc->setTap(obj->shared_from_this(), fn);
        }
    };
    tap(part(l, "imgClose"), [this, close] {
        playButton();
        close();
    });
    tap(part(l, "btnBottom"), [this] {
        playButton();
        c_.gFunc->gotoScene("default.routeView");
    });

    // Both settings must be non-zero; otherwise the button and its tip are hidden together.
    const bool service = rt.getIsOpenContantUS() != 0 && rt.getChannelOpen() != 0;
    for (const char* name : {"btnBottomServer", "txtBottomTipServer"})
        if (auto* o = part(l, name)) o->isVisible = service;
    tap(part(l, "btnBottomServer"), [this] {
        playButton();
        createService();
    });

    // Without an sdk this is false, which hides the user-centre entry and its tip.
    const bool center = c_.sdk && c_.sdk->isCanShowUserCenter();
    for (const char* name : {"btnUserCenter", "btnUserCenterTip"})
        if (auto* o = part(l, name)) o->isVisible = center;
    tap(part(l, "btnUserCenter"), [this] { c_.sdk->showUserCenter(); });

    // The switch starts from the stored sound setting, and each change is written back through
    // setSoundOpen.
    SwitchOptions so;
    so.isON = rt.data.soundOpen;
    so.listener = [this](const SwitchEvent& ev) {
        if (ev.target) c_.runtimeData->setSoundOpen(ev.target->isON);
    };
    if (auto sw = c_.gUI->createSwitch(so)) {
        sw->name = "switchSound";
        panel->insert(sw);
        sw->x = kSwitchX;
        sw->y = kSwitchY;
    }

    // An absent value counts as 0, and only exactly 1 adds the gift-code button.
    if (d.isOpenCDKey.value_or(0) == 1) {
        CommonButtonOptions bo;
        bo.text = "兑换码";
        bo.path = "assets/image/button/btn117.png";
        bo.pathOver = "assets/image/button/btn117.png";
        bo.width = 150;
        bo.height = 64;
        bo.parent = panel.get();
        bo.onRelease = [this](engine::TouchEvent&) {
            playButton();
            createCDKeyBox();
        };
        draw::placeButton(c_.gUI->createCommonButton(bo), "btnCDKey", kCDKeyBtnX, kCDKeyBtnY);
    }

    // The upload button shows for operation or test accounts; either flag is enough.
    if (auto* box = part(l, "gBtn")) {
        box->isVisible = rt.data.isOperation == 1 || rt.data.isTestAccount == 1;
        if (auto* g2 = dynamic_cast<ui::Group*>(box)) {
            tap(g2->f("btn"), [this] {
                playButton();
                uploadLogs();
            });
        }
    }
    if (c_.animations) c_.animations->popIn(panel);
}

void MapView::uploadLogs() {
    for (const char* file : {GDebug::kOutputFile, StorageData::kSaveFile, GDebug::kErrorFile}) {
        GNet::UploadOptions u;
        u.filename = file;
        // The error file is cleaned from its own completion handler, so its content is not cleared
        // before the upload has finished. The std::string makes this a comparison of text and not
        // of pointers. The other two files are left as they are.
        if (std::string(file) == GDebug::kErrorFile) u.onComplete = [this] { c_.gDebug->cleanError(); };
        c_.gNet->upload(std::move(u));
    }
}

// Shows the service lines from the user data in a list that scrolls vertically only. With no lines
// the popup still opens, without a list.
void MapView::createService() {
    auto [g, panel] = draw::maskedPanel(view.get(), 0.6, "gServicePopup", "gServicePanel");
    service_ = g;
    serviceLayout_ = c_.ui->load(panel.get(), kServiceLayout);
    const json& lines = loose::list(c_.userModel->data.kefu);
    if (!lines.empty()) {
        ui::CusScrollViewOptions o;
        o.width = kServiceListW;
        o.height = kServiceListH;
        o.horizontalScrollDisabled = true;
        auto list = ui::newCusScrollView(o);
        list->name = "svService";
        panel->insert(list);
        // Tops fall at 30, 100, 170 and so on. Four lines end at 310 and fit the height of 338; a
        // fifth ends at 380 and has to be scrolled to.
        double y = kServiceTop;
        for (const json& line : lines) {
            engine::TextOptions t;
            t.text = loose::text(line);
            t.width = kServiceLineW;
            t.height = kServiceLineH;
            t.fontSize = kServiceFont;
            t.align = engine::TextAlign::Left;
            auto txt = engine::newText(t);
            txt->name = "txtService";
            // Anchoring at the top left makes x and y the line's corner, which the stepping of y
            // relies on.
            txt->anchorX = 0;
            txt->anchorY = 0;
            txt->x = 0;
            txt->y = y;
            list->insert(txt);
            y += kServiceLineH;
        }
    }
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::Group> wp = panel;
    if (auto* close = part(serviceLayout_, "imgClose")) {
        // The popup is removed only after the pop-out has run, and through weak references, since
        // this handler sits on a part of the popup itself.
        c_.gFunc->setTap(close->shared_from_this(), [this, weak, wp] {
            playButton();
            if (auto p = wp.lock()) draw::popOutThen(c_.animations.get(), p, [weak] {
                    if (auto s = weak.lock()) s->removeSelf();
                });
        });
    }
    if (c_.animations) c_.animations->popIn(panel);
}

void MapView::createCDKeyBox() {
    auto [g, panel] = draw::maskedPanel(view.get(), 0.7, "gCDKeyBox", "gCDKeyPanel");
    cdKey_ = g;
    // The shift is applied before the pop-in, so the box appears at its final place.
    panel->x += kCDKeyShift;
    panel->y -= kCDKeyLift;
    cdKeyLayout_ = c_.ui->load(panel.get(), kCDKeyLayout);
    if (auto* ok = dynamic_cast<ui::Button*>(part(cdKeyLayout_, "btnBottom")))
        ok->_onRelease = [this](engine::TouchEvent&) { submitCDKey(); };
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::Group> wp = panel;
    if (auto* close = part(cdKeyLayout_, "imgClose")) {
        c_.gFunc->setTap(close->shared_from_this(), [this, weak, wp] {
            playButton();
            // Focus is dropped before the box goes, so the keyboard does not stay on a field that
            // is being removed.
            engine::setKeyboardFocus(c_.engine, nullptr);
            if (auto p = wp.lock()) draw::popOutThen(c_.animations.get(), p, [weak] {
                    if (auto s = weak.lock()) s->removeSelf();
                });
        });
    }
    if (c_.animations) c_.animations->popIn(panel);
}

// Reads the field, sends the code through the view model and shows the outcome. A layout without
// the input field is treated like an empty code.
void MapView::submitCDKey() {
    playButton();
    engine::setKeyboardFocus(c_.engine, nullptr);
    auto* input = dynamic_cast<ui::InputField*>(part(cdKeyLayout_, "txtInput"));
    const std::string code = input ? input->text() : std::string();
    // Returning here means reqCDKey never gets an empty code from this box, and no cool-down is
    // touched.
    if (code.empty()) {
        c_.gUI->toast("请输入兑换码");
        return;
    }
    // The reply comes later and the handler uses this, so it is passed through scope and not bare.
    const bool sent = model_->reqCDKey(code, scope.wrap([this](int64_t stat, const nlohmann::json& awards) {
        const std::string text = MapViewModel::cdKeyText(stat);
        if (!text.empty()) c_.gUI->toast(text);
        // From here on the code was accepted. reqCDKey has already applied the awards to the user
        // model, so the rest only displays them.
        if (stat != 0) return;
        c_.gUI->showUnLockServant(true, {});
        // The box is fetched again because the player may have closed it while the request ran;
        // the floating awards are then skipped.
        engine::Group* box = cdKeyBox();
        if (!box) return;
        auto floats = c_.gUI->awards.createAwardFullEffect(awards);
        if (!floats) return;
        box->insert(floats);
        floats->x = ui::_MW;
        floats->y = ui::_MH - kAwardLift;
    }));
    // False means the cool-down from an earlier failed code is still running and nothing was sent.
    if (!sent) c_.gUI->toast("输入太频繁，请稍后再试");
}

}  // namespace client
