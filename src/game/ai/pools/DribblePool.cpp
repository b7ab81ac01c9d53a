#include "game/ai/pools/DribblePool.h"
#include <algorithm>
#include <cstdlib>
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"
#include "system/TouchScreen.h"

int CDribblePool::nDecisionDelayFrames = 0;
int CDribblePool::nDribbleDirChangeDelayFrames = 0;

namespace {

const int kGoalX = CFootBall::GOAL_LINE_X;
const int kPostZ = 10240;

int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(b.x - a.x, b.z - a.z); }
int AngleTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DegreeFromCoordinate(to.x - from.x, to.z - from.z);
}
int DirTo(const M3DXVector3& from, const M3DXVector3& to) {
    return CVectorHelper::DirFromCoordinate(to.x - from.x, to.z - from.z);
}
// The angle from the ball to a player, from his own values.
int AngleFromBall(const CPlayer* p) { return (p->m_Status.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & 0xFFFF; }
int DirFromBall(const CPlayer* p) { return CVectorHelper::DirFromDegree(AngleFromBall(p)); }
// His eighth base ability as his record holds it (the passing bonus).
int Eighth(const CPlayer* p) { return p->m_pDataBase ? p->m_pDataBase->m_nAbilities[7] : 0; }
bool Skill(const CPlayer* p, int k) { return p->m_pDataBase && p->m_pDataBase->m_nSkills[k - 1] != 0; }
bool Available(const CPlayer* p) { return p && CTeam::IsAvailable(*p); }

}  // namespace

// ---- membership ----

void CDribblePool::InitializePool(CTeam* team) {
    m_pTeam = team;
    SetCapacity(1);
    m_nWaitCounter = 0;
    m_nUpdateMark = 0;
    m_nSpecialDribbleAge = -1;
    m_nLongPassCoolDown = -1;
    Clean();
}

int CDribblePool::Add(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p || p->IsHumanControlled()) return 0;
    if (CPlayer* member = GetMember(0)) {
        if (member == p) return 0;
        Remove(member->m_nPosIndex);
    }
    if (CAIPool* old = p->m_Status.pAIPool) old->Remove(slot);
    m_pMembers[0] = p;
    m_nCount = 1;
    p->m_Status.pAIPool = this;
    m_vDribbleTarget = p->m_Status.vPos;
    m_bSprint = 0;
    m_bActionTaken = 0;
    m_nSpecialDribbleCode = -1;
    m_nDribbleMode = DRIBBLE_STRAIGHT;
    m_nWaitCounter = 0;
    m_nLastDecisionKind = CPU_DECISION_NONE;
    nDecisionDelayFrames = 0;
    nDribbleDirChangeDelayFrames = 0;
    return 1;
}

int CDribblePool::Remove(int slot) {
    m_bActionTaken = 0;
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (m_nCount == 0 || !p || m_pMembers[0] != p) return -1;
    if (p->m_Status.pAIPool == this) p->m_Status.pAIPool = nullptr;
    m_pMembers[0] = nullptr;
    m_nCount = 0;
    return 0;
}

// ---- what the steps share ----

_TeamShareStatus* CDribblePool::Share() const { return m_pTeam ? m_pTeam->m_pShareStatus : nullptr; }
CFootBall* CDribblePool::Ball() const { return Share() ? Share()->pFootBall : nullptr; }
CPlayer* CDribblePool::Owner() const { return Share() ? Share()->pBallOwner : nullptr; }
CTeam* CDribblePool::OpTeam() const { return m_pTeam ? m_pTeam->m_pOpTeam : nullptr; }
bool CDribblePool::InOwnHalf(const CPlayer* p) const { return m_pTeam->IsPlayerInDefenceSide(p); }
int CDribblePool::AttackDir() const { return m_pTeam->m_nAttackDirection > 0 ? 4 : 12; }

bool CDribblePool::InKickOffStart() const {
    const _TeamShareStatus* s = Share();
    return s && (s->nPrevMatchState == MATCH_STATE_KICKOFF_GOAL || s->nPrevMatchState == MATCH_STATE_KICKOFF) &&
           s->nMatchStateUpdates < KICK_OFF_UPDATES;
}

bool CDribblePool::SectorHolds(const CPlayer* owner, int centre, int half, int max) const {
    return m_pTeam->GetBlockPlayerInSectorByDis(centre, half, max, nullptr, false, owner->m_Status.vPos) >= 0;
}

M3DXVector3 CDribblePool::CrossAim(int startX, int z, int dist) const {
    int sign = m_pTeam->m_nAttackDirection > 0 ? 1 : -1;
    int x = startX + sign * ((dist / 256) * 26000 / 672 + 4000);
    // Never short of the box's edge, never behind the goal line.
    if (std::abs(x) < 102160) x = (x < 0 || (x == 0 && sign < 0)) ? -102160 : 102160;
    x = std::max(-132668, std::min(132668, x));
    return M3DXVector3(x, std::max(45, dist / 1408), z);
}

// ---- one update ----

void CDribblePool::Update() {
    CPlayer* me = GetMember(0);
    if (!me) {
        m_nLongPassCoolDown = -1;
        return;
    }
    if (Owner() != me) {
        Remove(me->m_nPosIndex);
        return;
    }
    if (m_bActionTaken) {
        if (m_nWaitCounter++ > REST_UPDATES) m_bActionTaken = 0;
        return;
    }
    ++m_nWaitCounter;
    UpdateAttackDirection();
    M3DXVector3 ballAt = Ball()->m_vPos;
    ballAt.y = 0;

    int r = 0;
    const int shot = CheckShoot();
    if (shot) r = DoDecision();
    // A shot that waits for the ball at his feet: he goes on to it instead of standing where he is.
    // Without one he plays on, or an owner in the box out of range would never pass nor go nearer.
    if (shot && r == 0 && me->IsInForbiddenZone(0) && std::abs(m_nShootHigh - m_nShootLow) > 1800) {
        m_vDribbleTarget = ballAt;
        FollowDribbleTarget();
        return;
    }
    if (r != 0 || nDecisionDelayFrames != 0) {
        // Below zero it keeps counting down: only a new owner sets it back to 0.
        --nDecisionDelayFrames;
        if (r != 0 && m_CurDecision.nKind != CPU_DECISION_DRIBBLE) return;
    } else {
        if (CheckPosition()) r = DoDecision();
        if (r != 0) {
            int difficulty = GetDifficult();
            if (difficulty == 0 || difficulty == 1) nDecisionDelayFrames = (4 - difficulty) * 20;
            if (m_CurDecision.nKind != CPU_DECISION_DRIBBLE) return;
        } else {
            m_vDribbleTarget = ballAt;
        }
    }

    m_nOpAround = GetOpPlayerAroundMe(me, 0);
    const int x = me->m_Status.vPos.x;
    if ((x / 256 > 228 || x / 256 < -228) && InOwnHalf(me) && m_nOpAround >= 2) {
        // Pinned in his own end: clear the ball, whatever the delay says.
        nDecisionDelayFrames = 0;
        nDribbleDirChangeDelayFrames = 0;
        M3DXVector3 point;
        if (CheckOutOfTrouble(me, point)) {
            m_bActionTaken = me->TestActionAvailable(1, 100, nullptr, &point, 0);
            if (m_bActionTaken) return;
        }
        DoDribble();
        return;
    }
    if (r == 0) DoDribble();
}

int CDribblePool::DoDecision() {
    _CPUDecision& d = m_CurDecision;
    if (d.nScore < 1) return 0;
    CPlayer* me = GetMember(0);
    M3DXVector3 point = d.vPoint;
    const int kind = d.nKind;
    // At difficulty 0 half the passes are let go and the owner keeps the ball instead.
    auto declined = [this]() { return GetDifficult() == 0 && MathKV::Random(10000) > 5000; };
    switch (kind) {
        case CPU_DECISION_SHORT_PASS:
        case CPU_DECISION_THROUGH_PASS:
        case CPU_DECISION_LONG_PASS:
            if (declined()) {
                m_bActionTaken = 0;
                break;
            }
            if (kind == CPU_DECISION_SHORT_PASS) {
                M3DXVector3 at = d.pTarget ? d.pTarget->m_Status.vPos : point;
                m_bActionTaken = me->TestActionAvailable(2, 100, d.pTarget, &at, 0);
            } else if (kind == CPU_DECISION_THROUGH_PASS) {
                m_bActionTaken = me->TestActionAvailable(0x8002, 100, d.pTarget, &point, 0);
            } else {
                m_bActionTaken = me->TestActionAvailable(1, 100, d.pTarget, &point, 0);
                if (m_bActionTaken) m_nLongPassCoolDown = 0;
            }
            break;
        case CPU_DECISION_CROSS: {
            int power = point.y;
            point.y = 0;
            m_bActionTaken = me->TestActionAvailable(0xC001, power, d.pTarget, &point, 0);
            break;
        }
        case CPU_DECISION_SHOT: {
            // Along one edge of the window, kept within an arc ahead.
            int h;
            if (m_pTeam->m_nAttackDirection > 0)
                h = std::max(2800, std::min(29000, point.y > 0x4000 ? point.y : point.x));
            else
                h = std::max(29000, std::min(60000, point.y > 0xC000 ? point.y : point.x));
            CVectorHelper vh;
            M3DXVector3 dest = vh.Vec3FromDegreeAndLen(4096, h);
            me->CovertShootDirToDest(&dest);
            m_bActionTaken = me->TestActionAvailable(4, point.z, nullptr, &dest, 0);
            break;
        }
        default: DoDribble(); break;
    }
    if (kind >= CPU_DECISION_SHORT_PASS && kind <= CPU_DECISION_CROSS && kind != CPU_DECISION_LONG_PASS_IMPOSSIBLE) {
        if (m_bActionTaken) {
            m_nUpdateMark = Share()->nMatchStateUpdates;
            m_nWaitCounter = 0;
        } else {
            DoDribble();
        }
    }
    m_nLastDecisionKind = static_cast<uint8_t>(kind);
    if (m_bActionTaken) {
        if (kind != CPU_DECISION_DRIBBLE) nDribbleDirChangeDelayFrames = 0;
        return m_bActionTaken;
    }
    d = _CPUDecision();
    d.nKind = CPU_DECISION_DRIBBLE;
    return 0;
}

// ---- the shot ----

int CDribblePool::CheckShoot() {
    CPlayer* me = GetMember(0);
    if (InOwnHalf(me)) return 0;
    _CPUDecision options[CTeam::PLAYER_COUNT];
    int best = -1, bestScore = 0;
    for (int j = 0; j < CTeam::PLAYER_COUNT; ++j) {
        CPlayer* p = m_pTeam->GetPlayer(j);
        if (!Available(p)) continue;
        if (p == me)
            CheckShootAngle(me, &m_nShootLow, &m_nShootHigh);
        else if (!p->IsInForbiddenZone(0))
            continue;
        options[j] = GetShootScore(p);
        if (options[j].nScore > bestScore) {
            bestScore = options[j].nScore;
            best = j;
        }
    }
    if (best < 0) return 0;
    int low = m_nShootLow, high = m_nShootHigh;
    CPlayer* bestPlayer = m_pTeam->GetPlayer(best);
    if (bestPlayer != me) CheckShootAngle(bestPlayer, &low, &high);
    int mine = m_nShootHigh - m_nShootLow;
    // A narrow window of his own gives way to a team-mate's clearly wider one.
    if (mine <= 1800 && (high - low) * 2 / 3 >= mine)
        m_CurDecision = options[best];
    else
        m_CurDecision = options[me->m_nPosIndex];
    return 1;
}

_CPUDecision CDribblePool::GetShootScore(CPlayer* player) {
    _CPUDecision none;
    CPlayer* me = GetMember(0);
    const M3DXVector3& ball = Ball()->m_vPos;
    const CPlayer* keeper = OpTeam()->GetPlayer(0);
    const bool keeperOn = Available(keeper);
    const int keeperToBall = keeperOn ? keeper->m_Status.nBallDist : 0x7FFFFFFF;
    const int goalX = m_pTeam->ConvertPos(kGoalX);
    const bool striker = Skill(player, 2);
    const M3DXVector3& at = player->m_Status.vPos;
    if (striker) {
        if (std::abs(ball.z) > 22784 || GetDifficult() < 2) return none;
    } else if (CVectorHelper::Distance(goalX - at.x, at.z) / 256 > 128 && keeperToBall > 32000) {
        return none;
    }
    if (player == me && !striker && GetOpPlayerAroundMe(me, 0) < 4 && keeperToBall > 24576 && keeperOn &&
        std::abs(at.x) < std::abs(keeper->m_Status.vPos.x))
        return none;
    if (std::abs(at.x) / 256 < 262) return none;

    int low = 0, high = 0;
    if (player == me) {
        low = m_nShootLow, high = m_nShootHigh;
    } else {
        CheckShootAngle(player, &low, &high);
    }
    int w = (low != 0 || high != 0) ? (high - low) / 1200 : 0;
    if (w > 0 && keeperToBall < 32000) w += 2;

    if (player == me) {
        if (w <= 0) return none;
        // Power by the length of the shot along the window's middle to the goal line.
        CVectorHelper vh;
        M3DXVector3 along = at + vh.Vec3FromDegreeAndLen(4096, (low + high) / 2);
        int z = CVectorHelper::CalculateIntersectYByLine(at.x, at.z, along.x, along.z, goalX);
        if (z == 0x7FFFFFFF) z = 0;
        int len = CVectorHelper::Distance(goalX - at.x, z - at.z) / 256;
        _CPUDecision shot;
        shot.nKind = CPU_DECISION_SHOT;
        shot.nScore = w * 240;
        shot.vPoint = M3DXVector3(low, high, len <= 60 ? 20 : 20 + (len - 60) / 6);
        return shot;
    }

    if (IsPlayerOffside(player) || w <= 0) return none;
    const int dist = player->m_Status.nBallDist;
    int through = 0, pass = 0, lng = 0;
    M3DXVector3 dest = at;
    _CPUDecision longOption;
    longOption.pTarget = player;
    longOption.vPoint = at;
    if (dist > 10752 && dist < 92160) {
        through = GetThroughPassScore(player, &dest) * 120 / 100;
        pass = GetShortPassScore(player, -1) * 120 / 80;
    }
    if (dist > 71680 && dist < 140800) {
        lng = GetLongPassScore(player, -1) * 120 / 20;
        if (m_pTeam->IsInOpCorner(me)) {
            lng *= 8;
            longOption.nKind = CPU_DECISION_CROSS;
            longOption.vPoint = CrossAim(at.x, at.z, dist);
        } else {
            lng /= 4;
            longOption.nKind = CPU_DECISION_LONG_PASS;
        }
    }
    _CPUDecision out;
    int total = through + pass + lng;
    if (total > 0) {
        int r = MathKV::Random(total);
        if (r < through) {
            out.nKind = CPU_DECISION_THROUGH_PASS, out.nScore = through, out.pTarget = player, out.vPoint = dest;
        } else if (r - through < pass) {
            out.nKind = CPU_DECISION_SHORT_PASS, out.nScore = pass, out.pTarget = player, out.vPoint = at;
        } else {
            out = longOption;
            out.nScore = lng;
        }
    }
    if (!player->IsInForbiddenZone(0)) out.nScore /= 2;
    return out;
}

int CDribblePool::CheckShootAngle(CPlayer* player, int* low, int* high) {
    const M3DXVector3& at = player->m_Status.vPos;
    const int goalX = m_pTeam->ConvertPos(kGoalX);
    int a = CVectorHelper::DegreeFromCoordinate(goalX - at.x, kPostZ - at.z);
    int b = CVectorHelper::DegreeFromCoordinate(goalX - at.x, -kPostZ - at.z);
    int lo = std::min(a, b), hi = std::max(a, b);
    const CPlayer* keeper = OpTeam()->GetPlayer(0);
    if (Available(keeper) && keeper->IsBlockDoor()) {
        int dist = keeper->m_Status.nBallDist;
        int h = dist > 16000 ? 0 : FX_Atan2Idx(1200, dist);
        int k = AngleFromBall(keeper);
        int left = (k - h) - lo, right = hi - (k + h);
        bool takeLeft;
        if (2 * right < left) {
            takeLeft = true;
        } else if (2 * left >= right) {
            int range = hi - lo - 2 * h;
            // His body covers the whole mouth: no gap to draw between.
            if (range < 0) {
                *low = *high = 0;
                return 1;
            }
            takeLeft = left >= MathKV::Random(range);
        } else {
            takeLeft = false;
        }
        if (takeLeft)
            hi = k - h;
        else
            lo = k + h;
        // The side taken is shut too: no window rather than one turned inside out.
        if (hi < lo) lo = hi = 0;
    }
    *low = lo;
    *high = hi;
    return 1;
}

int CDribblePool::GetLongShootScore(CPlayer* player, int low, int high) {
    (void)player;
    const M3DXVector3& ball = Ball()->m_vPos;
    int middle = (low + high) / 2, n = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT && n < 2; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (Available(o) && m_pTeam->IsPlayerInSector(middle, 5461, 12800, o, nullptr, nullptr, false, ball)) ++n;
    }
    return n >= 2 ? (high - low) / 300 * 100 : 0;
}

// ---- keeping the ball ----

int CDribblePool::GetBallOwnerScore(int around) {
    CPlayer* me = GetMember(0);
    if (!me || me->IsGK() || !CheckAvailDribbleDir(nullptr) || me->IsInForbiddenZone(1)) return 0;
    m_nOpAround = around >= 0 ? around : GetOpPlayerAroundMe(me, 0);
    const int reach = me->IsNearForbiddenZone(0) ? 6400 : 12800;
    int e = m_pTeam->GetBlockPlayerInSectorByDis(me->m_Status.nFacing, 5461, reach, nullptr, false, me->m_Status.vPos);
    int b = 0;
    const CPlayer* threat = nullptr;
    if (e > 0) {
        threat = OpTeam()->GetPlayer(e);
    } else {
        int dir = 0, found = 0;
        int closest = GetCloseOpPlayer(&dir, &found);
        const int x = me->m_Status.vPos.x;
        if (found >= 4 && x >= -53504 && x <= 53759) threat = OpTeam()->GetPlayer(closest);
    }
    if (threat) {
        int d = threat->m_Status.nBallDist;
        b = d < 10240 ? -2 : d < 20480 ? -1 : 0;
    }
    const bool ownHalf = InOwnHalf(me);
    int n = ownHalf ? b - 1 : b + (m_pTeam->IsPlayerInAttackArea(me) ? 0 : 1);
    if (me->IsInForbiddenZone(0)) n += 2;
    if (m_nOpAround > 1) {
        if (ownHalf) return 0;
        if (e > 0) n -= 1;
    }
    if (m_nOpAround > 3) n -= Skill(me, 5) ? 1 : 2;
    if (n >= 32 || n < -4) return 0;
    return n >= 0 ? static_cast<int>(40u << n) : 40 >> -n;
}

int CDribblePool::GetOpPlayerAroundMe(CPlayer* player, int radius) {
    CTeam* op = OpTeam();
    if (!player || !op) return 0;
    radius = std::max(radius, 1);
    const int cx = op->PosToGrid(player->m_Status.vPos.x), cz = op->PosToGrid(player->m_Status.vPos.z);
    int n = 0;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = op->GetPlayer(i);
        if (!Available(o)) continue;
        int dx = std::abs(o->m_Status.nGridX - cx), dz = std::abs(o->m_Status.nGridZ - cz);
        if (dx <= radius && dz <= radius)
            n += 2;
        else if (dx <= 2 * radius && dz <= 2 * radius)
            n += 1;
    }
    return n;
}

int CDribblePool::IsPlayerOffside(CPlayer* player) {
    int beyond = m_pTeam->ConvertPos(player->m_Status.vPos.x) - m_pTeam->ConvertPos(m_pTeam->m_nOffsideLine);
    if (beyond <= 0) return 0;
    // Only just beyond: he may come back in time, so he is not always left out.
    return beyond > 8000 || MathKV::Random(100) > 15 ? 1 : 0;
}

// ---- pass scores ----

int CDribblePool::GetShortPassScore(CPlayer* player, int around) {
    CPlayer* owner = Owner();
    if (!owner || !player || player == owner) return 0;
    const int dist = player->m_Status.nBallDist;
    if (dist < 10752 || dist > 61440 || IsPlayerOffside(player)) return 0;
    const int ownerAround = around >= 0 ? around : GetOpPlayerAroundMe(owner, 0);
    m_nOpAround = ownerAround;
    const int c = GetOpPlayerAroundMe(player, 0);
    const bool inPlay = Share()->nMatchState == MATCH_STATE_PLAY;
    if (inPlay && InOwnHalf(player) && c > ownerAround) return 0;
    const int detail = CTeamManager::GetPlayerDetailPos(player->m_nPosIndex, m_pTeam->GetFormation());
    if ((detail & (8 | 0x4000)) && c >= 1) return 0;
    if ((detail & 64) && c > 4) return 0;

    const int lane = std::max(18752, std::min(92160, dist + 12800));
    int t = 5;
    bool hero = false;
    CDevice* device = m_pTeam->m_pDevice;
    if (device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_PLAYS && inPlay && owner->TeamHasHumanInput() &&
        player->m_nPosIndex == device->m_NewMatchInfo.nHeroCurrentSlot && dist < 92160) {
        CTouchScreen* touch = device->m_pGame ? device->m_pGame->GetTouchScreen() : nullptr;
        if (touch && touch->IsButtonEnable(CTouchScreen::TOUCH_REST) && player->IsHumanControlled() &&
            player->m_nControl == PLAYER_CONTROL_HUMAN)
            return 80000;
        t = 50;
        hero = true;
    }
    const bool inBox = player->IsInForbiddenZone(0);
    if (player->m_Status.nGridX < owner->m_Status.nGridX - 1 && !m_pTeam->IsPlayerInAttackArea(player)) {
        if (m_nDribbleMode != DRIBBLE_FREE) return 0;
        t = 3;
    }
    const int a = AngleFromBall(player);
    int blocker = m_pTeam->GetBlockPlayerInSector(a, 3640, lane, 3640, true, Ball()->m_vPos);
    if (blocker > 0) {
        int diff = std::abs(CVectorHelper::DegreeDiff(AngleFromBall(OpTeam()->GetPlayer(blocker)), a));
        if (diff < 1820) return 0;
        if (!inBox) t = diff / 1820;
    }
    const int dir = CVectorHelper::DirFromDegree(a);
    if (!hero && !inBox && !CVectorHelper::DirDiffAbsIn(Eighth(owner) > 80 ? 6 : 5, dir, owner->m_Status.nDirection))
        return 0;
    const int bonus = Eighth(owner) > 80 ? (Eighth(owner) - 80) * 4 : 0;
    int n = dist > 92160 ? t - 2 : dist > 32768 ? t - 1 : t;
    if (player->m_Status.nGridX < owner->m_Status.nGridX && c > ownerAround && !inBox) {
        // Back to a marked team-mate: only straight back along a touchline is worth it.
        bool alongLine = CVectorHelper::DirDiffAbsIn(1, dir, 8) || CVectorHelper::DirDiffAbsIn(1, dir, 0);
        if (!CVectorHelper::DirDiffAbsIn(1, dir, owner->m_Status.nDirection) || !alongLine) return 100;
        n /= 2;
    }
    if ((ownerAround >= 2 && !hero && !inBox) || inBox) n += 2;
    if (!inBox && std::abs(owner->m_Status.vPos.x) > 84160 && std::abs(owner->m_Status.vPos.z) > 22784) n -= 2;
    return bonus + std::max(n, 0) * 80 + 100;
}

int CDribblePool::GetThroughPassScore(CPlayer* player, M3DXVector3* destination) {
    CPlayer* owner = Owner();
    if (GetDifficult() == 0 || !owner || !player || player == owner || IsPlayerOffside(player) || player->IsGK() ||
        player->m_Status.nState == PLAYER_STATE_TURNON)
        return 0;
    // Before the box, a team-mate far across the pitch gets no ball behind the line; on the line
    // itself there is no room left to run onto one.
    const int column = player->m_Status.nGridX, row = player->m_Status.nGridZ;
    if (column < 11 && std::abs(row - owner->m_Status.nGridZ) > 3) return 0;
    if (column >= 14) return 0;

    m_nOpAround = GetOpPlayerAroundMe(owner, 0);
    const int c = GetOpPlayerAroundMe(player, 0);
    const bool attackArea = m_pTeam->IsPlayerInAttackArea(player);
    const M3DXVector3& at = player->m_Status.vPos;
    const M3DXVector3& from = owner->m_Status.vPos;
    const int dist = player->m_Status.nBallDist;
    if (attackArea && !player->IsNearForbiddenZone(0) && c > 3) return 0;
    if (dist > 43008) return 0;
    if (m_pTeam->ConvertPos(at.x) < m_pTeam->ConvertPos(from.x) - 8192) return 0;
    if (!attackArea && std::abs(at.z - from.z) > 58432) return 0;

    M3DXVector3 dest = at;
    owner->GetThroughPassDestination(player, owner, 100, &dest, 0);
    if (destination) *destination = dest;
    const int vx = dest.x - from.x, vz = dest.z - from.z;
    const bool visionary = Skill(owner, 4);
    if (!visionary &&
        !CVectorHelper::DirDiffAbsIn(4, CVectorHelper::DirFromCoordinate(vx, vz), owner->m_Status.nBallDir))
        return 0;
    const int dir = DirFromBall(player);
    if (!CVectorHelper::DirDiffAbsIn(visionary ? 6 : 5, dir, owner->m_Status.nDirection)) return 0;
    int t = CVectorHelper::Distance(vx, vz) > 32768 ? 4 : 5;
    if (!visionary) {
        if (c > 4) return 0;
        if (c >= 2) t /= 2;
    }
    const int bonus = Eighth(owner) > 80 ? (Eighth(owner) - 80) * 4 : 0;
    if (InOwnHalf(player)) {
        if (std::abs(at.z) <= 50431 || c >= 2) return 0;
        t -= 1;
    } else {
        const M3DXVector3& ball = Ball()->m_vPos;
        M3DXVector3 ahead(at.x + (m_pTeam->m_nAttackDirection > 0 ? 12000 : -12000), 0, at.z);
        int blocker = m_pTeam->GetBlockPlayerInSector(AngleTo(ball, ahead), 7281, Dist(ball, ahead), 3640, false, ball);
        if (blocker <= 0) t += player->IsNearForbiddenZone(0) && dist < 24576 ? 5 : 2;
    }
    if (m_nOpAround > 1 && attackArea) t += 2;
    return bonus + std::max(t, 0) * 100;
}

int CDribblePool::GetLongPassScore(CPlayer* player, int around) {
    CPlayer* owner = Owner();
    if (!player || player == owner || !owner || IsPlayerOffside(player) || player->IsGK()) return 0;
    const bool playerAttackArea = m_pTeam->IsPlayerInAttackArea(player);
    int count = around >= 0 ? around : GetOpPlayerAroundMe(player, playerAttackArea ? 0 : 2);
    m_nOpAround = count;
    const bool corner = m_pTeam->IsInOpCorner(owner);
    const bool nearBox = player->IsNearForbiddenZone(0);
    if (!corner) {
        if ((!nearBox && count > 0) || m_nLongPassCoolDown != -1) return 0;
        if (m_pTeam->IsPlayerInAttackArea(owner)) return 0;
        if (Share()->nMatchState == MATCH_STATE_PLAY && (count < GetOpPlayerAroundMe(player, 0) || around > 2))
            return 0;
        if (!CVectorHelper::DirDiffAbsIn(Eighth(owner) > 80 ? 4 : 3, DirFromBall(player), owner->m_Status.nDirection))
            return 0;
    } else if (!nearBox) {
        return 0;
    }
    const int l = player->m_Status.nGridX, m = owner->m_Status.nGridX;
    if (!corner && l < m - 1) return 0;
    if (!InOwnHalf(player)) count += 1;
    const bool inBox = player->IsInForbiddenZone(0);
    int off = inBox ? 4 : 2, o = 0, s = 20;
    if (corner) {
        const int dist = player->m_Status.nBallDist;
        if (dist > 107520 || dist < 28672) s = 10;
        if (l - m <= -4) return 0;
        if (l - m == -3)
            off = inBox ? 8 : 6;
        else
            off += 6;
        o = s * 5;
    }
    if (Eighth(owner) > 80) o = (Eighth(owner) - 80) * 4;
    return off < count ? o : o + s * (off - count + 1);
}

// ---- the positional choice ----

int CDribblePool::CheckPosition() {
    m_CurDecision = _CPUDecision();
    if (m_nLongPassCoolDown != -1 && ++m_nLongPassCoolDown > LONG_PASS_COOL_DOWN) m_nLongPassCoolDown = -1;
    const _TeamShareStatus* share = Share();
    const int updates = share->nMatchStateUpdates;
    if (updates <= 50) m_nUpdateMark = -DECISION_GAP;
    if (m_nUpdateMark < updates && updates - m_nUpdateMark < DECISION_GAP) return 0;

    CPlayer* me = GetMember(0);
    const M3DXVector3& ball = Ball()->m_vPos;
    const bool ownHalf = InOwnHalf(me);
    int defenders = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (Available(o) && OpTeam()->IsPlayerInDefenceSide(o)) ++defenders;
    }
    const bool few = ownHalf && defenders < 5;
    const bool kickOff = InKickOffStart();
    const int ownX = m_pTeam->ConvertPos(me->m_Status.vPos.x);
    const int ballX = m_pTeam->ConvertPos(ball.x);
    const bool ballDeep = ballX >= -136192 && ballX <= -92160 && std::abs(ball.z) < 50432;

    _CPUDecision entries[CTeam::PLAYER_COUNT];
    int minimum = 0;
    for (int j = 0; j < CTeam::PLAYER_COUNT; ++j) {
        CPlayer* p = m_pTeam->GetPlayer(j);
        if (!Available(p)) continue;
        const int around = m_nOpAround = GetOpPlayerAroundMe(p, 0);
        _CPUDecision& e = entries[j];
        if (p == me) {
            e.nKind = CPU_DECISION_DRIBBLE;
            e.nScore = minimum = GetBallOwnerScore(-1);
            const int X = std::abs(me->m_Status.vPos.x) / 256;
            const int facing = m_pTeam->ConvertDir(me->m_Status.nDirection);
            const int middle = m_pTeam->ConvertDir(CVectorHelper::DirFromDegree((m_nShootLow + m_nShootHigh) / 2));
            if (!ownHalf && X >= 264 && X < 360 && facing >= 3 && facing <= 5 && !me->m_Status.bContact &&
                (m_nShootLow != 0 || m_nShootHigh != 0) && middle >= 3 && middle <= 5) {
                int w = GetLongShootScore(me, m_nShootLow, m_nShootHigh);
                if (w >= minimum) {
                    e.nKind = CPU_DECISION_SHOT;
                    e.nScore = w;
                    e.vPoint = M3DXVector3(m_nShootLow, m_nShootHigh, MathKV::Random(60, 78));
                }
            }
            continue;
        }
        if (IsPlayerOffside(p) || (p->IsInForbiddenZone(1) && around > 0)) continue;
        e.pTarget = p;
        e.vPoint = p->m_Status.vPos;
        const int d = p->m_Status.nBallDist;

        _CPUDecision pass;  // the short or through option
        pass.pTarget = p;
        pass.vPoint = p->m_Status.vPos;
        if (d > 10752 && d < 92160) {
            int s = GetShortPassScore(p, around);
            M3DXVector3 dest = p->m_Status.vPos;
            int th = GetThroughPassScore(p, &dest);
            if (th >= s) {
                pass.nKind = CPU_DECISION_THROUGH_PASS, pass.nScore = th, pass.vPoint = dest;
            } else {
                pass.nKind = CPU_DECISION_SHORT_PASS, pass.nScore = s;
            }
            // Straight after the kick-off the ball goes back to a team-mate behind it.
            if (kickOff && CVectorHelper::DirDiffAbsIn(1, m_pTeam->ConvertDir(p->m_Status.nBallDir), 4)) {
                pass.nKind = CPU_DECISION_SHORT_PASS;
                pass.nScore = (pass.nScore + 50) * (d >= 64000 ? 16 : 256);
                pass.vPoint = p->m_Status.vPos;
            }
        }
        _CPUDecision lng;
        lng.pTarget = p;
        lng.vPoint = p->m_Status.vPos;
        bool hasLong = false;
        if (d > 46080 && d < 140800 && j != 0) {
            hasLong = true;
            int L = GetLongPassScore(p, around);
            if (L > 0) {
                lng.nScore = L;
                if (m_pTeam->IsInOpCorner(me)) {
                    lng.nKind = CPU_DECISION_CROSS;
                    lng.vPoint = CrossAim(0, 0, d);
                } else {
                    lng.nKind = CPU_DECISION_LONG_PASS;
                }
            } else {
                lng.nKind = CPU_DECISION_LONG_PASS_IMPOSSIBLE;
            }
        }
        if (hasLong && ballDeep && d > 71680 && (!ownHalf || std::abs(p->m_Status.vPos.x) <= 108031)) {
            int dir = 0, found = 0;
            // Under pressure deep in the own end, a long ball is the way out.
            if (GetCloseOpPlayer(&dir, &found) >= 0) lng.nScore = (lng.nScore + 50) * 32;
        }

        const int total = pass.nScore + lng.nScore;
        if (total == 0) continue;
        if (lng.nScore == 0 || (pass.nScore != 0 && MathKV::Random(total) < pass.nScore))
            e = pass;
        else
            e = lng;

        const bool shortKind = e.nKind == CPU_DECISION_SHORT_PASS || e.nKind == CPU_DECISION_THROUGH_PASS;
        const int px = m_pTeam->ConvertPos(p->m_Status.vPos.x);
        if (ownHalf) {
            if (few) {
                if (px <= ownX) {
                    if (e.nKind == CPU_DECISION_LONG_PASS || e.nKind == CPU_DECISION_LONG_PASS_IMPOSSIBLE) {
                        e.nKind = CPU_DECISION_NONE;
                        e.nScore = 0;
                    } else if (shortKind) {
                        e.nScore /= 4;
                    }
                }
            } else if (px <= ownX - 3840 && shortKind) {
                e.nScore /= 2;
            }
            if (std::abs(me->m_Status.vPos.x) > 108032) e.nScore *= 2;
        } else {
            if (shortKind && px < ownX) {
                e.nScore /= 4;
                if (d > 25600) e.nScore /= 2;
            }
            if (m_pTeam->IsInOpCorner(me)) e.nScore *= 8;
        }
    }
    int chosen = SelectOneDecision(entries, CTeam::PLAYER_COUNT, minimum, 0);
    if (chosen < 0) return 0;
    m_CurDecision = entries[chosen];
    return 1;
}

int CDribblePool::SelectOneDecision(_CPUDecision* list, int count, int minimum, int forced) {
    int total = 0;
    for (int i = 1; i < count; ++i)
        if (list[i].nScore >= minimum) total += list[i].nScore;
    if (total <= 0) return -1;
    int r = MathKV::Random(total);
    for (int i = 1; i < count; ++i) {
        const _CPUDecision& e = list[i];
        if (e.nKind == CPU_DECISION_NONE || e.nScore < minimum) continue;
        if (r < e.nScore) {
            if (forced || i == count - 1) return i;
            return MathKV::Random(e.nScore) > minimum ? i : -1;
        }
        r -= e.nScore;
    }
    return -1;
}

// ---- the dribble ----

void CDribblePool::UpdateAttackDirection() {
    CPlayer* me = GetMember(0);
    int attackers = 0, defenders = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* mine = m_pTeam->GetPlayer(i);
        const CPlayer* theirs = OpTeam()->GetPlayer(i);
        if (Available(mine) && m_pTeam->IsPlayerInAttackArea(mine)) ++attackers;
        if (Available(theirs) && OpTeam()->IsPlayerInDefenceSide(theirs)) ++defenders;
    }
    const bool thin = attackers < defenders - 3;
    int count = 0;
    const int blocker = GetBlockPlayer(me, &count, 0);
    const int X = std::abs(me->m_Status.vPos.x / 256), Z = std::abs(me->m_Status.vPos.z / 256);
    const bool ownHalf = InOwnHalf(me);
    int mode = DRIBBLE_FREE;
    if (blocker >= 0) {
        if (count < 2) mode = DRIBBLE_STRAIGHT;
        if (me->IsNearForbiddenZone(0) && Z <= 196) mode = DRIBBLE_TO_GOAL;
    } else if (ownHalf && X > 264) {
        mode = count >= 1 ? DRIBBLE_FREE : DRIBBLE_STRAIGHT;
    } else if (X <= 263) {
        mode = thin || count > 0 ? DRIBBLE_FREE : DRIBBLE_STRAIGHT;
    } else if (Z <= 196 && m_CurDecision.nKind != CPU_DECISION_NONE && m_CurDecision.nKind != CPU_DECISION_SHOT) {
        mode = DRIBBLE_TO_GOAL;
    } else if (X > 365) {
        mode = DRIBBLE_STRAIGHT;
    }
    const int own = m_pTeam->m_nGoals, theirs = OpTeam()->m_nGoals;
    if (own < theirs && mode == DRIBBLE_FREE) {
        // Behind: straight at them while there is room, and always when time runs out.
        int near = 0;
        if (GetBlockPlayer(me, &near, GetDifficult() == 0 ? 5120 : 12800) < 0) mode = DRIBBLE_STRAIGHT;
        if ((theirs - own >= 2 || Share()->nMatchClock > 840000) && !ownHalf) mode = DRIBBLE_STRAIGHT;
    }
    const int flight = Ball()->m_nState;
    if (flight == FOOTBALL_THROUGHPASS || flight == FOOTBALL_LONGPASS2) mode = DRIBBLE_STRAIGHT;
    const int b = me->m_Status.nBehavior;
    if (b == 30 || b == 31 || b == 35 || b == 36) mode = DRIBBLE_FREE;
    m_nDribbleMode = static_cast<uint8_t>(mode);
}

int CDribblePool::GetCloseOpPlayer(int* direction, int* found) {
    CPlayer* me = GetMember(0);
    const bool ownHalf = InOwnHalf(me);
    int dir = AttackDir();
    if (m_nDribbleMode == DRIBBLE_FREE) {
        dir = me->m_Status.nDirection;
    } else if (m_nDribbleMode == DRIBBLE_TO_GOAL) {
        int x = m_pTeam->ConvertPos(me->m_Status.vPos.x), z = m_pTeam->ConvertPos(me->m_Status.vPos.z);
        dir = m_pTeam->ConvertDir(CVectorHelper::DirFromCoordinate(kGoalX - x, -z));
    }
    if (direction) *direction = dir;
    int limit = 23040 - (GetDifficult() == 0 ? 7680 : 0) - (ownHalf ? 0 : 10240);
    int best = -1, n = 0;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (!Available(o) || o->m_Status.nBallDist >= limit) continue;
        limit = o->m_Status.nBallDist;
        best = i;
        ++n;
    }
    if (found) *found = n;
    return best;
}

int CDribblePool::GetBlockPlayer(CPlayer* player, int* count, int length) {
    const M3DXVector3& at = player->m_Status.vPos;
    int toGoal = AngleTo(at, M3DXVector3(m_pTeam->ConvertPos(kGoalX), 0, 0));
    if (length <= 0) length = GetDifficult() == 0 ? 12800 : 20480;
    return m_pTeam->GetBlockPlayerInSectorByDis(toGoal, 10923, length, count, false, at);
}

void CDribblePool::SetDirectionFlag(int* free, int from, int to, int value) {
    if (nDribbleDirChangeDelayFrames > 0) return;
    for (int d = from & 15;; d = (d + 1) & 15) {
        if (free) free[d] = value;
        if (d == (to & 15)) break;
    }
    int difficulty = GetDifficult();
    nDribbleDirChangeDelayFrames = difficulty == 0 || difficulty == 1 ? (4 - difficulty) * 20 : 0;
}

template <class Mark>
void CDribblePool::ForEachEdge(const CPlayer* me, Mark mark) const {
    const M3DXVector3& at = me->m_Status.vPos;
    const int x = m_pTeam->ConvertPos(at.x);
    if (x > 110592) {
        if (at.x > 0)
            mark(1, 7);
        else
            mark(9, 15);
    }
    if (x <= 92160) {
        if (at.z > 61440) mark(5, 11);
        if (at.z < -61440) mark(13, 3);
    } else {
        if (at.z >= 50433) mark(5, 11);
        if (at.z < -50432) mark(13, 3);
    }
}

void CDribblePool::EdgeFree(const CPlayer* me, int* free) const {
    for (int d = 0; d < 16; ++d) free[d] = 1;
    ForEachEdge(me, [&](int from, int to) {
        for (int d = from & 15;; d = (d + 1) & 15) {
            free[d] = 0;
            if (d == (to & 15)) break;
        }
    });
}

int CDribblePool::NearestFree(int dir, const int* free) const {
    for (int i = 0; i <= 8; ++i) {
        const int minus = (dir - i) & 15, plus = (dir + i) & 15;
        const bool m = free[minus] != 0, p = i >= 1 && i <= 7 && free[plus] != 0;
        if (m && p) return MathKV::Random(10) > 5 ? minus : plus;
        if (m || p) return m ? minus : plus;
    }
    return dir;
}

int CDribblePool::CheckAvailDribbleDir(int* free) {
    int own[16];
    int* f = free ? free : own;
    for (int d = 0; d < 16; ++d) f[d] = 1;
    CPlayer* me = GetMember(0);
    if (!me) return 1;
    const M3DXVector3& at = me->m_Status.vPos;
    ForEachEdge(me, [&](int from, int to) {
        nDribbleDirChangeDelayFrames = 0;
        SetDirectionFlag(f, from, to, 0);
    });
    const bool ownHalf = InOwnHalf(me);
    const int near = 12800 - (GetDifficult() == 0 ? 2560 : 0) - (ownHalf ? 0 : 2560);
    const int ignore = ownHalf ? 23040 : 12800;
    const bool sprinting = me->m_Status.nSpeed > me->m_Status.nRunSpeed;
    const bool nearBox = me->IsNearForbiddenZone(0);
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* o = OpTeam()->GetPlayer(i);
        if (!Available(o)) continue;
        const int c = DirTo(at, o->m_Status.vPos);
        const int dist = Dist(at, o->m_Status.vPos);
        const bool close = dist < near;
        const bool ahead = CVectorHelper::DirDiffAbsIn(4, c, me->m_Status.nBallDir);
        int spread = -1;
        if (nearBox && close) {
            spread = 1;
        } else if (dist > ignore) {
            continue;
        } else if (!ahead) {
            spread = close ? 5 : 3;
        } else if (!sprinting) {
            spread = close ? 3 : -1;
        } else {
            spread = close ? 2 : 1;
        }
        if (spread >= 0) SetDirectionFlag(f, c - spread, c + spread, 0);
    }
    for (int d = 0; d < 16; ++d)
        if (f[d]) return 1;
    return 0;
}

void CDribblePool::DoDribble() {
    m_nLastDecisionKind = CPU_DECISION_DRIBBLE;
    if (InKickOffStart()) return;
    CPlayer* me = GetMember(0);
    _PlayerStatus& st = me->m_Status;
    int free[16];
    bool hemmed = false;
    if (!CheckAvailDribbleDir(free)) {
        const bool standing =
            (!me->m_pCurCommand || st.nCommand == PLAYER_COMMAND_WAIT) && st.nState == PLAYER_STATE_WAIT;
        if (!standing) {
            if (st.nCommand != PLAYER_COMMAND_GETBALL && st.nCommand != PLAYER_COMMAND_WAIT &&
                me->IsCommandFinished() && st.nState != PLAYER_STATE_WAIT && me->IsStateFinished())
                me->SwitchToDefaultCommand();
            return;
        }
        // Hemmed in by a line and a man at his back, standing over the ball he would shield it for good,
        // the man unable to reach it round him: he takes it on along the line instead.
        EdgeFree(me, free);
        hemmed = true;
    }
    StartDribble();

    const bool ownHalf = InOwnHalf(me);
    const int near = ownHalf ? 12800 : 10240, reach = ownHalf ? 23040 : 12800;
    int R = 0, found = 0;
    const int closest = GetCloseOpPlayer(&R, &found);
    const CPlayer* rival = closest >= 0 ? OpTeam()->GetPlayer(closest) : nullptr;
    const bool pressed = rival && rival->m_Status.nBallDist < near;
    const int difficulty = GetDifficult();
    const int absX = std::abs(st.vPos.x) / 256;

    if (difficulty != 0) {
        const int heading = DirTo(st.vPos, st.vDest);
        const bool upfield = m_pTeam->m_nAttackDirection > 0 ? heading > 0 && heading < 8 : heading > 8;
        const bool forward = CVectorHelper::DirDiffAbsIn(2, heading, R) && upfield;
        const int angleR = CVectorHelper::DegreeFromDir(R);
        if (st.nSpeed > st.nRunSpeed) {
            m_bSprint = 1;
            if ((m_pTeam->IsPlayerInAttackArea(me) && absX > 390) || !forward ||
                (rival && SectorHolds(me, angleR, 10923, reach) && SectorHolds(me, angleR, 21845, near)))
                m_bSprint = 0;
        } else {
            m_bSprint = 0;
            if (forward) {
                if (ownHalf)
                    m_bSprint = !SectorHolds(me, CVectorHelper::DegreeFromDir(AttackDir()), 10923, reach);
                else if (absX <= 389)
                    m_bSprint = !SectorHolds(me, angleR, 10923, reach);
            }
        }
    }

    int dir = R;
    if (pressed) {
        if (!hemmed) CheckAvailDribbleDir(free);
        dir = m_nDribbleMode == DRIBBLE_STRAIGHT ? AttackDir() : R;
        if (m_CurDecision.nKind == CPU_DECISION_SHOT && me->IsInForbiddenZone(0)) {
            CVectorHelper vh;
            dir = vh.Vec3FromDegreeAndLen(4096, (m_nShootLow + m_nShootHigh) / 2).z > 0 ? 8 : 0;
        }
        dir = NearestFree(dir, free);
    } else {
        // Unpressed he keeps his way, but not over a line: the edges the pressed dribble keeps off hold
        // for him too, or his touches carry the ball out of play.
        int inside[16];
        EdgeFree(me, inside);
        if (!inside[dir & 15]) dir = NearestFree(dir, inside);
    }

    if (m_nSpecialDribbleCode != -1) {
        if (++m_nSpecialDribbleAge > SPECIAL_DRIBBLE_BLOCK) m_nSpecialDribbleCode = -1;
    } else if (rival && rival->m_Status.nBallDist < reach && st.nState == PLAYER_STATE_RUNTOWITHBALL &&
               st.nBallDist < 2400 && !ownHalf && m_pTeam->ConvertPos(st.vPos.x) > 86160 && Skill(me, 5) &&
               CVectorHelper::DirDiffAbsIn(1, R, AttackDir()) &&
               CVectorHelper::DirDiffAbsIn(1, st.nDirection, AttackDir())) {
        // A skill move only when he runs at goal and so does the way round his man.
        int v = MathKV::Random(100), code;
        if (me->IsInForbiddenZone(0))
            code = v < 40 ? 0x4005 : v < 90 ? 0x8005 : 0xC005;
        else
            code = v < (std::abs(st.vPos.z) / 256 > 168 ? 30 : 70) ? 0x4005 : 0xC005;
        me->SetCoachPresetSpecialDribble(code, R);
        m_nSpecialDribbleCode = code;
        m_nSpecialDribbleAge = 0;
        return;
    }

    M3DXVector3 target = Ball()->m_vPos;
    if (dir >= 0 && m_CurDecision.nKind != CPU_DECISION_SHOT) {
        CVectorHelper vh;
        target = st.vPos + vh.Vec3FromDirAndLen(4096, dir);
    }
    if (std::abs(target.x) > 132608) target.x = st.vPos.x;
    if (std::abs(target.z) > 83456) target.z = st.vPos.z;
    target.y = 0;
    m_vDribbleTarget = target;
    CPlayerCmd_Dribble& cmd = me->m_CmdDribble;
    if (st.nCommand == PLAYER_COMMAND_DRIBBLE && (cmd.m_Param.vDest.x != target.x || cmd.m_Param.vDest.z != target.z)) {
        cmd.ModifyRunType(difficulty >= 2 ? m_bSprint : 0);
        cmd.ModifyDestination(target);
    }
}

void CDribblePool::StartDribble() {
    CPlayer* me = GetMember(0);
    _PlayerStatus& st = me->m_Status;
    if (st.nState == PLAYER_STATE_WAIT || !me->m_pCurCommand || st.nCommand == PLAYER_COMMAND_WAIT ||
        me->IsCommandFinished()) {
        me->CancelCurrentCommand();
        _DribbleCmdParam start = {m_bSprint, m_vDribbleTarget};
        me->SetCommand(PLAYER_COMMAND_DRIBBLE, &start);
        st.vDest = m_vDribbleTarget;
    } else if (st.nCommand != PLAYER_COMMAND_DRIBBLE && !me->IsCommandFinished()) {
        me->CancelCurrentCommand();
    }
}

void CDribblePool::FollowDribbleTarget() {
    StartDribble();
    CPlayer* me = GetMember(0);
    CPlayerCmd_Dribble& cmd = me->m_CmdDribble;
    const M3DXVector3& to = m_vDribbleTarget;
    if (me->m_Status.nCommand == PLAYER_COMMAND_DRIBBLE && (cmd.m_Param.vDest.x != to.x || cmd.m_Param.vDest.z != to.z))
        cmd.ModifyDestination(to);
}

int CDribblePool::CheckOutOfTrouble(CPlayer* player, M3DXVector3& point) {
    const M3DXVector3& at = player->m_Status.vPos;
    if (!InOwnHalf(player) || (at.x >= -91904 && at.x <= 92159)) return 0;
    CTeam* op = OpTeam();
    const int cx = op->PosToGrid(at.x), cz = op->PosToGrid(at.z);
    bool crowded = false;
    for (int i = 0; i < CTeam::PLAYER_COUNT && !crowded; ++i) {
        const CPlayer* o = op->GetPlayer(i);
        crowded = Available(o) && std::abs(o->m_Status.nGridX - cx) <= 2 && std::abs(o->m_Status.nGridZ - cz) <= 2;
    }
    if (!crowded) return 0;
    int d = AttackDir();
    if (SectorHolds(player, CVectorHelper::DegreeFromDir(d), 5461, 10000)) {
        // Blocked straight ahead: out towards his own touchline.
        int turn = at.z > 0 ? 2 : -2;
        if (at.z == 0)
            turn = MathKV::Random(10) <= 5 ? -2 : 2;
        else if (m_pTeam->m_nAttackDirection < 0)
            turn = -turn;
        d = (d + turn) & 15;
    }
    CVectorHelper vh;
    point = at + vh.Vec3FromDirAndLen(140800, d);
    CPlayer* receiver = nullptr;
    player->SelectPassPoint(d, SELECTPASSPOINT_LONGPASS, 100, &point, &receiver);
    return 1;
}
