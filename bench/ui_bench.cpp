// Widget kit: laying out a 200-character MultiText, target < 1 ms. Measured
// with the engine's estimate measurer (tests, headless) and with SDL_ttf on the bundled
// CJK font (the window build). Each iteration builds the paragraph and removes it again.
#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/init.hpp"
#include "engine/engine.hpp"
#include "client/tools/common.hpp"
#include "engine/ttf.hpp"

namespace {

// 200 characters: Chinese with some ASCII, a line break, four coloured runs, one of them
// flagged to start on a new line.
std::vector<ui::MultiTextRun> paragraph() {
    const std::string zh = "恭喜大人荣升官职，俸禄增加，门客与红颜皆来道贺。";  // 24 characters
    std::string a;
    for (int i = 0; i < 3; ++i) a += zh;                      // 72
    a += "Level 25 reached!\n";                               // 18 -> 90
    std::string b;
    for (int i = 0; i < 2; ++i) b += zh;                      // 48 -> 138
    std::string c = "获得银两x12000、粮草x8000、士兵x3000";  // 26 -> 164
    std::string d = zh + "再接再厉！!!!!!!!";                   // 24 + 12 = 36 -> 200
    return {a, ui::MultiTextRun(b, engine::Color{1, 0.8, 0.2}), ui::MultiTextRun(c, engine::Color{0.2, 1, 0.2}, 1),
            ui::MultiTextRun(d, engine::Color{1, 0.3, 0.3})};
}

void run(benchmark::State& state, engine::Engine& e) {
    const auto runs = paragraph();
    size_t chars = 0;
    for (const auto& r : runs) chars += common::ulen(r.text);
    int lines = 0;
    for (auto _ : state) {
        auto m = ui::newMultiText({.texts = runs, .size = 24, .width = 600, .yDis = 6});
        lines = m->lineNum;
        benchmark::DoNotOptimize(m.get());
        m->removeSelf();
    }
    state.counters["chars"] = static_cast<double>(chars);
    state.counters["lines"] = lines;
    (void)e;
}

void BM_MultiText200Chars_Estimate(benchmark::State& state) {
    engine::Engine e;
    run(state, e);
}
BENCHMARK(BM_MultiText200Chars_Estimate)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly();

void BM_MultiText200Chars_Ttf(benchmark::State& state) {
    engine::Engine e;
    auto fonts = std::make_shared<engine::FontStore>(e.paths, e.log);
    e.measurer = std::make_unique<engine::TtfMeasurer>(fonts);
    run(state, e);
}
BENCHMARK(BM_MultiText200Chars_Ttf)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly();

// The same SDL_ttf measuring with the font file read into memory once (what the engine's
// FontStore would do with TTF_OpenFontRW over a memory buffer): FreeType then loads
// glyphs without file reads. For comparison only; every font name maps to the bundled
// CJK font, as the engine's fallback does here.
class InMemoryTtf : public engine::TextMeasurer {
public:
    InMemoryTtf() {
        if (!TTF_WasInit()) TTF_Init();
        std::ifstream in(engine::FontStore::kFallbackFont, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
    }
    ~InMemoryTtf() override {
        for (auto& [pt, f] : fonts_) TTF_CloseFont(f);
    }
    TTF_Font* font(double size) {
        const int pt = engine::FontStore::pointSize(size);
        auto it = fonts_.find(pt);
        if (it != fonts_.end()) return it->second;
        TTF_Font* f = bytes_.empty() ? nullptr : TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), int(bytes_.size())), 1, pt);
        return fonts_[pt] = f;
    }
    double textWidth(const std::string&, double size, const std::string& s) override {
        TTF_Font* f = font(size);
        int w = 0, h = 0;
        if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
        return w * (size / engine::FontStore::pointSize(size));
    }
    double lineHeight(const std::string&, double size) override {
        TTF_Font* f = font(size);
        return f ? TTF_FontLineSkip(f) * (size / engine::FontStore::pointSize(size)) : size * 1.2;
    }

private:
    std::vector<char> bytes_;
    std::map<int, TTF_Font*> fonts_;
};

void BM_MultiText200Chars_TtfFontInMemory(benchmark::State& state) {
    engine::Engine e;
    e.measurer = std::make_unique<InMemoryTtf>();
    run(state, e);
}
BENCHMARK(BM_MultiText200Chars_TtfFontInMemory)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly();

}  // namespace
