// The hall's notice log: the wording of every row kind, the display item of a row and the
// record bar with the fetch of the whole log ("180105").
#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gDebug.hpp"
#include "client/gamelib/gFuncHelpers.hpp"
#include "client/gamelib/gUI.hpp"
#include "client/gamelib/gUI_draw.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceView.hpp"
#include "client/ui/loader.hpp"
#include "client/ui/module/group.hpp"
#include "client/util/loose.hpp"

namespace client {

using json = nlohmann::json;

namespace {

constexpr double kItemWidth = 650, kTextGap = 30, kNameSize = 28, kTextSize = 26, kLineGap = 8;
constexpr const char* kHighlight = "00d122";

// The row of allianceBoss with that boss level, the last of several; null for none.
const json* bossRow(const cfg::Table& rows, int64_t bossLV) {
    const json* found = nullptr;
    // There is no break on a hit, which is how a later row with the same level wins. A null result
    // makes noticeText leave the notice out.
    for (const json& r : loose::list(rows))
        if (loose::integer(loose::get(r, "bossLV"), -1) == bossLV) found = &r;
    return found;
}

}  // namespace

// Turns a row into a name and runs of text. Position 1 holds the kind and position 2 the
// arguments, whose meaning changes with the kind. An empty result means the row cannot be worded,
// because the kind is unknown or something it refers to is not in the tables; noticeRows and
// createNoticeItem both act on that.
std::optional<AllianceView::NoticeText> AllianceView::noticeText(const json& row) const {
    const json& kindValue = loose::at(row, 1);
    // A null or unreadable kind becomes -1, which has no case and ends in the default branch.
    const int64_t kind = kindValue.is_null() ? -1 : loose::integer(kindValue, -1);
    const json& args = loose::at(row, 2);
    auto arg = [&args](size_t n) { return loose::textAt(args, n); };
    const engine::Color green = GColor::getColor("green") ? *GColor::getColor("green") : engine::Color{0, 1, 0, 1};
    const engine::Color high = draw::hexColor(kHighlight);
    auto leaveOut = [this, kind](const std::string& why) -> std::optional<NoticeText> {
        if (c_.gDebug) c_.gDebug->print("alliance: notice row of kind " + std::to_string(kind) + " left out: " + why);
        return std::nullopt;
    };
    auto awardText = [this](const json& awards) {
        return gfunc::getAwardToStr(awards, [this](const json& f) { return c_.userModel->getFormatName(f); });
    };
    NoticeText t;
    const std::string sir = "大人：" + arg(1), chief = "盟主：" + arg(1);
    switch (kind) {
    case 0: t = {sir, nullptr, {"创建了联盟"}}; break;
    case 1: {
        const int64_t id = loose::intAt(args, 2);
        // The conditional yields a json value of its own, and the reference keeps it alive to the
        // end of the case. An id of 0 or less gives null without a table lookup.
        const json& build = id > 0 ? c_.serverData->row("allianceBuild", static_cast<size_t>(id)) : json();
        if (build.is_null()) return leaveOut("no build row " + std::to_string(id));
        t = {sir, nullptr,
             {"进行了" + loose::str(build, "buildName") + "，获得 " +
              awardText(loose::list(loose::get(build, "rewardFormat")))}};
        break;
    }
    case 2: t = {sir, nullptr, {"加入了联盟"}}; break;
    case 3: t = {sir, nullptr, {"退出了联盟"}}; break;
    case 4: t = {chief, nullptr, {"把大人 ", ui::MultiTextRun(arg(3), high), " 逐出了联盟。"}}; break;
    case 5: {
        const int64_t by = loose::intAt(args, 4), to = loose::intAt(args, 2);
        auto tabled = [](int64_t p) { return p >= AllianceViewModel::kLeader && p <= AllianceViewModel::kMember; };
        // Positions outside kLeader to kMember drop the row, so getPositionName is asked just for
        // numbers within that range.
        if (!tabled(by) || !tabled(to)) return leaveOut("position outside the table");
        t = {sir,
             nullptr,
             {"被 " + model_->getPositionName(by), ui::MultiTextRun(arg(3), high),
              " 任命为 " + model_->getPositionName(to)}};
        break;
    }
    case 6: t = {chief, nullptr, {"更改了联盟公告，请注意查看！"}}; break;
    case 7: {
        const int64_t lv = loose::intAt(args, 3, -1);
        const json* boss = bossRow(c_.serverData->table("allianceBoss"), lv);
        if (!boss) return leaveOut("no boss of level " + std::to_string(lv));
        // One flag picks both the table column and the currency word, so they agree: the wealth
        // column reads 联盟财富, the gold column 元宝.
        const bool byWealth = loose::intAt(args, 2) == AllianceViewModel::kOpenByWealth;
        const std::string cost = numText(loose::num(*boss, byWealth ? "wealth" : "gold", 0));
        t = {sir,
             nullptr,
             {ui::MultiTextRun("花费 " + cost + (byWealth ? "联盟财富" : "元宝") + " 开启了" + arg(3) +
                                   "级副本，各位大人快快前往抵御BOSS！",
                               green)}};
        break;
    }
    case 8: {
        // Argument 3 is a single award, itself an array, while awardText takes a list of awards;
        // hence the wrapping. Anything that is not an array becomes an empty list.
        const json& award = loose::at(args, 3);
        t = {sir, nullptr,
             {ui::MultiTextRun("击杀了" + arg(2) + "级BOSS，奖励 " +
                                   awardText(award.is_array() ? json::array({award}) : json::array()),
                               green)}};
        break;
    }
    case 9: t = {"系统公告", nullptr, {arg(1) + "级BOSS在与各位大人苦战后，逃离了战场！"}}; break;
    case 10: t = {chief, nullptr, {"将联盟名称改为 " + arg(3)}}; break;
    // The text 0 alone reads as closed; other values, even an empty one, read as opened.
    case 11: t = {chief, nullptr, {std::string(arg(2) == "0" ? "关闭" : "开启") + "了自由加入！"}}; break;
    case 12: t = {"系统公告", nullptr, {"恭喜诸位大人，联盟等级已升至 " + arg(1) + " 级"}}; break;
    case 14:
        t = {sir, nullptr, {"把盟主之位转让给 ", ui::MultiTextRun(arg(2), high), " 恭喜新盟主上任 "}};
        break;
    case 15:
        t = {"系统公告",
             nullptr,
             {"由于 ", ui::MultiTextRun(arg(1), high), " 超过15天未上线 ，", ui::MultiTextRun(arg(2), high),
              " 成为新盟主"}};
        break;
    default: return leaveOut("no such kind");
    }
    // The colour follows from the finished name. Searching with rfind at position 0 tests just the
    // start, so the player's name behind the prefix plays no part. A new kind with another sort of
    // name would keep a null colour, and createNoticeItem then leaves the label's colour alone.
    if (t.name.rfind("大人：", 0) == 0 || t.name.rfind("盟主：", 0) == 0) t.nameColour = "orange";
    else if (t.name == "系统公告") t.nameColour = "red";
    return t;
}

// Drops the rows that noticeText cannot word, so that the panel gets no blank entries. The rows
// are passed on as they are, and the wording is made again when an item is built.
json AllianceView::noticeRows(const json& rows) const {
    json out = json::array();
    for (const json& r : loose::list(rows))
        if (noticeText(r)) out.push_back(r);
    return out;
}

RecordItem AllianceView::createNoticeItem(const json& row, std::optional<double> width, bool open) {
    RecordItem item;
    auto g = ui::newGroup(nullptr);
    g->name = "noticeItem";
    item.display = g;
    // An opened item, like a row without wording, is an empty group with no txtMultiInfo; display
    // is set in either case.
    if (open) return item;
    const std::optional<NoticeText> t = noticeText(row);
    if (!t) return item;
    auto name = draw::label(g.get(), t->name, kNameSize);
    name->name = "txtName";
    name->anchorX = 0;
    name->anchorY = 0;
    if (t->nameColour) draw::colour(*name, t->nameColour);
    ui::MultiTextOptions mo;
    mo.texts = t->text;
    mo.size = kTextSize;
    mo.width = width.value_or(kItemWidth);
    mo.yDis = kLineGap;
    auto multi = c_.ui ? ui::newMultiText(mo, c_.ui->multiTextDefaults) : ui::newMultiText(mo);
    multi->name = "txtMultiInfo";
    g->insert(multi);
    // The name hangs from its top left corner at 0, and the text begins 30 below it, which leaves
    // room for one line of name at size 28.
    multi->y = kTextGap;
    item.txtMultiInfo = multi;
    return item;
}

// Returns null without gUI or a parent. The panel starts with the rows the model already has, and
// asking for more fetches the log; both go through noticeRows, so the panel sees the same
// filtering either way.
RecordPanelPtr AllianceView::createNoticeBar(engine::Group* parent) {
    if (!c_.gUI || !parent) return nullptr;
    RecordOptions o;
    o.initData = noticeRows(model_->d.tRecord);
    o.createItem = scope.wrap([this](const json& row, std::optional<double> width, std::optional<bool> open) {
        return createNoticeItem(row, width, open.value_or(false));
    });
    o.checkMoreFunc = scope.wrap([this](std::function<void(const json&)> done) {
        model_->reqNotice(scope.wrap([this, done](const json& rows) {
            refresh();
            if (done) done(noticeRows(rows));
        }));
    });
    auto bar = c_.gUI->smallDialogs.createRecord(o);
    bar->name = "gNoticeBar";
    // Built on the stage: the hall keeps it, so a screen switch takes it away.
    parent->insert(bar);
    return bar;
}

}  // namespace client
