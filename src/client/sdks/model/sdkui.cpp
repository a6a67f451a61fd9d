#include "client/sdks/model/sdkui.hpp"

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/storageData.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/sdks/sdk.hpp"
#include "client/sdks/tools.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/cusScrollView.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

namespace {

bool swallowTouch(engine::TouchEvent&) { return true; }
bool swallowTap(engine::TapEvent&) { return true; }

// A full-screen dark layer on top of everything that takes every touch.
engine::GroupPtr darkLayer(engine::Engine& e, const std::string& name, double alpha) {
    auto g = engine::newGroup(e.stage.get());
    g->name = name;
    auto r = engine::newRect(g.get(), ui::_MW, ui::_MH, ui::_W, ui::_H);
    r->name = "mask";
    r->setFillColor(0, 0, 0, alpha);
    r->addEventListener("touch", engine::TouchListener(swallowTouch));
    r->addEventListener("tap", engine::TapListener(swallowTap));
    return g;
}

// A layout file centred on its layer.
ui::LayoutPtr centredLayout(Context& c, engine::Group* layer, const char* file, const char* name) {
    ui::LayoutPtr page = c.ui ? c.ui->load(layer, file) : nullptr;
    if (!page) return nullptr;
    page->name = name;
    page->x = ui::_MW;
    page->y = ui::_MH;
    return page;
}

template <class T>
T* part(const ui::NameTable* g, const std::string& name) {
    return g ? g->f<T>(name) : nullptr;
}

void onTap(engine::DisplayObject* obj, std::function<void()> fn) {
    if (!obj) return;
    obj->addEventListener("tap", engine::TapListener([fn](engine::TapEvent&) {
                              fn();
                              return true;
                          }));
}

void onRelease(ui::Button* b, std::function<void()> fn) {
    if (b) b->_onRelease = [fn](engine::TouchEvent&) { fn(); };
}

}  // namespace

SdkUI::SdkUI(Sdk& sdk, Context& c) : sdk_(sdk), c_(c) {}

SdkUI::~SdkUI() { scope_.close(); }

SdkUI::json& SdkUI::account() const {
    if (!c_.storageData) {
        noAccount_ = json::object();
        return noAccount_;
    }
    json& a = c_.storageData->data["Account"];
    if (!a.is_object()) a = json::object();
    return a;
}

const std::optional<std::string>& SdkUI::key() const {
    static const std::optional<std::string> none;
    return c_.storageData ? c_.storageData->installKey() : none;
}

std::optional<accountStore::Entry> SdkUI::remembered() const { return accountStore::current(account(), key()); }
std::vector<accountStore::Entry> SdkUI::historyList() const { return accountStore::history(account(), key()); }

void SdkUI::sound() {
    if (sdk_.hooks.playEffect) sdk_.hooks.playEffect("button");
}

void SdkUI::closeKeyboard() { engine::setKeyboardFocus(c_.engine, nullptr); }

engine::GroupPtr SdkUI::showView(bool isAutoLogin) {
    const auto entry = remembered();
    if (isAutoLogin && entry) {
        json data = baseRecord("Login");
        data["userName"] = entry->name;
        data["passWord"] = entry->password;
        send(std::move(data), *entry, false);
        return nullptr;
    }
    buildBox(!entry.has_value());
    return layer();
}

void SdkUI::buildBox(bool reg) {
    if (auto old = layer_.lock()) old->removeSelf();
    engine::Engine& e = c_.engine;
    auto layer = darkLayer(e, "accountBoxLayer", 0.6);
    layer_ = layer;
    ui::LayoutPtr box = centredLayout(c_, layer.get(), kBoxLayout, "accountBox");
    if (!box) return;
    box_ = box;
    if (auto* close = box->f("imgClose")) close->isVisible = false;

    // The two fields over their backgrounds.
    InputTextOptions o;
    o.width = kFieldWidth;
    o.height = kFieldHeight;
    o.textColor = {1, 1, 1, 1};
    o.holder = kHolder;
    auto place = [&](const char* bg, bool secure, const char* name) {
        auto* at = box->f(bg);
        o.x = at ? at->x : 0;
        o.y = at ? at->y : 0;
        o.isSecure = secure;
        auto f = SdkTools::newInputText(o);
        f->name = name;
        box->insert(f);
        return f;
    };
    name_ = place("imgNameBg", false, "inputName");
    password_ = place("imgPwdBg", true, "inputPwd");

    auto guard = [this](std::function<void()> fn) { return std::function<void()>(scope_.wrap(std::move(fn))); };
    if (c_.gUI) {
        TabOptions t;
        if (auto* g = part<ui::Group>(box.get(), "gReg")) {
            t.listener = guard([this] { selectTab(true); });
            tabReg_ = c_.gUI->pakTab(*g, t);
        }
        if (auto* g = part<ui::Group>(box.get(), "gLogin")) {
            t.listener = guard([this] { selectTab(false); });
            tabLogin_ = c_.gUI->pakTab(*g, t);
        }
    }
    onTap(box->f("imgHistory"), guard([this] { toggleHistory(); }));
    if (auto* bg = box->f("imgHistoryBg")) {
        bg->addEventListener("touch", engine::TouchListener(swallowTouch));
        bg->addEventListener("tap", engine::TapListener(swallowTap));
    }
    onRelease(part<ui::Button>(box.get(), "btnBottom"), guard([this] { pressBottom(); }));

    selectTab(reg, false);
    if (c_.animations) c_.animations->popIn(box);
}

void SdkUI::fill(const std::string& name, const std::string& password) {
    if (auto f = name_.lock()) f->setText(name);
    if (auto f = password_.lock()) f->setText(password);
}

void SdkUI::selectTab(bool reg, bool withSound) {
    auto box = box_.lock();
    if (!box) return;
    if (withSound) sound();
    regTab_ = reg;
    clearHistory();
    closeKeyboard();
    fill("", "");
    if (tabReg_) tabReg_->setChecked(reg);
    if (tabLogin_) tabLogin_->setChecked(!reg);
    if (auto* h = box->f("imgHistory")) h->isVisible = !reg;
    if (auto* t = box->f<engine::Text>("txtBottomTip")) t->setText(reg ? "快速注册" : "账号登录");
    if (auto* title = part<ui::Group>(box.get(), "gTopTitle")) {
        if (auto* r = title->f("imgTitleReg")) r->isVisible = reg;
        if (auto* l = title->f("imgTitleLogin")) l->isVisible = !reg;
    }
    if (!reg) {
        if (auto entry = remembered()) fill(entry->name, entry->password);
    }
}

void SdkUI::clearHistory() {
    auto box = box_.lock();
    if (!box) return;
    if (auto* g = part<engine::Group>(box.get(), "gHistory")) {
        while (g->numChildren() > 0) g->child(g->numChildren())->removeSelf();
        g->isVisible = false;
    }
    if (auto* bg = box->f("imgHistoryBg")) bg->isVisible = false;
}

void SdkUI::toggleHistory() {
    auto box = box_.lock();
    if (!box) return;
    sound();
    closeKeyboard();
    auto* g = part<engine::Group>(box.get(), "gHistory");
    if (!g) return;
    if (g->isVisible) {
        clearHistory();
        return;
    }
    ui::CusScrollViewOptions o;
    o.width = kListWidth;
    o.height = kListHeight;
    o.horizontalScrollDisabled = true;
    auto list = ui::newCusScrollView(o);
    list->name = "historyList";
    list->x = kListWidth / 2;
    list->y = kListHeight / 2;
    g->insert(list);
    const auto entries = historyList();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto row = engine::newGroup(nullptr);
        row->name = "historyRow";
        auto bg = engine::newRect(row.get(), kListWidth / 2, kRowHeight * (static_cast<double>(i) + 0.5), kListWidth,
                                  kRowHeight);
        const double shade = i % 2 == 0 ? 0.16 : 0.24;
        bg->setFillColor(shade, shade, shade, 1);
        engine::TextOptions t;
        t.parent = row.get();
        t.text = entries[i].name;
        t.fontSize = 24;
        t.x = 20;
        t.y = kRowHeight * (static_cast<double>(i) + 0.5);
        auto txt = engine::newText(t);
        txt->name = "txtHistoryName";
        txt->anchorX = 0;
        onTap(bg.get(), scope_.wrap([this, i] { pickHistory(i); }));
        list->insert(row);
    }
    g->isVisible = true;
    if (auto* bg = box->f("imgHistoryBg")) bg->isVisible = true;
}

void SdkUI::pickHistory(size_t index0) {
    const auto entries = historyList();
    clearHistory();
    if (index0 < entries.size()) fill(entries[index0].name, entries[index0].password);
}

void SdkUI::pressBottom() {
    if (!box_.lock()) return;
    sound();
    closeKeyboard();
    auto n = name_.lock();
    auto p = password_.lock();
    const accountStore::Entry entry{n ? n->text() : "", p ? p->text() : ""};
    if (regTab_) {
        openProtocol();
        return;
    }
    json data = baseRecord("Login");
    data["userName"] = entry.name;
    data["passWord"] = entry.password;
    send(std::move(data), entry, true);
}

void SdkUI::openProtocol() {
    closeProtocol();
    auto layer = darkLayer(c_.engine, "protocolLayer", 0.6);
    protocolLayer_ = layer;
    ui::LayoutPtr page = centredLayout(c_, layer.get(), kProtocolLayout, "gameProtocol");
    if (!page) return;
    protocol_ = page;
    auto ticked = std::make_shared<bool>(true);
    auto* check = part<ui::Group>(page.get(), "gCheckBox");
    std::weak_ptr<ui::LayoutGroup> weakPage = page;
    auto show = [weakPage, ticked] {
        auto p = weakPage.lock();
        auto* g = p ? part<ui::Group>(p.get(), "gCheckBox") : nullptr;
        if (!g) return;
        if (auto* d = g->f("default")) d->isVisible = !*ticked;
        if (auto* o = g->f("over")) o->isVisible = *ticked;
    };
    show();
    onTap(check, [ticked, show] {
        *ticked = !*ticked;
        show();
    });
    onRelease(part<ui::Button>(page.get(), "btnOk"), scope_.wrap([this, ticked] {
        if (!*ticked) {
            sdk_.toast("请先同意该协议！");
            return;
        }
        closeProtocol();
        auto n = name_.lock();
        auto p = password_.lock();
        const accountStore::Entry entry{n ? n->text() : "", p ? p->text() : ""};
        json data = baseRecord("Register");
        data["userName"] = entry.name;
        data["firstPwd"] = entry.password;
        data["secondPwd"] = entry.password;
        send(std::move(data), entry, true);
    }));
    auto close = scope_.wrap([this] { closeProtocol(); });
    onRelease(part<ui::Button>(page.get(), "btnBack"), close);
    onTap(page->f("imgClose"), close);
}

void SdkUI::closeProtocol() {
    if (auto l = protocolLayer_.lock()) l->removeSelf();
}

SdkUI::json SdkUI::baseRecord(const std::string& cmd) const {
    const RuntimeData::Data& rt = sdk_.runtime.data;
    return {{"cmd", cmd},
            {"deviceID", rt.deviceID},
            {"idfa", rt.idfa},
            {"channelID", sdk_.getChannel()},
            {"gameID", sdk_.getGameID()},
            {"subAppID", sdk_.getSubAppID()},
            {"cVer", Sdk::kClientVersion},
            {"deviceType", rt.deviceType},
            {"deviceOS", rt.deviceOS}};
}

void SdkUI::send(json data, const accountStore::Entry& entry, bool fromBox) {
    NetMod::Request r;
    r.data = std::move(data);
    r.listener = scope_.wrap([this, entry, fromBox](const json& reply) {
        accountStore::remember(account(), entry, key());
        sdk_._setUID(loose::textAt(loose::get(reply, "info"), 2));
        sdk_.toast(fromBox && regTab_ ? "注册成功！" : "登录成功！");
        sdk_.loginComplete(reply);
        if (!fromBox) return;
        if (auto l = layer_.lock()) SdkTools::cleanGroups(l.get());
    });
    if (!fromBox) r.errListener = scope_.wrap([this] { showView(false); });
    sdk_._netMod.call(std::move(r));
}

}  // namespace client
