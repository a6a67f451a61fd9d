// The people of a place, and the first-time guide of the visits.
#include "client/context.hpp"
#include "client/data/clientData.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/visits/findView.hpp"
#include "client/scene/screenParts.hpp"
#include "client/tools/animations.hpp"
#include "client/ui/consts.hpp"
#include "client/ui/module/maskLayer.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Rows are 280 high and their frames 260, which leaves 20 between neighbouring persons.
constexpr double kBoxW = 700, kBoxH = 1000, kListW = 700, kListH = 800, kRowH = 280;
constexpr double kFrameW = 630, kFrameH = 260, kClipW = 300, kClipH = 340, kTextW = 360;
// The guide pictures are numbered 5, 6 and 7; the guide ends when the number passes the last one.
constexpr int kGuideFirst = 5, kGuideLast = 7;

}  // namespace

// Looks up the place's persons in the table by the place number written as text, then stacks mask,
// box and list in one group, so that removing the group takes the whole popup away.
void FindView::createPlaceIntro(int64_t place) {
    const json& persons = loose::list(loose::get(c_.clientData->table("findIntro"), std::to_string(place)));
    // A place with no persons gets only the notice, and nothing is added to the view.
    if (persons.empty()) {
        c_.gUI->toast("敬请期待！");
        return;
    }
    auto root = engine::newGroup(view.get());
    root->name = "gPlaceIntro";
    ui::newMaskLayer(root.get(), 0.7)->name = "maskIntro";
    auto box = c_.gUI->boxes.createCommonFlowerBox(kBoxW, kBoxH);
    if (!box) return;
    root->insert(box);
    box->name = "gIntroBox";
    box->x = ui::_MW;
    box->y = ui::_MH;
    draw::picture(box.get(), "assets/image/find/title/" + std::to_string(place) + ".png", 0, -kBoxH / 2 + 10, "imgTitle");

    // The row builder holds its own shared copy of the persons, so it can still run after this
    // method has returned.
    auto rows = std::make_shared<json>(persons);
    RowViewOptions o;
    o.width = kListW;
    o.height = kListH;
    o.rowHeight = kRowH;
    o.rowNum = static_cast<int>(persons.size());
    o.topPadding = -40;
    o.bottomPadding = 30;
    o.createItemFunc = [this, rows, place](RowGroup& row) {
        const json& person = loose::at(*rows, static_cast<size_t>(row.index));
        row.name = "intro" + std::to_string(row.index);
        guiparts::nine(&row, "assets/image/image9/image214.png", kFrameW, kFrameH, 20, 0, kFrameH / 2, guiparts::sizes(c_));
        auto clip = engine::newContainer(&row, kClipW, kClipH);
        clip->name = "gPortrait";
        // The clip's left edge meets the frame's: -315 + 150 puts its centre at -165.
        clip->x = -kFrameW / 2 + kClipW / 2;
        clip->y = kFrameH / 2;
        const int64_t wifeID = loose::integer(loose::get(person, "wifeID"));
        // A positive wifeID takes the figure from the player's wife record; otherwise a picture is
        // named by place and row index with nothing between them, so place 3 and index 1 give
        // 31.png.
        if (wifeID > 0) {
            if (const WifeModel* w = c_.userModel->wife(wifeID))
                if (auto body = w->createFullBody()) {
                    clip->insert(body);
                    body->name = "imgPortrait";
                    body->xScale = body->yScale = 0.26;
                }
        } else {
            auto img = engine::newImage(clip.get(),
                                        "assets/image/find/role/" + std::to_string(place) + std::to_string(row.index) + ".png");
            img->name = "imgPortrait";
            img->xScale = img->yScale = 0.52;
        }
        // Texts start 10 to the right of the portrait clip: -315 + 300 + 10 = -5.
        const double left = -kFrameW / 2 + kClipW + 10;
        screenParts::text(&row, loose::str(person, "name"), 30, left, 30, "coffee")->name = "txtName";
        screenParts::text(&row, loose::str(person, "ID"), 30, left + 150, 30, "coffee")->name = "txtID";
        auto intro = guiparts::text(&row, loose::str(person, "intro"), 28, "coffee", kTextW);
        intro->name = "txtIntro";
        intro->anchorX = 0;
        intro->anchorY = 0;
        intro->x = left;
        intro->y = 60;
        auto event = guiparts::text(&row, loose::text(loose::get(person, "event")), 28, "coffee", kTextW);
        event->name = "txtEvent";
        event->anchorX = 0;
        event->anchorY = 0;
        event->x = left;
        // The event goes below the wrapped intro, so the intro's text and width must be set first;
        // an intro 64 high puts it at 60 + 64 + 6 = 130.
        event->y = intro->y + intro->height() + 6;
    };
    if (auto list = c_.gUI->boxes.createRowView(o)) {
        box->insert(list);
        list->name = "introList";
        list->y = 20;
    }
    // The button sits inside the box and the box inside the root, so strong references in its
    // handler would keep all of them alive in a cycle.
    std::weak_ptr<engine::DisplayObject> weakRoot = root, weakBox = box;
    guiparts::imageButton(box.get(), guiparts::kCloseButton, guiparts::kCloseButtonOver, kBoxW / 2 - 20, -kBoxH / 2 + 20,
                          "btnClose", scope.wrap([this, weakRoot, weakBox] {
                              playButton();
                              guiparts::closePopup(c_.animations.get(), weakBox, weakRoot);
                          }));
    c_.animations->popIn(box);
}

// Shows the guide pictures one after another: each tap removes its picture and asks the shared
// function for the next number.
void FindView::showGuide() {
    // Set before the first picture appears, so a guide left halfway still counts as shown.
    c_.userModel->data.isFindGuide = 1;
    auto root = engine::newGroup(view.get());
    root->name = "gFindGuide";
    ui::newMaskLayer(root.get(), 0.5)->name = "maskGuide";
    std::weak_ptr<engine::Group> weak = root;
    auto next = std::make_shared<std::function<void(int)>>();
    // The function refers to itself weakly, since a strong reference to itself would never be
    // released.
    std::weak_ptr<std::function<void(int)>> weakNext = next;
    *next = [this, weak, weakNext](int n) {
        auto r = weak.lock();
        if (!r || r->isDead()) return;
        // After picture 7 the call comes with 8, and removing the group also takes the mask.
        if (n > kGuideLast) {
            r->removeSelf();
            return;
        }
        auto pic = engine::newImage(r.get(), "assets/image/guide/" + std::to_string(n) + ".jpg", engine::BaseDir::Resource,
                                    ui::_W, ui::_H);
        pic->name = "imgGuide" + std::to_string(n);
        pic->x = ui::_MW;
        pic->y = ui::_MH;
        std::weak_ptr<engine::DisplayObject> weakPic = pic;
        pic->addEventListener("tap", engine::TapListener([weakPic, weakNext, n](engine::TapEvent&) {
            auto p = weakPic.lock();
            // This lock keeps the function alive during the call, even when that call removes the
            // group that stores it.
            auto go = weakNext.lock();
            if (p) p->removeSelf();
            if (go) (*go)(n + 1);
            return true;
        }));
    };
    // The group's field is the lasting owner of the function; without it the function would end
    // with this method and the first tap would find nothing to call.
    root->fields["guide"] = next;
    (*next)(kGuideFirst);
}

}  // namespace client
