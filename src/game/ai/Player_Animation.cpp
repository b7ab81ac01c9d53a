// The player's animation clock and the behaviour-to-animation start.
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "system/MathKV.h"

namespace {
bool InList(int b, const short* list, int n) {
    for (int i = 0; i < n; ++i)
        if (list[i] == b) return true;
    return false;
}

// Behaviours whose animation loops.
// clang-format off
const short kLooping[] = {0,   1,   4,   5,   11,  12,  13,  14,  15,  16,  78,  79,  139, 150,
                          161, 162, 163, 174, 187, 188, 192, 194, 195, 196};
// clang-format on

int ContactKeyFrame(int behavior) {
    _PlayerKeyFrameInfo info;
    CAnimationManager::GetPlayerKeyFrameInfo(behavior, &info);
    return info.nContactFrame;
}

// Behaviours that start at their ball-contact key frame.
const short kStartAtContact[] = {32, 197, 198, 199, 200, 204, 205};
}  // namespace

// The start is scaled by 3/4 into the clock, so 1024 becomes 768, and the set's period is halved
// into the length. With no set info the length is 0 and pAnimSet is null. The loop count starts
// again from 0.
void CPlayer::SetCurrentAction(int action, int parameter, int start) {
    const _AnimationSetInfo* info = m_pAnimationManager ? m_pAnimationManager->GetAnimationSetInfo(action) : nullptr;
    m_Anim.nClock = static_cast<uint16_t>(start * 3 / 4);
    m_Anim.nClockLength = info ? info->nPeriod / 2 : 0;
    m_Anim.nAction = static_cast<uint8_t>(action);
    m_Anim.pAnimSet = info ? info->pSet : nullptr;
    m_Anim.nActionParam = parameter;
    m_Anim.nLoopCount = 0;
}

bool CPlayer::IsMirroredBehavior(int behavior) { return AnimationTables::IsMirroredBehavior(behavior); }

void CPlayer::GetCurrentAction(int* action, int* parameter) const {
    if (action) *action = m_Anim.nAction;
    if (parameter) *parameter = m_Anim.nActionParam;
}

void CPlayer::SetBehavior(int behavior) {
    if (behavior < 0 || behavior > 224) return;
    int current = m_Status.nBehavior;
    // Asking again for a run keeps its clock going, and also lets a struggle action (5 or 6) shown
    // under that run play to its end. Other behaviours restart when they are set again.
    if (behavior == current && (behavior == 2 || behavior == 3 || (behavior == 0 && m_Anim.nAction == 0))) return;
    MoveKeeperForLanding(behavior);
    if ((behavior == 2 && current == 3) || (behavior == 3 && current == 2)) {
        // The two run cycles hand over without restarting the stride.
        m_Status.nPrevBehavior = m_Status.nBehavior;
        m_Status.nBehavior = static_cast<uint8_t>(behavior);
        SetCurrentAction(behavior, 0, m_Anim.nClock);
        return;
    }
    // Stored before nBehavior is overwritten; behaviour 38 below picks its action by the behaviour
    // just left.
    m_Status.nPrevBehavior = m_Status.nBehavior;
    m_Status.nBehavior = static_cast<uint8_t>(behavior);
    int action = CAnimationManager::GetPlayerActionFromBehavior(behavior);
    int mirror = AnimationTables::IsMirroredBehavior(behavior) ? 1 : 0;
    if (behavior == 38) {
        bool fromPrev = m_Status.nPrevBehavior == 37;
        action = fromPrev ? 28 : 29;
        if (fromPrev) mirror = 1;
    } else if (behavior == 186) {
        // The action on show is kept but begins again at clock 0, with the mirror flag of the new
        // behaviour.
        action = m_Anim.nAction;
    } else if (behavior == 88 || behavior == 214 || behavior == 215) {
        action = 56;
    }
    // Behaviour 0 begins at a random point of its cycle, so players who start it together need not
    // move in step.
    int start = 0;
    if (behavior == 0)
        start = MathKV::Random(0, 15) * 1024;
    else if (InList(behavior, kStartAtContact, sizeof(kStartAtContact) / sizeof(kStartAtContact[0])))
        start = ContactKeyFrame(behavior) * 1024;
    SetCurrentAction(action, mirror, start);
}

void CPlayer::AdvanceFrame() {
    // A tick of 33 ms advances the clock by 512, one key frame; a tick of 50 ms advances it by
    // 775.
    int clock = (m_Anim.nClock + GetTickTimeOffset() * 512 / 33) & 0xFFFF;
    int length = m_Anim.nClockLength;
    int behavior = m_Status.nBehavior;
    if (clock >= length) {
        if (InList(behavior, kLooping, sizeof(kLooping) / sizeof(kLooping[0]))) {
            // The overshoot is carried into the next round, so the loop keeps its pace whatever
            // the tick length.
            clock -= length;
            m_Anim.nLoopCount++;
        } else if (behavior == 2 || behavior == 3) {
            // A struggle action plays through once and then gives way to the run cycle, whose
            // action number equals the behaviour. The clock is read back because SetCurrentAction
            // has reset it and the local copy is stored below.
            if (m_Anim.nAction == 5 || m_Anim.nAction == 6) {
                SetCurrentAction(behavior, 0, 0);
                clock = m_Anim.nClock;
            } else {
                clock -= length;
                m_Anim.nLoopCount++;
            }
        } else if (behavior == 209) {
            // Only the tail repeats: 0x3400 is key frame 26, and the overshoot is added to it.
            clock = clock - length + 0x3400;
            m_Anim.nLoopCount++;
        } else if (behavior == 223 || behavior == 224) {
            // These two go back to key frame 82 exactly and drop the overshoot.
            clock = 0xA400;
            m_Anim.nLoopCount++;
        } else {
            // A set shorter than a key frame holds its start, never the clock below 0.
            clock = length >= 512 ? length - 512 : 0;
            // Set to 1, not counted up, since a held animation comes through here again and again.
            // One of length 5120 is put back to 4608, its last key frame.
            m_Anim.nLoopCount = 1;
        }
    }
    m_Anim.nClock = static_cast<uint16_t>(clock);
    // Runs after the clock is stored: it may start a new action, whose clock the store would
    // otherwise overwrite.
    UpdateStrugglePullAndResist();
}

bool CPlayer::IsCurrentFrameBeforeKeyFrame() const {
    // The shift turns 1/512 steps into whole key frames: clock 5119 is still frame 9. The contact
    // frame itself no longer counts as before.
    return (m_Anim.nClock >> 9) < ContactKeyFrame(m_Status.nBehavior);
}

// Starts the pulling animation between two players in contact, and makes the ball owner lose the
// ball when the opponent's body gets to it. Called at the end of each AdvanceFrame.
void CPlayer::UpdateStrugglePullAndResist() {
    if (MatchState() != MATCH_STATE_PLAY) return;
    CPlayer* partner = m_Status.pContactPlayer;
    int behavior = m_Status.nBehavior, action = m_Anim.nAction, cmd = m_Status.nCommand;
    // The action must still be the plain run cycle, so a struggle already showing is not started
    // afresh on each update.
    bool struggle = (behavior == 2 && action == 2) || (behavior == 3 && action == 3);
    if (struggle && m_Status.bContact && partner && cmd != PLAYER_COMMAND_FOOL &&
        cmd != PLAYER_COMMAND_LOSEBALLINERTIA && (partner->IsBallOwner() || IsBallOwner()) &&
        std::abs(CVectorHelper::DegreeDiff(m_Status.nFacing, partner->m_Status.nFacing)) > 8192) {
        // The player with a claim to the ball shows action 6 and the other action 5. Their
        // parameters read nContactSide the opposite way round: side 1 gives 0 for action 6 and 1
        // for action 5.
        if (IsBallOwner() || IsBallReceiver())
            SetCurrentAction(6, m_Status.nContactSide ? 0 : 1, 0);
        else
            SetCurrentAction(5, m_Status.nContactSide, 0);
    }
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (ball && partner && IsBallOwner() && m_Status.bBallAtFeet && m_Status.bContact) {
        const M3DXVector3& me = m_Status.vPos;
        const M3DXVector3& other = partner->m_Status.vPos;
        int toPartner = CVectorHelper::DegreeFromCoordinate(other.x - me.x, other.z - me.z);
        int toBall = CVectorHelper::DegreeFromCoordinate(ball->m_vPos.x - me.x, ball->m_vPos.z - me.z);
        // The ball is lost when the partner is level with the stretch from the owner to the ball
        // and within 8192, 45 degrees, of the ball's bearing.
        if (CVectorHelper::CalculateShadowPointSideInfo(me, ball->m_vPos, other) == 0 &&
            CVectorHelper::DegreeDiffAbsIn(8192, toPartner, toBall))
            DoLoseBallOrStaggerByPullAndResist(this, partner, 6);
    }
}

void CPlayer::DoLoseBallOrStaggerByPullAndResist(CPlayer* victim, CPlayer* opponent, int kind) {
    if (!victim || m_Status.nCommand == PLAYER_COMMAND_FOOL) return;
    // The ball and the running command are given up before the new command is set, so the victim
    // does not enter it as owner.
    if (victim->IsBallOwner()) victim->LoseBall();
    victim->m_Status.bBallAtFeet = 0;
    victim->CancelCurrentCommand();
    _FoolCmdParam param = {0, opponent, 1, kind, 0, 0, 0};
    victim->SetCommand(PLAYER_COMMAND_FOOL, &param);
}
