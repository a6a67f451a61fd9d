#include "client/util/tablelib.hpp"

#include "client/util/loose.hpp"

namespace tablelib {

json copy(const json& list, std::optional<size_t> first, std::optional<size_t> last) {
    json out = json::array();
    if (!list.is_array()) return out;
    size_t a = first.value_or(1), b = last.value_or(list.size());
    if (a < 1) a = 1;
    for (size_t i = a; i <= b && i <= list.size(); ++i)
        if (!list[i - 1].is_null()) out.push_back(list[i - 1]);
    return out;
}

std::vector<engine::DisplayObject*> find(const engine::Group& group,
                                         const std::function<bool(engine::DisplayObject&)>& test) {
    std::vector<engine::DisplayObject*> out;
    const auto& kids = group.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (*it && test && test(**it)) out.push_back(it->get());
    return out;
}

std::vector<json> find(const json& table, const std::function<bool(const json&)>& test) {
    std::vector<json> out;
    if (!table.is_array() && !table.is_object()) return out;
    for (const auto& v : table)
        if (test && test(v)) out.push_back(v);
    return out;
}

std::optional<size_t> indexOf(const engine::Group& group, const engine::DisplayObject* value) {
    const auto& kids = group.children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i].get() == value) return i + 1;
    return std::nullopt;
}

std::optional<size_t> indexOf(const json& list, const json& value) {
    if (!list.is_array()) return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i + 1;
    return std::nullopt;
}

json reverse(const json& list) {
    json out = json::array();
    if (!list.is_array()) return out;
    for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(*it);
    return out;
}

json switchKeyValue(const json& table) {
    json out = json::object();
    if (table.is_object()) {
        for (auto it = table.begin(); it != table.end(); ++it) out[loose::text(it.value())] = it.key();
    } else if (table.is_array()) {
        for (size_t i = 0; i < table.size(); ++i) out[loose::text(table[i])] = i + 1;
    }
    return out;
}

json combineArray(std::initializer_list<json> lists) {
    json out = json::array();
    for (const json& l : lists)
        if (l.is_array())
            for (const auto& v : l) out.push_back(v);
    return out;
}

void bubbleSort(json& list, const std::function<bool(const json&, const json&)>& test) {
    if (!list.is_array() || !test) return;
    for (size_t i = list.size(); i >= 2; --i)
        for (size_t j = i - 1; j >= 1; --j)
            if (test(list[i - 1], list[j - 1])) std::swap(list[i - 1], list[j - 1]);
}

std::vector<json> getKey(const json& table) {
    std::vector<json> out;
    if (table.is_object()) {
        for (auto it = table.begin(); it != table.end(); ++it) out.emplace_back(it.key());
    } else if (table.is_array()) {
        for (size_t i = 0; i < table.size(); ++i) out.emplace_back(i + 1);
    }
    return out;
}

}  // namespace tablelib
