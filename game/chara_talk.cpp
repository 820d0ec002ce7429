/*
 * Turns queued talk events into speech balloons, renders their texts and draws the balloon whose
 * turn it is. SetSpeakers copies the seats and loads their line files; PushTalkEvent then appends
 * events, and UpdateTalk works from the front of the queue until an event yields balloons or the
 * queue runs out. The shown event stays at the front while counter_ walks over its balloons;
 * PopFinished steps the counter and removes the event after the last one. Draw only reads this
 * state, so UpdateTalk has to run first. Events whose code is not a text code give no balloon and
 * leave a scenario number in picked_ instead.
 */
#include "game/chara_talk.h"

#include <cstdio>
#include <utility>

#include "frame/clock.h"
#include "frame/rand.h"
#include "game/chara_talk_cast.h"
#include "game/talk_lines.h"
#include "graphics/plane_base.h"

namespace {

// The name put in for "<ReplaceString 0>" when the owner gave no list: "あなた" (Shift-JIS).
const char kFallbackName[] = "\x82\xA0\x82\xC8\x82\xBD";

constexpr int kTextWidthNarrow = 180;  // modes 0 and 1
constexpr int kTextWidthWide = 316;    // modes 2, 3 and 4
// Wrap width of a balloon that also shows a tile. Draw puts the tile 150 pixels right of the text,
// so text wrapped at 147 ends before it.
constexpr int kTextWidthTile = 147;

// Mode 0 places by seat: face, frame picture and frame.
constexpr int kFaceX[4] = {264, 520, 264, 8};
constexpr int kFaceY[4] = {344, 176, 8, 176};
// The picture number also decides the text inset in Draw: 8 pixels for picture 1, 16 for picture
// 0.
constexpr int kFramePicture[4] = {1, 1, 0, 0};
constexpr int kFrameX[4] = {72, 328, 376, 120};
constexpr int kFrameY[4] = {344, 176, 9, 176};

// Mode 2 places of seats 1-3.
constexpr int kStartFaceX[3] = {8, 264, 520};
constexpr int kStartFaceY = 288;
constexpr int kStartFrameX[3] = {8, 208, 304};
constexpr int kStartFrameY = 184;
constexpr int kStartTextY = 192;
// First of three consecutive pictures: seats 1, 2 and 3 use 39, 40 and 41.
constexpr int kStartFramePicture = 39;

// Code 17 is in both sets: it joins the balloons of the event before it and may bring a tile of
// its own.
bool IsFollowUp(int code) { return code == 17 || code == 18 || code == 19; }
bool CarriesTile(int code) { return code == 15 || code == 16 || code == 17; }

}  // namespace

// One glyph sprite is shared by the text and tile renderers of all balloons, so the glyph file is
// loaded once.
CCharaTalk::CCharaTalk() : glyphs_(new CSpriteChara) {
    glyphs_->Load(kGlyphFile);
    for (int k = 0; k < kMaxBalloons; ++k) {
        // Closing marks and small kana hang at a line's end rather than begin the next line.
        text_draws_[size_t(k)].SetProhibitString(kLineStartProhibited);
        text_draws_[size_t(k)].SetGaijiSprite(glyphs_);
        tile_draws_[size_t(k)].SetGaijiSprite(glyphs_);
    }
}

// Defined here because the header only forward-declares CRand, and unique_ptr needs the complete
// type to delete it.
CCharaTalk::~CCharaTalk() = default;

// Wraps the database in an adapter owned by this object; null leaves no cast at all. Call it
// before SetSpeakers, which needs the cast to find face sets and line files.
void CCharaTalk::SetCharaManager(CCharaManager* db) {
    owned_cast_ = db ? std::make_unique<CCharaManagerTalkCast>(db) : nullptr;
    cast_ = owned_cast_.get();
}

void CCharaTalk::SetRand(std::unique_ptr<CRand> rand) { rand_ = std::move(rand); }

// Creates a clock-seeded generator on first use, so SetRand is optional and a null passed to it
// leads back here.
CRand& CCharaTalk::GetRand() {
    if (!rand_) {
        rand_ = std::make_unique<CRand>();
        rand_->SetSeed(ClockNow());
    }
    return *rand_;
}

// A number from 0 to n - 1. For n = 0 it returns 0 without touching the generator, which also
// avoids a division by zero.
uint32_t CCharaTalk::Next(uint32_t n) { return n ? GetRand().GetRand() % n : 0; }

void CCharaTalk::SetSpeakers(int mode, uint8_t pair, const _tagSeat* seats, int count) {
    mode_ = mode;
    pair_flag_ = pair;
    count_ = 0;
    for (int i = 0; seats && i < count && i < kMaxSpeakers; ++i) {
        // Stopping at the first gap keeps the copied seats contiguous from 0, which is what
        // ValidSpeaker's test against count_ relies on.
        if (!seats[i].used) break;
        _tagSeat s = seats[i];
        if (s.face_set == -1 && s.chara != -1 && cast_) s.face_set = cast_->GetFaceSet(s.chara);
        seats_[size_t(count_++)] = s;
    }
    // With the counter at 0 of 0, IsFinished holds at once and Draw shows nothing until UpdateTalk
    // sets a new range.
    finished_ = 1;
    counter_.Set(0, 0, 1);
    counter_.value = 0;
    LoadTalk();
}

// Lines are stored by seat_no, not by position in seats_: a speaker at index 0 with seat_no 2
// fills single_[2]. The partner field, in contrast, is an index into seats_. All maps are emptied
// first, so a speaker without a character or file stem ends up with no lines.
void CCharaTalk::LoadTalk() {
    for (int i = 0; i < kMaxSpeakers; ++i) {
        single_[i].clear();
        pair_[i].clear();
    }
    if (!cast_) return;
    for (int i = 0; i < count_; ++i) {
        const _tagSeat& s = seats_[size_t(i)];
        if (s.chara == -1 || s.seat_no < 0 || s.seat_no >= kMaxSpeakers) continue;
        const std::string stem = cast_->GetFileStem(s.chara);
        if (stem.empty()) continue;
        talk_lines::LoadLines(talk_lines::SingleFileName(s.chara, stem), single_[s.seat_no]);
        if (pair_flag_ && ValidSpeaker(s.partner) && seats_[size_t(s.partner)].chara != -1)
            talk_lines::LoadLines(talk_lines::PairFileName(s.chara, stem, seats_[size_t(s.partner)].chara),
                                  pair_[s.seat_no]);
    }
}

void CCharaTalk::PushTalkEvent(int code, uint8_t flag, int speaker, int target) {
    queue_.push_back(STalkEvent{code, flag, speaker, target});
}

// An invalid speaker, a bad seat number and an unknown code all give an empty string, so callers
// need no checks of their own.
std::string CCharaTalk::SingleLine(int s, int code) const {
    if (!ValidSpeaker(s)) return {};
    const int no = seats_[size_t(s)].seat_no;
    if (no < 0 || no >= kMaxSpeakers) return {};
    const auto it = single_[no].find(code);
    return it == single_[no].end() ? std::string() : it->second;
}

std::string CCharaTalk::PairLine(int s, int code) const {
    if (!ValidSpeaker(s)) return {};
    const int no = seats_[size_t(s)].seat_no;
    if (no < 0 || no >= kMaxSpeakers) return {};
    const auto it = pair_[no].find(code);
    return it == pair_[no].end() ? std::string() : it->second;
}

void CCharaTalk::AddBalloon(int s, const std::string& text, int tile) {
    // The render arrays hold kMaxBalloons entries, so further balloons are dropped silently.
    if (int(balloons_.size()) >= kMaxBalloons) return;
    STalkBalloon b;
    b.seat = s;
    talk_lines::ReadStylePrefix(text, &b.expression);
    b.variant = ValidSpeaker(s) ? seats_[size_t(s)].variant : 0;
    // The style prefix stays in the text; BuildBalloon cuts it off before rendering.
    b.text = text;
    b.tile = tile;
    balloons_.push_back(std::move(b));
}

bool CCharaTalk::AddSingle(STalkEvent& ev) {
    const std::vector<std::string> alts = talk_lines::SplitAlternatives(SingleLine(ev.speaker, ev.code));
    if (alts.empty()) return false;
    const std::string& text = alts[Next(uint32_t(alts.size()))];
    int tile = -1;
    // For codes 15-17 a target of 4 or more is a tile, not a seat: target 9 gives tile 5. The
    // queued event itself is changed, its target becoming -1.
    if (CarriesTile(ev.code) && ev.target >= 4) {
        tile = ev.target - 4;
        ev.target = -1;
    }
    AddBalloon(ev.speaker, text, tile);
    return true;
}

bool CCharaTalk::AddPair(STalkEvent& ev) {
    std::vector<int> cands;
    for (int s : {ev.speaker, ev.target})
        if (ValidSpeaker(s)) cands.push_back(s);
    if (cands.empty()) return false;
    const int n = int(cands.size());
    // Shuffles the candidates, so that when both have a line for the code, either may supply it.
    // The first one in this order whose line parses to any speech wins.
    for (int i = 0; i + 1 < n; ++i) std::swap(cands[size_t(i)], cands[size_t(i) + Next(uint32_t(n - i))]);
    int w = -1;
    std::vector<talk_lines::SSpeech> speeches;
    for (int c : cands) {
        speeches = talk_lines::ParsePairLine(PairLine(c, ev.code));
        if (!speeches.empty()) {
            w = c;
            break;
        }
    }
    if (w < 0) return false;
    int p = seats_[size_t(w)].partner;
    if (!ValidSpeaker(p)) p = -1;
    if (seats_[size_t(w)].chara == 0 && p >= 0) std::swap(w, p);
    // With the same character on both seats the id in a speech cannot tell them apart, so the
    // speeches alternate: w says the first and third, p the second.
    const bool same = p >= 0 && seats_[size_t(w)].chara == seats_[size_t(p)].chara;
    int tile = -1;
    if (CarriesTile(ev.code) && ev.target >= 4) {
        tile = ev.target - 4;
        ev.target = -1;
    }
    int turn = 0;
    for (const talk_lines::SSpeech& sp : speeches) {
        int s = -1;
        if (same) {
            s = turn++ % 2 == 0 ? w : p;
        } else if (sp.chara == seats_[size_t(w)].chara) {
            s = w;
        } else if (p >= 0 && sp.chara == seats_[size_t(p)].chara) {
            s = p;
        }
        // A speech of a character at neither seat is not said.
        if (s < 0) continue;
        AddBalloon(s, sp.text, tile);
        // Only the first balloon actually said carries the tile; a skipped speech does not use it
        // up.
        tile = -1;
    }
    return true;
}

// The line is read as a list of integers and one is picked at random; picked_ stays -1 when there
// is none. For a pair event a random one of the two seats is asked first, then its partner; a
// partner of -1 is harmless because PairLine answers it with an empty string.
void CCharaTalk::PickScenario(const STalkEvent& ev) {
    picked_ = -1;
    std::string line;
    if (ev.flag == 0) {
        line = SingleLine(ev.speaker, ev.code);
    } else {
        std::vector<int> cands;
        for (int s : {ev.speaker, ev.target})
            if (ValidSpeaker(s)) cands.push_back(s);
        if (cands.empty()) return;
        const int c = cands[Next(uint32_t(cands.size()))];
        line = PairLine(c, ev.code);
        if (line.empty()) line = PairLine(seats_[size_t(c)].partner, ev.code);
    }
    const std::vector<int> ints = talk_lines::ParseIntList(line);
    if (!ints.empty()) picked_ = ints[Next(uint32_t(ints.size()))];
}

// The queue must not be empty on entry. References to the front event are invalid afterwards, so
// UpdateTalk fetches the front anew on each pass.
bool CCharaTalk::DropFront() {
    queue_.pop_front();
    if (!queue_.empty()) return false;
    finished_ = 1;
    return true;
}

void CCharaTalk::UpdateTalk() {
    while (!queue_.empty()) {
        STalkEvent& ev = queue_.front();
        finished_ = 0;
        balloons_.clear();
        if (!talk_lines::IsTextCode(ev.code)) {
            PickScenario(ev);
            if (DropFront()) return;
            continue;
        }
        if (ev.flag == 1) {
            if (!AddPair(ev)) {
                if (DropFront()) return;
                continue;
            }
            break;
        }
        bool restart = false;
        if (!AddSingle(ev)) {
            if (DropFront()) return;
            continue;
        }
        // Follow-ups directly behind a single line join its balloons. A text event followed by
        // codes 17 and 18 gives three balloons, with only the last event left at the front for
        // PopFinished to remove.
        while (queue_.size() >= 2 && IsFollowUp(queue_[1].code)) {
            queue_.pop_front();
            if (!AddSingle(queue_.front())) {
                if (DropFront()) {
                    // The dropped follow-up was the last event, but the balloons gathered before
                    // it are still shown.
                    if (!balloons_.empty()) break;
                    return;
                }
                restart = true;
                break;
            }
        }
        if (restart) continue;
        break;
    }
    if (balloons_.empty()) return;
    counter_.Set(0, int32_t(balloons_.size()), 1);
    counter_.value = 0;
    BuildBalloon();
}

void CCharaTalk::PopFinished() {
    // A click after the last balloon must not take a waiting event that was never shown.
    if (counter_.value >= counter_.end) return;
    counter_.Inc(true);
    if (counter_.value >= counter_.end) {
        // The queue can already be empty here, when UpdateTalk dropped a trailing follow-up that
        // had no line.
        if (!queue_.empty()) queue_.pop_front();
        finished_ = 1;
    }
}

void CCharaTalk::BuildBalloon() {
    if (!replace_) replace_ = smart_ptr<std::vector<std::string>>(new std::vector<std::string>{kFallbackName});
    const int width = mode_ == kModeTable || mode_ == kModeWatch ? kTextWidthNarrow : kTextWidthWide;
    for (int k = 0; k < kMaxBalloons; ++k) {
        const size_t i = size_t(k);
        // Cleared for every index, so pictures left from a longer earlier set are not handed out
        // by GetTextPlane.
        rendered_[i] = false;
        if (k >= int(balloons_.size())) continue;
        const STalkBalloon& b = balloons_[i];
        int expression = 0;
        const size_t prefix = talk_lines::ReadStylePrefix(b.text, &expression);
        // The context is given a pointer into this string, so the member must stay unchanged for
        // as long as the context is used.
        texts_[i] = b.text.substr(prefix) + "<HR>";
        CTextDrawContext& ctx = text_contexts_[i];
        ctx = CTextDrawContext();
        ctx.width = width;
        if (b.tile >= 0) {
            ctx.width = kTextWidthTile;
            char tag[48];
            std::snprintf(tag, sizeof tag, "<GAIJI %d><HR>", b.tile);
            tile_texts_[i] = tag;
            CTextDrawContext& tctx = tile_contexts_[i];
            tctx = CTextDrawContext();
            tctx.SetFontSize(kFontSize);
            tctx.SetText(tile_texts_[i].c_str());
            tile_draws_[i].SetGaijiSprite(glyphs_);
            tile_draws_[i].page_start = tctx;
            tile_draws_[i].UpdateText(true);
        }
        ctx.SetFontSize(kFontSize);
        ctx.SetText(texts_[i].c_str());
        CTextDrawDIB32A& draw = text_draws_[i];
        draw.SetGaijiSprite(glyphs_);
        draw.SetReplaceStrings(replace_);
        draw.page_start = ctx;
        draw.UpdateText(true);
        rendered_[i] = true;
    }
}

CPlaneBase* CCharaTalk::GetTextPlane(int k) {
    if (k < 0 || k >= kMaxBalloons || !rendered_[size_t(k)]) return nullptr;
    return text_draws_[size_t(k)].GetPlane();
}

CPlaneBase* CCharaTalk::GetTilePlane(int k) {
    if (k < 0 || k >= kMaxBalloons || !rendered_[size_t(k)] || balloons_[size_t(k)].tile < 0) return nullptr;
    return tile_draws_[size_t(k)].GetPlane();
}

// A negative tile_x leaves the tile out, as the layouts without a tile place do.
void CCharaTalk::DrawBalloonText(CPlaneBase* target, int k, int x, int y, int tile_x, int tile_y) {
    if (CPlaneBase* t = GetTextPlane(k)) target->BltNatural(t, x, y);
    if (tile_x < 0) return;
    if (CPlaneBase* t = GetTilePlane(k)) target->BltNatural(t, tile_x, tile_y);
}

void CCharaTalk::Draw(CPlaneBase* target) {
    const int k = counter_.value;
    if (!target || k < 0 || k >= counter_.end || k >= int(balloons_.size()) || k >= kMaxBalloons) return;
    const STalkBalloon& b = balloons_[size_t(k)];
    const int s = b.seat;
    if (!ValidSpeaker(s)) return;
    // Null without a loader; the text is then drawn without its frame.
    auto frame = [&](int n) { return balloon_planes_ ? balloon_planes_->GetPlane(n) : nullptr; };
    switch (mode_) {
        case kModeTable: {
            if (cast_) {
                // Draws a face for every balloon of the set, not just the current one. A seat with
                // several balloons is drawn in balloon order, so its last expression is drawn
                // last.
                for (const STalkBalloon& f : balloons_) {
                    if (!ValidSpeaker(f.seat) || f.seat >= 4) continue;
                    cast_->DrawFace(target, kFaceX[f.seat], kFaceY[f.seat], seats_[size_t(f.seat)].chara, f.expression, 0,
                                    f.variant);
                }
            }
            if (s >= 4) return;
            if (CDIB32* p = frame(kFramePicture[s])) target->BltNatural(p, kFrameX[s], kFrameY[s]);
            // Seat 0 puts its text at (80, 352) and its tile at (230, 386); seat 2, with the wider
            // inset, puts its text at (392, 17).
            const int tx = kFrameX[s] + (kFramePicture[s] == 1 ? 8 : 16);
            DrawBalloonText(target, k, tx, kFrameY[s] + 8, tx + 150, kFrameY[s] + 42);
            break;
        }
        case kModeWatch: {
            if (cast_) {
                for (const STalkBalloon& f : balloons_) {
                    if (!ValidSpeaker(f.seat)) continue;
                    cast_->DrawFaceBySet(target, 512, 40 + 112 * f.seat, seats_[size_t(f.seat)].face_set, f.expression, 1,
                                         f.variant);
                }
            }
            // Rows are 112 pixels apart: seat 2 has its frame at y 264, its text at 272 and its
            // tile at 306.
            const int y = 40 + 112 * s;
            if (CDIB32* p = frame(1)) target->BltNatural(p, 320, y);
            DrawBalloonText(target, k, 328, y + 8, 478, y + 42);
            break;
        }
        case kModeMatchStart: {
            // Seats 1-3 are first drawn with expression 0; the speaker's face is then drawn again
            // in the same place with the balloon's expression, so this order matters.
            if (cast_) {
                for (int seat = 1; seat <= 3 && seat < count_; ++seat)
                    cast_->DrawFaceBySet(target, kStartFaceX[seat - 1], kStartFaceY, seats_[size_t(seat)].face_set, 0, 0,
                                         seats_[size_t(seat)].variant);
            }
            // Character 0 and seat 0 have no place in this layout: the faces above remain, but no
            // frame or text is drawn.
            if (seats_[size_t(s)].chara == 0 || s < 1 || s > 3) return;
            if (cast_)
                cast_->DrawFaceBySet(target, kStartFaceX[s - 1], kStartFaceY, seats_[size_t(s)].face_set, b.expression, 0,
                                     b.variant);
            if (CDIB32* p = frame(kStartFramePicture + s - 1)) target->BltNatural(p, kStartFrameX[s - 1], kStartFrameY);
            DrawBalloonText(target, k, kStartFrameX[s - 1] + 8, kStartTextY, -1, 0);
            break;
        }
        case kModeQuiz:
            DrawBalloonText(target, k, 208, 184, -1, 0);
            break;
        // kModeChoice ends here and draws nothing.
        default:
            break;
    }
}
