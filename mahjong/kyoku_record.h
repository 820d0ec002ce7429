#pragma once
// The kyoku record: the wall as finally drawn, then the action log as a
// nested stream (rule, four seats, deposit pool, action entries), then the
// two dice of the kyoku. Records without the dice (an older form) load too.

#include <cstdint>
#include <vector>

enum {
    MJ_TILE_BYTES = 26,
    MJ_REACH_BYTES = 17,
    MJ_PONCHIKAN_BYTES = 423,
    MJ_KANINFO_BYTES = 302,
    MJ_SKILL_BYTES = 3309,
    MJ_PLAYDATA_BYTES = 1600,
    MJ_PLAYER_BYTES = 8595,
    MJ_WALL_BYTES = 137 * 26,
    MJ_RECORD_HEAD_BYTES = 84 + 4 * 8595 + 4,
};

// Result codes of ValidateKyokuRecord.
enum {
    MJREC_OK = 0,
    MJREC_TRUNCATED = 1,      // shorter than its parts
    MJREC_BAD_WALL = 2,       // a wall tile out of range, or not four of every kind
    MJREC_BAD_LENGTH = 3,     // nested length out of range or not a whole number of entries
    MJREC_BAD_RULE = 4,       // player count, seats or round fields out of range
    MJREC_BAD_SEAT = 5,       // a seat field (tiles, indices, liabilities, skill) out of range
    MJREC_BAD_ENTRY = 6,      // an action entry outside the codes and indices
};

// The parts of a record, located without trusting it.
struct SKYOKU_RECORD_VIEW {
    int32_t nLogStart = 0;    // first byte of the nested stream's bytes
    int32_t nLogLength = 0;   // L
    int32_t nEntries = 0;     // action entries after the head
    int32_t nDice1 = 0, nDice2 = 0;  // 0 when the record holds no dice
};

// Checks a kyoku record before it is replayed; MJREC_OK or the failing part.
int ValidateKyokuRecord(const std::vector<uint8_t>& data, SKYOKU_RECORD_VIEW* view = nullptr);

class CMarjong;
// Checks a loaded whole-game state: every seat, index, count and tile within its range, the wall's
// top on the wall, and a replayed record whole.
bool ValidateGameState(const CMarjong& g);
