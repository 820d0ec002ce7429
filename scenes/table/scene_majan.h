#pragma once
// The playing table as a scene of the game: the table of majan_table.h with the application's
// screen, mouse, sounds, music, picture sets and call buttons, the seats of the play state and
// the game's results, replay slots and statistics at its end.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/base_scene.h"
#include "game/chara_talk.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "scenes/table/majan_table.h"
#include "scenes/table/table_app.h"
#include "text/gui_button.h"

class CSceneMajan : public CBaseScene, private ITableHost {
public:
    explicit CSceneMajan(TableSceneOptions options = {});
    ~CSceneMajan() override;

    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int) override {}

    CMajanTable* GetTable() { return table_.get(); }

    // The interface-set indices of the picture sets, in TableSet order (-1: not used here).
    static constexpr int kConfigSets[TSET_COUNT] = {0, 7, 8, 13, 14, 36, 26, 28, -1};
    // The call buttons: base picture and position.
    struct ButtonPlace {
        int base, x, y;
    };
    static constexpr ButtonPlace kButtons[8] = {{1, 352, 457},  {3, 384, 457},  {5, 416, 457}, {7, 416, 457},
                                                {11, 448, 457}, {49, 480, 457}, {9, 512, 457}, {55, 448, 457}};

private:
    // ITableHost over the application.
    void PlaySE(int n) override;
    void PlaySEIfIdle(int n) override;
    void PlaySELoop(int n) override;
    void StopSE(int n) override;
    bool IsSEPlaying(int n) override;
    void FlushSE() override;
    void PlayBGM(int n) override;
    void StopBGM() override;
    void GetMouse(int& x, int& y) override;
    bool IsPushL() override;
    bool IsPullL() override;
    void ResetInput() override;
    bool PollButton(int i, int image_offset) override;
    void PushTalk(int event, int flag, int speaker, int target) override;
    void UpdateTalk() override;
    bool IsTalkQueueEmpty() override;
    bool WaitTalk() override;
    void SeedTalk(uint32_t seed) override;
    uint32_t Ticks() override;
    void ReportError(const std::string& sjis) override;
    bool RunNested() override;
    bool PickResultsBackground() override;
    void DrawResultsBackground() override;
    void StartSlotChoice() override;
    int TakeSlotChoice() override;

    void LoadTablePicture();
    void LoadSkills();
    void StoreResults();

    CPlaneLoaderBase<CDIB32> sets_[TSET_COUNT];
    CDIB32 table_picture_;
    std::unique_ptr<CPlaneCanvas> canvas_;
    std::unique_ptr<CMajanTable> table_;
    CGUIButton buttons_[8];
    smart_ptr<CGUINormalButtonListener> listeners_[8];
    CPlaneBase* target_ = nullptr;
    CSceneControl nested_{smart_ptr<CSceneFactory>()};
    std::unique_ptr<CCharaTalk> talk_;
    TableSceneOptions options_;
    bool done_ = false;
};

// Puts the playing table into the scene factory's table.
void RegisterTableScenes();
