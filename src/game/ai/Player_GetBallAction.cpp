// Which behaviour meets the ball for a contact (GetPlayerGetBallAction): the contact kind's candidate
// lists, tried in a fixed order, each candidate tested against the ball's known flight.
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

using ground::Len;

namespace {

// One contact's reads of the player and the ball, worked out once, and its candidate lists: each list
// is tried in order, and the first behaviour that meets the ball leaves its record in out.
struct Contact {
    // st is bound to the player's own m_Status, not to a copy, so a Contact must not outlive the
    // player. The other fields keep their defaults until GetPlayerGetBallAction fills them, which
    // has to happen before a list is run.
    Contact(CPlayer& player, const _TeamShareStatus* share, CFootBall* theBall, _PlayerGetBallParam* record)
        : me(player), ss(share), ball(theBall), st(player.m_Status), out(record) {}

    CPlayer& me;
    const _TeamShareStatus* ss;
    CFootBall* ball;
    const _PlayerStatus& st;
    _PlayerGetBallParam* out;
    enum Side { FRONT, RIGHT, LEFT, BACK_RIGHT, BACK_LEFT } side = FRONT;
    // Signed: negative is to his left, positive to his right. One sixteenth is 22.5 degrees, so 4
    // is a quarter turn and 8 is about-face.
    int a = 0;                                  // sixteenths from his direction to the wanted one
    // The quarter or half turn that the side's behaviours make themselves is already taken off; T
    // hands this remainder to each candidate as its turn.
    int residual = 0;                           // what is left of a once the side is taken
    int b = 0;                                  // sixteenths from his direction to the ball's
    int v = 0;                                  // his speed over the last update
    int sub = 0;                                // the kind's own variant (in place, turning)
    // Stays null for the other kinds and when the caller passes no extra, so each reader checks it
    // first.
    const _GetBallKickIntent* gauge = nullptr;  // the first-time kicks' intent
    int bs = 0;                                 // the ball's state
    // human says who controls him; humanInput also needs a direction being given at this moment.
    bool sprintKey = false, owner = false, someoneOwns = false, human = false, humanInput = false;
    bool leftOrZero = false, runState = false, pass = false;
    int run = 0, jog = 0, walk = 0, sprint = 0;

    // Tests one candidate on a scratch record and copies it to out only when it fits, so a failed
    // candidate leaves out as it was. That lets the lists chain calls with ||: evaluation stops at
    // the first success, and no later candidate can overwrite the record.
    bool Try(int behavior, int turn) const {
        _PlayerGetBallParam rec;
        CAnimationManager::GetPlayerKeyFrameInfo(behavior, &rec);
        rec.nBehavior = static_cast<uint8_t>(behavior);
        rec.nResidualTurn = static_cast<int8_t>(turn);
        // bMayTurn is an input that the caller sets in out. It is carried into the scratch record
        // before the check, and so also survives the copy back.
        rec.bMayTurn = out->bMayTurn;
        int fits = 0;
        // The behaviour number picks the test: these two go to the tackle check, 203 to the short
        // pass tackle check, and the rest to the ordinary collision check.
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
    // The faster cycle starts halfway between run and sprint speed: with run 100 and sprint 140, a
    // v of 120 already takes RUN_FAST.
    bool RunCycle() const { return T(v >= (run + sprint) / 2 ? BEHAVIOR_RUN_FAST : BEHAVIOR_RUN); }
    // Shared tail of the forward turning lists. The plain run cycle is the last resort and is
    // offered only if he was already in a run state, unlike in Running, where it has no such
    // condition.
    bool FromThirtySix() const {
        return T(BEHAVIOR_CONTROL_JUMP_RUN) || T(BEHAVIOR_CONTROL_HIGH_RUN_2) || (runState && RunCycle());
    }

    int InPlace() const;
    int Running() const;
    int TurningFront() const;
    int TurningSideways() const;
    int TurningBack() const;
    int FirstTimePass() const;
    int FirstTimeLong() const;
    int FirstTimeShot() const;
};

// The variant or the ball's angle picks the opening candidates, then the same three fallbacks
// follow for every variant. Without a variant, a ball within a quarter turn (|b| up to 4) is
// controlled, the far controls need it within 45 degrees (|b| up to 2), and anything further round
// is stopped.
int Contact::InPlace() const {
    bool first = false;
    if (sub == 1)
        first = T(BEHAVIOR_STOPBALL_2);
    else if (sub == 2)
        first = T(BEHAVIOR_FAST_BREAK);
    else if (std::abs(b) <= 4)
        first =
            T(BEHAVIOR_CONTROL) || (std::abs(b) <= 2 && (T(BEHAVIOR_CONTROL_FAR_MIRRORED) || T(BEHAVIOR_CONTROL_FAR)));
    else
        first = T(BEHAVIOR_STOPBALL);
    return first || T(BEHAVIOR_CONTROL_LOW) || T(BEHAVIOR_CONTROL_HIGH) || T(BEHAVIOR_CONTROL_HIGH_RUN);
}

// Tries the candidates from the most specific situation to the most general; a branch whose
// candidate does not fit drops through to the next step, ending in the run cycle.
int Contact::Running() const {
    if (bs == FOOTBALL_THROUGHPASS && b != 0 && CVectorHelper::DirDiff(st.nBallDir, st.nDirection) > 2 &&
        T(BEHAVIOR_TAKE_THE_BALL_IN_FRONT))
        return 1;
    if (T(b < 0 ? BEHAVIOR_DRIBBLE_FROM_SIDE : BEHAVIOR_DRIBBLE_FROM_SIDE_MIRRORED)) return 1;
    // A human who is giving a direction skips these stopping touches and goes on to the running
    // ones; a computer player, or a human with no direction held, tries to bring the ball under
    // control first.
    if (!humanInput) {
        if (std::abs(b) > 4 ? T(BEHAVIOR_STOPBALL)
                            : (T(BEHAVIOR_CONTROL) ||
                               (std::abs(b) <= 2 && (T(BEHAVIOR_CONTROL_FAR_MIRRORED) || T(BEHAVIOR_CONTROL_FAR)))))
            return 1;
    }
    if (v > run) {
        if (T(BEHAVIOR_DRIBBLE_RUN_FAST_3)) return 1;
    } else if (st.nBehavior == BEHAVIOR_STEPSIDE_LEFT_MIRRORED || st.nBehavior == BEHAVIOR_STEPSIDE_LEFT) {
        if (T(BEHAVIOR_CONTROL) || (std::abs(b) <= 2 && (T(BEHAVIOR_CONTROL_FAR_MIRRORED) || T(BEHAVIOR_CONTROL_FAR))))
            return 1;
    } else if (humanInput && T(BEHAVIOR_DRIBBLE_RUN_3)) {
        return 1;
    }
    return T(BEHAVIOR_DRIBBLE_RUN_HEAD) || T(BEHAVIOR_CONTROL_JUMP_RUN) || T(BEHAVIOR_CONTROL_HIGH_RUN_2) || RunCycle();
}

// Reached with a from -2 to 2, where residual equals a. The numbered variants 2 to 6 have closed
// lists: if nothing in them fits the answer is 0, with no fall to the general lists below.
int Contact::TurningFront() const {
    if (sub == 2 || sub == 3 || sub == 5 || sub == 6)
        return T(BEHAVIOR_DRIBBLE_RUN) || T(BEHAVIOR_DRIBBLE_RUN_FAST) || T(BEHAVIOR_DRIBBLE_SIDE_LEFT_TO_FRONT) ||
               T(BEHAVIOR_DRIBBLE_SIDE_LEFT_TO_FRONT_MIRRORED);
    if (sub == 4) return T(BEHAVIOR_DRIBBLE) || (!owner && T(BEHAVIOR_DRIBBLE_RUN_2));
    if (sub == 0 && !owner && T(b < 0 ? BEHAVIOR_DRIBBLE_FROM_SIDE : BEHAVIOR_DRIBBLE_FROM_SIDE_MIRRORED)) return 1;
    // Both paths inside return, so for sub 0 everything after this block deals with a player at
    // run speed or slower. The later v > run test can therefore succeed only for another variant,
    // such as 1.
    if (v > run && sub == 0) {
        if (a != 0) {
            // A computer player gets the sprinting turn without any key; a human must hold sprint
            // for it.
            bool sprintTurn = sprintKey || !human;
            if (T(sprintTurn ? (a < 0 ? BEHAVIOR_TURN45_WITHBALL_LEFT_2 : BEHAVIOR_TURN45_WITHBALL_RIGHT_2)
                             : (a < 0 ? BEHAVIOR_TURN45_WITHBALL_LEFT : BEHAVIOR_TURN45_WITHBALL_RIGHT)))
                return 1;
            return FromThirtySix();
        }
        return T(BEHAVIOR_DRIBBLE_RUN_FAST_3) || FromThirtySix();
    }
    if (std::abs(a) <= 1) {
        if (v > run && T(BEHAVIOR_DRIBBLE_RUN_FAST_3)) return 1;
        // A human needs more than jog speed, but for a ball in the plain pass state more than
        // walking speed is enough, whoever controls the player. A through pass does not count
        // here, though it does in the pass flag.
        if (((human && v > jog) || (bs == FOOTBALL_PASS && v > walk)) && T(BEHAVIOR_DRIBBLE_RUN_3)) return 1;
        // A computer player waiting for a pass leaves out the two dribble touches and goes
        // straight to the head and high ball candidates.
        bool skip = !human && st.nState == PLAYER_STATE_WAIT && pass;
        if (!skip && (T(BEHAVIOR_DRIBBLE_2) || T(BEHAVIOR_DRIBBLE_RUN_2))) return 1;
        if (T(a == 0  ? BEHAVIOR_DRIBBLE_RUN_HEAD
              : a < 0 ? BEHAVIOR_TURN45_WITHBALL_HEAD_LEFT
                      : BEHAVIOR_TURN45_WITHBALL_HEAD_LEFT_MIRRORED))
            return 1;
        return FromThirtySix();
    }
    // Two sixteenths to a side: the left list, mirrored for the right.
    bool right = a > 0;
    // This is the ball's displacement since its previous position, not its velocity; the two extra
    // candidates below are open only when it moved 1200 or less.
    M3DXVector3 ballMove = ball->m_vPos - ball->m_vPrevPos;
    if (Len(ballMove) <= 1200) {
        if (st.nTargetSpeed < jog && T(right ? BEHAVIOR_TURN45_WITHBALL_RIGHT_3 : BEHAVIOR_TURN45_WITHBALL_LEFT_3))
            return 1;
        // A range test on enumerator values: it relies on the behaviours from
        // TURN180_WITHBALL_LOW_MIRRORED to TURN180_WITHBALL_MIRRORED staying next to each other
        // and in order.
        if (st.nBehavior >= BEHAVIOR_TURN180_WITHBALL_LOW_MIRRORED &&
            st.nBehavior <= BEHAVIOR_TURN180_WITHBALL_MIRRORED &&
            T(right ? BEHAVIOR_TURN45_WITHBALL_LEFT_MIRRORED : BEHAVIOR_TURN45_WITHBALL_RIGHT_MIRRORED))
            return 1;
    }
    // Here the turn is given explicitly instead of residual. A quarter turn covers 4 sixteenths
    // but only 2 are wanted, so to the right the remainder is 2 - 4 = -2, and to the left +2. The
    // 45 degree turn in the other branch covers exactly 2, leaving 0.
    if (v == 0 && pass) {
        if (Try(right ? BEHAVIOR_CONTROL90_LEFT : BEHAVIOR_CONTROL90_LEFT_MIRRORED, right ? -2 : 2)) return 1;
    } else if (Try(right ? BEHAVIOR_TURN45_WITHBALL_RIGHT : BEHAVIOR_TURN45_WITHBALL_LEFT, 0)) {
        return 1;
    }
    return T(right ? BEHAVIOR_TURN45_WITHBALL_HEAD_LEFT_MIRRORED : BEHAVIOR_TURN45_WITHBALL_HEAD_LEFT) ||
           FromThirtySix();
}

// For RIGHT and LEFT only, where a is 3 to 6 either way. Each candidate is written as a pair, with
// r choosing the right-hand one; many right-hand ones are the mirrored form of a left behaviour,
// so the names cross over.
int Contact::TurningSideways() const {
    bool r = side == RIGHT;
    bool moving = v > 0;
    // A residual of 2 either way can only come from a = 6 or -6, which is 135 degrees. An owner on
    // the move then tries the sharper turn, or the quarter turn if he is dribbling sideways.
    if (moving && st.nTargetSpeed > 0 && std::abs(residual) == 2 && owner &&
        T(st.nState == PLAYER_STATE_DRIBBLESIDE
              ? (r ? BEHAVIOR_TURN90_WITHBALL_LLEG2R : BEHAVIOR_TURN90_WITHBALL_LLEG2L)
              : (r ? BEHAVIOR_TURN135_RIGHT : BEHAVIOR_TURN135_RIGHT_MIRRORED)))
        return 1;
    if (v > run && sprintKey && T(r ? BEHAVIOR_TURN45_WITHBALL_RIGHT_2 : BEHAVIOR_TURN45_WITHBALL_LEFT_2)) return 1;
    // Someone standing without the ball or the sprint key takes the other branch, which starts
    // with a plain control and offers the CONTROL_TURN_90_LET behaviours at any ball angle. Here
    // those need a non-owner and a ball within 45 degrees of his front.
    if (moving || owner || sprintKey) {
        if (T(v > run ? (r ? BEHAVIOR_TURN90_WITHBALL_FAST_RIGHT : BEHAVIOR_TURN90_WITHBALL_FAST_LEFT)
                      : (r ? BEHAVIOR_TURN90_WITHBALL_LLEG2R : BEHAVIOR_TURN90_WITHBALL_LLEG2L)) ||
            T(r ? BEHAVIOR_TURN90_WITHBALL_LEFT_LOW_MIRRORED : BEHAVIOR_TURN90_WITHBALL_LEFT_LOW))
            return 1;
        if (!owner && std::abs(b) <= 2 && T(r ? BEHAVIOR_CONTROL_TURN_90_LET_MIRRORED : BEHAVIOR_CONTROL_TURN_90_LET))
            return 1;
    } else if (T(r ? BEHAVIOR_CONTROL90_LEFT : BEHAVIOR_CONTROL90_LEFT_MIRRORED) ||
               T(r ? BEHAVIOR_TURN90_WITHBALL_LEFT_LOW_MIRRORED : BEHAVIOR_TURN90_WITHBALL_LEFT_LOW) ||
               T(r ? BEHAVIOR_CONTROL_TURN_90_LET_MIRRORED : BEHAVIOR_CONTROL_TURN_90_LET)) {
        return 1;
    }
    if (!owner && T(r ? BEHAVIOR_CONTROL90_LEFT_LOW : BEHAVIOR_CONTROL90_LEFT_LOW_MIRRORED)) return 1;
    return T(r ? BEHAVIOR_CONTROL_HIGH90_LEFT : BEHAVIOR_CONTROL_HIGH90_LEFT_MIRRORED);
}

// For the two back sides, where the half turn is already taken off: a = 7 leaves a residual of -1
// and a = -7 leaves 1. Whatever is tried first, the low and high half turns remain as fallbacks.
int Contact::TurningBack() const {
    bool r = side == BACK_RIGHT;
    const M3DXVector3& bv = ball->m_vVelocity;
    bool slowBall = Len(bv) <= 1050;
    // A human without the ball, holding sprint while the ball moves faster than 800, gets
    // CONTROL180 instead of the turn with the ball. It has no effect above run speed, where the
    // fast long turn is tried instead.
    bool chase = human && !owner && sprintKey && Len(bv) > 800;
    if (st.nState == PLAYER_STATE_WAIT && (!sprintKey || slowBall) &&
        T(r ? BEHAVIOR_TURN180_WITHBALL_MIRRORED : BEHAVIOR_TURN180_WITHBALL_DRIBBLE_MIRRORED))
        return 1;
    if (v > run) {
        if (T(r ? BEHAVIOR_TURN180_WITHBALL_FAST_LONG_MIRRORED : BEHAVIOR_TURN180_WITHBALL_FAST_LONG)) return 1;
    } else if (T(chase ? (r ? BEHAVIOR_CONTROL180 : BEHAVIOR_CONTROL180_MIRRORED)
                       : (r ? BEHAVIOR_TURN180_WITHBALL_MIRRORED : BEHAVIOR_TURN180_WITHBALL))) {
        return 1;
    }
    return T(r ? BEHAVIOR_TURN180_WITHBALL_LOW : BEHAVIOR_TURN180_WITHBALL_LOW_MIRRORED) ||
           T(r ? BEHAVIOR_CONTROL_HIGH180_MIRRORED : BEHAVIOR_CONTROL_HIGH180);
}

int Contact::FirstTimePass() const {
    switch (side) {
        case FRONT: {
            int ms2 = ss->nMatchState;
            // At a kick-off there is one candidate and no fallback, so the result is 0 if it does
            // not meet the ball.
            if (ms2 == MATCH_STATE_KICKOFF_GOAL || ms2 == MATCH_STATE_KICKOFF) return T(BEHAVIOR_KICK_FAST);
            // These two extra kicks are for a ball nobody owns; when they fail, the ordinary front
            // list still follows.
            if (!someoneOwns && (T(BEHAVIOR_KICK_FAST_2) || T(BEHAVIOR_KICK_FAST_3))) return 1;
            return T(BEHAVIOR_KICK_FAST) || T(leftOrZero ? BEHAVIOR_KICK : BEHAVIOR_KICK_MIRRORED) ||
                   T(BEHAVIOR_HEADER_JUMP_FRONT) || T(BEHAVIOR_HEAD_PASS_FRONT) ||
                   T(leftOrZero ? BEHAVIOR_KICK_NORMAL_LOW : BEHAVIOR_KICK_NORMAL_LOW_MIRRORED);
        }
        case RIGHT:
            return T(BEHAVIOR_HEADER_JUMP_RIGHT_MIRRORED) || T(BEHAVIOR_KICK90_LEFT_MIRRORED) ||
                   T(BEHAVIOR_HEAD_PASS_RIGHT);
        case LEFT:
            return T(BEHAVIOR_HEADER_JUMP_RIGHT) || T(BEHAVIOR_KICK90_LEFT) || T(BEHAVIOR_HEAD_PASS_RIGHT_MIRRORED);
        case BACK_RIGHT:
            // Only one of the two is tried: the half-turn kick needs a ball with an owner and a
            // player no faster than run speed, otherwise it is the heel pass. The header is the
            // fallback for both.
            return T(v <= run && someoneOwns ? BEHAVIOR_KICK180_MIRRORED : BEHAVIOR_HEEL_PASS_MIRRORED) ||
                   T(BEHAVIOR_HEADER180_JUMP);
        default:
            return T(v <= run && someoneOwns ? BEHAVIOR_KICK180 : BEHAVIOR_HEEL_PASS) || T(BEHAVIOR_HEADER180_JUMP);
    }
}

int Contact::FirstTimeLong() const {
    // A lob is settled here by a single candidate; if that does not fit, none of the side lists is
    // tried.
    if (gauge && gauge->bLob) return T(leftOrZero ? BEHAVIOR_FAKE_SHOOT_LEFT : BEHAVIOR_FAKE_SHOOT_RIGHT);
    // Without an intent the power is 50, which lands in the middle band (33 to 74). Power matters
    // only for the front side; the other sides use fixed lists.
    int power = gauge ? gauge->nPower : 50;
    switch (side) {
        case FRONT:
            if (T(leftOrZero ? BEHAVIOR_KICK_STRONG_MAX : BEHAVIOR_KICK_STRONG_MAX_MIRRORED)) return 1;
            if (power < 33) {
                if (T(BEHAVIOR_KICK_STRONG_MAX_MIRRORED)) return 1;
            } else if (power > 74) {
                if (T(leftOrZero ? BEHAVIOR_KICK_STRONG_MAX : BEHAVIOR_KICK_STRONG_MAX_MIRRORED)) return 1;
            } else if (leftOrZero ? (T(BEHAVIOR_KICK_STRONG) || T(BEHAVIOR_KICK_STRONG_LOW))
                                  : (T(BEHAVIOR_KICK_STRONG_MIRRORED) || T(BEHAVIOR_KICK_STRONG_LOW_MIRRORED))) {
                return 1;
            }
            return T(BEHAVIOR_HEADER_JUMP_FRONT) || T(BEHAVIOR_HEAD_PASS_FRONT);
        case RIGHT:
            return T(BEHAVIOR_HEADER_JUMP_RIGHT_MIRRORED) || T(BEHAVIOR_KICK_STRONG90_LEFT_MIRRORED) ||
                   T(BEHAVIOR_KICK_STRONG90_LEFT_LOW_MIRRORED) || T(BEHAVIOR_HEAD_PASS_RIGHT);
        case LEFT:
            return T(BEHAVIOR_HEADER_JUMP_RIGHT) || T(BEHAVIOR_KICK_STRONG90_LEFT) ||
                   T(BEHAVIOR_KICK_STRONG90_LEFT_LOW) || T(BEHAVIOR_HEAD_PASS_RIGHT_MIRRORED);
        case BACK_RIGHT:
            return T(BEHAVIOR_KICK_STRONG180_MIRRORED) || T(BEHAVIOR_KICK_STRONG180_LOW_MIRRORED) ||
                   T(BEHAVIOR_HEADER180_JUMP);
        default: return T(BEHAVIOR_KICK_STRONG180) || T(BEHAVIOR_KICK_STRONG180_LOW) || T(BEHAVIOR_HEADER180_JUMP);
    }
}

int Contact::FirstTimeShot() const {
    if (gauge && gauge->bLob) return T(leftOrZero ? BEHAVIOR_FAKE_SHOOT_LEFT : BEHAVIOR_FAKE_SHOOT_RIGHT);
    // The goal line's x goes through the team's ConvertPos when he has a team, so that the
    // distance below is taken to the converted end.
    int goalX = me.m_pMyTeam ? me.m_pMyTeam->ConvertPos(CFootBall::GOAL_LINE_X) : CFootBall::GOAL_LINE_X;
    // Shot strength is distance to the goal line along x plus the intent's power, capped at 100.
    // At a distance of 67584 the first part is 67584 * 60 / 135168 = 30; with power 40 that makes
    // 70, which selects SHOOT_MAX in front and the stronger kicks at the sides.
    int p = std::abs(goalX - ball->m_vPos.x) * 60 / 135168 + (gauge ? gauge->nPower : 0);
    if (p > 100) p = 100;
    bool second = gauge && gauge->bSecond;
    switch (side) {
        case FRONT: {
            // With bSecond set, the front, right and left sides each have this one candidate and
            // no fallback; the back sides do not look at it.
            if (second) return T(BEHAVIOR_SPECIAL_SHOT);
            bool fit = T(BEHAVIOR_HEADER_JUMP_FRONT);
            if (!fit && p > 25)
                fit = T(BEHAVIOR_HEAD_PASS_FRONT) ||
                      (p > 49 ? T(leftOrZero ? BEHAVIOR_SHOOT_MAX : BEHAVIOR_SHOOT_MAX_MIRRORED)
                              : T(leftOrZero ? BEHAVIOR_SHOOT : BEHAVIOR_SHOOT_MIRRORED));
            if (!fit && p <= 25)
                fit = T(leftOrZero ? BEHAVIOR_KICK : BEHAVIOR_KICK_MIRRORED) || T(BEHAVIOR_HEAD_PASS_FRONT) ||
                      T(leftOrZero ? BEHAVIOR_KICK_NORMAL_LOW : BEHAVIOR_KICK_NORMAL_LOW_MIRRORED);
            if (fit) return 1;
            // x is measured from the centre, so this holds at both ends: the volleys and the
            // diving header are kept for players more than 92160 out.
            if (std::abs(st.vPos.x) <= 92160) return 0;
            if ((gauge && gauge->bVolley) || !someoneOwns) {
                // In front a is -2 to 2, so -1 to 1 gives 129, -2 gives 130 and 2 gives 131.
                int volley = a >= -1 && a <= 1 ? 129 : a < -1 ? 130 : 131;
                int near = human ? 4000 : 5000;
                CPlayer* rivals[3] = {me.GetOpTeamReceiver(), me.m_pOpTeam ? me.m_pOpTeam->GetPlayer(0) : nullptr,
                                      nullptr};
                // There is no break, so with several pressing opponents the last one in the array
                // is the one measured.
                if (me.m_pOpTeam)
                    for (CPlayer& o : me.m_pOpTeam->m_Players)
                        if (o.m_Status.nCommand == PLAYER_COMMAND_PRESS) rivals[2] = &o;
                bool pressed = false;
                for (CPlayer* o : rivals)
                    if (o && Len(o->m_Status.vPos - st.vPos) <= near) pressed = true;
                // A volley needs one of the three rivals within range. If none is, the result is
                // 0; the diving header is not a fallback here, as it belongs to an owned ball with
                // no volley asked for.
                return pressed && T(volley);
            }
            return T(BEHAVIOR_HEADER_DIVING);
        }
        case RIGHT:
            if (second) return T(BEHAVIOR_KICK90_LEFT_MIRRORED_2);
            return T(BEHAVIOR_HEADER_JUMP_RIGHT_MIRRORED) ||
                   (p > 34 ? (T(BEHAVIOR_HALF_VOLLY_MIRRORED) || T(BEHAVIOR_KICK_STRONG90_LEFT_MIRRORED))
                           : T(BEHAVIOR_KICK90_LEFT_MIRRORED)) ||
                   T(BEHAVIOR_HEAD_PASS_RIGHT);
        case LEFT:
            if (second) return T(BEHAVIOR_KICK90_LEFT_2);
            return T(BEHAVIOR_HEADER_JUMP_RIGHT) ||
                   (p > 34 ? (T(BEHAVIOR_HALF_VOLLY) || T(BEHAVIOR_KICK_STRONG90_LEFT)) : T(BEHAVIOR_KICK90_LEFT)) ||
                   T(BEHAVIOR_HEAD_PASS_RIGHT_MIRRORED);
        case BACK_RIGHT:
            return T(p > 34 ? BEHAVIOR_KICK_STRONG180_MIRRORED : BEHAVIOR_KICK180_MIRRORED) ||
                   T(BEHAVIOR_KICK_STRONG180_LOW_MIRRORED) ||
                   (std::abs(st.vPos.x) > 75000 && T(BEHAVIOR_KICK_STRONG180_MID_MIRRORED)) || T(BEHAVIOR_BIKE);
        default:
            return T(p > 34 ? BEHAVIOR_KICK_STRONG180 : BEHAVIOR_KICK180) || T(BEHAVIOR_KICK_STRONG180_LOW) ||
                   (std::abs(st.vPos.x) > 75000 && T(BEHAVIOR_KICK_STRONG180_MID)) || T(BEHAVIOR_BIKE);
    }
}

}  // namespace

// Returns 1 with the chosen record in out, or 0 with out unchanged. The caller must set
// out->bMayTurn beforehand. extra is read according to kind: an int variant for in place and
// turning, a _GetBallKickIntent for the long kick and the shot, and ignored for the rest, so a
// wrong pairing would misread memory.
int CPlayer::GetPlayerGetBallAction(int kind, int direction, void* extra, _PlayerGetBallParam* out) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !out) return 0;
    if (ss->nMatchState != MATCH_STATE_PLAY && ss->nPlacementState < PLACEMENT_READY) return 0;
    _PlayerStatus& st = m_Status;
    if (st.nBallDist > (IsBallReceiver() ? GETBALL_REACH_RECEIVER : GETBALL_REACH_OTHER)) return 0;
    int bs = ball->m_nState;
    // A ball owner in the dribble state passes freely, except for the running kind. Otherwise, if
    // he may not react to the ball's change of state, only a GETBALL_TACKLE or a pressing player
    // goes on, and not for a still, dribbled or reflected ball. A slide tackle gets no exemption
    // of its own; it needs the press command.
    if ((kind == GETBALL_RUNNING || bs != FOOTBALL_DRIBBLE || !IsBallOwner()) && !CanReactionByBallStateChange()) {
        bool may = kind == GETBALL_TACKLE || st.nCommand == PLAYER_COMMAND_PRESS;
        if (!may || bs == FOOTBALL_STILL || bs == FOOTBALL_DRIBBLE || bs == FOOTBALL_REFLECT) return 0;
    }
    // The tackles are asked without a wanted direction: they are always in front.
    if (kind == GETBALL_TACKLE || kind == GETBALL_SLIDE_TACKLE || direction < 0) direction = st.nDirection;
    Contact c(*this, ss, ball, out);
    // The mask wraps the direction into 0 to 15, so 18 is read as 2.
    const int a = CVectorHelper::DirDiff(st.nDirection, direction & 15);
    c.a = a;
    c.residual = a;
    // Sorts a into five sectors and subtracts the turn each side's behaviours make, 4 for a side
    // and 8 for the back: a = 3 becomes RIGHT with -1 left, a = -6 becomes LEFT with -2.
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
    // Scaled to distance per 50 ms so it does not depend on the update's length: 300 covered in
    // 100 ms gives 150. With no time elapsed it is 0, which also avoids dividing by zero.
    int v = ms > 0 ? Len(moved) * 50 / ms : 0;
    c.sprintKey = m_pInput && m_pInput->IsKeyHold(CInput::KEY_SPRINT);
    // For a sprinting owner the speed is rescaled by ability 11: at 160 it is unchanged, at 100 a
    // v of 700 becomes 700 * 760 / 700 = 760, and above 160 it shrinks.
    if (IsBallOwner() && c.sprintKey) v = v * 760 / (Ability(11) + 600);
    // If his set speed is above a jog but the measured movement is not, run speed is assumed, so
    // he is not treated as standing. As v then equals run, the v > run branches stay closed.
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
    // Straight ahead counts as left, so a = 0 picks the same foot as a left turn.
    c.leftOrZero = a <= 0;
    c.run = st.nRunSpeed, c.jog = st.nJogSpeed, c.walk = st.nWalkSpeed, c.sprint = st.nSprintSpeed;
    c.runState = st.nState == PLAYER_STATE_RUNON || st.nState == PLAYER_STATE_RUNTO;
    c.pass = bs == FOOTBALL_PASS || bs == FOOTBALL_THROUGHPASS;

    switch (kind) {
        case GETBALL_IN_PLACE: return c.InPlace();
        case GETBALL_RUNNING: return c.Running();
        case GETBALL_TURNING:
            // Only the turning kind is split by side here; the first-time kinds switch on side
            // themselves, and the in place and running lists do not use it.
            if (c.side == Contact::FRONT) return c.TurningFront();
            if (c.side == Contact::RIGHT || c.side == Contact::LEFT) return c.TurningSideways();
            return c.TurningBack();
        case GETBALL_FIRST_TIME_PASS: return c.FirstTimePass();
        case GETBALL_FIRST_TIME_LONG: return c.FirstTimeLong();
        case GETBALL_FIRST_TIME_SHOT: return c.FirstTimeShot();
        case GETBALL_TACKLE:
            return c.T(BEHAVIOR_TACKLE) || c.T(BEHAVIOR_TACKLE_MIRRORED) || c.T(BEHAVIOR_HEAD_PASS_FRONT);
        case GETBALL_SLIDE_TACKLE: {
            // The side the ball lies on picks a single slide, with no second candidate if it does
            // not reach.
            int d = CVectorHelper::DirDiff(st.nDirection, st.nBallDir);
            return c.T(d == 0  ? BEHAVIOR_SLIDETACKLE_2
                       : d < 0 ? BEHAVIOR_SLIDETACKLE_LEFT_2
                               : BEHAVIOR_SLIDETACKLE_LEFT_MIRRORED_2);
        }
        default: return 0;
    }
}
