// The compact layout form: expanded, it is a file the loader builds; a complete file comes
// back unchanged.
#include <gtest/gtest.h>

#include "client/ui/layoutExpand.hpp"
#include "client/ui/loader.hpp"
#include "loaderWorld.hpp"

using namespace loader_test;

TEST(LayoutExpand, ACompactFileLoadsWithTheUsualValues) {
    // In these braces a list made up of pairs that start with a string becomes an object, and
    // another list an array: gTop's entry is an object, its {375, 100} an array of two numbers,
    // read as x 375 and y 100. gTop names no Class and comes out as a group.
    const json compact = {
        {"Root",
         {{"Children",
           {{{"Name", "gTop"},
             {"Position", {375, 100}},
             {"Children",
              {{{"Class", "Text"}, {"Name", "txtTitle"}, {"LabelText", "邮件"}},
               {{"Class", "Rect"}, {"Name", "rectLine"}, {"Size", {300, 2}}, {"Alpha", 0.5}}}}},
            {{"Class", "Image"},
             {"Name", "imgIcon"},
             {"Path", "assets/image/test/imgIcon.png"},
             {"Size", {40, 20}},
             {"Anchor", {0, 1}}}}}}}};
    const json full = ui::expandLayout(compact);
    World w({{"assets/json/test/compact.json", full.dump()}});
    auto root = w.ui().load("assets/json/test/compact.json");
    ASSERT_TRUE(root) << (w.ui().lastError() ? w.ui().lastError()->message : "");

    auto* top = root->f<ui::Group>("gTop");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->x, 375);
    EXPECT_EQ(top->y, 100);
    auto* title = dynamic_cast<engine::Text*>(top->f("txtTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "邮件");
    // The compact form gives the title neither a size nor a colour: 24 and white are the usual
    // values.
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_EQ(title->fill, (engine::Color{1, 1, 1, 1}));
    auto* line = top->f("rectLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->alpha, 0.5);
    EXPECT_EQ(line->width(), 300);
    auto* icon = root->f("imgIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->anchorX, 0);
    EXPECT_EQ(icon->anchorY, 1);
    EXPECT_TRUE(icon->isVisible);
    // Tags run in document order.
    EXPECT_EQ(full["Root"]["Children"][0]["ActionTag"], 1);
    // An object is numbered before its children, and they before its next sibling: gTop 1,
    // txtTitle 2, rectLine 3, imgIcon 4.
    EXPECT_EQ(full["Root"]["Children"][0]["Children"][1]["ActionTag"], 3);
    EXPECT_EQ(full["Root"]["Children"][1]["ActionTag"], 4);
    EXPECT_EQ(root->childObjsTag.count("4"), 1u);
}

TEST(LayoutExpand, ACompleteFileIsLeftAsItIs) {
    // An unreadable file would give empty text, on which json::parse throws, so two empty values
    // cannot pass as equal.
    const json dialog = json::parse(sourceFile("assets/json/common/dialog.json"));
    EXPECT_EQ(ui::expandLayout(dialog), dialog);
}

// Expansion leaves the missing Path out and invents none, so the load is what fails, with a
// message that names the key.
TEST(LayoutExpand, KeysWithoutAUsualValueStayMissing) {
    const json compact = {{"Root", {{"Children", {{{"Class", "Image"}, {"Name", "imgBg"}}}}}}};
    World w({{"assets/json/test/bare.json", ui::expandLayout(compact).dump()}});
    EXPECT_FALSE(w.ui().load("assets/json/test/bare.json"));
    ASSERT_TRUE(w.ui().lastError());
    EXPECT_NE(w.ui().lastError()->message.find("Path"), std::string::npos) << w.ui().lastError()->message;
}
