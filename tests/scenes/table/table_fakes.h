/*
 * These fakes let a table run without a window, sound or real input. FakeHost answers the table's
 * questions from fields that a test sets and logs its requests, while RecordingCanvas logs draws
 * in call order; Tile and SetTiles build hands from short texts. Clicks, ticks and playing sounds
 * do not move by themselves, so a test changes them between frames.
 */
#pragma once
// A host that records what the table asks of the application, and a canvas that records draws.
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scenes/table/majan_table.h"

struct DrawCall {
    int set, picture, x, y;
    bool operator==(const DrawCall& o) const {
        return set == o.set && picture == o.picture && x == o.x && y == o.y;
    }
};

class RecordingCanvas : public ITableCanvas {
public:
    std::vector<DrawCall> calls;
    std::vector<std::tuple<int, int, int, int>> faces;  // seat, expression, x, y
    void Draw(int set, int picture, int x, int y) override { calls.push_back({set, picture, x, y}); }
    // Opaque and shadow draws share the list with plain ones: their order is kept, but not the way
    // each was drawn.
    void DrawOpaque(int set, int picture, int x, int y) override { calls.push_back({set, picture, x, y}); }
    void DrawShadow(int set, int picture, int x, int y) override { calls.push_back({set, picture, x, y}); }
    // The set plays no part: pictures 37 to 72 and 188 are 22 wide, the rest 18. So 36 gives 18,
    // 37 gives 22 and 73 gives 18.
    int Width(int, int picture) override { return (picture >= 37 && picture < 73) || picture == 188 ? 22 : 18; }
    void DrawFace(int seat, int expression, int x, int y) override { faces.emplace_back(seat, expression, x, y); }
    void DrawTablePicture() override {}
    bool Has(const DrawCall& c) const {
        for (const DrawCall& d : calls)
            if (d == c) return true;
        return false;
    }
    std::vector<DrawCall> OfSet(int set) const {
        std::vector<DrawCall> out;
        for (const DrawCall& d : calls)
            if (d.set == set) out.push_back(d);
        return out;
    }
};

class FakeHost : public ITableHost {
public:
    std::vector<int> se;
    std::vector<int> bgm;
    std::vector<std::tuple<int, int, int>> talk;
    int updates = 0;
    int talk_waiting = 0;  // events still waiting in the queue
    bool talk_ready = true;
    int mx = 0, my = 0;
    bool push = false, pull = false;
    std::set<int> clicks;  // buttons clicked this frame
    std::set<int> playing;
    uint32_t ticks = 0x12345678;
    uint32_t talk_seed = 0;

    void PlaySE(int n) override { se.push_back(n); }
    void PlaySEIfIdle(int n) override { se.push_back(n); }
    void PlaySELoop(int n) override { se.push_back(n); }
    void StopSE(int) override {}
    // The play calls do not fill this set; a test decides what counts as still sounding.
    bool IsSEPlaying(int n) override { return playing.count(n) != 0; }
    void FlushSE() override {}
    void PlayBGM(int n) override { bgm.push_back(n); }
    void StopBGM() override {}
    void GetMouse(int& x, int& y) override { x = mx, y = my; }
    bool IsPushL() override { return push; }
    bool IsPullL() override { return pull; }
    // The clicks set is left as it is, so a test has to empty it itself.
    void ResetInput() override { push = pull = false; }
    std::vector<int> polled;  // buttons polled (and drawn), in order
    bool PollButton(int i, int) override {
        polled.push_back(i);
        return clicks.count(i) != 0;
    }
    std::vector<int> targets;
    void PushTalk(int e, int f, int s, int target) override {
        talk.emplace_back(e, f, s);
        // Kept in step with talk: targets[i] belongs to talk[i].
        targets.push_back(target);
        ++talk_waiting;
    }
    void UpdateTalk() override {}
    bool IsTalkQueueEmpty() override { return talk_waiting == 0; }
    // When talk_ready is set, one call finishes all waiting events: a count of 3 drops to 0.
    // Otherwise the count stays and the table has to ask again.
    bool WaitTalk() override {
        if (!talk_ready) return false;
        talk_waiting = 0;
        return true;
    }
    void SeedTalk(uint32_t s) override { talk_seed = s; }
    uint32_t Ticks() override { return ticks; }
    std::vector<std::string> errors;
    void ReportError(const std::string& sjis) override { errors.push_back(sjis); }
};

// Tiles from a short text: "1m", "5p", "9s", "1z".."7z"; "5r" the red five of circles.
inline CMarjongHai Tile(const std::string& t) {
    CMarjongHai h;
    const int n = t[0] - '0';
    int kind = 0;
    // Kinds run on from suit to suit: "9s" is 18 + 9 - 1 = 26, "1z" is 27 and "7z" is 33. An "r"
    // ignores its digit and takes kind 13, the same as "5p", so the flag alone sets the red five
    // apart.
    switch (t[1]) {
    case 'm': kind = n - 1; break;
    case 'p': kind = 9 + n - 1; break;
    case 's': kind = 18 + n - 1; break;
    case 'r': kind = 13; break;
    default: kind = 27 + n - 1; break;
    }
    h.SetKind(kind);
    if (t[1] == 'r') h.bRed = 1;
    return h;
}

inline void SetTiles(CMarjongHai* arr, int cap, const std::vector<std::string>& tiles) {
    // Clearing the whole array first leaves the slots after the list empty. The list must fit in
    // cap. A "|" uses up a slot: {"1m", "|", "2m"} puts 2m in slot 2, after a removed slot 1.
    CMarjongHai::ClearArray(arr, cap);
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i] == "|") arr[i].SetRemoved();
        else arr[i] = Tile(tiles[i]);
    }
}
