/*
 * Keeps configuration records by id as JSON text with their version beside it, and converts the
 * whole set to and from one text file. put serialises a record and record() parses it again on
 * request, so versions can be compared and summed without parsing. put, erase and clear raise the
 * changed flag when they touch the records. fileText and fromFileText must agree on the header and
 * the line layout.
 */
#include "client/data/configCache.hpp"

#include <charconv>
#include <cmath>

#include "client/util/loose.hpp"
#include "engine/json_text.hpp"

namespace client {

namespace {
constexpr std::string_view kHeader = "configCache 1\n";
}  // namespace

// The pointer leads into records_, so it must not be kept past an erase or clear.
const ConfigCache::Record* ConfigCache::find(const std::string& id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

std::optional<double> ConfigCache::version(const std::string& id) const {
    const Record* r = find(id);
    if (!r) return std::nullopt;
    return r->version;
}

// An existing record of the same id is replaced, and changed is set even if the content is equal.
void ConfigCache::put(const std::string& id, const json& record) {
    Record r;
    r.version = loose::numAt(record, 2);
    r.text = engine::jsonText(record);
    records_[id] = std::move(r);
    changed = true;
}

bool ConfigCache::erase(const std::string& id) {
    if (records_.erase(id) == 0) return false;
    changed = true;
    return true;
}

void ConfigCache::clear() {
    if (records_.empty()) return;
    records_.clear();
    changed = true;
}

double ConfigCache::versionSum() const {
    double sum = 0;
    for (const auto& [id, r] : records_) sum += r.version;
    return sum;
}

ConfigCache::json ConfigCache::record(const std::string& id) const {
    const Record* r = find(id);
    if (!r) return nullptr;
    // With exceptions turned off, text that is not valid JSON gives a discarded value instead of a
    // throw.
    return json::parse(r->text, nullptr, false);
}

// A line: the id as a JSON string, a tab, the version, a tab, the record's text.
std::string ConfigCache::fileText() const {
    size_t total = kHeader.size();
    for (const auto& [id, r] : records_) total += id.size() + r.text.size() + 40;
    std::string out;
    out.reserve(total);
    out += kHeader;
    char num[64];
    for (const auto& [id, r] : records_) {
        // Writing the id as JSON escapes tabs and newlines inside it, which would otherwise read
        // as separators.
        out += engine::jsonText(json(id));
        out += '\t';
        // to_chars without a precision writes the shortest text that from_chars reads back as the
        // same double.
        auto [end, ec] = std::to_chars(num, num + sizeof num, r.version);
        out.append(num, ec == std::errc() ? end : num);
        out += '\t';
        out += r.text;
        out += '\n';
    }
    return out;
}

// One bad line rejects the whole text. The header alone gives an empty cache.
std::optional<ConfigCache> ConfigCache::fromFileText(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    ConfigCache c;
    size_t pos = kHeader.size();
    while (pos < text.size()) {
        const size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) return std::nullopt;
        const json id = json::parse(line.substr(0, t1), nullptr, false);
        if (!id.is_string()) return std::nullopt;
        const std::string_view v = line.substr(t1 + 1, t2 - t1 - 1);
        Record r;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), r.version);
        // from_chars also accepts "inf" and "nan"; these are refused because one of them would
        // spoil versionSum.
        if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(r.version)) return std::nullopt;
        // The record's text is taken over unparsed, tabs included, so a damaged record shows only
        // when record() parses it.
        r.text.assign(line.substr(t2 + 1));
        c.records_[id.get<std::string>()] = std::move(r);
    }
    return c;
}

}  // namespace client
