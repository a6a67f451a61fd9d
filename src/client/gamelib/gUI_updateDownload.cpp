/*
 * Shows a prompt to download an update and, once confirmed, turns the same dialog into a progress
 * display. updateDownload builds the first state; the button's onRelease removes the button, tells
 * the listener, then rewrites and moves the existing texts and adds the bar. The bar is kept in
 * the dialog's imgProgress, which is unset until then, and nothing here moves it past 0.
 */
#include "client/gamelib/gUI_updateDownload.hpp"

#include "client/gamelib/gUI_draw.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/button.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/ui/module/sprite9Image.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

std::shared_ptr<engine::Text> text(engine::Group* parent, const std::string& s, double y) {
    engine::TextOptions o;
    o.parent = parent;
    o.text = s;
    o.y = y;
    o.font = ui::_DefaultFont;
    o.fontSize = 26;
    return engine::newText(o);
}

ui::Sprite9ImagePtr nine(engine::Group* parent, const char* path, double w, std::optional<double> h, double y,
                         std::optional<ui::Edges> edge = std::nullopt) {
    return draw::frame(parent, path, w, h, y, edge);
}

}  // namespace

UpdateDownloadPtr updateDownload(const UpdateDownloadOptions& o) {
    auto g = std::make_shared<UpdateDownloadDialog>();
    g->name = "updateDownload";
    engine::insertInto(o.parent, g);
    ui::newMaskLayer(g.get(), 0.7)->name = "mask";

    auto content = engine::newGroup(g.get());
    content->name = "content";
    content->x = ui::_MW;
    content->y = ui::_MH;
    nine(content.get(), "assets/image/image9/image9.png", 630, 350, 0);
    nine(content.get(), "assets/image/image9/image4.png", 620, 340, 0);
    auto panel = nine(content.get(), "assets/image/image9/image24.png", 520, 140, -40, ui::Edges{20, 20, 20, 20});
    engine::newImage(content.get(), "assets/image/image9/image5.png")->y = -165;
    engine::newImage(content.get(), "assets/image/title/title136.png")->y = -163;

    g->txtTip = text(content.get(), "发现更新包需要下载", -70);
    g->txtTip->name = "txtTip";
    g->txtTip2 = text(content.get(), "(建议在WIFI环境下更新)", -20);
    g->txtTip2->name = "txtTip2";

    ui::ButtonOptions b;
    b.defaultImage = "assets/image/button/btn6.png";
    b.overImage = "assets/image/button/btn6_over.png";
    b.parent = content.get();
    b.y = 100;
    b.text = "确定";
    std::weak_ptr<UpdateDownloadDialog> weak = g;
    std::weak_ptr<engine::Group> weakContent = content;
    // Stays empty when the frame could not be made; the handler then just skips moving it.
    std::weak_ptr<engine::DisplayObject> weakPanel;
    if (panel) weakPanel = panel;
    const int len = o.len;
    auto listener = o.listener;
    b.onRelease = [weak, weakContent, weakPanel, len, listener](engine::TouchEvent&) {
        auto dlg = weak.lock();
        auto c = weakContent.lock();
        if (!dlg || dlg->isDead() || !c) return;
        // The handler exists before the button does, so it finds the button through the content's
        // fields. Removing it first means the change below can't be started twice.
        if (auto btn = c->fields.find("btn"); btn != c->fields.end()) {
            if (auto* p = std::any_cast<engine::ObjectPtr>(&btn->second)) (*p)->removeSelf();
        }
        if (listener) listener();
        // The listener may have closed the dialog, so it is checked again before its texts are
        // touched.
        if (dlg->isDead()) return;
        // Starts at the first file: a len of 12 shows 1/12.
        dlg->txtTip->setText("总文件数：1/" + numText(len));
        dlg->txtTip->y -= 20;
        // Makes room for the bar: the first text goes from -70 to -90, the frame's centre from -40
        // to 30 and the second text from -20 to 0, above the bar at 60.
        if (auto p = weakPanel.lock()) p->y += 70;
        dlg->txtTip2->setText("正在下载：");
        dlg->txtTip2->y += 20;
        nine(c.get(), "assets/image/progress/progress2_bg1.png", 500, std::nullopt, 60);
        ui::ProgressOptions po;
        po.path = "assets/image/progress/progress2.png";
        // Ten less than the track, which leaves 5 free at each end.
        po.width = 490;
        po.value = 0;
        po.parent = c.get();
        dlg->imgProgress = ui::newProgress(po);
        if (dlg->imgProgress) {
            dlg->imgProgress->name = "imgProgress";
            dlg->imgProgress->y = 60;
            ui::setAnchor(dlg->imgProgress, 0.5, 0.5);
            dlg->imgProgress->setValue(0);
        }
    };
    auto button = ui::newButton(b);
    if (button) {
        button->name = "btnOk";
        // Converted to ObjectPtr on purpose: any_cast matches the exact type only, and the handler
        // would not find a stored button pointer of another type.
        content->fields["btn"] = engine::ObjectPtr(button);
    }
    if (o.animations) o.animations->popIn(content);
    return g;
}

}  // namespace client
