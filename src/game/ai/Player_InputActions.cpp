// A human's kicks: the power gauge's ready result becomes a pass or shot. Each kick picks its target,
// asks for a behaviour whose contact meets the ball and starts the kicking state; when none fits yet
// the player is sent after the ball and the result waits for the next try.
#include <cstdlib>
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {

// Turns a finished gauge result into a kick and reports back in two ways: the return value is 1
// when a kick or a chase was started, while the acted flag can also be 1 for a charge or a
// speed-up that starts nothing new. CheckForInputAction filters out the cases where this player
// does not kick, then routes the result by its action. The kick routines share one order: choose a
// target, ask GetPlayerGetBallAction for an answer, complete the current state, then start the
// kick with that answer. Without an answer control ends in InputActionNotFitting, which may move
// the player towards the ball.
const int kGoalLineX = 0x21000;
const int kNoReceiverDistance = 0xFFFF;
const int kLowBall = 2000;
const int kOffGoalSteps = 6;

// A target on the player's own spot has no direction, so the current one is kept instead of
// converting a zero vector. Height plays no part.
int DirectionTo(const CPlayer& p, const M3DXVector3& target) {
    const _PlayerStatus& st = p.m_Status;
    int dx = target.x - st.vPos.x, dz = target.z - st.vPos.z;
    return dx == 0 && dz == 0 ? st.nDirection : CVectorHelper::DirFromCoordinate(dx, dz);
}

// A player without a team counts as attacking towards 4, in step with AttackedGoalX, which then
// keeps the goal line at plus kGoalLineX.
int AttackDirection(const CPlayer& p) { return !p.m_pMyTeam || p.m_pMyTeam->m_nAttackDirection > 0 ? 4 : 12; }

int AttackedGoalX(const CPlayer& p) { return p.m_pMyTeam ? p.m_pMyTeam->ConvertPos(kGoalLineX) : kGoalLineX; }

// The pad's held direction, else the last one it cached; -1 none.
int HeldOrCached(const CInput& in) {
    int held = in.GetHoldDirection();
    return held != -1 ? held : in.GetDirectionCache();
}

CFootBall* Ball(const CPlayer& p) { return p.m_pShareStatus ? p.m_pShareStatus->pFootBall : nullptr; }

}  // namespace

// Returns 1 once something was started. A null acted is allowed because writes then land in the
// dummy; the flag is cleared first, so the guard exits report 0.
int CPlayer::CheckForInputAction(int* acted) {
    int dummy = 0;
    int& did = acted ? *acted : dummy;
    did = 0;
    if (!m_pInput || !m_pShareStatus) return 0;
    CFootBall* ball = Ball(*this);
    CPlayer* captor = ball ? ball->GetCapture() : nullptr;
    // A ball captured by someone else stops here; a free ball and one captured by this player both
    // go on.
    if (captor && captor != this) return 0;
    CActionPowerGuage* gauge = m_pInput->GetPowerGuage();
    _PowerGuage result;
    if (!gauge->GetPowerGuageResult(&result)) {
        // Still charging: the kick is on its way, nothing is kicked yet.
        if (gauge->IsCharging()) did = 1;
        return 0;
    }
    if (m_Status.nCommand == PLAYER_COMMAND_PRESS) return 0;
    const int ms = MatchState();
    if ((ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_KICKOFF) && m_pMyTeam) {
        // The kick-off goes to the partner beside the taker, whatever the gauge asked.
        CPlayer* partner = m_pMyTeam->GetPlayer(m_pMyTeam->GetPlayerByOffset(9));
        if (!partner) return 0;
        const M3DXVector3& r = partner->m_Status.vPos;
        int distance = CVectorHelper::Distance(r.x - m_Status.vPos.x, r.z - m_Status.vPos.z);
        _PlayerGetBallParam answer;
        // Distance and direction to the partner decide the behaviour; the pass itself starts with
        // power 0. Fetching is refused when nothing fits.
        if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_PASS, DirectionTo(*this, r), &distance, &answer))
            return InputActionNotFitting(acted, false);
        if (m_pCurState) m_pCurState->SetComplete(true);
        ShortPass(&answer, 0, &r, partner, 0);
        did = 1;
        return 1;
    }
    switch (result.nAction) {
        case CActionPowerGuage::ACTION_SHORTPASS: return DoInputAction_ShortPass(result, acted);
        case CActionPowerGuage::ACTION_SHOT:
            // A faked shot takes the long-pass route: its action is neither cross nor long pass,
            // so DoInputAction_LongPass uses cross false and kind 1, and the fake flag travels on
            // in the kick intent.
            return result.bFake ? DoInputAction_LongPass(result, acted) : DoInputAction_Shoot(result, acted);
        case CActionPowerGuage::ACTION_LONGPASS:
        case CActionPowerGuage::ACTION_CROSS: return DoInputAction_LongPass(result, acted);
        case CActionPowerGuage::ACTION_LONGTHROUGHPASS: return DoInputAction_LongThroughPass(result, acted);
        case CActionPowerGuage::ACTION_THROUGHPASS: return DoInputAction_ThroughPass(result, acted);
        default: return 0;
    }
}

// Tries three answers in order: run to a low ball this waiting player owns, switch to the fetch
// command, or speed up a player already moving towards the ball. The first two return 1; the
// speed-up sets acted but returns 0, since no state or command was started. The first one reads
// m_pInput, which must be set.
int CPlayer::InputActionNotFitting(int* acted, bool mayFetch) {
    int dummy = 0;
    int& did = acted ? *acted : dummy;
    did = 0;
    _PlayerStatus& st = m_Status;
    CFootBall* ball = Ball(*this);
    if (!ball) return 0;
    const bool owner = IsBallOwner();
    if (owner && st.nState == PLAYER_STATE_WAIT && ball->m_vPos.y < kLowBall) {
        _RunToStartParam run = {0, m_pInput->IsKeyHold(CInput::KEY_SPRINT) ? 1 : 0, 1,
                                M3DXVector3(ball->m_vPos.x, 0, ball->m_vPos.z), 0};
        SetState(PLAYER_STATE_RUNTO, &run);
        did = 1;
        return 1;
    }
    CDevice* device = GetDevice();
    const int hero = device ? device->m_NewMatchInfo.nCareerHeroMode : int(CAREER_HERO_NONE);
    // Fetching needs a ball without an owner, a player under the input command and no career hero
    // mode; without a device the mode counts as none.
    if (mayFetch && !m_pShareStatus->pBallOwner && st.nCommand == PLAYER_COMMAND_INPUTHANDLE &&
        hero == CAREER_HERO_NONE) {
        SetCommand(PLAYER_COMMAND_GETBALL, nullptr);
        did = 1;
        return 1;
    }
    const int s = st.nState;
    if (st.nDirection == st.nBallDir && (s == PLAYER_STATE_RUNON || s == PLAYER_STATE_RUNTO ||
                                         s == PLAYER_STATE_INERTIA || s == PLAYER_STATE_RUNTOWITHBALL)) {
        // Facing the ball already: at full speed after it.
        st.nTargetSpeed = st.nSprintSpeed;
        CVectorHelper vh;
        // The velocity keeps its heading and is rescaled to sprint speed. A zero velocity has no
        // heading to keep, so then just the target speed changes.
        if (st.vVelocity.x || st.vVelocity.z)
            st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nSprintSpeed, st.vVelocity.x, st.vVelocity.z);
        did = 1;
    }
    return 0;
}

// Supplies the stored return point and passer when this player is the wall of a one-two and no
// direction is input; a direction hands the choice back to the normal search. The team id is used
// as an index, so values other than 0 and 1 are refused. On false the outputs stay untouched.
bool CPlayer::GetOneTwoReturn(M3DXVector3* target, CPlayer** receiver) const {
    int t = GetTeamID();
    if (t < 0 || t > 1 || !IsOneTwoPassWall() || GetInputDirection() != -1) return false;
    *target = m_pShareStatus->vOneTwoTarget[t];
    *receiver = m_pShareStatus->pOneTwoPasser[t];
    return true;
}

int CPlayer::StartInputPass(const _PowerGuage& gauge, int type, int* acted) {
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    // A short pass searches with a fixed 100, so the gauge does not affect which point is chosen,
    // though ShortPass still gets the real power below. A through pass searches with the gauge
    // power itself.
    if (!GetOneTwoReturn(&target, &receiver))
        SelectPassPoint(HeldOrCached(*m_pInput), type, type == SELECTPASSPOINT_SHORTPASS ? 100 : gauge.nPower, &target,
                        &receiver);
    // A pass into space has no receiver to measure to, so the behaviour choice gets 65535 as its
    // distance.
    int distance = kNoReceiverDistance;
    if (receiver) {
        const M3DXVector3& r = receiver->m_Status.vPos;
        distance = CVectorHelper::Distance(r.x - m_Status.vPos.x, r.z - m_Status.vPos.z);
    }
    _PlayerGetBallParam answer;
    if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_PASS, DirectionTo(*this, target), &distance, &answer)) {
        // A through pass is fetched only by a defender or by the side's own receiver.
        const bool through = type == SELECTPASSPOINT_THROUGHPASS;
        // For example, a through pass by a player of the attacking side who is not the receiver
        // gives false, so he can at most run to his own ball or speed up.
        const bool fetch = !through || !IsTeamAttacking() || IsBallReceiver();
        return InputActionNotFitting(acted, fetch);
    }
    // Done before ShortPass, so the flag lands on the state being left and not on the kicking
    // state.
    if (m_pCurState) m_pCurState->SetComplete(true);
    ShortPass(&answer, gauge.nPower, &target, receiver, type == SELECTPASSPOINT_THROUGHPASS ? 1 : 0);
    // StartInputLongPass prefers this stored direction over the pad's cache, so leaving it set
    // would let it steer a later long pass.
    m_pInput->GetPowerGuage()->m_nHoldDirection = -1;
    if (acted) *acted = 1;
    return 1;
}

int CPlayer::DoInputAction_ShortPass(const _PowerGuage& gauge, int* acted) {
    if (acted) *acted = 0;
    if (MatchState() == MATCH_STATE_CARD) return 0;
    return StartInputPass(gauge, SELECTPASSPOINT_SHORTPASS, acted);
}

int CPlayer::DoInputAction_ThroughPass(const _PowerGuage& gauge, int* acted) {
    if (acted) *acted = 0;
    return StartInputPass(gauge, SELECTPASSPOINT_THROUGHPASS, acted);
}

// The target comes from the first that applies: the one-two return, the cross, aim mode, then the
// pad. A set cross flag still sends kind 2 to LongPass even when the one-two supplied the target.
int CPlayer::StartInputLongPass(const _PowerGuage& gauge, int type, bool cross, int kind, int* acted) {
    if (acted) *acted = 0;
    if (MatchState() == MATCH_STATE_CARD) return 0;
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    const bool wall = !gauge.nAimMode && GetOneTwoReturn(&target, &receiver);
    if (wall) {
        target.y = gauge.nPower;
    } else if (cross) {
        SelectPassPoint_Cross(&target, &receiver);
    } else {
        int dir;
        if (gauge.nAimMode) {
            dir = AttackDirection(*this);
        } else {
            // These fallbacks make sure a direction exists: the one stored in the gauge, then the
            // pad's cached one, then the player's own, with -1 meaning none.
            dir = m_pInput->GetPowerGuage()->m_nHoldDirection;
            if (dir == -1) dir = m_pInput->GetDirectionCache();
            if (dir == -1) dir = m_Status.nDirection;
        }
        SelectPassPoint(dir, type, gauge.nPower, &target, &receiver);
        target.y = gauge.nPower;  // the long pass reads its power from the target's height
    }
    // Long kicks pass power and the fake flag through the argument where StartInputPass passes a
    // distance.
    _GetBallKickIntent intent = {gauge.nPower, static_cast<uint8_t>(gauge.bFake ? 1 : 0), 0, 0};
    _PlayerGetBallParam answer;
    if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_LONG, DirectionTo(*this, target), &intent, &answer))
        return InputActionNotFitting(acted, true);
    if (m_pCurState) m_pCurState->SetComplete(true);
    LongPass(&answer, &target, receiver, cross ? 2 : kind);
    m_pInput->GetPowerGuage()->m_nHoldDirection = -1;
    if (acted) *acted = 1;
    return 1;
}

int CPlayer::DoInputAction_LongPass(const _PowerGuage& gauge, int* acted) {
    const bool cross = gauge.nAction == CActionPowerGuage::ACTION_CROSS;
    return StartInputLongPass(gauge, SELECTPASSPOINT_LONGPASS, cross,
                              gauge.nAction == CActionPowerGuage::ACTION_LONGPASS ? 0 : 1, acted);
}

int CPlayer::DoInputAction_LongThroughPass(const _PowerGuage& gauge, int* acted) {
    // In the crossing zone the ball goes into the box instead; aimed at goal, it is a plain long pass.
    const bool cross = IsMyPosInCrossingZone();
    // The type counts when neither the one-two nor the cross supplies the target, as for a wall
    // player who is holding a direction.
    const int type = gauge.nAimMode || IsOneTwoPassWall() ? SELECTPASSPOINT_LONGPASS : SELECTPASSPOINT_LONGTHROUGHPASS;
    return StartInputLongPass(gauge, type, cross, 1, acted);
}

int CPlayer::DoInputAction_Shoot(const _PowerGuage& gauge, int* acted) {
    if (acted) *acted = 0;
    CFootBall* ball = Ball(*this);
    if (!ball) return 0;
    int dir = m_pInput->GetDirectionCache();
    if (dir == -1) dir = AttackDirection(*this);
    const int goalX = AttackedGoalX(*this);
    const int distance = std::abs(goalX - ball->m_vPos.x);
    // Adds 30 for each kGoalLineX of distance along x, measured from the ball, then caps at 100.
    // At half that length, 67584, a gauge of 60 becomes 60 + 15 = 75.
    int p = gauge.nPower + distance * 30 / kGoalLineX;
    if (p > 100) p = 100;
    const int goalDir = CVectorHelper::DirFromCoordinate(goalX - m_Status.vPos.x, -m_Status.vPos.z);
    // Facing more than six steps away from the goal's centre halves the power, so 75 becomes 37.
    // Coming after the cap, this leaves such a shot at most 50.
    if (std::abs(CVectorHelper::DirDiff(m_Status.nDirection, goalDir)) > kOffGoalSteps) p /= 2;
    // Weak shots drop much further: 14 becomes 4, while 15 is kept.
    if (p < 15) p /= 3;
    if (!IsInForbiddenZone(0)) {
        // The same 67584 adds 5 here, so 75 ends as 80 and the halved 37 as 42. The sum can pass
        // 100 again, hence the second cap.
        p += distance * 10 / kGoalLineX;
        if (p > 100) p = 100;
    }
    M3DXVector3 target;
    SelectShootPoint(dir, p, &target);
    // Carries the adjusted power, the same value used for the aim point and for Shoot, so all
    // three agree.
    _GetBallKickIntent intent = {p, 0, static_cast<uint8_t>(gauge.bLob ? 1 : 0), 0};
    _PlayerGetBallParam answer;
    if (!GetPlayerGetBallAction(GETBALL_FIRST_TIME_SHOT, DirectionTo(*this, target), &intent, &answer))
        return InputActionNotFitting(acted, true);
    if (m_pCurState) m_pCurState->SetComplete(true);
    Shoot(&answer, p, &target);
    if (acted) *acted = 1;
    return 1;
}
