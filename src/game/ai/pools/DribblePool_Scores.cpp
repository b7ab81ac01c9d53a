// The dribble pool's scores of keeping the ball and of the short, through and long passes.
#include <algorithm>
#include <cstdlib>
#include "game/Game.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/DribblePool_Reads.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"
#include "system/TouchScreen.h"

using namespace dribblepool;

namespace {

int DirFromBall(const CPlayer* p) { return CVectorHelper::DirFromDegree(AngleFromBall(p)); }
// His eighth base ability as his record holds it (the passing bonus).
int Eighth(const CPlayer* p) { return p->m_pDataBase ? p->m_pDataBase->m_nAbilities[7] : 0; }

}  // namespace

// ---- keeping the ball ----

int CDribblePool::GetBallOwnerScore(int around) {
    // The score is 40 moved by n doublings or halvings, with n gathered from the nearest threat,
    // the place on the pitch and the crowd. It is 0 at once for a keeper, for zone 1 or when no
    // dribble direction is open.
    CPlayer* me = GetMember(0);
    if (!me || me->IsGK() || !CheckAvailDribbleDir(nullptr) || me->IsInForbiddenZone(1)) return 0;
    m_nOpAround = around >= 0 ? around : GetOpPlayerAroundMe(me, 0);
    const int reach = me->IsNearForbiddenZone(0) ? 6400 : 12800;
    int e = m_pTeam->GetBlockPlayerInSectorByDis(me->m_Status.nFacing, 5461, reach, nullptr, false, me->m_Status.vPos);
    int b = 0;
    const CPlayer* threat = nullptr;
    // Slot 0 fails this test, so the opposing keeper is not taken as the man in the way here.
    if (e > 0) {
        threat = OpTeam()->GetPlayer(e);
    } else {
        int dir = 0, found = 0;
        int closest = GetCloseOpPlayer(&dir, &found);
        const int x = me->m_Status.vPos.x;
        // With nobody in front, the closest opponent still counts as a threat, but only when at
        // least four were found and the owner is in the middle strip of the pitch.
        if (found >= 4 && x >= -53504 && x <= 53759) threat = OpTeam()->GetPlayer(closest);
    }
    if (threat) {
        int d = threat->m_Status.nBallDist;
        // Each step down halves the score, so a threat nearer than 10240 quarters it and one
        // nearer than 20480 halves it.
        b = d < 10240 ? -2 : d < 20480 ? -1 : 0;
    }
    const bool ownHalf = InOwnHalf(me);
    // For example, in the own half with a threat 9000 away, n is -2 - 1 = -3 and the score 40 >> 3
    // = 5. Past halfway, short of the attack area and with no threat, n is 1 and the score 80.
    int n = ownHalf ? b - 1 : b + (m_pTeam->IsPlayerInAttackArea(me) ? 0 : 1);
    if (me->IsInForbiddenZone(0)) n += 2;
    // A count of 2 is already reached by one opponent in the next cell, and that is enough to rule
    // out dribbling in the own half.
    if (m_nOpAround > 1) {
        if (ownHalf) return 0;
        if (e > 0) n -= 1;
    }
    if (m_nOpAround > 3) n -= Skill(me, 5) ? 1 : 2;
    // The bounds keep both shifts valid and drop anything below 40 >> 4 = 2.
    if (n >= 32 || n < -4) return 0;
    return n >= 0 ? static_cast<int>(40u << n) : 40 >> -n;
}

// Gives a weighted count, not a number of men: 2 for an available opponent within radius cells on
// both axes, 1 for one within twice that. A radius of 0 is raised to 1. One man a cell away and
// another two cells away make 3.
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

// The roll is made anew on each call for a player up to 8000 beyond the line, so two calls within
// one decision can disagree about him.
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
    // A count of zero or more is used as given; a negative one has the opponents counted round the
    // owner here.
    const int ownerAround = around >= 0 ? around : GetOpPlayerAroundMe(owner, 0);
    m_nOpAround = ownerAround;
    const int c = GetOpPlayerAroundMe(player, 0);
    const bool inPlay = Share()->nMatchState == MATCH_STATE_PLAY;
    if (inPlay && InOwnHalf(player) && c > ownerAround) return 0;
    const int detail = CTeamManager::GetPlayerDetailPos(player->m_nPosIndex, m_pTeam->GetFormation());
    // Players with these position flags take no short pass with an opponent within two cells,
    // while flag 64 bears a count of up to 4.
    if ((detail & (8 | 0x4000)) && c >= 1) return 0;
    if ((detail & 64) && c > 4) return 0;

    // The search for a blocker runs 12800 past the receiver, so an opponent standing just behind
    // him counts too: a pass of 20000 is checked over 32800.
    const int lane = std::max(18752, std::min(92160, dist + 12800));
    int t = 5;
    bool hero = false;
    CDevice* device = m_pTeam->m_pDevice;
    if (device && device->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_PLAYS && inPlay && owner->TeamHasHumanInput() &&
        player->m_nPosIndex == device->m_NewMatchInfo.nHeroCurrentSlot && dist < 92160) {
        CTouchScreen* touch = device->m_pGame ? device->m_pGame->GetTouchScreen() : nullptr;
        // This score is far above the few hundred of an ordinary pass, so it takes nearly all the
        // weight in a draw.
        if (touch && touch->IsButtonEnable(CTouchScreen::TOUCH_REST) && player->IsHumanControlled() &&
            player->m_nControl == PLAYER_CONTROL_HUMAN)
            return 80000;
        t = 50;
        hero = true;
    }
    const bool inBox = player->IsInForbiddenZone(0);
    // A receiver more than one column back, outside the attack area, is considered only in the
    // free dribble mode, and then from a lower base.
    if (player->m_Status.nGridX < owner->m_Status.nGridX - 1 && !m_pTeam->IsPlayerInAttackArea(player)) {
        if (m_nDribbleMode != DRIBBLE_FREE) return 0;
        t = 3;
    }
    const int a = AngleFromBall(player);
    int blocker = m_pTeam->GetBlockPlayerInSector(a, 3640, lane, 3640, true, Ball()->m_vPos);
    if (blocker > 0) {
        // Angles run 65536 to the turn, so 1820 is about 10 degrees. A blocker closer than that to
        // the line of the pass kills it; one 3000 off leaves t at 1. A receiver in the box keeps
        // his t once past the first test.
        int diff = std::abs(CVectorHelper::DegreeDiff(AngleFromBall(OpTeam()->GetPlayer(blocker)), a));
        if (diff < 1820) return 0;
        if (!inBox) t = diff / 1820;
    }
    const int dir = CVectorHelper::DirFromDegree(a);
    // The owner must roughly face the receiver; an ability above 80 widens the allowance from 5
    // direction steps to 6.
    if (!hero && !inBox && !CVectorHelper::DirDiffAbsIn(Eighth(owner) > 80 ? 6 : 5, dir, owner->m_Status.nDirection))
        return 0;
    const int bonus = Eighth(owner) > 80 ? (Eighth(owner) - 80) * 4 : 0;
    // At 40000 with t at 5, n becomes 4 and the score 4 * 80 + 100 = 420. An owner under pressure
    // adds two steps and makes it 580.
    int n = dist > 92160 ? t - 2 : dist > 32768 ? t - 1 : t;
    if (player->m_Status.nGridX < owner->m_Status.nGridX && c > ownerAround && !inBox) {
        // Back to a marked team-mate: only straight back along a touchline is worth it.
        bool alongLine = CVectorHelper::DirDiffAbsIn(1, dir, 8) || CVectorHelper::DirDiffAbsIn(1, dir, 0);
        if (!CVectorHelper::DirDiffAbsIn(1, dir, owner->m_Status.nDirection) || !alongLine) return 100;
        n /= 2;
    }
    if ((ownerAround >= 2 && !hero && !inBox) || inBox) n += 2;
    if (!inBox && std::abs(owner->m_Status.vPos.x) > 84160 && std::abs(owner->m_Status.vPos.z) > 22784) n -= 2;
    // A pass that came through the refusals above keeps at least 100, however many steps were
    // taken off.
    return bonus + std::max(n, 0) * 80 + 100;
}

int CDribblePool::GetThroughPassScore(CPlayer* player, M3DXVector3* destination) {
    CPlayer* owner = Owner();
    // The lowest difficulty plays no through balls at all.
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
    // The destination is handed back before the remaining tests, so the caller may find it changed
    // although the score is 0. The earlier refusals leave it untouched.
    owner->GetThroughPassDestination(player, owner, 100, &dest, 0);
    if (destination) *destination = dest;
    const int vx = dest.x - from.x, vz = dest.z - from.z;
    // This skill lifts the check against the ball's direction, allows a wider turn and ignores the
    // crowd round the receiver.
    const bool visionary = Skill(owner, 4);
    if (!visionary &&
        !CVectorHelper::DirDiffAbsIn(4, CVectorHelper::DirFromCoordinate(vx, vz), owner->m_Status.nBallDir))
        return 0;
    const int dir = DirFromBall(player);
    if (!CVectorHelper::DirDiffAbsIn(visionary ? 6 : 5, dir, owner->m_Status.nDirection)) return 0;
    // The length is measured to the point the ball is played to, not to where the receiver stands
    // now.
    int t = CVectorHelper::Distance(vx, vz) > 32768 ? 4 : 5;
    if (!visionary) {
        if (c > 4) return 0;
        // Whole division brings both 5 and 4 down to 2.
        if (c >= 2) t /= 2;
    }
    const int bonus = Eighth(owner) > 80 ? (Eighth(owner) - 80) * 4 : 0;
    if (InOwnHalf(player)) {
        // From the own half only an unmarked receiver out wide is worth a through ball.
        if (std::abs(at.z) <= 50431 || c >= 2) return 0;
        t -= 1;
    } else {
        const M3DXVector3& ball = Ball()->m_vPos;
        // The point lies 12000 ahead of the receiver in the attacking direction. With no opponent
        // between it and the ball, a receiver near the box and under 24576 away goes from 5 steps
        // to 10, which is 1000 points before the bonus.
        M3DXVector3 ahead(at.x + (m_pTeam->m_nAttackDirection > 0 ? 12000 : -12000), 0, at.z);
        int blocker = m_pTeam->GetBlockPlayerInSector(AngleTo(ball, ahead), 7281, Dist(ball, ahead), 3640, false, ball);
        if (blocker <= 0) t += player->IsNearForbiddenZone(0) && dist < 24576 ? 5 : 2;
    }
    // This is the count round the owner, stored before the receiver's own count was taken.
    if (m_nOpAround > 1 && attackArea) t += 2;
    return bonus + std::max(t, 0) * 100;
}

int CDribblePool::GetLongPassScore(CPlayer* player, int around) {
    CPlayer* owner = Owner();
    if (!player || player == owner || !owner || IsPlayerOffside(player) || player->IsGK()) return 0;
    const bool playerAttackArea = m_pTeam->IsPlayerInAttackArea(player);
    // When the caller gives no count, a receiver outside the attack area is measured over twice
    // the usual radius, because the ball is longer in the air.
    int count = around >= 0 ? around : GetOpPlayerAroundMe(player, playerAttackArea ? 0 : 2);
    m_nOpAround = count;
    const bool corner = m_pTeam->IsInOpCorner(owner);
    const bool nearBox = player->IsNearForbiddenZone(0);
    if (!corner) {
        // Away from the corner the cool-down must have run out, which CheckPosition marks by
        // setting it back to -1.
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
    // A receiver beyond halfway counts as having one more opponent near him.
    if (!InOwnHalf(player)) count += 1;
    const bool inBox = player->IsInForbiddenZone(0);
    // Here off is the crowd the pass can bear, s the points for each step below it and o a fixed
    // part added on top.
    int off = inBox ? 4 : 2, o = 0, s = 20;
    if (corner) {
        const int dist = player->m_Status.nBallDist;
        if (dist > 107520 || dist < 28672) s = 10;
        if (l - m <= -4) return 0;
        // In the corner a receiver three columns back bears less of a crowd, 6 or 8 against 8 or
        // 10, and one further back is refused.
        if (l - m == -3)
            off = inBox ? 8 : 6;
        else
            off += 6;
        o = s * 5;
    }
    if (Eighth(owner) > 80) o = (Eighth(owner) - 80) * 4;
    // An open receiver past halfway, outside the box, has a count of 1 and scores 20 * (2 - 1 + 1)
    // = 40 without a bonus. A crowd above off leaves only o, and LongOption marks a result of 0 as
    // an impossible long pass.
    return off < count ? o : o + s * (off - count + 1);
}
