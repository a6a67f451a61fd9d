// The banquet scene's head: the model, the view group that holds every dialog, the
// dialog frame and the tab header the banquet dialogs share.
#include "client/scene/map/banquet/feastView.hpp"

#include "client/gamelib/gMusic.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/tools/timelib.hpp"
#include "client/ui/module/strokeText.hpp"
#include "client/ui/consts.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

// Loads the model from the reply carried in the scene parameters, has the main view built and
// gives the dialogs their shared parts. A dialog calls openFrame first and, if it has tabs, passes
// the returned frame on to createTabHeader, which needs both its panel and its box. The scene's
// groups are held weakly and read through live(), so a removed group reads as null instead of
// dangling. The small helpers turn model numbers into scores, discounts, text rows and picture
// paths, with a fallback for values that fit no row.
FeastView::FeastView(Context& c) : c_(c), model_(screenParts::modelFor<FeastViewModel>(c, kName)) {}

// A group can be dead while something still holds a reference to it, so a successful lock alone is
// not enough. The returned pointer owns nothing: use it at once and do not keep it past a call
// that may remove the group.
engine::Group* FeastView::live(const std::weak_ptr<engine::Group>& g) {
    auto p = g.lock();
    return p && !p->isDead() ? p.get() : nullptr;
}

engine::Group* FeastView::street() const { return live(street_); }
engine::Group* FeastView::hall() const { return live(hall_); }
engine::Group* FeastView::search() const { return live(search_); }

void FeastView::playButton() { screenParts::playButton(c_); }

double FeastView::now() const { return c_.timelib ? c_.timelib->getCurTime() : 0; }

std::pair<std::string, const char*> FeastView::signedScore(double score) {
    if (score >= 0) return {"+" + numText(score), "green"};
    return {numText(score), "red"};
}

double FeastView::wayScore(double joinType) const {
    const auto total = model_->getFeastTotal(joinType);
    return total ? total->second : 0;
}

// Fractions and values outside 1 to 10 fall back to 10, so price and badge agree: 8 stays 8, while
// 8.5, 0 and 11 all give 10.
double FeastView::shopDiscount(int64_t index) const {
    const double d = model_->getDiscountValue(index);
    const auto whole = FeastViewModel::wholeNumber(d);
    return whole && *whole >= 1 && *whole <= 10 ? d : 10;
}

std::vector<std::shared_ptr<engine::Text>> FeastView::textRun(
    engine::Group* parent, const std::vector<std::pair<std::string, const char*>>& parts, double size, double x,
    double y, bool centred) {
    std::vector<std::shared_ptr<engine::Text>> out;
    if (!parent) return out;
    double at = x;
    for (const auto& [s, colour] : parts) {
        auto t = screenParts::text(parent, s, size, at, y, colour);
        at += t->width();
        out.push_back(t);
    }
    // The row is laid out from x first because its full width is known only after the last text.
    // With x = 100 and widths 40 and 60, the texts start at 100 and 140, the end is 200, the shift
    // 50, and they finish at 50 and 90.
    if (centred) {
        const double shift = (at - x) / 2;
        for (auto& t : out) t->x -= shift;
    }
    return out;
}

engine::ObjectPtr FeastView::tapShield(engine::Group* parent, double alpha, const char* name, std::function<void()> onTap) {
    auto m = engine::newRect(parent, ui::_MW, ui::_MH, ui::_W, ui::_H);
    m->name = name;
    m->setFillColor(0, 0, 0);
    m->alpha = alpha;
    // Returning true consumes the touch, so nothing beneath the rectangle reacts. The tap listener
    // does the same even when no onTap was given.
    m->addEventListener("touch", engine::TouchListener([](engine::TouchEvent&) { return true; }));
    m->addEventListener("tap", engine::TapListener([fn = std::move(onTap)](engine::TapEvent&) {
        if (fn) fn();
        return true;
    }));
    return m;
}

std::string FeastView::kindPath(const std::string& prefix, double kind, const std::string& suffix) {
    // The kind becomes an integer first, since std::to_string on a double would put "2.000000"
    // into the path instead of "2".
    const auto n = FeastViewModel::wholeNumber(kind);
    // An absent path draws the placeholder of the missing picture.
    return n ? prefix + std::to_string(*n) + suffix : std::string();
}

void FeastView::create(engine::SceneEvent& e) {
    ui::Scene::create(e);
    // The model is filled before the main view is built, so the view starts from the reply's data.
    model_->mappingEnter(loose::get(screenParts::paramsOf(e), "enterData"));
    if (c_.gMusic) c_.gMusic->rePlayBGM("feast");
    createMainView();
}

// ---------------------------------------------------------------- dialog frame

FeastView::Frame FeastView::openFrame(const char* name, double width, double height, const std::string& titlePath,
                                     double maskAlpha, std::function<void()> poppedIn) {
    Frame f;
    // Without a view the frame comes back empty, and without a box it has a group and panel but a
    // null box. Callers must test the box; poppedIn does not run in either case.
    if (!view) return f;
    auto m = draw::maskedPanel(view.get(), maskAlpha, name, "panel");
    f.group = m.group;
    f.panel = m.panel;
    f.box = c_.gUI->boxes.createCommonBox(width, height);
    if (!f.box) return f;
    m.panel->insert(f.box);
    f.box->x = f.box->y = 0;
    draw::picture(m.panel.get(), titlePath, 0, -height / 2 + 10, "imgTitle");
    // The close button hangs inside the panel, so strong captures here would form a cycle that
    // keeps the closed dialog in memory.
    std::weak_ptr<engine::DisplayObject> panel = m.panel, group = m.group;
    Context* cp = &c_;
    if (auto* close = dynamic_cast<ui::Button*>(f.box->btnClose()))
        close->_onRelease = [cp, panel, group](engine::TouchEvent&) {
            screenParts::playButton(*cp);
            guiparts::closePopup(cp->animations.get(), panel, group);
        };
    PopInOptions o;
    o.onComplete = scope.wrap([poppedIn] { common::tryCall(poppedIn); });
    // Without animations poppedIn runs before openFrame returns, so it must not rely on the caller
    // having stored the frame yet.
    if (c_.animations) c_.animations->popIn(m.panel, o);
    else common::tryCall(poppedIn);
    return f;
}

// ---------------------------------------------------------------- tab header

std::vector<std::shared_ptr<Tab>> FeastView::createTabHeader(const Frame& f, engine::Group& content,
                                                             const std::vector<std::string>& captions,
                                                             std::vector<std::function<void(engine::Group&)>> builders,
                                                             double captionSize) {
    if (!f.panel || !f.box) return {};
    const double top = -f.box->height() / 2 + 95;
    std::vector<ui::Group*> groups;
    for (size_t i = 0; i < captions.size(); ++i) {
        auto g = ui::newGroup(f.panel.get());
        g->name = "gTab" + std::to_string(i + 1);
        // Tabs stand 180 apart from the left: three captions land at x = -200, -20 and 160.
        g->x = -200 + static_cast<double>(i) * 180;
        g->y = top;
        ui::ButtonOptions bo;
        bo.defaultImage = "assets/image/button/btn5.png";
        bo.overImage = "assets/image/button/btn5_ove.png";
        auto btn = ui::newButton(bo);
        btn->name = "btn";
        g->insertWithTag("btn", btn);
        ui::StrokeTextOptions so;
        so.text = captions[i];
        so.size = captionSize;
        so.offset = 2;
        auto caption = ui::newStrokeText(so);
        caption->name = "btnName";
        g->insertWithTag("btnName", caption);
        groups.push_back(g.get());
    }
    // The content group may be removed before a later tab press, hence the weak reference. It must
    // be owned by a shared_ptr, or shared_from_this throws.
    std::weak_ptr<engine::Group> weak = std::static_pointer_cast<engine::Group>(content.shared_from_this());
    auto opening = std::make_shared<bool>(true);
    // Flag and builders sit behind shared pointers so that copies of the callback share one state.
    auto fns = std::make_shared<std::vector<std::function<void(engine::Group&)>>>(std::move(builders));
    return c_.gUI->widgets.pakTabs(groups, scope.wrap([this, weak, opening, fns](int tab) {
        // The tab selected at opening makes no sound.
        if (!*opening) playButton();
        *opening = false;
        auto ct = weak.lock();
        if (!ct || ct->isDead()) return;
        common::cleanGroups(ct.get(), 0);
        // Tabs count from 1 and builders from 0. A tab of 0 wraps to a huge index and fails the
        // range test; a tab without a builder just leaves the content empty.
        const size_t i = static_cast<size_t>(tab - 1);
        if (i < fns->size() && (*fns)[i]) (*fns)[i](*ct);
    }));
}

}  // namespace client
