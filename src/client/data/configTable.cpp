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

namespace client::cfg {

namespace {

// mapRow for a row that is let go afterwards: its values are moved, not copied.
json mapRowTaking(const Layout& entry, json&& row) {
    if (!entry.hasFields) return std::move(row);
    if (!row.is_array()) return mapRow(entry, row);
    json rec = json::object();
    auto& obj = rec.get_ref<json::object_t&>();
    const size_t n = row.size();
    for (const auto& [fieldName, k] : entry.byName) {
        const Field& f = entry.fields[k];
        json v = k < n ? std::move(row[k]) : json();
        if (f.nested)
            obj.emplace_hint(obj.end(), fieldName, mapKeyValue(*f.nested, v));
        else
            obj.emplace_hint(obj.end(), fieldName, std::move(v));
    }
    return rec;
}

// Reads a record [id, version, rows]: the rows one at a time, each mapped and let go as
// soon as it is complete; whatever else the record holds is passed over.
// Depth 1 is inside the record, 2 inside its rows, 3 and more inside a row.
class RecordReader : public nlohmann::json_sax<json> {
public:
    explicit RecordReader(const Layout& entry) : entry_(entry) {}

    bool null() override { return value(json()); }
    bool boolean(bool v) override { return value(json(v)); }
    bool number_integer(number_integer_t v) override { return value(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return value(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return value(json(v)); }
    bool string(string_t& v) override { return value(json(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (skipping_) return true;
        if (depth_ == 2)
            rowKey_ = std::move(k);
        else
            keys_.push_back(std::move(k));
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool wasRecord() const { return isRecord_; }
    // The mapped table: an empty list when the record had no rows.
    json take() { return outStarted_ ? std::move(out_) : json::array(); }

private:
    bool open(json container) {
        if (++depth_ > kMaxRecordDepth) return false;
        if (depth_ == 1) {
            isRecord_ = container.is_array();
            return isRecord_;
        }
        if (skipping_) return true;
        if (depth_ == 2) {
            if (index_++ != 2) {
                skipping_ = true;
                skipDepth_ = 2;
                return true;
            }
            rowsAreMap_ = container.is_object();
            outStarted_ = true;
            out_ = rowsAreMap_ || entry_.indexBy > 0 ? json::object() : json::array();
            return true;
        }
        stack_.push_back(std::move(container));
        return true;
    }
    bool close() {
        const int d = depth_--;
        if (d <= 2) {
            if (d == skipDepth_) skipping_ = false;
            return true;
        }
        if (skipping_) return true;
        json done = std::move(stack_.back());
        stack_.pop_back();
        return value(std::move(done));
    }
    bool value(json v) {
        if (depth_ == 0) return false;  // a bare value is no record
        if (depth_ == 1) {
            ++index_;  // the id, the version, or what follows the rows
            return true;
        }
        if (skipping_) return true;
        if (stack_.empty()) {
            addRow(std::move(v));
            return true;
        }
        json& top = stack_.back();
        if (top.is_array()) {
            top.get_ref<json::array_t&>().push_back(std::move(v));
        } else if (!keys_.empty()) {
            top[keys_.back()] = std::move(v);
            keys_.pop_back();
        }
        return true;
    }
    void addRow(json row) {
        std::string k;
        if (rowsAreMap_) {
            k = std::move(rowKey_);
            if (entry_.indexBy > 0 && !keyOf(row, k)) return;
            out_[k] = mapRowTaking(entry_, std::move(row));
        } else if (entry_.indexBy == 0) {
            out_.get_ref<json::array_t&>().push_back(mapRowTaking(entry_, std::move(row)));
        } else if (keyOf(row, k)) {
            out_[k] = mapRowTaking(entry_, std::move(row));
        }
    }
    bool keyOf(const json& row, std::string& key) const {
        const json& k = loose::at(row, entry_.indexBy);
        if (k.is_null()) return false;
        key = loose::text(k);
        return true;
    }

    const Layout& entry_;
    int depth_ = 0;
    int index_ = 0;  // position within the record, from 0
    bool isRecord_ = false;
    bool rowsAreMap_ = false, outStarted_ = false;
    bool skipping_ = false;
    int skipDepth_ = 0;
    std::vector<json> stack_;        // open containers of the row being read
    std::vector<std::string> keys_;  // pending keys of the open objects
    std::string rowKey_;
    json out_;
};

}  // namespace

std::optional<json> mapRecordText(const Layout& entry, std::string_view text) {
    RecordReader reader(entry);
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
    if (!ok || !reader.wasRecord()) return std::nullopt;
    return reader.take();
}

}  // namespace client::cfg
