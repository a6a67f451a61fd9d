/*
 * Reads loosely typed JSON without failing on absent or mistyped values. at and get fetch an
 * element or a shared null, and toNumber and text convert it, yielding nothing or a default when
 * it does not fit. num, integer and isTrue rest on toNumber, and sameText rests on text, so a
 * change to either conversion reaches them all.
 */
#include "client/util/loose.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loose {

namespace {
const json& nullJson() {
    // Static, so that a reference to it stays valid after the accessor returns.
    static const json n;  // immutable shared null: returned by reference for absent data
    return n;
}
const json& emptyList() {
    static const json l = json::array();
    return l;
}
}  // namespace

const json& at(const json& list, size_t index1) {
    if (index1 == 0) return nullJson();
    // For [5, 6], position 2 reads list[1], which is 6, and position 3 gives null.
    if (list.is_array()) return index1 <= list.size() ? list[index1 - 1] : nullJson();
    if (list.is_object()) {
        // An object can stand in for a list when its keys are positions as text, so position 2
        // looks up "2".
        auto it = list.find(std::to_string(index1));
        return it == list.end() ? nullJson() : *it;
    }
    return nullJson();
}

const json& get(const json& obj, std::string_view key) {
    if (!obj.is_object()) return nullJson();
    auto it = obj.find(key);
    return it == obj.end() ? nullJson() : *it;
}

std::optional<double> toNumber(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        const char* b = s.c_str();
        char* e = nullptr;
        // strtod skips leading blanks and stops at the first character it cannot use; e marks that
        // spot, and e equal to b means no number was read.
        double d = std::strtod(b, &e);
        if (e == b) return std::nullopt;
        while (*e == ' ' || *e == '\t' || *e == '\n' || *e == '\r') ++e;
        // Only trailing blanks may follow: "12 " is 12, while "12abc" is refused. "1e999"
        // overflows to infinity and is refused too.
        if (*e != '\0' || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

double num(const json& v, double def) { return toNumber(v).value_or(def); }

int64_t integer(const json& v, int64_t def) {
    auto d = toNumber(v);
    if (!d) return def;
    // The limit lies just inside the int64 range of about 9.223e18, beyond which the cast would be
    // undefined.
    if (*d >= 9.2e18 || *d <= -9.2e18) return def;
    return static_cast<int64_t>(*d);
}

std::string text(const json& v, std::string_view def) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) return numText(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return std::string(def);
}

bool sameText(const json& a, const json& b) {
    // Null equals only null. Without this check it would read as the default empty text and match
    // "".
    if (a.is_null() || b.is_null()) return a.is_null() && b.is_null();
    return text(a) == text(b);
}

const json& list(const json& v) {
    if (v.is_array()) return v;
    return emptyList();
}

size_t size(const json& v) { return v.is_array() ? v.size() : 0; }

bool isTrue(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    auto d = toNumber(v);
    // Text goes through toNumber, so "1" counts as true but the word "true" does not.
    return d && *d == 1;
}

}  // namespace loose

std::string numText(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Whole values below 1e15 print all their digits, where "%.14g" could round or switch to an
    // exponent. 12.0 gives "12", and 0.1 + 0.2 gives "0.3".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}
