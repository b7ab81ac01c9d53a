// Two computer sides in play with the team AI running: our test formations, hand-written squads,
// players placed by the test. Every draw comes from a kvtest::ScriptedRandom the test sets up.
#pragma once
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "ScriptedRandom.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/AllPools.h"

namespace kvtest {

class TeamAI : public ::testing::Test {
protected:
    void SetUp() override {
        m.Play();
        for (CTeam& t : m.teams()->m_Team) {
            t.m_bHoldTeamAI = false;
            for (int i = 0; i < AI_POOL_COUNT; ++i) t.GetPool(i)->Clean();
            for (CPlayer& p : t.m_Players) p.m_nCoverSlot = -1;
        }
        Attack(us);
        Difficulty(2);
    }

    // The side attacks, the other defends.
    void Attack(CTeam& side) {
        side.m_nAttackFlag = 1;
        side.m_pOpTeam->m_nAttackFlag = -1;
    }
    void Difficulty(int d) { m.device()->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(d); }
    // A player standing at (x, z), facing direction dir.
    CPlayer* Place(CTeam& side, int slot, int x, int z, int dir = 4) {
        CPlayer* p = side.GetPlayer(slot);
        p->SetAvailable(1);
        p->m_Status.vPos = p->m_Status.vPrevPos = M3DXVector3(x, 0, z);
        p->m_Status.vVelocity = M3DXVector3();
        p->m_Status.nSpeed = 0;
        p->m_Status.nDirection = static_cast<int16_t>(dir);
        p->m_Status.nFacing = static_cast<uint16_t>(dir << 12);
        return p;
    }
    // Everybody but the listed players off the pitch.
    void OnlyOnPitch(std::initializer_list<CPlayer*> players) {
        for (CTeam& t : m.teams()->m_Team)
            for (CPlayer& p : t.m_Players) p.SetAvailable(0);
        for (CPlayer* p : players) p->SetAvailable(1);
    }
    void PutBall(int x, int z) { m.ball()->PutDownFootball(x, z); }
    // What the team manager refreshes each update: formation targets, grid cells, the ball's bearing.
    void Refresh() {
        m.teams()->SetDefaultPosition();
        const M3DXVector3& b = m.ball()->m_vPos;
        for (CTeam& t : m.teams()->m_Team) {
            t.CalGridCoordinates();
            for (CPlayer& p : t.m_Players) {
                int dx = b.x - p.m_Status.vPos.x, dz = b.z - p.m_Status.vPos.z;
                p.m_Status.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(dx, dz));
                p.m_Status.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(dx, dz));
                p.m_Status.nBallDist = CVectorHelper::Distance(dx, dz);
            }
        }
    }
    // The pitch position of a player's formation target cell.
    M3DXVector3 TargetOf(const CTeam& side, int slot) {
        const CPlayer* p = side.GetPlayer(slot);
        return side.ToPitch(M3DXVector3(p->m_Status.nTargetCellX * FORM_CELL, 0, p->m_Status.nTargetCellZ * FORM_CELL));
    }
    template <class Pool>
    Pool* PoolOf(CTeam& side, int index) {
        return static_cast<Pool*>(side.GetPool(index));
    }

    RefereeMatch m;
    CTeam& us = m.side(0);
    CTeam& them = m.side(1);
};

}  // namespace kvtest
