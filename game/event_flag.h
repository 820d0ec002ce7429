#pragma once
// The story's event table "kelo/cfg/event_list.csv": which event may take place on a day, the
// event selected for it, and the flags and pairs an event leaves behind once it has been seen.
// Availability and completion rules are fixed per event number and read and write the save game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGameFlag;

class CEventFlag {
public:
    static constexpr const char* kFileName = "kelo/cfg/event_list.csv";
    static constexpr int kColumns = 9;
    static constexpr int kReservedInts = 72000;
    static constexpr int kTailInts = 18;          // two rows of -10 behind the file's integers
    static constexpr int kTailValue = -10;
    static constexpr int kFlags = 145;            // event flags 1-145 (save words 500 + n)

    // Row columns.
    enum : int { kColEvent = 0, kColVariant, kColPhase, kColMonth, kColDay, kColValue, kColKind, kColAfter };

    // Picks one of `count` candidates (0 .. count - 1).
    using Picker = std::function<uint32_t(uint32_t count)>;

    // Reads the table file of the data tree (none readable: only the two -10 rows).
    CEventFlag();
    // The table from the integers of `text` (tests and tools).
    explicit CEventFlag(const std::string& text, bool from_text);
    virtual ~CEventFlag() = default;

    // The integers of a table text: read until a field is not an integer, then the -10 tail.
    static std::vector<int32_t> ParseTable(const char* text);

    void SetGameFlag(CGameFlag* flags) { flags_ = flags; }
    CGameFlag* GetGameFlag() const { return flags_; }
    // The generator of FindEvent's choice; none: a CRand seeded with the tick count each time.
    void SetPicker(Picker picker) { picker_ = std::move(picker); }

    // The event of today (variant, phase, month and day of the save game, available), or -1.
    int FindEvent();
    // FindEvent; none: word 1103 := 0 and 0; else the event is selected, word 1103 := 1 and 1.
    int SelectTodayEvent();
    int GetEventNo() const { return event_no_; }
    // Selects row n (kind, scenario after, column-5 value, number): false, and nothing changes,
    // for a row the table does not have.
    bool SelectEventRow(int n);
    void SetEventPending(int v);
    // The address of save word 500 + n; null without a save game or outside it.
    int32_t* GetFlagWord(int n);
    bool IsFlagDone(int n) const;

    bool IsEventAvailable(int event) const;
    // The completion rule of the event (nothing for a number without one).
    void MarkEventDone(int event);
    // Whether the story character k (0-3 first story, 4-7 second) has the highest lesson count;
    // with `sole`, alone.
    bool IsCharaAhead(int k, bool sole) const;
    // One of positions a-b of the current round's club standings / pair standings holds the hero
    // (0) / the hero's pair (0).
    bool HasFreeEntrant(int a, int b) const;
    bool HasFreeBracket(int a, int b) const;
    // The pairs of the pair tournament of `kind` (0-7) and the current round's pair standings.
    // Rounds 1-3 have no pair standings (their words are the pairs): nothing is written there.
    void SetupMatch(int kind);

    int GetKind() const { return kind_; }
    int GetAfter() const { return after_; }
    int GetValue() const { return value_; }

    // Rows of the table (the tail included) and one row's column.
    int GetRowCount() const { return int(rows_.size() / kColumns); }
    int GetCell(int row, int col) const;
    const std::vector<int32_t>& GetInts() const { return rows_; }

    // The availability rule of an event in words ("always" for none); for tools.
    static std::string DescribeRule(int event);
    // The flag the completion rule of an event sets, 0 for none.
    static int GetDoneFlag(int event);
    // The pair tournament kind an event sets up, -1 for none.
    static int GetSetupKind(int event);

private:
    int LessonCount(int chara) const;
    int Word(int i) const;

    std::vector<int32_t> rows_;
    CGameFlag* flags_ = nullptr;
    int kind_ = 0;
    int after_ = 0;
    int value_ = 0;
    int event_no_ = -1;
    Picker picker_;
};
