// The palace's holder card: a title holder's figure, badges and figures from the player
// card reply.
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/common/imageId.hpp"
#include "client/scene/map/palace/palaceView.hpp"
#include "client/tools/animations.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {
// The panel's origin is its centre, so kTop is -450 and heights are written as distances from the
// upper edge.
constexpr double kCardW = 640, kCardH = 900, kTop = -kCardH / 2;
constexpr const char* kUnknownBadge = "assets/image/other/unknown.png";
}  // namespace

// Joins two sources: title and figure come from the palace reply through page_, the written values
// from info. page_ is read now, when the card reply is in, not when the holder was tapped. An
// older card is removed first, so at most one is open.
void PalaceView::showCard(const json& info) {
    if (auto old = card_.lock()) old->removeSelf();
    auto [g, panel] = draw::maskedPanel(view.get(), 0.7, "gHolderCard", "gCardPanel");
    card_ = g;
    if (auto frame = draw::frame(panel.get(), "assets/image/image9/image177.png", kCardW, kCardH)) frame->name = "imgFrame";
    draw::picture(panel.get(), "assets/image/title/title16.png", 0, kTop + 30, "imgTitle");

    // An unmapped model gives title 0; when no row matches the title, the shade stands in for the
    // figure.
    const int64_t t = model_->d.palaceSort.empty() ? 0 : model_->d.palaceSort[page_ - 1];
    const auto holder = model_->chooseRole(t);
    const auto head = holder ? imageId(holder->headID) : std::nullopt;
    // Falls back to level 1. The figure and the office line share this value, so they can't
    // disagree.
    const int64_t officeLV = imageId(loose::at(info, 3)).value_or(1);
    auto figure = engine::newGroup(panel.get());
    figure->name = "gFigure";
    figure->x = -140;
    figure->y = kTop + 400;
    if (head) {
        auto body = c_.userModel->createBody(*head, officeLV, t);
        body->name = "gBody";
        figure->insert(body);
    } else {
        engine::newImage(figure.get(), kShade)->name = "imgShade";
    }
    draw::picture(panel.get(), "assets/image/user/palace/title/" + std::to_string(t) + ".png", 40, kTop + 150,
                  "imgPalaceTitle");
    // Without a readable level the unknown badge is drawn under another name.
    const auto vip = imageId(loose::at(info, 4));
    auto badge = draw::picture(panel.get(), vip ? "assets/image/vip/vip" + std::to_string(*vip) + ".png" : kUnknownBadge,
                               200, kTop + 150, vip ? "imgVip" : "imgVipUnknown");
    badge->xScale = badge->yScale = 0.8;

    // Holds info by reference, so it may only be used during this call.
    auto value = [&info](size_t i) { return numText(loose::numAt(info, i, 0)); };
    // Before the server data is loaded the absent table stands in, so the stage line can still be
    // built.
    const cfg::Table& map = c_.serverData ? c_.serverData->table("map") : cfg::Table::absent();
    const cfg::Table& strongholds = c_.serverData ? c_.serverData->table("mapStronghold") : cfg::Table::absent();
    struct Line {
        const char* name;
        std::string text;
    };
    // The array's order is the order on the card, which differs from the positions in info: 11
    // comes before 10.
    const Line lines[] = {
        {"txtName", loose::textAt(info, 2)},
        {"txtUserID", "编号：" + loose::textAt(info, 1)},
        {"txtInfluence", "势力：" + value(5)},
        {"txtForce", "武力：" + value(6)},
        {"txtBrains", "智力：" + value(7)},
        {"txtPolitical", "政治：" + value(8)},
        {"txtCharm", "魅力：" + value(9)},
        {"txtOffice", "官品：" + c_.userModel->getOfficeName(officeLV)},
        {"txtIntimacy", "亲密：" + value(11)},
        {"txtAchievement", "政绩：" + value(10)},
        {"txtStage", "关卡：" + gfunc::getPointName(loose::textAt(info, 12), map, strongholds)},
    };
    // Eleven lines, 44 apart, run from -450 + 230 = -220 down to 220, within the 900 high card.
    double y = kTop + 230;
    for (const Line& l : lines) {
        auto txt = draw::place(draw::label(panel.get(), l.text, 26), 90, y);
        // With the anchor at the left edge, lines of any length start at x = 90.
        txt->anchorX = 0;
        txt->name = l.name;
        y += 44;
    }

    // The button belongs to the panel, so strong pointers in its handler would keep the card alive
    // through itself.
    std::weak_ptr<engine::Group> weak = g;
    std::weak_ptr<engine::Group> wp = panel;
    CommonButtonOptions close;
    close.path = "assets/image/button/close.png";
    close.pathOver = "assets/image/button/close.png";
    close.parent = panel.get();
    close.onRelease = [this, weak, wp](engine::TouchEvent&) {
        playButton();
        auto p = wp.lock();
        if (!p) return;
        // Only the panel shrinks; the whole group with its mask is removed when that is done.
        draw::popOutThen(c_.animations.get(), p, [weak] {
            if (auto d = weak.lock()) d->removeSelf();
        });
    };
    draw::placeButton(c_.gUI->createCommonButton(close), "btnClose", kCardW / 2 - 30, kTop + 30);
    // Without animations the card simply appears.
    if (c_.animations) c_.animations->popIn(panel);
}

}  // namespace client
