/*
 * Plays warm-up exercises one after another. Start and Update both go through ChooseExercise,
 * which sets the behaviour and the number of updates it lasts.
 */
#include "game/ai/states/PlayerState_WarmUp.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "system/MathKV.h"

namespace {
const int kFirstExercise = BEHAVIOR_WARMUP01, kExercises = 6;
// Redraws before the next free exercise in turn is taken, so that no draw can hold the player.
const int kMaxDraws = 32;
}  // namespace

void CPlayerState_WarmUp::Start(void* start) {
    CPlayerState::Start(start);
    ChooseExercise(false);
    m_nCount = 0;
}

void CPlayerState_WarmUp::ChooseExercise(bool avoidOwn) {
    CPlayer* p = m_pPlayer;
    int slot = p->m_nPosIndex;
    // 19 - slot pairs the two: 9 gives 10 and 10 gives 9. Any other slot has no partner, and its
    // first draw stands.
    CPlayer* partner = (slot == 9 || slot == 10) && p->m_pMyTeam ? p->m_pMyTeam->GetPlayer(19 - slot) : nullptr;
    int own = m_pAnim->nAction;
    int behavior = kFirstExercise + MathKV::Random(0, kExercises - 1);
    if (partner) {
        auto clash = [&](int b) {
            int action = CAnimationManager::GetPlayerActionFromBehavior(b);
            return action == partner->m_Anim.nAction || (avoidOwn && action == own);
        };
        for (int draws = 1; clash(behavior) && draws < kMaxDraws; ++draws)
            behavior = kFirstExercise + MathKV::Random(0, kExercises - 1);
        // At most two of the six exercises can clash, so stepping on from the last draw, wrapping
        // after the sixth, soon finds a free one.
        for (int k = 0; clash(behavior) && k < kExercises; ++k)
            behavior = kFirstExercise + (behavior - kFirstExercise + 1) % kExercises;
    }
    p->SetBehavior(behavior);
    // One and a half times the action's length plus five ticks: 20 ticks give 25 * 3 / 2 = 37
    // updates.
    m_nLimit = (p->GetActionTicks() + 5) * 3 / 2;
}

void CPlayerState_WarmUp::Update() {
    if (++m_nCount < m_nLimit) return;
    ChooseExercise(true);
    m_nCount = 0;
}
