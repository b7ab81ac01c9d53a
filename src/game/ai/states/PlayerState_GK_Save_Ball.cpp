// The save's contact with the ball: where his hands are, whether he touches it, the catch, the
// parry and where it goes, the body in the ball's way, and a ball owner he runs into.
#include <algorithm>
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/KeeperDives.h"
#include "game/ai/states/PlayerState_GK_Save.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

using ground::Ground;
using keeperdives::In;
using keeperdives::IsSideDive;
using keeperdives::MinusSide;
using keeperdives::PlusSide;

namespace {
const int kSaveSound = 141;   // the crowd's bank sound at a save of the home keeper
const int kCatchVoice = 58;   // and 59
const int kParryVoice = 115;  // and 116
const int kFastBall = 1400;
const int kMaxSweepSteps = 32;  // the ball's way between two updates is tested at most this finely

// Widened to 64 bits before multiplying: two coordinates of 100000 give a product of 10000000000,
// which an int cannot hold.
int64_t Dot(const M3DXVector3& a, const M3DXVector3& b) {
    return int64_t(a.x) * b.x + int64_t(a.y) * b.y + int64_t(a.z) * b.z;
}
}  // namespace

// The hand offset belongs to the contact frame, not to the frame being played, and is turned by
// his facing before it is added to his position. m_vHand is therefore a snapshot: once he moves or
// turns it must be worked out again, or the tests below measure from the old place.
void CPlayerState_GK_Save::CalculateHandPosition() {
    M3DXVector3 hand;
    m_pPlayer->GetGKHandPosByBehavior(&hand, Behavior(), m_Param.Info.nContactFrame, 0);
    CVectorHelper vh;
    m_vHand = m_pStatus->vPos + vh.Vec3FromVecAndDegree(hand, m_pStatus->nFacing);
}

// The reach is a cube round m_vHand, each axis tested by itself. A slow ball 1600 off on one axis
// is touched (limit 1612); at a speed of 1400 or more the limit drops to 1100 and the same ball is
// missed.
bool CPlayerState_GK_Save::CanTouchBall() const {
    CFootBall* ball = m_pFootBall;
    const int a = ball->m_vVelocity.Length() < kFastBall ? 1612 : 1100;
    auto near = [&](const M3DXVector3& at) {
        return std::abs(at.x - m_vHand.x) <= a && std::abs(at.y - m_vHand.y) <= a && std::abs(at.z - m_vHand.z) <= a;
    };
    if (near(ball->m_vPos)) return true;
    // The ball's entry for its current frame counts as well as its position. The index is checked
    // first because a frame outside 0..m_nFrameCount - 1 has no entry to read.
    int cur = ball->m_nCurFrame;
    return cur >= 0 && cur < ball->m_nFrameCount && near(ball->m_FramePos[cur]);
}

// The order of the tests decides: the first range spills at any speed, so it must come before the
// v <= 799 exit. That range relies on the order of the behaviour values, so a value inserted
// between its ends joins it.
bool CPlayerState_GK_Save::IsOutOfHandNeeded(int v) const {
    const int b = Behavior();
    if (b >= BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE) return true;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_MID_GROUND, BEHAVIOR_GK_CATCHBALL,
               BEHAVIOR_GK_CATCHBALL_MID}) ||
        v <= 799)
        return false;
    // Ability is held to 60..99, which makes c run from 0 to 300 and shifts both speed limits up.
    // With 99, a ball up to 2200 is held and one from 2500 on is lost; at 2350 the chance figure
    // is (2350 - 300 - 1900) * 100 / 300 = 50.
    int c = (std::min(std::max(m_pPlayer->Ability(22), 60), 99) * 300 - 18000) / 39;
    if (v >= c + 2200) return true;
    if (v > c + 1900) return MathKV::Random(0, 100) < (v - c - 1900) * 100 / 300;
    return false;
}

// The ball is moved to his hands and nudged 100 along x before the parry, because most parries
// measure their destination from the ball's position. m_bTouched must still be 0 here, since
// ProcessReflectBall does nothing once it is set.
void CPlayerState_GK_Save::ProcessOutOfHand(int v) {
    CFootBall* ball = m_pFootBall;
    ball->m_vPos = m_vHand;
    ball->m_vPos.x += m_pPlayer->m_pMyTeam->GetAttackDirection() ? 100 : -100;
    ProcessReflectBall(v, 0);
}

// The sounds depend on the situation before the catch, so ownership is asked about before GetBall
// runs. With shot false the crowd, the voice and the replay countdown are all left out and he
// simply takes the ball.
void CPlayerState_GK_Save::Catch(int v, bool shot, bool wasSaving) {
    CPlayer* p = m_pPlayer;
    CTeamManager* tm = p->m_pShareStatus->pTeamManager;
    if (tm) tm->PlayEffect(v <= kFastBall ? CSoundManager::SFX_CATCH_SLOW : CSoundManager::SFX_BLOCK_BALL);
    if (shot) {
        if (tm && p->GetTeamID() == 0 && !p->IsBallOwner() && !wasSaving) tm->PlayBank(kSaveSound);
        if (v > kFastBall) {
            int line = kCatchVoice + MathKV::Random(1);
            if (tm) tm->PlayStream(line);
        }
        // Only a negative countdown is set to 0; one already at 0 or above keeps its value, so a
        // second save does not restart it.
        if (p->m_nKeeperReplayCountdown < 0) p->m_nKeeperReplayCountdown = 0;
    }
    p->GetBall();
    m_pFootBall->SetCapture(p);
}

// Does nothing once m_bTouched is set, but does not set it itself, so the caller has to, and only
// after this call. The behaviour picks the row: side dives and rush-outs parry to a side, overhead
// saves lift the ball behind him, and low saves push it a short way.
void CPlayerState_GK_Save::ProcessReflectBall(int v, int body) {
    if (m_bTouched) return;
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    const int b = Behavior();
    // The ball's state is kept as it was on arrival, because SetBallOutTo below gives it a new one
    // and the replay test needs to know whether it was a shot.
    const int kind = ball->m_nState;
    p->GetBall();
    p->LoseBall();
    CTeamManager* tm = p->m_pShareStatus->pTeamManager;
    if (tm) {
        tm->PlayEffect(v <= kFastBall ? CSoundManager::SFX_CATCH_SLOW : CSoundManager::SFX_BLOCK_BALL);
        if (p->GetTeamID() == 0) tm->PlayBank(kSaveSound);
        // These saves get the catch voice, and only for a ball faster than 1400; the other
        // behaviours get the parry voice at any speed.
        if (In(b, {BEHAVIOR_GK_SAVE_WARD_MIRRORED, BEHAVIOR_GK_SAVE_WARD, BEHAVIOR_GK_CATCHBALL_MID,
                   BEHAVIOR_GK_SAVE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_DOWN})) {
            if (v > kFastBall) {
                int line = kCatchVoice + MathKV::Random(1);
                tm->PlayStream(line);
            }
        } else {
            int line = kParryVoice + MathKV::Random(1);
            tm->PlayStream(line);
        }
    }
    if ((kind == FOOTBALL_SHOOT || kind == FOOTBALL_LOBSHOOT) && p->m_nKeeperReplayCountdown < 0)
        p->m_nKeeperReplayCountdown = 0;
    const int h = m_pStatus->nDirection & 15;
    // Handed to MinusSide and PlusSide with his direction: 3 for a rebound off the body, 5 for a
    // parry off the hands.
    const int c = body ? 3 : 5;
    CVectorHelper vh;
    // The destination is len units from where the ball is now, so the ball must already have been
    // put at the hand or at the point of contact. A dive passes v * 20, which sends a ball of 1000
    // off by 20000; the rush-outs pass 10800 whatever the speed.
    auto parry = [&](int len, int dir) {
        M3DXVector3 to = ball->m_vPos + vh.Vec3FromDirAndLen(len, dir);
        ball->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
    };
    switch (b) {
        case BEHAVIOR_GK_RUSH_OUT_MIRRORED: parry(10800, MinusSide(h, c)); break;
        case BEHAVIOR_GK_RUSH_OUT: parry(10800, PlusSide(h, c)); break;
        // The low dive is kept off his goal like its mirror (160) and the other dives: wrapped alone,
        // its parry went a third of a turn round, behind him into the net.
        case BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED:
        case BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED:
        case BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED:
        case BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED:
        case BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED:
        case BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED: parry(v * 20, MinusSide(h, c)); break;
        case BEHAVIOR_GK_SAVE_RIGHT_JUMP:
        case BEHAVIOR_GK_SAVE_RIGHT_LOW:
        case BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN:
        case BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE:
        case BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE:
        case BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE: parry(v * 20, PlusSide(h, c)); break;
        case BEHAVIOR_GK_SAVE_UP:
        case BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED:
        case BEHAVIOR_GK_SAVE_BACK_HIGH: {
            // Over his head, behind him.
            M3DXVector3 to = ball->m_vPos + vh.Vec3FromDirAndLen(v * 6, h + 8);
            // Faster balls go higher as well as farther: at v 1000 the ball is aimed 6000 behind
            // with a height of 11000 for BEHAVIOR_GK_SAVE_UP and 12000 for the other two.
            int height = 6000 + (b == BEHAVIOR_GK_SAVE_UP ? 5 : 6) * v;
            ball->SetBallOutTo(FOOTBALL_REFLECT_OVERHEAD, to.x, to.z, 0, 0, height, 0);
            break;
        }
        // The ball drops in front of him: its speed is cleared, its height set to 3500, and the
        // destination lies 2200 ahead of the keeper himself, not of the ball.
        case BEHAVIOR_GK_CATCHBALL_MID: {
            ball->m_vPos.y = 3500;
            ball->m_vVelocity = M3DXVector3();
            M3DXVector3 to = m_pStatus->vPos + vh.Vec3FromDirAndLen(2200, h);
            ball->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 1300);
            break;
        }
        case BEHAVIOR_GK_SAVE_WARD_MIRRORED:
        case BEHAVIOR_GK_SAVE_WARD:
        case BEHAVIOR_GK_SAVE_DOWN_MIRRORED:
        case BEHAVIOR_GK_SAVE_DOWN: {
            if (b == BEHAVIOR_GK_SAVE_DOWN_MIRRORED || b == BEHAVIOR_GK_SAVE_DOWN) ball->m_vPos.y = 0;
            int d = (h - 3) & 15;
            // For the unmirrored pair h + 3 is replaced near the two ends: h 6 gives 8 instead of
            // 9, and h 14 gives 0 instead of 17.
            if (b == BEHAVIOR_GK_SAVE_WARD || b == BEHAVIOR_GK_SAVE_DOWN) d = h == 6 || h == 7 ? 8 : h > 12 ? 0 : h + 3;
            // Changes to the ball's position have to be finished here, since the next line copies
            // it as the start of the push. The push itself is small: v 1500 gives a length of 150.
            if (d == 0 || d == 8) ball->m_vPos.x = std::min(std::max(ball->m_vPos.x, -133668), 133668);
            M3DXVector3 at = ball->m_vPos;
            M3DXVector3 push = vh.Vec3FromDirAndLen(v / 10, d);
            ball->SetBallOutTo_Reflect_Hit(&at, &push);
            break;
        }
        default: break;
    }
}

void CPlayerState_GK_Save::ProcessCollideBody(int v) { ProcessReflectBall(v, 1); }

// The body is the segment from a to b. The ball meets it when its foot on the segment is valid
// (side info 0) and within r on each axis; r is 1300, 1250 or 900 by behaviour. On a miss m_vMet
// keeps its old value, so callers that use it must set it beforehand.
bool CPlayerState_GK_Save::CheckCanBodyCollideBall(const M3DXVector3& a, const M3DXVector3& b) const {
    const int beh = Behavior();
    const int m = In(beh, {BEHAVIOR_GK_CATCHBALL, BEHAVIOR_GK_SAVE_WARD_MIRRORED, BEHAVIOR_GK_SAVE_WARD})       ? 200
                  : In(beh, {BEHAVIOR_GK_CATCHBALL_MID, BEHAVIOR_GK_SAVE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_DOWN}) ? 150
                                                                                                                : -200;
    const int r = 1100 + m;
    auto meets = [&](const M3DXVector3& ball) {
        if (CVectorHelper::CalculateShadowPointSideInfo(a, b, ball) != 0) return false;
        M3DXVector3 foot;
        CVectorHelper::CalculateShadowPoint(foot, a, b, ball);
        return std::abs(foot.x - ball.x) <= r && std::abs(foot.y - ball.y) <= r && std::abs(foot.z - ball.z) <= r;
    };
    // The ball cannot pass through his body between two updates: its whole way since the last one is
    // tested, in steps shorter than the body is thick, and a ball met on the way is put where it met it.
    const CFootBall* ball = m_pFootBall;
    const M3DXVector3 from = ball->m_vPrevPos, way = ball->m_vPos - from;
    // The added 1 keeps the divisor above zero for a ball that has not moved. With r 900 a way of
    // 2700 gives 4 steps of 675. The loop tests both ends and stops at the first meeting, so
    // m_vMet is the earliest point found.
    const int steps = std::min(kMaxSweepSteps, 1 + CVectorHelper::Distance(way.x, way.z) / r);
    for (int i = 0; i <= steps; ++i) {
        const M3DXVector3 at = from + M3DXVector3(static_cast<int>(int64_t(way.x) * i / steps),
                                                  static_cast<int>(int64_t(way.y) * i / steps),
                                                  static_cast<int>(int64_t(way.z) * i / steps));
        if (meets(at)) {
            m_vMet = at;
            return true;
        }
    }
    return false;
}

// Tests the ball against a body whose shape changes with the phase of the save. A side dive is
// upright while he still moves, stretched toward the hands until the contact frame, and a line
// from feet to hand after it. A hit places the ball, then catches or reflects it, and counts as a
// save once.
void CPlayerState_GK_Save::CheckReflectBall() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const int b = Behavior();
    const int beh = st.nBehavior;
    const int contact = m_Param.Info.nContactFrame;
    if (m_bTouched || beh == BEHAVIOR_GET_UP || beh == BEHAVIOR_GK_UP_TO_STAND) return;
    if (b == BEHAVIOR_GK_SAVE_MID_GROUND && m_nTicks <= contact) return;
    const int speed = ball->m_vVelocity.Length();
    CVectorHelper vh;
    M3DXVector3 feet = st.vPos;
    M3DXVector3 head =
        feet + M3DXVector3(0, b == BEHAVIOR_GK_CATCHBALL || b == BEHAVIOR_GK_CATCHBALL_MID ? 5100 : 4000, 0);
    // After tick 4 of these saves his body is taken 500 ahead of his position, so feet and head
    // shift together.
    if ((b == BEHAVIOR_GK_SAVE_WARD_MIRRORED || b == BEHAVIOR_GK_SAVE_WARD) && m_nTicks > 4) {
        M3DXVector3 on = vh.Vec3FromDirAndLen(500, st.nDirection);
        feet += on;
        head += on;
    }
    M3DXVector3 hand = m_vHand;
    if (hand.y < 0) hand.y = 0;
    // A hit found without a sweep (the ball already through his line) meets the ball where it is, not
    // where an earlier save of his met one.
    m_vMet = ball->m_vPos;
    bool hit = false, atHand = false;
    if (IsSideDive(b)) {
        if (speed < 300) return;
        if (m_nTicks < m_nFrameCount) {
            hit = CheckCanBodyCollideBall(feet, head);
        } else if (m_nTicks < contact) {
            // The body stretched out toward his hands.
            M3DXVector3 top = hand;
            // The top of the stretched body lies 512 below the hand but at least 512 above the
            // feet: with feet at 0, a hand at 2000 gives 1488 and a hand at 600 gives 512.
            top.y = std::max(top.y - 512, feet.y + 512);
            M3DXVector3 way = top - feet;
            M3DXVector3 third = feet + M3DXVector3(way.x / 3, way.y / 3, way.z / 3);
            M3DXVector3 three = feet + M3DXVector3(way.x * 3 / 4, way.y * 3 / 4, way.z * 3 / 4);
            // Early in the stretch the legs count too, through the segments from the feet. Later
            // only the part from a third of the way up to the top blocks the ball.
            const bool early = m_nTicks <= m_Param.Info.nAuxFrames + 1;
            hit = CheckCanBodyCollideBall(third, three) || CheckCanBodyCollideBall(three, top);
            if (early) hit = hit || CheckCanBodyCollideBall(feet, third) || CheckCanBodyCollideBall(feet, top);
            if (!hit) {
                // A ball already behind the line of his body has gone through it.
                M3DXVector3 from = early ? feet : third;
                M3DXVector3 next;
                ball->GetFutureFramePos(1, &next);
                M3DXVector3 view = vh.Vec3FromDegreeAndLen(4096, st.nFacing);
                M3DXVector3 d = ball->m_vPos - st.vPos;
                // Both the present and the next position must lie on or behind the line across his
                // facing, so a ball that will be in front again next frame is not taken. The 6000
                // limit keeps distant balls behind him out of it.
                hit = CVectorHelper::Distance(d.x, d.z) <= 6000 && Dot(Ground(ball->m_vPos - from), view) <= 0 &&
                      Dot(Ground(next - from), view) <= 0;
            }
        } else {
            hit = atHand = CheckCanBodyCollideBall(feet, hand);
        }
    } else if (b == BEHAVIOR_GK_RUSH_OUT_MIRRORED || b == BEHAVIOR_GK_RUSH_OUT) {
        if (speed < 300) return;
        M3DXVector3 on = vh.Vec3FromDirAndLen(500, st.nDirection);
        hit = CheckCanBodyCollideBall(feet + on, head + on);
    } else if ((b == BEHAVIOR_GK_SAVE_UP || b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED ||
                b == BEHAVIOR_GK_SAVE_BACK_HIGH) &&
               m_nTicks >= m_nFrameCount) {
        hit = CheckCanBodyCollideBall(feet, hand);
    } else {
        hit = CheckCanBodyCollideBall(feet, head);
    }
    if (!hit) return;
    // From the contact frame of a side dive on, the ball goes to the hand itself, using m_vHand
    // and not the copy raised to the ground; otherwise it goes where the sweep met it.
    ball->m_vPos = atHand ? m_vHand : m_vMet;
    const int v = speed;
    if (b == BEHAVIOR_GK_CATCHBALL) {
        Catch(v, false, false);
    } else {
        ProcessCollideBody(v);
    }
    // Set only after the ball has been played, because ProcessReflectBall returns at once when it
    // finds this flag set.
    m_bTouched = 1;
    if (p->m_pMyTeam) p->m_pMyTeam->IncOnFieldPlyScoreInfo(p->m_nPosIndex, PLY_SCORE_SAVE);
}

// Acts at most once per save, and only while somebody other than the keeper owns the ball. That
// owner need not be m_pAttacker, which is why ownership is asked about again before he is made to
// lose the ball.
void CPlayerState_GK_Save::CheckCollideWithBallOwner() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CPlayer* attacker = m_pAttacker;
    if (m_bAttackerHit || !attacker || !ss->pBallOwner || ss->pBallOwner == p) return;
    const int b = Behavior();
    const _PlayerKeyFrameInfo& info = m_Param.Info;
    bool hit = false;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_WARD_MIRRORED,
               BEHAVIOR_GK_SAVE_WARD, BEHAVIOR_GK_SAVE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_DOWN})) {
        hit = attacker->CheckCanCollidePoint(m_pStatus->vPos, 2400, 0, attacker->m_Status.nDirection, info.nLowHeight,
                                             info.nHighHeight) != 0;
    } else if (b == BEHAVIOR_GK_SAVE_MID_GROUND) {
        hit = attacker->CheckCanCollidePoint(m_pStatus->vPos, 2400, 0, attacker->m_Status.nDirection, 0, 4000) != 0;
    } else if (m_vHand.y >= -99 && m_vHand.y <= 399 && m_nTicks > m_nFrameCount) {
        const M3DXVector3& a = attacker->m_Status.vPos;
        if (CVectorHelper::CalculateShadowPointSideInfo(Ground(m_vHand), Ground(m_pStatus->vPos), Ground(a)) == 0) {
            M3DXVector3 foot;
            CVectorHelper::CalculateShadowPoint(foot, Ground(m_vHand), Ground(m_pStatus->vPos), Ground(a));
            M3DXVector3 d = foot - a;
            if (CVectorHelper::Distance(d.x, d.z) <= 2400) {
                // The ball is brought onto the keeper's line at the point nearest the attacker;
                // its height is kept.
                m_pFootBall->m_vPos = M3DXVector3(foot.x, m_pFootBall->m_vPos.y, foot.z);
                hit = true;
            }
        }
    }
    if (!hit) return;
    m_bAttackerHit = 1;
    if (attacker->IsBallOwner()) attacker->LoseBall();
    KnockDown(attacker,
              In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED,
                     BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, BEHAVIOR_GK_SAVE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_DOWN,
                     BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE})
                  ? 1
                  : 0);
}

void CPlayerState_GK_Save::KnockDown(CPlayer* attacker, int slide) {
    // An attacker already down stays down; one only standing or slowed falls over the keeper.
    if (attacker->m_Status.nCommand == PLAYER_COMMAND_FOOL && attacker->m_CmdFool.m_Param.nReaction != FOOL_STAND)
        return;
    attacker->CancelCurrentCommand();
    const M3DXVector3 way = m_pStatus->vPos - attacker->m_Status.vPos;
    // The direction in the record runs from the attacker toward the keeper, and m_bTouched passes
    // on whether the keeper had already played the ball.
    _FoolCmdParam rec = {slide, m_pPlayer, 0, 0, m_bTouched, CVectorHelper::DirFromCoordinate(way.x, way.z), 0};
    attacker->SetCommand(PLAYER_COMMAND_FOOL, &rec);
}
