#pragma once
// The club ranking table of the story after a round, single (eight members) or pair (four
// pairs): the rows slide in from the right one after another, each with the faces, the rank and
// a mark for a rise or a fall since the round before. A click finishes the slide, a further click
// or a right click returns.
#include <array>
#include <vector>

#include "frame/smart_ptr.h"
#include "game/base_scene.h"
#include "graphics/dib32.h"
#include "graphics/plane_loader.h"
#include "graphics/plane_transiter.h"

class CGameFlagBase;

// Parameter words on entry: the table kind and the round shown plus one (1 before the first
// ranking day, c + 1 after ranking day c, 10 after the final). Nothing is written back.
enum { RANK_PARAM_KIND = 0, RANK_PARAM_ROUND = 1 };
enum { RANK_SINGLE = 0, RANK_PAIR = 1 };

class CSceneRank : public CBaseScene {
public:
    static constexpr int kSingleRows = 8;
    static constexpr int kPairRows = 4;
    static constexpr int kPairs = 4;
    static constexpr int kSlideSteps = 10;
    static constexpr int kRisen = 8, kFallen = 9;  // "jyun" pictures of the marks
    static constexpr int kNoMark = -1;

    // What a row shows: its members (-1 none) and its mark.
    struct Row {
        int members[2] = {-1, -1};
        int mark = kNoMark;
    };

    CSceneRank();
    ~CSceneRank() override;

    // Reads the standings of the save game and builds the rows.
    void OnInit() override;
    // One frame: background, rows stepped and drawn, the clicks.
    int OnDraw(CPlaneBase* plane) override;
    // The menu background and the table's heading.
    virtual void DrawBackground(CPlaneBase* plane);
    // Steps and draws the four pair rows.
    virtual void DrawPairPage(CPlaneBase* plane);
    // Steps and draws the eight single rows.
    virtual void DrawSinglePage(CPlaneBase* plane);

    // The mark of a move from position prev to cur: risen, fallen, or none when equal.
    static int MovementMark(int prev, int cur);
    // The position (1 .. count) of value in list; count when it is not there.
    static int PositionOf(const std::vector<int>& list, int value);
    // The characters at positions 1-8 of the club standings after a round.
    static std::vector<int> ClubList(const CGameFlagBase& save, int round);
    // The pair indexes at positions 1-4 of the pair standings after a round.
    static std::vector<int> PairList(const CGameFlagBase& save, int round);

    // State readers (tools and tests).
    int GetKind() const { return kind_; }
    int GetRound() const { return round_; }
    int GetRowCount() const { return int(rows_.size()); }
    int GetSlidingRow() const { return sliding_; }
    bool IsSkipping() const { return skip_; }
    const Row& GetRow(int k) const { return rows_[size_t(k)]; }
    CPlaneTransiter& GetTransiter(int k) { return transiters_[size_t(k)]; }

private:
    // Row plane k (the table's row picture, faces, rank number and mark) and its transiter,
    // which brings it from the right to (x, y).
    void BuildRow(int k, int x, int y);
    // Steps the sliding rows and draws every row.
    void StepRows(CPlaneBase* plane);

    smart_ptr<CPlaneLoader> koumoku_, jyun_;
    std::array<CDIB32, kSingleRows> planes_;
    std::vector<CPlaneTransiter> transiters_;
    std::vector<Row> rows_;
    int kind_ = RANK_SINGLE;
    int round_ = 0;
    int sliding_ = 0;
    bool skip_ = false;
    bool returned_ = false;
};
