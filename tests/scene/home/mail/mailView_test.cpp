// The mail box: its order, its rows and empty frames, the cut titles, the content rule,
// reading a letter, claiming a mail's attachments, the unread count and `refresh`.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/runtimeData.hpp"
#include "client/gamelib/gColor.hpp"
#include "client/gamelib/gFunc.hpp"
#include "client/tools/timelib.hpp"
#include "scene/claimsWorld.hpp"

namespace {

using claims_test::ClaimsWorld;
using claims_test::mail;
using json = nlohmann::json;

// A popup takes this long to pop in; it holds taps off meanwhile.
constexpr int64_t kPopInMs = 250;

// Wraps the rows the way the enter reply carries them, under the key "mail".
json reply(json rows) { return {{"mail", std::move(rows)}}; }

// Reduces a list of mails to its ids, so one comparison checks both order and content. The id is
// read loosely because it is kept as it came from the reply.
std::vector<int64_t> ids(const std::vector<client::Mail>& mails) {
    std::vector<int64_t> out;
    for (const auto& m : mails) out.push_back(loose::integer(m.mailID));
    return out;
}

std::string pathOf(engine::DisplayObject* o) {
    auto* img = dynamic_cast<engine::Image*>(o);
    return img ? img->path : "<none>";
}

// Takes an index from 0, while the view counts its rows from 1. The result is null when the mail
// box is not open.
engine::Group* row(ClaimsWorld& c, size_t i) { return c.mailView() ? c.mailView()->row(i + 1) : nullptr; }

// The last three numbers given to mail() here are its type, its read flag and its time. Unread are
// 3, 5 and 2 with times 500, 200 and 100; read are 4 and 1 with 900 and 300. Mail 4 is the newest
// of all and still comes after every unread one.
TEST(MailViewModel, UnreadMailsComeFirstThenReadOnesEachNewestFirst) {
    ClaimsWorld c;
    client::MailViewModel m(c.w.c());
    m.mappingEnter(reply({mail(1, "a", json::array(), 1, 1, 300), mail(2, "b", json::array(), 1, 0, 100),
                          mail(3, "c", json::array(), 1, 0, 500), mail(4, "d", json::array(), 1, 1, 900),
                          mail(5, "e", json::array(), 1, 0, 200)}));
    EXPECT_EQ(ids(m.getMail()), (std::vector<int64_t>{3, 5, 2, 4, 1}));
    EXPECT_EQ(m.getNoReadNum(), 3);
    // The unread count is also kept in the user data, outside the mail box, so both must agree.
    EXPECT_EQ(c.user().data.readState, 3);
}

TEST(MailViewModel, ShortRowsReadAsEmptyAndATimeInTextReadsAsItsNumber) {
    ClaimsWorld c;
    client::MailViewModel m(c.w.c());
    // The first row has only an id, the second has its time as text, and the third is no list.
    // Each still becomes a mail, so the count stays three.
    m.mappingEnter(reply({json::array({7}), json::array({8, "t", "x", json::array(), 1, 0, "62000000"}), "junk"}));
    ASSERT_EQ(m.d.mail.size(), 3u);
    EXPECT_EQ(m.d.mail[0].title, "");
    EXPECT_EQ(m.d.mail[0].content, "");
    EXPECT_FALSE(m.d.mail[0].hasAttachments());
    EXPECT_EQ(m.d.mail[0].read, 0);
    EXPECT_EQ(m.d.mail[1].time, 62000000);
    // A null reply leaves an empty list: the mails are replaced on every call, not added to the
    // earlier ones.
    m.mappingEnter(json());
    EXPECT_TRUE(m.d.mail.empty());
}

TEST(MailView, AShortRowShowsEmptyTexts) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail(reply({json::array({7}), "junk"})));
    EXPECT_EQ(c.textOf("txtTitle", row(c, 0)), "【】");
    // Both rows read as unread, since a missing read flag counts as 0, and the row that is no list
    // is counted too.
    EXPECT_EQ(c.textOf("txtCount"), "2/2");
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    // With no attachments and no read flag the row is an unread letter, so its detail opens only
    // after this reply.
    ASSERT_TRUE(c.w.reply("080101"));
    ASSERT_NE(c.mailView()->detail(), nullptr);
    EXPECT_EQ(c.textOf("txtDetailTitle"), "标题:【】");
    // An empty content creates no text object.
    EXPECT_EQ(c.w.find("txtContent"), nullptr);
}

struct ContentCase {
    const char* name;
    const char* content;
    int channelOpen;
    const char* shown;
};

class MailContent : public testing::TestWithParam<ContentCase> {};

// With channelOpen 0 everything from the first opening brace to the last closing one is removed,
// braces included; with 1 the content passes unchanged.
TEST_P(MailContent, TheBracesGoOnlyWithTheChannelClosed) {
    EXPECT_EQ(client::mailContent(GetParam().content, GetParam().channelOpen), GetParam().shown);
}

// In the first case the cut runs from the brace before 甲 to the one after 乙, so 中间 between the
// pairs goes as well. A closing brace ahead of the opening one, or an opening brace alone, marks
// no part to cut and the text stays whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailContent,
    testing::Values(ContentCase{"TwoPairsGoWithWhatLiesBetween", "前文{甲}中间{乙}后文", 0, "前文后文"},
                    ContentCase{"OnePair", "请{前往}查看", 0, "请查看"},
                    ContentCase{"OpenChannelKeepsAll", "前文{甲}中间{乙}后文", 1, "前文{甲}中间{乙}后文"},
                    ContentCase{"NoBraces", "平安无事", 0, "平安无事"},
                    ContentCase{"CloseBeforeOpenStays", "前}中{后", 0, "前}中{后"},
                    ContentCase{"OnlyAnOpeningBrace", "前{后", 0, "前{后"}),
    [](const auto& i) { return std::string(i.param.name); });

struct TitleCase {
    const char* name;
    const char* title;
    double columns;
    const char* shown;
};

class MailTitle : public testing::TestWithParam<TitleCase> {};

// A Chinese character counts as two columns and an ASCII one as one. A title that fits exactly is
// left alone; a longer one keeps what fits and gets three dots, which are not counted against the
// limit.
TEST_P(MailTitle, IsCutPastItsColumns) {
    EXPECT_EQ(client::shortTitle(GetParam().title, GetParam().columns), GetParam().shown);
}

// Seven Chinese characters need 14 columns, so at 12 the first six stay and the dots follow.
// Thirteen ASCII letters need 13, so twelve stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailTitle,
    testing::Values(TitleCase{"SixCharactersFitTwelve", "一二三四五六", 12, "一二三四五六"},
                    TitleCase{"SevenAreCut", "一二三四五六七", 12, "一二三四五六..."},
                    TitleCase{"TwelveFitTwentyFour", "一二三四五六七八九十百千", 24, "一二三四五六七八九十百千"},
                    TitleCase{"ThirteenAreCut", "一二三四五六七八九十百千万", 24, "一二三四五六七八九十百千..."},
                    TitleCase{"AsciiCountsOne", "abcdefghijklm", 12, "abcdefghijkl..."}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(MailView, NoMailShowsZeroOfZeroAndFiveEmptyFrames) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail(reply(json::array())));
    // The mail box opens as an overlay, so the scene beneath it remains the current one.
    EXPECT_EQ(c.w.te()->scenes->overlayName(), client::MailView::kModule);
    EXPECT_TRUE(c.shows("当前邮件："));
    EXPECT_EQ(c.textOf("txtCount"), "0/0");
    // Rows and empty frames together fill five places, so with no mail all five are frames.
    EXPECT_EQ(c.all("imgEmptyFrame").size(), 5u);
    EXPECT_TRUE(c.all("btnMail").empty());
    EXPECT_EQ(c.user().data.readState, 0);
}

TEST(MailView, ThreeMailsShowThreeRowsAndTwoFrames) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail(reply({mail(1, "a", json::array(), 1, 0, 100), mail(2, "b", json::array(), 2, 1, 200),
                                  mail(3, "c", json::array({json::array({1, 2, 0, 10})}), 3, 0, 300)})));
    EXPECT_EQ(c.all("btnMail").size(), 3u);
    // Three rows leave two of the five places to frames.
    EXPECT_EQ(c.all("imgEmptyFrame").size(), 2u);
    // The text reads unread over total: mails 1 and 3 are unread out of three.
    EXPECT_EQ(c.textOf("txtCount"), "2/3");
    EXPECT_EQ(c.user().data.readState, 2);
    // Unread first, newest first: mail 3 (attachments), mail 1, then the read mail 2.
    EXPECT_EQ(ids(c.mailView()->shownMails()), (std::vector<int64_t>{3, 1, 2}));
    // The envelope depends on two things: attachments choose pak over letters, and a read mail
    // gets the grey picture.
    EXPECT_EQ(pathOf(c.w.find("imgEnvelope", row(c, 0))), "assets/image/other/pak.png");
    EXPECT_EQ(pathOf(c.w.find("imgEnvelope", row(c, 1))), "assets/image/other/letters.png");
    EXPECT_EQ(pathOf(c.w.find("imgEnvelope", row(c, 2))), "assets/image/other/letters_grey.png");
}

TEST(MailView, TitlesAreCutInTheListAndTheDetail) {
    ClaimsWorld c;
    const std::string title = "一二三四五六七八九十百千万";  // 26 columns
    // The attachment lets the tap below open the detail at once, because an unread mail without
    // one would wait for a reply first.
    ASSERT_TRUE(c.openMail(reply({mail(1, title, json::array({json::array({1, 2, 0, 10})}), 1, 0, 100)})));
    // The list allows 12 columns and the detail 24, so the same title keeps six characters here
    // and twelve there. The type name in brackets is added outside the limit.
    EXPECT_EQ(c.textOf("txtTitle", row(c, 0)), "【系统】一二三四五六...");
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    ASSERT_NE(c.mailView()->detail(), nullptr);
    EXPECT_EQ(c.textOf("txtDetailTitle"), "标题:【系统】一二三四五六七八九十百千...");
}

TEST(MailView, TheRowShowsTypeColourAndDateAndAnUnknownTypeHasNoName) {
    ClaimsWorld c;
    // Type 2 has a name and a colour, while 99 is unknown. The second time is text and must give
    // the same date as the number would; it is also the older one, which fixes the row order.
    ASSERT_TRUE(c.openMail(
        reply({mail(1, "甲", json::array(), 2, 0, 62000000), mail(2, "乙", json::array(), 99, 0, "61000000")})));
    engine::DisplayObject* known = c.w.find("txtTitle", row(c, 0));
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(c.textOf("txtTitle", row(c, 0)), "【活动】甲");
    const auto green = client::GColor::hex("66ff66");
    EXPECT_DOUBLE_EQ(known->fill.g, green[1]);
    EXPECT_EQ(c.textOf("txtDate", row(c, 0)), c.w.c().timelib->formatDate(62000000));
    EXPECT_EQ(c.textOf("txtTitle", row(c, 1)), "【】乙");
    EXPECT_EQ(c.textOf("txtDate", row(c, 1)), c.w.c().timelib->formatDate(61000000));
    const engine::Color plain = c.w.find("txtTitle", row(c, 1))->fill;
    // The usual colour is taken from a freshly made text, so the test does not repeat the engine's
    // default.
    const engine::Color usual = engine::newText(engine::TextOptions{})->fill;
    EXPECT_DOUBLE_EQ(plain.r, usual.r);
    EXPECT_DOUBLE_EQ(plain.g, usual.g);
    EXPECT_DOUBLE_EQ(plain.b, usual.b);
}

TEST(MailView, WithTheChannelClosedTheContentLosesItsBracedPart) {
    ClaimsWorld c;
    c.w.c().runtimeData->channel = [] { return json(7); };
    // The current channel, 7, is put on the list of excepted channels, which makes getChannelOpen
    // return 0. The assertion below checks this setup before the mail box depends on it.
    c.w.c().runtimeData->data.routeData = {{"other", {{"exceptChannel", {7}}}}};
    ASSERT_EQ(c.w.c().runtimeData->getChannelOpen(), 0);
    // The mail is already read, so the tap shows its detail without a request. The title carries
    // braces too and must keep them, since only the content is cut.
    ASSERT_TRUE(c.openMail(reply({mail(1, "{标题}", json::array(), 1, 1, 100, "前文{甲}中间{乙}后文")})));
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    EXPECT_EQ(c.textOf("txtContent"), "前文后文");
    EXPECT_EQ(c.textOf("txtDetailTitle"), "标题:【系统】{标题}");
    EXPECT_EQ(c.sentCount("080101"), 0u);
}

TEST(MailView, AnUnreadLetterIsMarkedReadByThePressBeforeTheDetailShows) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail(reply({mail(5, "家书", json::array(), 1, 0, 100, "见字如面")})));
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    EXPECT_EQ(c.w.sent("080101").value("mailID", json()), json(5));
    // The detail waits for the server to accept the read mark, so nothing shows between the tap
    // and the reply.
    EXPECT_EQ(c.mailView()->detail(), nullptr);
    ASSERT_TRUE(c.w.reply("080101"));
    ASSERT_NE(c.mailView()->detail(), nullptr);
    // The popup holds taps off while it pops in, so the close button below would not react without
    // this wait.
    c.w.advance(kPopInMs);
    EXPECT_EQ(c.textOf("txtContent"), "见字如面");
    // A letter without attachments offers no claim button and no frame for them.
    EXPECT_EQ(c.w.find("btnGet"), nullptr);
    EXPECT_EQ(c.w.find("imgAttachFrame"), nullptr);
    // Closing the detail counts again and greys the row.
    ASSERT_TRUE(c.w.tapName("btnClose", c.mailView()->detail()));
    c.w.advance(300);
    EXPECT_EQ(c.mailView()->detail(), nullptr);
    EXPECT_EQ(c.textOf("txtCount"), "0/1");
    EXPECT_EQ(c.user().data.readState, 0);
    EXPECT_EQ(pathOf(c.w.find("imgEnvelope", row(c, 0))), "assets/image/other/letters_grey.png");
}

TEST(MailView, AFailedReadLeavesTheLetterUnreadAndTheDetailShut) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail(reply({mail(5, "家书", json::array(), 1, 0, 100)})));
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    // A stat of 0 means the server refused. The mail must stay unread locally, or the count would
    // disagree with the server's.
    ASSERT_TRUE(c.w.reply("080101", {{"stat", 0}, {"msg", "邮件不存在"}}));
    EXPECT_EQ(c.mailView()->detail(), nullptr);
    EXPECT_EQ(c.mailView()->model().d.mail[0].read, 0);
}

TEST(MailView, AttachmentsAreClaimedUnderTheSealAndCreditedAndTheRowTurnsGrey) {
    ClaimsWorld c;
    const double money = c.user().data.money;
    // Both awards are of kind 1 but name different resources, 2 and 3. Only the first is money, so
    // money must rise by 5000 and not by 5700.
    const json attachments = json::array({json::array({1, 2, 0, 5000}), json::array({1, 3, 0, 700})});
    ASSERT_TRUE(
        c.openMail(reply({mail(9, "赏赐", attachments, 1, 0, 200), mail(8, "旧信", json::array(), 1, 1, 100)})));
    EXPECT_EQ(c.textOf("txtCount"), "1/2");
    // Opening a mail with attachments sends nothing and offers "领取".
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    // A mail with attachments is marked by the claim and not by opening it, so closing it
    // unclaimed leaves it unread.
    EXPECT_EQ(c.sentCount("080101"), 0u);
    c.w.advance(kPopInMs);
    engine::Group* detail = c.mailView()->detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(c.all("attachIcon", detail).size(), 2u);
    engine::DisplayObject* seal = c.w.find("imgSeal", detail);
    ASSERT_NE(seal, nullptr);
    // The seal is built together with the detail but hidden, so the claim only has to show it.
    EXPECT_FALSE(seal->isVisible);
    ASSERT_TRUE(c.w.tapText("领取", detail));
    EXPECT_EQ(c.w.sent("080101").value("mailID", json()), json(9));
    // Nothing is credited on the tap; the money moves only when the server has accepted the claim.
    EXPECT_EQ(c.user().data.money, money);
    ASSERT_TRUE(c.w.reply("080101"));
    // The client's copy of the attachments is credited; the seal stamps in.
    EXPECT_EQ(c.user().data.money, money + 5000);
    EXPECT_TRUE(seal->isVisible);
    // In the open detail the button is hidden, not removed, so it can still be found here.
    EXPECT_FALSE(c.w.find("btnGet", detail)->isVisible);
    // The awards popup waits for the seal to finish its stamp: it is absent right after the reply
    // and present 500 ms later.
    EXPECT_EQ(c.w.find("mailAwards"), nullptr);
    c.w.advance(500);
    EXPECT_NE(c.w.find("mailAwards"), nullptr);
    // Closing the detail greys the row and lowers the count.
    ASSERT_TRUE(c.w.tapName("btnClose", detail));
    c.w.advance(300);
    // The mail without attachments was read from the start, so this claim brings the count from 1
    // to 0.
    EXPECT_EQ(c.textOf("txtCount"), "0/2");
    EXPECT_EQ(c.user().data.readState, 0);
    // Row 0 is still the claimed mail: both are read now, and its time of 200 is newer than 100.
    EXPECT_EQ(pathOf(c.w.find("imgEnvelope", row(c, 0))), "assets/image/other/pak_grey.png");
    const auto brown = client::GColor::hex("8B4513");
    EXPECT_DOUBLE_EQ(c.w.find("txtTitle", row(c, 0))->fill.r, brown[0]);
    auto* rowButton = dynamic_cast<ui::Button*>(c.w.find("btnMail", row(c, 0)));
    ASSERT_NE(rowButton, nullptr);
    EXPECT_TRUE(rowButton->defaultImage->grayscale);
    // Opened again, a claimed mail shows its seal at once and no button.
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    c.w.advance(kPopInMs);
    // This is a new popup, so it has to be fetched again; the earlier pointer belonged to the one
    // that was closed.
    detail = c.mailView()->detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(c.w.find("imgSeal", detail)->isVisible);
    // For a mail claimed earlier the button is never built, unlike the hidden one left behind by a
    // fresh claim.
    EXPECT_EQ(c.w.find("btnGet", detail), nullptr);
}

TEST(MailView, ADetailClosedDuringTheStampShowsNothingMoreButTheMailIsCredited) {
    ClaimsWorld c;
    const double money = c.user().data.money;
    ASSERT_TRUE(c.openMail(reply({mail(9, "赏赐", json::array({json::array({1, 2, 0, 5000})}), 1, 0, 200)})));
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    c.w.advance(kPopInMs);
    ASSERT_TRUE(c.w.tapText("领取", c.mailView()->detail()));
    // The credit happens with this reply, before the stamp ends, which is why closing the detail
    // next cannot lose it.
    ASSERT_TRUE(c.w.reply("080101"));
    // The loading overlay is gone; the seal is still falling.
    ASSERT_TRUE(c.w.tapName("btnClose", c.mailView()->detail()));
    // This is longer than the 500 after which the awards show in an undisturbed claim, so a popup
    // that was still pending would have appeared by now.
    c.w.advance(1000);
    EXPECT_EQ(c.mailView()->detail(), nullptr);
    EXPECT_EQ(c.w.find("mailAwards"), nullptr);
    EXPECT_EQ(c.user().data.money, money + 5000);
    // The read mark and the count must be right as well, although the claim's animation never
    // reached its end.
    EXPECT_EQ(c.mailView()->model().d.mail[0].read, 1);
    EXPECT_EQ(c.textOf("txtCount"), "0/1");
}

TEST(MailView, AFailedClaimKeepsTheButtonAndCreditsNothing) {
    ClaimsWorld c;
    const double money = c.user().data.money;
    ASSERT_TRUE(c.openMail(reply({mail(9, "赏赐", json::array({json::array({1, 2, 0, 5000})}), 1, 0, 200)})));
    ASSERT_TRUE(c.w.tapName("btnMail", row(c, 0)));
    c.w.advance(kPopInMs);
    ASSERT_TRUE(c.w.tapText("领取", c.mailView()->detail()));
    // After a refusal the detail stays open as it was, with the button visible and the seal
    // hidden, so the player can try again.
    ASSERT_TRUE(c.w.reply("080101", {{"stat", 0}, {"msg", "领取失败"}}));
    EXPECT_EQ(c.user().data.money, money);
    EXPECT_TRUE(c.w.find("btnGet", c.mailView()->detail())->isVisible);
    EXPECT_FALSE(c.w.find("imgSeal", c.mailView()->detail())->isVisible);
}

TEST(MailView, ClosingTheBoxClosesTheOverlayAndThenCallsRefresh) {
    ClaimsWorld c;
    ASSERT_TRUE(c.openMail());
    // refresh must not run on opening; it is counted once, after the box has closed.
    EXPECT_EQ(c.refreshed, 0);
    // The search starts from gMailBox, so a close button of another screen cannot be hit by
    // mistake.
    ASSERT_TRUE(c.w.tapName("btnClose", c.w.find("gMailBox")));
    c.w.advance(300);
    EXPECT_EQ(c.refreshed, 1);
    EXPECT_EQ(c.w.te()->scenes->overlayName(), "");
    // The map was under the overlay all along and is the current scene again without being
    // reopened.
    EXPECT_EQ(c.w.currentScene(), "scene.map.mapView");
    EXPECT_EQ(c.mailView(), nullptr);
}

TEST(MailView, UntilTheEnterReplyTheOverlayDoesNotOpen) {
    ClaimsWorld c;
    // A scene has to be open first, since the mail box goes on top of it.
    c.w.open("map.mapView");
    c.w.c().gFunc->gotoScene(client::MailView::kName);
    c.w.advance(1);
    // The enter request has gone out with the player's guid, yet the overlay name must still be
    // empty.
    EXPECT_EQ(c.w.sent("080100").value("guid", json()), json(c.user().data.guid));
    EXPECT_EQ(c.w.te()->scenes->overlayName(), "");
    // A failed enter reply must not open the overlay either, as there is no mail list to show.
    ASSERT_TRUE(c.w.reply("080100", {{"stat", 0}, {"msg", "x"}}));
    EXPECT_EQ(c.w.te()->scenes->overlayName(), "");
}

}  // namespace
