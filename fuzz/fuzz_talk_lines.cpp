// The characters' line files (single and pair) and the balloons a talk builds from them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "frame/file.h"
#include "frame/rand.h"
#include "game/chara_talk.h"
#include "game/talk_lines.h"

namespace {

// Every character's single and pair file is the input.
class InputCast : public CTalkCast {
public:
    std::string GetFileStem(int) override { return "x"; }
    int GetFaceSet(int) override { return 1; }
    void DrawFace(CPlaneBase*, int, int, int, int, int, int) override {}
    void DrawFaceBySet(CPlaneBase*, int, int, int, int, int, int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = (CFile::SetStartupDirectory("/nonexistent-nupira-fuzz/"), true);
    (void)once;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> lines;
    talk_lines::ParseLines(text, lines);
    volatile size_t sink = 0;
    for (const auto& [code, rest] : lines) {
        for (const std::string& a : talk_lines::SplitAlternatives(rest)) {
            int e = 0;
            sink = sink + talk_lines::ReadStylePrefix(a, &e) + size_t(e);
        }
        sink = sink + talk_lines::ParseIntList(rest).size() + talk_lines::ParsePairLine(rest).size();
    }
    // The same text as every line file of a four-seat pair table, and the events of its codes.
    static InputCast cast;
    CCharaTalk talk;
    talk.SetTalkCast(&cast);
    _tagSeat seats[4];
    for (int i = 0; i < 4; ++i) {
        seats[i].used = 1;
        seats[i].chara = i;
        seats[i].seat_no = i;
        seats[i].partner = (i + 2) % 4;
    }
    talk.SetSpeakers(CCharaTalk::kModeTable, 1, seats);
    for (int i = 0; i < 4; ++i) talk.SetLines(i, lines, lines);
    auto rand = std::make_unique<CRand>();
    rand->SetSeed(uint32_t(size));
    talk.SetRand(std::move(rand));
    int n = 0;
    for (const auto& [code, rest] : lines) {
        if (++n > 8) break;
        talk.PushTalkEvent(code, uint8_t(n & 1), n & 3, (n * 3) & 7);
        talk.UpdateTalk();
        for (int k = 0; k <= CCharaTalk::kMaxBalloons && !talk.IsFinished(); ++k) talk.PopFinished();
    }
    (void)sink;
    return 0;
}
