/*
 * Runs a standing tackle in two phases, the animation and, unless the ball was won, a short wait.
 * Start takes the opponent on the ball as target and spreads the record's way and turn over the
 * key frames. Update turns and moves the tackler, tries the ball first and then, for 146 and 216,
 * the target's body, and advances the clock last. A touch or a hit ends further tries, but only a
 * touch skips the wait. The TackleShared helpers work on the players passed in and keep no state.
 */
#include "game/ai/states/PlayerState_Tackle.h"
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "system/MathKV.h"

namespace {
const int kVoiceDefence = 28, kVoiceToughOnBall = 111;
const int kPushOn = 7200, kPushShort = 800;  // a ball won by a tackle 146/216, by any other
const int kBodyRadius = 2400;
const int kRecovery = 10, kRecoveryQuick = 5;  // ticks standing after a tackle that met nothing

bool IsFrontTackle(int b) { return b == 146 || b == 216; }
}  // namespace

namespace TackleShared {

M3DXVector3 PerFrame(const M3DXVector3& way, int frames) {
    // A record that gives no frames takes its whole way in one.
    if (frames <= 0) return way;
    // A way of 3000 over 6 frames gives 500 a frame. Height is dropped here but not in the return
    // above; Start has zeroed it beforehand.
    return M3DXVector3(way.x / frames, 0, way.z / frames);
}

int TurnPerTick(int turn, int contact) {
    // A record with no contact frame turns its whole turn at once.
    int angle = turn * 4096;
    // A sixteenth of the 65536 circle is 4096, so two sixteenths over four contact frames make
    // 8192 / 4 = 2048 a tick.
    return contact > 0 ? angle / contact : angle;
}

void PlayStream(CPlayer& p, int id) {
    CTeamManager* tm = p.m_pShareStatus ? p.m_pShareStatus->pTeamManager : nullptr;
    if (tm) tm->PlayStream(id);
}

void WinBall(CPlayer& p) {
    p.GetBall();
    p.LoseBall();
    int t = p.GetTeamID();
    // pReceiver is indexed by team, hence the check for 0 or 1 first.
    if (p.m_pShareStatus && t >= 0 && t <= 1) p.m_pShareStatus->pReceiver[t] = &p;
}

void RunToBall(CPlayer& p) {
    CFootBall* ball = p.m_pShareStatus ? p.m_pShareStatus->pFootBall : nullptr;
    if (!ball || p.m_pShareStatus->pBallOwner || ball->GetCapture()) return;
    _RunToStartParam run = {RUNTO_BY_GAIT, RUNTO_GAIT_SPRINT, 1, ball->m_vPos, 1};
    p.SetState(PLAYER_STATE_RUNTO, &run);
}

void KnockDown(CPlayer& victim, CPlayer& tackler, int slide, int touched, int direction, bool anyFool) {
    // A victim under the fool command is left to it unless anyFool is set and his reaction is
    // FOOL_STAND or FOOL_SLOW_DOWN. With anyFool false he is passed over whatever the reaction.
    if (victim.m_Status.nCommand == PLAYER_COMMAND_FOOL) {
        int r = victim.m_CmdFool.m_Param.nReaction;
        if (!anyFool || (r != FOOL_STAND && r != FOOL_SLOW_DOWN)) return;
    }
    victim.CancelCurrentCommand();
    _LoseBallInertiaCmdParam param = {slide, &tackler, touched, direction};
    victim.SetCommand(PLAYER_COMMAND_LOSEBALLINERTIA, &param);
}

}  // namespace TackleShared

void CPlayerState_Tackle::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_bTouched = m_bHit = m_bRecovery = 0;
    m_pTarget = nullptr;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_TackleStartParam*>(start);
    m_Param.vDisplacement.y = 0;
    CAnimationManager::GetPlayerKeyFrameInfo(m_Param.nBehavior, &m_Info);
    st.vVelocity = TackleShared::PerFrame(m_Param.vDisplacement, m_Info.nRunFrames);
    st.nTargetSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    m_nFacingStep = TackleShared::TurnPerTick(m_Param.nTurn, m_Info.nContactFrame);
    // Fixed once for the whole tackle: if the ball changes hands later, this player is still the
    // one knocked down. Null when no opponent has the ball.
    m_pTarget = p->GetOpponentOwner();
    p->IncreaseFatigue(1);
    p->SetBehavior(m_Param.nBehavior);
    m_nEndTick = p->GetActionTicks() - 2;
}

// The foot goes out evenly until the contact frame. With contact at frame 6 (300 ms) and a reach
// of 1800, it is 600 at 100 ms; without a contact frame the full reach counts at once, which also
// avoids dividing by zero.
int CPlayerState_Tackle::Reach() const {
    int span = m_Info.nContactFrame * 50;
    if (span <= 0 || m_nElapsedMs >= span) return m_Info.nReach;
    return m_Info.nReach * m_nElapsedMs / span;
}

void CPlayerState_Tackle::SendBallReflect(int distance) {
    const _PlayerStatus& st = *m_pStatus;
    // A front tackle drives the ball the way he faces after turning; the others use the record's
    // direction as it stands.
    int dir = IsFrontTackle(m_Param.nBehavior) ? st.nDirection : m_Param.nBallDir;
    M3DXVector3 to = BallCarrying::Ahead(st.vPos, distance, dir);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
}

void CPlayerState_Tackle::TouchBall() {
    CPlayer* p = m_pPlayer;
    m_bTouched = 1;
    TackleShared::PlayStream(*p, kVoiceDefence + MathKV::Random(0, 1));
    // The target goes down before WinBall changes the ball's ownership. WinBall then leaves the
    // ball free for the push that follows.
    if (m_pTarget) TackleShared::KnockDown(*m_pTarget, *p, 0, 1, 0, false);
    TackleShared::WinBall(*p);
    SendBallReflect(IsFrontTackle(m_Param.nBehavior) ? kPushOn : kPushShort);
}

void CPlayerState_Tackle::HitBody() {
    CPlayer* p = m_pPlayer;
    // The caller has checked that m_pTarget is set.
    if (!p->CheckCanCollidePoint(m_pTarget->m_Status.vPos, kBodyRadius, Reach(), m_pStatus->nDirection,
                                 m_Param.nLowHeight, m_Param.nHighHeight))
        return;
    m_bHit = 1;
    // He may have lost the ball since the start, so it is taken off him only if he still owns it.
    if (m_pTarget->IsBallOwner()) m_pTarget->LoseBall();
    TackleShared::KnockDown(*m_pTarget, *p, 0, 0, 0, true);
}

void CPlayerState_Tackle::End() {
    CPlayer* p = m_pPlayer;
    SetComplete(true);
    TackleShared::RunToBall(*p);
}

void CPlayerState_Tackle::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    int t = BallCarrying::Step(*p);
    // Called at the end of an update, so the tests above it see the time before this step; the
    // first update sees 0.
    auto advance = [&]() {
        m_nElapsedMs += t;
        m_nTicks = m_nElapsedMs / 50;
    };
    if (m_bRecovery) {
        // While standing he still deflects a loose ball that comes to him.
        if (!p->m_pShareStatus->pBallOwner && !ball->GetCapture()) p->CheckAndReflectBall(0, -1);
        if (m_nTicks >= m_nEndTick) {
            End();
            return;
        }
        advance();
        return;
    }
    int contactMs = m_Info.nContactFrame * 50;
    if (m_nElapsedMs < contactMs) {
        // The step is for 50 ms and is scaled to the frame: 2048 with t = 25 turns him 1024. The
        // cast wraps the angle past a full circle.
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nFacingStep * t / 50);
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
        if (m_nTicks >= m_Info.nRunFrames) BallCarrying::Stop(*p);
    } else {
        BallCarrying::Stop(*p);
    }
    bool tried = m_bTouched || m_bHit;
    CPlayer* owner = p->m_pShareStatus->pBallOwner;
    // A ball owned by his own side is left alone. The test for time above 0 keeps the first
    // update, where the reach has not yet grown, out of it.
    if (!tried && m_nElapsedMs > 0 && m_nTicks <= m_Info.nWindowEnd && (!owner || owner->m_pMyTeam != p->m_pMyTeam)) {
        int dir = (st.nDirection + m_Info.nContactDir) & 15;
        if (p->CheckCanCollideBall(Reach(), dir, m_Param.nLowHeight, m_Param.nHighHeight, 150, m_nElapsedMs, m_nTicks))
            TouchBall();
    }
    // Read again because TouchBall may just have run: a ball won must not be followed by a body
    // hit in the same update.
    tried = m_bTouched || m_bHit;
    if (!tried && IsFrontTackle(m_Param.nBehavior) && m_pTarget && !ball->GetCapture() &&
        m_nTicks >= m_Info.nContactFrame && m_nTicks <= m_Info.nWindowEnd)
        HitBody();
    // Half a frame either side picks the update nearest the contact: at 300 ms with t = 50, those
    // from 275 to 325.
    if (std::abs(m_nElapsedMs - contactMs) <= t / 2) p->ClearPowerGuage();
    if (m_nTicks >= m_nEndTick) {
        if (p->GetOpponentOwner() && !m_bTouched && !m_bHit)
            TackleShared::PlayStream(*p, kVoiceToughOnBall + MathKV::Random(0, 1));
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
        BallCarrying::Stop(*p);
        if (m_bTouched) {
            End();
            return;
        }
        // Nothing won: he stands a moment before he goes after the ball.
        m_bRecovery = 1;
        p->SetBehavior(BEHAVIOR_WAIT);
        const _PlayerDataBase* r = p->m_pDataBase;
        // A non-zero skill 6 halves the wait from 10 ticks to 5, 500 ms to 250. A body hit without
        // the ball waits too.
        m_nEndTick = r && r->m_nSkills[6] ? kRecoveryQuick : kRecovery;
        // The wait reuses the same clock and end tick, so both counters have to start again from
        // zero.
        m_nElapsedMs = m_nTicks = 0;
        return;
    }
    advance();
}
