// Payments of a win: what each seat wins or pays and the deposit changes. The game object fills the
// context from its seats and applies both result arrays to the seats' points itself.
#pragma once

#include <cstdint>

class CMarjongRule;

struct SSETTLE_INFO {
    const CMarjongRule* pRule = nullptr;
    int32_t nWinner = 0;
    int32_t nDiscarder = -1;    // the ron discarder; -1 for a self-drawn win
    int32_t nPao = -1;          // the liable seat, -1 none
    int32_t nDealer = 0;
    int32_t nWallBreak = -1;    // the wall-break seat
    int32_t anPoint[4] = {};    // the seats' points before this win
    uint8_t abPartner[4] = {};  // the winner's pair-play partners
    int32_t nPoints = 0;        // the evaluator's points of the win
    uint8_t bTanki = 0;         // the winning tile completed the pair
};

struct SSETTLE_RESULT {
    int32_t anScore[4] = {};    // each seat's win or payment for the hand
    int32_t anDeposit[4] = {};  // deposit pool, pair-play transfers and bust bonuses
};

bool MJIsTopPlace(const int32_t anPoint[4], int seat);
bool MJIsLastPlace(const int32_t anPoint[4], int seat);

// Ron on nDiscarder's tile; the winner takes the deposit pool (nPool := 0).
void MJSettleRon(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out);
// Ordinary self-drawn win.
void MJSettleTsumo(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out);
// Self-drawn win paid wholly by the liable seat nPao.
void MJSettleTsumoPao(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out);
// Self-drawn win: liable settlement when a liable seat exists that is not the winner's partner.
void MJSettleSelfDrawn(const SSETTLE_INFO& info, int32_t& nPool, SSETTLE_RESULT& out);
