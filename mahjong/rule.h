// Rule options of one game and its round progress.
#pragma once

#include <cstdint>

#include "frame/archive.h"

// The fields have no initialisers of their own; the constructor gives them values through
// SetDefault and InitRound. A new field needs a line in one of those two and one in Serialize.
class CMarjongRule : public CArchive {
public:
    // Options (SetDefault).
    uint8_t bUraDora;
    uint8_t bKanUraDora;
    uint8_t bKanDora;
    uint8_t bYakumanStack;
    uint8_t bDoraNext;
    uint8_t bKuitan;
    uint8_t bIppatsu;
    int32_t nAkaDora;
    uint8_t bLocalYaku;
    uint8_t bDaisharin;
    uint8_t bNotenPass;
    uint8_t bDoubleRon;
    uint8_t bTripleRon;
    uint8_t bPinfuTsumo;
    uint8_t bNotenPassSouth;
    uint8_t bRyanshiba;
    uint8_t bNagashiMangan;
    uint8_t bTopTieContinue;
    uint8_t bPao;
    uint8_t bDoubleReach;
    uint8_t bPaRenchan;
    uint8_t bFuritenReach;
    uint8_t bSufonRenda;
    uint8_t bReserved;
    int32_t nStartPoint;
    int32_t nReturnPoint;
    uint8_t bNoCall;
    // In settlement this doubles a dealer's win and also lowers what the dealer pays to another
    // winner.
    uint8_t bDealerDouble;
    uint8_t bTopBottomDouble;
    uint8_t bTankiDouble;
    uint8_t bAllOneHan;
    uint8_t bExtraDora;
    uint8_t bWaremeDouble;
    uint8_t bRound10000;
    uint8_t bNoRenchan;
    uint8_t bPlayToBust;
    // Switches off the bust bonus in settlement even when bBustBonus is set.
    uint8_t bNoBust;
    uint8_t bAnte;
    uint8_t bChanceYaku3Han;
    uint8_t bBustBonus;
    // Round progress (InitRound).
    int32_t nFirstDealer;
    int32_t nPlayers;
    int32_t nRoundWind;
    // Runs from 1 to 4, while nRoundWind starts at 0.
    int32_t nKyoku;
    int32_t nHonba;
    // Streamed after the three saved counters, not in declaration order.
    uint8_t bDealPassed;
    int32_t nSavedRoundWind;
    int32_t nSavedKyoku;
    int32_t nSavedHonba;
    uint8_t bGameOver;
    uint8_t bRenpuuCount;

    // A fresh rule holds the defaults of both groups.
    CMarjongRule();
    CMarjongRule(const CMarjongRule&) = default;
    CMarjongRule& operator=(const CMarjongRule&) = default;
    ~CMarjongRule() override = default;

    void Serialize(CArchiveStream& ar) override;

    void SetDefault();
    void InitRound();
    void EnableLocalYaku();
    void RestoreRound();
    void SwapRound();
    void NextKyoku();
    // Seat of the dealer of the current kyoku.
    int GetDealerSeat() const;
};

// The 40 one-byte fields and 11 four-byte integers that Serialize passes on add up to 40 + 44 =
// 84.
enum { MJ_RULE_BYTES = 84 };
