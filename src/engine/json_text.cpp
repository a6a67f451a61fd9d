/*
 * Writes JSON text in which whole-valued doubles appear as integers. text() first searches the
 * value with hasWholeDouble() and dumps it directly if none is found; otherwise whole() copies it
 * and rewrite() changes the copy, so the caller's value stays as it was. The templates serve both
 * the sorted and the ordered JSON type.
 */
#include "engine/json_text.hpp"

#include <cmath>

namespace engine {

namespace {

// Doubles at or beyond 2^63 do not fit an integer and keep their own form.
constexpr double kIntegerLimit = 9223372036854775808.0;

// The strict limit keeps the cast in rewrite() within int64 range. 3.0 passes; 2.5, NaN and
// infinity do not.
bool isWholeDouble(double d) { return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < kIntegerLimit; }

template <class J>
bool hasWholeDouble(const J& v) {
    // Integers already stored as such are not floats and fall through to false.
    if (v.is_number_float()) return isWholeDouble(v.template get<double>());
    if (v.is_structured()) {
        for (const auto& item : v)
            if (hasWholeDouble(item)) return true;
    }
    return false;
}

template <class J>
void rewrite(J& v) {
    if (v.is_number_float()) {
        const double d = v.template get<double>();
        if (isWholeDouble(d)) v = static_cast<std::int64_t>(d);
    } else if (v.is_structured()) {
        // Recurses by reference, so nested arrays and objects change in place.
        for (auto& item : v) rewrite(item);
    }
}

template <class J>
J whole(const J& v) {
    J copy = v;
    rewrite(copy);
    return copy;
}

template <class J>
std::string text(const J& v, int indent) {
    // Most texts carry no whole double: write them without a copy.
    if (!hasWholeDouble(v)) return v.dump(indent, ' ', false, J::error_handler_t::replace);
    return whole(v).dump(indent, ' ', false, J::error_handler_t::replace);
}

}  // namespace

std::string jsonText(const nlohmann::json& v, int indent) { return text(v, indent); }
std::string jsonText(const nlohmann::ordered_json& v, int indent) { return text(v, indent); }
nlohmann::json wholeNumbers(const nlohmann::json& v) { return whole(v); }
nlohmann::ordered_json wholeNumbers(const nlohmann::ordered_json& v) { return whole(v); }

}  // namespace engine
