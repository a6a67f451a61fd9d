// numlib.
#include <gtest/gtest.h>

#include <string>

#include "client/util/numlib.hpp"

// Checks the number texts for players: large values shortened to units of ten thousand (W) or a
// hundred million (Y), with YW choosing between them, Chinese numerals, and two-decimal forms. The
// unit functions cut decimals instead of rounding, and the numeral functions return an empty text
// outside their range.
TEST(Numlib, UnitsTable) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {numlib::Y(150000000), "1.5亿"},
        {numlib::Y(123456789), "1.234亿"},
        {numlib::Y(99999999), "99999999"},  // smaller values come back as they were
        {numlib::YW(12345), "1.234万"},
        {numlib::YW(1234567), "123.456万"},
        {numlib::YW(9999), "9999"},
        {numlib::YW(100100000), "1亿"},  // 1.001 x 1000 is slightly below 1001
        {numlib::Y(123456789, 1), "1.2亿"},
        {numlib::Y(100000000), "1亿"},
        {numlib::W(10000), "1万"},
        {numlib::W(99999), "9.999万"},
        {numlib::W(123456789), "12345.678万"},
        {numlib::YW(250000000000), "2500亿"},
        {numlib::Y(0), "0"},
        {numlib::Y(-500000000), "-500000000"},
        {numlib::W(12.5), "12.5"},
        {numlib::YW(15000, 0), "1万"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Numlib, ChineseNumerals) {
    const char* const ten[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(numlib::numToCh(i), ten[i - 1]);
        EXPECT_EQ(numlib::numToch100(i), ten[i - 1]);
    }
    EXPECT_EQ(numlib::numToCh(11), "");
    EXPECT_EQ(numlib::numToCh(0), "");
    EXPECT_EQ(numlib::numToCh(2.5), "");
    struct Case {
        double n;
        const char* want;
    };
    // Below 20 the ten stands without a leading one, and whole tens have no trailing digit.
    const Case cases[] = {{20, "二十"}, {15, "十五"}, {47, "四十七"}, {11, "十一"}, {19, "十九"},
                          {30, "三十"}, {21, "二十一"}, {99, "九十九"}, {90, "九十"}};
    for (const auto& c : cases) EXPECT_EQ(numlib::numToch100(c.n), c.want) << c.n;
    // Without an argument the number is 1.
    EXPECT_EQ(numlib::numToch100(), "一");
    EXPECT_EQ(numlib::numToch100(100), "");
    EXPECT_EQ(numlib::numToch100(0), "");
}

TEST(Numlib, PointTwo) {
    EXPECT_EQ(numlib::numPointTwo(12.349), 12.34);
    EXPECT_EQ(numlib::numPointTwo(99.999), 99.99);
    EXPECT_EQ(numlib::numPointTwo(5), 5);
    EXPECT_EQ(numlib::pointTwo(123456), "123456.00");
    EXPECT_EQ(numlib::pointTwo(1.5), "1.5");
    // This one rounds, while numPointTwo above cuts 12.349 to 12.34.
    EXPECT_EQ(numlib::pointTwo(12.3456), "12.35");
    // Five characters stay as they are, while the six of 123456 get two decimals.
    EXPECT_EQ(numlib::pointTwo(12345), "12345");
    EXPECT_EQ(numlib::MaxInt, 2147483648.0);
}
