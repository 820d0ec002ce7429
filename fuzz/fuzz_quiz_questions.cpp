// The quiz question file ("kelo/cfg/question.csv") read as a lesson and the viewer read it, a
// lesson's draw over its questions and the quiz view's layout file read from the same bytes.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frame/file.h"
#include "scenes/training/gaku_question.h"
#include "scenes/training/gaku_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int id = CFile::RegisterMemoryBlock(data, uint32_t(size));
    if (id <= 0) return 0;
    CFile file;
    if (file.Read("!" + std::to_string(id)) == CFile::kReadOk) {
        gaku::QuestionTable table;
        std::vector<int> keys;
        std::vector<gaku::LineNote> notes;
        gaku::ReadQuestions(file, table, &keys, &notes);
        // Decks in order; the first bytes choose the level.
        std::deque<int> decks[gaku::kCategories];
        int asked[gaku::kCategories] = {};
        for (auto& d : decks)
            for (int i = 0; i < gaku::kNumbers; ++i) d.push_back(i);
        std::vector<int> drawn;
        gaku::DrawLesson(table, decks, asked, size ? data[0] % 4 : 0, drawn);
        for (int key : drawn)
            if (table.find(key) == table.end() || table[key].size() != size_t(gaku::kTexts)) __builtin_trap();
        CGakuView view;
        view.ApplyConfig(file, "fuzz");
    }
    CFile::UnregisterMemoryBlock(id);
    return 0;
}
