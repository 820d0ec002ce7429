#pragma once
// The watching table as a scene of the game: the table of kansen_table.h with the application's
// screen, mouse, sounds, music, picture sets, control buttons and table talk; live (the seats
// of the play state) or replaying a slot (table mode 5, the slot in word 4).
#include <memory>

#include "mahjong/chara_skill.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"
#include "scenes/table/table_scene.h"
#include "text/text_dib32.h"

class CSceneKansen : public CTableScene {
public:
    static constexpr int kReplayMode = 5;
    // The interface-set indices of the picture sets, in TableSet order (-1: not used here).
    static constexpr int kConfigSets[TSET_COUNT] = {0, 7, 8, 13, 14, 36, 26, -1, 12};

    explicit CSceneKansen(TableSceneOptions options = {});
    ~CSceneKansen() override;

    void OnInit() override;

    CKansenTable* GetTable() { return table_.get(); }
    bool IsReplay() const { return replaying_; }

private:
    // The skip question on the scene's own control.
    void AskSkip() override;
    // The faces: by character live, by the recorded face set in a replay; on the result pages
    // without the frame flag and with the recorded hero's name where the set draws no plate.
    void DrawFace(CPlaneBase* target, int seat, int expression, int x, int y, bool result_page);

    bool RunTable() override;
    void StoreResults() override;

    std::unique_ptr<CKansenTable> table_;
    CKansenReplay replay_;
    CCharaSkill skills_[4];
    CTextDIB32 names_[4];
    bool replaying_ = false;
};

// Puts the watching table into the scene factory's table.
void RegisterKansenScene();
