/*
 * Resets one seat's flags, marks a riichi declaration on them and streams them. Declare reads
 * bOpened and bFirstTurn, so both must be current before it runs.
 */
#include "mahjong/reach_info.h"

void CReachInfo::Init() {
    bReach = bDoubleReach = bIppatsu = 0;
    nReachDiscards = 0;
    bSidewaysNext = bOpened = bReserved = bNoTsumo = 0;
    bFirstTurn = 1;
    bRinshan = 0;
    nCalls = 0;
}

void CReachInfo::Declare() {
    // An opened hand leaves every flag unchanged, and the caller gets no result telling it so.
    if (bOpened) return;
    nReachDiscards = 0;
    bReach = 1;
    bIppatsu = 1;
    bSidewaysNext = 1;
    bDoubleReach = bFirstTurn;
}

void CReachInfo::Serialize(CArchiveStream& ar) {
    ar.SerializeByte(bReach);
    ar.SerializeByte(bDoubleReach);
    ar.SerializeByte(bIppatsu);
    ar.SerializeInt(nReachDiscards);
    ar.SerializeByte(bSidewaysNext);
    ar.SerializeByte(bOpened);
    ar.SerializeByte(bReserved);
    ar.SerializeByte(bNoTsumo);
    ar.SerializeByte(bFirstTurn);
    ar.SerializeByte(bRinshan);
    ar.SerializeInt(nCalls);
}
