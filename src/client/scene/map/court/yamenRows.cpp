/*
 * Turns the server's row arrays into coloured text runs and picture paths, without touching the
 * display or keeping state. Numbers pass through as the text the row holds where possible, and the
 * case fields of a row choose the wording. The ticker and the list share one builder, so a change
 * in wording there reaches both.
 */
#include "client/scene/map/court/yamenRows.hpp"

#include <cmath>

#include "client/gamelib/gUI_icons.hpp"
#include "client/util/loose.hpp"

namespace client::yamenRows {

namespace {

bool isChase(const json& row) { return loose::intAt(row, 11) == 5; }

// A count as sent, "0" when absent.
std::string count(const json& row, size_t i) { return loose::textAt(row, i, "0"); }

// The list form differs from the ticker in three ways: no space before the counted servants, a
// comma before the double loss note of a chase, and a closing streak run.
Line notice(const json& row, const std::string& servant, bool list) {
    const bool chase = isChase(row);
    const std::string beaten = count(row, 6) + (list ? "名门客" : " 名门客");
    const std::string suffix = chase ? (list ? "，扣分翻倍！" : "扣分翻倍！") : "";
    Line out;
    if (loose::intAt(row, 8) == 0) {
        out.push_back({"属下门客" + servant + " " + (chase ? "追杀" : "击败") + " ", ""});
    } else {
        out.push_back({"属下门客" + servant + " " + (chase ? "追杀" : "") + "全歼 ", ""});
    }
    out.push_back({loose::textAt(row, 5) + " ", "green"});
    out.push_back({beaten + suffix, ""});
    // A streak is worth a run only from 3 on, and only in the list.
    if (list && loose::intAt(row, 10) > 2) out.push_back({"完成了" + count(row, 10) + "连杀！", "red"});
    return out;
}

}  // namespace

std::string joined(const Line& line) {
    std::string s;
    for (const Segment& g : line) s += g.text;
    return s;
}

Line noticeTicker(const json& row, const std::string& servantName) { return notice(row, servantName, false); }
Line noticeListLine(const json& row, const std::string& servantName) { return notice(row, servantName, true); }

std::string noticeCondition(int64_t kills) { return "上榜条件：击败≥" + std::to_string(kills) + "名门客"; }

Line killBanner(const json& killInfo) {
    return {{loose::textAt(killInfo, 2), ""},
            {" 连续击杀 ", ""},
            {loose::textAt(killInfo, 3, "0"), "green"},
            {" " + loose::textAt(killInfo, 1, "0") + "次", ""}};
}

std::string visitKind(int64_t kind) {
    switch (kind) {
        case 2:
            return "复仇";
        case 3:
            return "挑战";
        case 5:
            return "追杀";
        default:
            return "挑衅";  // 1 and 4
    }
}

DefendTexts defendRow(const json& row, const std::string& servantName) {
    DefendTexts t;
    t.head = loose::textAt(row, 1) + " (衙门分数：" + loose::textAt(row, 2, "0") + ")";
    const int64_t kind = loose::intAt(row, 7);
    const std::string came = "属下门客 " + servantName + " 前来" + visitKind(kind) + "，";
    // The flag for a full defeat is tested before the count, so it wins even if the count is 0. A
    // count of 0 without the flag means the visitor was turned away.
    if (loose::intAt(row, 8) == 1) {
        t.story = {{came + "全歼了我方", ""}, {count(row, 4), "green"}, {"名门客", ""}};
    } else if (loose::numAt(row, 4) == 0) {
        t.story = {{came + "被我方数落而回", ""}};
    } else {
        t.story = {{came + "战胜了我方", ""}, {count(row, 4), "green"}, {"名门客", ""}};
    }
    // The sign sits in the label and the number is shown without it: -20 becomes a label ending in
    // a minus and a red 20. A change of 0 counts as a gain and shows as +0 in green.
    const double change = loose::numAt(row, 6);
    if (change >= 0) {
        t.score = {{"对战信息：衙门分数 +", ""}, {numText(change), "green"}};
    } else {
        t.score = {{"对战信息：衙门分数 -", ""}, {numText(std::fabs(change)), "red"}};
        // The double loss note needs both a chase and a negative change, so a chase that gained
        // points has none.
        if (kind == 5) t.score.push_back({"(损失双倍分数)", ""});
    }
    // At 2 or less the streak stays empty, which tells the caller to show nothing.
    if (loose::intAt(row, 9) > 2) t.streak = "完成了" + count(row, 9) + "连杀";
    return t;
}

EnemyTexts enemyRow(const json& row) {
    return {loose::textAt(row, 2) + " (衙门分数：" + loose::textAt(row, 3, "0") + ")",
            "势力：" + loose::textAt(row, 5, "0")};
}

std::optional<int64_t> honourID(const json& v) {
    if (!v.is_number() && !v.is_string()) return std::nullopt;
    const auto n = loose::toNumber(v);
    // 62.0 passes and 62.5 does not. The size limit is checked before the cast below, which would
    // be undefined for a number too large for the integer.
    if (!n || !std::isfinite(*n) || *n != std::floor(*n) || std::fabs(*n) > 1e9) return std::nullopt;
    return static_cast<int64_t>(*n);
}

std::string honourPath(const json& v) {
    const auto id = honourID(v);
    if (!id) return GUIIcons::kEmptyBox;
    return "assets/image/user/title/" + std::to_string(*id) + ".png";
}

}  // namespace client::yamenRows
