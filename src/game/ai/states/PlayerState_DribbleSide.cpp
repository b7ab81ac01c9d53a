/*
 * Moves a player sideways with the ball in steps timed by the side-step animation. Start picks the
 * side, the step length and a velocity that should bring him to the ball at the contact frame.
 * Update then reads the controls, plays the touch when the step's clock reaches that frame, and
 * advances the clock last. When a step runs out, EndOfStep begins the next one, plays the closing
 * turn or completes the state. m_nStep steers all of this, and the clock restarts with each step,
 * so contact times count from the step's own start.
 */
#include "game/ai/states/PlayerState_DribbleSide.h"
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"

namespace {
const int kSideStepAction = 51;  // DRIBBLE_SIDE_LEFT
const int kNearFoot = 200;       // a ball this near can be turned with
const int kShortTouch = 9600;
const int kNudge = 3000;
}  // namespace

void CPlayerState_DribbleSide::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_nStep = 1;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_nSide = static_cast<_DribbleSideStartParam*>(start)->nSide;
    int b = m_nSide ? 78 : 79;
    CAnimationManager::GetPlayerKeyFrameInfo(b, &m_Info);
    // A quarter turn is 4 of the 16 directions: from direction 2 the left is (2 - 4) & 15 = 14 and
    // the right is 6.
    m_nSideDir = (st.nDirection + (m_nSide ? -4 : 4)) & 15;
    const _AnimationSetInfo* step =
        m_pAnimationManager ? m_pAnimationManager->GetAnimationSetInfo(kSideStepAction) : nullptr;
    // Without the animation set this is -1, and EndOfStep then runs on every update.
    m_nStepLength = (step ? step->nTickCount : 0) - 1;
    // Across to where the ball can be met at the contact frame, or toward the ball he slides along.
    _PlayerGetBallParam meet;
    static_cast<_PlayerKeyFrameInfo&>(meet) = m_Info;
    meet.nBehavior = static_cast<uint8_t>(b);
    CVectorHelper vh;
    if (p->CheckCanCollideBallInFuture(&meet)) {
        // Velocities are per tick, so the offset is spread over the ticks: contact frame 6 covers
        // an eighth of it each tick.
        st.vVelocity = BallCarrying::Share(meet.vOffset, m_Info.nContactFrame + 2);
    } else {
        M3DXVector3 at;
        m_pFootBall->GetFutureFramePos(m_Info.nContactFrame, &at);
        // The way he has to go to have the ball 1200 in front of him at the contact frame. Only
        // its length is used: 3000 over 6 frames gives 500 a tick, capped at his present speed,
        // while the direction stays the side.
        M3DXVector3 w = at - vh.Vec3FromDegreeAndLen(1200, st.nFacing) - st.vPos;
        int len = CVectorHelper::Distance(w.x, w.z);
        if (m_Info.nContactFrame) len /= m_Info.nContactFrame;
        if (len > st.nSpeed) len = st.nSpeed;
        st.vVelocity = vh.Vec3FromDirAndLen(len, m_nSideDir);
    }
    st.vVelocity.y = 0;
    st.nTargetSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    p->SetBehavior(b);
}

void CPlayerState_DribbleSide::SendBallReflect(int distance, int speed, int dir) {
    M3DXVector3 to = BallCarrying::Ahead(m_pStatus->vPos, distance, dir);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, speed, 0, 0, 0);
}

// Later steps aim at the ball's predicted place rather than straight along the side, which
// corrects the drift left by the last touch.
void CPlayerState_DribbleSide::StepVelocity() {
    _PlayerStatus& st = *m_pStatus;
    M3DXVector3 at;
    m_pFootBall->GetFutureFramePos(m_Info.nContactFrame, &at);
    CVectorHelper vh;
    st.nTargetSpeed = st.nJogSpeed;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nJogSpeed, at.x - st.vPos.x, at.z - st.vPos.z);
}

void CPlayerState_DribbleSide::EndOfStep() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    // Steps 1 and 2 lead on to the next one. Step 3 and an ending step go on to the closing turn
    // if the ball is near enough; otherwise, and after the turn itself, the side becomes his
    // direction and facing.
    if (m_nStep < STEP_SLIDING_LAST) {
        m_nStep++;
        StepVelocity();
        return;
    }
    if (m_nStep != STEP_TURNING && m_pAnim->nAction == kSideStepAction && st.nBallDist <= kNearFoot) {
        // Turned into the side with a touch ahead.
        p->SetBehavior(m_nSide ? 47 : 48);
        SendBallReflect(kShortTouch, 0, m_nSideDir);
        m_nStep = STEP_TURNING;
        // Read after SetBehavior, so that it measures the turn's animation and not the slide's.
        m_nStepLength = p->GetActionTicks() - 1;
        return;
    }
    st.nDirection = static_cast<int16_t>(m_nSideDir);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(m_nSideDir));
    SetComplete(true);
}

void CPlayerState_DribbleSide::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    bool owner = p->IsBallOwner();
    if (owner && p->CheckSpecialDribbleInput()) return;
    // Only the sliding steps listen to the controls; once the slide is ending or turning it runs
    // out undisturbed.
    if (m_nStep <= STEP_SLIDING_LAST) {
        if (BallCarrying::TryActions(*p)) return;
        int held = p->IsHumanControlled() ? p->GetInputDirection() : -1;
        if (held >= 0 && !CVectorHelper::DirDiffAbsIn(1, held, m_nSideDir)) {
            // Another way: the ball is nudged that way and, when it can be, taken with a turn.
            SendBallReflect(kNudge, 0, held);
            if (BallCarrying::TryTurnWithBall(*p, this, held, m_nSide ? 5 : 6)) return;
        } else if (held >= 0) {
            // Holding the slide's own way, give or take one direction, makes this step the last.
            // With no direction held, he slides on through step 3.
            m_nStep = STEP_ENDING;
        }
    }
    int t = p->GetTickTimeOffset();
    int at = m_Info.nContactFrame * 50;
    // Half a time step either way picks out the update at the contact: with 50 ms updates and
    // contact frame 6, the one at 300 ms.
    if (m_nStep <= STEP_ENDING && std::abs(m_nElapsedMs - at) <= t / 2) {
        if (owner && p->CheckCanCollideBall(m_Info.nReach, st.nDirection, m_Info.nLowHeight, m_Info.nHighHeight, 150,
                                            m_nElapsedMs, m_Info.nContactFrame)) {
            if (m_nStep == STEP_SLIDING_LAST) {
                SendBallReflect(kShortTouch, 0, m_nSideDir);
            } else {
                // On across, to be met again at the next step's contact.
                M3DXVector3 to = BallCarrying::Ahead(st.vPos, st.nJogSpeed * m_nStepLength, m_nSideDir);
                to = BallCarrying::Ahead(to, m_Info.nReach, st.nDirection);
                int samples = m_nStepLength > 1 ? m_nStepLength - 1 : 0;
                m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, samples, 0);
            }
            CVectorHelper vh;
            st.nTargetSpeed = st.nJogSpeed;
            st.vVelocity = vh.Vec3FromDirAndLen(st.nJogSpeed, m_nSideDir);
        } else {
            // A missed touch ends the slide with this step, since there is no ball to meet in the
            // next.
            m_nStep = STEP_ENDING;
        }
    }
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    if (m_nTicks >= m_nStepLength) EndOfStep();
}
