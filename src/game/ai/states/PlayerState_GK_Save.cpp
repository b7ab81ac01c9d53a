#include "game/ai/states/PlayerState_GK_Save.h"
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_Fool.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

using ground::Ground;

namespace {
const int kClampX = 134368;
const int kSaveSound = 141;   // the crowd's bank sound at a save of the home keeper
const int kCatchVoice = 58;   // and 59
const int kParryVoice = 115;  // and 116
const int kFastBall = 1400;
const int kChainLineX = 0x20F00;  // a keeper this deep steps out before a chained save
const int kMaxSweepSteps = 32;    // the ball's way between two updates is tested at most this finely

int64_t Dot(const M3DXVector3& a, const M3DXVector3& b) {
    return int64_t(a.x) * b.x + int64_t(a.y) * b.y + int64_t(a.z) * b.z;
}
bool In(int b, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), b) != list.end(); }
bool IsWard(int b) {
    return In(b, {BEHAVIOR_GK_SAVE_WARD_MIRRORED, BEHAVIOR_GK_SAVE_WARD, BEHAVIOR_GK_SAVE_DOWN_MIRRORED,
                  BEHAVIOR_GK_SAVE_DOWN});
}
bool IsSideDive(int b) {
    return (b >= BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN) ||
           (b >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE);
}
bool IsLoseDive(int b) {
    return b >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE;
}
// The side a dive goes to: -1 the minus side (the facing turned -0x4000), 1 the plus side.
int DiveSide(int b) {
    if (b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED) return 1;
    if (b == BEHAVIOR_GK_SAVE_BACK_HIGH) return -1;
    return b % 2 == 1 ? -1 : 1;
}
// The direction of a parry toward the minus side (h - c) or the plus side (h + c), kept off his goal.
int MinusSide(int h, int c) {
    int d = h - c;
    if (d < 0) d = 0;
    if (d < 8 && h > 8) d = 8;
    return d;
}
int PlusSide(int h, int c) {
    int d = h + c;
    if (d >= 16) d = 0;
    if (d > 8 && h < 8) d = 8;
    return d;
}
}  // namespace

void CPlayerState_GK_Save::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_bTouched = m_bAttackerHit = 0;
    m_pAttacker = nullptr;
    m_nRiseSpeed = m_nTurnRate = 0;
    m_nTicks = m_nElapsedMs = 0;
    p->m_bComeOutForCross = 0;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_GKSaveStartParam*>(start);
    const int b = Behavior();
    const int contact = m_Param.Info.nContactFrame;
    int f = contact;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
        f = 5;
    else if (In(b, {BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW, BEHAVIOR_GK_SAVE_UP,
                    BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE}))
        f = 3;
    else if (In(b,
                {BEHAVIOR_GK_CATCHBALL, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE}))
        f = contact - 1;
    else if (b == BEHAVIOR_GK_CATCHBALL_MID)
        f = 2;
    if (contact < f || f < 0) f = contact;
    m_nFrameCount = f;
    M3DXVector3& move = m_Param.vMove;
    m_nStartTick = 0;
    if (IsWard(b)) {
        move.y = 0;
        st.vVelocity = Ground(move);
        m_vVelocity = st.vVelocity;
    } else {
        if (move.y > m_Param.Info.nHighHeight) move.y = m_Param.Info.nHighHeight;
        if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_MID_GROUND,
                   BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN,
                   BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
            move.y = 0;
        if (b >= BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_LOW)
            m_nStartTick = 3;
        else if (In(b, {BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN,
                        BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
            m_nStartTick = 5;
        else if (b >= BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE)
            m_nStartTick = 2;
        M3DXVector3 v = Ground(move);
        if (contact > 0 && m_nStartTick < f) v = M3DXVector3(v.x / (f - m_nStartTick), 0, v.z / (f - m_nStartTick));
        if (contact <= 0) m_nRiseSpeed = move.y;
        CVectorHelper vh;
        if (CVectorHelper::Distance(v.x, v.z) > st.nRunSpeed) v = vh.Vec3FromCoordinateAndLen(st.nRunSpeed, v.x, v.z);
        m_vVelocity = v;
        if (m_nStartTick > 0) {
            st.vVelocity = M3DXVector3();
        } else {
            st.vVelocity = v;
            if (contact > 0) m_nRiseSpeed = contact <= 1 ? move.y : move.y / std::max(f - 1, 1);
        }
    }
    st.nTargetSpeed = st.nSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    p->SetBehavior(b);
    m_nEndTick = p->GetActionTicks() - 1;
    _TeamShareStatus* ss = p->m_pShareStatus;
    m_pAttacker = ss ? ss->pBallOwner : nullptr;
    if (!m_pAttacker && p->m_pOpTeam) {
        for (int i = 0; i < CTeam::PLAYER_COUNT && !m_pAttacker; ++i) {
            CPlayer* o = p->m_pOpTeam->GetPlayer(i);
            M3DXVector3 d = o->m_Status.vPos - m_pFootBall->m_vPos;
            if (CTeam::IsAvailable(*o) && CVectorHelper::Distance(d.x, d.z) <= 1199) m_pAttacker = o;
        }
    }
}

void CPlayerState_GK_Save::CalculateHandPosition() {
    M3DXVector3 hand;
    m_pPlayer->GetGKHandPosByBehavior(&hand, Behavior(), m_Param.Info.nContactFrame, 0);
    CVectorHelper vh;
    m_vHand = m_pStatus->vPos + vh.Vec3FromVecAndDegree(hand, m_pStatus->nFacing);
}

bool CPlayerState_GK_Save::CanTouchBall() const {
    CFootBall* ball = m_pFootBall;
    const int a = ball->m_vVelocity.Length() < kFastBall ? 1612 : 1100;
    auto near = [&](const M3DXVector3& at) {
        return std::abs(at.x - m_vHand.x) <= a && std::abs(at.y - m_vHand.y) <= a && std::abs(at.z - m_vHand.z) <= a;
    };
    if (near(ball->m_vPos)) return true;
    int cur = ball->m_nCurFrame;
    return cur >= 0 && cur < ball->m_nFrameCount && near(ball->m_FramePos[cur]);
}

bool CPlayerState_GK_Save::IsOutOfHandNeeded(int v) const {
    const int b = Behavior();
    if (b >= BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE) return true;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_MID_GROUND, BEHAVIOR_GK_CATCHBALL,
               BEHAVIOR_GK_CATCHBALL_MID}) ||
        v <= 799)
        return false;
    int c = (std::min(std::max(m_pPlayer->Ability(22), 60), 99) * 300 - 18000) / 39;
    if (v >= c + 2200) return true;
    if (v > c + 1900) return MathKV::Random(0, 100) < (v - c - 1900) * 100 / 300;
    return false;
}

void CPlayerState_GK_Save::ProcessOutOfHand(int v) {
    CFootBall* ball = m_pFootBall;
    ball->m_vPos = m_vHand;
    ball->m_vPos.x += m_pPlayer->m_pMyTeam->GetAttackDirection() ? 100 : -100;
    ProcessReflectBall(v, 0);
}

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
        if (p->m_nKeeperReplayCountdown < 0) p->m_nKeeperReplayCountdown = 0;
    }
    p->GetBall();
    m_pFootBall->SetCapture(p);
}

void CPlayerState_GK_Save::ProcessReflectBall(int v, int body) {
    if (m_bTouched) return;
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    const int b = Behavior();
    const int kind = ball->m_nState;
    p->GetBall();
    p->LoseBall();
    CTeamManager* tm = p->m_pShareStatus->pTeamManager;
    if (tm) {
        tm->PlayEffect(v <= kFastBall ? CSoundManager::SFX_CATCH_SLOW : CSoundManager::SFX_BLOCK_BALL);
        if (p->GetTeamID() == 0) tm->PlayBank(kSaveSound);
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
    const int c = body ? 3 : 5;
    CVectorHelper vh;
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
            int height = 6000 + (b == BEHAVIOR_GK_SAVE_UP ? 5 : 6) * v;
            ball->SetBallOutTo(FOOTBALL_REFLECT_OVERHEAD, to.x, to.z, 0, 0, height, 0);
            break;
        }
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
            if (b == BEHAVIOR_GK_SAVE_WARD || b == BEHAVIOR_GK_SAVE_DOWN) d = h == 6 || h == 7 ? 8 : h > 12 ? 0 : h + 3;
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
            top.y = std::max(top.y - 512, feet.y + 512);
            M3DXVector3 way = top - feet;
            M3DXVector3 third = feet + M3DXVector3(way.x / 3, way.y / 3, way.z / 3);
            M3DXVector3 three = feet + M3DXVector3(way.x * 3 / 4, way.y * 3 / 4, way.z * 3 / 4);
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
    ball->m_vPos = atHand ? m_vHand : m_vMet;
    const int v = speed;
    if (b == BEHAVIOR_GK_CATCHBALL) {
        Catch(v, false, false);
    } else {
        ProcessCollideBody(v);
    }
    m_bTouched = 1;
    if (p->m_pMyTeam) p->m_pMyTeam->IncOnFieldPlyScoreInfo(p->m_nPosIndex, PLY_SCORE_SAVE);
}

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
    _FoolCmdParam rec = {slide, m_pPlayer, 0, 0, m_bTouched, CVectorHelper::DirFromCoordinate(way.x, way.z), 0};
    attacker->SetCommand(PLAYER_COMMAND_FOOL, &rec);
}

void CPlayerState_GK_Save::UpdateMove() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const int b = Behavior();
    const int contact = m_Param.Info.nContactFrame;
    const int f = m_nFrameCount;
    const int t = p->GetTickTimeOffset();
    const int prev = m_nElapsedMs / 50;
    const int now = (m_nElapsedMs + t) / 50;
    auto reaches = [&](int tick) { return prev < tick && now >= tick; };
    int w = m_Param.Info.nWindowEnd - contact;
    if (w <= 0) w = 1;
    const bool stopsOnLine = b == BEHAVIOR_GK_CATCHBALL || b == BEHAVIOR_GK_SAVE_UP || b == BEHAVIOR_GK_CATCHBALL_MID;
    CVectorHelper vh;
    if (m_nStartTick > 0 && reaches(m_nStartTick) && now < contact) {
        m_nRiseSpeed = std::min(m_Param.vMove.y / std::max(1, f - m_nStartTick), 800);
        st.vVelocity = m_vVelocity;
    }
    if (now < contact && now > m_nStartTick && stopsOnLine) {
        M3DXVector3 toBall = Ground(m_pFootBall->m_vPos - st.vPos);
        M3DXVector3 view = vh.Vec3FromDegreeAndLen(4096, st.nBallAngle);
        if (Dot(toBall, view) <= 0 || now >= f) st.vVelocity = M3DXVector3();
    }
    if (reaches(contact) || (contact <= 0 && prev == 0 && m_nElapsedMs == 0)) {
        m_nRiseSpeed = -m_Param.vMove.y / w;
        if (IsSideDive(b) || b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED || b == BEHAVIOR_GK_SAVE_BACK_HIGH) {
            M3DXVector3 side = vh.Vec3FromDegreeAndLen(4096, st.nFacing + DiveSide(b) * 0x4000);
            int speed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
            if (Dot(Ground(m_Param.vMove), side) <= 0) speed = st.nWalkSpeed;
            st.vVelocity = vh.Vec3FromDegreeAndLen(speed, st.nFacing + DiveSide(b) * 0x4000);
        } else {
            st.vVelocity = M3DXVector3();
        }
    }
    if (stopsOnLine && reaches(f)) st.vVelocity = M3DXVector3();
    if (reaches(contact + w)) {
        m_nRiseSpeed = 0;
        st.vVelocity = M3DXVector3();
    }
    if (now >= m_nStartTick) {
        int& y = st.vPos.y;
        y += t * m_nRiseSpeed / 50;
        if (y < 500 && y > -500) y = 0;
        if (now >= contact) {
            if (y < 0) {
                y = 0;
                m_nRiseSpeed = 0;
                st.vVelocity = M3DXVector3();
            }
        } else if (m_Param.vMove.y >= 0 ? y < 0 : y > 0) {
            y = 0;
        } else if (m_Param.vMove.y >= 0 && y > m_Param.vMove.y) {
            // Rising at the pace of the first ticks all the way to the contact would take him several
            // times as high as the save asks: he stops at its height.
            y = m_Param.vMove.y;
        }
    }
    st.nTargetSpeed = st.nSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
}

void CPlayerState_GK_Save::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!ss || !p->m_pMyTeam) return;
    const int b = Behavior();
    const int t = p->GetTickTimeOffset();
    const bool wasSaving = st.nPrevState == PLAYER_STATE_GK_SAVE;
    if (IsWard(b) && st.nBehavior == b) {
        CheckReflectBall();
        CheckCollideWithBallOwner();
        if (m_nTicks >= m_Param.Info.nRunFrames || m_nTicks >= m_nFrameCount || m_bTouched ||
            ball->m_nCurFrame > ball->m_nDestFrame) {
            m_nRiseSpeed = 0;
            st.vVelocity = M3DXVector3();
            st.nTargetSpeed = st.nSpeed = 0;
        }
    } else {
        CalculateHandPosition();
        CheckCollideWithBallOwner();
        if (st.nBehavior == BEHAVIOR_GET_UP || st.nBehavior == BEHAVIOR_GK_UP_TO_STAND) {
            if (!ss->pBallOwner) CheckReflectBall();
        } else {
            const int contact = m_Param.Info.nContactFrame;
            int E = contact < 2 ? contact : contact - 2;
            if (m_nFrameCount > 0) E = std::min(E, m_nFrameCount - 1);
            bool window = m_nElapsedMs > E * 50 - t / 2 && m_nElapsedMs < contact * 50 + t / 2;
            CPlayer* owner = ss->pBallOwner;
            bool mateHas = owner && owner != p && owner->m_pMyTeam == p->m_pMyTeam;
            if (window && !m_bTouched && CanTouchBall() && !mateHas) {
                const int v = ball->m_vVelocity.Length();
                const bool shot = ball->m_nState == FOOTBALL_SHOOT || ball->m_nState == FOOTBALL_LOBSHOOT;
                if (IsOutOfHandNeeded(v))
                    ProcessOutOfHand(v);
                else
                    Catch(v, shot, wasSaving);
                m_bTouched = 1;
                p->m_pMyTeam->IncOnFieldPlyScoreInfo(p->m_nPosIndex, PLY_SCORE_SAVE);
            }
            if (!ss->pBallOwner && !m_bTouched && b != BEHAVIOR_GK_SAVE_MID_GROUND) CheckReflectBall();
            UpdateMove();
        }
    }
    if (st.nBehavior == BEHAVIOR_GET_UP) st.nFacing = static_cast<uint16_t>(st.nFacing + t * m_nTurnRate / 50);
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    if (Chain()) return;
    if (m_nTicks >= m_nEndTick) End();
    if (p->m_pCurState != this) return;
    // Clamped inside the goal line, except in a save chained from another unless he holds the ball.
    bool holds = p->IsBallOwner() || ball->GetCapture() == p;
    int& x = st.vPos.x;
    if (!wasSaving || (holds && x <= 499)) x = std::min(std::max(x, -kClampX), kClampX);
}

bool CPlayerState_GK_Save::Chain() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    const int b = Behavior();
    if (ss->nPeriod == 5 || st.nBehavior != b) return false;
    bool chains =
        (b == BEHAVIOR_GK_CATCHBALL_MID && !p->IsBallOwner() && m_nTicks >= 10) || (IsWard(b) && m_nTicks >= 14);
    CPlayer* owner = ss->pBallOwner;
    if (!chains || !p->IsPointInOwnArea(ball->m_vPos) || (owner && owner->m_pMyTeam != p->m_pMyTeam)) return false;
    CVectorHelper vh;
    if (b != BEHAVIOR_GK_CATCHBALL_MID && std::abs(st.vPos.x) > kChainLineX)
        st.vPos += vh.Vec3FromDirAndLen(800, st.nDirection);
    _PlayerGetBallParam save;
    if (!p->GetGKSaveBallAction(0, &save) || IsLoseDive(save.nBehavior)) return false;
    M3DXVector3 ahead;
    ball->GetFutureFramePos(7, &ahead);
    if (std::abs(ahead.x) <= 93360 || std::abs(ahead.z) >= 51631) return false;
    _GKSaveStartParam rec = {Ground(save.vOffset), save};
    SetComplete(true);
    p->SetState(PLAYER_STATE_GK_SAVE, &rec);
    return true;
}

void CPlayerState_GK_Save::End() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const int b = Behavior();
    const int beh = st.nBehavior;
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    m_nRiseSpeed = 0;
    if (beh == BEHAVIOR_GET_UP || beh == BEHAVIOR_GK_UP_TO_STAND || b == BEHAVIOR_GK_CATCHBALL ||
        b == BEHAVIOR_GK_CATCHBALL_MID || IsWard(b)) {
        st.vPos.y = 0;
        Finish();
        return;
    }
    int turn = 0;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_BACK_HIGH,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED}))
        turn = 0xC000;
    else if (In(b, {BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_RIGHT_JUMP, BEHAVIOR_GK_SAVE_RIGHT_LOW,
                    BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED,
                    BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE,
                    BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE}))
        turn = 0x4000;
    else if (b == BEHAVIOR_GK_SAVE_UP)
        turn = 0x8000;
    st.nFacing = static_cast<uint16_t>(st.nFacing + turn);
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    st.vPos.y = 0;
    if (p->IsBallOwner() || ball->GetCapture() == p) {
        p->SetBehavior(BEHAVIOR_GK_UP_TO_STAND);
    } else {
        bool behind = In(b, {BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED, BEHAVIOR_GK_SAVE_BACK_HIGH,
                             BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE,
                             BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE,
                             BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE});
        _PlayerGetBallParam save;
        if (p->IsPointInOwnArea(ball->m_vPos) && !behind && p->GetGKSaveBallAction(0, &save) &&
            !(save.nBehavior >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED &&
              save.nBehavior <= BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE)) {
            _GKSaveStartParam rec = {save.vOffset, save};
            SetComplete(true);
            p->SetState(PLAYER_STATE_GK_SAVE, &rec);
            return;
        }
        p->SetBehavior(BEHAVIOR_GET_UP);
    }
    m_nEndTick = p->GetActionTicks() - 1;
    m_nElapsedMs = m_nTicks = 0;
    if (st.nBehavior == BEHAVIOR_GET_UP && m_nEndTick > 0) {
        M3DXVector3 d = ball->m_vPos - st.vPos;
        m_nTurnRate = CVectorHelper::DegreeDiff(st.nFacing, CVectorHelper::DegreeFromCoordinate(d.x, d.z)) / m_nEndTick;
    }
}

void CPlayerState_GK_Save::Finish() {
    CPlayer* p = m_pPlayer;
    SetComplete(true);
    int rush = p->IsGKNeedRushOut();
    if (rush) {
        int forced = rush == 2 ? 1 : 0;
        p->SetCommand(PLAYER_COMMAND_GK_RUSHOUT, &forced);
        return;
    }
    m_pStatus->vDest = p->GetGKNeedPosition();
    p->SetState(PLAYER_STATE_GK_RUNWITHBALL, nullptr);
}
