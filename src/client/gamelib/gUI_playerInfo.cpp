/*
 * Requests a player's record and builds the card that shows it. The request names a user and an
 * area, and its reply goes through the context's gUI to showCard, which can also be given a record
 * directly. The card is a masked group on the stage with a panel inside, filled from a record read
 * by position through helpers that supply defaults. Closing pops the panel out and then removes
 * the whole group. Callbacks copy the options and look services up again through the context when
 * they run, because replies and touches come after the call has returned.
 */
#include "client/gamelib/gUI_playerInfo.hpp"

#include <algorithm>
#include <memory>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gReq.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/tools/animations.hpp"
#include "client/tools/common.hpp"
#include "client/ui/init.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

using draw::hexColor;

std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double size, double x,
                                    double y) {
    return draw::place(draw::label(parent, text, size), x, y);
}

}  // namespace

// The runtime data wins, and the request object's areaType callback is asked only without it. The
// callback is tested before the call because it may be unset. With neither source the result is a
// null json, which playerInfo still has to handle.
json GUIPlayerInfo::ownArea() const {
    if (c_.runtimeData) return c_.runtimeData->data.areaType;
    return c_.gReq && c_.gReq->services.areaType ? c_.gReq->services.areaType() : json();
}

void GUIPlayerInfo::playerInfo(const PlayerInfoOptions& opts) {
    if (!c_.gReq) return;
    PlayerInfoOptions o = opts;
    // The order matters: a null area first becomes the player's own, and only when that is null
    // too does it become an empty string, so the request never carries a null area.
    if (o.areaType.is_null()) o.areaType = ownArea();
    if (o.areaType.is_null()) o.areaType = "";
    Context* cp = &c_;
    // The options are captured by value, with the area already filled in, because the caller's
    // reference may be gone when the reply arrives. A reply that finds no gUI is dropped.
    c_.gReq->reqUserInfo({{"userID", o.userID}, {"areaType", o.areaType}}, [cp, o](const json& info) {
        if (cp->gUI) cp->gUI->playerCard.showCard(info, o);
    });
}

// Builds the card in one pass and returns its outer group, which already stands on the stage.
// Pieces inserted in card are placed from the panel's centre, while those inserted in g use screen
// positions such as ui::_MW.
engine::GroupPtr GUIPlayerInfo::showCard(const json& info, const PlayerInfoOptions& o) {
    auto [g, card] = draw::maskedPanel(c_.engine.stage.get(), 0.7, "gPlayerInfo", "gCard");
    // Half of the frame's height of 1000, negated; change the two together. Most of the heights
    // inside the card are derived from it.
    const double top = -500;  // the card's top, from its centre

    // Positions in the record count from 1. The id in the record is preferred, and the requested
    // one stands in when that slot is null.
    const json userID = loose::at(info, 1).is_null() ? o.userID : loose::at(info, 1);
    const std::string name = loose::textAt(info, 2);
    const int64_t officeLV = loose::intAt(info, 3, 1);
    const int64_t vipLV = loose::intAt(info, 4, 0);
    const int64_t figureID = loose::intAt(info, 13, 1);
    const int64_t honorID = loose::intAt(info, 14, 0);

    ui::Sprite9ImageOptions f;
    f.path = "assets/image/image9/image177.png";
    f.width = 670;
    f.height = 1000;
    f.parent = card.get();
    if (auto frame = ui::newSprite9Image(f)) frame->name = "imgFrame";
    auto title = engine::newImage(card.get(), "assets/image/title/player_card.png");
    title->name = "imgTitle";
    title->y = top + 30;
    auto picture = engine::newImage(card.get(), "assets/image/bg/player_card_bg.png", engine::BaseDir::Resource, 620, 490);
    picture->name = "imgPicture";
    // The picture is 490 high and 245 is half of that, so its upper edge lies 60 below the card's
    // top: -500 + 60 + 245 = -195 for the centre.
    picture->y = top + 60 + 245;

    auto clip = engine::newContainer(card.get(), 380, 490);
    clip->name = "cFigure";
    clip->x = 100;
    clip->y = picture->y;
    if (c_.userModel) {
        auto body = c_.userModel->createBody(figureID, officeLV, honorID);
        clip->insert(body);
        body->xScale = body->yScale = 1.15;
        body->y = 40;
    }
    if (vipLV != 0) {
        auto vip = engine::newImage(card.get(), "assets/image/vip/vip" + std::to_string(vipLV) + ".png");
        vip->name = "imgVip";
        vip->x = -220;
        vip->y = picture->y - 180;
    }
    // The office seal and the honour title share one corner of the picture, so just one of them is
    // built: the seal for honour 0, the title for any other value.
    if (honorID == 0) {
        auto seal = engine::newGroup(card.get());
        seal->name = "gOfficeSeal";
        seal->x = 250;
        seal->y = picture->y - 190;
        auto base = engine::newImage(seal.get(), "assets/image/other/sealbase.png");
        base->xScale = base->yScale = 0.6;
        auto office = engine::newImage(seal.get(), "assets/image/tip/playoffice/" + std::to_string(officeLV) + ".png");
        office->name = "imgOffice";
        office->xScale = office->yScale = 0.6;
    } else {
        auto t = engine::newImage(card.get(), "assets/image/user/palace/title/" + std::to_string(honorID) + ".png");
        t->name = "imgHonor";
        t->x = 250;
        t->y = picture->y - 190;
    }
    auto namePlate = engine::newImage(card.get(), "assets/image/other/name_plate.png");
    namePlate->x = -200;
    namePlate->y = picture->y - 60;
    auto txtName = label(card.get(), name, 28, namePlate->x, namePlate->y);
    txtName->name = "txtName";
    txtName->setFillColor(hexColor("ebe89b"));
    // Without runtime data the base count is 0, and an area that is not numeric also falls back to
    // 0 for the text below.
    const double basecount = c_.runtimeData ? loose::num(c_.runtimeData->getAreaTypeBaseCount(), 0) : 0;
    auto infoPlate = engine::newImage(card.get(), "assets/image/other/info_plate.png");
    infoPlate->x = -200;
    infoPlate->y = picture->y + 40;
    label(card.get(), gfunc::getPlatString(loose::num(o.areaType, 0), basecount), 24, -200, infoPlate->y - 18)->name =
        "txtArea";
    label(card.get(), "编号：" + loose::text(userID), 24, -200, infoPlate->y + 18)->name = "txtUserID";

    auto attrs = engine::newGroup(card.get());
    attrs->name = "gAttrs";
    // The group starts at -500 + 580 = 80. Its backing is anchored at its top edge and is 400
    // high, so it ends at 480, just inside the frame's lower edge at 500.
    attrs->y = top + 580;
    ui::Sprite9ImageOptions pf;
    pf.path = "assets/image/image9/image3.png";
    pf.width = 605;
    pf.height = 400;
    pf.anchorY = 0;
    pf.parent = attrs.get();
    ui::newSprite9Image(pf);
    auto value = [&](size_t i) { return numText(loose::numAt(info, i, 0)); };
    label(attrs.get(), "综合势力：" + value(5), 30, 0, 40)->name = "txtInfluence";
    // Puts two values on one line with both texts anchored at their left edge, so the columns stay
    // aligned whatever the length of the numbers.
    auto pairLine = [&](const std::string& a, const std::string& b, double y) {
        auto l = label(attrs.get(), a, 26, -270, y);
        l->anchorX = 0;
        auto r = label(attrs.get(), b, 26, 40, y);
        r->anchorX = 0;
    };
    pairLine("武力：" + value(6), "智力：" + value(7), 100);
    pairLine("政治：" + value(8), "魅力：" + value(9), 150);
    engine::newImage(attrs.get(), "assets/image/other/divider.png")->y = 190;
    pairLine("政绩：" + value(10), "亲密：" + value(11), 230);
    // Without server data an absent table takes the place of each real one, so getPointName gets a
    // table in either case.
    const cfg::Table& map = c_.serverData ? c_.serverData->table("map") : cfg::Table::absent();
    const cfg::Table& strongholds = c_.serverData ? c_.serverData->table("mapStronghold") : cfg::Table::absent();
    auto stage = label(attrs.get(), "关卡：" + gfunc::getPointName(loose::textAt(info, 12), map, strongholds), 26, -270, 280);
    stage->anchorX = 0;
    stage->name = "txtStage";
    engine::newImage(attrs.get(), "assets/image/other/divider.png")->y = 320;

    // Title images three to a row; a prop that is no title keeps its place empty.
    const json& owned = loose::list(loose::at(info, 15));
    if (owned.empty()) {
        auto none = label(g.get(), kNoTitleText, 34, ui::_MW, 1045);
        none->name = "txtNoTitle";
    } else {
        const auto honours = UserModel::getAllHonorProps();
        // The index starts at 1 to match the record's positions and counts skipped props too,
        // which is what leaves their places empty.
        for (size_t i = 1; i <= owned.size(); ++i) {
            const int64_t id = loose::intAt(owned, i, 0);
            if (std::find(honours.begin(), honours.end(), id) == honours.end()) continue;
            auto img = engine::newImage(g.get(), "assets/image/user/title/" +
                                                     std::to_string(UserModel::getHonorID(id)) + ".png");
            img->name = "imgTitle" + std::to_string(i);
            // Column and row come from i - 1. For i = 5 that is 4, so column 1 and row 1: x = 200
            // + 170 = 370 and y = 995 + 50 = 1045.
            img->x = 200 + static_cast<double>((i - 1) % 3) * 170;
            img->y = 995 + static_cast<double>((i - 1) / 3) * 50;
        }
    }

    // Held weakly for the close button, which sits inside this group and would otherwise keep it
    // alive through its own handler.
    std::weak_ptr<engine::Group> weak = g;
    Context* cp = &c_;
    CommonButtonOptions close;
    close.path = "assets/image/button/close.png";
    close.pathOver = "assets/image/button/close.png";
    close.parent = card.get();
    // The button is the card's own: it holds the card weakly, or the two keep each other.
    close.onRelease = [cp, weak, shownRef = std::weak_ptr<engine::Group>(card)](engine::TouchEvent&) {
        if (cp->gUI) cp->gUI->dialogs.playButton();
        auto shown = shownRef.lock();
        if (!shown) return;
        // The group, with its mask, goes only after the panel has popped out. The weak pointer is
        // locked again then, since the group may have been removed in the meantime.
        draw::popOutThen(cp->animations.get(), shown, [weak] {
            if (auto d = weak.lock()) d->removeSelf();
        });
    };
    if (c_.gUI) draw::placeButton(c_.gUI->createCommonButton(close), "btnClose", 300, top + 30);

    // A match on either the requested id or the record's id makes the card the player's own, which
    // hides the report button.
    const bool own = c_.userModel && (loose::sameText(o.userID, c_.userModel->data.userID) ||
                                      loose::sameText(userID, c_.userModel->data.userID));
    if (!o.msgContext.empty() && !own && c_.gUI) {
        CommonButtonOptions report;
        report.text = "举报";
        report.btnType = 13;
        report.width = 151;
        report.height = 64;
        report.parent = g.get();
        report.onRelease = [cp, o, userID, name](engine::TouchEvent&) {
            if (!cp->gUI || !cp->gReq || !cp->userModel) return;
            cp->gUI->dialogs.playButton();
            // The key joins user and send time, so another message from the same user can still be
            // reported. User 12 with time 100 gives "12100". A key already in tReport shows a
            // toast and sends nothing.
            const std::string key = loose::text(userID) + loose::text(o.sendTime);
            if (cp->userModel->sceneData.tReport.count(key)) {
                cp->gUI->toast(kReportedText);
                return;
            }
            cp->gReq->reqReport({{"msgContext", o.msgContext}, {"userID", userID}, {"name", name}, {"sendTime", o.sendTime}},
                                [cp] {
                                    if (cp->gUI) cp->gUI->toast(kReportDoneText);
                                });
        };
        draw::placeButton(c_.gUI->createCommonButton(report), "btnReport", ui::_W - 100, ui::_H - 80);
    }
    // Only the panel is animated, after all its children are in place; the mask, the title images
    // and the report button belong to the outer group and do not move with it.
    if (c_.animations) c_.animations->popIn(card);
    return g;
}

}  // namespace client
