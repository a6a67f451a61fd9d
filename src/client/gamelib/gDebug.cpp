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

constexpr std::string_view kSecretKeys[] = {"passWord", "pwd", "session", "firstPwd", "secondPwd", "token"};
constexpr std::string_view kStars = "******";
// Source names are shortened from the source folder on.
constexpr std::string_view kSourceMarker = "/src";

bool wordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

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

std::string GDebug::mask(std::string_view line) {
    std::string out(line);
    for (std::string_view key : kSecretKeys) {
        size_t from = 0;
        while (true) {
            size_t at = out.find(key, from);
            if (at == std::string::npos) break;
            size_t i = at + key.size();
            from = i;
            if ((at > 0 && wordChar(out[at - 1])) || (i < out.size() && wordChar(out[i]))) continue;
            // The separator: a JSON key's closing quote and colon, "=", ":" or blanks.
            bool separated = false;
            if (i < out.size() && (out[i] == '"' || out[i] == '\'')) ++i;
            while (i < out.size() && (out[i] == ' ' || out[i] == '\t')) {
                ++i;
                separated = true;
            }
            if (i < out.size() && (out[i] == ':' || out[i] == '=')) {
                ++i;
                separated = true;
                while (i < out.size() && (out[i] == ' ' || out[i] == '\t')) ++i;
            }
            if (!separated || i >= out.size()) continue;
            size_t start = i, end = i;
            if (out[i] == '"' || out[i] == '\'') {
                const char q = out[i];
                start = end = i + 1;
                while (end < out.size() && out[end] != q) end += out[end] == '\\' && end + 1 < out.size() ? 2 : 1;
                if (end > out.size()) end = out.size();
            } else {
                while (end < out.size() && !std::isspace(static_cast<unsigned char>(out[end])) &&
                       out[end] != ',' && out[end] != '}' && out[end] != ']' && out[end] != '&' && out[end] != ';')
                    ++end;
            }
            if (end == start) continue;
            out.replace(start, end - start, kStars);
            from = start + kStars.size();
        }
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
                          "\n[" + now + "]\t" + scene + "\t" + what + "\n" + where + "\n");
    const bool offer = runtime_ && (runtime_->data.isOperation == 1 || runtime_->data.isTestAccount == 1);
    if (!offer || !hooks.confirm) return;
    hooks.confirm("异常出现，是否提交错误信息？", [this] {
        if (!hooks.upload) return;
        hooks.upload(kOutputFile, {});
        hooks.upload(kErrorFile, [this] { cleanError(); });
    });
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
