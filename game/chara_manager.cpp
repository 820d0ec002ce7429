/*
 * Loads the character table and the face and group picture names from the data tree, and answers
 * lookups of entries, pictures, file names and availability. The constructor runs LoadAll, which
 * fills the entries first because the compatibility pass touches valid entries only. Picture
 * lookups turn their arguments into one running number, and the loaders lay out the names by the
 * same formula, so the two must change together. Availability also depends on the game state set
 * from outside; without one the mode is -1 and there are no flags.
 */
#include "game/chara_manager.h"

#include <cstdio>
#include <set>

#include "frame/file.h"
#include "frame/scan.h"
#include "game/game_flag.h"
#include "game/game_flag_base.h"

const char* const CCharaManager::kDefaultHeroName = "\x96\x6B\x8C\xA9\x97\x49\x90\x5E";  // 北見悠真

namespace {

// Folder order and pattern order are part of the picture number: 4 folders of 6 names make the 24
// names of a set, with patterns 0-2 for k-flag 0 and 3-5 for k-flag 1. Reordering either array
// changes which picture a number means.
const char* const kFaceFolders[4] = {"common/face", "common/face/2", "common/face/3", "common/face/4"};
const char* const kFacePatterns[6] = {"%s/%s.bmp", "%s/%si.bmp", "%s/%sk.bmp", "%s/k%s.bmp", "%s/k%si.bmp", "%s/k%sk.bmp"};
const char* const kGroupPatterns[3] = {"kelo/interface/common/%sb.bmp", "kelo/interface/common/%sg.bmp",
                                       "kelo/interface/common/%sr.bmp"};

// The first line of a data file; false when it cannot be read.
bool ReadFirstLine(const std::string& name, std::string& line) {
    // A file that is read but holds nothing still gives true with an empty line; false means the
    // read failed, and the caller's string is then untouched. The scan stops at the file's size as
    // well as at a line end, so the data needs no terminator.
    CFile file;
    if (file.Read(name) != CFile::kReadOk) return false;
    const char* p = static_cast<const char*>(file.GetMemory());
    size_t n = 0;
    while (p && n < file.GetSize() && p[n] != '\r' && p[n] != '\n' && p[n] != '\0') ++n;
    line.assign(p ? p : "", n);
    return true;
}

std::string Format(const char* pattern, const std::string& a) {
    // Names longer than 511 characters are cut, since snprintf keeps within the buffer and its
    // terminator.
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, a.c_str());
    return buf;
}

// The folder comes before the stem, in the order of the two %s in kFacePatterns.
std::string Format(const char* pattern, const char* a, const std::string& b) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, a, b.c_str());
    return buf;
}

bool InFolders(int chara) { return chara >= 0 && chara < CCharaManager::kFolders; }

}  // namespace

// The 510 entries exist before LoadAll runs, because the loaders index charas_ and never grow it.
// That also keeps pointers from GetChara valid as long as the manager lives.
CCharaManager::CCharaManager(CApp* app) : app_(app), charas_(kCharas) { LoadAll(); }

CCharaManager::~CCharaManager() = default;

int CCharaManager::GetGameMode() const { return state_ ? state_->GetGameMode() : -1; }

CGameFlagBase* CCharaManager::GetCurrentFlags() const { return state_ ? state_->GetCurrentFlags() : nullptr; }

void CCharaManager::LoadAll() {
    LoadCharaTable();
    LoadCompatTable();
    LoadPictureLists();
    plate_.GetFont()->SetSize(kPlateSize);
    // Only the picture gets the default name; hero_name_ is not set here, so a later
    // UpdateNamePlate draws whatever SetHeroName stored.
    plate_.GetFont()->SetText(kDefaultHeroName);
    plate_.UpdateTextAA();
}

bool CCharaManager::ParseCharaLine(const std::string& line, _tagChara& c) {
    const char* p = line.c_str();
    int index = -1;
    // The first column places the entry: only the 100 entries that have folders.
    if (ScanIntField(&p, index, true) != 0 || !InFolders(index)) return false;
    // Resetting after the index check is what leaves the entry untouched on failure. The fresh
    // entry has an empty vCompat, so reloading the character table calls for LoadCompatTable
    // afterwards.
    c = _tagChara();
    c.nIndex = index;
    c.strText1 = ScanStringField(&p);
    c.strName = ScanStringField(&p);
    ScanIntField(&p, c.nGroup, true);
    c.strText2 = ScanStringField(&p);
    ScanIntField(&p, c.nKind, true);
    c.strStatusStem = ScanStringField(&p);
    ScanIntField(&p, c.nFaceSet, true);
    ScanIntField(&p, c.nValue1, true);
    ScanIntField(&p, c.nValue2, true);
    c.strFileStem = ScanStringField(&p);
    c.strTatiStem = ScanStringField(&p);
    for (int& pose : c.anPose) ScanIntField(&p, pose, true);
    c.bValid = 1;
    return true;
}

bool CCharaManager::ParseCompatLine(const std::string& line, int folder, std::vector<int>& values) {
    const char* p = line.c_str();
    int index = -1;
    // The line fills its own folder's entry only.
    if (ScanIntField(&p, index, false) != 0 || index != folder) return false;
    // The index is not stored: a line for folder 5 with 60 and 70 after its index gives values[0]
    // = 60 and values[1] = 70. The zeros filled in here make a short line valid, and
    // CCharaStatusManager::GetCompatibility reads a zero as 100.
    values.assign(kCompatValues, 0);
    for (int i = 0; i < kCompatValues; ++i) {
        int v = 0;
        if (ScanIntField(&p, v, false) != 0) break;
        values[size_t(i)] = v;
    }
    return true;
}

void CCharaManager::LoadCharaTable() {
    char name[64];
    for (int folder = 0; folder < kFolders; ++folder) {
        std::snprintf(name, sizeof name, "chara/%03d/id.csv", folder);
        std::string line;
        _tagChara c;
        // The entry goes where its first column says, not where its folder is; if two folders name
        // the same index, the higher folder wins. A folder that fails to load leaves the entry as
        // it was.
        if (ReadFirstLine(name, line) && ParseCharaLine(line, c)) charas_[size_t(c.nIndex)] = std::move(c);
    }
}

void CCharaManager::LoadCompatTable() {
    char name[64];
    for (int folder = 0; folder < kFolders; ++folder) {
        _tagChara& c = charas_[size_t(folder)];
        // Here the folder number is the entry number, so this needs LoadCharaTable to have run; an
        // entry not marked valid gets no compatibility list.
        if (!c.bValid) continue;
        std::snprintf(name, sizeof name, "chara/%03d/sd.csv", folder);
        std::string line;
        std::vector<int> values;
        if (ReadFirstLine(name, line) && ParseCompatLine(line, folder, values)) c.vCompat = std::move(values);
    }
}

void CCharaManager::LoadPictureLists() {
    LoadFaceList();
    LoadGroupList();
}

void CCharaManager::LoadFaceList() {
    face_names_.assign(size_t(kFaceSets) * kFacesPerSet, std::string());
    char name[64];
    for (int set = 1; set <= kFaceSets; ++set) {
        std::snprintf(name, sizeof name, "common/face/cfg/%d", set);
        std::string stem;
        // A set without a cfg file keeps its 24 places with an empty stem, so the numbers of the
        // later sets do not shift.
        if (!ReadFirstLine(name, stem)) stem.clear();
        for (int f = 0; f < 4; ++f)
            for (int j = 0; j < 6; ++j)
                face_names_[size_t(kFacesPerSet) * size_t(set - 1) + 6 * size_t(f) + size_t(j)] = Format(kFacePatterns[j], kFaceFolders[f], stem);
    }
    face_table_.clear();
    // The table points into the strings of face_names_, so every name must be final before this
    // loop, and changing face_names_ later means rebuilding the table.
    for (const std::string& n : face_names_) face_table_.push_back({n.c_str(), -1});
    // Set receives no count, so the entry with a null name has to mark the end.
    face_table_.push_back({nullptr, 0});
    faces_.Set(face_table_.data());
}

void CCharaManager::LoadGroupList() {
    group_stems_.assign(kGroups, std::string());
    group_names_.assign(size_t(kGroups) * kGroupForms, std::string());
    char name[64];
    for (int g = 0; g < kGroups; ++g) {
        std::snprintf(name, sizeof name, "common/group/%d", g);
        if (!ReadFirstLine(name, group_stems_[size_t(g)])) group_stems_[size_t(g)].clear();
        // Three names per group in form order: group 5, form 2 is number 17, the same sum as in
        // GetGroupPlane.
        for (int form = 0; form < kGroupForms; ++form)
            group_names_[size_t(kGroupForms) * size_t(g) + size_t(form)] = Format(kGroupPatterns[form], group_stems_[size_t(g)]);
    }
    group_table_.clear();
    for (const std::string& n : group_names_) group_table_.push_back({n.c_str(), -1});
    group_table_.push_back({nullptr, 0});
    groups_.Set(group_table_.data());
}

// Entries 100-509 are returned too although the loaders fill only 0-99, so a non-null result does
// not mean a loaded character; bValid tells that.
_tagChara* CCharaManager::GetChara(int chara) {
    return chara >= 0 && chara < kCharas ? &charas_[size_t(chara)] : nullptr;
}

const _tagChara* CCharaManager::GetChara(int chara) const {
    return chara >= 0 && chara < kCharas ? &charas_[size_t(chara)] : nullptr;
}

int CCharaManager::UpdateNamePlate() {
    plate_.GetFont()->SetSize(kPlateSize);
    plate_.GetFont()->SetText(hero_name_);
    return plate_.UpdateTextAA();
}

int CCharaManager::GetFaceSet(int chara) const {
    const _tagChara* c = GetChara(chara);
    if (!c) return -1;
    // The hero's face follows the name code, so SetNameCode changes the portrait without touching
    // the table. An entry that was never loaded also has -1 here and gets the same set.
    return c->nFaceSet == -1 ? name_code_ : c->nFaceSet;
}

int CCharaManager::GetFaceIndexBySet(int set, int expression, int kflag, int folder) {
    if (set < 1 || set > kFaceSets || expression < 0 || expression > 2 || folder < 0 || folder > 3) return -1;
    // Set 2, folder 1, k-flag 1, expression 1 gives 24 + 6 + 3 + 1 = 34, which LoadFaceList filled
    // from folder 1 and pattern 4. The largest number, for set 100, is 2399.
    return kFacesPerSet * (set - 1) + 6 * folder + 3 * (kflag ? 1 : 0) + expression;
}

int CCharaManager::GetFaceIndex(int chara, int expression, int kflag, int folder) const {
    return GetFaceIndexBySet(GetFaceSet(chara), expression, kflag, folder);
}

CDIB32* CCharaManager::GetFacePlaneBySet(int set, int expression, int kflag, int folder) {
    const int i = GetFaceIndexBySet(set, expression, kflag, folder);
    return i < 0 ? nullptr : faces_.GetPlane(i);
}

CDIB32* CCharaManager::GetFacePlane(int chara, int expression, int kflag, int folder) {
    // A character outside the table yields set -1, which the range check in GetFaceIndexBySet
    // turns into a null plane.
    return GetFacePlaneBySet(GetFaceSet(chara), expression, kflag, folder);
}

std::string CCharaManager::GetFaceFileName(int index) const {
    return index >= 0 && size_t(index) < face_names_.size() ? face_names_[size_t(index)] : std::string();
}

CDIB32* CCharaManager::GetGroupPlane(int group, int form) {
    if (group < 0 || group >= kGroups || form < 0 || form >= kGroupForms) return nullptr;
    return groups_.GetPlane(kGroupForms * group + form);
}

std::string CCharaManager::GetGroupFileName(int index) const {
    return index >= 0 && size_t(index) < group_names_.size() ? group_names_[size_t(index)] : std::string();
}

std::string CCharaManager::GetGroupStem(int group) const {
    return group >= 0 && size_t(group) < group_stems_.size() ? group_stems_[size_t(group)] : std::string();
}

int CCharaManager::DrawFaceBySet(CPlaneBase* target, int x, int y, int set, int expression, int kflag, int folder) {
    // Expression and folder are corrected before the lookup because GetFaceIndexBySet would refuse
    // them; the set is passed on as it is.
    if (expression < 0 || expression > 2) expression = 0;
    if (folder < 0 || folder > 3) folder = 0;
    CDIB32* face = GetFacePlaneBySet(set, expression, kflag, folder);
    if (!target || !face || !face->IsLoaded()) return 1;
    target->BltNatural(face, x, y);
    return 0;
}

int CCharaManager::DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int kflag, int folder) {
    const int drawn = DrawFaceBySet(target, x, y, GetFaceSet(chara), expression, kflag, folder);
    int w = 0, h = 0;
    plate_.GetSize(&w, &h);
    // The plate goes on after the face so that it lies on top, and it is drawn even if the face
    // was not. The return value speaks of the face only.
    if (target && chara == 0 && !kflag && name_code_ != 1 && w > 0)
        target->BltNaturalPos(&plate_, x + 55, y + 112, 0, 256);
    return drawn;
}

void CCharaManager::GetGroups(std::vector<int>& groups) const {
    // The set removes duplicates and sorts; the result replaces the caller's list, while
    // GetGroupMembers adds to it.
    std::set<int> seen;
    for (int i = 0; i < kFolders; ++i) {
        const _tagChara& c = charas_[size_t(i)];
        if (c.bValid && c.nGroup >= 0 && c.nGroup < kGroups) seen.insert(c.nGroup);
    }
    groups.assign(seen.begin(), seen.end());
}

void CCharaManager::GetGroupMembers(int group, std::vector<int>& members, bool filter) const {
    const int mode = GetGameMode();
    const CGameFlagBase* flags = GetCurrentFlags();
    for (int i = 0; i < kFolders; ++i) {
        const _tagChara& c = charas_[size_t(i)];
        if (!c.bValid || c.nGroup != group) continue;
        if (filter) {
            // A mode other than 0, 1 or 2, such as -1 without a game state, leaves this true, so
            // the filter then lets the whole group through.
            bool allowed = true;
            if (mode == 0)
                allowed = i == 1 || i == 2 || i == 4 || (i == 3 && flags && flags->GetWord(CGameFlag::kEventFlagWord + kStoryEvent3) != 0);
            else if (mode == 1)
                allowed = i >= 23 && i <= 26;
            else if (mode == 2)
                allowed = IsCharaEnabled(i);
            if (!allowed) continue;
        }
        members.push_back(i);
    }
}

// Kind 1 is open in both stories, but in mode 2 its flag word, numbered by the character, must be
// exactly 1. Kind 2 ignores the flags: character 33 appears in mode 2 only, while 32 is available
// in every mode. An entry that was never loaded has kind -1 and is refused.
bool CCharaManager::IsCharaEnabled(int chara) const {
    const _tagChara* c = GetChara(chara);
    if (!c) return false;
    const int mode = GetGameMode();
    if (c->nKind == 1) {
        if (mode == 0 || mode == 1) return true;
        if (mode != 2) return false;
        const CGameFlagBase* flags = GetCurrentFlags();
        return flags && flags->GetWord(chara) == 1;
    }
    if (c->nKind == 2) {
        const bool free_play_only = (chara >= 27 && chara <= 31) || (chara >= 33 && chara <= 35);
        return !free_play_only || mode == 2;
    }
    return false;
}

std::string CCharaManager::GetSkillFileName(int chara, bool alternative) const {
    const _tagChara* c = GetChara(chara);
    if (!c) return std::string();
    char buf[512];
    // With stem "ab", character 7 gives "chara/007/ab.dat", or "chara/007/tab.dat" for the
    // alternative.
    std::snprintf(buf, sizeof buf, alternative ? "chara/%03d/t%s.dat" : "chara/%03d/%s.dat", chara, c->strFileStem.c_str());
    return buf;
}

std::string CCharaManager::GetStatusFileName(int chara, int variant) const {
    const _tagChara* c = GetChara(chara);
    // An empty stem would give one hidden file shared by every such character.
    if (!c || c->strStatusStem.empty()) return std::string();
    if (variant == 0) return "common/data/ikusei/" + c->strStatusStem + ".dat";
    if (variant < 1 || variant > 3) return std::string();
    char buf[512];
    // The variant becomes two digits: stem "ab" and variant 2 give "common/data/append/ab02.dat".
    std::snprintf(buf, sizeof buf, "common/data/append/%s%02d.dat", c->strStatusStem.c_str(), variant);
    return buf;
}

std::string CCharaManager::GetTatiFileName(int chara, int pose) const {
    const _tagChara* c = GetChara(chara);
    if (!c || pose < 0 || pose > 3) return std::string();
    char buf[512];
    std::snprintf(buf, sizeof buf, "common/tati/%s%02d.zpx", c->strTatiStem.c_str(), c->anPose[pose]);
    return buf;
}

void CCharaManager::GetAppendVariants(int chara, std::map<int, bool>& variants) const {
    variants.clear();
    // Variant 0 is listed without looking at the disk, as a missing file there just means an empty
    // record. The map always ends up with keys 0-3.
    variants[0] = true;
    for (int v = 1; v <= 3; ++v) {
        const std::string name = GetStatusFileName(chara, v);
        bool present = false;
        if (!name.empty()) {
            CFile file;
            // Opening is the whole test; the contents are checked when ReadStatusFile parses the
            // file.
            present = file.Open(name, "rb") == 0;
            file.Close();
        }
        variants[v] = present;
    }
}
