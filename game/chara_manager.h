#pragma once
// The game's table of characters (chara/NNN/id.csv and sd.csv), their face and group picture
// sets, the hero's name plate and the names of every character file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/load_cache.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "text/text_dib32.h"

class CApp;
class CGameFlagBase;

// One character entry, filled from the 16 columns of its id.csv line.
struct _tagChara {
    int nIndex = 0;               // 1: the entry's position
    std::string strText1;         // 2
    std::string strName;          // 3: the name as shown
    int nGroup = -1;              // 4
    std::string strText2;         // 5: a title
    int nKind = -1;               // 6: 1 raised, 2 special, other never available
    std::string strStatusStem;    // 7: status files
    int nFaceSet = -1;            // 8: 1-100; -1 the hero (the name code)
    int nValue1 = -1;             // 9
    int nValue2 = -1;             // 10
    std::string strFileStem;      // 11: skill and talk files
    std::string strTatiStem;      // 12: standing pictures
    int anPose[4] = {0, 0, 0, -1};  // 13-16: standing picture numbers of poses 0-3
    uint8_t bValid = 0;
    std::vector<int> vCompat;     // sd.csv: base compatibility with characters 0, 1, 2 ...
};

// What the database reads of the running game: the game mode (system word 10: 0 and 1 the
// stories, 2 free play and the mode menu) and the current flags (the story's save game or the
// free-play unlocks). CApp provides it; tests and tools use CCharaFixedState.
class CCharaGameState {
public:
    virtual ~CCharaGameState() = default;
    virtual int GetGameMode() = 0;
    virtual CGameFlagBase* GetCurrentFlags() = 0;
};

// The state from two functions (how CApp can hand over its mode word and current flags).
class CCharaCallbackState : public CCharaGameState {
public:
    CCharaCallbackState(std::function<int()> mode, std::function<CGameFlagBase*()> flags)
        : mode_(std::move(mode)), flags_(std::move(flags)) {}
    int GetGameMode() override { return mode_ ? mode_() : -1; }
    CGameFlagBase* GetCurrentFlags() override { return flags_ ? flags_() : nullptr; }

private:
    std::function<int()> mode_;
    std::function<CGameFlagBase*()> flags_;
};

class CCharaFixedState : public CCharaGameState {
public:
    explicit CCharaFixedState(int mode = 2, CGameFlagBase* flags = nullptr) : mode(mode), flags(flags) {}
    int GetGameMode() override { return mode; }
    CGameFlagBase* GetCurrentFlags() override { return flags; }
    int mode;
    CGameFlagBase* flags;
};

class CCharaManager {
public:
    static constexpr int kCharas = 510;
    static constexpr int kFolders = 100;      // chara/000 - chara/099
    static constexpr int kCompatValues = 200;
    static constexpr int kFaceSets = 100;     // 1-100
    static constexpr int kFacesPerSet = 24;   // 4 folders × 6 names
    static constexpr int kGroups = 100;
    static constexpr int kGroupForms = 3;
    static constexpr int kPlateSize = 20;
    static constexpr int kStoryEvent3 = 143;   // story event after which character 3 joins
    // The built-in default hero name (Shift-JIS).
    static const char* const kDefaultHeroName;

    // Reads everything from the data tree (LoadAll). The application may be null; the game
    // state is set afterwards (without one the mode counts as -1).
    explicit CCharaManager(CApp* app = nullptr);
    virtual ~CCharaManager();
    CCharaManager(const CCharaManager&) = delete;
    CCharaManager& operator=(const CCharaManager&) = delete;

    CApp* GetApp() const { return app_; }
    void SetApp(CApp* app) { app_ = app; }
    // Not owned; null for none.
    void SetGameState(CCharaGameState* state) { state_ = state; }
    CCharaGameState* GetGameState() const { return state_; }
    int GetGameMode() const;
    CGameFlagBase* GetCurrentFlags() const;

    // One id.csv line into an entry: false (entry untouched) when its first column is not 0-99.
    static bool ParseCharaLine(const std::string& line, _tagChara& chara);
    // One sd.csv line of folder `folder`: 200 values, zero after the line's last; false when
    // the line's first value names another entry.
    static bool ParseCompatLine(const std::string& line, int folder, std::vector<int>& values);

    void LoadAll();
    void LoadCharaTable();
    void LoadCompatTable();
    void LoadPictureLists();
    void LoadFaceList();
    void LoadGroupList();

    // The entry 0-509; null outside the table.
    _tagChara* GetChara(int chara);
    const _tagChara* GetChara(int chara) const;

    void SetHeroName(const std::string& name) { hero_name_ = name; }
    const std::string& GetHeroName() const { return hero_name_; }
    // Renders the hero name into the plate: 0, else CTextDIB32::UpdateTextAA's code.
    int UpdateNamePlate();
    CTextDIB32* GetNamePlate() { return &plate_; }
    int GetNameCode() const { return name_code_; }
    void SetNameCode(int code) { name_code_ = code; }

    // The face set shown for a character (the name code for the hero's -1); -1 when none.
    int GetFaceSet(int chara) const;
    // Picture number 24(set - 1) + 6 folder + 3 k + expression; -1 for a face set outside
    // 1-100, an expression outside 0-2 or a folder outside 0-3.
    static int GetFaceIndexBySet(int set, int expression, int kflag, int folder);
    int GetFaceIndex(int chara, int expression, int kflag, int folder) const;
    CDIB32* GetFacePlane(int chara, int expression, int kflag, int folder);
    CDIB32* GetFacePlaneBySet(int set, int expression, int kflag, int folder);
    // The name of a face picture; empty for a number outside the set.
    std::string GetFaceFileName(int index) const;
    // Group g's plate of form 0-2; null outside the set.
    CDIB32* GetGroupPlane(int group, int form);
    std::string GetGroupFileName(int index) const;
    std::string GetGroupStem(int group) const;

    // An expression outside 0-2 and a folder outside 0-3 become 0; a face set outside 1-100
    // draws nothing. 0 drawn, 1 nothing drawn.
    int DrawFaceBySet(CPlaneBase* target, int x, int y, int set, int expression, int kflag, int folder);
    // The same with the character's face set, and the hero's name plate centred at
    // (x + 55, y + 112) under the hero's own face (k-flag 0, name code other than 1).
    int DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int kflag, int folder);

    // Distinct groups 0-99 of the valid entries 0-99, ascending.
    void GetGroups(std::vector<int>& groups) const;
    // Appends the valid entries 0-99 of the group in index order; with the filter, only those
    // the current game mode allows.
    void GetGroupMembers(int group, std::vector<int>& members, bool filter) const;
    bool IsCharaEnabled(int chara) const;

    std::string GetSkillFileName(int chara, bool alternative) const;
    // Variant 0 "common/data/ikusei/<stem>.dat", 1-3 "common/data/append/<stem>NN.dat"; empty
    // for another variant, a character without an entry or an empty stem.
    std::string GetStatusFileName(int chara, int variant) const;
    // "common/tati/<stem>NN.zpx" with the pose's number; empty for a pose outside 0-3.
    std::string GetTatiFileName(int chara, int pose) const;
    // Variant 0 always; 1-3 when their loose status file can be opened.
    void GetAppendVariants(int chara, std::map<int, bool>& variants) const;

private:
    CApp* app_ = nullptr;
    CCharaGameState* state_ = nullptr;
    CTextDIB32 plate_;
    int name_code_ = 2;
    std::string hero_name_;
    std::vector<_tagChara> charas_;
    CPlaneLoaderBase<CDIB32> faces_;
    CPlaneLoaderBase<CDIB32> groups_;
    std::vector<std::string> face_names_, group_names_, group_stems_;
    std::vector<SLOAD_CACHE> face_table_, group_table_;
};
