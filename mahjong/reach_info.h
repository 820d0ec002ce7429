// Riichi and turn flags of one seat.
#pragma once

#include <cstdint>

#include "frame/archive.h"

// The default member values equal those set by Init, so a new object and a reset one start in the
// same state.
class CReachInfo : public CArchive {
public:
    uint8_t bReach = 0;
    uint8_t bDoubleReach = 0;
    uint8_t bIppatsu = 0;
    int32_t nReachDiscards = 0;
    uint8_t bSidewaysNext = 0;
    uint8_t bOpened = 0;
    uint8_t bReserved = 0;
    uint8_t bNoTsumo = 0;
    uint8_t bFirstTurn = 1;
    uint8_t bRinshan = 0;
    int32_t nCalls = 0;

    CReachInfo() = default;
    CReachInfo(const CReachInfo&) = default;
    CReachInfo& operator=(const CReachInfo&) = default;
    ~CReachInfo() override = default;

    void Serialize(CArchiveStream& ar) override;

    void Init();
    void Declare();
    // Ends the ippatsu chance alone; bReach and bDoubleReach keep their values.
    void ClearIppatsu() { bIppatsu = 0; }
};
