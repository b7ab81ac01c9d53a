// The keeper's saves from his guard: which dive, ward, clearance or tackle the ball's flight asks for,
// the penalty guess's dive, and the one-on-one.
#include <algorithm>
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/states/KeeperDives.h"
#include "game/ai/states/PlayerState_GK_GuardMove.h"
#include "game/ai/states/PlayerState_GK_Save.h"
#include "game/ai/states/PlayerState_Tackle.h"
#include "system/MathKV.h"

using ground::Dot;
using ground::Ground;
using ground::Len;
using keeperdives::DiveSide;
using keeperdives::IsBackHighDive;
using keeperdives::IsLoseDive;
using keeperdives::IsSideDive;

namespace {

// A behaviour's key-frame facts, the behaviour named in them.
_PlayerKeyFrameInfo KeyFrameInfo(int b) {
    _PlayerKeyFrameInfo info;
    CAnimationManager::GetPlayerKeyFrameInfo(b, &info);
    // Written in after the lookup, because the save state receives these facts as its only word on
    // which behaviour to play.
    info.nBehavior = static_cast<uint8_t>(b);
    return info;
}
}  // namespace

// Sorts the situation by penalty guess, then by where the ball is and will be, and hands it to one
// of the save or tackle methods. Nothing happens when the ball is off the pitch or lies too far
// behind him, beyond 6 of the 16 direction steps.
void CPlayerState_GK_GuardMove::CheckSaveBallAction() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    if (!CFootBall::IsInsidePitch(ball->m_vPos) || !CVectorHelper::DirDiffAbsIn(6, st.nDirection, st.nBallDir)) return;
    if (IsPenalty() && m_bGuessMade) {
        // These guesses name no side, and the coded dive would return on them, so the ball's real
        // path decides instead.
        if (m_nGuess == -1 || m_nGuess == 0 || m_nGuess == 8) {
            M3DXVector3 dest;
            ball->GetBallCurrentDest(&dest, nullptr);
            if (Len(dest - st.vPos) > 2999)
                DoWard();
            else
                DoFakeSave();
        } else {
            DoFakeSave(m_nGuess);
        }
        return;
    }
    if (!p->IsPointInOwnArea(ball->m_vPos)) {
        GetSaveBallAction_OutForbidden();
        return;
    }
    if (p->m_pShareStatus->nPeriod == 5) return;
    M3DXVector3 ahead;
    // A ball in the area now may be leaving it: at x 95000 and heading for 90000 seven samples
    // later, it is treated as one outside, with feet instead of hands.
    ball->GetFutureFramePos(7, &ahead);
    if (std::abs(ahead.x) > 93360 && std::abs(ahead.z) < 51631) {
        GetSaveBallAction_InForbidden();
        // The second try turns him, so it runs only when the first has not already moved him to
        // another state.
        if (p->m_pCurState == this) GetSaveBallAction_InForbidden_AfterChangeDir();
    } else {
        GetSaveBallAction_OutForbidden();
    }
}

// Deals with a ball he may not handle: a loose one is cleared, an owned one is tackled.
void CPlayerState_GK_GuardMove::GetSaveBallAction_OutForbidden() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (ss->nMatchState != MATCH_STATE_PLAY) return;
    if (!ss->pBallOwner) {
        CheckKickSameTeamBallAction();
        return;
    }
    _PlayerGetBallParam answer;
    // The slide is asked for first and so wins when both tackles are possible.
    if (p->GetPlayerGetBallAction(GETBALL_SLIDE_TACKLE, m_pStatus->nDirection, nullptr, &answer)) {
        SetComplete(true);
        StartTackle(PLAYER_STATE_SLIDETACKLE, answer);
    } else if (p->GetPlayerGetBallAction(GETBALL_TACKLE, m_pStatus->nDirection, nullptr, &answer)) {
        SetComplete(true);
        StartTackle(PLAYER_STATE_TACKLE, answer);
    }
}

// The tackle starts in his present direction; the turn still missing travels separately in the
// record.
void CPlayerState_GK_GuardMove::StartTackle(int state, const _PlayerGetBallParam& answer) {
    _TackleStartParam rec = {answer.nBehavior, m_pStatus->nDirection, answer.nResidualTurn,
                             answer.vOffset,   answer.nLowHeight,     answer.nHighHeight};
    m_pPlayer->SetState(state, &rec);
}

void CPlayerState_GK_GuardMove::CheckKickSameTeamBallAction() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    // Limits clearances to open play and to a ball within 38400 of him.
    if (ss->nMatchState != MATCH_STATE_PLAY || ss->nPeriod == 5 || m_pStatus->nBallDist > 38400) return;
    // A clearance upfield, to a team-mate when there is one.
    int dir = p->m_pMyTeam->GetAttackDirection() ? 4 : 12;
    CVectorHelper vh;
    // This far point is the starting proposal; the selection below gets its address and the
    // receiver's, so both may be different afterwards.
    M3DXVector3 point = m_pStatus->vPos + vh.Vec3FromDirAndLen(140800, dir);
    CPlayer* receiver = nullptr;
    p->SelectPassPoint(dir, 1, 100, &point, &receiver);
    if (p->TestActionAvailable(4, 100, receiver, &point, 0)) SetComplete(true);
}

// The hand position is turned from his own frame into pitch axes but stays relative to him; a
// caller wanting a place on the pitch must add his position.
M3DXVector3 CPlayerState_GK_GuardMove::Hand(int behavior, const _PlayerKeyFrameInfo& info) const {
    M3DXVector3 hand;
    m_pPlayer->GetGKHandPosByBehavior(&hand, behavior, info.nContactFrame, 0);
    CVectorHelper vh;
    return vh.Vec3FromVecAndDegree(hand, m_pStatus->nFacing);
}

// Every save leaves through here. The flag blocks further searches until Start clears it, and
// callers compare the current state afterwards to see whether a save began.
void CPlayerState_GK_GuardMove::StartSave(const M3DXVector3& move, const _PlayerKeyFrameInfo& info) {
    _GKSaveStartParam rec = {move, info};
    m_bSaveStarted = 1;
    SetComplete(true);
    m_pPlayer->SetState(PLAYER_STATE_GK_SAVE, &rec);
}

// First tries the save that the player's own search proposes; if that is refused, it falls back on
// a dive at the ball's crossing, then a one-on-one, then a ward. Each fallback runs only if the
// one before started nothing.
void CPlayerState_GK_GuardMove::GetSaveBallAction_InForbidden() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (m_bSaveStarted || p->ToKeeperFrame(ball->m_vPos).x > CFootBall::HAND_LIMIT_X ||
        ss->nMatchState != MATCH_STATE_PLAY || !CVectorHelper::DirDiffAbsIn(4, st.nDirection, st.nBallDir))
        return;
    CPlayer* owner = ss->pBallOwner;
    // With no owner the last kicker decides whose ball it is; one played by a team-mate other than
    // with the head must not be taken by hand.
    CPlayer* last = owner ? owner : ss->pLastKicker;
    if (last && last != p && last->m_pMyTeam == p->m_pMyTeam && !ball->m_bHeader) {
        GetSaveBallAction_OutForbidden();
        return;
    }
    _PlayerGetBallParam save;
    if (p->GetGKSaveBallAction(0, &save)) {
        const int b = save.nBehavior;
        M3DXVector3 hand = Hand(b, save);
        CVectorHelper vh;
        // The hands are stretched 2000 further before the area test, as a margin. Standing at
        // 95000 in his own frame and reaching 1500 outward, he would end at 91500, short of 92159,
        // and the save is refused.
        M3DXVector3 reach = hand + vh.Vec3FromCoordinateAndLen(2000, hand.x, hand.z) + st.vPos;
        M3DXVector3 k = p->ToKeeperFrame(reach);
        bool inside = k.x > 92159 && std::abs(reach.z) < CFootBall::FORBIDDEN_Z;
        // No dive with the attacker already past him.
        bool beaten = false;
        if (owner) {
            beaten = CVectorHelper::CalculateShadowPointSideInfo(Ground(ball->m_vPos), Ground(st.vPos),
                                                                 Ground(owner->m_Status.vPos)) > 0;
        } else if (ball->m_vPos.y < 2000 && p->m_pOpTeam) {
            // For a low loose ball any available opponent nearer to it than he is can beat him; a
            // ball at 2000 or higher skips this test.
            for (int i = 0; i < CTeam::PLAYER_COUNT && !beaten; ++i) {
                const CPlayer* o = p->m_pOpTeam->GetPlayer(i);
                beaten = CTeam::IsAvailable(*o) && o->m_Status.nBallDist < st.nBallDist &&
                         CVectorHelper::CalculateShadowPointSideInfo(Ground(ball->m_vPos), Ground(st.vPos),
                                                                     Ground(o->m_Status.vPos)) > 0;
            }
        }
        bool away = false;
        if (IsSideDive(b) || IsBackHighDive(b)) {
            // A quarter turn from his facing gives the dive's own side; a negative product means
            // the body would have to shift the other way. Only the dives of the losing kind are
            // refused for it.
            M3DXVector3 side = vh.Vec3FromDegreeAndLen(4096, st.nFacing + DiveSide(b) * 0x4000);
            away = Dot(side, save.vOffset) < 0;
        }
        if (inside && !beaten && !(away && IsLoseDive(b))) {
            M3DXVector3 move = save.vOffset;
            // A catch is never shifted downward, as he already stands on the ground.
            if ((b == BEHAVIOR_GK_CATCHBALL || b == BEHAVIOR_GK_CATCHBALL_MID) && move.y < 0) move.y = 0;
            StartSave(move, save);
            return;
        }
    }
    const int kind = ball->m_nState;
    M3DXVector3 aim;
    int destFrame = 0;
    ball->GetBallCurrentDest(&aim, &destFrame);
    // For balls that may come down early, the target position replaces the final destination when
    // its frame comes first: frame 30 before frame 45, for example.
    if (kind == FOOTBALL_LOBSHOOT || kind == FOOTBALL_LONGPASS || kind == FOOTBALL_CROSS ||
        (kind == FOOTBALL_PASS && std::abs(aim.z) <= 12639)) {
        M3DXVector3 ground;
        int frame = 0;
        ball->GetBallTargetPosition(&ground, &frame);
        if (frame < destFrame) aim = ground;
    }
    if (std::abs(aim.z) > 12640) {
        int a = CVectorHelper::DegreeFromCoordinate(aim.x, aim.z);
        // Compares the angles of the aim and of the near post, both seen from the pitch centre at
        // the same x. A difference above 4095, about 22 degrees, or a height from 7400 makes the
        // ball wide, and he lets it go unless somebody owns it.
        int post = CVectorHelper::DegreeFromCoordinate(aim.x, aim.z > 0 ? 10240 : -10240);
        bool wide = std::abs(CVectorHelper::DegreeDiff(a, post)) > 4095 || aim.y >= 7400;
        if (wide && !owner) return;
    }
    if (kind != FOOTBALL_CROSS) {
        // Maps ability 60 to 0 and 99 to 20; lower abilities count as 60. At 60 the roll must
        // exceed 20, at 80 it must exceed 10, at 99 anything above 0 will do. Nearer than 7000 he
        // tries without a roll.
        int q = (std::max(p->Ability(4), 60) * 20 - 1200) / 39;
        if (st.nBallDist < 7000 || MathKV::Random(0, 100) > 20 - q) DoFakeSave();
        if (p->m_pCurState != this) return;
    }
    if (kind != FOOTBALL_STILL && kind != FOOTBALL_REFLECT && !m_bSaveStarted && p->IsGKDef1On1()) {
        // An owner who is just passing or shooting is the moment to throw himself at the ball, and
        // only within 6000.
        int os = owner ? owner->m_Status.nState : 0;
        if (st.nBallDist < 6000 &&
            (os == PLAYER_STATE_SHORTPASS || os == PLAYER_STATE_LONGPASS || os == PLAYER_STATE_SHOOT))
            Do1On1Save();
        if (p->m_pCurState != this) return;
    }
    // The last resort is for loose balls: very near ones, or ones up to 7000 away in the first
    // five samples of their flight.
    if (!m_bSaveStarted && !owner && ball->m_vPos.y < 7400 &&
        (st.nBallDist <= 3000 || (st.nBallDist <= 7000 && ball->m_nCurFrame < 5)))
        DoWard();
}

// Repeats the search as if he faced upfield, for a ball that the first search refused because it
// lay too far to his side or back.
void CPlayerState_GK_GuardMove::GetSaveBallAction_InForbidden_AfterChangeDir() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (m_bSaveStarted || CVectorHelper::DirDiffAbsIn(4, st.nDirection, st.nBallDir)) return;
    CVectorHelper vh;
    M3DXVector3 a = p->ToKeeperFrame(st.vPos + vh.Vec3FromDegreeAndLen(6000, st.nFacing + 0x4000));
    M3DXVector3 b = p->ToKeeperFrame(st.vPos + vh.Vec3FromDegreeAndLen(6000, st.nFacing - 0x4000));
    // Standing at 130000 in his own frame and facing along the goal line, one side point lies at
    // 136000 and the try goes on; facing the pitch, both stay at 130000 and it ends here.
    if (a.x <= 133668 && b.x <= 133668) return;
    // Beside a post, facing along the line: he turns to the pitch to look for a save.
    int dir = st.nDirection, facing = st.nFacing;
    st.nDirection = static_cast<int16_t>(p->m_pMyTeam->GetAttackDirection() ? 4 : 12);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    GetSaveBallAction_InForbidden();
    // A failed try puts the old facing back, so he does not jerk round. A started save keeps the
    // new one, since its hand offset and shift were worked out from it.
    if (p->m_pCurState == this && !m_bSaveStarted) {
        st.nDirection = static_cast<int16_t>(dir);
        st.nFacing = static_cast<uint16_t>(facing);
    }
}

// Walks the ball's stored samples until one is no longer in front of him, then interpolates the
// point on the line through him at right angles to his view of the ball.
bool CPlayerState_GK_GuardMove::FindCrossing(int limit, Crossing* out) const {
    CPlayer* p = m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const int cur = ball->m_nCurFrame, count = ball->m_nFrameCount;
    if (count <= 0) return false;
    const M3DXVector3 me = Ground(st.vPos);
    const M3DXVector3 toBall = Ground(ball->m_vPos) - me;
    CVectorHelper vh;
    // The view has length 4096, so products with it are distances times 4096 and need 64 bits;
    // their sign alone tells front from behind.
    const M3DXVector3 view = vh.Vec3FromDegreeAndLen(4096, CVectorHelper::DegreeFromCoordinate(toBall.x, toBall.z));
    int n = -1;
    int64_t before = 0, after = 0;
    // The bound on the sample count also protects the read of sample n + 1 further down.
    for (int i = 1; i <= limit && cur + i < count; ++i) {
        const M3DXVector3& s = ball->m_FramePos[cur + i];
        after = Dot(Ground(s) - me, view);
        if (after <= 0) {
            n = i - 1;
            before = Dot(Ground(ball->m_FramePos[cur + n]) - me, view);
            break;
        }
        // Tested only for samples still in front of him: a ball that reaches the goal line before
        // his own line cannot be met there.
        if (p->ToKeeperFrame(s).x >= CFootBall::GOAL_LINE_X) return false;
    }
    if (n < 0) return false;
    // Where the path crosses the line, between the sample before and the first one on or behind it.
    const M3DXVector3& a = ball->m_FramePos[cur + n];
    const M3DXVector3& b = ball->m_FramePos[cur + n + 1];
    int64_t span = before - after;
    // With 3 units left before the line and 1 unit past it, the crossing lies three quarters
    // along: between x 1000 and 2000 it is 1750. A zero span would divide by zero, so it yields
    // the earlier sample.
    auto lerp = [&](int u, int v) { return span > 0 ? u + static_cast<int>((int64_t(v) - u) * before / span) : u; };
    const M3DXVector3 at(lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.z, b.z));
    const M3DXVector3 k = p->ToKeeperFrame(at);
    // The hands may meet the ball only inside his own penalty area.
    if (std::abs(at.z) > CFootBall::FORBIDDEN_Z || k.x <= 92159) return false;
    const int kind = ball->m_nState;
    // After more than 20 samples of flight, lobs, long passes and balls crossing outside z 10240
    // are left alone.
    if (cur > 20 && (std::abs(at.z) > 10240 || kind == FOOTBALL_LOBSHOOT || kind == FOOTBALL_LONGPASS)) return false;
    if (at.y > 7400) return false;
    const M3DXVector3 rel = Ground(at) - me;
    // The cross product with a vector of length 4096, shifted by 12, gives the plain distance from
    // his view line.
    int64_t across = (int64_t(view.x) * rel.z - int64_t(view.z) * rel.x) >> 12;
    out->n = n;
    out->at = at;
    out->sideways = static_cast<int>(std::llabs(across));
    // Across the view toward the ball's side (the view turned a quarter either way).
    M3DXVector3 perp(-view.z, 0, view.x);
    if (Dot(perp, rel) < 0) perp = M3DXVector3(view.z, 0, -view.x);
    out->side = perp;
    return true;
}

bool CPlayerState_GK_GuardMove::SaveCrossing(int limit, Crossing* c, int* toPoint) const {
    if (m_bSaveStarted) return false;
    // A nearly still ball starts no save, except at a penalty.
    if (m_pFootBall->m_vVelocity.Length() < 100 && !IsPenalty()) return false;
    if (!FindCrossing(limit, c)) return false;
    // The angle is signed, and its sign later picks the mirrored or the plain form of a dive.
    const M3DXVector3 rel = Ground(c->at) - Ground(m_pStatus->vPos);
    *toPoint = CVectorHelper::DegreeDiff(m_pStatus->nFacing, CVectorHelper::DegreeFromCoordinate(rel.x, rel.z));
    return true;
}

// Chooses a dive by how far aside, how high and how many samples away the ball will cross, then
// shifts the body so the hands meet it. It may be called on update after update, and returns
// without a save while it is too early.
void CPlayerState_GK_GuardMove::DoFakeSave() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    Crossing c;
    int toPoint = 0;
    if (!SaveCrossing(10, &c, &toPoint)) return;
    const int s = c.sideways, h = c.at.y, n = c.n;
    const M3DXVector3 rel = Ground(c.at) - Ground(st.vPos);
    // For a ball going over his head the crossing is almost above him and its angle says little,
    // so the direction of the ball picks the side.
    const int toBall = CVectorHelper::DegreeDiff(st.nFacing, st.nBallAngle);
    const bool shootOut = p->m_pShareStatus->nPeriod == 5;
    // The order of the tests matters. At heights 1400 to 3199 a ball is left while its sideways
    // distance is below 400 per sample: 3500 aside is left at n 9 (3600) but gets a low dive at n
    // 8 (3200). Below height 4000, crossings 2400 to 3199 aside match no dive. Pair needs each
    // mirrored behaviour to stand directly before its plain one.
    int b = 0;
    if (s <= 2999 && h >= 7000)
        b = Pair(BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED, toBall);
    else if (s <= 2999 && h >= 4000)
        b = shootOut ? BEHAVIOR_GK_CATCHBALL_MID : BEHAVIOR_GK_SAVE_UP;
    else if (s < 400 * n && h >= 1400 && h <= 3199)
        return;
    else if (s >= 3200 && s <= 5699)
        b = Pair(h <= 1399   ? BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED
                 : h <= 3199 ? BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED
                             : BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED,
                 toPoint);
    else if (s >= 5700)
        b = Pair(h <= 1399   ? BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED
                 : h <= 3199 ? BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED
                             : BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED,
                 toPoint);
    else if (s <= 2399 && n <= 4 && h <= 1199)
        b = Pair(BEHAVIOR_GK_SAVE_DOWN_MIRRORED, toPoint);
    else if (s <= 2399 && n <= 3 && h >= 1200 && h <= 2999)
        b = Pair(BEHAVIOR_GK_SAVE_WARD_MIRRORED, toPoint);
    else
        return;
    _PlayerKeyFrameInfo info = KeyFrameInfo(b);
    // Wards and low blocks spread their shift over the samples left, so they skip the reach
    // calculation below.
    if (b == BEHAVIOR_GK_SAVE_WARD_MIRRORED || b == BEHAVIOR_GK_SAVE_WARD || b == BEHAVIOR_GK_SAVE_DOWN_MIRRORED ||
        b == BEHAVIOR_GK_SAVE_DOWN) {
        StartWard(c, info);
        return;
    }
    const M3DXVector3 hand = Hand(b, info);
    const int contact = info.nContactFrame;
    const bool side = IsSideDive(b) || IsBackHighDive(b);
    if (contact > 0 && contact < n) {
        // Too early to dive: he waits for the ball in the guard pose when it will come to his hands.
        if (side) {
            int reach = Len(hand);
            // The ball will come within reach if the hands plus the shortest to longest shift of
            // this dive span its distance.
            if (s > reach + info.nNearBound && s < reach + info.nFarBound) {
                Stop();
                RequestBehavior(kGuardPose);
                m_nPoseCountdown = 6;
            }
        }
        return;
    }
    // Even with an allowance of 2400 over the dive's top height he would not get to it.
    if (h > info.nHighHeight + 2400) return;
    CVectorHelper vh;
    M3DXVector3 move;
    if (side) {
        int64_t ahead = Dot(rel, vh.Vec3FromDegreeAndLen(4096, st.nBallAngle)) >> 12;
        if (ahead > 800) return;
        int handSide = static_cast<int>(Dot(hand, c.side) >> 12);
        // What the hands do not cover the body must shift. With the ball 5000 aside and the hands
        // 3200 out, 1800 remains; a longest shift of 1500 is under half of twice that bound's
        // limit of 3000, so he still dives, with 1500.
        int len = s - handSide;
        if (std::abs(len) > 2 * info.nFarBound) return;
        len = std::min(std::max(len, static_cast<int>(info.nNearBound)), static_cast<int>(info.nFarBound));
        move = M3DXVector3(static_cast<int>(int64_t(c.side.x) * len >> 12), 0,
                           static_cast<int>(int64_t(c.side.z) * len >> 12));
        // The height is capped at the dive's top before the hands' own height is taken off; the
        // divisor is at least 1 because n is 0 for a ball about to cross.
        move.y = std::min<int>(info.nHighHeight, h + contact * hand.y / std::max(n, 1)) - hand.y;
    } else {
        // Upward saves move the body straight to where the hands sit on the crossing, with the
        // height held between 0 and the dive's top.
        move = rel - Ground(hand);
        move.y = std::max(std::min<int>(info.nHighHeight, h), 0);
    }
    StartSave(move, info);
}

// Dives to the guessed side whether or not the ball goes there; the shot decides only the moment
// and whether the longer form is used.
void CPlayerState_GK_GuardMove::DoFakeSave(int code) {
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    if (m_bSaveStarted || ball->m_nState != FOOTBALL_SHOOT) return;
    M3DXVector3 dest;
    int destFrame = 0;
    ball->GetBallCurrentDest(&dest, &destFrame);
    // A destination beyond 5499 from him calls for the losing form of the same dive.
    const bool far = Len(dest - st.vPos) > 5499;
    int b = 0, side = 0;
    switch (code) {
        case 2:
            b = far ? BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED : BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED, side = -1;
            break;
        case 4:
            b = far ? BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED : BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED, side = -1;
            break;
        case 6:
            b = far ? BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED : BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED,
            side = -1;
            break;
        case 10: b = far ? BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE : BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, side = 1; break;
        case 12: b = far ? BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE : BEHAVIOR_GK_SAVE_RIGHT_LOW, side = 1; break;
        case 14: b = far ? BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE : BEHAVIOR_GK_SAVE_RIGHT_JUMP, side = 1; break;
        default: return;
    }
    _PlayerKeyFrameInfo info = KeyFrameInfo(b);
    // He dives only once the ball is as near as his dive is long.
    if (info.nContactFrame < destFrame - ball->m_nCurFrame) return;
    CVectorHelper vh;
    const M3DXVector3 hand = Hand(b, info);
    const M3DXVector3 across = vh.Vec3FromDegreeAndLen(4096, st.nFacing + side * 0x4000);
    // The shift is as long as the hands reach sideways, up to the dive's far bound; the ball's
    // position has no part in it.
    int len = std::abs(static_cast<int>(Dot(hand, across) >> 12));
    len = std::min(len, static_cast<int>(info.nFarBound));
    M3DXVector3 move = vh.Vec3FromDirAndLen(len, st.nDirection + side * 4);
    move.y = std::min<int>(info.nHighHeight, hand.y);
    // The guess is used up, while the flag that it was made stays set, so no new one is drawn.
    m_nGuess = -1;
    StartSave(move, info);
}

// Blocks a ball about to hit him. The search covers four samples, so n is at most 3: low balls are
// taken at any of these, higher ones only up to n 2.
void CPlayerState_GK_GuardMove::DoWard() {
    Crossing c;
    int toPoint = 0;
    if (!SaveCrossing(4, &c, &toPoint)) return;
    int b = 0;
    if (c.n <= 4 && c.sideways <= 1999 && c.at.y <= 1199)
        b = Pair(BEHAVIOR_GK_SAVE_DOWN_MIRRORED, toPoint);
    else if (c.n <= 2 && c.sideways <= 1999)
        b = Pair(BEHAVIOR_GK_SAVE_WARD_MIRRORED, toPoint);
    else
        return;
    _PlayerKeyFrameInfo info = KeyFrameInfo(b);
    StartWard(c, info);
}

// Takes its own copy of the key-frame facts, since it shortens the run in them to fit the ball.
void CPlayerState_GK_GuardMove::StartWard(const Crossing& c, _PlayerKeyFrameInfo info) {
    // Only when the ball comes before the animation's contact frame.
    if (!(info.nContactFrame > c.n || info.nContactFrame <= 0)) return;
    // The crossing one sample ahead or already on him counts as one sample away.
    const int n = std::max(c.n, 1);
    // The sideways distance is shared out over the samples left: 1800 with three samples to go
    // gives 600.
    M3DXVector3 move(static_cast<int>(int64_t(c.side.x) * c.sideways / 4096 / n), 0,
                     static_cast<int>(int64_t(c.side.z) * c.sideways / 4096 / n));
    info.nRunFrames = static_cast<int16_t>(std::min<int>(info.nRunFrames, c.n));
    // A share larger than the far bound is cut to it in the same direction, and the run then lasts
    // to the end of the window instead.
    if (Len(move) > info.nFarBound) {
        CVectorHelper vh;
        move = vh.Vec3FromCoordinateAndLen(info.nFarBound, move.x, move.z);
        info.nRunFrames = info.nWindowEnd;
    }
    StartSave(move, info);
}

// Throws himself at where the ball will be three samples from now, instead of waiting for it to
// cross his line.
void CPlayerState_GK_GuardMove::Do1On1Save() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    if (m_bSaveStarted) return;
    M3DXVector3 at;
    ball->GetFutureFramePos(3, &at);
    const M3DXVector3 way = Ground(at) - Ground(st.vPos);
    const int f = CVectorHelper::DegreeDiff(st.nFacing, CVectorHelper::DegreeFromCoordinate(way.x, way.z));
    CVectorHelper vh;
    const M3DXVector3 along = vh.Vec3FromDegreeAndLen(4096, st.nFacing);
    // Distance of that point from the line of his facing: up to 2499 he goes out straight, up to
    // 6699 he dives to the side, beyond that he uses the losing form.
    const int s = static_cast<int>(std::llabs(int64_t(along.x) * way.z - int64_t(along.z) * way.x) >> 12);
    const int b = Pair(s <= 2499   ? BEHAVIOR_GK_RUSH_OUT_MIRRORED
                       : s <= 6699 ? BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED
                                   : BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED,
                       f);
    _PlayerKeyFrameInfo info = KeyFrameInfo(b);
    const M3DXVector3 hand = Hand(b, info);
    const int dist = Len(way);
    // The hands' reach along the way is taken off the distance; with the ball right on him the
    // distance is 0 and the division is skipped.
    int len = dist - (dist > 0 ? static_cast<int>(Dot(hand, way) / dist) : 0);
    // Up to twice the far bound he still goes, with the shift cut to that bound, so he may fall
    // short of the ball.
    if (len > 2 * info.nFarBound) return;
    len = std::min(std::max(len, static_cast<int>(info.nNearBound)), static_cast<int>(info.nFarBound));
    if (!p->m_pShareStatus->pBallOwner) {
        // For a ball nobody owns, ability 60 or less gives 0 and the roll must exceed 60; 99 gives
        // 60 and anything above 0 succeeds.
        int q = (std::max(p->Ability(20), 60) * 60 - 3600) / 39;
        if (MathKV::Random(0, 100) <= 60 - q) return;
    }
    M3DXVector3 move = vh.Vec3FromCoordinateAndLen(len, way.x, way.z);
    move.y = at.y;
    StartSave(move, info);
}
