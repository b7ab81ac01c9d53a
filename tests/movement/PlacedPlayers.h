// A match with everybody off the pitch but the players a test places, for the tests of the players'
// commands and states: Place puts one on the pitch standing and waiting, See works out his way to
// the ball as the team manager does each update, Run runs whole match updates.
#pragma once
#include <gtest/gtest.h>
#include "../referee/RefereeFixture.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

namespace kvtest {

class PlacedPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        m.Play();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(s).GetPlayer(i)->SetAvailable(0);
        m.ball()->PutDownFootball(0, -70000);
    }
    CPlayer* Place(int side, int slot, int x, int z, int dir) {
        CPlayer* p = m.side(side).GetPlayer(slot);
        p->SetAvailable(1);
        _PlayerStatus& st = p->m_Status;
        st.vPos = st.vPrevPos = M3DXVector3(x, 0, z);
        st.nDirection = static_cast<int16_t>(dir);
        st.nFacing = static_cast<uint16_t>(dir << 12);
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        return p;
    }
    void See(CPlayer* p) {
        const M3DXVector3& at = m.ball()->m_vPos;
        _PlayerStatus& st = p->m_Status;
        st.nBallDist = CVectorHelper::Distance(at.x - st.vPos.x, at.z - st.vPos.z);
        st.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(at.x - st.vPos.x, at.z - st.vPos.z));
        st.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(at.x - st.vPos.x, at.z - st.vPos.z));
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) m.ai.Update();
    }
    RefereeMatch m;
};

}  // namespace kvtest
