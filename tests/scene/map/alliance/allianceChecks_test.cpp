// The alliance model's input checks and gates: the field kinds, the forbidden characters
// by form, the creation form's order, the typed alliance id and the hall's gate.
#include <gtest/gtest.h>

#include "allianceWorld.hpp"

namespace {

using json = nlohmann::json;
using alliance_test::AllianceWorld;
using Model = client::AllianceViewModel;

// Repeats s whole, so n counts characters even when s takes several bytes: repeat("青", 8) is eight
// characters but 24 bytes in UTF-8. The limit rows rely on this to show that lengths are counted
// in characters.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The name becomes part of the test's own name, so it must be unique and hold just letters, digits
// and underscores.
struct FieldCase {
    const char* name;
    int kind;
    std::string text;
    std::string toast;  // "" when it passes
};

class AllianceCheckField : public testing::TestWithParam<FieldCase> {};

TEST_P(AllianceCheckField, PassesOrToastsTheFirstFailedTest) {
    const FieldCase& c = GetParam();
    AllianceWorld t;
    // An empty toast doubles as the expected pass, so a row cannot state a result that disagrees
    // with its message.
    EXPECT_EQ(t.m.checkField(c.text, c.kind), c.toast.empty());
    if (!c.toast.empty()) {
        EXPECT_TRUE(t.shown(c.toast)) << c.toast;
    }
}

// Many rows sit on either side of a limit, such as passwords of 5 and 6 or 15 and 16 characters.
// Sixteen letters as a QQ are both too long and not digits, and the length message wins, which
// fixes the order of the tests. The Chinese password has six characters, so it passes the length
// test and fails on format. An empty QQ or notice passes; an empty name or password does not.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AllianceCheckField,
    testing::Values(FieldCase{"QQ_15", Model::kQQ, "123456789012345", ""},
                    FieldCase{"QQ_16", Model::kQQ, "1234567890123456", "QQ格式过长！"},
                    FieldCase{"QQ_letter", Model::kQQ, "12a", "QQ格式错误！"},
                    FieldCase{"QQ_16_letters", Model::kQQ, repeat("a", 16), "QQ格式过长！"},
                    FieldCase{"QQ_empty", Model::kQQ, "", ""},
                    FieldCase{"VX_15", Model::kVX, repeat("微", 15), ""},
                    FieldCase{"VX_16", Model::kVX, repeat("v", 16), "VX格式过长！"},
                    FieldCase{"Password_5", Model::kPassword, "abcde", "密码长度错误！"},
                    FieldCase{"Password_6", Model::kPassword, "abc123", ""},
                    FieldCase{"Password_15", Model::kPassword, repeat("a1b", 5), ""},
                    FieldCase{"Password_16", Model::kPassword, repeat("ab", 8), "密码长度错误！"},
                    FieldCase{"Password_hyphen", Model::kPassword, "abc-12", "密码格式错误！"},
                    FieldCase{"Password_chinese", Model::kPassword, "密码密码密码", "密码格式错误！"},
                    FieldCase{"Password_empty", Model::kPassword, "", "密码不能为空!"},
                    FieldCase{"Name_8", Model::kName, repeat("青", 8), ""},
                    FieldCase{"Name_9", Model::kName, repeat("青", 9), "联盟名称长度错误！"},
                    FieldCase{"Name_empty", Model::kName, "", "联盟名称长度错误！"},
                    FieldCase{"Declaration_40", Model::kDeclaration, repeat("言", 40), ""},
                    FieldCase{"Declaration_41", Model::kDeclaration, repeat("言", 41), "对外宣言超过40个字符！"},
                    FieldCase{"Notice_40", Model::kNotice, repeat("n", 40), ""},
                    FieldCase{"Notice_41", Model::kNotice, repeat("告", 41), "对内公告超过40个字符！"},
                    FieldCase{"Notice_empty", Model::kNotice, "", ""}),
    [](const testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// The mode picks the labels by position. With an empty mode the five fields are name, VX, QQ,
// password and declaration; with "isCreate" the four are VX, QQ, notice and declaration. A space
// at index 2 is therefore blamed on QQ in one form and on the notice in the other.
TEST(AllianceCheckName, NamesTheFirstFieldWithAForbiddenCharacterByTheFormsLabels) {
    AllianceWorld t;
    struct Case {
        std::vector<std::string> fields;
        const char* mode;
        std::optional<std::string> message;
    };
    for (const Case& c : {
             // The full-width space U+3000 counts as a space too.
             Case{{"青云", "vx", "123", "abc\u3000123", "言"}, "", "密码不允许包含空格！"},
             Case{{"vx", "123", "公 告", "言"}, "isCreate", "对内公告不允许包含空格！"},
             Case{{"青\\云", "vx", "123", "abc 123", ""}, "", "联盟名称不允许包含\\！"},
             Case{{"青云", "v\"x", "", "", ""}, "", "VX不允许包含\"！"},
             Case{{"v\\x", "", "", ""}, "isCreate", "盟主VX不允许包含\\！"},
             Case{{"", "", "", "言 "}, "isCreate", "对外宣言不允许包含空格！"},
             Case{{"青云", "vx", "12 3", "", ""}, "", "QQ不允许包含空格！"},
             Case{{"青云", "vx", "123", "abc123", "言"}, "", std::nullopt},
             Case{{}, "", std::nullopt},
         })
        EXPECT_EQ(t.m.checkName(c.fields, c.mode), c.message) << c.mode;
    EXPECT_FALSE(t.shown("密码不允许包含空格！")) << "the screen toasts it";
}

TEST(AllianceIsCreate, IsSilentOnAForbiddenCharacterThenChecksGoldThenTheKindsInOrder) {
    AllianceWorld t;
    // The second entry of base is the creation cost, here 500.
    t.m.mappingEnter({{"base", {0, 500, 100, 0, json::array()}}});
    t.user().data.gold = 499;
    // The gold is one short here as well, so the missing toast shows that the character test comes
    // before the gold test. nullopt keeps this silent refusal apart from false, which comes with a
    // toast.
    EXPECT_EQ(t.m.isCreate({"青 云", "", "", "abc123", ""}), std::nullopt);
    EXPECT_FALSE(t.shown("费用不足"));
    t.settle();
    // Too little gold and a bad name: the gold only.
    EXPECT_EQ(t.m.isCreate({"", "", "", "", ""}), false);
    EXPECT_TRUE(t.shown("费用不足"));
    EXPECT_FALSE(t.shown("联盟名称长度错误！"));
    // Exactly the cost is enough.
    t.user().data.gold = 500;
    struct Case {
        std::vector<std::string> fields;
        std::optional<bool> result;
        const char* toast;
    };
    // Each row mends the field that stopped the one before, so the toast walks through name, VX,
    // QQ, password and declaration. The last row shows that VX, QQ and declaration may be empty.
    for (const Case& c : {Case{{"", "x", "q", "", ""}, false, "联盟名称长度错误！"},
                          Case{{"青云", std::string(16, 'v'), "q", "", ""}, false, "VX格式过长！"},
                          Case{{"青云", "vx", "q", "", ""}, false, "QQ格式错误！"},
                          Case{{"青云", "vx", "1", "", ""}, false, "密码不能为空!"},
                          Case{{"青云", "vx", "1", "abc123", repeat("言", 41)}, false, "对外宣言超过40个字符！"},
                          Case{{"青云", "", "", "abc123", ""}, true, nullptr}}) {
        t.settle();
        EXPECT_EQ(t.m.isCreate(c.fields), c.result);
        if (c.toast) {
            EXPECT_TRUE(t.shown(c.toast)) << c.toast;
        }
    }
}

// Each refused form has two bad fields, and the expected toast names the earlier one: QQ before
// notice, then notice before declaration.
TEST(AllianceIsChange, ChecksVXQQNoticeAndDeclarationInThatOrder) {
    AllianceWorld t;
    EXPECT_TRUE(t.m.isChange({"vx", "123", "告", "言"}));
    EXPECT_FALSE(t.m.isChange({"vx", "12a", repeat("告", 41), "言"}));
    EXPECT_TRUE(t.shown("QQ格式错误！"));
    EXPECT_FALSE(t.shown("对内公告超过40个字符！"));
    t.settle();
    EXPECT_FALSE(t.m.isChange({"vx", "", repeat("告", 41), repeat("言", 41)}));
    EXPECT_TRUE(t.shown("对内公告超过40个字符！"));
}

// Two messages split the refusals: empty text or a character other than a digit asks for a number,
// while digits outside 1 to 2147483647 mean an alliance that does not exist. Leading zeros are
// allowed, so "007" passes but "000" is zero and refused. The 23-digit row must be refused without
// wrapping into the range.
TEST(AllianceIsCheck, AcceptsDigitsOnlyWithinTheIdRange) {
    struct Case {
        const char* text;
        bool ok;
        const char* toast;
    };
    for (const Case& c : {Case{"0", false, "联盟不存在"}, Case{"2147483648", false, "联盟不存在"},
                          Case{"99999999999999999999999", false, "联盟不存在"}, Case{"000", false, "联盟不存在"},
                          Case{"abc", false, "请输入大于0的数字"}, Case{"", false, "请输入大于0的数字"},
                          Case{"1.5", false, "请输入大于0的数字"}, Case{"1e3", false, "请输入大于0的数字"},
                          Case{"0x10", false, "请输入大于0的数字"}, Case{"-5", false, "请输入大于0的数字"},
                          Case{" 12", false, "请输入大于0的数字"}, Case{"2147483647", true, nullptr},
                          Case{"1001", true, nullptr}, Case{"007", true, nullptr}}) {
        AllianceWorld t;
        EXPECT_EQ(t.m.isCheck(c.text), c.ok) << c.text;
        if (c.toast) {
            EXPECT_TRUE(t.shown(c.toast)) << c.text;
        } else {
            EXPECT_FALSE(t.shown("联盟不存在") || t.shown("请输入大于0的数字")) << c.text;
        }
    }
}

TEST(AllianceGates, TheHallOpensAboveOfficeLevelFive) {
    AllianceWorld t;
    t.user().data.officeLV = 5;
    EXPECT_FALSE(t.m.getIsOpen());
    t.user().data.officeLV = 6;
    EXPECT_TRUE(t.m.getIsOpen());
}

TEST(AllianceGates, ThePlayerMayJoinAgainAtExitTimePlusCoolTime) {
    AllianceWorld t;
    // Exit time comes first and cool time fourth: 1000 + 86400 = 87400.
    t.m.mappingEnter({{"base", {1000, 0, 0, 86400, json::array()}}});
    EXPECT_EQ(t.m.getExitCanEnterTime(), 87400);
}

}  // namespace
