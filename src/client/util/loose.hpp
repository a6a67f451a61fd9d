#pragma once
// Reading loose server data. Replies and configuration rows are positional and loosely
// typed: numbers may come as numeric text, lists may be absent or short, ids are often
// compared as text. Every mapper reads through these helpers; absent means the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace loose {

using json = nlohmann::json;

// The element at a 1-based position of a list, or null when absent.
const json& at(const json& list, size_t index1);
// A member of an object, or null when absent or when v is not an object.
const json& get(const json& obj, std::string_view key);

// Reads as a number: numbers, numeric text ("12", " 3.5"), booleans as 0/1.
std::optional<double> toNumber(const json& v);
double num(const json& v, double def = 0);
int64_t integer(const json& v, int64_t def = 0);  // truncated toward zero
inline double num(const json& obj, std::string_view key, double def) { return num(get(obj, key), def); }
inline double numAt(const json& list, size_t index1, double def = 0) { return num(at(list, index1), def); }
inline int64_t intAt(const json& list, size_t index1, int64_t def = 0) { return integer(at(list, index1), def); }

// Reads as text: texts as they are, numbers written by the number-text rule.
std::string text(const json& v, std::string_view def = "");
inline std::string textAt(const json& list, size_t index1, std::string_view def = "") { return text(at(list, index1), def); }
inline std::string str(const json& obj, std::string_view key, std::string_view def = "") { return text(get(obj, key), def); }

// Compared as text: 12, "12" and 12.0 are the same id.
bool sameText(const json& a, const json& b);

// A list, or an empty list when absent or not a list. Objects keyed "1".."n" also count.
const json& list(const json& v);
size_t size(const json& v);  // count of a list; 0 when absent

bool isTrue(const json& v);  // 1, "1", true

}  // namespace loose

// Numbers joined into texts: whole numbers without ".0", others as "%.14g".
std::string numText(double v);
