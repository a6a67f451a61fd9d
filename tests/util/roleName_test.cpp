// random role names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/gamelib/roleName.hpp"
#include "client/tools/common.hpp"

TEST(RoleName, ListsHaveTheirSizes) {
    auto sur = gfunc::surnames();
    ASSERT_EQ(sur.size(), 252u);
    // A set drops repeats, so a size equal to the list's shows that no surname is listed twice.
    std::set<std::string> distinct(sur.begin(), sur.end());
    EXPECT_EQ(distinct.size(), 252u);
    // The two counts add up to the whole list, 236 + 16 = 252, so together they also show that no
    // surname is empty or longer than two characters.
    int singles = 0, doubles = 0;
    for (const char* s : sur) {
        size_t n = common::ulen(s);
        if (n == 1) ++singles;
        if (n == 2) ++doubles;
    }
    EXPECT_EQ(singles, 236);
    EXPECT_EQ(doubles, 16);
    auto given = gfunc::givenNameChars();
    ASSERT_EQ(given.size(), 684u);
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()).size(), 675u);
    for (const char* g : given) EXPECT_EQ(common::ulen(g), 1u) << g;
}

TEST(RoleName, NamesAreSurnameAndOneOrTwoCharacters) {
    auto sur = gfunc::surnames();
    auto given = gfunc::givenNameChars();
    std::set<std::string> givenSet(given.begin(), given.end());
    client::LangRandom rnd(20170314);
    std::set<size_t> givenLengths, totalLengths;
    for (int i = 0; i < 4000; ++i) {
        std::string name = gfunc::getName(rnd);
        bool ok = false;
        // The loop runs on after a match, because a one-character surname can also begin a
        // two-character one. Each split that leaves one or two known characters counts, and one is
        // enough for the name to pass.
        for (const char* s : sur) {
            std::string sv(s);
            if (name.rfind(sv, 0) != 0) continue;
            auto rest = common::ustring(name.substr(sv.size()));
            if (rest.size() < 1 || rest.size() > 2) continue;
            bool all = true;
            for (const auto& c : rest) all = all && givenSet.count(c);
            if (!all) continue;
            ok = true;
            givenLengths.insert(rest.size());
        }
        ASSERT_TRUE(ok) << name;
        size_t n = common::ulen(name);
        ASSERT_GE(n, 2u);
        ASSERT_LE(n, 4u);
        totalLengths.insert(n);
    }
    // Comparing whole sets asks that each length turns up within the 4000 draws and that no other
    // does. A total of 4 needs a two-character surname with two given characters.
    EXPECT_EQ(givenLengths, (std::set<size_t>{1, 2}));
    EXPECT_EQ(totalLengths, (std::set<size_t>{2, 3, 4}));
}
