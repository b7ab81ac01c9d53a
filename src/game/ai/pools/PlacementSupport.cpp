#include "game/ai/pools/PlacementSupport.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Placement.h"

namespace PlacementSupport {

void FaceBall(CPlayer* p) {
    p->m_Status.nDirection = p->m_Status.nBallDir;
    p->m_Status.nFacing = p->m_Status.nBallAngle;
}

void FacePoint(CPlayer* p, const M3DXVector3& point) {
    int dx = point.x - p->m_Status.vPos.x, dz = point.z - p->m_Status.vPos.z;
    p->m_Status.nDirection = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(dx, dz));
    p->m_Status.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(dx, dz));
}

bool IsMoving(const CPlayer* p) {
    int s = p->m_Status.nState;
    return s == PLAYER_STATE_RUNTO || s == PLAYER_STATE_RUNON || s == PLAYER_STATE_TURNON;
}

void PutKeeperOnGoalLine(CTeam* team) {
    CPlayer* keeper = team->GetPlayer(0);
    if (!keeper || !CTeam::IsAvailable(*keeper)) return;
    M3DXVector3 at(team->ConvertPos(-CFootBall::GOAL_LINE_X), 0, 0);
    keeper->SetPosition(&at);
    keeper->m_Status.vDest = at;
    // He stands there: the guard does not steer him while the kick is awaited, so a run he was on
    // would carry him on through the boards.
    keeper->m_Status.vVelocity = M3DXVector3();
    keeper->m_Status.nSpeed = keeper->m_Status.nTargetSpeed = 0;
}

bool ComputerTakes(const CPlayer* taker) {
    return taker && (taker->m_nControl == PLAYER_CONTROL_COMPUTER || CMultiPlayerManager3::GetMultiPlayerManager3());
}

bool OutsideCareerHero(const CTeam* team) {
    return !team->m_pDevice || team->m_pDevice->m_NewMatchInfo.nCareerHeroMode == CAREER_HERO_NONE;
}

void GivePlacement(CPlayer* taker, int x, int z, int mode) {
    _PlacementParam start = {M3DXVector3(x, 0, z), mode};
    // A lock left from open play would refuse him the command, and the restart would never be taken.
    taker->m_nCommandLock = -1;
    taker->SetCommand(PLAYER_COMMAND_PLACEMENT, &start);
}

}  // namespace PlacementSupport
