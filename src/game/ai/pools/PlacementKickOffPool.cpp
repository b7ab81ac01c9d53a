/*
 * Lays out both sides for a kick-off and plays the first ball when no user does so in time.
 * OnInitializeAction picks the taker and his partner, the kicking side puts the ball down, and
 * SetPositions places the members. Update then counts frames on the kicking side while the
 * placement is ready.
 */
#include "game/ai/pools/PlacementKickOffPool.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"

void CPlacementKickOffPool::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return;
    m_nTimer = 0;
    m_nForwardCounter = -1;
    SetAttackingSide(false);
    m_pTaker = m_pTeam->GetPlayer(m_pTeam->GetPlayerByOffset(10));
    m_pSecond = m_pTeam->GetPlayer(m_pTeam->GetPlayerByOffset(9));
    if (m_bAttacking) {
        if (ss->pBallOwner) ss->pBallOwner->LoseBall();
        if (ss->pFootBall) ss->pFootBall->PutDownFootball(0, m_pTeam->GetAttackDirection() == 0 ? -1000 : 1000);
        HandOverBall(m_pTaker);
    }
    SetPositions();
}

// Chooses one of sixteen directions on the circle. The base d is 4 or 12 by attack direction, and
// a forward is turned from it toward his own side of the pitch: for direction 0 and c of 2, z
// below 1 gives 2 and any other z gives 6.
M3DXVector3 CPlacementKickOffPool::ForwardPosition(const CPlayer* forward, int c) const {
    int side = m_pTeam->GetAttackDirection();
    int d = side == 0 ? 4 : 12;
    int z = forward->m_Status.vPos.z;
    bool lowSide = side == 0 ? z < 1 : z > 0;
    CVectorHelper vh;
    switch (c) {
        case 1: return vh.Vec3FromDirAndLen(CENTRE_CIRCLE, d);
        case 2: return vh.Vec3FromDirAndLen(CENTRE_CIRCLE, (lowSide ? d - 2 : d + 2) & 15);
        case 3:
            // With c of 3, a forward within 999 of the middle stays straight at d and the wider
            // ones turn three steps away.
            if (z > 999 || z < -999) return vh.Vec3FromDirAndLen(CENTRE_CIRCLE, (lowSide ? d - 3 : d + 3) & 15);
            return vh.Vec3FromDirAndLen(CENTRE_CIRCLE, d);
        default: return vh.Vec3FromCoordinateAndLen(CENTRE_CIRCLE, forward->m_Status.vPos.x, z);
    }
}

void CPlacementKickOffPool::SetPositions() {
    _TeamShareStatus* ss = Status();
    CTeamManager* tm = Manager();
    int f = m_pTeam->GetAttackDirection() == 0 ? 1 : 0;
    M3DXVector3 spot = Spot();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || !IsMember(p)) continue;
        ResetPlayer(p);
        M3DXVector3 at;
        if (m_bAttacking && p == m_pTaker) {
            // For attack direction 0, f is 1: the taker stands at (+1024, -2048) from the spot and
            // his partner at (0, +2048). The other direction mirrors both.
            at = spot + M3DXVector3(-1024 + 2048 * f, 0, 2048 - 4096 * f);
        } else if (m_bAttacking && p == m_pSecond) {
            at = spot + M3DXVector3(0, 0, 4096 * f - 2048);
        } else if (p->IsGK()) {
            at = OwnGoalCentre();
        } else {
            at = M3DXVector3(tm ? tm->GetPlayerInitalPosX(p) : 0, 0, m_pTeam->GridToPos(p->m_FormationSpot[1]));
            if (!m_bAttacking && p->m_nFormationRole == FORWARD_ROLE) {
                // Set once, by the first forward met, and shared by the later ones: a first
                // forward in slot 9 gives 2, in slot 8 gives 3.
                if (m_nForwardCounter < 0) m_nForwardCounter = 11 - i;
                PlaceAt(p, at);  // the circle spot reads his kick-off spot
                at = ForwardPosition(p, m_nForwardCounter);
            }
        }
        PlaceAt(p, at);
    }
    (void)ss;
}

void CPlacementKickOffPool::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || CleanUnlessState(MATCH_STATE_KICKOFF_GOAL, MATCH_STATE_KICKOFF)) return;
    if (ss->nPlacementState != PLACEMENT_READY) return;
    FaceBall(false);
    if (!m_bAttacking || !m_pTaker || !m_pSecond) return;
    ++m_nTimer;
    bool computer = m_pTaker->m_nControl == PLAYER_CONTROL_COMPUTER && m_nTimer > COMPUTER_WAIT;
    bool multiplayer = IsMultiplayerMatch() && m_nTimer > MULTIPLAYER_WAIT;
    if (!computer && !multiplayer) return;
    M3DXVector3 at = m_pSecond->m_Status.vPos;
    // If the action is refused the placement stays ready, so it is tried again at the next update.
    if (m_pTaker->TestActionAvailable(2, 100, m_pSecond, &at, 0)) SetPlacementState(PLACEMENT_DONE);
}
