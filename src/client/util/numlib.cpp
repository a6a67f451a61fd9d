/*
 * Formats numbers for display and parses a typed player number. Y, W and YW differ only in the
 * units they pass to withUnits, which picks one and writes the scaled value through numText. The
 * Chinese numeral functions return an empty string outside their range, and playerNumber returns
 * nullopt for refused text.
 */
#include "client/util/numlib.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "client/util/loose.hpp"

namespace numlib {

namespace {

struct Unit {
    double size;
    const char* character;
};

constexpr Unit kYi{100000000.0, "亿"};
constexpr Unit kWan{10000.0, "万"};

template <size_t N>
std::string withUnits(double value, int places, const Unit (&units)[N]) {
    // The first unit that fits wins, so lists must run from largest to smallest. Values below
    // every unit, negatives included, are written plain.
    for (const Unit& u : units) {
        if (u.size <= value) {
            double scale = std::pow(10.0, places);
            // Cuts instead of rounding: 56789 with one place gives 5.6789, 56.789, 56, then 5.6.
            // So 99999999 shows as 9999.9万, not 10000万.
            double q = std::floor(value / u.size * scale) / scale;
            return numText(q) + u.character;
        }
    }
    return numText(value);
}

const char* const kDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

bool isWhole(double n) { return std::isfinite(n) && n == std::floor(n); }

}  // namespace

std::string Y(double value, int places) {
    const Unit units[] = {kYi};
    return withUnits(value, places, units);
}

std::string W(double value, int places) {
    const Unit units[] = {kWan};
    return withUnits(value, places, units);
}

std::string YW(double value, int places) {
    const Unit units[] = {kYi, kWan};
    return withUnits(value, places, units);
}

std::string numToCh(double n) {
    // The whole-number test comes first because it also refuses NaN and infinity before the cast.
    if (!isWhole(n) || n < 1 || n > 10) return "";
    return kDigits[static_cast<int>(n) - 1];
}

std::string numToch100(double n) {
    if (!isWhole(n) || n < 1 || n > 99) return "";
    int v = static_cast<int>(n);
    if (v <= 10) return numToCh(v);
    int tens = v / 10, units = v % 10;
    // Eleven to nineteen drop the leading one: 14 is 十四. Ten was handled above, so units is at
    // least 1 here.
    if (tens == 1) return std::string("十") + kDigits[units - 1];
    std::string s = std::string(kDigits[tens - 1]) + "十";
    // A zero unit is left out: 20 is 二十, 35 is 三十五.
    if (units != 0) s += kDigits[units - 1];
    return s;
}

std::string pointTwo(double x) {
    std::string t = numText(x);
    // Text of up to five characters stays as it is, so 3.25 is unchanged while 12.3456 becomes
    // "12.35".
    if (t.size() > 5) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%5.2f", x);
        return buf;
    }
    return t;
}

// floor goes toward negative infinity: 1.239 gives 1.23, and -1.234 gives -1.24.
double numPointTwo(double x) { return std::floor(x * 100) / 100; }

std::optional<int64_t> playerNumber(const std::string& text) {
    // Eighteen digits cannot overflow; longer texts are only leading zeros or too big.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t v = 0;
    for (char ch : text) {
        // Only plain digits pass; a sign, a blank or a decimal point refuses the whole text.
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    // Zero is refused, and MaxInt itself is already too large.
    if (v <= 0 || static_cast<double>(v) >= MaxInt) return std::nullopt;
    return v;
}

}  // namespace numlib
