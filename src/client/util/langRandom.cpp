#include "client/util/langRandom.hpp"

#include <cmath>
#include <string>

namespace client {

namespace {
constexpr double kRandMax = 2147483647.0;
constexpr double kIntMin = -2147483648.0;
constexpr double kIntMax = 2147483647.0;

bool outsideInt(double v) { return v < kIntMin || v > kIntMax; }

// luaL_checkint: the number truncated toward zero and cast to an int.
int32_t checkint(double v) {
    if (std::isnan(v)) return 0;
    double t = std::trunc(v);
    // Out-of-range values never get here (randomForSpec serves them).
    return static_cast<int32_t>(static_cast<int64_t>(t));
}
}  // namespace

// glibc srandom_r with TYPE_3 (degree 31, separation 3): r[0] = seed, r[i] =
// 16807 * r[i-1] mod (2^31 - 1) for i < 31, r[i] = r[i-31] for i = 31..33, then
// r[i] = r[i-31] + r[i-3] (mod 2^32); outputs are r[i] >> 1 from i = 344 on.
void LangRandom::randomseed(int64_t seed) {
    uint32_t s = static_cast<uint32_t>(static_cast<int32_t>(seed));
    if (s == 0) s = 1;
    std::array<int32_t, 344> init{};
    init[0] = static_cast<int32_t>(s);
    int32_t word = static_cast<int32_t>(s);  // glibc keeps the seed in an int32_t
    for (int i = 1; i < 31; ++i) {
        int64_t hi = word / 127773;
        int64_t lo = word % 127773;
        int64_t w = 16807 * lo - 2836 * hi;
        if (w < 0) w += 2147483647;
        word = static_cast<int32_t>(w);
        init[i] = word;
    }
    for (int i = 31; i < 34; ++i) init[i] = init[i - 31];
    for (int i = 34; i < 344; ++i)
        init[i] = static_cast<int32_t>(static_cast<uint32_t>(init[i - 31]) + static_cast<uint32_t>(init[i - 3]));
    for (int i = 0; i < 34; ++i) r_[i] = init[310 + i];
    pos_ = 0;  // r_[pos_] is the oldest value (index i - 34 of the next output i)
}

int32_t LangRandom::next() {
    // value i = value(i - 31) + value(i - 3); the ring holds values i-34 .. i-1.
    int32_t a = r_[(pos_ + 3) % 34];   // i - 31
    int32_t b = r_[(pos_ + 31) % 34];  // i - 3
    int32_t v = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    r_[pos_] = v;
    pos_ = (pos_ + 1) % 34;
    return v;
}

int32_t LangRandom::rand() { return static_cast<int32_t>(static_cast<uint32_t>(next()) >> 1); }

double LangRandom::random() {
    int32_t v = rand();
    return static_cast<double>(v % 2147483647) / kRandMax;
}

double LangRandom::random(double n) {
    if (outsideInt(n)) return randomForSpec(1, n);
    double r = random();
    int32_t u = checkint(n);
    if (u < 1) return 1;  // "interval is empty" in Lua
    return std::floor(r * u) + 1;
}

double LangRandom::random(double m, double n) {
    if (outsideInt(m) || outsideInt(n)) return randomForSpec(m, n);
    double r = random();
    int32_t l = checkint(m), u = checkint(n);
    if (l > u) return l;  // "interval is empty" in Lua
    return std::floor(r * (static_cast<double>(u) - l + 1)) + l;
}

double LangRandom::randomForSpec(double m, double n) {
    double span = n - m;
    double r = random();
    if (outsideInt(span + 1)) return m + std::floor(span * r + 0.5);
    return m + std::floor(r * (span + 1));
}

int64_t LangRandom::startupSeed(int64_t nowSeconds) {
    std::string digits = std::to_string(nowSeconds);
    std::string rev(digits.rbegin(), digits.rend());
    rev = rev.substr(0, 6);
    // A reversed negative time would end in '-'; read the leading digits only.
    int64_t v = 0;
    for (char c : rev) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

void LangRandom::seedAtStartup(int64_t nowSeconds) {
    randomseed(startupSeed(nowSeconds));
    random();
    random();
    random();
}

}  // namespace client
