// Pool 0 of a side: every member keeps his formation spot, which follows the ball through the zones
// of the formation. Holds its members (at most 11).
#pragma once
#include <cstdint>
#include "game/ai/AIPool.h"
#include "game/ai/FormationFile.h"
#include "m3d/M3DXVector3.h"

class CFormationPool : public CAIPool {
public:
    enum { MOVING = 0, TURNED = 1, IDLE = 2 };
    int GetType() override { return 0; }   // its row of the pool table
    int GetLevel() override { return 5; }  // its row of the pool table
    int Add(int slot) override;
    // After a change of possession every member reacts again, soon while somebody holds the ball.
    void ForceRefresh();
    void Update() override;
    // The spot of a player while the ball (or where it is going) lies at ball; entry gets the zone
    // entry it was worked out from.
    M3DXVector3 GetMyPosition(CPlayer* player, _FormationEntry* entry, const M3DXVector3& ball);
    void UpdateOnePlayer(CPlayer* player, const M3DXVector3& ball);
    // The point the spots follow this update.
    M3DXVector3 GetReferencePoint() const;

    // By pitch slot.
    int m_nDelay[11] = {};
    uint8_t m_nSubStep[11] = {};
    int m_nIdle[11] = {};
};
