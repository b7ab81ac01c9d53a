#include "game/ai/states/PlayerState_Placement.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kGoalX = 0x21000;
// The ball's spot lies 512 inside the corner on both axes: 0x21000 - 0x20E00 in x and 86016 -
// 85504 in z.
const int kCornerSpotX = 0x20E00, kCornerSpotZ = 85504;
const int kCornerX = 0x21000, kCornerZ = 0x15000;
// A twelfth of the 65536 units in a full circle, so 30 degrees; 8192 used as an angle is 45.
const int kSideTurn = 5461;
const int kStandBack = 8192;
const int kKeyTurnLeft = 0x10, kKeyTurnRight = 0x40, kTurnStep = 512;
const int kGaugeShot = 4, kGaugeLongThrough = 0x8001, kGaugeShortThrough = 0x8002;
const int kHumanAimTicks = 19;

// A player without a team counts as attacking towards +x.
bool AttacksPlusX(const CPlayer* p) { return !p->m_pMyTeam || p->m_pMyTeam->m_nAttackDirection > 0; }
}  // namespace

bool CPlayerState_Placement::IsShootOut() const {
    return m_pPlayer->m_pShareStatus && m_pPlayer->m_pShareStatus->nPeriod == 5;
}

// Value 0, also assumed when there is no data, is right-sided everywhere; value 2 is so only at
// negative z, and other values never are. The answer decides on which side of the ball he stands.
bool CPlayerState_Placement::IsRightSided(int z) const {
    const int foot = m_pPlayer->m_pDataBase ? m_pPlayer->m_pDataBase->m_nValue1 : 0;
    return foot == 0 || (foot == 2 && z < 0);
}

void CPlayerState_Placement::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CVectorHelper vh;
    p->ClearPowerGuage();
    m_Param = start ? *static_cast<_PlacementParam*>(start) : _PlacementParam{st.vPos, PLACEMENT_KIND_TOWARD_GOAL};
    M3DXVector3& spot = m_Param.vSpot;
    const bool plusX = AttacksPlusX(p);
    m_nCornerSide = 0;
    switch (m_Param.nKind) {
        case PLACEMENT_KIND_CORNER: {
            m_nCornerSide = spot.z < 1 ? 1 : 0;
            spot = M3DXVector3(plusX ? kCornerSpotX : -kCornerSpotX, 0, m_nCornerSide ? -kCornerSpotZ : kCornerSpotZ);
            if (plusX)
                m_nInitialAim = m_nCornerSide ? 0x9000 : 0xF000;
            else
                m_nInitialAim = m_nCornerSide ? 0x7000 : 0x1000;
            const int ownZ = p->m_pMyTeam ? p->m_pMyTeam->ConvertPos(spot.z) : spot.z;
            const M3DXVector3 r =
                vh.Vec3FromVecAndDegree(M3DXVector3(0, 0, kStandBack), IsRightSided(ownZ) ? -kSideTurn : 8192);
            const M3DXVector3 corner(plusX ? kCornerX : -kCornerX, 0, m_nCornerSide ? -kCornerZ : kCornerZ);
            m_vStand = m_nCornerSide ? corner - r : corner + r;
            break;
        }
        case PLACEMENT_KIND_PENALTY: {
            m_nInitialAim = plusX ? 0x4000 : 0xC000;
            const bool right = IsRightSided(spot.z);
            m_vStand = spot + (plusX ? M3DXVector3(-8192, 0, right ? -4096 : 4096)
                                     : M3DXVector3(8192, 0, right ? 4096 : -4096));
            break;
        }
        default: {
            m_nInitialAim = static_cast<uint16_t>(
                CVectorHelper::DegreeFromCoordinate((plusX ? kGoalX : -kGoalX) - spot.x, -spot.z));
            const int turn = IsRightSided(spot.z) ? -kSideTurn : kSideTurn;
            m_vStand = spot - vh.Vec3FromDegreeAndLen(kStandBack, m_nInitialAim + turn);
        }
    }
    m_nAim = m_nInitialAim;
    m_pReceiver = nullptr;

    st.vPos = m_vStand;
    const M3DXVector3 toBall = spot - m_vStand;
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(toBall.x, toBall.z));
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    m_nBallFacing = st.nFacing;
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    p->SetBehavior(STAND_BEHAVIOR);

    const CPlayer::SET_PIECE_AIMER aimer = p->GetSetPieceAimer();
    m_bHuman = aimer != CPlayer::AIMER_NONE;
    m_bPeerAims = aimer == CPlayer::AIMER_PEER;
    // This device's camera frames its own user's kick; between two devices every penalty is framed on
    // both, as one user takes it and the other keeps it.
    const bool multiplayer = CMultiPlayerManager3::GetMultiPlayerManager3() != nullptr;
    m_bFramed = aimer == CPlayer::AIMER_HERE || (multiplayer && m_Param.nKind == PLACEMENT_KIND_PENALTY);
    if (m_bFramed && ss && ss->pCamera) {
        const int ms = ss->nMatchState;
        int mode = 1;
        if (m_Param.nKind == PLACEMENT_KIND_PENALTY)
            mode = 2;
        else if (ms == MATCH_STATE_GOALKICK || ms == MATCH_STATE_OFFSIDE || ms == MATCH_STATE_FREEKICK)
            mode = 0;
        ss->pCamera->SetPlacementMode(spot, &m_nAim, mode);
    }
    if (m_pFootBall) m_pFootBall->PutDownFootball(spot.x, spot.z);
    p->GetBall();
    m_nMs = m_nTicks = 0;
}

void CPlayerState_Placement::Update() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    // A taker the user replaced from the pause stands down: the new one has the ball and the input.
    if (ss && ss->pSetPieceTaker && ss->pSetPieceTaker != p) {
        SetComplete(true);
        return;
    }
    const bool announce = ss && ss->nSubstitutionAnnounce;
    if (m_nTicks <= 6) p->ClearPowerGuage();
    const bool ready = IsShootOut() ? m_nTicks > SHOOTOUT_READY_TICKS : !announce;
    // Between two devices nobody may hold the match up: after a while, or outside the set pieces, the
    // computer takes the kick for the user and keeps the taker.
    CDevice* device = p->GetDevice();
    const bool multiplayer = device && device->m_pGame && device->m_pGame->m_pMultiPlayerManager;
    const int ms = ss ? ss->nMatchState : 0;
    const bool computerTakes = !m_bHuman || !p->m_pInput ||
                               (multiplayer && (m_nTicks > MULTIPLAYER_WAIT_TICKS || ms < MATCH_STATE_KICKOFF_GOAL ||
                                                ms > MATCH_STATE_PENALTY));
    if (computerTakes) {
        if (ready && m_nTicks >= (IsShootOut() ? SHOOTOUT_START_TICKS : COMPUTER_START_TICKS)) {
            // The computer's kick must be its own: a peer's stick left bound to the taker would steer the
            // run and turn of that kick, and he could turn back and forth at the ball for good.
            if (multiplayer && p->m_pInput) p->m_nControl = PLAYER_CONTROL_COMPUTER;
            StartAction();
            return;
        }
    } else {
        CInput* in = p->m_pInput;
        const int action = in->GetPowerGuageAction();
        if (m_Param.nKind != PLACEMENT_KIND_PENALTY) {
            if (!in->GetPowerGuage()->IsCharging()) {
                int aim = m_nAim;
                if (in->IsKeyHold(kKeyTurnLeft)) aim -= kTurnStep;
                if (in->IsKeyHold(kKeyTurnRight)) aim += kTurnStep;
                m_nAim = static_cast<uint16_t>(BoundaryAngle(aim));
            }
            LocateReceiver();
            if (m_bPeerAims) Face(m_nAim);
        }
        if (m_nTicks > kHumanAimTicks && ready && action != 0) {
            const bool through = action == kGaugeShot || action == kGaugeLongThrough || action == kGaugeShortThrough;
            if (m_Param.nKind != PLACEMENT_KIND_CORNER || !through) {
                StartAction();
                return;
            }
            // A corner is neither shot nor played through: the result is dropped, so that the user's next
            // kick counts (kept, it would hold the corner for good).
            p->ClearPowerGuage();
        }
    }
    if (!announce) {
        m_nMs += p->GetTickTimeOffset();
        ++m_nTicks;
    }
}

// Clamps the signed difference from the initial aim to 45 degrees either way, then applies the
// limit of the corner in play.
int CPlayerState_Placement::BoundaryAngle(int aim) const {
    int d = CVectorHelper::DegreeDiff(m_nInitialAim, aim);
    d = d > AIM_RANGE ? AIM_RANGE : (d < -AIM_RANGE ? -AIM_RANGE : d);
    int a = m_nInitialAim + d;  // unwrapped, so each corner's limit is one comparison
    if (m_Param.nKind == PLACEMENT_KIND_CORNER) {
        const bool plusX = AttacksPlusX(m_pPlayer);
        // The limits stay 512 short of the goal line's own directions, 0 and 0x8000. From 0x1000
        // the full swing down gives 4096 - 8192 = -4096, which is raised to 512; wrapped first it
        // would be 61440 and slip past the test.
        if (plusX && !m_nCornerSide && a >= 65024) a = 65023;
        if (plusX && m_nCornerSide && a < 33280) a = 33280;
        if (!plusX && !m_nCornerSide && a < 512) a = 512;
        if (!plusX && m_nCornerSide && a > 0x7E00) a = 0x7E00;
    }
    return a & CVectorHelper::ANGLE_MASK;
}

void CPlayerState_Placement::LocateReceiver() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    CTeam* team = p->m_pMyTeam;
    if (!team || !ss || !ss->pCamera) return;
    CNearByPlayerSort& sort = ss->pCamera->GetNearByPlayerSort();
    // The camera looks along the aim only for this device's user; the peer's aim is his own.
    if (m_bPeerAims)
        sort.BeginNewSort_ForClientPlacement(m_Param.vSpot, m_nAim);
    else
        ss->pCamera->BeginNewSort();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* mate = team->GetPlayer(i);
        if (!mate || mate == p) continue;
        const M3DXVector3 d = mate->m_Status.vPos - p->m_Status.vPos;
        if (CVectorHelper::Distance(d.x, d.z) < RECEIVER_REACH)
            sort.AddPlayerPositionToSort(mate->m_Status.vPos >> 4, i);
    }
    const int best = sort.GetNearByPlayerIndex();
    m_pReceiver = team->GetPlayer(best == 0 ? 10 : best);
    ss->pPotentialReceiver = m_pReceiver;
}

void CPlayerState_Placement::StartAction() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (ss && ss->pTeamManager) ss->pTeamManager->SetPlacementState(PLACEMENT_DONE);
    // In the shoot-out the placement view stays up until the first kick has been taken.
    if (m_bFramed && ss && ss->pCamera && (!IsShootOut() || ss->nShootOutKick > 0)) ss->pCamera->PopCameraMode();
    if (m_bPeerAims) Face(m_nBallFacing);
    SetComplete(true);
}

void CPlayerState_Placement::Face(uint16_t facing) {
    // The peer's device frames his taker's facing, not this device's aim: while he aims the taker turns
    // with it, and he faces the ball again for the kick.
    m_pStatus->nFacing = facing;
    m_pStatus->nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(facing));
}
