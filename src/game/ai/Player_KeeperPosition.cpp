// Goalkeeper decisions: where he stands, whether he comes off his line, whether he faces an attacker
// alone and who covers for him. The rules are written for the keeper of the +x goal; the keeper of the
// -x goal reads every x negated on the way in and out (the keeper frame), so one set of numbers
// serves both ends.
#include <algorithm>
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/PressPool.h"
#include "system/MathKV.h"

using ground::Ground;
using ground::Len;

namespace {
// Keeper-frame landmarks, engine units.
const int kHomeX = 0x20A24;        // 1,500 in front of the goal line
const int kPivotX = 0x24000;       // behind the goal line
const int kPivotInArea = 3000;     // the pivot comes nearer while the ball is in his area
const int kNearPostZ = 0x1C48;     // 7,240
const int kEarlyFlightZ = 0x2350;  // 9,040
const int kWideDribbleZ = 0x2800;  // 10,240
const int kPostZ = 10240;
const int kCornerAhead = 27392, kCornerSide = 22784;  // the goal-area corner from the pivot
const int kFocusX = 50000;                            // the ball this far into his half draws his attention
const int kRushIdle = 20;
const int kOneOnOneVoice = 49;  // and 50, the other wording

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
int Speed(const M3DXVector3& v) { return v.Length(); }
}  // namespace

bool CPlayer::KeeperFrameFlips() const { return m_pMyTeam && m_pMyTeam->m_nAttackDirection > 0; }

M3DXVector3 CPlayer::ToKeeperFrame(const M3DXVector3& v) const {
    return KeeperFrameFlips() ? M3DXVector3(-v.x, v.y, v.z) : v;
}

bool CPlayer::IsPointInOwnArea(const M3DXVector3& pitch) const {
    M3DXVector3 k = ToKeeperFrame(pitch);
    return k.x >= CFootBall::FORBIDDEN_X_NEAR && k.x < CFootBall::FORBIDDEN_X_FAR && k.z >= -CFootBall::FORBIDDEN_Z &&
           k.z < CFootBall::FORBIDDEN_Z;
}

bool CPlayer::IsGKNeedFocus() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    return ball && ToKeeperFrame(ball->m_vPos).x > kFocusX;
}

bool CPlayer::IsGKBehindBall() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    return ball && std::abs(m_Status.vPos.x) >= std::abs(ball->m_vPos.x);
}

bool CPlayer::IsBlockDoor(int* from, int* to) const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball || std::abs(m_Status.vPos.x) < std::abs(ball->m_vPos.x)) return false;
    const M3DXVector3& b = ball->m_vPos;
    int lineX = KeeperFrameFlips() ? -CFootBall::GOAL_LINE_X : CFootBall::GOAL_LINE_X;
    int a1 = CVectorHelper::DegreeFromCoordinate(lineX - b.x, -kPostZ - b.z);
    int a2 = CVectorHelper::DegreeFromCoordinate(lineX - b.x, kPostZ - b.z);
    // Ordered so that the arc from the first going up is the one across the mouth.
    if (CVectorHelper::DegreeDiff(a1, a2) < 0) std::swap(a1, a2);
    if (from) *from = a1;
    if (to) *to = a2;
    int seen = (m_Status.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
    return CVectorHelper::DegreeBetween(seen, a1, a2, 1) != 0;
}

CPlayer* CPlayer::GetCareAboutPlayer() const {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss || !m_pMyTeam) return nullptr;
    CPressPool* press = static_cast<CPressPool*>(m_pMyTeam->GetPool(AI_POOL_PRESS));
    if (!ss->pBallOwner) return press ? press->GetMember(0) : nullptr;
    const int centre = (m_Status.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
    const int reach = m_Status.nBallDist;
    const M3DXVector3& me = m_Status.vPos;
    if (m_pMyTeam->GetMyTeamInputCount() > 0) {
        const CTeam* op = m_pOpTeam ? m_pOpTeam : m_pMyTeam;
        CPlayer* best = nullptr;
        int bestDist = 0;
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer* p = m_pMyTeam->GetPlayer(i);
            int angle = 0, dist = 0;
            if (!CTeam::IsAvailable(*p) || !op->IsPlayerInSector(centre, 9102, reach, p, &angle, &dist, true, me))
                continue;
            if (!best || dist < bestDist) best = p, bestDist = dist;
        }
        return best && bestDist < reach + 100 ? best : nullptr;
    }
    int slot = press ? press->GetPressPlayerID() : -1;
    if (slot < 0 && press) slot = press->GetAsistPlayerID();
    CPlayer* p = m_pMyTeam->GetPlayer(slot);
    if (!p) return nullptr;
    int angle = 0, dist = 0;
    return m_pMyTeam->IsPlayerInSector(centre, 9102, reach, p, &angle, &dist, true, me) ? p : nullptr;
}

int CPlayer::IsGKDef1On1() {
    _TeamShareStatus* ss = m_pShareStatus;
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    int was = m_bKeeperOneOnOne;
    int result = 0;
    CDevice* device = GetDevice();
    if (!owner || !m_pMyTeam) {
        result = 0;
    } else if (device && device->GetAIType() != AI_TYPE_NORMAL) {
        result = 1;
    } else if (owner->m_pMyTeam != m_pMyTeam) {
        if (!GetCareAboutPlayer()) {
            result = 1;
        } else {
            for (int i = 1; i < CTeam::PLAYER_COUNT && !result; ++i) {
                CPlayer* p = m_pMyTeam->GetPlayer(i);
                int angle = 0, dist = 0;
                if (CTeam::IsAvailable(*p) && m_pMyTeam->IsPlayerInSector(m_Status.nBallAngle, 5461, m_Status.nBallDist,
                                                                          p, &angle, &dist, false, m_Status.vPos))
                    result = 1;
            }
        }
        if (result && !was && IsPointInOwnArea(owner->m_Status.vPos)) {
            int stream = kOneOnOneVoice + MathKV::Random(1);
            if (ss->pTeamManager) ss->pTeamManager->PlayStream(stream);
        }
    }
    m_bKeeperOneOnOne = result;
    return result;
}

int CPlayer::noRush() {
    if (m_Status.nCommand == PLAYER_COMMAND_GK_RUSHOUT && --m_nKeeperRushHold > 0) return 1;
    m_nKeeperRushCountdown = kRushIdle;
    m_nKeeperRushHold = 0;
    return 0;
}

int CPlayer::checkRush() {
    if (m_Status.nCommand == PLAYER_COMMAND_GK_RUSHOUT) return 1;
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    int r = (std::max(Ability(21), 60) * 50 - 3000) / 39;
    int roll = MathKV::Random(0, 100);
    if (m_nKeeperRushCountdown < 0 || !m_pShareStatus->pBallOwner) {
        if (roll > 50 - r) {
            if (ball) m_Status.vDest = Ground(ball->m_vPos);
            m_nKeeperRushCountdown = -1;
            return 1;
        }
        if (m_nKeeperRushCountdown < 0) m_nKeeperRushCountdown = (50 - r) / 20;
        return 0;
    }
    m_nKeeperRushCountdown--;
    return 0;
}

// Whether the keeper comes off his line. noRush() ends a rush and rearms its countdown; checkRush()
// keeps a rush going, else draws one from his rush rating r (at once for a loose ball, after the
// countdown while a rival has it). b is the ball, h how far its stop lies from him. The steps, each
// ending the question:
//   1. not open play that he defends, or not guarding: no; outside a career-hero match, the rush
//      key of his side held past 10 updates: 2;
//   2. the ball out of his attention or beyond the line, or held by a team-mate or by a rival
//      outside his area: no;
//   3. a loose ball but a cross: rushing already, or no rival clearly nearer its stop and the ball
//      (by 4,000 at the hard levels, else 16,000), the stop within 26,000 and he blocks the goal: draw;
//   4. a shot high, fast or from its spot: a rush goes on; else no, unless it ends within four
//      frames while still far;
//   5. a long pass arriving fast, or aimed outside his box: no;
//   6. not a cross: the ball nearer the line than he is (a rival's: no); a slow low ball near him
//      that comes his way; in the other game types a rival's ball he stands behind; in the normal
//      game nobody covering and the ball not leaving the mouth's angle, or a covering man who does
//      not block the goal while he does: draw; else no;
//   7. a cross: draw when it comes down near him within six frames.
int CPlayer::IsGKNeedRushOut() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    _PlayerStatus& st = m_Status;
    if (!ball || !m_pMyTeam || ss->nMatchState != MATCH_STATE_PLAY || m_pMyTeam->m_nAttackFlag != -1 ||
        st.nState != PLAYER_STATE_GK_GUARDMOVE)
        return noRush();
    CDevice* device = GetDevice();
    if (device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_NONE) {
        CInputManager* inputs = device->m_pInputManager;
        bool held = false;
        for (int i = 0; inputs && i < inputs->GetInputCount(); ++i) {
            CInput* in = inputs->GetInput(i);
            if (in->m_nTeam == GetTeamID() && in->IsKeyHold(CInput::KEY_KEEPER_RUSH)) held = true;
        }
        if (!held)
            m_nKeeperRushKeyHold = 0;
        else if (++m_nKeeperRushKeyHold > 10)
            return 2;
    }
    const M3DXVector3& b = ball->m_vPos;
    if (!IsGKNeedFocus() || std::abs(b.x) > CFootBall::GOAL_LINE_X) return noRush();
    CPlayer* owner = ss->pBallOwner;
    const bool rushing = st.nCommand == PLAYER_COMMAND_GK_RUSHOUT;
    const int kind = ball->m_nState;
    const int speed = Speed(ball->m_vVelocity);
    const int twiceSprint = 2 * st.nSprintSpeed;
    const int dist = st.nBallDist;
    if (owner) {
        if (owner->m_pMyTeam == m_pMyTeam || !IsPointInOwnArea(b)) return noRush();
    } else if (kind != FOOTBALL_CROSS) {
        M3DXVector3 dest;
        int destFrame = 0;
        ball->GetBallCurrentDest(&dest, &destFrame);
        if (ball->IsBallMoving() && ball->m_nCurFrame >= destFrame) ball->GetFutureFramePos(2, &dest);
        int h = Len(dest - st.vPos);
        int margin = MatchDifficulty() > 2 ? 4000 : 16000;
        bool beaten = false;
        for (int i = 0; m_pOpTeam && i < CTeam::PLAYER_COUNT && !beaten; ++i) {
            const CPlayer* o = m_pOpTeam->GetPlayer(i);
            if (!CTeam::IsAvailable(*o)) continue;
            beaten = Len(dest - o->m_Status.vPos) < h - margin && Len(b - o->m_Status.vPos) < dist - margin;
        }
        if (rushing || (!beaten && h < 26000 && IsBlockDoor())) return checkRush();
    }
    if (kind == FOOTBALL_SHOOT || kind == FOOTBALL_LOBSHOOT) {
        M3DXVector3 spot;
        ball->GetBallStartPosition(&spot);
        bool onSpot = b.x == spot.x && b.z == spot.z && std::abs(spot.x) > 90879;
        if (b.y > 5000 || speed > 1400 || onSpot || speed > twiceSprint) {
            if (rushing) return checkRush();
            bool closing = ball->m_nFrameCount - ball->m_nCurFrame <= 4 && dist > 7999;
            if (!closing) return noRush();
        }
    }
    if (kind == FOOTBALL_LONGPASS) {
        if (ball->IsBallArriveTarget()) {
            if (speed > twiceSprint) return noRush();
        } else {
            M3DXVector3 target;
            ball->GetBallTargetPosition(&target, nullptr);
            if (std::abs(target.x) <= 92159 || std::abs(target.z) >= CFootBall::FORBIDDEN_Z) return noRush();
        }
    }
    if (kind != FOOTBALL_CROSS) {
        if (std::abs(st.vPos.x) < std::abs(b.x)) {
            if (owner) return noRush();
            if (dist < 16000 || (kind != FOOTBALL_SHOOT && std::abs(b.z) <= 22783)) return checkRush();
        }
        int from = 0, to = 0;
        bool block = IsBlockDoor(&from, &to);
        if (!block && (owner || speed > twiceSprint)) return noRush();
        if (speed <= twiceSprint && dist < 30000 && b.y < 3000) {
            if (!owner) return checkRush();
            const M3DXVector3& v = ball->m_vVelocity;
            int ballDir = CVectorHelper::DirFromCoordinate(v.x, v.z);
            int toMe = CVectorHelper::DirFromCoordinate(st.vPos.x - b.x, st.vPos.z - b.z);
            int lo = KeeperFrameFlips() ? 2 : 10;
            if (CVectorHelper::DirDiffAbsIn(2, ballDir, toMe) &&
                CVectorHelper::DirDiffAbsIn(1, st.nDirection, ballDir) && st.nBallDir >= lo && st.nBallDir <= lo + 4)
                return checkRush();
        }
        bool normal = !device || device->GetAIType() == AI_TYPE_NORMAL;
        if (!normal && owner) {
            if (CVectorHelper::CalculateShadowPointSideInfo(b, owner->m_Status.vPos, st.vPos) <= 0 && dist < 30000 &&
                IsGKBehindBall())
                return checkRush();
        }
        if (normal) {
            CPlayer* care = GetCareAboutPlayer();
            if (!care) {
                M3DXVector3 next;
                ball->GetFutureFramePos(1, &next);
                if (std::abs(b.z) > 10239 || std::abs(next.z) > 10239) {
                    int lineX = KeeperFrameFlips() ? -CFootBall::GOAL_LINE_X : CFootBall::GOAL_LINE_X;
                    auto mouth = [lineX](const M3DXVector3& at) {
                        int a1 = CVectorHelper::DegreeFromCoordinate(lineX - at.x, -kPostZ - at.z);
                        int a2 = CVectorHelper::DegreeFromCoordinate(lineX - at.x, kPostZ - at.z);
                        return std::abs(CVectorHelper::DegreeDiff(a1, a2));
                    };
                    int now = mouth(b);
                    if (mouth(next) > now || now <= 1900) return noRush();
                }
                if (owner && CVectorHelper::CalculateShadowPointSideInfo(b, owner->m_Status.vPos, st.vPos) > 0)
                    return noRush();
                return checkRush();
            }
            int seen = (st.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK;
            if (!care->IsBlockDoor() && block && owner && CVectorHelper::DegreeDiffAbsIn(1999, from, seen) &&
                CVectorHelper::DegreeDiffAbsIn(1999, to, seen) && dist < 30000)
                return checkRush();
        }
        return noRush();
    }
    // A cross coming down near him.
    int left = ball->GetTargetPointFrame() - ball->m_nCurFrame;
    if (left >= 0 && left <= 6 && b.y < 5000 && dist < 30000) return checkRush();
    return noRush();
}

namespace {

// What the keeper's position is worked out from, in the keeper frame (the names of the legend below).
struct KeeperView {
    CPlayer& gk;
    CFootBall* ball;
    CPlayer* owner;
    M3DXVector3 K, R, Rv, D;
    int destFrame;
    // The ball's flight at sample i, clamped to the samples there are; R without a flight.
    M3DXVector3 Sample(int i) const {
        i = Clamp(i, 0, std::max(ball->m_nFrameCount - 1, 0));
        return ball->m_nFrameCount > 0 ? gk.ToKeeperFrame(ball->m_FramePos[i]) : R;
    }
};

// The flight a defending keeper reads: where it starts, the current sample, the target T0 and its
// sample, and his shadow point S on the ball's line.
struct KeeperFlight {
    M3DXVector3 start, T0, S;
    int cur, targetFrame;
};

// Step 2: how far in front of the home line he stands.
int FrontDistance(const KeeperView& v, int ab, int ac, bool defending) {
    const M3DXVector3& D = v.D;
    int c = 0;
    if (D.x < -12000) {
        c = 0x5400;
    } else if (defending) {
        if (v.gk.IsGKDef1On1() && D.x > 0x16800) {
            int off = 0xC000 - std::abs(CVectorHelper::DegreeDiff(ab, 0xC000));
            c = (std::abs(CVectorHelper::DegreeDiff(ac, off)) * 168 / (0xC000 - ac)) * 128;
        }
    } else {
        c = D.x >= 12000 ? 0x1400 : (84 - ((D.x + 12000) * 64) / 24000) * 256;
    }
    if (D.y > 2000 && D.x > 12000) c = 0;
    return c;
}

// Step 4, a shot or a pass into the mouth: where it comes down on its shadow line.
M3DXVector3 ShotPosition(const KeeperView& v, const KeeperFlight& f, M3DXVector3 result) {
    CFootBall* ball = v.ball;
    const M3DXVector3 &D = v.D, &R = v.R;
    M3DXVector3 sp = v.gk.ToKeeperFrame(f.S);
    int t = ball->GetBallFrameByPositionShadow(sp.x, sp.z);
    M3DXVector3 S2 = Ground(D);
    int stop = std::min(v.destFrame + 1, ball->m_nFrameCount - 1);
    for (int i = std::max(t, 0); i <= stop; ++i) {
        M3DXVector3 at = v.Sample(i);
        if (at.y <= 2000) {
            S2 = Ground(at);
            break;
        }
    }
    if (S2.x > kHomeX) S2 = M3DXVector3(kHomeX, 0, D.z);
    if (CVectorHelper::IsPointBetweenTwoPoints(Ground(R), f.start, S2)) {
        M3DXVector3 s2p = v.gk.ToKeeperFrame(S2);
        int s2 = ball->GetBallFrameByPositionShadow(s2p.x, s2p.z);
        if (s2 > v.destFrame || s2 < f.cur) s2 = v.destFrame - 1;
        M3DXVector3 at = v.Sample(s2);
        if (at.y < 5000) result = at;
    } else {
        result = Ground(D);
    }
    if (f.cur <= 4 && std::abs(result.z) > kEarlyFlightZ) {
        result.z = Clamp(result.z, -kEarlyFlightZ, kEarlyFlightZ);
        result.x = v.K.x;
    }
    return result;
}

// Step 4, a cross: the home line, and out to the ball when it comes down near him (the come-out flag).
M3DXVector3 CrossPosition(const KeeperView& v, const KeeperFlight& f, M3DXVector3 result) {
    const M3DXVector3 &K = v.K, &R = v.R, &Rv = v.Rv;
    const int cur = f.cur, targetFrame = f.targetFrame;
    result.x = kHomeX;
    M3DXVector3 T = v.Sample(targetFrame - 2);
    T.x = f.T0.x > 0 ? std::abs(T.x) : f.T0.x < 0 ? -std::abs(T.x) : T.x;
    const int s = f.start.z > 0 ? 1 : -1;
    if (cur < targetFrame - 6) {
        if (s * T.z > 22784)
            result.z = kNearPostZ * s;
        else
            result.z = s > 0 ? std::max(T.z, -3620) : std::min(T.z, 3620);
    } else {
        int w = R.z;
        if (s < 0) {
            int z = w < -22784 ? -kNearPostZ
                    : w < 0    ? kNearPostZ - std::abs(((w + 22784) >> 8) * 56 / 89) * 256
                               : w >> 1;
            result.z = std::max(z, K.z);
        } else {
            int z = w > 22784 ? kNearPostZ : w > 0 ? std::abs(((22784 - w) >> 8) * 56 / 89) * 256 - kNearPostZ : w >> 1;
            result.z = std::min(z, K.z);
        }
    }
    if (T.y <= 5000) {
        int E = Len(result - T);
        bool wholeMouth = s > 0 ? f.T0.z >= kPostZ && T.z <= -kPostZ : f.T0.z <= -kPostZ && T.z >= kPostZ;
        if (E < 14000 && cur < targetFrame - 6) {
            if (!wholeMouth) {
                v.gk.m_bComeOutForCross = 1;
                result = T;
            }
        } else if (E < 14000 && cur < targetFrame) {
            if (T.y >= 4000 && (K - R).Dot(Rv) < 0) {
                result = v.Sample(std::min(cur + 4, targetFrame));
                result.x = std::abs(result.x);
            }
        } else if (Len(K - R) <= 4000 && (K - R).Dot(Rv) >= 0) {
            result = R;
        }
    }
    if (!v.gk.m_bComeOutForCross) {
        result.x = kHomeX;
        result.z = Clamp(result.z, -kNearPostZ, kNearPostZ);
    }
    return result;
}

// Step 4: defending, by the ball's kind; result is what steps 1 to 3 found.
M3DXVector3 DefendingPosition(const KeeperView& v, bool inArea, M3DXVector3 result) {
    CFootBall* ball = v.ball;
    const M3DXVector3 &D = v.D, &R = v.R;
    KeeperFlight f;
    f.start = Ground(v.Sample(0));
    f.cur = ball->m_nCurFrame;
    M3DXVector3 targetPitch;
    f.targetFrame = ball->GetTargetPointFrame();
    ball->GetBallTargetPosition(&targetPitch, nullptr);
    f.T0 = v.gk.ToKeeperFrame(targetPitch);
    const int kind = ball->m_nState;
    CVectorHelper::CalculateShadowPoint(f.S, f.start, Ground(kind == FOOTBALL_CROSS ? f.T0 : D), Ground(v.K));
    f.S = Ground(f.S);
    if (kind == FOOTBALL_SHOOT || (kind == FOOTBALL_PASS && std::abs(D.z) <= 15039)) return ShotPosition(v, f, result);
    if (kind == FOOTBALL_LOBSHOOT || (kind == FOOTBALL_LONGPASS && D.x >= 120064 && std::abs(D.z) < 22784)) {
        // A lob or a deep long pass: its stop or its target.
        if (v.destFrame < f.targetFrame)
            result = D;
        else if (f.cur <= f.targetFrame)
            result = f.T0;
        else
            result = CVectorHelper::IsPointBetweenTwoPoints(f.S, Ground(R), Ground(D)) ? f.S : D;
        if (f.cur <= 4) result.z = Clamp(result.z, -kEarlyFlightZ, kEarlyFlightZ);
        return result;
    }
    if (kind == FOOTBALL_CROSS) return CrossPosition(v, f, result);
    if ((kind == FOOTBALL_DRIBBLE || ((kind == FOOTBALL_REFLECT || kind == FOOTBALL_STILL) && v.owner))) {
        // A ball carried wide in his area: the post.
        if (inArea && R.x > 120064 && std::abs(R.z) > kWideDribbleZ)
            result = M3DXVector3(kHomeX, result.y, R.z > 0 ? kWideDribbleZ : -kWideDribbleZ);
    } else if (kind == FOOTBALL_STILL && !v.owner) {
        // A still ball: onto it when one on one and nearest.
        const CPlayer& gk = v.gk;
        bool nearer = false;
        for (int i = 0; gk.m_pOpTeam && i < CTeam::PLAYER_COUNT && !nearer; ++i) {
            const CPlayer* o = gk.m_pOpTeam->GetPlayer(i);
            nearer = CTeam::IsAvailable(*o) && o->m_Status.nBallDist < gk.m_Status.nBallDist;
        }
        if (inArea && gk.m_bKeeperOneOnOne && !nearer) result.x = R.x, result.z = R.z;
    }
    return result;
}

}  // namespace

// Where the keeper stands, worked out in the keeper frame (his goal line at +x) and turned back. The
// names: K the keeper; R the ball and Rv its velocity (with an owner, R is where it goes and Rv is
// zero); D where the ball goes; P the pivot behind the line (nearer while the ball is in his area);
// ab the angle from P to R, ac from P to the goal area's corner, L the distance from P to R; c how
// far in front of the home line he comes; S (defending) his shadow point on the ball's line, T0 its
// target, T its sample two frames before the target. The steps:
//   1. outside open play, the home spot;
//   2. c from the situation: far when the ball goes into the other half, by the angle when one on
//      one in his end, by D's depth when his side attacks, none for a high ball into his half;
//   3. on the line from P towards the ball, c in front of the home line (a shot keeps his depth);
//      outside the corner's angle, the home line near the post; a ball behind him, the line level
//      with D; within the near posts unless he blocks the goal;
//   4. defending, once he blocks the goal or the ball has flown four frames, by its kind: a shot or
//      a pass into the mouth, where it comes down on its shadow line; a lob or a deep long pass, its
//      stop or its target; a cross, the home line and out to the ball when it comes down near him
//      (the come-out flag); a ball carried wide in his area, the post; a still ball, onto it when
//      one on one and nearest;
//   5. never behind the home line, and with the ball short of his box never beyond c.
M3DXVector3 CPlayer::GetGKNeedPosition() {
    _TeamShareStatus* ss = m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    m_bComeOutForCross = 0;
    if (!ball || !m_pMyTeam) return m_Status.vPos;
    _PlayerStatus& st = m_Status;
    CVectorHelper vh;
    CPlayer* owner = ss->pBallOwner;
    M3DXVector3 destPitch;
    int destFrame = 0;
    ball->GetBallCurrentDest(&destPitch, &destFrame);
    KeeperView v{*this,
                 ball,
                 owner,
                 ToKeeperFrame(st.vPos),
                 ToKeeperFrame(ball->m_vPos),
                 ToKeeperFrame(ball->m_vVelocity),
                 ToKeeperFrame(destPitch),
                 destFrame};
    if (owner) v.R = v.D, v.Rv = M3DXVector3();
    const M3DXVector3 &K = v.K, &R = v.R, &D = v.D;
    M3DXVector3 result = K;
    int c = 0;

    if (ss->nMatchState != MATCH_STATE_PLAY) {
        result = M3DXVector3(kHomeX, 0, 0);
    } else {
        const bool inArea = IsPointInOwnArea(ball->m_vPos);
        const M3DXVector3 P(inArea ? kPivotX - kPivotInArea : kPivotX, 0, 0);
        const int ac = CVectorHelper::DegreeFromCoordinate(-kCornerAhead, kCornerSide);
        const int ab = CVectorHelper::DegreeFromCoordinate(R.x - P.x, R.z - P.z);
        const int L = Len(R - P);
        const bool defending = m_pMyTeam->m_nAttackFlag == -1;
        c = FrontDistance(v, ab, ac, defending);

        const int kind = ball->m_nState;
        int x = kind == FOOTBALL_SHOOT || kind == FOOTBALL_LOBSHOOT ? K.x : kHomeX - c;
        // On the pivot's line toward the ball; a ball level with the pivot (beyond the end boards)
        // gives no line, so he keeps to the home line then.
        int depth = (R.x - P.x) >> 8;
        bool between = ac < ab && ab < 0x17FFF - ac;
        if ((between || D.x <= 6360) && depth != 0) {
            int64_t h = int64_t((x - P.x) >> 8) * L / depth;
            result = P + vh.Vec3FromDegreeAndLen(static_cast<int>(std::llabs(h)), ab);
        } else {
            result.x = kHomeX;
            if (std::abs(D.z) > kNearPostZ) result.z = R.z > 0 ? kNearPostZ : -kNearPostZ;
            c = 0;
        }
        // A ball behind him: back to the line, level with where it goes.
        if (!IsGKBehindBall()) result = M3DXVector3(kHomeX, 0, D.z);
        const bool block = IsBlockDoor();
        if (!block) result.z = Clamp(result.z, -kNearPostZ, kNearPostZ);

        if (defending && (block || ball->m_nCurFrame > 4)) result = DefendingPosition(v, inArea, result);
    }
    if (result.x > kHomeX) result.x = kHomeX;
    if (R.x < CFootBall::FORBIDDEN_X_NEAR && result.x < kHomeX - c) result.x = kHomeX - c;
    result.y = 0;
    return ToKeeperFrame(result);
}
