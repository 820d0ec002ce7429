#include <benchmark/benchmark.h>

#include <string>

#include "text/font.h"
#include "text/text_dib32.h"
#include "text/text_draw.h"

namespace {

// A message-window page: about 60 kanji and kana in three lines.
std::string Page() {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\x82\xB1\x82\xCC\x96\x83";  // この麻
    return s + "<HR>";
}

}  // namespace

// One glyph measured and rendered antialiased, as the page renderer does per glyph.
static void BM_GlyphAA(benchmark::State& state) {
    for (auto _ : state) {
        CTextDIB32 t;
        t.GetFont()->SetText("\x96\x83");  // 麻
        t.GetFont()->SetSize(28);
        benchmark::DoNotOptimize(t.UpdateTextAA());
    }
}
BENCHMARK(BM_GlyphAA);

// A page laid out only, and laid out and drawn antialiased.
static void BM_PageLayout(benchmark::State& state) {
    const std::string text = Page();
    CTextDrawDIB32A d;
    d.SetProhibitString(kLineStartProhibited);
    for (auto _ : state) {
        d.page_start.SetText(text.c_str());
        d.page_start.width = 560;
        benchmark::DoNotOptimize(d.UpdateText(state.range(0) != 0));
    }
}
BENCHMARK(BM_PageLayout)->Arg(0)->Arg(1);
