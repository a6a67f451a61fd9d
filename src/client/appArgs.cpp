/*
 * Turns the command line into an AppArgsResult and supplies the usage text. The argc/argv overload
 * drops the program name and hands over to the vector overload, which walks the arguments from
 * left to right and stops at the first error. A flag with a value passes two places: kValuedFlags
 * admits it, then the if-chain stores the value. On an error the args read so far stay filled in,
 * so ok() has to be checked before they are used.
 */
#include "client/appArgs.hpp"

#include <charconv>

namespace client {

namespace {

// A name listed here without a branch in parseAppArgs would be accepted and its value silently
// dropped; a branch without an entry here would never be reached.
constexpr const char* kValuedFlags[] = {"--time-ms",  "--documents", "--resources",  "--snapshot",
                                        "--dump",     "--line-url",  "--can-print",  "--is-our-sdk",
                                        "--test-net", "--test-pay",  "--platform"};

bool takesValue(const std::string& flag) {
    for (const char* k : kValuedFlags)
        if (flag == k) return true;
    return false;
}

// The whole text must be consumed: "500" gives 500, while "5s", "" and "-1" fail and leave *out
// untouched. A number too large for int64_t fails through ec.
bool parseMs(const std::string& s, int64_t* out) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return false;
    *out = v;
    return true;
}

}  // namespace

AppArgsResult parseAppArgs(const std::vector<std::string>& argv) {
    AppArgsResult r;
    AppArgs& a = r.args;
    for (size_t i = 0; i < argv.size(); ++i) {
        std::string flag = argv[i];
        std::optional<std::string> joined;
        // Only the first '=' splits, and only behind a leading "--": "--dump=a=b" becomes the flag
        // "--dump" with the value "a=b".
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            joined = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto fail = [&](const std::string& why) {
            r.error = why + " (see --help)";
            return r;
        };
        if (flag == "--help" || flag == "-h" || flag == "--headless") {
            if (joined) return fail("flag " + flag + " takes no value");
            (flag == "--headless" ? a.headless : a.help) = true;
            continue;
        }
        std::string value;
        // Taking the next argument advances i, so the loop does not read it again as a flag. It is
        // taken whatever it looks like: "--dump --help" stores "--help" as the dump file.
        auto takeValue = [&]() -> bool {
            if (joined) {
                value = *joined;
                return true;
            }
            if (i + 1 >= argv.size()) return false;
            value = argv[++i];
            return true;
        };
        // Checked before the value, so an unknown flag at the very end is reported as unknown
        // rather than as lacking a value.
        if (!takesValue(flag)) return fail("unknown argument " + flag);
        if (!takeValue()) return fail("flag " + flag + " needs a value");

        auto switch01 = [&](std::optional<bool>& out) -> bool {
            if (value != "0" && value != "1") return false;
            out = value == "1";
            return true;
        };
        bool good = true;
        if (flag == "--time-ms") {
            int64_t ms = 0;
            good = parseMs(value, &ms);
            if (good) a.timeMs = ms;
        } else if (flag == "--documents") {
            a.documentsDir = value, good = !value.empty();
        } else if (flag == "--resources") {
            a.resourcesDir = value, good = !value.empty();
        } else if (flag == "--snapshot") {
            a.snapshotFile = value, good = !value.empty();
        } else if (flag == "--dump") {
            a.dumpFile = value, good = !value.empty();
        } else if (flag == "--line-url") {
            a.lineUrl = value, good = !value.empty();
        } else if (flag == "--platform") {
            a.platform = value, good = !value.empty();
        } else if (flag == "--can-print") {
            good = switch01(a.canPrint);
        } else if (flag == "--is-our-sdk") {
            good = switch01(a.isOurSdk);
        } else if (flag == "--test-net") {
            good = switch01(a.testNet);
        } else if (flag == "--test-pay") {
            good = switch01(a.testPay);
        }
        if (!good) return fail("bad value '" + value + "' for " + flag);
    }
    return r;
}

// A null entry becomes an empty string, which the other overload rejects as an unknown argument
// unless the flag before it takes it as its value.
AppArgsResult parseAppArgs(int argc, const char* const* argv) {
    std::vector<std::string> v;
    for (int i = 1; i < argc; ++i) v.emplace_back(argv[i] ? argv[i] : "");
    return parseAppArgs(v);
}

std::string appUsage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless           run without a window, in real time\n"
           "  --time-ms N          stop after N milliseconds\n"
           "  --documents DIR      folder of the player's documents\n"
           "  --resources DIR      folder of the app's resources\n"
           "  --snapshot FILE.png  at the stop, draw the screen into a PNG file\n"
           "  --dump FILE          at the stop, write the display tree as JSON lines\n"
           "  --line-url URL       address of the route list\n"
           "  --can-print 0|1      sets canPrint\n"
           "  --is-our-sdk 0|1     own accounts (1, the default) or the native channel (0)\n"
           "  --test-net 0|1       sets testNet\n"
           "  --test-pay 0|1       sets testPay\n"
           "  --platform NAME      platform name to report\n"
           "  --help               this text\n";
}

}  // namespace client
