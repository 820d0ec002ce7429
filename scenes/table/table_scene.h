#pragma once
// What the playing and the watching table scene share: the application's sounds, music, mouse,
// buttons and talk behind the tables' host interface, the picture sets and the canvas over the
// screen, and the frame that runs the table until its game is over.
#include <cstdint>
#include <memory>

#include "game/base_scene.h"
#include "game/chara_talk.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "scenes/table/table_app.h"
#include "scenes/table/table_canvas.h"
#include "scenes/table/table_host.h"
#include "text/gui_button.h"

class CLoadCacheListener;
class CTableBase;
struct CCharaSkill;
struct _tagSeat;

class CTableScene : public CBaseScene, protected ITableHost {
public:
    explicit CTableScene(TableSceneOptions options);
    ~CTableScene() override;

    // Runs the table one frame; once its game is over, stores the results and returns.
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int) override {}
    // Left (the game is over, or the table could not start).
    bool IsDone() const { return done_; }

    // A button of the table: its base picture and position.
    struct ButtonPlace {
        int base, x, y;
    };

protected:
    // One frame of the table's game: true once it is over.
    virtual bool RunTable() = 0;
    // The results of the game into the play state.
    virtual void StoreResults() = 0;
    // Leaves at once.
    void Leave();

    // The picture sets by their interface-list indices in TableSet order (-1: not used), keyed
    // but the background, the yaku listener on "syaku"; the canvas over them and the table
    // picture.
    void LoadSets(const int config[TSET_COUNT], CLoadCacheListener* yaku);
    // The buttons, from a set: pictures at base + image offset, the given first offset.
    void CreateButtons(int set, const ButtonPlace* places, int count, int image_offset);
    // The table picture of the game mode, the file name with a suffix ("" or "b").
    void LoadTablePicture(const char* suffix, uint32_t seed);
    // The skills of seats `first` to 3 from their characters' files, grown by the status records
    // when asked.
    void LoadSkills(CCharaSkill skills[4], const _tagSeat seats[4], int first, bool grown);
    // The compatibility of two seats of a table by the status records.
    void SetCompatibility(CTableBase& table);

    // ITableHost over the application.
    void PlaySE(int n) override;
    void PlaySEIfIdle(int n) override;
    void PlaySELoop(int n) override;
    void StopSE(int n) override;
    bool IsSEPlaying(int n) override;
    void FlushSE() override;
    void ReleaseSE() override;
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
    bool IsTalkFinished() override;
    void PopFinished() override;
    void DrawTalk() override;
    void SeedTalk(uint32_t seed) override;
    uint32_t Ticks() override;

    static constexpr int kMaxButtons = 8;
    TableSceneOptions options_;
    CPlaneLoaderBase<CDIB32> sets_[TSET_COUNT];
    CDIB32 table_picture_;
    std::unique_ptr<CPlaneCanvas> canvas_;
    std::unique_ptr<CCharaTalk> talk_;
    CGUIButton buttons_[kMaxButtons];
    smart_ptr<CGUINormalButtonListener> listeners_[kMaxButtons];
    int button_count_ = 0;
    CPlaneBase* target_ = nullptr;
    bool done_ = false;
};
