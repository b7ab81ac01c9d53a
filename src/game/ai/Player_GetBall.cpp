// Reaching the ball. A player meets it by playing an animation whose foot, chest or head touches it at
// a known key frame; the ball's flight is known in advance, so for each candidate behaviour we can
// test whether the ball will be at the right height and within reach at that moment. The candidate
// lists, tried in a fixed order, make the feel of the first touch (Player_GetBallAction.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"

using ground::Ground;
using ground::Len;

namespace {

bool InList(int b, std::initializer_list<int> list) {
    for (int x : list)
        if (x == b) return true;
    return false;
}

// A ball just played on: dribbled, shot, or passed in any way but the lob shot.
bool IsKickState(int s) {
    // The range check leans on the order of the ball-state enum: a state placed between
    // FOOTBALL_PASS and FOOTBALL_CROSS counts as a kick without any change here.
    return s == FOOTBALL_DRIBBLE || s == FOOTBALL_SHOOT || (s >= FOOTBALL_PASS && s <= FOOTBALL_CROSS);
}
bool IsPassState(int s) { return s == FOOTBALL_PASS || s == FOOTBALL_THROUGHPASS; }

// The sideways part of an offset, per tick of the contact: sin(angle to the facing) x length / ticks.
// A record with no contact ticks has no rate: 0 tells the caller to reject.
bool SidewaysPerTick(int facing, const M3DXVector3& offset, int ticks, bool perTick, int* out) {
    int angle = CVectorHelper::DegreeFromCoordinate(offset.x, offset.z);
    // The sine has 12 fraction bits, hence the shift, and the product is taken in 64 bits so a
    // long offset cannot overflow. An offset of 2000 at 0x2000 (45 degrees) off the facing gives
    // 2896 * 2000 >> 12 = 1414; spread over 4 ticks that is 353, above the usual limit of 300.
    int64_t side = std::abs(int64_t(FX_SinIdx((angle - facing) & CVectorHelper::ANGLE_MASK)) * Len(offset)) >> 12;
    if (!perTick) {
        *out = static_cast<int>(side);
        return true;
    }
    // Tested after the whole-length exit, so a caller that asks for the undivided length gets an
    // answer even from a record with no ticks.
    if (ticks <= 0) return false;
    *out = static_cast<int>(side / ticks);
    return true;
}

// Whether he leaves the ball to another: going for a ground ball, to an owner or receiver trapping it,
// turning with it after a team-mate's pass or standing on its line ahead of him; on the ball, to a
// presser in front of him coming his way.
bool LeavesTheBall(CPlayer& p, const CFootBall* ball, bool air) {
    const _TeamShareStatus* ss = p.m_pShareStatus;
    const _PlayerStatus& st = p.m_Status;
    if (st.nCommand == PLAYER_COMMAND_GETBALL && !air) {
        // With no owner, the opponents' receiver is the one the ball may be left to. The owner may
        // equally be a team-mate.
        CPlayer* other = ss->pBallOwner ? ss->pBallOwner : p.GetOpTeamReceiver();
        if (other && other != &p) {
            int os = other->m_Status.nState;
            bool turning =
                os == PLAYER_STATE_TURNONWITHBALL && ss->pLastKicker && ss->pLastKicker->m_pMyTeam == other->m_pMyTeam;
            bool between = false;
            // The foot of the perpendicular is worked out only when the side test gives 0, read
            // here as the other man standing between him and the ball; he must then be within 2000
            // of that line.
            if (CVectorHelper::CalculateShadowPointSideInfo(Ground(st.vPos), Ground(ball->m_vPos),
                                                            Ground(other->m_Status.vPos)) == 0) {
                M3DXVector3 foot;
                CVectorHelper::CalculateShadowPoint(foot, Ground(st.vPos), Ground(ball->m_vPos),
                                                    Ground(other->m_Status.vPos));
                between = Len(other->m_Status.vPos - foot) < 2000;
            }
            if (os == PLAYER_STATE_TRAP || between || turning) return true;
        }
    }
    if (p.IsBallOwner() && p.m_pOpTeam) {
        for (CPlayer& o : p.m_pOpTeam->m_Players) {
            if (o.m_Status.nCommand != PLAYER_COMMAND_PRESS || o.m_nControl == PLAYER_CONTROL_OFF) continue;
            bool inFront = CVectorHelper::CalculateShadowPointSideInfo(Ground(st.vPos), Ground(ball->m_vPos),
                                                                       Ground(o.m_Status.vPos)) == 0;
            if (inFront && CVectorHelper::DirDiffAbsIn(1, o.m_Status.nDirection, st.nDirection)) return true;
        }
    }
    return false;
}

// Whether the ball at the contact (B, and B1 a sample later) is at the behaviour's height; a cross
// coming down counts anywhere between the two samples.
bool AtContactHeight(const _PlayerGetBallParam& rec, int bs, const M3DXVector3& B, const M3DXVector3& B1) {
    bool heightOk = B.y >= rec.nLowHeight && B.y <= rec.nHighHeight;
    // The ball can drop through a narrow band between two samples. With a band of 1000..1500 and
    // heights of 1800 then 900, neither sample fits, but the span 900..1800 overlaps the band, so
    // the contact counts.
    if (!heightOk && bs == FOOTBALL_CROSS && B.y > 0) {
        int lo = B.y < B1.y ? B.y : B1.y, hi = B.y < B1.y ? B1.y : B.y;
        heightOk = rec.nLowHeight <= hi && rec.nHighHeight >= lo;
    }
    return heightOk;
}

// The behaviours that meet a ball off to the side or on the run, which the side test leaves alone.
// clang-format off
const int kToTheSide[] = {
    BEHAVIOR_STOPBALL, BEHAVIOR_CONTROL_HIGH_RUN_2, BEHAVIOR_CONTROL_JUMP_RUN, BEHAVIOR_TURN90_WITHBALL_LLEG2L,
    BEHAVIOR_TURN90_WITHBALL_LLEG2R, BEHAVIOR_TURN90_WITHBALL_LLEG2R_MIRRORED,
    BEHAVIOR_TURN90_WITHBALL_LLEG2L_MIRRORED, BEHAVIOR_TURN180_WITHBALL_MIRRORED, BEHAVIOR_DRIBBLE_RUN_HEAD,
    BEHAVIOR_DRIBBLE_SIDE_LEFT, BEHAVIOR_DRIBBLE_SIDE_LEFT_MIRRORED, BEHAVIOR_DRIBBLE_SIDE_LEFT_TO_FRONT,
    BEHAVIOR_DRIBBLE_SIDE_LEFT_TO_FRONT_MIRRORED, BEHAVIOR_HEAD_PASS_FRONT, BEHAVIOR_HEAD_PASS_RIGHT_MIRRORED,
    BEHAVIOR_HEAD_PASS_RIGHT, BEHAVIOR_HEADER_JUMP_FRONT, BEHAVIOR_HEADER_JUMP_RIGHT,
    BEHAVIOR_HEADER_JUMP_RIGHT_MIRRORED, BEHAVIOR_HEADER180_JUMP, BEHAVIOR_SHOOT, BEHAVIOR_SHOOT_MIRRORED,
    BEHAVIOR_DRIBBLE_FROM_SIDE, BEHAVIOR_DRIBBLE_FROM_SIDE_MIRRORED, BEHAVIOR_TAKE_THE_BALL_IN_FRONT,
    BEHAVIOR_DRIBBLE_RUN_3, BEHAVIOR_DRIBBLE_RUN_FAST_3, BEHAVIOR_KICK_FAST_2, BEHAVIOR_KICK_FAST_3,
};
// clang-format on

// Whether a ball D from the reach point, e off his facing, lies out of the behaviour's reach to the
// side (the behaviours that play to the side, and a side dribble, never do).
bool OffToTheSide(const _PlayerStatus& st, const _PlayerGetBallParam& rec, const M3DXVector3& D, int e) {
    if (st.nState == PLAYER_STATE_DRIBBLESIDE ||
        std::find(std::begin(kToTheSide), std::end(kToTheSide), rec.nBehavior) != std::end(kToTheSide))
        return false;
    // A negative near bound admits a ball behind the reach point, so only the sideways sector,
    // just over 45 to just under 135 degrees, is refused here. The 0x6000 edge matches the caller,
    // which turns its distances negative from that angle on.
    if (rec.nNearBound < 0) return e >= 0x2001 && e < 0x6000;
    if (e <= 0x2000) return false;
    // A ball off to the side he moves to is out of reach unless the reach covers it six times.
    const int facing = st.nFacing, lenD = Len(D);
    const M3DXVector3& vel = st.vVelocity;
    // The facing vector is (sin, -cos) in x and z, so both values are cross products with it:
    // their signs tell on which side the ball lies and to which side he moves. Equal signs mean he
    // drifts towards the ball's side; a standing player counts as doing so.
    int64_t sideBall = int64_t(FX_SinIdx(facing)) * D.z - int64_t(-FX_CosIdx(facing)) * D.x;
    int64_t sideMove = int64_t(FX_SinIdx(facing)) * vel.z - int64_t(-FX_CosIdx(facing)) * vel.x;
    bool moveSide = (vel.x == 0 && vel.z == 0) || (sideBall >= 0) == (sideMove >= 0);
    // The division is in integers: a reach of 1800 with the ball 300 from the reach point gives 6
    // and passes, while 301 gives 5 and is refused if he moves to that side. The zero test on lenD
    // comes first because it guards the division.
    return (lenD == 0 || rec.nReach == 0 || rec.nReach / lenD < 6) && moveSide;
}

// Whether the ball goes by before the contact: a fast run the ball draws away from, or a ball nearer
// now (Lp, L) than a frame later (L2p, L2). Not asked where the contact is sure already.
bool PassesBy(const CPlayer& p, const _PlayerGetBallParam& rec, bool air, int L, int L2, int Lp, int L2p, int e) {
    const _PlayerStatus& st = p.m_Status;
    const int beh = rec.nBehavior, cmd = st.nCommand;
    // The cheap tests stand first, and the touch test at the ball's present position runs only if
    // they all fail. In any of these cases the distance trend below is not consulted.
    const bool sure =
        InList(beh, {BEHAVIOR_DRIBBLE_SIDE_LEFT, BEHAVIOR_DRIBBLE_SIDE_LEFT_MIRRORED}) ||
        (p.IsBallOwner() && (beh == BEHAVIOR_TURN90_WITHBALL_LLEG2L || beh == BEHAVIOR_TURN90_WITHBALL_LLEG2R)) ||
        st.nState == PLAYER_STATE_DRIBBLESIDE || air || cmd == PLAYER_COMMAND_PRESS ||
        (cmd == PLAYER_COMMAND_INPUTHANDLE &&
         InList(beh, {BEHAVIOR_KICK, BEHAVIOR_KICK_MIRRORED, BEHAVIOR_KICK_FAST})) ||
        p.CheckCanCollideBall(rec.nReach, -1, rec.nLowHeight, rec.nHighHeight, 0, -1, -1);
    if (sure) return false;
    const bool touchAhead = p.CheckCanCollideBallInNextFrames(500, st.nDirection, rec.nLowHeight, rec.nHighHeight, 1);
    // For the two fast runs: the ball is over 1200 off, within 45 degrees of the facing and
    // farther still a sample later, so he would run after it without reaching it.
    if ((beh == BEHAVIOR_RUN_FAST || beh == BEHAVIOR_DRIBBLE_RUN_FAST_2) && L > 1200 && e < 0x2000 && L2 > L &&
        !touchAhead)
        return true;
    // Refuses a contact that comes too early: the ball would be nearer one sample after it. With
    // Lp 600, L2p 400, L2 450 and no touch foreseen, the behaviour is dropped so that another can
    // be tried. The distances are signed, so behind him a smaller value means farther away.
    return L2p < Lp && (!touchAhead || std::abs(L) <= 349) && std::abs(L2) <= 1200;
}

}  // namespace

// Holds back a player's reaction just after a kick. A shot on its frame 3 gives 0 and on frame 4
// gives 1; a ball in a state that is no kick gives 1 at once. The exception is a pass in the first
// 30 updates after a kick-off, which may be reacted to immediately.
int CPlayer::CanReactionByBallStateChange() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball) return 0;
    int s = ball->m_nState;
    if (!IsKickState(s)) return 1;
    if (ball->m_nCurFrame > 3) return 1;
    const _TeamShareStatus* ss = m_pShareStatus;
    bool kickOff = ss->nPrevMatchState == MATCH_STATE_KICKOFF_GOAL || ss->nPrevMatchState == MATCH_STATE_KICKOFF;
    return s == FOOTBALL_PASS && kickOff && ss->nMatchStateUpdates < 30 ? 1 : 0;
}

// Tests one behaviour by predicting the ball at its contact frame and comparing that with the
// point his foot, chest or head will reach. On 1, vOffset and bAdjust are filled and he may have
// been turned to the ball. On 0 his facing is as before, but vOffset may have been written and
// bMayTurn used up, so a caller must not read vOffset after a failure.
int CPlayer::CheckCanCollideBallInFuture(_PlayerGetBallParam* rec) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !rec) return 0;
    _PlayerStatus& st = m_Status;
    int bs = ball->m_nState;
    int beh = rec->nBehavior;
    bool air = bs == FOOTBALL_LONGPASS || bs == FOOTBALL_CROSS;
    if (st.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA) return 0;
    if (LeavesTheBall(*this, ball, air)) return 0;

    int contact = rec->nContactFrame;
    M3DXVector3 B, B1;
    // The contact frame is used directly as a count of 50-ms samples of the ball's flight; the
    // sample after it shows whether the ball is coming or going.
    ball->GetFutureFramePos(contact, &B);
    ball->GetFutureFramePos(contact + 1, &B1);
    if (!AtContactHeight(*rec, bs, B, B1)) return 0;

    CVectorHelper vh;
    int facing = st.nFacing;
    // A sixteenth of a turn is 4096 in 16-bit angles, so a contact direction of 4 adds 0x4000, a
    // quarter turn. The mask wraps negative directions and sums past a full turn.
    int reachAngle = (facing + rec->nContactDir * 4096) & CVectorHelper::ANGLE_MASK;
    M3DXVector3 P = Ground(st.vPos) + vh.Vec3FromDegreeAndLen(rec->nReach, reachAngle);
    M3DXVector3 D = Ground(B) - P;
    // The angle is that of the ball seen from the reach point, not from his body: a ball in front
    // of him but short of the reach point can therefore measure as behind.
    int e = std::abs(CVectorHelper::DegreeDiff(facing, CVectorHelper::DegreeFromCoordinate(D.x, D.z)));
    if (OffToTheSide(st, *rec, D, e)) return 0;
    bool ballMoving = ball->IsBallMoving();
    if (st.nCommand == PLAYER_COMMAND_PRESS && ballMoving && e > 0x4000) return 0;

    // Signed distances, straight and 150 to either side of the contact line, now and a frame later.
    bool still = InList(beh, {BEHAVIOR_CONTROL, BEHAVIOR_CONTROL_FAR_MIRRORED, BEHAVIOR_CONTROL_FAR});
    // His velocity is per 50 ms, so 200 along x with 5 run frames carries him 1000 before the
    // touch. The three standing controls carry nothing, and that zero also shuts them out of the
    // chase case below.
    M3DXVector3 carried =
        still ? M3DXVector3() : M3DXVector3(st.vVelocity.x * rec->nRunFrames, 0, st.vVelocity.z * rec->nRunFrames);
    M3DXVector3 lateral = vh.Vec3FromDegreeAndLen(150, (facing + 0x4000) & CVectorHelper::ANGLE_MASK);
    // Tries the contact line as it is and shifted 150 to either side, and reports the least
    // distance and the shift that gave it. A ball 280 straight ahead measures 317 from both
    // shifted lines, so no side wins, and being under 300 it counts as 0, dead on. The same 280
    // directly to one side gives 130 with that side chosen.
    auto measure = [&](const M3DXVector3& ballAt, int* straight, int* least, int* leastSide) {
        M3DXVector3 w = Ground(ballAt) - P - carried;
        *straight = Len(w);
        int l1 = Len(w - lateral), l2 = Len(w + lateral);
        *least = *straight;
        *leastSide = 0;
        if (l1 < *least) *least = l1, *leastSide = 1;
        if (l2 < *least) *least = l2, *leastSide = -1;
        if (*straight < 300 && *leastSide == 0) *least = 0;
    };
    int L, Lp, sideUsed, L2, L2p, side2;
    measure(B, &L, &Lp, &sideUsed);
    measure(B1, &L2, &L2p, &side2);
    // A falling cross is also measured one sample before the contact, and a better least distance
    // is taken over. The straight distance and chosen side stay those of the contact itself. The
    // test on contact keeps the sample index from going below zero.
    if (bs == FOOTBALL_CROSS && B.y > 0 && contact > 0) {
        M3DXVector3 B0;
        ball->GetFutureFramePos(contact - 1, &B0);
        int l0, l0p, s0;
        measure(B0, &l0, &l0p, &s0);
        if (l0p < Lp) Lp = l0p;
    }
    // From 135 degrees on, the ball counts as behind the reach point and its distances turn
    // negative, as the near and far bounds expect. All four change sign together, since they are
    // compared with one another later.
    if (e > 0x5FFF) L = -L, Lp = -Lp, L2 = -L2, L2p = -L2p;

    int ticks = rec->nContactFrame > rec->nWindowEnd ? rec->nContactFrame : rec->nWindowEnd;
    bool contactHere = st.bContact && st.nCommand == PLAYER_COMMAND_GETBALL;
    // Both tests must fail before the ball counts as out of range: with a far bound of 300, an L
    // of 1600 is past 1500, but a shifted line within 500 still saves the contact.
    if (std::abs(Lp) > 500 && (L < rec->nNearBound - 1200 || L > rec->nFarBound + 1200)) {
        bool chase = st.nCommand == PLAYER_COMMAND_GETBALL &&
                     CVectorHelper::DirDiffAbsIn(3, st.nDirection, st.nBallDir) && e < 10000 &&
                     (IsPassState(bs) || st.nCommand == PLAYER_COMMAND_PRESS);
        // Run into: only a body that its own velocity carries on can reach a ball this far off.
        if (!chase || (carried.x == 0 && carried.z == 0)) return 0;
        // The carried run is left out of this offset, so the sideways rate covers the whole way
        // from where he stands. The two LET turns are judged on the full sideways length: 900 over
        // 6 ticks is a rate of 150, but for them it stays 900 and is refused.
        M3DXVector3 offset = Ground(B) - P;
        int sideways = 0;
        if (!SidewaysPerTick(facing, offset, ticks,
                             !InList(beh, {BEHAVIOR_CONTROL_TURN_90_LET, BEHAVIOR_CONTROL_TURN_90_LET_MIRRORED}),
                             &sideways))
            return 0;
        int limit = still ? 450 : contactHere ? 150 : 300;
        if (sideways > limit) return 0;
        // The way reported is his own run, not the gap to the ball, and bAdjust tells the caller
        // that his velocity has to carry the body there.
        rec->vOffset = carried;
        rec->bAdjust = 1;
        return 1;
    }
    // Contacts this high skip the sideways limit and the pass-by test; bounds and height are all
    // they must meet.
    if (rec->nLowHeight > 2500) {
        rec->vOffset = Ground(B) - P;
        rec->bAdjust = 0;
        return 1;
    }
    // Takes off the shift that measure() found best, with the same sign convention (1 for plus
    // lateral), so he is not asked to cover the 150 that the contact tolerates.
    M3DXVector3 offset = Ground(B) - P - M3DXVector3(lateral.x * sideUsed, 0, lateral.z * sideUsed);
    offset.y = 0;
    rec->vOffset = offset;
    int cmd = st.nCommand;
    bool limited = IsPassState(bs) || cmd == PLAYER_COMMAND_WAIT || cmd == PLAYER_COMMAND_RUNTO ||
                   cmd == PLAYER_COMMAND_PRESS || st.nPrevCommand == PLAYER_COMMAND_PRESS ||
                   cmd == PLAYER_COMMAND_GETBALL ||
                   (cmd == PLAYER_COMMAND_INPUTHANDLE && st.nState == PLAYER_STATE_DRIBBLESIDE);
    // Under these commands or after a pass, the body may slide sideways only so far per tick; in
    // other cases the offset goes on to the pass-by test without a limit.
    if (limited) {
        int limit = (contactHere && !air) || beh == BEHAVIOR_DRIBBLE_RUN_3 ? 150 : beh == BEHAVIOR_CONTROL ? 450 : 300;
        int sideways = 0;
        if (!SidewaysPerTick(facing, offset, ticks, true, &sideways)) return 0;
        if (sideways > limit) {
            // Even past the limit the contact stands if the moving ball is foreseen at his reach
            // point one sample ahead: he need not be carried to it then.
            if (ballMoving &&
                CheckCanCollideBallInNextFrames(rec->nReach, st.nDirection, rec->nLowHeight, rec->nHighHeight, 1)) {
                rec->bAdjust = 0;
                return 1;
            }
            int turnTo = CVectorHelper::DegreeFromCoordinate(offset.x, offset.z);
            // A ball less than a sixteenth of a turn off may be met by turning him to it and
            // running the whole test again, since reach point, angles and limits all depend on the
            // facing. Facing and direction must change together, and both are put back if the
            // retry fails; after a success the turn stays.
            if (rec->bMayTurn && ballMoving && CVectorHelper::DegreeDiffAbsIn(0x0FFF, facing, turnTo)) {
                uint16_t oldFacing = st.nFacing;
                int16_t oldDir = st.nDirection;
                st.nFacing = static_cast<uint16_t>(turnTo);
                st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(turnTo));
                rec->bMayTurn = 0;  // once only
                if (CheckCanCollideBallInFuture(rec)) return 1;
                st.nFacing = oldFacing;
                st.nDirection = oldDir;
            }
            return 0;
        }
    }
    // Runs last because it needs both samples' distances and makes further collision tests of its
    // own.
    if (PassesBy(*this, *rec, air, L, L2, Lp, L2p, e)) return 0;
    rec->bAdjust = 0;
    return 1;
}

// Tests whether the ball is at his reach point now, or at a given animation sample when tick and
// sample are both 0 or more. A direction below 0 means his own. The answer is 0 while another
// player holds the ball or when it is more than 19200 away.
int CPlayer::CheckCanCollideBall(int reach, int direction, int minHeight, int maxHeight, int lateral, int tick,
                                 int sample) const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball) return 0;
    const _PlayerStatus& st = m_Status;
    CPlayer* holder = ball->GetCapture();
    if ((holder && holder != this) || Len(ball->m_vPos - st.vPos) > 19200) return 0;
    CVectorHelper vh;
    int dir = direction < 0 ? st.nDirection : direction & 15;
    M3DXVector3 body = st.vPos;
    M3DXVector3 at = ball->m_vPos;
    int ms = GetTickTimeOffset();
    bool withSample = tick >= 0 && sample >= 0;
    if (withSample) {
        // The gap in milliseconds between the clock and the wanted sample. Sample 3 at tick 140 is
        // 10 ms ahead: the ball is read 0.2 samples on and the body moved by a fifth of its
        // velocity. A gap longer than one update leaves both where they are now.
        int ahead = sample * 50 - tick;
        if (std::abs(ahead) <= ms) {
            ball->GetFutureFramePos(static_cast<float>(ahead) / 50.0f, &at);
            body += M3DXVector3(st.vVelocity.x * ahead / 50, 0, st.vVelocity.z * ahead / 50);
        }
    }
    if (at.y < minHeight - 512 || at.y > maxHeight + 512) return 0;
    M3DXVector3 point = Ground(body) + vh.Vec3FromDirAndLen(reach, dir);
    M3DXVector3 side = vh.Vec3FromDirAndLen(lateral, (dir + 4) & 15);
    M3DXVector3 w = Ground(at) - point;
    int d = Len(w);
    if (lateral) {
        int d1 = Len(w - side), d2 = Len(w + side);
        if (d1 < d) d = d1;
        if (d2 < d) d = d2;
    }
    // The ball moves farther between two tests when updates are long, so the radius grows with
    // them past 33 ms: 600 becomes 1200 at 66 ms.
    int radius = withSample ? 1200 : IsBallOwner() ? 800 : 600;
    if (ms > 33) radius = radius * ms / 33;
    return d <= radius ? 1 : 0;
}

// Foresees a touch the given number of 50-ms samples ahead, with the body carried on at its
// present velocity. Unlike CheckCanCollideBall it does not ask who holds the ball.
int CPlayer::CheckCanCollideBallInNextFrames(int reach, int direction, int minHeight, int maxHeight, int ticks) const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball) return 0;
    int ms = GetTickTimeOffset();
    // Long updates already cover part of the look-ahead: at 100 ms one sample is taken off, from
    // 50 to 99 ms none. The count is then held at 0 or more.
    if (ms > 49) ticks -= ms / 50 - 1;
    if (ticks < 0) ticks = 0;
    M3DXVector3 at;
    ball->GetFutureFramePos(ticks, &at);
    if (at.y < minHeight - 512 || at.y > maxHeight + 512) return 0;
    CVectorHelper vh;
    const _PlayerStatus& st = m_Status;
    int dir = direction < 0 ? st.nDirection : direction & 15;
    M3DXVector3 point = Ground(st.vPos) + M3DXVector3(st.vVelocity.x * ticks, 0, st.vVelocity.z * ticks) +
                        vh.Vec3FromDirAndLen(reach, dir);
    // The radius follows the update length up to a cap: 33 ms gives 792, and 50 ms or more gives
    // 1200.
    int radius = ms * 1200 / 50 < 1200 ? ms * 1200 / 50 : 1200;
    return Len(Ground(at) - point) <= radius ? 1 : 0;
}

// The same reach test against a fixed point, with the caller's radius and no scaling by update
// length. The unnamed argument has no effect.
int CPlayer::CheckCanCollidePoint(const M3DXVector3& point, int radius, int reach, int, int minHeight,
                                  int maxHeight) const {
    if (point.y < minHeight - 512 || point.y > maxHeight + 512) return 0;
    CVectorHelper vh;
    M3DXVector3 at = Ground(m_Status.vPos) + vh.Vec3FromDirAndLen(reach, m_Status.nDirection);
    return Len(Ground(point) - at) <= radius ? 1 : 0;
}

namespace {
// The gates every tackle test shares: play, in reach, and not a ball of his own at his feet.
bool TackleGates(const CPlayer* p, CFootBall* ball) {
    const _TeamShareStatus* ss = p->m_pShareStatus;
    // Outside play a tackle is still allowed once the placement has reached PLACEMENT_READY or a
    // later state.
    if (ss->nMatchState != MATCH_STATE_PLAY && ss->nPlacementState < PLACEMENT_READY) return false;
    if (p->m_Status.nBallDist > (p->IsBallReceiver() ? GETBALL_REACH_RECEIVER : GETBALL_REACH_OTHER)) return false;
    return !(p->IsBallOwner() && ball->m_nState == FOOTBALL_DRIBBLE);
}
}  // namespace

// Steps through the tackle's window and takes the first moment at which a left or right tackle can
// meet the ball. On 1, rec holds that tackle's key frames, the way left and the turn left over;
// bAdjust is not touched.
int CPlayer::CheckCanTackleBallInFuture(_PlayerGetBallParam* rec) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !rec) return 0;
    _PlayerStatus& st = m_Status;
    CPlayer* other = ss->pBallOwner ? ss->pBallOwner : GetOpTeamReceiver();
    // A computer player holds off while an opponent traps the ball, or turns with it in his first
    // 5 frames as owner. A human may tackle in both cases.
    if (!IsHumanControlled() && other && other != this && other->m_pMyTeam != m_pMyTeam) {
        int os = other->m_Status.nState;
        bool stillOwns = other == ss->pBallOwner || !ss->pBallOwner;
        if (stillOwns && (os == PLAYER_STATE_TRAP || (os == PLAYER_STATE_TURNONWITHBALL && ss->nBallOwnerFrames < 5)))
            return 0;
    }
    if (!TackleGates(this, ball)) return 0;
    CVectorHelper vh;
    // Only a player moving the way he faces lunges, 600 along his facing per pass of the loop; a
    // standing one must have the ball come closer.
    bool lunging = st.nSpeed > 0 && st.nDirection == CVectorHelper::DirFromCoordinate(st.vVelocity.x, st.vVelocity.z);
    M3DXVector3 lunge = lunging ? vh.Vec3FromDegreeAndLen(600, st.nFacing) : M3DXVector3();
    _PlayerKeyFrameInfo band;
    CAnimationManager::GetPlayerKeyFrameInfo(146, &band);
    // The height is checked once, against the ball's present height, and not again for the later
    // positions tried in the loop.
    if (ball->m_vPos.y < band.nLowHeight || ball->m_vPos.y > band.nHighHeight) return 0;
    int ms = GetTickTimeOffset();
    float step = static_cast<float>(ms) / 50.0f;
    // With no time per update the loop below would never advance, so this exit must stay ahead of
    // it.
    if (step <= 0) return 0;
    M3DXVector3 body = Ground(st.vPos) + M3DXVector3(lunge.x / 2, 0, lunge.z / 2);
    int frames = 0;
    for (float x = 0.5f; x <= static_cast<float>(rec->nWindowEnd); x += step, ++frames) {
        M3DXVector3 at;
        ball->GetFutureFramePos(x, &at);
        M3DXVector3 rel = Ground(at) - body;
        int angle = CVectorHelper::DegreeFromCoordinate(rel.x, rel.z);
        int diff = CVectorHelper::DegreeDiff(st.nFacing, angle);
        int behavior = diff < 0 ? BEHAVIOR_TACKLE_MIRRORED : BEHAVIOR_TACKLE;
        _PlayerKeyFrameInfo info;
        CAnimationManager::GetPlayerKeyFrameInfo(behavior, &info);
        // The longer he has, the farther he may turn: at x = 2 the limit is 2048 + 4096 = 6144,
        // about 34 degrees either way.
        if (std::abs(diff) < 2048 + static_cast<int>(2048 * x) && Len(rel) <= info.nReach + 1200) {
            // The facing he would need for the tackle's own contact direction to point at the
            // ball. The offset is what remains once the reach is laid along it.
            int contactAngle = (angle - info.nContactDir * 4096) & CVectorHelper::ANGLE_MASK;
            M3DXVector3 offset = rel - vh.Vec3FromDegreeAndLen(info.nReach, contactAngle);
            int run = Len(M3DXVector3(lunge.x * frames, 0, lunge.z * frames));
            // A lunging player may be short by less than one and a half times the run made so far,
            // which is 0 on the first pass, so he cannot succeed there. A standing one is allowed
            // 500 per sample, 1000 at x = 2.
            bool fits = lunging ? Len(offset) * 2 < 3 * run : Len(offset) < static_cast<int>(500 * x);
            if (fits) {
                // Copies just the key-frame part of the record. The loop's bounds come from the
                // caller's values in that part, so it may be overwritten only when returning.
                static_cast<_PlayerKeyFrameInfo&>(*rec) = info;
                rec->nBehavior = static_cast<uint8_t>(behavior);
                rec->nResidualTurn = static_cast<int8_t>(
                    CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromDegree(contactAngle)));
                rec->vOffset = lunging ? offset : M3DXVector3(offset.x / 2, 0, offset.z / 2);
                return 1;
            }
        }
        if (frames < rec->nRunFrames) body += lunge;
    }
    return 0;
}

// Looks for the earliest moment at which behaviour 203 can cut out the ball, with the reach
// growing from 0 at sample 2 to its full share at the contact. The first argument is not used.
int CPlayer::CheckPlayerTackleTheShortPass(int, _PlayerGetBallParam* rec) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball || !rec || !TackleGates(this, ball)) return 0;
    _PlayerStatus& st = m_Status;
    int bs = ball->m_nState;
    // Going for a ball that is no long pass or cross, he gives way to an owner or opposing
    // receiver standing between him and it, or turning with it after a team-mate's kick.
    if (st.nCommand == PLAYER_COMMAND_GETBALL && bs != FOOTBALL_LONGPASS && bs != FOOTBALL_CROSS) {
        CPlayer* other = ss->pBallOwner ? ss->pBallOwner : GetOpTeamReceiver();
        if (other && other != this) {
            if (CVectorHelper::CalculateShadowPointSideInfo(Ground(st.vPos), Ground(ball->m_vPos),
                                                            Ground(other->m_Status.vPos)) == 0)
                return 0;
            if (other->m_Status.nState == PLAYER_STATE_TURNONWITHBALL && ss->pLastKicker &&
                ss->pLastKicker->m_pMyTeam == other->m_pMyTeam)
                return 0;
        }
    }
    _PlayerKeyFrameInfo info;
    CAnimationManager::GetPlayerKeyFrameInfo(203, &info);
    int contact = info.nContactFrame;
    // A record that reaches nothing before its contact has no share of the run.
    if (contact - 2 <= 0) return 0;
    int ms = GetTickTimeOffset();
    float step = static_cast<float>(ms) / 50.0f;
    if (step <= 0) return 0;
    int speed = st.nSpeed > st.nJogSpeed ? st.nSpeed : st.nJogSpeed;
    CVectorHelper vh;
    for (float g = 2.0f; g <= static_cast<float>(contact); g += step) {
        // The part of the reach gained by time g. With a reach of 3000 and contact at 12, g = 7
        // gives 2000 * 5 / 10 = 1000; at speed 200 the ball must then be more than 1000 and less
        // than 1000 + 1400 + 1000 = 3400 away. Being beyond m also keeps vOffset pointing towards
        // the ball.
        int m = static_cast<int>((info.nReach - 1000) * (g - 2) / (contact - 2));
        M3DXVector3 at;
        ball->GetFutureFramePos(g, &at);
        M3DXVector3 rel = Ground(at) - Ground(st.vPos);
        int dist = Len(rel);
        int angle = CVectorHelper::DegreeFromCoordinate(rel.x, rel.z);
        if (dist <= m || dist >= m + static_cast<int>(speed * g) + 1000) continue;
        if (!CVectorHelper::DegreeDiffAbsIn(static_cast<int>(g * 2048), st.nFacing, angle)) continue;
        static_cast<_PlayerKeyFrameInfo&>(*rec) = info;
        rec->nBehavior = 203;
        rec->vOffset = rel - vh.Vec3FromDegreeAndLen(m, angle);
        rec->nResidualTurn = 0;
        return 1;
    }
    return 0;
}

// Lets a body knock the ball on when it touches it. All refusals come before GetBall, so a 0
// leaves ball and ownership untouched; after that point the touch is always recorded and 1
// returned.
int CPlayer::CheckAndReflectBall(int reach, int direction) {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    if (!ball) return 0;
    _PlayerStatus& st = m_Status;
    // A ball lying still is not knocked away by standing at it, nor at a set piece; in play a body
    // running onto it meets it, or two chasers who each leave it to the other would stand on it.
    bool running = st.vVelocity.x != 0 || st.vVelocity.z != 0;
    if (!ball->IsBallMoving() && (ss->nMatchState != MATCH_STATE_PLAY || !running || IsBallOwner())) return 0;
    CPlayer* holder = ball->GetCapture();
    if (holder && holder != this) return 0;
    CPlayer* owner = ss->pBallOwner;
    if (owner && owner != this) {
        int os = owner->m_Status.nState;
        if (os == PLAYER_STATE_TRAP || os == PLAYER_STATE_TURNONWITHBALL || os == PLAYER_STATE_SHORTPASS ||
            os == PLAYER_STATE_LONGPASS || os == PLAYER_STATE_SHOOT)
            return 0;
    }
    if (!CheckCanCollideBall(reach, direction, 0, 3328, 0, -1, -1)) return 0;
    // After one deflection 30 updates must pass before the next, whoever makes it; otherwise a
    // ball lying against a body would be struck again each update. A negative stamp means no wait.
    if (ss->nUpdateCounter - ss->nLastDeflectUpdate < 30 && ss->nLastDeflectUpdate >= 0) return 0;
    bool presser = st.nCommand == PLAYER_COMMAND_PRESS;
    if (presser && owner && owner->m_Status.nBallDist < st.nBallDist) return 0;
    if (st.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA) return 0;

    bool facingBall = CVectorHelper::DirDiffAbsIn(2, st.nDirection, st.nBallDir);
    // Taking the ball clears the receivers and losing it makes him the last kicker: both are read first.
    const bool receiver = IsBallReceiver();
    const bool hisKick = ss->pLastKicker == this;
    // Taking and at once losing the ball marks the touch without leaving him the owner. A
    // receiver, or a presser facing the ball, keeps it.
    if (!IsBallOwner()) {
        GetBall();
        if (!receiver && (!presser || !facingBall)) LoseBall();
    }
    int dir = direction < 0 ? st.nDirection : direction & 15;
    CVectorHelper vh;
    const M3DXVector3& pos = st.vPos;
    M3DXVector3 bv = ball->m_vVelocity;
    int ballSpeed = Len(bv);
    int bs = ball->m_nState;
    auto kickTo = [&](const M3DXVector3& to) { ball->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0); };
    if (ss->nMatchState == MATCH_STATE_PLAY) {
        bool strike = bs == FOOTBALL_SHOOT || bs == FOOTBALL_LONGPASS || bs == FOOTBALL_LONGPASS2 ||
                      bs == FOOTBALL_CROSS || bs == FOOTBALL_LOBSHOOT;
        bool kickOffPass =
            (ss->nPrevMatchState == MATCH_STATE_KICKOFF_GOAL || ss->nPrevMatchState == MATCH_STATE_KICKOFF) &&
            ss->nMatchStateUpdates < 30 && bs == FOOTBALL_PASS;
        // A kick by someone else in its first 14 frames rebounds off him by eight times its speed:
        // 1500 gives 12000, and slow balls still get 8000. He is then sent into the FOOL command,
        // unless he is already in that state or was the receiver.
        if (strike && ball->m_nCurFrame < 14 && !hisKick) {
            int len = 8 * (ballSpeed > 1000 ? ballSpeed : 1000);
            kickTo(Ground(pos) + vh.Vec3FromDirAndLen(len, dir));
            if (st.nState != PLAYER_STATE_FOOL && !receiver) {
                int reaction =
                    st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST ? FOOL_SLOW_DOWN : FOOL_STAND;
                _FoolCmdParam fool = {0, nullptr, 1, reaction, 0, st.nDirection, 0};
                SetCommand(PLAYER_COMMAND_FOOL, &fool);
            }
        } else if (kickOffPass) {
        } else if (presser && !facingBall) {
            // The target lies four samples back along the ball's path, plus four samples of his
            // own movement along his facing.
            M3DXVector3 back = Ground(ball->m_vPos) - M3DXVector3(bv.x * 4, 0, bv.z * 4) +
                               vh.Vec3FromDegreeAndLen(4 * st.nSpeed, st.nFacing);
            kickTo(back);
            st.nContactSide = 0;
        } else {
            // The ball is first set 1800 from his body on the side where it lies, its height kept,
            // so that the new path does not start inside him. It is then played 7000 on, or 2500
            // for a human owner whose cached direction is negative.
            M3DXVector3 toBall = vh.Vec3FromCoordinateAndLen(1800, ball->m_vPos.x - pos.x, ball->m_vPos.z - pos.z);
            ball->m_vPos = M3DXVector3(pos.x + toBall.x, ball->m_vPos.y, pos.z + toBall.z);
            bool gentle = IsBallOwner() && IsHumanControlled() && m_pInput->GetDirectionCache() < 0 && !presser;
            kickTo(Ground(pos) + vh.Vec3FromDirAndLen(gentle ? 2500 : 7000, dir));
        }
    } else {
        kickTo(Ground(pos) + vh.Vec3FromDirAndLen(3000, dir));
    }
    // Stamped in every case, including the kick-off pass that is left to run on, so the wait of 30
    // updates applies after that too.
    ss->nLastDeflectUpdate = ss->nUpdateCounter;
    if (!IsGK()) ss->pLastDeflector = this;
    return 1;
}

int CPlayer::GetBestDirTurnToBall() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    const _PlayerStatus& st = m_Status;
    if (!ball || ball->m_nState == FOOTBALL_STILL) return st.nBallDir;
    M3DXVector3 ahead;
    // Looks two samples ahead for each sixteenth he has to turn: a quarter turn (4) reads the ball
    // 8 samples, or 400 ms, on.
    ball->GetFutureFramePos(2 * std::abs(CVectorHelper::DirDiff(st.nDirection, st.nBallDir)), &ahead);
    M3DXVector3 rel = ahead - st.vPos;
    int angle = CVectorHelper::DegreeFromCoordinate(rel.x, rel.z);
    // The later direction is used only if it lies between his facing and the ball's present angle,
    // which makes the turn shorter. Otherwise he turns to where the ball is now.
    if (CVectorHelper::DegreeBetween(angle, st.nFacing, st.nBallAngle, 0))
        return CVectorHelper::DirFromCoordinate(rel.x, rel.z);
    return st.nBallDir;
}

void CPlayer::CancelGetBallCommandAfterDirect() {
    // Any other command goes on running, so this may be called without first checking what he is
    // doing.
    if (m_Status.nCommand == PLAYER_COMMAND_GETBALL) CancelCurrentCommand();
}
