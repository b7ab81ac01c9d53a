// The kicks of a taker who runs up to a still ball, with records and lengths like the sample
// content's, for the set-piece fixtures that load no content: without them no kick would fit.
#pragma once
#include <cstring>
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"

namespace kvtest {

class GroundKicks {
public:
    explicit GroundKicks(CAIManager& ai) : m_Global(nullptr) {
        std::memset(m_Global.m_pKeyFrameInfo, 0, sizeof(_PlayerKeyFrameInfo) * CAnimationManager::BEHAVIOR_COUNT);
        // The plain, quick and side-footed passes, the long balls and the shots.
        const struct {
            int first, last, contact, ticks;
        } kinds[] = {{82, 92, 5, 11}, {104, 117, 6, 12}, {120, 123, 7, 14}};
        for (const auto& k : kinds)
            for (int b = k.first; b <= k.last; ++b) {
                _PlayerKeyFrameInfo& r = m_Global.m_pKeyFrameInfo[b];
                r.nContactFrame = r.nWindowEnd = static_cast<int16_t>(k.contact);
                r.nReach = 300, r.nNearBound = -800, r.nFarBound = 1000;
                r.nLowHeight = 0, r.nHighHeight = 600, r.nRunFrames = 2;
                r.nBehavior = static_cast<uint8_t>(b);
                ai.m_pAnimationManager->m_AnimationSetInfo[CAnimationManager::GetPlayerActionFromBehavior(b)]
                    .nTickCount = k.ticks;
            }
        SetGlobal(&m_Global);
    }
    ~GroundKicks() { SetGlobal(nullptr); }
    GroundKicks(const GroundKicks&) = delete;
    GroundKicks& operator=(const GroundKicks&) = delete;

private:
    CGlobal m_Global;
};

}  // namespace kvtest
