// The alliance's input checks, the rights of positions and the gates.
#include <array>

#include "client/context.hpp"
#include "client/model/userModel.hpp"
#include "client/scene/map/alliance/allianceViewModel.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"
#include "engine/textfield.hpp"

namespace client {

namespace {

// Plain ASCII ranges: the bytes of a multibyte character lie outside them, so full-width digits
// are refused too.
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool isLetterOrDigit(char ch) { return isDigit(ch) || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

// Empty text passes, since no character fails. Callers that need a value must test for emptiness
// themselves, as the password and id checks do.
template <class Pred>
bool all(std::string_view text, Pred p) {
    for (char ch : text)
        if (!p(ch)) return false;
    return true;
}

// The order must match that of the fields passed to checkName and the kinds listed in isCreate and
// isChange, as labels and kinds are paired by position.
constexpr std::array<const char*, 5> kCreateLabels{"联盟名称", "VX", "QQ", "密码", "对外宣言"};
constexpr std::array<const char*, 4> kEditLabels{"盟主VX", "联盟Q群", "对内公告", "对外宣言"};

}  // namespace

// Shows the reason itself and returns false, so callers need no toast of their own. An unknown
// kind passes.
bool AllianceViewModel::checkField(std::string_view text, int kind) const {
    const size_t n = common::ulen(text);
    const char* fail = nullptr;
    switch (kind) {
    case kQQ:
        if (n > 15) fail = "QQ格式过长！";
        else if (!all(text, isDigit)) fail = "QQ格式错误！";
        break;
    case kVX:
        if (n > 15) fail = "VX格式过长！";
        break;
    case kPassword:
        if (text.empty()) fail = "密码不能为空!";
        else if (n < 6 || n > 15) fail = "密码长度错误！";
        else if (!all(text, isLetterOrDigit)) fail = "密码格式错误！";
        break;
    case kDeclaration:
        if (n > 40) fail = "对外宣言超过40个字符！";
        break;
    case kNotice:
        if (n > 40) fail = "对内公告超过40个字符！";
        break;
    case kName:
        if (n == 0 || n > 8) fail = "联盟名称长度错误！";
        break;
    default: break;
    }
    if (!fail) return true;
    toast(fail);
    return false;
}

std::optional<std::string> AllianceViewModel::checkName(const std::vector<std::string>& fields,
                                                        std::string_view mode) const {
    const bool edit = mode == "isCreate";
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& t = fields[i];
        const std::string label = edit ? (i < kEditLabels.size() ? kEditLabels[i] : "")
                                       : (i < kCreateLabels.size() ? kCreateLabels[i] : "");
        // Looks for the ASCII space and the full-width one. Searching bytes is enough, because in
        // UTF-8 these patterns can't begin inside another character.
        if (t.find(' ') != std::string::npos || t.find("\u3000") != std::string::npos)
            return label + "不允许包含空格！";
        if (t.find('\\') != std::string::npos) return label + "不允许包含\\！";
        if (t.find('"') != std::string::npos) return label + "不允许包含\"！";
    }
    return std::nullopt;
}

// Three results: no value when a field holds a forbidden character, false when a toast has given
// the reason, true when the request may go out.
std::optional<bool> AllianceViewModel::isCreate(const std::vector<std::string>& fields) const {
    if (checkName(fields)) return std::nullopt;  // the screen has shown it
    if (c_.userModel->data.gold < d.createCost) {
        toast("费用不足");
        return false;
    }
    static constexpr int kKinds[] = {kName, kVX, kQQ, kPassword, kDeclaration};
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (!checkField(i < fields.size() ? fields[i] : std::string(), kKinds[i])) return false;
    return true;
}

bool AllianceViewModel::isChange(const std::vector<std::string>& fields) const {
    static constexpr int kKinds[] = {kVX, kQQ, kNotice, kDeclaration};
    for (size_t i = 0; i < std::size(kKinds); ++i)
        if (!checkField(i < fields.size() ? fields[i] : std::string(), kKinds[i])) return false;
    return true;
}

bool AllianceViewModel::isCheck(std::string_view text) const {
    // Digits only: "1.5", "1e3" or "0x10" are no alliance id.
    if (text.empty() || !all(text, isDigit)) {
        toast("请输入大于0的数字");
        return false;
    }
    constexpr int64_t kMax = 2147483647;
    int64_t v = 0;
    for (char ch : text) {
        v = v * 10 + (ch - '0');
        // Stops at the first value above the limit, so v stays below 21474836480 and can't
        // overflow however long the text is. Leading zeros are harmless: "007" gives 7, while
        // "000" gives 0 and is refused below.
        if (v > kMax) break;
    }
    if (v <= 0 || v > kMax) {
        toast("联盟不存在");
        return false;
    }
    return true;
}

void AllianceViewModel::keyBoardNil() const { engine::setKeyboardFocus(c_.engine, nullptr); }

// Level 6 is the first that opens the alliance.
bool AllianceViewModel::getIsOpen() const { return c_.userModel->data.officeLV > 5; }

double AllianceViewModel::needContributionFor(int64_t position) const {
    // Must come before the cast, which would turn a negative position into a huge index.
    if (position <= 0) return 0;
    return loose::numAt(loose::at(d.needContribution, static_cast<size_t>(position)), 2);
}

}  // namespace client
