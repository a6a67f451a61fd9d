#pragma once
// tablelib: copying, sorting and combining tables. Lists are std::vector
// (1-based positions in the arguments, as the game data counts) or JSON lists; tables are
// JSON objects or std::map.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display.hpp"

namespace tablelib {

using json = nlohmann::json;

// Elements from position first (1 when absent) to last (the length when absent), in
// order. For JSON lists absent (null) elements are skipped, so the later ones close up.
template <class T>
std::vector<T> copy(const std::vector<T>& list, std::optional<size_t> first = std::nullopt,
                    std::optional<size_t> last = std::nullopt) {
    std::vector<T> out;
    size_t a = first.value_or(1), b = last.value_or(list.size());
    if (a < 1) a = 1;
    for (size_t i = a; i <= b && i <= list.size(); ++i) out.push_back(list[i - 1]);
    return out;
}
json copy(const json& list, std::optional<size_t> first = std::nullopt, std::optional<size_t> last = std::nullopt);

// One level copy; a JSON value is a value, so both are whole copies.
inline json clone(const json& table) { return table; }
// A recursive copy (JSON values copy deeply).
inline json deepclone(const json& table) { return table; }

// For a display group: its children, from the last to the first, for which the test is
// true. For a table: its values for which the test is true (lists in order, objects in
// key order: "no particular order").
std::vector<engine::DisplayObject*> find(const engine::Group& group,
                                         const std::function<bool(engine::DisplayObject&)>& test);
std::vector<json> find(const json& table, const std::function<bool(const json&)>& test);

// The first 1-based position holding the value; nothing when absent.
std::optional<size_t> indexOf(const engine::Group& group, const engine::DisplayObject* value);
std::optional<size_t> indexOf(const json& list, const json& value);
template <class T>
std::optional<size_t> indexOf(const std::vector<T>& list, const T& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i + 1;
    return std::nullopt;
}

template <class T>
std::vector<T> reverse(const std::vector<T>& list) {
    return std::vector<T>(list.rbegin(), list.rend());
}
json reverse(const json& list);

// A new table from each value to its key; of equal values the key visited last remains.
template <class K, class V>
std::map<V, K> switchKeyValue(const std::map<K, V>& table) {
    std::map<V, K> out;
    for (const auto& [k, v] : table) out[v] = k;
    return out;
}
// JSON: an object (or a list, keyed "1".."n") to an object keyed by the values as text.
json switchKeyValue(const json& table);

// The elements of all lists, list after list.
template <class T, class... L>
std::vector<T> combineArray(const std::vector<T>& first, const L&... rest) {
    std::vector<T> out(first);
    (out.insert(out.end(), rest.begin(), rest.end()), ...);
    return out;
}
json combineArray(std::initializer_list<json> lists);

// In place: for i from the length down to 2, for j from i - 1 down to 1, the elements at
// i and j are exchanged when test(element i, element j) is true.
template <class T, class Test>
void bubbleSort(std::vector<T>& list, Test test) {
    for (size_t i = list.size(); i >= 2; --i)
        for (size_t j = i - 1; j >= 1; --j)
            if (test(list[i - 1], list[j - 1])) std::swap(list[i - 1], list[j - 1]);
}
void bubbleSort(json& list, const std::function<bool(const json&, const json&)>& test);

// The keys of a table (JSON object keys; a list gives 1..n).
std::vector<json> getKey(const json& table);
template <class K, class V>
std::vector<K> getKey(const std::map<K, V>& table) {
    std::vector<K> out;
    for (const auto& kv : table) out.push_back(kv.first);
    return out;
}

}  // namespace tablelib
