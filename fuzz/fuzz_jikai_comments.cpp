// The next-work preview's comment files: any bytes as a file of page lines, then every page
// rendered as the preview renders it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/file.h"
#include "scenes/story/jikai.h"
#include "text/text_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (CFile::SetStartupDirectory("/nonexistent-nupira-fuzz/"), true);
    (void)once;
    const int id = CFile::RegisterMemoryBlock(data, uint32_t(size));
    std::vector<std::string> pages;
    if (id > 0) CSceneJikai::ReadCommentPages(CFile::MemoryBlockName(id), pages);
    CFile::UnregisterMemoryBlock(id);
    for (size_t i = 0; i < pages.size() && i < 18; ++i) {
        CTextDrawDIB32A draw;
        draw.page_start.SetFontSize(16);
        draw.page_start.line_gap = 0;
        draw.page_start.width = 187;
        draw.page_start.SetText(pages[i].c_str());
        draw.UpdateText(true);
    }
    return 0;
}
