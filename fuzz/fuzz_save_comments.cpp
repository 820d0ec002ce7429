// The save screen's comment files: entries cut at CR LF, and the scroll window walked up and
// down over a text of any height, as the screen's buttons walk it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "scenes/story/scene_save.h"

namespace {

void CheckEntries(const std::vector<uint8_t>& text) {
    const char* p = reinterpret_cast<const char*>(text.data());
    const std::vector<std::string> entries = CSceneSave::ParseComments(text.empty() ? nullptr : p, text.size());
    // Each entry is its line and, when ended by CR LF, "<hr>": the bytes add up to the file.
    const bool ended = text.size() >= 2 && text[text.size() - 2] == '\r' && text.back() == '\n';
    size_t bytes = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& e = entries[i];
        const bool ruled = ended || i + 1 != entries.size();
        if (ruled && (e.size() < 4 || e.compare(e.size() - 4, 4, "<hr>") != 0)) std::abort();
        bytes += ruled ? e.size() - 4 + 2 : e.size();
    }
    if (bytes != text.size()) std::abort();
}

void WalkScroll(fuzz::Input& in) {
    const int view = in.U16() % 600;
    const int text = in.U16() % 4000;
    int position = 0;
    for (int step = 0; step < 64; ++step) {
        const uint8_t b = in.Byte();
        position = b & 1 ? position + 1 : (position > 0 ? position - 1 : 0);
        const CSceneSave::Window w = CSceneSave::Scroll(position, view, text);
        if (w.position < 0 || w.top < 0 || w.top > w.bottom || w.bottom > text) std::abort();
        if (w.bottom - w.top > view && text >= view) std::abort();
        position = w.position;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    WalkScroll(in);
    CheckEntries(in.Rest());
    return 0;
}
