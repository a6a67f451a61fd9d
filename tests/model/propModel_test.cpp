/*
 * Checks a prop's defaults, its configuration row, its names and its icons. Names and counts are
 * read from the player's prop of the id, found through the environment, and not from the object
 * that is asked. An icon comes from the packaged file if there is one, otherwise from the loader
 * the environment offers, and without a loader from the path of the missing file. The picture
 * tests set up the engine before they build a display object.
 */
#include "client/model/propModel.hpp"

#include <gtest/gtest.h>

#include "client/util/loose.hpp"
#include "harness/harness.hpp"
#include "model/modelWorld.hpp"

namespace {

using client::json;
using client::PropModel;
using model_test::World;

// Row 2 has its status and seconds as text and is the one with an icon address, so the loader test
// can tell it from row 1.
struct PropWorld : World {
    PropWorld() {
        config["props"] = json::array({{{"propID", 1}, {"name", "银票"}, {"sort", 3}, {"effect", "获得银两"},
                                        {"status", 1}, {"isExpired", 0}, {"expiredSeconds", 0},
                                        {"propUrl", ""}, {"propVer", 2}},
                                       {{"propID", 2}, {"name", "锦衣"}, {"status", "-2"}, {"isExpired", 1},
                                        {"expiredSeconds", "86400"}, {"propUrl", "http://icons/2.png"}, {"propVer", 5}}});
    }
};

TEST(PropModel, NewSetsItsFiveDefaultsAndKeepsTheRest) {
    PropModel fresh;
    EXPECT_EQ(fresh.propID, 1);
    EXPECT_DOUBLE_EQ(fresh.propVer, 2);
    // The record names all five defaults with other values, and the defaults win: id 1 instead of
    // 9, version 2 instead of 8. Fields outside the five, such as sort, are taken over.
    PropModel p(nullptr, {{"propID", 9}, {"name", "x"}, {"number", 4}, {"propVer", 8}, {"propUrl", "u"},
                          {"sort", 6}, {"getTime", 100}, {"status", -1}});
    EXPECT_EQ(p.propID, 1);
    EXPECT_EQ(p.name, "");
    EXPECT_DOUBLE_EQ(p.number, 0);
    EXPECT_DOUBLE_EQ(p.propVer, 2);
    EXPECT_EQ(p.propUrl, "");
    EXPECT_DOUBLE_EQ(p.sort, 6);
    EXPECT_DOUBLE_EQ(p.getTime, 100);
    EXPECT_EQ(p.status, -1);
}

TEST(PropModel, SetPropIdCopiesTheRowAndZeroesTheCount) {
    PropWorld w;
    PropModel p(&w.env);
    // Copying a row sets the count to 0, so a count has to be assigned after setPropID, never
    // before.
    p.number = 5;
    p.setPropID(2);
    EXPECT_EQ(p.propID, 2);
    EXPECT_EQ(p.name, "锦衣");
    EXPECT_EQ(p.status, -2);
    EXPECT_EQ(p.isExpired, 1);
    EXPECT_DOUBLE_EQ(p.expiredSeconds, 86400);
    EXPECT_EQ(p.propUrl, "http://icons/2.png");
    EXPECT_DOUBLE_EQ(p.propVer, 5);
    EXPECT_DOUBLE_EQ(p.number, 0);
    p.setPropID(1);
    EXPECT_EQ(p.effect, "获得银两");
    EXPECT_DOUBLE_EQ(p.sort, 3);
    p.setPropID(40);  // no row
    // The id changes even though there is no row to copy.
    EXPECT_EQ(p.propID, 40);
}

TEST(PropModel, NamesComeFromThePlayersProp) {
    PropWorld w;
    auto own = std::make_shared<PropModel>(&w.env);
    own->setPropID(1);
    w.props[1] = own;
    PropModel probe(&w.env);
    // This name must not show up: the default id 1 leads to the player's prop, whose name is
    // returned. A prop the player lacks, or no environment, gives an empty name.
    probe.name = "别名";
    EXPECT_EQ(probe.getPropName(), "银票");
    EXPECT_EQ(probe.getPropEffect(1), "获得银两");
    EXPECT_EQ(probe.getPropName(7), "");
    EXPECT_EQ(PropModel().getPropName(), "");
}

TEST(PropModel, AwardFormatOfOneProp) {
    // The argument takes the place of the prop's own id. No environment is needed, as nothing is
    // looked up.
    EXPECT_EQ(PropModel().getPropFormat(53), json::parse("[2, 53, 0, 1]"));
    PropModel p;
    p.propID = 8;
    EXPECT_EQ(p.getPropFormat(), json::parse("[2, 8, 0, 1]"));
}

TEST(PropPictures, PackagedIconOrTheLoader) {
    // Just icon 1 exists on disk. The folder is declared before the engine, so it is removed after
    // the engine is gone.
    model_test::ArtFolder art({"assets/image/props/icon/1.png"});
    engine::EngineOptions o;
    o.resourceDir = art.dir.string();
    testing_harness::TestEngine te(o);
    PropWorld w;
    std::vector<std::string> asked;
    w.env.propIcon = [&](const PropModel& p) -> engine::ObjectPtr {
        asked.push_back(numText(static_cast<double>(p.propID)) + " " + p.propUrl + " " + numText(p.propVer));
        return engine::newGroup();
    };
    PropModel p(&w.env);
    EXPECT_EQ(te.imagePaths(p.createIcon().get()), std::vector<std::string>{"assets/image/props/icon/1.png"});
    EXPECT_TRUE(asked.empty());
    auto loaded = p.createIcon(2);
    // The loader receives a prop filled from row 2, with its address and version 5, although p
    // itself still has id 1.
    EXPECT_EQ(asked, std::vector<std::string>{"2 http://icons/2.png 5"});
    EXPECT_EQ(loaded->numChildren(), 1);

    // Not wired: the missing-image placeholder.
    w.env.propIcon = nullptr;
    // With no loader the path is shown even though the file does not exist.
    auto placeholder = p.createIcon(3);
    EXPECT_EQ(te.imagePaths(placeholder.get()), std::vector<std::string>{"assets/image/props/icon/3.png"});
}

TEST(PropPictures, IconWithTheShortCountAndRefresh) {
    testing_harness::TestEngine te;
    // A size given here replaces a real file, and the place of the number depends on it: 44 is 100
    // / 2 - 6 and 36 is 80 / 2 - 4. Anchored at its lower right corner, the text grows to the
    // left.
    te->images.setManifestSize("assets/image/props/icon/4.png", 100, 80);
    PropWorld w;
    auto own = std::make_shared<PropModel>(&w.env);
    own->propID = 4;
    own->number = 12000;
    w.props[4] = own;

    auto g = own->createIconWithNum();
    ASSERT_TRUE(g->imgNum);
    // Counts are shortened in units of ten thousand, so 12000 reads as 1.2.
    EXPECT_EQ(g->imgNum->text(), "1.2万");
    EXPECT_DOUBLE_EQ(g->imgNum->fontSize, 20);
    EXPECT_DOUBLE_EQ(g->imgNum->anchorX, 1);
    EXPECT_DOUBLE_EQ(g->imgNum->anchorY, 1);
    EXPECT_DOUBLE_EQ(g->imgNum->x, 44);
    EXPECT_DOUBLE_EQ(g->imgNum->y, 36);

    // A number passed in is shown as it is. Without one the count is read again from the player's
    // prop.
    g->refresh(3);
    EXPECT_EQ(te.shownTexts(g.get()), std::vector<std::string>{"3"});
    own->number = 7;
    g->refresh();
    EXPECT_EQ(te.shownTexts(g.get()), std::vector<std::string>{"7"});
    // Still the icon and one number, so refreshing does not pile up texts.
    EXPECT_EQ(g->numChildren(), 2);

    EXPECT_EQ(own->createIconWithNum(4, 5)->imgNum->text(), "5");
}

}  // namespace
