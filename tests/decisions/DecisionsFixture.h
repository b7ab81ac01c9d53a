// A computer ball owner and the few players a test places on an otherwise empty pitch, for the tests of
// the owner's decisions. Side 0 attacks +x. The match is in open play long after a throw-in, at
// difficulty 2; the records of a short pass and a long ball fit a ball 700 ahead of the owner, so that
// his kicks start. Every random draw is planned by the test.
#pragma once
#include <gtest/gtest.h>
#include "../kicking/KickingFixture.h"
#include "game/ai/Team.h"
#include "game/ai/pools/DribblePool.h"

namespace kvtest {

class Decisions : public KickingTest {
protected:
    void SetUp() override {
        KickingTest::SetUp();
        Record(88, 3, 600);
        Record(108, 3, 600);
        m.ss().nPrevMatchState = MATCH_STATE_THROWIN;
        m.ss().nMatchStateUpdates = 1000;
        Difficulty(2);
        CDribblePool::nDecisionDelayFrames = 0;
        CDribblePool::nDribbleDirChangeDelayFrames = 0;
    }
    void Difficulty(int d) { m.device()->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(d); }
    CDribblePool& Pool(int side) { return *static_cast<CDribblePool*>(m.side(side).GetPool(AI_POOL_DRIBBLE)); }
    CPlayer* Put(int side, int slot, int x, int z, int dir = -1) {
        if (dir < 0) dir = side == 0 ? 4 : 12;
        CPlayer* p = Place(side, slot, x, z, dir);
        _PlayerStatus& st = p->m_Status;
        st.nWalkSpeed = 150, st.nJogSpeed = 300, st.nRunSpeed = 500, st.nSprintSpeed = 700;
        return p;
    }
    // The ball 700 ahead of p, his; he joins his side's dribble pool as a new owner.
    CPlayer* Own(CPlayer* p) {
        const M3DXVector3& at = p->m_Status.vPos;
        BallAt(at.x + (p->m_pMyTeam->m_nAttackDirection > 0 ? 700 : -700), at.z);
        p->GetBall();
        m.ss().pBallOwner = p;
        CDribblePool& pool = Pool(p->m_pMyTeam->m_nTeamIndex);
        if (CPlayer* before = pool.GetMember(0)) pool.Remove(before->m_nPosIndex);
        pool.Add(p->m_nPosIndex);
        Refresh();
        return p;
    }
    // What the team manager works out each update: everybody's way to the ball, grid cells, offside lines.
    void Refresh() {
        const M3DXVector3& ball = m.ball()->m_vPos;
        for (int s = 0; s < 2; ++s) {
            for (CPlayer& p : m.side(s).m_Players) {
                _PlayerStatus& st = p.m_Status;
                int dx = ball.x - st.vPos.x, dz = ball.z - st.vPos.z;
                st.nBallDist = CVectorHelper::Distance(dx, dz);
                st.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(dx, dz));
                st.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(dx, dz));
            }
            m.side(s).CalGridCoordinates();
        }
        for (int s = 0; s < 2; ++s) m.side(s).ComputeOffsidePos();
    }
};

}  // namespace kvtest
