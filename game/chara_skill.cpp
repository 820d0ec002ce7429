#include "game/chara_skill.h"

#include <algorithm>
#include <cstring>

#include "frame/file.h"

namespace {

void ErrorLog(const char*) {}

}  // namespace

namespace chara_skill {

int32_t FileInt(const CCharaSkill& s, int i) {
    if (i < 0 || i >= kFileInts) return 0;
    const uint8_t* b = s.abFile + 4 * i;
    return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
}

void SetFileInt(CCharaSkill& s, int i, int32_t v) {
    if (i < 0 || i >= kFileInts) return;
    uint8_t* b = s.abFile + 4 * i;
    for (int k = 0; k < 4; ++k) b[k] = uint8_t(uint32_t(v) >> (8 * k));
}

_tagGrowth Growth(const CCharaSkill& s) {
    _tagGrowth g;
    std::memcpy(&g, s.anGrowth, sizeof g);
    return g;
}

}  // namespace chara_skill

// 0 loaded; 1 the file cannot be read, 2 it is shorter than 520 bytes. On failure the image
// and everything worked out from it are 0.
int CCharaSkill::Load(const std::string& name) {
    *this = CCharaSkill();
    CFile file;
    const int read = file.Read(name);
    if (read != CFile::kReadOk || file.GetSize() < uint32_t(kFileBytes)) {
        ErrorLog(("CharaSkill:" + name + "\x82\xAA\x8A\x4A\x82\xAF\x82\xC8\x82\xA2").c_str());
        return read != CFile::kReadOk ? 1 : 2;
    }
    std::memcpy(abFile, file.GetMemory(), kFileBytes);
    return 0;
}

int CCharaSkill::ApplyGrowth(_tagGrowth* growth, int direction) {
    using namespace chara_skill;
    _tagGrowth none;
    _tagGrowth& g = growth ? *growth : none;
    // Sums in 64 bits: the file's values are not trusted to stay small.
    int64_t base[4], room[8];
    for (int k = 0; k < 4; ++k) base[k] = FileInt(*this, 6 + k);
    for (int j = 0; j < 8; ++j) room[j] = FileInt(*this, 10 + j);

    // Levels come from status records, imported ones included: keep them to the file's rows.
    const int knowledge = g.nKnowledge < 0 ? 0 : (g.nKnowledge > kMaxKnowledge ? kMaxKnowledge : g.nKnowledge);
    const int practice = g.nPractice < 0 ? 0 : (g.nPractice > kMaxPractice ? kMaxPractice : g.nPractice);
    for (int n = 1; n <= knowledge; ++n)
        for (int j = 0; j < 8; ++j) room[j] += FileInt(*this, 10 + 8 * n + j);
    for (int m = 1; m <= practice; ++m)
        for (int j = 0; j < 8; ++j) room[j] += FileInt(*this, 90 + 8 * m + j);

    if (knowledge >= kMaxKnowledge && direction >= 1 && direction <= 8) {
        const int j = direction - 1;
        const int64_t cap = 100 - base[j / 2];
        room[j] += 10;
        if (room[j] > cap) room[j] = cap;
    }

    for (int k = 0; k < 4; ++k) {
        // A room below 0 (from the file) counts as none, so that a delta keeps its sign and a
        // second application changes nothing.
        const int64_t d = g.anDelta[k], lower = std::max<int64_t>(room[2 * k], 0), upper = std::max<int64_t>(room[2 * k + 1], 0);
        if (d > 0 && d > upper) g.anDelta[k] = int32_t(upper);
        if (d < 0 && d < -lower) g.anDelta[k] = int32_t(-lower);
    }

    for (int i = 0; i < 3; ++i) SetA(kStrategy + i, -1);
    int count = 0;
    SetA(kStrategy + count++, FileInt(*this, 1));
    const bool strong = base[0] + int64_t(g.anDelta[0]) > 49;
    if (knowledge >= 9 && FileInt(*this, 2) >= 0) SetA(kStrategy + count++, FileInt(*this, strong ? 3 : 2));
    if (practice >= kMaxPractice && FileInt(*this, 4) >= 0) SetA(kStrategy + count++, FileInt(*this, strong ? 5 : 4));
    SetA(kStrategyCount, count);

    for (int k = 0; k < 4; ++k) {
        SetA(kBase + k, int32_t(base[k]));
        SetA(kTriple + 3 * k, int32_t(room[2 * k]));
        SetA(kTriple + 3 * k + 1, int32_t(room[2 * k + 1]));
        SetA(kTriple + 3 * k + 2, g.anDelta[k]);
    }
    std::memcpy(anGrowth, &g, sizeof anGrowth);
    return 0;
}
