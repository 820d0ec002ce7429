#pragma once
// The slot list of save games (modes 0 save, 1 load) and replays (2 store, 3 watch, 4 export):
// 20 slots in four pages of five rows, each used slot with its number and date (save games also
// their play counter). Word 0 comes back as the slot taken, 15 frames after the click, or -1
// after a right click. A used slot in modes 0 and 2 is taken only after yes to question 2.
#include <array>
#include <vector>

#include "frame/counter.h"
#include "game/base_scene.h"
#include "graphics/plane_loader.h"
#include "scenes/story/system_parts.h"

class CSceneData : public CBaseScene {
public:
    static constexpr int kSlots = 20;
    static constexpr int kRows = 5;
    static constexpr int kPages = 4;
    static constexpr uint32_t kRowColour = 0x7D9812;

    struct Slot {
        bool used = false;
        int number = 0;  // slot + 1
        int kind = 0;    // 0 save game, 1 replay
        int year = 0;
        int month = 0;
        int day = 0;
        int value = 0;
    };
    // One "kazu" picture of a row.
    struct Blit {
        int picture;
        int x;
        int y;
        bool operator==(const Blit&) const = default;
    };

    // The system word that remembers the page of a mode (5 save games, 6 replays).
    static int PageWord(int mode);
    // Whether the mode lists replays (2-4) rather than save games (0, 1).
    static bool ListsReplays(int mode) { return mode >= 2 && mode <= 4; }
    // Whether a slot may be taken in the mode: any slot in 0 and 2, used ones in 1, 3 and 4.
    static bool CanTake(int mode, bool used);
    // Whether taking the slot asks question 2 first (a used slot in modes 0 and 2).
    static bool AsksFirst(int mode, bool used) { return used && (mode == 0 || mode == 2); }
    // A page word as read: 0-3, anything else clamped.
    static int ClampPage(int page);
    // Digit `place` (0 units) of a value shown with `digits` digits: from the value clamped to
    // 0..10^digits - 1.
    static int Digit(int value, int digits, int place);
    // The "kazu" pictures of a used slot in row `row`; none for an empty slot.
    static std::vector<Blit> RowPictures(const Slot& slot, int row);
    // The hit rectangle of row k: (72, 160 + 56k) to (568, 184 + 56k).
    static bool InRow(int row, int x, int y);

    CSceneData();
    ~CSceneData() override;
    void OnInit() override;
    int OnDraw(CPlaneBase* plane) override;
    void OnReturn(int sceneNo) override;
    // Asks question 2 over a copy of the screen.
    void ConfirmSlot(CPlaneBase* plane);

    int GetMode() const { return mode_; }
    int GetPage() const { return page_; }
    int GetCandidate() const { return candidate_; }
    bool IsAwaiting() const { return awaiting_; }
    bool IsChosen() const { return chosen_; }
    const Slot& GetSlot(int k) const { return slots_[size_t(k < 0 ? 0 : k >= kSlots ? kSlots - 1 : k)]; }
    // Where tab p sits.
    static void TabXY(int p, int& x, int& y);

private:
    void FillSlots();
    void SetPage(int page);
    void DrawTabs(CPlaneBase* plane);
    void DrawRows(CPlaneBase* plane, bool pressed);

    smart_ptr<CPlaneLoader> data_, koumoku_, kazu_;
    std::array<system_parts::OffsetButton, kPages> tabs_;
    std::array<Slot, kSlots> slots_;
    CRootCounter close_{0, 30, 2};
    int mode_ = 0;
    int page_ = 0;
    int candidate_ = -1;
    int caption_ = 11;
    bool over_row_ = false;
    bool awaiting_ = false;
    bool returned_ = false;
    bool done_ = false;
    bool chosen_ = false;
    bool left_ = false;
};
