#pragma once
// numlib: amounts with the units 万 and 亿, Chinese numerals, rounding for
// display. Numbers are doubles; texts are UTF-8.
//
// Where a result is either a number or a text (Y, W, YW, pointTwo), these return the
// text that a caller joining it into a text would get: an unchanged number is written by
// the number-text rule (numText of loose.hpp).
#include <cstdint>
#include <optional>
#include <string>

namespace numlib {

inline constexpr double MaxInt = 2147483648.0;

// Unit rule: the first unit not greater than the value is chosen; the quotient is floored
// to `places` decimals (floor(q * 10^places) / 10^places) and written followed by the
// unit's character; a value smaller than every unit comes back as it came.
std::string Y(double value, int places = 3);   // 100000000 "亿"
std::string W(double value, int places = 3);   // 10000 "万"
std::string YW(double value, int places = 3);  // 亿, then 万

// "一" .. "十" for 1 to 10; "" (nothing) for any other value.
std::string numToCh(double n);
// Chinese numeral of 1 to 99 ("十五", "二十", "四十七"); "" outside that range.
std::string numToch100(double n = 1);

// "%5.2f" of x when the text form of x is longer than 5 characters, else x unchanged.
std::string pointTwo(double x);
// floor(x * 100) / 100.
double numPointTwo(double x);

// A player number as typed: decimal digits only, above 0 and below MaxInt ("007" is 7);
// none for anything else (signs, blanks, exponents, fractions).
std::optional<int64_t> playerNumber(const std::string& text);

}  // namespace numlib
