// Starting a kick. The pass or shot is chosen before the kicking state runs: its target, its receiver
// and its power, and a behaviour whose contact meets the ball (GetPlayerGetBallAction). The starters
// here fill the kicking state's start record from that answer; the computer's kicks test the contact
// first and start only when one fits.
#include <cstdlib>
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_LongPass.h"
#include "game/ai/states/PlayerState_Shoot.h"
#include "game/ai/states/PlayerState_ShortPass.h"
#include "system/MathKV.h"

namespace {

// The common part of a kick's start record: the answer's behaviour, height band and way to the
// contact, the direction to the target, no turn.
void FillKick(_KickStartParam* kick, const CPlayer& p, const _PlayerGetBallParam& answer, const M3DXVector3& target) {
    const _PlayerStatus& st = p.m_Status;
    int dx = target.x - st.vPos.x, dz = target.z - st.vPos.z;
    kick->nBehavior = answer.nBehavior;
    kick->nFinalDir = dx == 0 && dz == 0 ? st.nDirection : CVectorHelper::DirFromCoordinate(dx, dz);
    kick->nTurn = 0;
    kick->vDisplacement = M3DXVector3(answer.vOffset.x, 0, answer.vOffset.z);
    kick->nLowHeight = answer.nLowHeight;
    kick->nHighHeight = answer.nHighHeight;
    kick->nResumeState = 0;
    kick->vTarget = target;
}

int DirectionTo(const CPlayer& p, const M3DXVector3& target) {
    const _PlayerStatus& st = p.m_Status;
    int dx = target.x - st.vPos.x, dz = target.z - st.vPos.z;
    return dx == 0 && dz == 0 ? st.nDirection : CVectorHelper::DirFromCoordinate(dx, dz);
}

bool HasChipSkill(const CPlayer* p) {
    if (!p || !p->m_pDataBase) return false;
    const uint8_t* f = p->m_pDataBase->m_nSkills;  // flag bytes 49.. at 0..
    return f[0] || f[1] || f[4] || f[5];
}

}  // namespace

void CPlayer::ShortPass(const _PlayerGetBallParam* record, int power, const M3DXVector3* target, CPlayer* receiver,
                        int through) {
    (void)power;  // a ground pass has no power of its own; its speed comes from its length
    if (!record) return;
    M3DXVector3 aim = target ? *target : m_Status.vPos;
    int ms = MatchState();
    if ((ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_KICKOFF) && m_pMyTeam) {
        // The kick-off goes to the partner beside the taker.
        CPlayer* partner = m_pMyTeam->GetPlayer(m_pMyTeam->GetPlayerByOffset(9));
        if (partner) aim = partner->m_Status.vPos;
        receiver = nullptr;
        through = 0;
    }
    aim.y = 0;
    _ShortPassStartParam start = {};
    FillKick(&start, *this, *record, aim);
    start.bOneTwo = through ? 1 : 0;
    start.pReceiver = receiver;
    start.nPassType = through ? SELECTPASSPOINT_THROUGHPASS : SELECTPASSPOINT_SHORTPASS;
    SetState(PLAYER_STATE_SHORTPASS, &start);
}

void CPlayer::LongPass(const _PlayerGetBallParam* record, const M3DXVector3* target, CPlayer* receiver, int kind) {
    if (!record) return;
    _LongPassStartParam start = {};
    FillKick(&start, *this, *record, target ? *target : m_Status.vPos);
    start.pReceiver = receiver;
    start.nLongPassType = kind;
    SetState(PLAYER_STATE_LONGPASS, &start);
}

void CPlayer::Shoot(const _PlayerGetBallParam* record, int power, const M3DXVector3* target) {
    if (!record) return;
    M3DXVector3 aim = target ? *target : m_Status.vPos;
    aim.y = 0;
    _ShootStartParam start = {};
    FillKick(&start, *this, *record, aim);
    start.nPower = power;
    start.nCurl = 0;
    if (MatchState() == MATCH_STATE_FREEKICK) {
        bool curler = m_pDataBase && m_pDataBase->m_nSkills[1];  // flag byte 50
        if (IsHumanControlled()) {
            int dir = m_pInput->GetDirectionCache();
            int curl = (curler ? 30 : 20) * 3 / 2;
            start.nCurl = dir == 4 ? curl : dir == 12 ? -curl : 0;
        } else {
            // Toward the goal's middle: a positive curl bends to the left of the way (-z for a shot at +x).
            CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
            const M3DXVector3& from = ball ? ball->m_vPos : m_Status.vPos;
            int64_t across = int64_t(aim.x - from.x) * -from.z;
            int curl = curler ? 50 : 20;
            start.nCurl = across >= 0 ? curl : -curl;
        }
    }
    SetState(PLAYER_STATE_SHOOT, &start);
}

void CPlayer::SetCoachPresetAction(int action, int value, CPlayer* target, const M3DXVector3* point) {
    m_nCoachAction = action;
    m_nCoachValue = value;
    m_pCoachTarget = target;
    m_vCoachTarget = point ? *point : M3DXVector3();
}

int CPlayer::CheckCoachPresetAction() {
    if (!m_nCoachAction) return 0;
    return TestActionAvailable(m_nCoachAction, m_nCoachValue, m_pCoachTarget, &m_vCoachTarget, 0);
}

int CPlayer::TestActionAvailable(int action, int value, CPlayer* target, const M3DXVector3* point, int extra) {
    // extra has no part in the contact the computer asks for; the callers pass 0 or a slot.
    (void)extra;
    _PlayerStatus& st = m_Status;
    int state = st.nState;
    bool shortOrShot = action == 2 || action == 0x8002 || action == 4;
    bool allowed = state == PLAYER_STATE_WAIT || state == PLAYER_STATE_RUNON || state == PLAYER_STATE_RUNTO ||
                   state == PLAYER_STATE_RUNTOWITHBALL || state == PLAYER_STATE_GK_GUARDMOVE ||
                   state == PLAYER_STATE_PLACEMENT ||
                   (state == PLAYER_STATE_TURNONWITHBALL && m_nControl == PLAYER_CONTROL_COMPUTER && shortOrShot &&
                    IsCurrentFrameBeforeKeyFrame());
    if (!allowed) return 0;
    M3DXVector3 aim = point ? *point : M3DXVector3();
    _PlayerGetBallParam answer;
    auto begin = [&]() {
        if (m_pCurState) m_pCurState->SetComplete(true);
    };
    switch (action) {
        case 1:
        case 0x8001:
        case 0xC001: {
            _GetBallKickIntent intent = {value, 0, 0, 0};
            if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_LONG, DirectionTo(*this, aim), &intent, &answer)) return 0;
            begin();
            aim.y = value;  // the long pass reads its power from the target's height
            LongPass(&answer, &aim, target, action == 1 ? 0 : action == 0x8001 ? 1 : 8);
            return 1;
        }
        case 2:
        case 0x8002: {
            if (!target) return 0;
            const M3DXVector3& r = target->m_Status.vPos;
            int distance = CVectorHelper::Distance(r.x - st.vPos.x, r.z - st.vPos.z);
            if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_PASS, DirectionTo(*this, aim), &distance, &answer)) return 0;
            begin();
            ShortPass(&answer, value, &aim, target, action == 0x8002 ? 1 : 0);
            return 1;
        }
        case 4: {
            _GetBallKickIntent intent = {value, 0, 0, 0};
            CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
            CPlayer* keeper = m_pOpTeam ? m_pOpTeam->GetPlayer(0) : nullptr;
            if (ball && keeper && CTeam::IsAvailable(*keeper) && m_pMyTeam) {
                // A keeper off his line, covering the goal, may be chipped by a player with the touch.
                const M3DXVector3& k = keeper->m_Status.vPos;
                const M3DXVector3& b = ball->m_vPos;
                int offLine = CFootBall::GOAL_LINE_X - m_pMyTeam->ConvertPos(k.x);
                bool chance = offLine > 8000 && CVectorHelper::Distance(k.x - b.x, k.z - b.z) > 10000 &&
                              std::abs(b.x) <= 100160 && keeper->IsBlockDoor();
                CPlayer* striker =
                    m_pShareStatus->pBallOwner ? m_pShareStatus->pBallOwner : m_pShareStatus->pLastKicker;
                if (chance && HasChipSkill(striker) && MathKV::Random(0, 1) == 1) {
                    intent.bLob = 1;
                    if (std::abs(k.z) <= 5119) {
                        int angle =
                            CVectorHelper::DegreeFromCoordinate(b.x - k.x, b.z - k.z) + 31768 + MathKV::Random(0, 2000);
                        CVectorHelper vh;
                        aim = M3DXVector3(b.x, 0, b.z) + vh.Vec3FromDegreeAndLen(10000, angle);
                    }
                }
            }
            if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_SHOT, DirectionTo(*this, aim), &intent, &answer)) return 0;
            begin();
            Shoot(&answer, value, &aim);
            return 1;
        }
        default: return 0;
    }
}
