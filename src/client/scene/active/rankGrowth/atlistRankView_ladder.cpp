// The reward ladder of the detail page and the top-list popup.
#include "client/context.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/gamelib/gUI_parts.hpp"
#include "client/scene/active/common/activePage.hpp"
#include "client/scene/active/rankGrowth/atlistRankView.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"
#include "engine/scrollview.hpp"

namespace client {

using json = nlohmann::json;

namespace {

// Frame width that the reward columns are measured from: createTier starts them 90 inside the left
// edge, at -664 / 2 + 90 = -242 from the card's centre.
constexpr double kCardWidth = 664;

// Tiers 1-3 by their medal images; later tiers as "第 min~max 名".
void tierLabel(GUI& gui, engine::Group& card, size_t index, const json& tier, double y) {
    static const char* medals[] = {"assets/image/other/first.png", "assets/image/other/second.png",
                                   "assets/image/other/third.png"};
    auto label = ui::newGroup(&card);
    label->name = "gTierLabel";
    label->y = y;
    if (index < 3) {
        draw::picture(label.get(), medals[index], 0, 0, "imgMedal");
        return;
    }
    // Left edge of the next piece. Pieces are anchored left and laid one after another, so wide
    // numbers push the rest to the right: a first piece 40 wide puts the second at -120 + 40 + 4 =
    // -76.
    double x = -120;
    auto add = [&](engine::ObjectPtr o) {
        // A picture that could not be made is skipped and leaves no gap, as x moves on after a
        // placed piece.
        if (!o) return;
        o->anchorX = 0;
        o->x = x;
        x += o->width() + 4;
    };
    add(draw::picture(label.get(), "assets/image/other/theword.png", 0, 0, "imgThe"));
    auto num = [&](const json& v, const char* name) {
        NumImgOptions no;
        no.num = std::to_string(loose::integer(v));
        no.imgType = 9;
        no.parent = label.get();
        no.xSpan = 0;
        auto g = gui.createNumImg(no);
        if (g) {
            g->name = name;
            g->x = x;
            x += g->width() + 4;
        }
    };
    num(loose::get(tier, "min"), "numMin");
    add(draw::picture(label.get(), "assets/image/num/9/~.png", 0, 0, "imgTilde"));
    num(loose::get(tier, "max"), "numMax");
    add(draw::picture(label.get(), "assets/image/other/nameword.png", 0, 0, "imgName"));
}

}  // namespace

// Builds one card with its origin at the middle of the top edge: the frame is centred at h / 2, so
// buildLadder can stack cards by their top y. index counts from 0, the card's name from 1.
engine::GroupPtr AtlistRankView::createTier(int64_t rankType, size_t index, const json& tier) {
    const double h = tierHeight(rankType, tier);
    auto card = ui::newGroup();
    card->name = "tier" + std::to_string(index + 1);
    draw::frame(card.get(), "assets/image/image9/image59.png", kCardWidth, h, h / 2)->name = "imgFrame";
    draw::picture(card.get(), "assets/image/box/box13.png", 0, 35, "imgPlate");
    tierLabel(*c_.gUI, *card, index, tier, 35);
    const double left = -kCardWidth / 2 + 90;
    if (rankType != AtlistRankViewModel::kAllianceType) {
        activePage::awardRows(c_, *card, loose::get(tier, "rewardFormat"), 4, left, 140, 160, 142);
        return card;
    }
    double top = 90;
    for (int section = 1; section <= 2; ++section) {
        // The two sections of an alliance card take their rewards from the entries with position 1
        // and position 4. tierHeight picks the same entries, so a change here must be made there
        // too.
        const int64_t position = section == 1 ? 1 : 4;
        json formats = json::array();
        for (const json& p : loose::list(loose::get(tier, "getAllianceRankreward")))
            if (loose::integer(loose::get(p, "position")) == position) formats = loose::get(p, "rewardFormat");
        auto part = ui::newGroup(card.get());
        part->name = section == 1 ? "gLeader" : "gMember";
        draw::picture(part.get(), "assets/image/other/topLine2.png", 0, top, "imgLine");
        draw::picture(part.get(), "assets/image/tip/tip13" + std::to_string(section) + ".png", 0, top, "imgCaption");
        const int rows = activePage::awardRows(c_, *part, formats, 4, left, top + 80, 160, 145);
        // Moves down by the rows just drawn: with two rows in the first section, the second starts
        // at 90 + 40 + 2 * 145 = 420 and its icons at 500.
        top += 40 + rows * 145;
    }
    return card;
}

void AtlistRankView::buildLadder(engine::Group& page, int64_t rankType) {
    engine::ScrollViewOptions so;
    so.parent = &page;
    so.x = ui::_MW;
    so.y = ui::_MH + 60;
    so.width = ui::_W;
    so.height = 880;
    so.topPadding = 20;
    so.bottomPadding = 20;
    so.hideBackground = true;
    so.horizontalScrollDisabled = true;
    auto scroll = engine::newScrollView(so);
    scroll->name = "ladder";
    const json ladder = model_->getRankActiveAwardConfig(rankType);
    double y = 0;
    size_t i = 0;
    for (const json& tier : loose::list(loose::get(ladder, "rankDetail"))) {
        auto card = createTier(rankType, i++, tier);
        scroll->insert(card);
        card->x = ui::_MW;
        card->y = y;
        // Uses the same height that createTier gave the frame; a different figure would make cards
        // overlap or drift apart. After one player tier with a single reward row, the next card
        // sits at 265 + kTierGap.
        y += tierHeight(rankType, tier) + kTierGap;
    }
    // y now includes the gap after the last card; an empty ladder gives 0.
    scroll->setScrollHeight(y);
}

// Turns the model's rows and own figures into text for the shared popup. The value column's
// heading depends on the event type and also labels the own value.
engine::GroupPtr AtlistRankView::createRankListPopup(const RankListOptions& o) {
    activePage::RankPopupOptions po;
    po.title = "assets/image/title/title42.png";
    po.nameColumn = o.aType == AtlistRankViewModel::kAllianceType ? "联盟昵称" : "玩家昵称";
    po.valueColumn = columnName(o.aType);
    for (const AtlistRankViewModel::RankRow& r : o.tPlayerData) po.rows.push_back({r.name, loose::text(r.value)});
    po.ownName = "昵称：" + (o.sMyName.empty() ? std::string("无") : o.sMyName);
    po.ownRank = "排名: " + loose::text(o.iMyrank);
    po.ownValue = po.valueColumn + "：" + loose::text(o.iMyPoint);
    // Closing the popup runs the caller's onComplete, which openTopList uses to rewrite the own
    // rank on the page beneath.
    po.onClose = o.onComplete;
    return activePage::rankPopup(c_, *view, po);
}

}  // namespace client
