/*
 * Sets the default options, steps the round counters and streams both groups of fields. The
 * constructor runs SetDefault and InitRound, which touch separate fields, so either can be
 * repeated later without disturbing the other. The current wind, kyoku and honba have a saved twin
 * that RestoreRound copies back and SwapRound exchanges.
 */
#include "mahjong/rule.h"

CMarjongRule::CMarjongRule() {
    SetDefault();
    InitRound();
}

void CMarjongRule::SetDefault() {
    bUraDora = 1;
    bKanUraDora = 0;
    bKanDora = 0;
    bYakumanStack = 0;
    bDoraNext = 1;
    bKuitan = 1;
    bIppatsu = 1;
    nAkaDora = 0;
    bLocalYaku = 0;
    bDaisharin = 0;
    bNotenPass = 1;
    bDoubleRon = 0;
    bTripleRon = 0;
    bPinfuTsumo = 1;
    bNotenPassSouth = 1;
    bRyanshiba = 0;
    bNagashiMangan = 1;
    bTopTieContinue = 0;
    bPao = 1;
    bDoubleReach = 1;
    bPaRenchan = 0;
    bFuritenReach = 1;
    bSufonRenda = 1;
    bReserved = 0;
    nStartPoint = 26000;
    nReturnPoint = 30000;
    bNoCall = 0;
    bDealerDouble = 0;
    bTopBottomDouble = 0;
    bTankiDouble = 0;
    bAllOneHan = 0;
    bExtraDora = 0;
    bWaremeDouble = 0;
    bRound10000 = 0;
    bNoRenchan = 0;
    bPlayToBust = 0;
    bNoBust = 0;
    bAnte = 0;
    bChanceYaku3Han = 0;
    bBustBonus = 0;
}

void CMarjongRule::InitRound() {
    nFirstDealer = 0;
    nPlayers = 4;
    nRoundWind = 0;
    nKyoku = 1;
    nHonba = 0;
    bDealPassed = 0;
    // -1 marks the saved triple as empty, since real counters start at 0 or 1.
    nSavedRoundWind = -1;
    nSavedKyoku = -1;
    nSavedHonba = -1;
    bGameOver = 0;
    bRenpuuCount = 1;
}

void CMarjongRule::EnableLocalYaku() {
    bLocalYaku = 1;
    bDaisharin = 1;
}

// Copies one way, so the saved triple stays usable. Nothing is checked here: restoring while the
// triple still holds -1 puts -1 into all three live counters.
void CMarjongRule::RestoreRound() {
    nRoundWind = nSavedRoundWind;
    nKyoku = nSavedKyoku;
    nHonba = nSavedHonba;
}

// Calling it twice brings back the starting state, because both triples survive the exchange.
void CMarjongRule::SwapRound() {
    int32_t w = nRoundWind, k = nKyoku, h = nHonba;
    nRoundWind = nSavedRoundWind;
    nKyoku = nSavedKyoku;
    nHonba = nSavedHonba;
    nSavedRoundWind = w;
    nSavedKyoku = k;
    nSavedHonba = h;
}

// After kyoku 4 the count returns to 1 and the wind moves on: wind 0, kyoku 4 becomes wind 1,
// kyoku 1. nHonba is not touched, and nRoundWind has no upper limit here.
void CMarjongRule::NextKyoku() {
    ++nKyoku;
    if (nKyoku > 4) {
        nKyoku = 1;
        ++nRoundWind;
    }
    bDealPassed = 1;
}

// nKyoku counts from 1, hence the -1: first dealer 2 in kyoku 3 gives (3 + 2 - 1) % 4 = seat 0.
int CMarjongRule::GetDealerSeat() const {
    int n = nPlayers > 0 ? nPlayers : 4;
    int s = (nKyoku + nFirstDealer - 1) % n;
    // In C++ the remainder of a negative number is negative, so a kyoku of -1 with first dealer 0
    // gives -2, which becomes seat 2 of 4.
    return s < 0 ? s + n : s;
}

// The order of these calls is the stream layout, so moving or inserting one shifts every field
// after it.
void CMarjongRule::Serialize(CArchiveStream& ar) {
    ar.SerializeByte(bUraDora);
    ar.SerializeByte(bKanUraDora);
    ar.SerializeByte(bKanDora);
    ar.SerializeByte(bYakumanStack);
    ar.SerializeByte(bDoraNext);
    ar.SerializeByte(bKuitan);
    ar.SerializeByte(bIppatsu);
    ar.SerializeInt(nAkaDora);
    ar.SerializeByte(bLocalYaku);
    ar.SerializeByte(bDaisharin);
    ar.SerializeByte(bNotenPass);
    ar.SerializeByte(bDoubleRon);
    ar.SerializeByte(bTripleRon);
    ar.SerializeByte(bPinfuTsumo);
    ar.SerializeByte(bNotenPassSouth);
    ar.SerializeByte(bRyanshiba);
    ar.SerializeByte(bNagashiMangan);
    ar.SerializeByte(bTopTieContinue);
    ar.SerializeByte(bPao);
    ar.SerializeByte(bDoubleReach);
    ar.SerializeByte(bPaRenchan);
    ar.SerializeByte(bFuritenReach);
    ar.SerializeByte(bSufonRenda);
    ar.SerializeByte(bReserved);
    ar.SerializeInt(nStartPoint);
    ar.SerializeInt(nReturnPoint);
    ar.SerializeByte(bNoCall);
    ar.SerializeByte(bDealerDouble);
    ar.SerializeByte(bTopBottomDouble);
    ar.SerializeByte(bTankiDouble);
    ar.SerializeByte(bAllOneHan);
    ar.SerializeByte(bExtraDora);
    ar.SerializeByte(bWaremeDouble);
    ar.SerializeByte(bRound10000);
    ar.SerializeByte(bNoRenchan);
    ar.SerializeByte(bPlayToBust);
    ar.SerializeByte(bNoBust);
    ar.SerializeByte(bAnte);
    ar.SerializeByte(bChanceYaku3Han);
    ar.SerializeByte(bBustBonus);
    ar.SerializeInt(nFirstDealer);
    ar.SerializeInt(nPlayers);
    ar.SerializeInt(nRoundWind);
    ar.SerializeInt(nKyoku);
    ar.SerializeInt(nHonba);
    ar.SerializeInt(nSavedRoundWind);
    ar.SerializeInt(nSavedKyoku);
    ar.SerializeInt(nSavedHonba);
    ar.SerializeByte(bDealPassed);
    ar.SerializeByte(bGameOver);
    ar.SerializeByte(bRenpuuCount);
}
