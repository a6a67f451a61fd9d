#include "client/gamelib/gDebug.hpp"

#include <malloc.h>

#include <cctype>
#include <ctime>
#include <memory>

#include "client/data/runtimeData.hpp"
#include "client/tools/common.hpp"
#include "client/util/loose.hpp"
#include "engine/files.hpp"
#include "client/util/slots.hpp"

namespace client {

bool GDebug::Hooks::complete(std::vector<std::string>& missing) const {
    return slots::complete(missing, "upload", upload, "confirm", confirm);
}

namespace {

// Compared in any letter case. A body holding a password is never printed at all.
constexpr std::string_view kPasswordKeys[] = {"passWord", "pwd", "firstPwd", "secondPwd"};
constexpr std::string_view kSecretKeys[] = {"passWord", "pwd", "firstPwd", "secondPwd", "sessionId", "session", "token"};
constexpr std::string_view kStars = "******";
// Source names are shortened from the source folder on.
constexpr std::string_view kSourceMarker = "/src";

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// "%" and two hex digits equal to hex, in any letter case.
bool percentIs(const std::string& s, size_t i, std::string_view hex) {
    return i + 2 < s.size() && s[i] == '%' && sameLetters(std::string_view(s).substr(i + 1, 2), hex);
}

size_t skipBlanks(const std::string& s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return i;
}

// The length of the secret key that starts at i as a whole word (a "%xx" before it counts
// as a boundary: URL-encoded text), or 0.
size_t secretKeyAt(const std::string& s, size_t i) {
    const bool boundary = i == 0 || !wordChar(s[i - 1]) ||
                          (i >= 3 && s[i - 3] == '%' && std::isxdigit(static_cast<unsigned char>(s[i - 2])) &&
                           std::isxdigit(static_cast<unsigned char>(s[i - 1])));
    if (!boundary) return 0;
    for (std::string_view k : kSecretKeys) {
        if (i + k.size() > s.size() || !sameLetters(std::string_view(s).substr(i, k.size()), k)) continue;
        if (i + k.size() < s.size() && wordChar(s[i + k.size()])) continue;
        return k.size();
    }
    return 0;
}

// Where an unquoted value ends, by the separator that came before it.
bool valueEnds(const std::string& s, size_t i, char sep) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == '&' || c == ';' || c == ',') return true;
    if (sep == '%') return c == '%' && (percentIs(s, i, "2C") || percentIs(s, i, "7D") || percentIs(s, i, "5D") ||
                                        percentIs(s, i, "26"));
    if (sep == ':') return c == '}' || c == ']' || c == '"' || c == '\'' || c == '\\';
    return c == '"' || c == '\'';
}

// One character of a line, a "%xx" taken as the character it stands for when url is set.
struct LineChar {
    char c = 0;
    size_t width = 1;
};

LineChar charAt(const std::string& s, size_t i, bool url) {
    if (url && i + 2 < s.size() && s[i] == '%' && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
        return {static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)), 3};
    return {s[i], 1};
}

// Where an object or list value that opens at i ends (just past its closing bracket). Its
// strings are quoted as the key was: by quote, after `level` backslashes in a JSON text
// inside a JSON text (1, 3, 7 ...). A quote with fewer backslashes ends the text around
// the value, and the value with it; a value cut off runs to the line's end.
size_t bracketValueEnd(const std::string& s, size_t i, bool url, char quote, size_t level) {
    int depth = 0;
    bool inString = false;
    size_t run = 0, runStart = i;
    while (i < s.size()) {
        const LineChar ch = charAt(s, i, url);
        if (ch.c == '\\') {
            if (run++ == 0) runStart = i;
            i += ch.width;
            continue;
        }
        if (run == 0) runStart = i;
        if (ch.c == quote) {
            if (run < level) return runStart;
            // An even count of escaped backslashes before it: the quote opens or closes a string.
            if ((run - level) / (level + 1) % 2 == 0) inString = !inString;
        } else if (!inString && (ch.c == '{' || ch.c == '[')) {
            ++depth;
        } else if (!inString && (ch.c == '}' || ch.c == ']')) {
            if (--depth <= 0) return i + ch.width;
        }
        run = 0;
        i += ch.width;
    }
    return s.size();
}

std::string systemNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

double heapKB() {
    struct mallinfo2 mi = mallinfo2();
    return static_cast<double>(mi.uordblks / 1024);
}

}  // namespace

GDebug::GDebug(engine::Engine& e, const RuntimeData* runtime) : e_(e), runtime_(runtime) {
    engine::files::write(e_.paths, kOutputFile, engine::BaseDir::Documents, "");
    previousHandler_ = e_.log.onHandlerError;
    e_.log.onHandlerError = [this](const std::string& where, const std::string& what) { captureError(where, what); };
}

GDebug::~GDebug() {
    e_.log.onHandlerError = previousHandler_;
    for (int id : frameListeners_) e_.loop.removeFrameListener(id);
    if (tweenTimer_) {
        e_.timers.cancel(tweenTimer_);
        e_.transitions.onStarted = nullptr;
    }
}

bool GDebug::enabled() const { return runtime_ && runtime_->data.canPrint == 1; }

std::string GDebug::shortSource(std::string_view file) {
    auto pos = file.find(kSourceMarker);
    if (pos == std::string_view::npos) return std::string(file);
    pos += kSourceMarker.size() + 1;
    return pos >= file.size() ? std::string() : std::string(file.substr(pos));
}

std::string GDebug::prefix(const CallSite& where) {
    return shortSource(where.file ? where.file : "") + "   " + std::to_string(where.line) + " >>>  ";
}

bool GDebug::isSecretKey(std::string_view key) {
    for (std::string_view k : kSecretKeys)
        if (sameLetters(key, k)) return true;
    return false;
}

bool GDebug::isPasswordKey(std::string_view key) {
    for (std::string_view k : kPasswordKeys)
        if (sameLetters(key, k)) return true;
    return false;
}

nlohmann::json GDebug::maskValues(const nlohmann::json& v) {
    if (v.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = v.begin(); it != v.end(); ++it)
            out[it.key()] = isSecretKey(it.key()) ? nlohmann::json(std::string(kStars)) : maskValues(*it);
        return out;
    }
    if (v.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) out.push_back(maskValues(e));
        return out;
    }
    if (v.is_string()) {
        // JSON inside a text.
        const std::string& text = v.get_ref<const std::string&>();
        std::string masked = mask(text);
        if (masked != text) return masked;
    }
    return v;
}

std::string GDebug::maskLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        out += mask(text.substr(at, stop - at));
        if (end == std::string_view::npos) break;
        out += '\n';
        at = end + 1;
    }
    return out;
}

std::string GDebug::mask(std::string_view line) {
    std::string out(line);
    size_t at = 0;
    while (at < out.size()) {
        const size_t keyLen = secretKeyAt(out, at);
        if (keyLen == 0) {
            ++at;
            continue;
        }
        size_t i = at + keyLen;
        const size_t keyEnd = i;
        at = i;
        // The key's closing quote: plain, escaped once or more, or URL-encoded.
        while (i < out.size()) {
            if (out[i] == '"' || out[i] == '\'' || out[i] == '\\') {
                ++i;
            } else if (percentIs(out, i, "22")) {
                i += 3;
            } else {
                break;
            }
        }
        const size_t afterKey = i;
        i = skipBlanks(out, i);
        // The separator: ":" or "=", also URL-encoded; blanks alone separate a printed key
        // and value.
        char sep = 0;
        if (i < out.size() && (out[i] == ':' || out[i] == '=')) {
            sep = out[i];
            ++i;
        } else if (percentIs(out, i, "3A") || percentIs(out, i, "3D")) {
            sep = '%';
            i += 3;
        } else if (i > afterKey) {
            sep = ':';
        } else {
            continue;
        }
        i = skipBlanks(out, i);
        if (i >= out.size()) continue;
        const bool url = sep == '%';
        const LineChar first = charAt(out, i, url);
        if (first.c == '{' || first.c == '[') {
            // An object or list goes whole; in its place a text quoted as the key was, so
            // that JSON stays JSON.
            const std::string keyQuote = out.substr(keyEnd, afterKey - keyEnd);
            size_t level = 0;
            char quote = '"';
            for (size_t k = 0; k < keyQuote.size();) {
                const LineChar ch = charAt(keyQuote, k, true);
                if (ch.c == '\\') ++level;
                if (ch.c == '"' || ch.c == '\'') quote = ch.c;
                k += ch.width;
            }
            const size_t end = bracketValueEnd(out, i, url, quote, level);
            const std::string stars = keyQuote + std::string(kStars) + keyQuote;
            out.replace(i, end - i, stars);
            at = i + stars.size();
            continue;
        }
        size_t start = i, end = i;
        // A quoted value ends at the same quote: '"' (escapes skipped), '\"' ... or "%22".
        size_t q = i;
        while (q < out.size() && out[q] == '\\') ++q;
        if (q < out.size() && (out[q] == '"' || out[q] == '\'')) {
            const std::string quote = out.substr(i, q - i + 1);
            start = q + 1;
            if (quote.size() == 1) {
                end = start;
                while (end < out.size() && out[end] != quote[0]) end += out[end] == '\\' && end + 1 < out.size() ? 2 : 1;
            } else {
                end = out.find(quote, start);
            }
        } else if (percentIs(out, i, "22")) {
            start = i + 3;
            end = out.find("%22", start);
        } else {
            while (end < out.size() && !valueEnds(out, end, sep)) ++end;
        }
        if (end == std::string::npos || end > out.size()) end = out.size();
        if (end <= start) continue;
        out.replace(start, end - start, kStars);
        at = start + kStars.size();
    }
    return out;
}

void GDebug::print(std::string_view line, CallSite where) {
    printArgs({std::string(line)}, where);
}

void GDebug::printArgs(const std::vector<Arg>& args, CallSite where) {
    if (!enabled()) return;
    const std::string head = prefix(where);
    std::string console = head, file = head + "\t";
    bool absentSeen = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) console += "\t";
        console += args[i] ? *args[i] : "nil";
        if (!args[i]) absentSeen = true;
        if (!absentSeen) file += *args[i] + "\t";
    }
    e_.log.line(mask(console));
    engine::files::append(e_.paths, kOutputFile, engine::BaseDir::Documents, mask(file) + "\n");
}

void GDebug::cleanError() { engine::files::write(e_.paths, kErrorFile, engine::BaseDir::Documents, ""); }

void GDebug::captureError(const std::string& where, const std::string& what) {
    const std::string now = hooks.nowText ? hooks.nowText() : systemNow();
    const std::string scene = e_.scenes ? e_.scenes->currentName() : std::string();
    engine::files::append(e_.paths, kErrorFile, engine::BaseDir::Documents,
                          "\n[" + now + "]\t" + scene + "\t" + mask(what) + "\n" + mask(where) + "\n");
    const bool offer = runtime_ && (runtime_->data.isOperation == 1 || runtime_->data.isTestAccount == 1);
    if (!offer || !hooks.confirm) return;
    hooks.confirm("异常出现，是否提交错误信息？", [this] {
        if (!hooks.upload) return;
        hooks.upload(kOutputFile, {});
        hooks.upload(kErrorFile, [this] { cleanError(); });
    });
}

void GDebug::debugTransitionTo() {
    if (tweenTimer_) return;
    e_.transitions.onStarted = [this](const engine::TransitionHandle& t) {
        const engine::StartedAt& at = t->startedAt;
        tweens_.push_back({t, shortSource(at.file ? at.file : ""), at.line, e_.scenes ? e_.scenes->currentName() : ""});
    };
    tweenTimer_ = e_.timers.performWithDelay(
        kTweenReportMs,
        [this](engine::TimerEvent&) {
            for (const std::string& l : tweenReport()) print(l);
        },
        0);
}

std::vector<std::string> GDebug::tweenReport() {
    // Completed and cancelled tweens leave the record here.
    std::erase_if(tweens_, [](const Tween& t) {
        auto r = t.record.lock();
        return !r || r->done;
    });
    std::vector<std::string> lines{std::string(kTweenRuleWidth, '=')};
    for (const Tween& t : tweens_) lines.push_back(t.source + "   " + std::to_string(t.line) + "   " + t.scene);
    return lines;
}

engine::GroupPtr GDebug::createSystemInfo() {
    auto group = engine::newGroup(e_.stage.get());
    group->name = "systemInfo";
    group->alpha = 0.7;
    std::shared_ptr<engine::Text> lines[3];
    const char* first[3] = {"内存:", "纹理:", "帧数:"};
    double y = 10;
    for (int i = 0; i < 3; ++i) {
        engine::TextOptions o;
        o.parent = group.get();
        o.text = first[i];
        o.font = common::kSystemFontBold;
        o.fontSize = 24;
        lines[i] = engine::newText(o);
        lines[i]->anchorX = lines[i]->anchorY = 0;
        lines[i]->x = 10;
        lines[i]->y = y;
        y += lines[i]->height();
    }
    std::weak_ptr<engine::Text> mem = lines[0], tex = lines[1], fps = lines[2];
    struct Count {
        int frames = 0;
        int64_t last = 0;
    };
    auto count = std::make_shared<Count>();
    count->last = e_.now();
    // Owned by the group: the lines stop updating when it is removed.
    frameListeners_.push_back(e_.loop.addFrameListener(group, [this, mem, tex, fps, count](int64_t now) {
        auto m = mem.lock(), t = tex.lock(), f = fps.lock();
        if (!m) return;
        m->setText("内存：" + numText(hooks.memoryKB ? hooks.memoryKB() : heapKB()));
        if (t) t->setText("纹理：" + numText((hooks.textureBytes ? hooks.textureBytes() : 0) / 1000000) + "   mb");
        ++count->frames;
        if (now - count->last > 1000) {
            if (f) f->setText("帧数：" + numText(count->frames));
            count->frames = 0;
            count->last = now;
        }
    }));
    return group;
}

}  // namespace client
