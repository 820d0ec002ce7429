// The end of a game: the replay slots, the match results and where the statistics go.
#include <cstdio>

#include "game/replay_data.h"
#include "scenes/table/majan_table.h"

// Closes a finished game by writing its replay and copying its final standings. OnGameEnd calls
// SaveReplay for up to two slots, gathers the failures and then fills results, so StoreResults
// hands out this game's figures only after it has run. GetStatsTarget lets practical coaching with
// a real partner win over the hero's own statistics.
CMajanTable::StatsTarget CMajanTable::GetStatsTarget() const {
    if (practical && seats[2].chara != 32) return STATS_COACHED_PARTNER;
    if (seats[0].chara == 0 && special_mode == 0) return pair_play ? STATS_HERO_PAIR : STATS_HERO_SINGLE;
    return STATS_NONE;
}

// The record points at the table's own game and logs, so these must stay unchanged until
// SaveRecorded returns. OnGameEnd takes any result but 0 as a failure.
int CMajanTable::SaveReplay(int slot) {
    CReplayData r;
    r.slot = slot;
    r.game = &game;
    r.log1 = &replay1;
    r.log2 = &replay2;
    r.single_play = pair_play ? 0 : 1;
    r.tenpai_payment = tenpai_payment ? 1 : 2;
    for (int k = 0; k < 4; ++k) {
        _tagSeat s;
        s.chara = seats[k].chara;
        s.variant = seats[k].variant;
        s.partner = seats[k].partner;
        s.pair = seats[k].pair;
        s.name = seats[k].chara == 0 ? hero_name : std::string();
        s.face_set = -1;
        if (identity) identity(seats[k].chara, s.name, s.face_set);
        // Set again because the lookup receives the name by reference and may have replaced it.
        if (seats[k].chara == 0) s.name = hero_name;
        s.spare = -1;
        s.entrant = -1;
        s.used = 0;
        s.alt_skill = 0;
        r.seats[k] = s;
    }
    return r.SaveRecorded();
}

void CMajanTable::OnGameEnd() {
    std::string failed;
    unsaved_.clear();
    auto save = [&](int slot) {
        if (SaveReplay(slot) != 0) {
            unsaved_.push_back(slot);
            char text[96];
            // "リプレイを保存できませんでした (番号 N)": the replay could not be saved.
            std::snprintf(text, sizeof text,
                          "\x83\x8A\x83\x76\x83\x8C\x83\x43\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9"
                          "\x82\xF1\x82\xC5\x82\xB5\x82\xBD (%02d)",
                          slot);
            failed += text;
        }
    };
    // The bound leaves out kLastGameSlot, which the next line always writes; a replay_slot of -1
    // means no extra copy.
    if (replay_slot >= 0 && replay_slot < CReplayData::kLastGameSlot) save(replay_slot);
    save(CReplayData::kLastGameSlot);
    if (!failed.empty()) host_->ReportError(failed);
    for (int i = 0; i < 4; ++i) {
        results[i].chara = seats[i].chara;
        results[i].variant = seats[i].variant;
        results[i].points = game.player[i].nPoint;
        results[i].start_points = start_points;
        results[i].entrant = seats[i].entrant;
    }
}

void CMajanTable::StoreResults(_tagSeatResult out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = results[i];
}
