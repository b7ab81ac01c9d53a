// A side's pools through the match states: who joins which pool when a state or a placement step
// begins, the set-piece takers and walls, and the offside line.
#include "game/ai/AnimationManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/AllPools.h"
#include "system/MathKV.h"

// A player joins if he has no pool, if the target covers the level of his present pool, or, with
// onlyIfOutLevelled false, whatever he is in. Passing true lets a player stay in a pool the target
// cannot cover.
void CTeam::AssignAllPlayerToPool(int pool, bool keeperIncluded, bool onlyIfOutLevelled) {
    CAIPool* target = GetPool(pool);
    if (!target) return;
    for (int i = keeperIncluded ? 0 : 1; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        if (!IsAvailable(p)) continue;
        CAIPool* current = p.m_Status.pAIPool;
        if (!current || target->CanCover(current->GetLevel()) || !onlyIfOutLevelled) target->Add(i);
    }
}

void CTeam::OnMatchStateChange() {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss) return;
    int previousPool = CTeamManager::GetPoolTypeByMatchState(ss->nPrevMatchState);
    // The pool of the state just left is emptied, the corner pool excepted; AssignCornerPlayer
    // cleans that one itself before filling it.
    if (previousPool >= 0 && previousPool != AI_POOL_CORNERKICK) GetPool(previousPool)->Clean();
    switch (ss->nMatchState) {
        case MATCH_STATE_PLAY:
        case MATCH_STATE_HIGHLIGHTS: break;
        case MATCH_STATE_KICKOFF:
            AssignAllPlayerToPool(AI_POOL_KICKOFF, true, false);
            GetPool(AI_POOL_KICKOFF)->InitializeAction();
            break;
        case MATCH_STATE_PERIOD_OVER:
            for (CPlayer& p : m_Players) p.SetAvailable(0);
            break;
        case MATCH_STATE_ENTRANCE: {
            AssignAllPlayerToPool(AI_POOL_ENTRANCE, true, false);
            auto* entrance = static_cast<CPlacementEntrance*>(GetPool(AI_POOL_ENTRANCE));
            entrance->Start();
            entrance->InitializeAction();
            break;
        }
        default:
            // States such as corner, free kick and throw-in start with the emotion pool. Their own
            // pools are filled later, when OnPlacementStateChange sees PLACEMENT_READY.
            AssignAllPlayerToPool(AI_POOL_EMOTION, true, false);
            GetPool(AI_POOL_EMOTION)->InitializeAction();
            break;
    }
}

void CTeam::OnPlacementStateChange() {
    _TeamShareStatus* ss = m_pShareStatus;
    if (!ss) return;
    int state = ss->nMatchState;
    int poolIndex = CTeamManager::GetPoolTypeByMatchState(state);
    if (poolIndex < 0) return;
    CAIPool* pool = GetPool(poolIndex);
    int placement = ss->nPlacementState;
    // Leaving the opening step ends the emotion pool's part. Kick-off and entrance are left out
    // because OnMatchStateChange gave them pools of their own; a period end is exempt too.
    if (ss->nPrevPlacementState == PLACEMENT_BEGIN && state != MATCH_STATE_KICKOFF && state != MATCH_STATE_PERIOD_END &&
        state != MATCH_STATE_ENTRANCE)
        static_cast<CPlacementEmotion*>(GetPool(AI_POOL_EMOTION))->OnExit();
    if (placement == PLACEMENT_READY) {
        switch (state) {
            case MATCH_STATE_KICKOFF: AssignAllPlayerToPool(AI_POOL_KICKOFF, false, true); break;
            case MATCH_STATE_THROWIN: AssignThrownInPlayer(); break;
            case MATCH_STATE_CORNER: AssignCornerPlayer(); break;
            case MATCH_STATE_OFFSIDE:
            case MATCH_STATE_FREEKICK: AssignFreeKickPlayer(); break;
            case MATCH_STATE_KICKOFF_GOAL:
            case MATCH_STATE_GOALKICK:
            case MATCH_STATE_PENALTY:
            case MATCH_STATE_PERIOD_END: AssignAllPlayerToPool(poolIndex, true, false); break;
            default: AssignAllPlayerToPool(poolIndex, false, true); break;
        }
        pool->InitializeAction();
        // The side without the kick turns the circle on, so running this for both sides does it
        // once.
        bool freeKick = state == MATCH_STATE_OFFSIDE || state == MATCH_STATE_FREEKICK;
        if (freeKick && ss->pSetPieceSide != this && ss->pAnimationManager)
            ss->pAnimationManager->EnableFreeKickCircle(M3DXVector3(ss->nSpotX / 16, 0, ss->nSpotZ / 16));
    } else if (placement == PLACEMENT_PREPARE && state == MATCH_STATE_CARD) {
        AssignCardPlayer();
        GetPool(AI_POOL_CARD)->InitializeAction();
    } else if (placement == PLACEMENT_BEGIN && state == MATCH_STATE_ENTRANCE) {
        auto* entrance = static_cast<CPlacementEntrance*>(GetPool(AI_POOL_ENTRANCE));
        entrance->OnPlacementStateChange();
        entrance->InitializeAction();
    }
    // Unlike the branches above, these pools are told of each placement step, after any assignment
    // made for it.
    if (state == MATCH_STATE_OFFSIDE || state == MATCH_STATE_FREEKICK)
        static_cast<CPlacementFreekick*>(GetPool(AI_POOL_FREEKICK))->OnPlacementStateChange();
    else if (state == MATCH_STATE_PENALTY)
        static_cast<CPlacementPenaltyPool*>(GetPool(AI_POOL_PENALTY))->OnPlacementStateChange();
}

// ---- set-piece takers ----

namespace {

int DistanceToSpot(const CPlayer& p, int x, int z) {
    return CVectorHelper::Distance(p.m_Status.vPos.x - x, p.m_Status.vPos.z - z);
}

}  // namespace

void CTeam::AssignThrownInPlayer() {
    _TeamShareStatus* ss = m_pShareStatus;
    CAIPool* throwIn = GetPool(AI_POOL_THROWIN);
    if (ss->pSetPieceSide == this) {
        int best = -1, bestDist = 0;
        for (int i = 1; i < PLAYER_COUNT; ++i) {
            const CPlayer& p = m_Players[i];
            // Present members of the throw-in pool are passed over, which is why the pool is
            // emptied after the search and not before it.
            if (!IsAvailable(p) || throwIn->IsMember(&p)) continue;
            int d = DistanceToSpot(p, ss->nSpotX, ss->nSpotZ);
            if (best < 0 || d < bestDist) best = i, bestDist = d;
        }
        if (best < 0) best = GetPlayerNear(6);
        ss->pSetPieceTaker = &m_Players[best];
        throwIn->Clean();
        throwIn->Add(best);
    } else {
        throwIn->Add(1);
    }
    AssignAllPlayerToPool(AI_POOL_FORMATION, false, true);
}

void CTeam::AssignFreeKickPlayer() {
    _TeamShareStatus* ss = m_pShareStatus;
    CAIPool* pool = GetPool(AI_POOL_FREEKICK);
    pool->Clean();
    CTeam* kicking = ss->pSetPieceSide ? ss->pSetPieceSide : this;
    int goalX = kicking->ConvertPos(520);
    // Measured in units of 256 from the spot to the middle of the goal the kicking side attacks.
    // For a side attacking towards plus x, a spot at 300 on the centre line gives dx = 220 and dz
    // = 0, near enough for a wall.
    int dx = goalX - ss->nSpotX / 256, dz = -ss->nSpotZ / 256;
    int d = CVectorHelper::Distance(dx, dz);
    int dir = CVectorHelper::DirFromCoordinate(dx, dz);
    if (kicking == this) {
        // A taker already set is kept. Otherwise the spot decides: slot 0 where IsPointInMyFBZ
        // holds, a random slot from 1 to 4 after an offside, the nearest player beyond 368 and the
        // best rated one within it. GetPlayerNear replaces a slot that is not available.
        if (!ss->pSetPieceTaker) {
            int taker;
            if (IsPointInMyFBZ(ss->nSpotX, ss->nSpotZ)) {
                taker = GetPlayerNear(0);
            } else if (ss->nMatchState == MATCH_STATE_OFFSIDE) {
                taker = GetPlayerNear(MathKV::Random(1, 4));
            } else if (d > 368) {
                taker = -1;
                int bestDist = 0;
                for (int i = 0; i < PLAYER_COUNT; ++i) {
                    if (!IsAvailable(m_Players[i])) continue;
                    int dist = DistanceToSpot(m_Players[i], ss->nSpotX, ss->nSpotZ);
                    if (taker < 0 || dist < bestDist) taker = i, bestDist = dist;
                }
                if (taker < 0) taker = GetPlayerNear(10);
            } else {
                taker = -1;
                int bestValue = -1;
                for (int i = 0; i < PLAYER_COUNT; ++i) {
                    int m = GetSquadMember(i);
                    if (!IsAvailable(m_Players[i]) || m < 0) continue;
                    // The skill bonuses outweigh ordinary gaps in ability: 70 with the first skill
                    // scores 270, 95 with the second scores 145.
                    const _PlayerDataBase& r = m_PlayerDataBase[m];
                    // The free-kick rating is the record's tenth ability.
                    int v = r.m_nAbilities[9] + (r.m_nSkills[0] ? 200 : 0) + (r.m_nSkills[1] ? 50 : 0);
                    if (v > bestValue) taker = i, bestValue = v;
                }
                if (taker < 0) taker = GetPlayerNear(10);
            }
            ss->pSetPieceTaker = &m_Players[taker];
        }
        if (ss->pSetPieceTaker->m_pMyTeam == this) pool->Add(ss->pSetPieceTaker->m_nPosIndex);
    } else {
        int wall = 0;
        // Seen from the kicking side, so a kick from its own half meets no wall.
        bool ownHalf = kicking->ConvertPos(ss->nSpotX) < 0;
        if (!ownHalf && d <= 368) {
            // Below 319 the direction to the goal sets the size at 3, 4 or 5; from 319 to 368 it
            // is 3.
            if (d < 319) {
                bool sideways = dir == 0 || dir == 1 || dir == 8 || dir == 9;
                bool ahead = dir == 4 || dir == 5 || dir == 12 || dir == 13;
                wall = sideways ? 3 : ahead ? 5 : 4;
            } else {
                wall = 3;
            }
        }
        ss->nWallSize = wall;
        // A wall of 5 is the 1st to 5th available player from index 10 down, one of 3 or 4 starts
        // with the 2nd; never the keeper.
        int first = wall == 5 ? 1 : 2, last = wall == 5 ? 5 : wall + 1;
        int counted = 0;
        // With everyone available a wall of 5 is slots 10 to 6, one of 4 is slots 9 to 6 and one
        // of 3 is slots 9 to 7. If slot 9 is gone, the 3 are slots 8, 7 and 6.
        for (int i = 10; i >= 1 && wall > 0; --i) {
            if (!IsAvailable(m_Players[i])) continue;
            counted++;
            if (counted >= first && counted <= last) pool->Add(i);
        }
    }
    AssignAllPlayerToPool(AI_POOL_FREEKICK, false, true);
}

void CTeam::AssignCornerPlayer() {
    _TeamShareStatus* ss = m_pShareStatus;
    bool plusZ = ConvertPos(ss->nSpotZ) > 0;
    if (ss->pSetPieceSide == this) {
        if (!ss->pSetPieceTaker) {
            // The side of the pitch and m_nCornerFoot together choose the wanted foot. With
            // m_nCornerFoot at 1 and the spot on the plus side, members whose foot value is 0 or 2
            // qualify below and those with 1 do not.
            bool rightFoot = (m_nCornerFoot == 1 && plusZ) || (m_nCornerFoot != 1 && !plusZ);
            int taker = -1, best = -1;
            for (int i = 1; i <= 9; ++i) {
                int m = GetSquadMember(i);
                if (m < 0 || !IsAvailable(m_Players[i])) continue;
                int foot = m_PlayerDataBase[m].m_nValue1;
                if (!(foot == 2 || foot == (rightFoot ? 0 : 1))) continue;
                // The crossing rating is the record's eleventh ability.
                int v = m_PlayerDataBase[m].m_nAbilities[10];
                if (v > best) taker = i, best = v;
            }
            // Without a suitable crosser a role is tried first, then slot 5 or 8 at even chance.
            // GetRolePlayer does not check availability, so GetPlayerNear has the last word.
            if (taker < 0) taker = GetRolePlayer(rightFoot ? 4 : 7);
            if (taker < 0) taker = MathKV::Random(1) ? 8 : 5;
            taker = GetPlayerNear(taker);
            ss->pSetPieceTaker = &m_Players[taker];
        }
        CAIPool* dribble = GetPool(AI_POOL_DRIBBLE);
        int taker = ss->pSetPieceTaker->m_nPosIndex;
        if (dribble->GetCount() == 0) dribble->Add(taker);
        // The corner pool lays the side out from its members: the taker first, then his partner.
        int partner = -1;
        for (int i = 6; i < PLAYER_COUNT && partner < 0; ++i)
            if (i != taker && IsAvailable(m_Players[i])) partner = i;
        CAIPool* corner = GetPool(AI_POOL_CORNERKICK);
        // Must be emptied here, since OnMatchStateChange leaves the corner pool alone; leftovers
        // would stand before the taker in the member order.
        corner->Clean();
        corner->Add(taker);
        if (partner >= 0) corner->Add(partner);
        AssignAllPlayerToPool(AI_POOL_CORNERKICK, false, true);
        return;
    }
    if (!m_pDevice || m_pDevice->GetAIType() != AI_TYPE_NORMAL) return;
    int c = -1, lowest = 0;
    for (int i = 1; i < PLAYER_COUNT && m_Players[i].m_nFormationLine == 1; ++i) {
        int m = GetSquadMember(i);
        int h = m < 0 ? 0 : m_PlayerDataBase[m].m_nAbilities[12];
        if (c < 0 || h < lowest) c = i, lowest = h;
    }
    // Starts at 0, so the keeper's slot is used when nobody fits. With plusZ false the first
    // available slot other than c is taken whatever its role.
    int a = 0;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        if (i == c || !IsAvailable(m_Players[i])) continue;
        int role = m_Players[i].m_nFormationRole;
        if (!plusZ || role == 1 || role == 3 || role == 4 || role == 6) {
            a = i;
            break;
        }
    }
    CAIPool* corner = GetPool(AI_POOL_CORNERKICK);
    corner->Clean();
    corner->Add(a);
    if (c >= 0) corner->Add(c);
    AssignAllPlayerToPool(AI_POOL_CORNERKICK, false, true);
}

void CTeam::AssignCardPlayer() {
    _TeamShareStatus* ss = m_pShareStatus;
    // m_nLastCardSlot must still be set, so this has to run before PunishPlayer clears it. If the
    // other side has no card recorded, nobody joins.
    CAIPool* card = GetPool(AI_POOL_CARD);
    // The set-piece side was fouled; the other side shows its carded player.
    if (ss->pSetPieceSide != this && m_nLastCardSlot >= 0)
        card->Add(m_nLastCardSlot);
    else if (ss->pSetPieceSide == this)
        card->Add(0);
}

// Tries the slot itself, then the lower slots down to the keeper, then the higher ones. With slot
// 6 gone it gives 5; with 0 to 6 gone it gives 7.
int CTeam::GetPlayerNear(int i) const {
    if (i < 0 || i >= PLAYER_COUNT) return i < 0 ? 0 : PLAYER_COUNT - 1;
    if (IsAvailable(m_Players[i])) return i;
    for (int k = i - 1; k >= 0; --k)
        if (IsAvailable(m_Players[k])) return k;
    for (int k = i + 1; k < PLAYER_COUNT; ++k)
        if (IsAvailable(m_Players[k])) return k;
    // With nobody available the slot asked for comes back, so the result can index m_Players but
    // does not prove that the player is available.
    return i;
}

int CTeam::GetPlayerByOffset(int k) const {
    // Counts available players from the top slot down. For a full side the result is k itself;
    // with slot 10 gone, k = 10 gives 9, while k = 0 finds no eleventh player and returns -1.
    int want = 11 - k, counted = 0;
    for (int i = PLAYER_COUNT - 1; i >= 0; --i) {
        if (!IsAvailable(m_Players[i])) continue;
        if (++counted == want) return i;
    }
    return -1;
}

int CTeam::GetRolePlayer(int role) const {
    for (int i = 0; i < PLAYER_COUNT; ++i)
        if (m_Players[i].m_nFormationRole == role) return i;
    return -1;
}

// ---- offside line ----

void CTeam::ComputeOffsidePos() {
    if (m_pDevice && m_pDevice->GetAIType() == AI_TYPE_TRAINING) {
        m_nOffsideLine = ConvertPos(CFootBall::GOAL_LINE_X);
        return;
    }
    // Positions are turned into this side's view, where the attack runs towards plus x. Starting
    // at 0 keeps the line out of the side's own half. The opposing keeper in slot 0 is not counted
    // below.
    int line = 0;
    for (int i = 1; m_pOpTeam && i < PLAYER_COUNT; ++i) {
        const CPlayer& p = m_pOpTeam->m_Players[i];
        if (!IsAvailable(p)) continue;
        int x = ConvertPos(p.m_Status.vPos.x);
        if (x < CFootBall::GOAL_LINE_X && x > line) line = x;
    }
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    // A ball further forward moves the line: with opponents at 3000 and 4100 and the ball at 4500,
    // the line is 4500.
    if (ball && ConvertPos(ball->m_vPos.x) > line) line = ConvertPos(ball->m_vPos.x);
    m_nOffsideLine = ConvertPos(line);
}

// ---- the ball in front of the goal, the nearest free player ----

bool CTeam::IsShootDanger() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    if (!ball || m_pShareStatus->nPeriod == 5) return false;
    const int line = -CFootBall::GOAL_LINE_X;
    // Follows the ball's stored path from the current frame. The first step that crosses the
    // side's own goal line decides, and later ones are not looked at.
    for (int i = ball->m_nCurFrame; i + 1 < ball->m_nFrameCount; ++i) {
        const M3DXVector3& a = ball->m_FramePos[i];
        const M3DXVector3& b = ball->m_FramePos[i + 1];
        int ax = ConvertPos(a.x), bx = ConvertPos(b.x);
        if (ax <= line || bx > line) continue;
        // Where the sample step meets the line (ax > line >= bx, so the step is not zero).
        int64_t along = int64_t(ax) - line, step = int64_t(ax) - bx;
        // With a 300 in front of the line and b 100 behind it, along / step is 300 / 400, so z
        // going from 1000 to 2000 meets the line at 1750. The 64-bit products keep large
        // coordinates from overflowing.
        int z = a.z + static_cast<int>((int64_t(b.z) - a.z) * along / step);
        int y = a.y + static_cast<int>((int64_t(b.y) - a.y) * along / step);
        return z >= -10751 && z <= 10751 && y < 10240;
    }
    return false;
}

CPlayer* CTeam::FindNearestUnfocusPlayerToPosition(const M3DXVector3& point, const CPlayer* excluded) {
    bool owned = m_pShareStatus && m_pShareStatus->pBallOwner;
    CPlayer* best = nullptr;
    int bestDist = 0;
    for (int i = 1; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        if (!IsAvailable(p) || &p == excluded || p.IsHumanControlled()) continue;
        // While someone owns the ball, players under this command are passed over; with a loose
        // ball they count again.
        if (owned && p.m_Status.nCommand == PLAYER_COMMAND_LOSEBALLINERTIA) continue;
        int d = CVectorHelper::Distance(p.m_Status.vPos.x - point.x, p.m_Status.vPos.z - point.z);
        if (!best || d < bestDist) best = &p, bestDist = d;
    }
    return best;
}
