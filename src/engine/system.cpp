// System information and actions on a Linux desktop.
#include "engine/system.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "engine/crypto.hpp"
#include "engine/files.hpp"

// POSIX leaves this declaration to the program; openURL needs it to hand its own environment to
// the program it launches.
extern char** environ;

namespace engine {
namespace {

std::string trim(std::string s) {
    // The character functions are defined only for unsigned char values and EOF, so a negative
    // char must be converted first.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Accepts 32 hex digits of which at least one is not 0, so an id file filled with zeros is passed
// over.
bool isHexId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
               return std::isxdigit(c) != 0;
           }) && s.find_first_not_of('0') != std::string::npos;
}

}  // namespace

System::System(SystemOptions o) : options(std::move(o)) {}

// Collects launched programs that have finished; WNOHANG means that one still running does not
// hold up the shutdown.
System::~System() { poll(); }

// The first usable machine id file decides, and the stored file is read only when none is usable.
// The answer is cached, so it cannot change within a run even when the files do.
const std::string& System::deviceId() {
    if (deviceId_) return *deviceId_;
    for (const auto& file : options.machineIdFiles) {
        auto content = files::readFile(file);
        if (!content) continue;
        std::string id = trim(*content);
        // Lower case before hashing, so that the same id written in capitals gives the same device
        // id.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!isHexId(id)) continue;
        // Application-specific: the machine id itself stays private (machine-id(5)).
        std::string mac = crypto::hmacSha256("engine device id/" + options.appName, id);
        deviceId_ = crypto::hexEncode(mac).substr(0, 32);
        return *deviceId_;
    }
    const std::string stored = options.documentsDir + "/.device_id";
    if (auto content = files::readFile(stored)) {
        std::string id = trim(*content);
        if (isHexId(id)) {
            deviceId_ = id;
            return *deviceId_;
        }
    }
    std::string id = crypto::hexEncode(crypto::randomBytes(16));
    if (id.size() != 32) id = std::string(31, '0') + "1";  // the generator failed: still an id
    Paths p;
    p.documents = options.documentsDir;
    // The folder may not exist yet on a first run, so it is made before the write. The id is kept
    // in memory whatever becomes of the file.
    files::mkdirs(p, "", BaseDir::Documents);
    files::writeFileAtomic(stored, id + "\n");
    deviceId_ = id;
    return *deviceId_;
}

std::string System::platformVersion() const {
    struct utsname u {};
    if (::uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

bool System::isWebURL(const std::string& url) {
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    size_t prefix = 0;
    if (lower.rfind("https://", 0) == 0) prefix = 8;
    else if (lower.rfind("http://", 0) == 0) prefix = 7;
    else return false;
    if (url.size() <= prefix) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool System::openURL(const std::string& url) {
    poll();
    if (!isWebURL(url)) return false;
    // Recorded before the launch option is looked at, so addresses are noted even when nothing is
    // started.
    opened_.push_back(url);
    if (!options.launchUrls) return true;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string arg = url;
    // The argument array wants writable strings, hence the copies. The address is passed as one
    // argument without a shell, so characters such as & or ; have no special meaning on the way.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    children_.push_back(pid);
    // True means that the program was started; how it ended is not looked at. Its pid stays listed
    // until poll collects it, otherwise it would remain as a zombie.
    return true;
}

void System::poll() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) {
                                       int status = 0;
                                       pid_t r = ::waitpid(pid, &status, WNOHANG);
                                       // A result of 0 means still running and keeps the pid; an
                                       // error means there is no such child to wait for, so it is
                                       // dropped too.
                                       return r == pid || r < 0;
                                   }),
                    children_.end());
}

void System::requestExit() {
    // Set before the callback, so that a handler already finds the request in place.
    exitRequested_ = true;
    if (onExitRequest) onExitRequest();
}

// SDL's clipboard calls need the video subsystem; without it text stays inside the program.
bool System::sdlClipboard() const { return useSdl_ && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void System::copy(const std::string& text) {
    if (sdlClipboard() && SDL_SetClipboardText(text.c_str()) == 0) return;
    pasteboard_ = text;
}

std::optional<std::string> System::paste() const {
    if (sdlClipboard()) {
        if (SDL_HasClipboardText()) {
            char* t = SDL_GetClipboardText();
            if (t) {
                std::string s = t;
                // SDL allocated the text, so it goes back through SDL_free once it has been
                // copied.
                SDL_free(t);
                return s;
            }
        }
        return std::nullopt;
    }
    return pasteboard_;
}

}  // namespace engine
