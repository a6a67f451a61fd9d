#pragma once
// The program's command line. A switch that is not given stays empty, so that the
// module owning it applies its own default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace client {

struct AppArgs {
    bool help = false;
    bool headless = false;                 // --headless: no window, real time
    std::optional<int64_t> timeMs;         // --time-ms N: stop after N ms
    std::string documentsDir;              // --documents DIR
    std::string resourcesDir;              // --resources DIR
    std::string snapshotFile;              // --snapshot FILE.png, written at the stop
    std::string dumpFile;                  // --dump FILE, written at the stop
    std::optional<std::string> lineUrl;    // --line-url URL
    std::optional<bool> canPrint;          // --can-print 0|1
    std::optional<bool> isOurSdk;          // --is-our-sdk 0|1
    std::optional<bool> testNet;           // --test-net 0|1
    std::optional<bool> testPay;           // --test-pay 0|1
    std::optional<std::string> platform;   // --platform NAME
};

struct AppArgsResult {
    AppArgs args;
    std::string error;  // one line; empty when the command line is good
    bool ok() const { return error.empty(); }
};

// Parses argv[1..]; values follow their flag ("--time-ms 500") or join it with '='.
AppArgsResult parseAppArgs(const std::vector<std::string>& argv);
AppArgsResult parseAppArgs(int argc, const char* const* argv);
std::string appUsage(const std::string& program);

}  // namespace client
