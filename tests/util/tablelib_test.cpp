// modules tablelib and mathlib.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "client/util/mathlib.hpp"
#include "client/util/tablelib.hpp"
#include "harness/harness.hpp"

using json = nlohmann::json;

// Pins the order of equal keys as well as the sorting. A stable sort would leave "first" before
// "second"; the expected result has them the other way round, so replacing the algorithm with a
// stable one fails here. The vector and the JSON overload must agree on this.
TEST(Tablelib, BubbleSortExchangeOrder) {
    struct Item {
        int key;
        std::string tag;
    };
    std::vector<Item> list = {{2, "k2"}, {1, "first"}, {1, "second"}};
    tablelib::bubbleSort(list, [](const Item& a, const Item& b) { return a.key < b.key; });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].tag, "second");
    EXPECT_EQ(list[1].tag, "first");
    EXPECT_EQ(list[2].tag, "k2");
    json j = json::parse(R"([{"k":2,"t":"k2"},{"k":1,"t":"first"},{"k":1,"t":"second"}])");
    tablelib::bubbleSort(j, [](const json& a, const json& b) { return a["k"] < b["k"]; });
    EXPECT_EQ(j[0]["t"], "second");
    EXPECT_EQ(j[1]["t"], "first");
    // Lists with nothing to exchange: the calls have to return, and the single element has to
    // stay.
    std::vector<int> empty, one = {5};
    tablelib::bubbleSort(empty, [](int a, int b) { return a < b; });
    tablelib::bubbleSort(one, [](int a, int b) { return a < b; });
    EXPECT_EQ(one, std::vector<int>{5});
    std::vector<int> nums = {5, 3, 9, 1, 7};
    // The comparator says which element goes first, so a greater-than gives descending order.
    tablelib::bubbleSort(nums, [](int a, int b) { return a > b; });
    EXPECT_EQ(nums, (std::vector<int>{9, 7, 5, 3, 1}));
}

TEST(Tablelib, CopyReverseCombine) {
    std::vector<int> v = {1, 2, 3, 4, 5};
    EXPECT_EQ(tablelib::copy(v), v);
    // Bounds are 1-based and both inclusive: 2 to 4 takes the second, third and fourth elements.
    EXPECT_EQ(tablelib::copy(v, 2, 4), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(tablelib::copy(v, 4), (std::vector<int>{4, 5}));
    // An end beyond the list is cut to its size, here 99 to 5.
    EXPECT_EQ(tablelib::copy(v, 3, 99), (std::vector<int>{3, 4, 5}));
    json j = json::parse("[1, null, 3, 4]");
    EXPECT_EQ(tablelib::copy(j), json::parse("[1, 3, 4]"));  // absent elements close up
    // Positions count the null of the source: 2 to 3 covers null and 3, and the null then drops
    // out. Dropping it before counting would give [3,4].
    EXPECT_EQ(tablelib::copy(j, 2, 3), json::parse("[3]"));
    EXPECT_EQ(tablelib::reverse(v), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(tablelib::reverse(json::parse("[1,2]")), json::parse("[2,1]"));
    EXPECT_EQ(tablelib::combineArray(std::vector<int>{1}, std::vector<int>{2, 3}, std::vector<int>{}),
              (std::vector<int>{1, 2, 3}));
    // A null JSON value among the arrays adds nothing, like the empty vector above.
    EXPECT_EQ(tablelib::combineArray({json::parse("[1]"), json::parse("[2,3]"), json()}), json::parse("[1,2,3]"));
    json deep = json::parse(R"({"a":{"b":[1,2]}})");
    json c = tablelib::deepclone(deep);
    // The write goes two levels down, so a clone sharing its inner array with the original would
    // change the original's 1 as well.
    c["a"]["b"][0] = 9;
    EXPECT_EQ(deep["a"]["b"][0], 1);
}

TEST(Tablelib, IndexKeysSwitch) {
    std::vector<std::string> v = {"x", "y", "x"};
    // The result is a 1-based position, and of the two "x" at 1 and 3 the first is reported.
    EXPECT_EQ(tablelib::indexOf(v, std::string("x")), std::optional<size_t>(1));
    EXPECT_EQ(tablelib::indexOf(v, std::string("z")), std::nullopt);
    EXPECT_EQ(tablelib::indexOf(json::parse("[3,4]"), json(4)), std::optional<size_t>(2));
    std::map<std::string, int> m = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(tablelib::switchKeyValue(m), (std::map<int, std::string>{{1, "a"}, {2, "b"}}));
    // JSON object keys are text, so the number 1 turns into the key "1"; the std::map above keeps
    // it an int.
    EXPECT_EQ(tablelib::switchKeyValue(json::parse(R"({"a":1,"b":"q"})")), json::parse(R"({"1":"a","q":"b"})"));
    EXPECT_EQ(tablelib::getKey(m), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tablelib::getKey(json::parse(R"({"a":1,"b":2})")).size(), 2u);
    auto found = tablelib::find(json::parse("[1,5,8,2]"), [](const json& x) { return x.get<int>() > 3; });
    EXPECT_EQ(found, (std::vector<json>{5, 8}));
}

TEST(Tablelib, GroupFindAndIndex) {
    testing_harness::TestEngine te;
    auto g = engine::newGroup();
    auto a = engine::newRect(g.get(), 0, 0, 1, 1);
    auto b = engine::newRect(g.get(), 0, 0, 1, 1);
    auto c = engine::newRect(g.get(), 0, 0, 1, 1);
    a->name = "hit";
    c->name = "hit";
    auto hits = tablelib::find(*g, [](engine::DisplayObject& o) { return o.name == "hit"; });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], c.get());  // from the last child to the first
    EXPECT_EQ(hits[1], a.get());
    // Child positions are 1-based too and follow the order of insertion: b was added second.
    EXPECT_EQ(tablelib::indexOf(*g, b.get()), std::optional<size_t>(2));
    EXPECT_EQ(tablelib::indexOf(*g, nullptr), std::nullopt);
}

TEST(Mathlib, PointsAnglesDistances) {
    // The arguments are the point, the centre and the angle in radians. Pi cut to eight decimals
    // leaves y about 3.6e-9 away from 0, hence the wider tolerance than in the next case.
    auto r = mathlib::pRotate({1, 0}, {0, 0}, 3.14159265);
    EXPECT_NEAR(r.x, -1, 1e-7);
    EXPECT_NEAR(r.y, 0, 1e-7);
    // With a centre off the origin, the offset (1, 0) turns by a quarter to (0, 1), and adding the
    // centre (1, 1) back gives (1, 2).
    auto r2 = mathlib::pRotate({2, 1}, {1, 1}, M_PI / 2);
    EXPECT_NEAR(r2.x, 1, 1e-12);
    EXPECT_NEAR(r2.y, 2, 1e-12);
    EXPECT_DOUBLE_EQ(mathlib::pGetBaseAngle({0, 1}), 90);
    EXPECT_DOUBLE_EQ(mathlib::pGetBaseAngle({-1, 0}), 180);
    // The step from the first point to the second is (0, 1), whose base angle is 90 above; the
    // angle between two points is expected with the opposite sign.
    EXPECT_DOUBLE_EQ(mathlib::pGetAngle({1, 1}, {1, 2}), -90);
    EXPECT_DOUBLE_EQ(mathlib::pGetDistance({3, 4}), 5);
    // The differences are 3 and 4, so the distance is 5, as for the single point measured from the
    // origin.
    EXPECT_DOUBLE_EQ(mathlib::pGetDistance({4, 6}, {1, 2}), 5);
    auto u = mathlib::pForAngle(0);
    EXPECT_EQ(u.x, 1);
    EXPECT_EQ(u.y, 0);
    // The difference is (3, 4), and adding (1, 2) gives (4, 6).
    auto s = mathlib::pAdd(mathlib::p(1, 2), mathlib::pSub({5, 5}, {2, 1}));
    EXPECT_EQ(s.x, 4);
    EXPECT_EQ(s.y, 6);
}
