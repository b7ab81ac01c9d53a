// One option of a computer ball owner's choice (the dribble pool, the computer set-piece takers, the
// keeper distributing the ball): what he would do, how much it is worth, to whom and where.
#pragma once
#include <cstdint>
#include "m3d/M3DXVector3.h"

class CPlayer;

enum CPU_DECISION_KIND {
    CPU_DECISION_NONE = 0,
    CPU_DECISION_DRIBBLE = 1,
    CPU_DECISION_SHORT_PASS = 2,
    CPU_DECISION_THROUGH_PASS = 3,
    CPU_DECISION_LONG_PASS_IMPOSSIBLE = 4,
    CPU_DECISION_LONG_PASS = 5,
    CPU_DECISION_CROSS = 6,
    CPU_DECISION_SHOT = 7,
};

struct _CPUDecision {
    int8_t nKind = CPU_DECISION_NONE;
    int32_t nScore = 0;
    CPlayer* pTarget = nullptr;  // none for a shot
    M3DXVector3 vPoint;
};
