#include "client/data/configTable.hpp"

#include <algorithm>

#include "client/util/loose.hpp"

namespace client::cfg {

namespace {

void orderByName(Layout& l) {
    l.byName.clear();
    for (size_t k = 0; k < l.fields.size(); ++k) {
        auto it = std::find_if(l.byName.begin(), l.byName.end(),
                               [&](const auto& e) { return e.first == l.fields[k].name; });
        if (it != l.byName.end())
            it->second = k;  // of two equal names the later column stays
        else
            l.byName.emplace_back(l.fields[k].name, k);
    }
    std::sort(l.byName.begin(), l.byName.end());
}

// Parses "a,b,c{d,e},f" from pos; stops at a closing brace or the end.
std::vector<Field> parseFields(std::string_view s, size_t& pos) {
    std::vector<Field> out;
    std::string name;
    auto flush = [&] {
        if (!name.empty()) out.push_back(Field{name, nullptr});
        name.clear();
    };
    while (pos < s.size()) {
        char c = s[pos];
        if (c == ',') {
            flush();
            ++pos;
        } else if (c == '{') {
            ++pos;
            auto nested = std::make_shared<Layout>();
            nested->name = name;
            nested->hasFields = true;
            nested->fields = parseFields(s, pos);
            orderByName(*nested);
            if (pos < s.size() && s[pos] == '}') ++pos;
            out.push_back(Field{name, nested});
            name.clear();
        } else if (c == '}') {
            break;
        } else {
            if (c != ' ') name += c;
            ++pos;
        }
    }
    flush();
    return out;
}

}  // namespace

std::shared_ptr<const Layout> Layout::parse(std::string name, std::string_view fieldList,
                                            size_t indexBy) {
    auto l = std::make_shared<Layout>();
    l->name = std::move(name);
    l->hasFields = true;
    l->indexBy = indexBy;
    size_t pos = 0;
    l->fields = parseFields(fieldList, pos);
    orderByName(*l);
    return l;
}

std::shared_ptr<const Layout> Layout::rawEntry(std::string name, size_t indexBy) {
    auto l = std::make_shared<Layout>();
    l->name = std::move(name);
    l->indexBy = indexBy;
    return l;
}

json mapRow(const Layout& entry, const json& row) {
    if (!entry.hasFields) return row;
    json rec = json::object();
    auto& obj = rec.get_ref<json::object_t&>();
    for (const auto& [fieldName, k] : entry.byName) {
        const Field& f = entry.fields[k];
        const json& v = loose::at(row, k + 1);
        if (f.nested)
            obj.emplace_hint(obj.end(), fieldName, mapKeyValue(*f.nested, v));
        else
            obj.emplace_hint(obj.end(), fieldName, v);
    }
    return rec;
}

json mapKeyValue(const Layout& entry, const json& rows) {
    auto keyOf = [&](const json& row, std::string& key) {
        const json& k = loose::at(row, entry.indexBy);
        if (k.is_null()) return false;
        key = loose::text(k);
        return true;
    };
    if (rows.is_array()) {
        if (entry.indexBy == 0) {
            json out = json::array();
            out.get_ref<json::array_t&>().reserve(rows.size());
            for (const json& row : rows) out.push_back(mapRow(entry, row));
            return out;
        }
        json out = json::object();
        std::string key;
        for (const json& row : rows)
            if (keyOf(row, key)) out[key] = mapRow(entry, row);
        return out;
    }
    if (rows.is_object()) {
        json out = json::object();
        std::string key;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            key = it.key();
            if (entry.indexBy > 0 && !keyOf(it.value(), key)) continue;
            out[key] = mapRow(entry, it.value());
        }
        return out;
    }
    return json::array();
}

}  // namespace client::cfg
