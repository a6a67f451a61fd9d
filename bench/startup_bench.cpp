// Start-up up to the first drawn frame of the launch screen.
//   BM_ProcessToFirstFrame/<cache>: the program as a whole process, headless, from its
//     start to its exit after the first frame (--time-ms 0), on a documents folder with no
//     table cache and with a 5 MB one. (Under a display, BM_WindowProcessToFirstFrame does
//     the same in a window.) Each reports the peak resident set of the process.
//   BM_ProcessFloor, BM_WindowProcessFloor: their floors, a process with the same
//     libraries that only exits, or only opens a window and presents one cleared frame.
//   BM_StartupToFirstFrame: inside one process, the hot update's patch scan, every module
//     of the context (the save file and the client tables included), the launch screen
//     and the route request, then one frame.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/appArgs.hpp"
#include "client/context.hpp"
#include "client/data/storageData.hpp"
#include "client/sdks/liblua.hpp"
#include "client/startup.hpp"
#include "engine/engine.hpp"
#include "engine/fake_http.hpp"
#include "engine/window.hpp"
#include "windowed.hpp"

extern "C" char** environ;

namespace {

// A documents folder that a first start has made, with `tableBytes` of cached tables.
std::string documentsWithCache(size_t tableBytes) {
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("startup-bench-" + std::to_string(tableBytes) + "-" + std::to_string(getpid())))
                                .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::EngineOptions o;
    o.documentsDir = dir;
    engine::Engine e(o);
    client::Liblua bridge;
    client::StorageData storage(e, bridge);
    storage.init();
    size_t bytes = 0;
    for (int id = 9001; bytes < tableBytes; ++id) {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 1; r <= 400; ++r)
            rows.push_back({r, "名称" + std::to_string(r), r * 10, r % 7, {1, r, 0, 5}, "说明文字说明文字"});
        nlohmann::json table = {std::to_string(id), 3, rows};
        bytes += table.dump().size();
        storage.commonConfig().put(std::to_string(id), table);
    }
    storage.saveStroage();
    return dir;
}

// The high-water mark of a running process's resident set, in MB; 0 once it is gone.
double residentPeakMB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    return 0;
}

// Runs a program to its end. With peakMB, its resident set is sampled until it ends (a
// spawned child's own rusage would count the parent's memory) and the peak kept there.
bool runToEnd(const char* program, std::vector<std::string> args, double* peakMB = nullptr) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    if (peakMB) {
        while (waitpid(pid, &status, WNOHANG) == 0) {
            *peakMB = std::max(*peakMB, residentPeakMB(pid));
            usleep(200);
        }
    } else {
        waitpid(pid, &status, 0);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the program to its first frame and waits for it to end.
bool runProgram(const std::string& documents, bool headless, double* peakMB = nullptr) {
    std::vector<std::string> args = {"--time-ms", "0", "--documents", documents,
                                     "--line-url", "http://127.0.0.1:9/Lines_QRVN/lines"};
    if (headless) args.push_back("--headless");
    return runToEnd(CLIENT_PROGRAM, std::move(args), peakMB);
}

void processToFirstFrame(benchmark::State& state, bool headless) {
    const size_t tableBytes = static_cast<size_t>(state.range(0)) * 1024 * 1024;
    const std::string docs = documentsWithCache(tableBytes);
    for (auto _ : state) {
        if (!runProgram(docs, headless)) {
            state.SkipWithError(headless ? "the program failed" : "the program failed (no display?)");
            break;
        }
    }
    double peakMB = 0;
    runProgram(docs, headless, &peakMB);  // untimed: sampling costs time
    state.counters["tableMB"] = static_cast<double>(state.range(0));
    state.counters["peakRssMB"] = peakMB;
    std::filesystem::remove_all(docs);
}

void BM_ProcessToFirstFrame(benchmark::State& state) { processToFirstFrame(state, true); }
BENCHMARK(BM_ProcessToFirstFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowProcessToFirstFrame(benchmark::State& state) { processToFirstFrame(state, false); }
BENCHMARK(BM_WindowProcessToFirstFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floors of the two: the same libraries loaded, then an exit; or a window opened,
// one cleared frame presented, then an exit (/0 through SDL's default renderer, /1 with its
// software renderer in the window's own pixels).
void processFloor(benchmark::State& state, bool window) {
    const char* kind = state.range(0) == 1 ? "--window-pixels" : "--window";
    const std::vector<std::string> args = window ? std::vector<std::string>{kind} : std::vector<std::string>{};
    for (auto _ : state) {
        if (!runToEnd(PROCESS_FLOOR, args)) {
            state.SkipWithError(window ? "the floor failed (no display?)" : "the floor failed");
            break;
        }
    }
    double peakMB = 0;
    runToEnd(PROCESS_FLOOR, args, &peakMB);
    state.counters["peakRssMB"] = peakMB;
}

void BM_ProcessFloor(benchmark::State& state) { processFloor(state, false); }
BENCHMARK(BM_ProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowProcessFloor(benchmark::State& state) { processFloor(state, true); }
BENCHMARK(BM_WindowProcessFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupToFirstFrame(benchmark::State& state) {
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();  // a fresh documents folder: a first start
        e->log.setSink([](const std::string&) {});
        client::ContextOptions o = client::contextOptions(args);
        o.http = std::make_unique<engine::FakeHttp>();  // the route request stays unanswered
        state.ResumeTiming();

        auto c = client::startClient(*e, std::move(o));
        e->tick(true);
        benchmark::DoNotOptimize(e->loop.frameCount());

        state.PauseTiming();
        c.reset();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The same in a real window, from opening it to the first presented frame. Needs a
// display (run under xvfb-run on a machine without one); skipped otherwise.
void BM_WindowStartupToFirstFrame(benchmark::State& state) {
    client::AppArgs args;
    args.lineUrl = "http://route.test/Lines_QRVN/lines";
    args.isOurSdk = true;
    for (auto _ : state) {
        bench::Windowed w;
        if (!w.open(state)) return;
        client::ContextOptions co = client::contextOptions(args);
        co.http = std::make_unique<engine::FakeHttp>();
        auto c = client::startClient(*w.e, std::move(co));
        w.e->tick(true);
        benchmark::DoNotOptimize(w.e->loop.frameCount());

        state.PauseTiming();
        c.reset();
        w.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
