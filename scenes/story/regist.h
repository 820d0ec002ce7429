#pragma once
// The import of downloaded data: raised players exported elsewhere ("download/ic*.dat") become
// one of three extra variants of their character, replays ("download/ir*.dat") go into one of
// the 20 replay slots. Two tabs, the places on the left, the checked files on the right; a file
// is chosen, then a place, and a place in use is confirmed first.
#include <map>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "scenes/story/exchange_file.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CSceneRegist : public CBaseScene {
public:
    enum { kKindChara = 0, kKindReplay = 1 };
    enum { kStepFile = 0, kStepPlace = 1, kStepImport = 2 };
    static constexpr int kRows = 6;
    static constexpr int kPlaces = 3;         // append variants 1-3
    static constexpr int kSlots = 20;         // replay slots 0-19
    static constexpr int kSlotPages = 4;
    static constexpr int kOverwriteQuestion = 2;

    CSceneRegist();
    ~CSceneRegist() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;

    // The character number of a raised-player file that passes the import's checks, else -1.
    static int ReadCharaFile(const std::string& path);
    // 0 for a replay file that passes the import's checks, else -1.
    static int ReadReplayFile(const std::string& path);

    // The characters that can take an import, by group pairs (10 and 11, 12 and 13, ...).
    void BuildCharaGroups();
    // The places and the files of the character shown.
    void ListCharaFiles();
    // The replay files of the download folder.
    void ListReplayFiles();
    // The slot rows and the file rows of the current pages.
    void UpdateReplayTexts();
    std::string GetHelpText() const;

    // What the screen shows (for tests and tools).
    int GetKind() const { return kind_; }
    int GetStep() const { return step_; }
    int GetShownChara() const;
    int GetChosenFile() const { return chosen_; }
    int GetTargetPlace() const { return target_; }
    int GetLeftPage() const { return left_page_; }
    int GetRightPage() const { return right_page_; }
    const std::vector<int>& GetGroupList() const { return group_list_; }
    int GetGroupIndex() const { return group_index_; }
    int GetMemberIndex() const { return member_index_; }
    // The listed files of the current kind.
    const std::vector<exchange::DownloadFile>& GetFiles() const { return kind_ == kKindChara ? chara_files_ : replay_files_; }
    // Row texts (Shift-JIS): element 0 the title, 1-6 the rows.
    const std::string& GetLeftText(int i) const { return left_texts_[size_t(i & 7)]; }
    const std::string& GetRightText(int i) const { return right_texts_[size_t(i & 7)]; }
    bool IsPlaceInUse(int place) const;
    // Moves the character shown (group index, member index), as the arrows do.
    void ShowChara(int group_index, int member_index);

private:
    void CreateButtons();
    void SetLeftText(int i, const std::string& text, int size);
    void SetRightText(int i, const std::string& text, int size);
    void SetRightTitle(size_t count);
    void DrawKindTabs(CPlaneBase* plane);
    void DrawLists(CPlaneBase* plane);
    void DrawCharaButtons(CPlaneBase* plane);
    void DrawReplayButtons(CPlaneBase* plane);
    void DrawHelpLine(CPlaneBase* plane);
    // Draws a button with its shadow and the hover look; true on a click.
    bool DrawButton(CPlaneBase* plane, CGUIButton& button, int shadow_base, const smart_ptr<CPlaneLoader>& set, bool current = false);
    // The import of the chosen file into the target place, after a last check of the file.
    void Import();
    void EndImport();
    void PlaySystemSe(int n, bool if_idle);
    int FilePages() const;

    std::string help_shown_;
    CTextDIB32 help_text_;
    smart_ptr<CPlaneLoader> bg_, replay_, koumoku_, common_;
    CGUIButton arrows_[8];
    CGUIButton tabs_[2];
    std::vector<smart_ptr<CGUINormalButtonListener>> listeners_;
    CTextDIB32 left_[8], right_[8], left_state_[8];
    std::string left_texts_[8], right_texts_[8];
    int kind_ = kKindReplay;
    std::map<int, std::vector<int>> groups_;
    std::vector<int> group_list_;
    int group_index_ = 0;
    int member_index_ = 0;
    CRootCounter blink_{0, 30, 1};
    // One list of records per kind: what a row shows is what a click imports.
    std::vector<exchange::DownloadFile> chara_files_;
    std::vector<exchange::DownloadFile> replay_files_;
    std::map<int, bool> in_use_;
    int left_page_ = 0;
    int right_page_ = 0;
    int target_ = -1;
    int chosen_ = -1;
    exchange::DownloadFile chosen_file_;  // the record of the row clicked
    int step_ = kStepFile;
    bool place_hover_ = false;
    bool file_hover_ = false;
    bool asked_ = false;
    bool returned_ = false;
};
