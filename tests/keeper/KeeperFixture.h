// A keeper on his goal with the other players off the pitch, for the keeper's decisions, commands and
// states: Keeper places one side's keeper facing the pitch, Flight starts a flight the way a kick
// leaves one and puts the ball at one of its samples, At gives a point of a keeper's frame on the
// pitch. Every animation is 12 ticks long and the key-frame records are made by hand (Record).
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "../movement/PlacedPlayers.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"

namespace kvtest {

class KeeperFixture : public PlacedPlayers {
protected:
    enum { TICKS = 12 };
    void SetUp() override {
        SetGlobal(&global);
        std::memset(global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * CAnimationManager::BEHAVIOR_COUNT);
        for (_AnimationSetInfo& info : m.ai.m_pAnimationManager->m_AnimationSetInfo) info.nTickCount = TICKS;
        PlacedPlayers::SetUp();
    }
    void TearDown() override { SetGlobal(nullptr); }
    // The record of a save: contact after `contact` ticks, the ball between lo and hi high, the hands
    // reaching near..far.
    void Record(int behavior, int contact, int lo, int hi, int near = -600, int far = 600) {
        _PlayerKeyFrameInfo& r = global.m_pKeyFrameInfo[behavior];
        r.nContactFrame = static_cast<int16_t>(contact);
        r.nWindowEnd = static_cast<int16_t>(contact + 2);
        r.nNearBound = static_cast<int16_t>(near);
        r.nFarBound = static_cast<int16_t>(far);
        r.nLowHeight = static_cast<int16_t>(lo);
        r.nHighHeight = static_cast<int16_t>(hi);
        r.nRunFrames = static_cast<int16_t>(contact);
        r.nBehavior = static_cast<uint8_t>(behavior);
    }
    // The keeper of side s (side 0 defends the -x goal) at (x, z) in his own frame, whose goal line is
    // at +135,168, facing the pitch; his side defends.
    CPlayer* Keeper(int s, int x, int z) {
        CPlayer* k = m.side(s).GetPlayer(0);
        int sign = s == 0 ? -1 : 1;
        Place(s, 0, sign * x, z, s == 0 ? 4 : 12);
        m.side(s).m_nAttackFlag = -1;
        m.side(1 - s).m_nAttackFlag = 1;
        k->m_Status.nState = PLAYER_STATE_GK_GUARDMOVE;
        k->m_Status.nCommand = PLAYER_COMMAND_GK_WAIT;
        return k;
    }
    // A point given in the keeper frame of side s, on the pitch.
    static M3DXVector3 At(int s, int x, int y, int z) { return M3DXVector3(s == 0 ? -x : x, y, z); }
    // A flight of kind from start with a velocity per sample (both in the keeper frame of side s), the
    // ball put at sample n.
    void Flight(int s, int kind, const M3DXVector3& start, const M3DXVector3& velocity, int n = 0) {
        m.ball()->StartFreeFlight(kind, At(s, start.x, start.y, start.z), At(s, velocity.x, velocity.y, velocity.z), 0);
        AtSample(n);
    }
    void AtSample(int n) {
        CFootBall* b = m.ball();
        b->m_nCurFrame = n;
        b->m_nTimeInFrame = 0;
        b->m_vPrevPos = n > 0 ? b->m_FramePos[n - 1] : b->m_FramePos[0];
        b->m_vPos = b->m_FramePos[n];
        b->m_vVelocity = b->m_vPos - b->m_vPrevPos;
    }
    // Ability k as the match reads it (CPlayer::Ability).
    void SetAbility(CPlayer* p, int k, int v) { p->m_pAbility[k] = static_cast<uint8_t>(v); }

    CGlobal global{nullptr};
};

}  // namespace kvtest
