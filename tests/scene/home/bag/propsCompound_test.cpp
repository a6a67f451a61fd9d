// The crafting and outfits tabs: the recipe cards with their badge and glow, the tab's red
// dot, the craft dialog and its refusals; costumes put on and off, their reveal and the
// declaration dialog.
#include <gtest/gtest.h>

#include "client/context.hpp"
#include "client/data/serverData.hpp"
#include "client/ui/module/inputField.hpp"
#include "engine/scrollview.hpp"
#include "scene/home/bag/propsWorld.hpp"
#include "harness/snapshotFile.hpp"

namespace {

using json = nlohmann::json;
using props_test::PropsWorld;
using props_test::kNow;

// Builds one row of the recipe table. Every recipe yields one of prop 8, so the tests differ only
// in materials, cap and time window. The window is only meant to count when timed is 1, and a cap
// of 0 leaves the recipe unlimited.
json recipe(int64_t id, double sort, json materials, int64_t cap = 0, int64_t timed = 0, double start = 0, double end = 0) {
    return {{"mixID", id},     {"configType", 1},  {"sort", sort},       {"productFormat", json::array({{2, 8, 0, 1}})},
            {"materialFormat", std::move(materials)}, {"maxTimes", cap}, {"canTimeout", timed},
            {"aStart", start}, {"aEnd", end}};
}

// A bag holding four of prop 2 and six recipes around that number. Recipe 1 needs exactly 4,
// recipe 2 needs 5, recipe 3 is inside its time window, recipe 4's window has yet to start, recipe
// 5 has no materials and recipe 6 may be made three times.
struct CraftWorld : PropsWorld {
    CraftWorld() {
        give(2, 4);
        w.c().serverData->data["propsMixArea"] = json::array();
        w.c().serverData->data["propsMix"] = json::array(
            {recipe(1, 9, json::array({{2, 2, 0, 4}})), recipe(2, 8, json::array({{2, 2, 0, 5}})),
             recipe(3, 7, json::array({{2, 2, 0, 1}}), 0, 1, kNow - 100, kNow + 100),
             recipe(4, 6, json::array({{2, 2, 0, 1}}), 0, 1, kNow + 100, kNow + 200), recipe(5, 5, json::array()),
             recipe(6, 4, json::array({{2, 2, 0, 1}}), 3)});
    }
    // Opens the screen, then taps the crafting tab. A false result means either step failed, so
    // tests assert on it before looking for cards.
    bool openCrafting() {
        if (!open()) return false;
        return w.tapName("btn", w.find("gMaterial"));
    }
    engine::DisplayObject* card(int64_t id) { return w.find("gRecipe" + std::to_string(id)); }
    bool glows(int64_t id) { return visible(w.find("imgGlow", card(id))); }
    // Opens a recipe's dialog through its card and waits for the opening animation, because the
    // buttons are tapped right afterwards.
    bool craftFrom(int64_t id) {
        if (!w.tapName("btn", w.find("btnRecipe", card(id)))) return false;
        w.advance(300);  // the dialog pops in
        return w.find("gCraftDialog") != nullptr;
    }
    bool pressCraft() { return w.tapName("btn", w.find("btnCraft")); }
};

TEST(PropsCrafting, TheTabHidesTheDetailAndListsTheCardsWithBadgeAndGlow) {
    CraftWorld t;
    ASSERT_TRUE(t.open());
    // Measured on the items tab first, since the crafting tab makes the background taller by
    // kCraftLift. The same number is needed again at the end, to show that switching back undoes
    // the change.
    const double height = t.w.find("imgTopBg")->height();
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gMaterial")));
    EXPECT_EQ(t.view()->tab(), client::PropsView::kCrafting);
    EXPECT_FALSE(t.visible(t.detail()));
    EXPECT_DOUBLE_EQ(t.w.find("imgTopBg")->height(), height + client::PropsView::kCraftLift);
    for (int64_t id = 1; id <= 6; ++id) ASSERT_NE(t.card(id), nullptr) << id;
    // The badge needs both a time limit and an open window: recipe 3 has both, recipe 4 is limited
    // but not open yet, and recipe 1 has no limit.
    EXPECT_NE(t.w.find("imgLimit", t.card(3)), nullptr);
    EXPECT_EQ(t.w.find("imgLimit", t.card(4)), nullptr);
    EXPECT_EQ(t.w.find("imgLimit", t.card(1)), nullptr);
    // The glow compares held with needed: 4 of 4 lights recipe 1, while 4 of 5 leaves recipe 2
    // dark. Recipe 5 lists no materials, and an empty list does not count as having enough.
    EXPECT_TRUE(t.glows(1));
    EXPECT_FALSE(t.glows(2));
    EXPECT_TRUE(t.glows(4));  // outside its window, yet its materials suffice
    EXPECT_FALSE(t.glows(5));
    // Back on the items tab the panel and the background return.
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gProps")));
    EXPECT_TRUE(t.visible(t.detail()));
    EXPECT_DOUBLE_EQ(t.w.find("imgTopBg")->height(), height);
}

TEST(PropsCrafting, TheRedDotFollowsWhetherAnyRecipeCanBeCrafted) {
    for (bool can : {true, false}) {
        CraftWorld t;
        // Taking away prop 2 stops every recipe at once, because each one needs it except recipe
        // 5, which has no materials and never counts as craftable.
        if (!can) t.give(2, 0);
        ASSERT_TRUE(t.open());
        EXPECT_EQ(t.visible(t.w.find("imgRed", t.w.find("gMaterial"))), can);
    }
}

// One refusal: the recipe to open and the toast its craft button must show.
struct CraftRefusal {
    const char* name;
    int64_t recipe;
    const char* toast;
};
class PropsCraftDialogRefusal : public ::testing::TestWithParam<CraftRefusal> {};

// Each case fails for one reason. Recipe 4 has its materials but not its window, and recipe 6 has
// materials to spare but its cap is used up. The dialog opens for all of them; the refusal comes
// only on pressing craft.
TEST_P(PropsCraftDialogRefusal, TheCraftButtonToastsAndSendsNothing) {
    CraftWorld t;
    // The mix entry {6, 3} records three crafts of recipe 6, which equals its cap of 3.
    t.user().sceneData.propSceneEnterData = json{{"decl", json::object()}, {"mix", json::array({{6, 3}})}};
    ASSERT_TRUE(t.openCrafting());
    ASSERT_TRUE(t.craftFrom(GetParam().recipe));
    ASSERT_TRUE(t.pressCraft());
    EXPECT_TRUE(t.shows(GetParam().toast));
    EXPECT_EQ(t.count("050101"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PropsCraftDialogRefusal,
                         ::testing::Values(CraftRefusal{"windowClosed", 4, "限时合成时间已过"},
                                           CraftRefusal{"noMaterials", 5, "材料不足！"},
                                           CraftRefusal{"shortMaterials", 2, "材料不足！"},
                                           CraftRefusal{"capReached", 6, "已达合成上限！"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PropsCrafting, TheDialogShowsMaterialsCapAndCountdownAndStaysOpenAfterACraft) {
    CraftWorld t;
    // Two of three crafts are already recorded, so the cap text counts what is left: 3 - 2 = 1,
    // shown as "1/3".
    t.user().sceneData.propSceneEnterData = json{{"decl", json::object()}, {"mix", json::array({{6, 2}})}};
    ASSERT_TRUE(t.openCrafting());
    ASSERT_TRUE(t.craftFrom(6));
    EXPECT_EQ(t.text("txtCap"), "1/3");
    // Held first, needed second: four of prop 2 against one.
    EXPECT_EQ(t.text("txtMaterial"), "(4/1)");
    EXPECT_EQ(t.w.find("txtCraftTime"), nullptr);
    EXPECT_TRUE(t.shows("效果：" + t.user().prop(8)->effect));
    ASSERT_TRUE(t.pressCraft());
    EXPECT_EQ(t.w.sent("050101")["mixID"], 6);
    // The reply names only the product, so the client takes the material off itself: 4 - 1 = 3. It
    // also counts the craft, which turns "1/3" into "0/3" while the dialog stays open.
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 8, 0, 1})}}));
    EXPECT_NE(t.w.find("gCraftDialog"), nullptr);
    EXPECT_EQ(t.text("txtCap"), "0/3");
    EXPECT_EQ(t.text("txtMaterial"), "(3/1)");
    EXPECT_NE(t.w.find("gCraftAward"), nullptr);
    // Three of the material remain and one would do, so here it is the spent cap that puts out the
    // glow.
    EXPECT_FALSE(t.glows(6));
    ASSERT_TRUE(t.pressCraft());
    EXPECT_TRUE(t.shows("已达合成上限！"));
    // The second press was stopped on the client, so the count still holds only the first craft.
    EXPECT_EQ(t.count("050101"), 1u);
    ASSERT_TRUE(t.w.tapName("btnCraftClose"));
    t.w.advance(400);
    EXPECT_EQ(t.w.find("gCraftDialog"), nullptr);
}

// Recipe 1 takes all four of prop 2. That leaves no recipe craftable, so the card's glow and the
// tab's dot must both go out while the dialog is still open.
TEST(PropsCrafting, ACraftThatUsesUpAMaterialTurnsItRedAndPutsOutGlowAndDot) {
    CraftWorld t;
    ASSERT_TRUE(t.openCrafting());
    EXPECT_TRUE(t.visible(t.w.find("imgRed")));
    ASSERT_TRUE(t.craftFrom(1));
    ASSERT_TRUE(t.pressCraft());
    ASSERT_TRUE(t.w.reply("050101", {{"info", json::array({2, 8, 0, 1})}}));
    EXPECT_EQ(t.user().prop(2)->number, 0);
    auto* m = dynamic_cast<engine::Text*>(t.w.find("txtMaterial"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text(), "(0/4)");
    // The colour is checked by its green part alone, so the exact shade of red may change without
    // breaking the test.
    EXPECT_LT(m->fill.g, 0.5);  // red
    EXPECT_FALSE(t.glows(1));
    EXPECT_FALSE(t.visible(t.w.find("imgRed")));
}

TEST(PropsCrafting, TheDescriptionShowsItsFirstLineAndDotsOnlyWhenItRunsOn) {
    for (bool longText : {false, true}) {
        CraftWorld t;
        auto& e = t.w.te().e();
        // Where a line breaks depends on the width of its glyphs, so the text is measured with
        // real fonts before the dialog is built.
        testing_harness::measureWithFonts(e);
        const std::string text = longText ? "使用后获得大量奖励，可在合成中使用，也可以在商店中出售换取银两与粮草" : "使用后获得奖励";
        t.user().prop(8)->effect = text;
        ASSERT_TRUE(t.openCrafting());
        ASSERT_TRUE(t.craftFrom(1));
        const std::string shown = t.text("txtCraftEffect");
        if (longText) {
            // The three dots are one byte each, so cutting the last three bytes cannot split a
            // Chinese character. The length check then shows that text was dropped and not merely
            // followed by dots.
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
            EXPECT_LT(shown.size(), ("效果：" + text).size());
        } else {
            EXPECT_EQ(shown, "效果：" + text);
        }
    }
}

// Recipe 3's window ends 100 seconds after kNow, which reads as 00:01:40. One second on the clock
// must take one second off the text while the dialog stays open.
TEST(PropsCrafting, ALimitedRecipeCountsItsTimeDownEverySecond) {
    CraftWorld t;
    ASSERT_TRUE(t.openCrafting());
    ASSERT_TRUE(t.craftFrom(3));
    EXPECT_EQ(t.text("txtCraftTime"), "00:01:40");
    t.w.advance(1000);
    EXPECT_EQ(t.text("txtCraftTime"), "00:01:39");
}

// ---------------------------------------------------------------- outfits

struct ClothWorld : PropsWorld {
    // Four costumes are owned, each with seven days from now, so none has expired. Both worn
    // fields are cleared so that a test starts with nothing on unless it sets them itself.
    ClothWorld() {
        for (int64_t id : {62, 64, 84, 99}) {
            client::PropModel& p = give(id, 1, -2);
            p.isExpired = 1;
            p.expiredSeconds = 7 * props_test::kDay;
            p.getTime = kNow;
        }
        user().data.honorID = 0;
        user().data.selkFigureID = 0;
    }
    bool openCloth() { return open() && w.tapName("btn", w.find("gCloth")); }
    // Selects a costume straight through the view, without depending on where its icon sits in the
    // grid.
    void show(int64_t id) { view()->showDetail(user().prop(id)); }
};

// The outfits tab lists costumes the player lacks as well. Prop 63 has count 0 and prop 65 was
// gained 30 days ago and has run out; both are greyed for these different reasons, while 64 is
// owned and current.
TEST(PropsCloth, ListsEveryCostumeOwnedOrNotAndGreysTheMissingAndExpired) {
    ClothWorld t;
    t.give(63, 0, -2);
    client::PropModel& old = t.give(65, 1, -2);
    old.isExpired = 1;
    old.getTime = kNow - 30 * props_test::kDay;
    ASSERT_TRUE(t.openCloth());
    EXPECT_EQ(t.view()->tab(), client::PropsView::kOutfits);
    EXPECT_EQ(t.view()->list().size(), t.user().getClothProps().size());
    EXPECT_TRUE(t.greyed(t.w.find("propIcon63")));
    EXPECT_TRUE(t.greyed(t.w.find("propIcon65")));
    EXPECT_FALSE(t.greyed(t.w.find("propIcon64")));
    // Never owned: no count, no time texts, no button.
    t.show(63);
    EXPECT_EQ(t.text("txtPropNum"), "");
    EXPECT_FALSE(t.useShown() && t.visible(t.w.find("btnUse")));
    EXPECT_FALSE(t.visible(t.w.find("txtTime")));
    // Owned but expired: "已过期", no use button, no declaration button.
    t.show(65);
    EXPECT_EQ(t.text("txtTime"), "已过期");
    EXPECT_FALSE(t.visible(t.w.find("btnUse")));
    auto* editor = t.w.find("gEditorButton");
    // Either no edit button at all or a hidden one is accepted; what matters is that an expired
    // title offers none.
    EXPECT_TRUE(editor == nullptr || !t.visible(editor));
}

// This outfit is kept in selkFigureID, apart from the titles in honorID. Both replies carry no
// awards, so the client has to set 99 and later 0 by itself. The same button puts on and takes
// off, and its label follows the worn state.
TEST(PropsCloth, PuttingOnTheStewardsOutfitSetsItWithoutAReveal) {
    ClothWorld t;
    ASSERT_TRUE(t.openCloth());
    t.show(99);
    EXPECT_EQ(t.text("btnTip"), "穿戴");
    ASSERT_TRUE(t.pressUse());
    EXPECT_EQ(t.w.sent("050100")["num"], 1);
    EXPECT_EQ(t.w.sent("050100")["attach"], "");
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array())));
    EXPECT_EQ(t.user().data.selkFigureID, 99);
    EXPECT_TRUE(t.shows("Selk换装成功！"));
    EXPECT_EQ(t.w.find("gClothReveal"), nullptr);
    EXPECT_EQ(t.text("btnTip"), "卸下");
    // Taking it off: both toasts, and 0.
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array())));
    EXPECT_EQ(t.user().data.selkFigureID, 0);
    EXPECT_TRUE(t.shows("Selk换装成功！"));
    EXPECT_TRUE(t.shows("时装已卸下！"));
    EXPECT_EQ(t.text("btnTip"), "穿戴");
}

TEST(PropsCloth, ATitlePutOnPlaysTheRevealFromTheOneWornBefore) {
    ClothWorld t;
    // Title 62 counts as already worn, which gives the reveal an old picture to start from. It has
    // to be remembered before the reply changes honorID to 64.
    t.user().data.honorID = 62;
    ASSERT_TRUE(t.openCloth());
    t.show(64);
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", testing_harness::ScreenWorld::fixture("server/050100_64.json")));
    EXPECT_EQ(t.user().data.honorID, 64);
    auto* reveal = t.w.find("gClothReveal");
    ASSERT_NE(reveal, nullptr);
    auto* oldTitle = dynamic_cast<engine::Image*>(t.w.find("imgOldTitle", reveal));
    ASSERT_NE(oldTitle, nullptr);
    EXPECT_EQ(oldTitle->path, "assets/image/user/palace/title/62.png");
    EXPECT_TRUE(t.shows("成功换装【" + t.user().prop(64)->name + "】", reveal));
    // The reveal runs in stages: at first only the old title exists, and the new one is created
    // about a second later. The second wait lets the bodies finish their crossfade, new at 1 and
    // old at 0.
    EXPECT_EQ(t.w.find("imgNewTitle", reveal), nullptr);
    t.w.advance(1100);
    auto* newTitle = dynamic_cast<engine::Image*>(t.w.find("imgNewTitle", reveal));
    ASSERT_NE(newTitle, nullptr);
    EXPECT_EQ(newTitle->path, "assets/image/user/palace/title/64.png");
    t.w.advance(1100);
    EXPECT_DOUBLE_EQ(t.w.find("gNewBody", reveal)->alpha, 1);
    EXPECT_DOUBLE_EQ(t.w.find("gOldBody", reveal)->alpha, 0);
    EXPECT_EQ(t.text("btnTip"), "卸下");
    ASSERT_TRUE(t.w.tapName("maskReveal"));
    EXPECT_EQ(t.w.find("gClothReveal"), nullptr);
}

// With honorID 0 there is no old title picture, so the reveal shows the seal of the player's
// office level instead.
TEST(PropsCloth, WithNothingWornTheRevealStartsFromTheOfficeSeal) {
    ClothWorld t;
    ASSERT_TRUE(t.openCloth());
    // The word 委任状 is put in twice so that dropping only its first occurrence would fail: the
    // toast must read 御赐金袍.
    t.user().prop(84)->name = "御赐委任状金袍委任状";
    t.show(84);
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{1, 11, 0, 84}}))));
    auto* reveal = t.w.find("gClothReveal");
    ASSERT_NE(reveal, nullptr);
    auto* office = dynamic_cast<engine::Image*>(t.w.find("imgOldOffice", reveal));
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->path, "assets/image/office/name1/" + std::to_string(t.user().data.officeLV) + ".png");
    EXPECT_NE(t.w.find("imgSealBase", reveal), nullptr);
    EXPECT_TRUE(t.shows("成功换装【御赐金袍】", reveal));
}

// The worn title is cleared by the award {1, 11, 0, 0}, the same kind of entry that puts one on
// with its id in the last place. Unlike the steward's outfit, taking off a title shows only one
// toast.
TEST(PropsCloth, TakingOffTheWornTitleToastsAndTheAwardsResetIt) {
    ClothWorld t;
    t.user().data.honorID = 64;
    ASSERT_TRUE(t.openCloth());
    t.show(64);
    EXPECT_EQ(t.text("btnTip"), "卸下");
    ASSERT_TRUE(t.pressUse());
    ASSERT_TRUE(t.w.reply("050100", props_test::useReply(1, json::array({{1, 11, 0, 0}}))));
    EXPECT_TRUE(t.shows("时装已卸下！"));
    EXPECT_FALSE(t.shows("Selk换装成功！"));
    EXPECT_EQ(t.w.find("gClothReveal"), nullptr);
    EXPECT_EQ(t.text("btnTip"), "穿戴");
}

TEST(PropsCloth, AHeldTitleWithADeclarationGetsItsEditButtonAndDialog) {
    ClothWorld t;
    ASSERT_TRUE(t.openCloth());
    t.show(62);
    auto* editor = t.w.find("gEditorButton");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(t.visible(editor));
    // Centred together with a gap of 80.
    auto* use = t.w.find("btnUse");
    // Both buttons are placed by their centres, so half a width is subtracted or added to reach an
    // edge. The gap runs from the use button's right edge to the edit button's left, and the pair
    // together is centred on x = 375.
    const double useLeft = use->x - use->width() / 2, editorRight = editor->x + editor->width() / 2;
    EXPECT_NEAR(editor->x - editor->width() / 2 - (use->x + use->width() / 2), 80, 1);
    EXPECT_NEAR((useLeft + editorRight) / 2, 375, 1);
    // Costume 84 has no declaration, so the edit button must be removed when the selection moves
    // there and built again on returning to 62.
    t.show(84);
    EXPECT_EQ(t.w.find("gEditorButton"), nullptr);
    t.show(62);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gEditorButton")));
    t.w.advance(300);
    auto* dialog = t.w.find("gDeclareDialog");
    ASSERT_NE(dialog, nullptr);
    auto* field = dynamic_cast<ui::InputField*>(t.w.find("inputDeclare", dialog));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "忠君爱国，造福一方");
    // Spaces alone count as empty: the toast appears and the dialog stays open with the field
    // still usable.
    field->setText("  ");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnDeclareOk", dialog)));
    EXPECT_TRUE(t.shows("宣言不能为空！"));
    EXPECT_NE(t.w.find("gDeclareDialog"), nullptr);
    field->setText("清正廉明");
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("btnDeclareOk", dialog)));
    EXPECT_EQ(t.w.sent("050103")["attach"], "清正廉明");
    // The dialog closes and the stored declaration changes after the server has answered. The
    // model is asked for title 62 to show that the text was saved under the right costume.
    ASSERT_TRUE(t.w.reply("050103", {}));
    EXPECT_EQ(t.w.find("gDeclareDialog"), nullptr);
    EXPECT_TRUE(t.shows("宣言编辑成功！"));
    EXPECT_EQ(t.view()->model().declaration(62), "清正廉明");
}

// Title 66 starts at count 0 and is awarded after the screen has opened, so the data loaded on
// entry holds no declaration for it. The edit button must appear all the same, and both the field
// and the model give an empty text.
TEST(PropsCloth, ATitleGainedDuringTheRunOpensItsDialogEmpty) {
    ClothWorld t;
    t.give(66, 0, -2);
    ASSERT_TRUE(t.openCloth());
    t.user().award(json::array({{2, 66, 0, 1}}));
    t.show(66);
    ASSERT_TRUE(t.w.tapName("btn", t.w.find("gEditorButton")));
    auto* field = dynamic_cast<ui::InputField*>(t.w.find("inputDeclare"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(t.view()->model().declaration(66), "");
}

}  // namespace
