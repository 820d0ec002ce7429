#pragma once
// The table talk: the speakers of one scene, their line files, a queue of talk events, the
// balloons of the event shown (texts rendered with tile glyphs inline) and their drawing in one
// of five layouts. With talk mode 3 nothing is drawn: the line file picks a scenario.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/counter.h"
#include "frame/smart_ptr.h"
#include "game/system_flag.h"
#include "graphics/plane_loader.h"
#include "graphics/sprite.h"
#include "text/text_draw.h"

class CCharaManager;
class CPlaneBase;
class CRand;

// What the talk needs of the character database: file stems, face sets and face drawing.
class CTalkCast {
public:
    virtual ~CTalkCast() = default;
    // The character's file stem; empty for none.
    virtual std::string GetFileStem(int chara) = 0;
    // The face set shown for the character; -1 for none.
    virtual int GetFaceSet(int chara) = 0;
    virtual void DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int kflag, int folder) = 0;
    virtual void DrawFaceBySet(CPlaneBase* target, int x, int y, int set, int expression, int kflag, int folder) = 0;
};

// One talk event of the queue.
struct STalkEvent {
    int code = 0;
    uint8_t flag = 0;  // 0 single line, 1 pair line
    int speaker = -1;  // seat 0-3
    int target = -1;   // seat 0-3, -1 none; codes 15-17: 4 + tile glyph
};

// One speech balloon.
struct STalkBalloon {
    int seat = 0;
    int expression = 0;
    int variant = 0;
    std::string text;  // with its style prefix
    int tile = -1;
};

class CCharaTalk {
public:
    static constexpr int kMaxBalloons = 20;
    static constexpr int kMaxSpeakers = 4;
    static constexpr int kFontSize = 20;
    static constexpr const char* kGlyphFile = "kelo/cfg/hai_define.txt";
    // Talk modes.
    enum : int { kModeTable = 0, kModeWatch = 1, kModeMatchStart = 2, kModeChoice = 3, kModeQuiz = 4 };

    CCharaTalk();
    virtual ~CCharaTalk();
    CCharaTalk(const CCharaTalk&) = delete;
    CCharaTalk& operator=(const CCharaTalk&) = delete;

    // The character database (not owned; set by the owner after construction), or any other
    // source of stems and faces (tests, tools).
    void SetCharaManager(CCharaManager* db);
    void SetTalkCast(CTalkCast* cast) {
        owned_cast_.reset();
        cast_ = cast;
    }
    void SetBalloonPlanes(CPlaneLoaderBasePre* planes) { balloon_planes_ = planes; }
    // The generator of the random choices (owned; replaced by the tables at every hand).
    void SetRand(std::unique_ptr<CRand> rand);
    CRand& GetRand();

    // Mode, pair flag, then the seats in order up to four, stopping at the first unused one;
    // finished, counter 0 of 0, LoadTalk.
    void SetSpeakers(int mode, uint8_t pair, const _tagSeat* seats, int count = kMaxSpeakers);
    void LoadTalk();
    void PushTalkEvent(int code, uint8_t flag, int speaker, int target);
    // Turns the front event into balloons (or a picked scenario) and renders them.
    void UpdateTalk();
    void PopFinished();
    bool IsQueueEmpty() const { return queue_.empty(); }
    bool IsFinished() const { return finished_ && counter_.value >= counter_.end; }
    void BuildBalloon();
    void Draw(CPlaneBase* target);
    void SetReplaceStrings(const smart_ptr<std::vector<std::string>>& strings) { replace_ = strings; }

    int GetPickedScenario() const { return picked_; }
    int GetMode() const { return mode_; }
    int GetSpeakerCount() const { return count_; }
    const _tagSeat& GetSpeaker(int i) const { return seats_[size_t(i)]; }
    const std::vector<STalkBalloon>& GetBalloons() const { return balloons_; }
    const std::deque<STalkEvent>& GetQueue() const { return queue_; }
    const CRootCounterS& GetCounter() const { return counter_; }
    // The wrap width and the rendered picture of balloon k's text and tile (null when none).
    int GetTextWidth(int k) const { return text_contexts_[size_t(k)].width; }
    CPlaneBase* GetTextPlane(int k);
    CPlaneBase* GetTilePlane(int k);
    smart_ptr<CSpriteChara> GetGlyphs() const { return glyphs_; }
    const std::map<int, std::string>& GetSingleLines(int seat_no) const { return single_[size_t(seat_no & 3)]; }
    const std::map<int, std::string>& GetPairLines(int seat_no) const { return pair_[size_t(seat_no & 3)]; }
    // Puts the lines of a seat number in place of its files' (tools and tests).
    void SetLines(int seat_no, const std::map<int, std::string>& single, const std::map<int, std::string>& pair) {
        single_[size_t(seat_no & 3)] = single;
        pair_[size_t(seat_no & 3)] = pair;
    }

private:
    bool ValidSpeaker(int s) const { return s >= 0 && s < count_; }
    // The line of a speaker copy for a code; empty when none.
    std::string SingleLine(int s, int code) const;
    std::string PairLine(int s, int code) const;
    uint32_t Next(uint32_t n);
    // One single-line balloon of an event: false when the speaker has no alternative.
    bool AddSingle(STalkEvent& ev);
    bool AddPair(STalkEvent& ev);
    void PickScenario(const STalkEvent& ev);
    void AddBalloon(int s, const std::string& text, int tile);
    // Drops the front event: true when the run ends (queue empty).
    bool DropFront();
    // The text of balloon k at (x, y), its tile at (tile_x, tile_y) unless tile_x < 0.
    void DrawBalloonText(CPlaneBase* target, int k, int x, int y, int tile_x, int tile_y);

    int mode_ = kModeTable;
    uint8_t pair_flag_ = 0;
    std::array<_tagSeat, kMaxSpeakers> seats_;
    int count_ = 0;
    CTalkCast* cast_ = nullptr;
    std::unique_ptr<CTalkCast> owned_cast_;
    CPlaneLoaderBasePre* balloon_planes_ = nullptr;
    std::map<int, std::string> single_[kMaxSpeakers];
    std::map<int, std::string> pair_[kMaxSpeakers];
    std::vector<STalkBalloon> balloons_;
    std::deque<STalkEvent> queue_;
    int picked_ = -1;
    std::array<CTextDrawContext, kMaxBalloons> text_contexts_;
    std::array<CTextDrawDIB32A, kMaxBalloons> text_draws_;
    std::array<CTextDrawContext, kMaxBalloons> tile_contexts_;
    std::array<CTextDrawDIB32A, kMaxBalloons> tile_draws_;
    std::array<std::string, kMaxBalloons> texts_;       // the texts the contexts read
    std::array<std::string, kMaxBalloons> tile_texts_;
    std::array<bool, kMaxBalloons> rendered_{};
    smart_ptr<CSpriteChara> glyphs_;
    smart_ptr<std::vector<std::string>> replace_;
    std::unique_ptr<CRand> rand_;
    CRootCounterS counter_{0, 0, 1};
    uint8_t finished_ = 0;
};
