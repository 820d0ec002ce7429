#pragma once
// The watching table as a scene of the game: the table of kansen_table.h with the application's
// screen, mouse, sounds, music, picture sets, control buttons and table talk; live (the seats
// of the play state) or replaying a slot (table mode 5, the slot in word 4).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/base_scene.h"
#include "game/chara_talk.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "mahjong/chara_skill.h"
#include "scenes/table/kansen_replay.h"
#include "scenes/table/kansen_table.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/table_app.h"
#include "text/gui_button.h"
#include "text/text_dib32.h"

class CSceneKansen : public CBaseScene, private ITableHost {
public:
    static constexpr int kReplayMode = 5;
    // The interface-set indices of the picture sets, in TableSet order (-1: not used here).
    static constexpr int kConfigSets[TSET_COUNT] = {0, 7, 8, 13, 14, 36, 26, -1, 12};

    explicit CSceneKansen(TableSceneOptions options = {});
    ~CSceneKansen() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int) override {}

    CKansenTable* GetTable() { return table_.get(); }
    bool IsReplay() const { return replaying_; }
    // Left at once (a replay slot that does not load).
    bool IsDone() const { return done_; }

private:
    // ITableHost over the application.
    void PlaySE(int n) override;
    bool IsSEPlaying(int n) override;
    void StopSE(int n) override;
    void ReleaseSE() override;
    void PlayBGM(int n) override;
    void StopBGM() override;
    bool IsPushL() override;
    bool IsPullL() override;
    bool PollButton(int i, int image_offset) override;
    void AskSkip() override;
    void PushTalk(int event, int flag, int speaker, int target) override;
    void UpdateTalk() override;
    bool IsTalkQueueEmpty() override;
    bool IsTalkFinished() override;
    void PopFinished() override;
    void DrawTalk() override;
    void SeedTalk(uint32_t seed) override;
    uint32_t Ticks() override;
    // The faces: by character live, by the recorded face set in a replay; on the result pages
    // without the frame flag and with the recorded hero's name where the set draws no plate.
    void DrawFace(CPlaneBase* target, int seat, int expression, int x, int y, bool result_page);

    void LoadTablePicture();
    void LoadSkills();
    void StoreResults();

    CPlaneLoaderBase<CDIB32> sets_[TSET_COUNT];
    CDIB32 table_picture_;
    std::unique_ptr<CPlaneCanvas> canvas_;
    std::unique_ptr<CKansenTable> table_;
    std::unique_ptr<CCharaTalk> talk_;
    CKansenReplay replay_;
    CCharaSkill skills_[4];
    CTextDIB32 names_[4];
    CGUIButton buttons_[3];
    smart_ptr<CGUINormalButtonListener> listeners_[3];
    CPlaneBase* target_ = nullptr;
    TableSceneOptions options_;
    bool replaying_ = false;
    bool done_ = false;
};

// Puts the watching table into the scene factory's table.
void RegisterKansenScene();
