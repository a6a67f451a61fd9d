// The player's pictures: the figure (robe or honour outfit under a head) from the
// player-figure sheet, the head portrait cut from it, and the office, title and VIP images.
#include "client/model/userModel.hpp"
#include "client/util/loose.hpp"

namespace client {

namespace {

std::string idText(int64_t id) { return numText(static_cast<double>(id)); }

// Figure ids from 1000 up are the female figures, drawn smaller in the portrait.
constexpr int64_t kFemaleFigures = 1000;
constexpr const char* kHeadMask = "assets/image/other/mask5.jpg";

}  // namespace

// A given figureID switches all three sources: a missing office then becomes 1 and a missing honor
// 0, not the player's own values. Without a figureID the other two arguments are ignored and the
// player's record is used.
engine::GroupPtr UserModel::createBody(std::optional<int64_t> figureID, std::optional<int64_t> officeLV,
                                       std::optional<int64_t> honorID) const {
    int64_t figure = data.figureID, office = data.officeLV, honor = data.honorID;
    if (figureID) {
        figure = *figureID;
        office = officeLV.value_or(1);
        honor = honorID.value_or(0);
    }
    auto g = engine::newGroup();
    // Without the image service the result is an empty group, not null, so createHead can still
    // place and scale it.
    if (!services.figureImage) return g;
    // An honour outfit replaces the office robe: honor 64 picks "body/honor/64" whatever the
    // office level.
    const std::string body = honor > 0 ? "body/honor/" + idText(honor) : "body/normal/" + idText(office);
    services.figureImage(g.get(), body);
    // The head is added after the body so that it lies on top.
    services.figureImage(g.get(), "head/" + idText(figure));
    return g;
}

std::shared_ptr<engine::Container> UserModel::createHead(std::optional<int64_t> figureID,
                                                         std::optional<int64_t> officeLV,
                                                         std::optional<int64_t> honorID) const {
    // Each argument falls back to the player's value on its own. They are resolved here because
    // createBody, once given a figure, would fill the gaps with 1 and 0.
    const int64_t figure = figureID.value_or(data.figureID);
    auto c = engine::newContainer(nullptr, 103, 150);
    auto hit = engine::newRect(c.get(), 0, 0, 300, 300);
    // The rectangle is all but invisible, and larger than the 103 by 150 container that holds it.
    hit->alpha = 0.01;

    auto body = createBody(figure, officeLV.value_or(data.officeLV), honorID.value_or(data.honorID));
    c->insert(body);
    body->x = -5;
    body->y = 232;
    body->xScale = body->yScale = 0.9;
    if (figure > kFemaleFigures) {
        // The smaller figures end at a scale of 0.81 and sit 12 units higher, at 220 instead of
        // 232, to fit the same mask.
        body->xScale = body->yScale = 0.9 * 0.9;
        body->y = 220;
    }

    c->mask.path = kHeadMask;
    c->mask.x = 0;
    c->mask.y = 68;
    c->mask.xScale = 0.59;
    c->mask.yScale = 0.6;
    return c;
}

std::shared_ptr<engine::Image> UserModel::createOfficeNameImg(std::optional<int64_t> officeLV) const {
    return makeImage(nullptr, "assets/image/office/name/" + idText(officeLV.value_or(data.officeLV)) + ".png");
}

// The background plate goes in first so that the office name is drawn over it.
engine::GroupPtr UserModel::createOfficeStamp(std::optional<int64_t> officeLV) const {
    auto g = engine::newGroup();
    makeImage(g.get(), "assets/image/bg/bg52.png");
    makeImage(g.get(), "assets/image/office/name1/" + idText(officeLV.value_or(data.officeLV)) + ".png");
    return g;
}

engine::ObjectPtr UserModel::createOfficeOrTitel(std::optional<int64_t> officeLV,
                                                 std::optional<int64_t> honorID) const {
    // The stored id is a prop id; getHonorID turns it into the number used in the image path. A
    // result of 0 or less means no title, and the office stamp is shown instead.
    const int64_t title = getHonorID(honorID.value_or(data.honorID));
    if (title > 0) return makeImage(nullptr, "assets/image/user/palace/title/" + idText(title) + ".png");
    return createOfficeStamp(officeLV);
}

std::shared_ptr<engine::Image> UserModel::createHonorImg(std::optional<int64_t> honorID) const {
    const int64_t title = getHonorID(honorID.value_or(data.honorID));
    // Null stands for "no title". createVipOrHonrImg relies on it to move on to the VIP badge, and
    // other callers must test for it.
    if (title <= 0) return nullptr;
    return makeImage(nullptr, "assets/image/user/title/" + idText(title) + ".png");
}

// A title takes precedence over the VIP badge. With neither, the result is null, and only the
// badge is shrunk to 0.8.
engine::ObjectPtr UserModel::createVipOrHonrImg(std::optional<int64_t> vipLV, std::optional<int64_t> honorID) const {
    if (auto title = createHonorImg(honorID)) return title;
    const int64_t vip = vipLV.value_or(data.vipLV);
    if (vip <= 0) return nullptr;
    auto img = makeImage(nullptr, "assets/image/vip/vip" + idText(vip) + ".png");
    img->xScale = img->yScale = 0.8;
    return img;
}

}  // namespace client
