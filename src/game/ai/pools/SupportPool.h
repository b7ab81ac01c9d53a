// Pool 3 of a side: attackers without the ball offering themselves for a pass, by running forward or
// seeking space near the ball. Holds its members (at most 11).
#pragma once
#include <cstdint>
#include "game/ai/AIPool.h"
#include "m3d/M3DXVector3.h"

class CSupportPool : public CAIPool {
public:
    enum { NONE = 0, RUN_FORWARD = 1, SEEK_SPACE_NEAR = 2, SEEK_SPACE = 3, STOP = 4 };
    // The code of a task by the ball's third, the player's position class and his distance class.
    static const uint8_t stSupportDecide[3][7][4];

    int GetType() override { return 3; }  // its row of the pool table
    // A member already in the pool only starts his task again.
    int Add(int slot, int type);
    using CAIPool::Add;
    void Update() override;
    // The task the team AI would give the player now (0 none); may draw.
    int GetSupportType(int slot);
    // Turns a code of stSupportDecide into a task (0 none); may draw.
    static int DecodeSupportCode(int code);
    M3DXVector3 GetSupportPostion(int slot);
    // A free point around the ball: one of nine candidates not struck out, or his own position
    // when none is left.
    M3DXVector3 GetBestSeekPosition(int slot, bool near);
    void UpdateOneSupporter(int slot);
    int GetMemberType(int slot) const { return slot >= 0 && slot < 11 ? m_Param[slot].nType : 0; }

    struct _SupportParam {
        uint8_t nType;
        M3DXVector3 vTarget;
        int nDelay;
        uint8_t nSubStep;
        int nCounter;
    };
    _SupportParam m_Param[11] = {};  // by pitch slot

private:
    int RestDelay() const { return 5 * GetDifficult() - 20; }
};
