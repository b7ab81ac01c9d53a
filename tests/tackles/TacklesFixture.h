// Players placed on an otherwise empty pitch, hand-made key-frame records and animation lengths, for
// the tests of tackles, falls, fouls and pressing. Side 0 attacks +x, so its own penalty area lies at
// -x; every random draw is planned by the test.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "../movement/PlacedPlayers.h"
#include "ScriptedRandom.h"
#include "game/Global.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"

namespace kvtest {

class Tackles : public PlacedPlayers {
protected:
    void SetUp() override {
        SetGlobal(&global);
        std::memset(global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * 225);
        PlacedPlayers::SetUp();
    }
    void TearDown() override { SetGlobal(nullptr); }
    static void Speeds(CPlayer* p) {
        _PlayerStatus& st = p->m_Status;
        st.nWalkSpeed = 150, st.nJogSpeed = 300, st.nRunSpeed = 500, st.nSprintSpeed = 700;
    }
    CPlayer* Put(int side, int slot, int x, int z, int dir) {
        CPlayer* p = Place(side, slot, x, z, dir);
        Speeds(p);
        return p;
    }
    _PlayerKeyFrameInfo& Record(int behavior, int contact, int window, int reach) {
        _PlayerKeyFrameInfo& r = global.m_pKeyFrameInfo[behavior];
        r.nContactFrame = static_cast<int16_t>(contact);
        r.nWindowEnd = static_cast<int16_t>(window);
        r.nReach = static_cast<int16_t>(reach);
        r.nHighHeight = 1000;
        r.nBehavior = static_cast<uint8_t>(behavior);
        return r;
    }
    // The animation of a behaviour lasts this many 50-ms ticks.
    void Ticks(int behavior, int ticks) {
        m.ai.m_pAnimationManager->m_AnimationSetInfo[CAnimationManager::GetPlayerActionFromBehavior(behavior)]
            .nTickCount = ticks;
    }
    // Updates of his state alone, until it completes or n have run; the updates run.
    static int Update(CPlayer* p, int n) {
        int i = 0;
        while (i < n && p->m_pCurState && !p->m_pCurState->IsComplete()) {
            p->m_pCurState->Update();
            ++i;
        }
        return i;
    }
    void Leniency(int l) { m.device()->m_NewMatchInfo.nRefereeLeniency = static_cast<uint16_t>(l); }

    CGlobal global{nullptr};
};

}  // namespace kvtest
