// Which behaviour meets the ball for a contact (GetPlayerGetBallAction): the contact kind's candidate
// lists, tried in a fixed order, each candidate tested against the ball's known flight.
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {

int Len(const M3DXVector3& v) { return CVectorHelper::Distance(v.x, v.z); }

}  // namespace

namespace {

// One contact's reads of the player and the ball, worked out once, and its candidate lists: each list
// is tried in order, and the first behaviour that meets the ball leaves its record in out.
struct Contact {
    Contact(CPlayer& player, const _TeamShareStatus* share, CFootBall* theBall, _PlayerGetBallParam* record)
        : me(player), ss(share), ball(theBall), st(player.m_Status), out(record) {}

    CPlayer& me;
    const _TeamShareStatus* ss;
    CFootBall* ball;
    const _PlayerStatus& st;
    _PlayerGetBallParam* out;
    enum Side { FRONT, RIGHT, LEFT, BACK_RIGHT, BACK_LEFT } side = FRONT;
    int a = 0;                                  // sixteenths from his direction to the wanted one
    int residual = 0;                           // what is left of a once the side is taken
    int b = 0;                                  // sixteenths from his direction to the ball's
    int v = 0;                                  // his speed over the last update
    int sub = 0;                                // the kind's own variant (in place, turning)
    const _GetBallKickIntent* gauge = nullptr;  // the first-time kicks' intent
    int bs = 0;                                 // the ball's state
    bool sprintKey = false, owner = false, someoneOwns = false, human = false, humanInput = false;
    bool leftOrZero = false, runState = false, pass = false;
    int run = 0, jog = 0, walk = 0, sprint = 0;

    bool Try(int behavior, int turn) const {
        _PlayerGetBallParam rec;
        CAnimationManager::GetPlayerKeyFrameInfo(behavior, &rec);
        rec.nBehavior = static_cast<uint8_t>(behavior);
        rec.nResidualTurn = static_cast<int8_t>(turn);
        rec.bMayTurn = out->bMayTurn;
        int fits = 0;
        if (behavior == 146 || behavior == 216)
            fits = me.CheckCanTackleBallInFuture(&rec);
        else if (behavior == 203)
            fits = me.CheckPlayerTackleTheShortPass(0, &rec);
        else
            fits = me.CheckCanCollideBallInFuture(&rec);
        if (!fits) return false;
        *out = rec;
        return true;
    }
    bool T(int behavior) const { return Try(behavior, residual); }
    bool RunCycle() const { return T(v >= (run + sprint) / 2 ? 3 : 2); }
    bool FromThirtySix() const { return T(36) || T(35) || (runState && RunCycle()); }

    int InPlace() const;
    int Running() const;
    int TurningFront() const;
    int TurningSideways() const;
    int TurningBack() const;
    int FirstTimePass() const;
    int FirstTimeLong() const;
    int FirstTimeShot() const;
};

int Contact::InPlace() const {
    bool first = false;
    if (sub == 1)
        first = T(33);
    else if (sub == 2)
        first = T(34);
    else if (std::abs(b) <= 4)
        first = T(28) || (std::abs(b) <= 2 && (T(210) || T(211)));
    else
        first = T(32);
    return first || T(29) || T(30) || T(31);
}

int Contact::Running() const {
    if (bs == FOOTBALL_THROUGHPASS && b != 0 && CVectorHelper::DirDiff(st.nBallDir, st.nDirection) > 2 && T(203))
        return 1;
    if (T(b < 0 ? 201 : 202)) return 1;
    if (!humanInput) {
        if (std::abs(b) > 4 ? T(32) : (T(28) || (std::abs(b) <= 2 && (T(210) || T(211))))) return 1;
    }
    if (v > run) {
        if (T(205)) return 1;
    } else if (st.nBehavior == 11 || st.nBehavior == 12) {
        if (T(28) || (std::abs(b) <= 2 && (T(210) || T(211)))) return 1;
    } else if (humanInput && T(204)) {
        return 1;
    }
    return T(77) || T(36) || T(35) || RunCycle();
}

int Contact::TurningFront() const {
    if (sub == 2 || sub == 3 || sub == 5 || sub == 6) return T(72) || T(73) || T(80) || T(81);
    if (sub == 4) return T(71) || (!owner && T(75));
    if (sub == 0 && !owner && T(b < 0 ? 201 : 202)) return 1;
    if (v > run && sub == 0) {
        if (a != 0) {
            bool sprintTurn = sprintKey || !human;
            if (T(sprintTurn ? (a < 0 ? 39 : 40) : (a < 0 ? 37 : 38))) return 1;
            return FromThirtySix();
        }
        return T(205) || FromThirtySix();
    }
    if (std::abs(a) <= 1) {
        if (v > run && T(205)) return 1;
        if (((human && v > jog) || (bs == FOOTBALL_PASS && v > walk)) && T(204)) return 1;
        bool skip = !human && st.nState == PLAYER_STATE_WAIT && pass;
        if (!skip && (T(74) || T(75))) return 1;
        if (T(a == 0 ? 77 : a < 0 ? 41 : 42)) return 1;
        return FromThirtySix();
    }
    // Two sixteenths to a side: the left list, mirrored for the right.
    bool right = a > 0;
    M3DXVector3 ballMove = ball->m_vPos - ball->m_vPrevPos;
    if (Len(ballMove) <= 1200) {
        if (st.nTargetSpeed < jog && T(right ? 198 : 197)) return 1;
        if (st.nBehavior >= 53 && st.nBehavior <= 56 && T(right ? 200 : 199)) return 1;
    }
    if (v == 0 && pass) {
        if (Try(right ? 61 : 62, right ? -2 : 2)) return 1;
    } else if (Try(right ? 38 : 37, 0)) {
        return 1;
    }
    return T(right ? 42 : 41) || FromThirtySix();
}

int Contact::TurningSideways() const {
    bool r = side == RIGHT;
    bool moving = v > 0;
    if (moving && st.nTargetSpeed > 0 && std::abs(residual) == 2 && owner &&
        T(st.nState == PLAYER_STATE_DRIBBLESIDE ? (r ? 44 : 43) : (r ? 207 : 206)))
        return 1;
    if (v > run && sprintKey && T(r ? 40 : 39)) return 1;
    if (moving || owner || sprintKey) {
        if (T(v > run ? (r ? 52 : 51) : (r ? 44 : 43)) || T(r ? 50 : 49)) return 1;
        if (!owner && std::abs(b) <= 2 && T(r ? 213 : 212)) return 1;
    } else if (T(r ? 61 : 62) || T(r ? 50 : 49) || T(r ? 213 : 212)) {
        return 1;
    }
    if (!owner && T(r ? 63 : 64)) return 1;
    return T(r ? 67 : 68);
}

int Contact::TurningBack() const {
    bool r = side == BACK_RIGHT;
    const M3DXVector3& bv = ball->m_vVelocity;
    bool slowBall = Len(bv) <= 1050;
    bool chase = human && !owner && sprintKey && Len(bv) > 800;
    if (st.nState == PLAYER_STATE_WAIT && (!sprintKey || slowBall) && T(r ? 56 : 59)) return 1;
    if (v > run) {
        if (T(r ? 58 : 57)) return 1;
    } else if (T(chase ? (r ? 66 : 65) : (r ? 56 : 55))) {
        return 1;
    }
    return T(r ? 54 : 53) || T(r ? 70 : 69);
}

int Contact::FirstTimePass() const {
    switch (side) {
        case FRONT: {
            int ms2 = ss->nMatchState;
            if (ms2 == MATCH_STATE_KICKOFF_GOAL || ms2 == MATCH_STATE_KICKOFF) return T(88);
            if (!someoneOwns && (T(214) || T(215))) return 1;
            return T(88) || T(leftOrZero ? 82 : 83) || T(96) || T(93) || T(leftOrZero ? 91 : 92);
        }
        case RIGHT: return T(98) || T(85) || T(95);
        case LEFT: return T(97) || T(84) || T(94);
        case BACK_RIGHT: return T(v <= run && someoneOwns ? 87 : 90) || T(99);
        default: return T(v <= run && someoneOwns ? 86 : 89) || T(99);
    }
}

int Contact::FirstTimeLong() const {
    if (gauge && gauge->bLob) return T(leftOrZero ? 100 : 101);
    int power = gauge ? gauge->nPower : 50;
    switch (side) {
        case FRONT:
            if (T(leftOrZero ? 108 : 109)) return 1;
            if (power < 33) {
                if (T(109)) return 1;
            } else if (power > 74) {
                if (T(leftOrZero ? 108 : 109)) return 1;
            } else if (leftOrZero ? (T(104) || T(106)) : (T(105) || T(107))) {
                return 1;
            }
            return T(96) || T(93);
        case RIGHT: return T(98) || T(111) || T(115) || T(95);
        case LEFT: return T(97) || T(110) || T(114) || T(94);
        case BACK_RIGHT: return T(113) || T(117) || T(99);
        default: return T(112) || T(116) || T(99);
    }
}

int Contact::FirstTimeShot() const {
    if (gauge && gauge->bLob) return T(leftOrZero ? 100 : 101);
    int goalX = me.m_pMyTeam ? me.m_pMyTeam->ConvertPos(CFootBall::GOAL_LINE_X) : CFootBall::GOAL_LINE_X;
    int p = std::abs(goalX - ball->m_vPos.x) * 60 / 135168 + (gauge ? gauge->nPower : 0);
    if (p > 100) p = 100;
    bool second = gauge && gauge->bSecond;
    switch (side) {
        case FRONT: {
            if (second) return T(102);
            bool fit = T(96);
            if (!fit && p > 25) fit = T(93) || (p > 49 ? T(leftOrZero ? 122 : 123) : T(leftOrZero ? 120 : 121));
            if (!fit && p <= 25) fit = T(leftOrZero ? 82 : 83) || T(93) || T(leftOrZero ? 91 : 92);
            if (fit) return 1;
            if (std::abs(st.vPos.x) <= 92160) return 0;
            if ((gauge && gauge->bVolley) || !someoneOwns) {
                int volley = a >= -1 && a <= 1 ? 129 : a < -1 ? 130 : 131;
                int near = human ? 4000 : 5000;
                CPlayer* rivals[3] = {me.GetOpTeamReceiver(), me.m_pOpTeam ? me.m_pOpTeam->GetPlayer(0) : nullptr,
                                      nullptr};
                if (me.m_pOpTeam)
                    for (CPlayer& o : me.m_pOpTeam->m_Players)
                        if (o.m_Status.nCommand == PLAYER_COMMAND_PRESS) rivals[2] = &o;
                bool pressed = false;
                for (CPlayer* o : rivals)
                    if (o && Len(o->m_Status.vPos - st.vPos) <= near) pressed = true;
                return pressed && T(volley);
            }
            return T(125);
        }
        case RIGHT:
            if (second) return T(133);
            return T(98) || (p > 34 ? (T(126) || T(111)) : T(85)) || T(95);
        case LEFT:
            if (second) return T(132);
            return T(97) || (p > 34 ? (T(127) || T(110)) : T(84)) || T(94);
        case BACK_RIGHT: return T(p > 34 ? 113 : 87) || T(117) || (std::abs(st.vPos.x) > 75000 && T(119)) || T(124);
        default: return T(p > 34 ? 112 : 86) || T(116) || (std::abs(st.vPos.x) > 75000 && T(118)) || T(124);
    }
}

}  // namespace

int CPlayer::GetPlayerGetBallAction(int kind, int direction, void* extra, _PlayerGetBallParam* out) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !out) return 0;
    if (ss->nMatchState != MATCH_STATE_PLAY && ss->nPlacementState < PLACEMENT_READY) return 0;
    _PlayerStatus& st = m_Status;
    if (st.nBallDist > (IsBallReceiver() ? GETBALL_REACH_RECEIVER : GETBALL_REACH_OTHER)) return 0;
    int bs = ball->m_nState;
    if ((kind == GETBALL_RUNNING || bs != FOOTBALL_DRIBBLE || !IsBallOwner()) && !CanReactionByBallStateChange()) {
        bool may = kind == GETBALL_TACKLE || st.nCommand == PLAYER_COMMAND_PRESS;
        if (!may || bs == FOOTBALL_STILL || bs == FOOTBALL_DRIBBLE || bs == FOOTBALL_REFLECT) return 0;
    }
    // The tackles are asked without a wanted direction: they are always in front.
    if (kind == GETBALL_TACKLE || kind == GETBALL_SLIDE_TACKLE || direction < 0) direction = st.nDirection;
    Contact c(*this, ss, ball, out);
    const int a = CVectorHelper::DirDiff(st.nDirection, direction & 15);
    c.a = a;
    c.residual = a;
    if (std::abs(a) <= 2) {
        c.side = Contact::FRONT;
    } else if (a >= 3 && a <= 6) {
        c.side = Contact::RIGHT, c.residual = a - 4;
    } else if (a >= -6 && a <= -3) {
        c.side = Contact::LEFT, c.residual = a + 4;
    } else if (a >= 7) {
        c.side = Contact::BACK_RIGHT, c.residual = a - 8;
    } else {
        c.side = Contact::BACK_LEFT, c.residual = a + 8;
    }
    c.b = CVectorHelper::DirDiff(st.nDirection, st.nBallDir);
    int ms = GetTickTimeOffset();
    M3DXVector3 moved = st.vPos - st.vPrevPos;
    int v = ms > 0 ? Len(moved) * 50 / ms : 0;
    c.sprintKey = m_pInput && m_pInput->IsKeyHold(CInput::KEY_SPRINT);
    if (IsBallOwner() && c.sprintKey) v = v * 760 / (Ability(11) + 600);
    if (st.nSpeed > st.nJogSpeed && v < st.nJogSpeed) v = st.nRunSpeed;
    c.v = v;
    c.sub = (kind == GETBALL_IN_PLACE || kind == GETBALL_TURNING) && extra ? *static_cast<int*>(extra) : 0;
    if ((kind == GETBALL_FIRST_TIME_LONG || kind == GETBALL_FIRST_TIME_SHOT) && extra)
        c.gauge = static_cast<const _GetBallKickIntent*>(extra);
    c.bs = bs;
    c.owner = IsBallOwner();
    c.someoneOwns = ss->pBallOwner != nullptr;
    c.human = IsHumanControlled();
    c.humanInput = c.human && GetInputDirection() >= 0;
    c.leftOrZero = a <= 0;
    c.run = st.nRunSpeed, c.jog = st.nJogSpeed, c.walk = st.nWalkSpeed, c.sprint = st.nSprintSpeed;
    c.runState = st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO;
    c.pass = bs == FOOTBALL_PASS || bs == FOOTBALL_THROUGHPASS;

    switch (kind) {
        case GETBALL_IN_PLACE: return c.InPlace();
        case GETBALL_RUNNING: return c.Running();
        case GETBALL_TURNING:
            if (c.side == Contact::FRONT) return c.TurningFront();
            if (c.side == Contact::RIGHT || c.side == Contact::LEFT) return c.TurningSideways();
            return c.TurningBack();
        case GETBALL_FIRST_TIME_PASS: return c.FirstTimePass();
        case GETBALL_FIRST_TIME_LONG: return c.FirstTimeLong();
        case GETBALL_FIRST_TIME_SHOT: return c.FirstTimeShot();
        case GETBALL_TACKLE: return c.T(146) || c.T(216) || c.T(93);
        case GETBALL_SLIDE_TACKLE: {
            int d = CVectorHelper::DirDiff(st.nDirection, st.nBallDir);
            return c.T(d == 0 ? 147 : d < 0 ? 148 : 149);
        }
        default: return 0;
    }
}
