// A match with everybody off the pitch but the players a test places, hand-made key-frame records and
// every animation 12 ticks long, so that contact frames and end ticks are known. The kicking states are
// started with their own start records and driven update by update.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "../referee/RefereeFixture.h"
#include "ScriptedRandom.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

namespace kvtest {

class KickingTest : public ::testing::Test {
protected:
    enum { TICKS = 12 };
    void SetUp() override {
        SetGlobal(&global);
        std::memset(global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * CAnimationManager::BEHAVIOR_COUNT);
        for (_AnimationSetInfo& info : m.ai.m_pAnimationManager->m_AnimationSetInfo) info.nTickCount = TICKS;
        m.Play();
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) m.side(s).GetPlayer(i)->SetAvailable(0);
        m.ball()->PutDownFootball(0, -70000);
    }
    void TearDown() override { SetGlobal(nullptr); }

    CPlayer* Place(int side, int slot, int x, int z, int dir) {
        CPlayer* p = m.side(side).GetPlayer(slot);
        p->SetAvailable(1);
        _PlayerStatus& st = p->m_Status;
        st.vPos = st.vPrevPos = M3DXVector3(x, 0, z);
        st.vVelocity = M3DXVector3();
        st.nSpeed = st.nTargetSpeed = 0;
        st.nDirection = static_cast<int16_t>(dir);
        st.nFacing = static_cast<uint16_t>(dir << 12);
        // Standing from the first key frame, so that no draw picks one.
        st.nBehavior = 0;
        p->SetCurrentAction(0, 0, 0);
        p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        return p;
    }
    // Ability k as the match reads it (CPlayer::Ability).
    static void SetAbility(CPlayer* p, int k, int value) { p->m_pAbility[k] = static_cast<uint8_t>(value); }
    // The accuracies at 99, so that no kick draws an error.
    static void Accurate(CPlayer* p) {
        for (int k : {9, 14, 17}) SetAbility(p, k, 99);
    }
    // A record: contact after `contact` samples, `reach` ahead along the facing turned by dir sixteenths.
    void Record(int behavior, int contact, int reach = 1000, int lo = 0, int hi = 1000, int dir = 0) {
        _PlayerKeyFrameInfo& r = global.m_pKeyFrameInfo[behavior];
        r.nContactFrame = static_cast<int16_t>(contact);
        r.nWindowEnd = static_cast<int16_t>(contact + 2);
        r.nReach = static_cast<int16_t>(reach);
        r.nNearBound = -600;
        r.nFarBound = 600;
        r.nLowHeight = static_cast<int16_t>(lo);
        r.nHighHeight = static_cast<int16_t>(hi);
        r.nContactDir = static_cast<int16_t>(dir);
        r.nBehavior = static_cast<uint8_t>(behavior);
    }
    // The common part of a start record: behaviour b toward target, the body carried by way.
    template <class Param>
    static Param KickRecord(const CPlayer* p, int b, const M3DXVector3& target, const M3DXVector3& way = {}) {
        Param r = {};
        r.nBehavior = static_cast<uint8_t>(b);
        const M3DXVector3& at = p->m_Status.vPos;
        r.nFinalDir = CVectorHelper::DirFromCoordinate(target.x - at.x, target.z - at.z);
        r.vDisplacement = way;
        r.nLowHeight = 0;
        r.nHighHeight = 1000;
        r.vTarget = target;
        return r;
    }
    // Runs the player's current state by itself until it touches the ball (at most n updates); the
    // number of updates it took, or -1.
    static int UpdateUntilTouched(CPlayerState_Kick& s, int n = 40) {
        for (int i = 1; i <= n; ++i) {
            s.Update();
            if (s.m_bTouched) return i;
        }
        return -1;
    }
    static int UpdateUntilComplete(CPlayerState& s, int n = 60) {
        for (int i = 1; i <= n; ++i) {
            s.Update();
            if (s.IsComplete()) return i;
        }
        return -1;
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) m.ai.Update();
    }
    void BallAt(int x, int z) { m.ball()->PutDownFootball(x, z); }

    CGlobal global{nullptr};
    RefereeMatch m;
};

}  // namespace kvtest
