/*
 * Switches the match camera between its modes and gives each one its starting values. The entry
 * methods store the point, player, variant or distance a mode needs and then push it on the stack,
 * which ends in SetCameraMode and a first GenerateViewMatrix. A pop goes back to the mode below
 * and works out again what that mode had set only on entry. The nearby-player sort and the helpers
 * that read the ball, teams and match info are here too; the helpers fall back to a neutral value
 * when their source is not set.
 */
#include "game/KVCamera.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/KVCameraGeometry.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "system/MathKV.h"

using kvcamera::Normalised;
using kvcamera::RotateY;

namespace {

struct Shot {
    M3DXVector3 eye, target;
};

// The entrance shots of variant 0 by stadium, and of the variants 1 to 4 anywhere.
Shot EntranceShot(int variant, int stadium) {
    // Variant 5 does not get here, as SetEntranceMode builds it from an orbit; variant 4 takes the
    // default.
    switch (variant) {
        case 0:
            switch (stadium) {
                case 0: return {{-11840, 368, 4000}, {8448, 4000, 4320}};
                case 1:
                case 3:
                case 4: return {{10400, 1600, -6608}, {-8448, 3200, 5376}};
                case 5:
                case 6:
                case 9:
                case 11: return {{-9120, 400, 6400}, {8448, 3840, -5376}};
                case 8: return {{10400, 448, -6080}, {-8448, 3520, 1280}};
                default: return {{-10400, 1600, 6608}, {8448, 3200, -5376}};
            }
        case 1: return {{0, 32, 6080}, {0, 2400, -6400}};
        case 2: return {{-5200, 960, 0}, {0, 480, 5376}};
        case 3: return {{-2560, 160, 2880}, {0, 400, 0}};
        default: return {{-9440, 240, 640}, {0, 160, 1120}};
    }
}

}  // namespace

// Play is already the initial mode, so this push only fills the first stack place: SetCameraMode
// finds no change and works out no view.
CKVCamera::CKVCamera() { PushCameraMode(CAMERA_PLAY); }

// ---- the mode stack ----

void CKVCamera::PushCameraMode(int mode) {
    // With eight modes stacked the request is dropped whole, and the current mode stays too.
    if (m_nStackDepth >= STACK_SIZE) return;
    m_nModeStack[m_nStackDepth] = static_cast<uint8_t>(mode);
    SetCameraMode(mode);
    m_nStackDepth++;
}

// Example: with play and injury stacked, the depth goes from 2 to 1, the injury's place is zeroed
// and play is set again. Popping the last entry leaves an empty stack, but the mode is still play.
void CKVCamera::PopCameraMode() {
    if (m_nStackDepth <= 0) return;
    m_nStackDepth--;
    if (m_nStackDepth < 1) {
        SetCameraMode(CAMERA_PLAY);
        return;
    }
    m_nModeStack[m_nStackDepth] = 0;
    const int top = m_nModeStack[m_nStackDepth - 1];
    SetCameraMode(top);
    // These two modes set their look-at point and distance only on entry, and the mode above has
    // since overwritten them. They are worked out again from the kept placement point or thrower.
    if (top == CAMERA_PLACEMENT)
        ResetPlacementMode();
    else if (top == CAMERA_THROWIN)
        ResetThrowInMode();
}

void CKVCamera::ResetCameraModeStack(int) {
    for (uint8_t& m : m_nModeStack) m = 0;
    m_nStackDepth = 0;
    PushCameraMode(CAMERA_PLAY);
}

void CKVCamera::SetCameraMode(int mode) {
    // Setting the current mode again changes nothing, not even the counter. Callers that want to
    // restart a mode clear m_nCounter themselves.
    if (mode == m_nMode) return;
    const int from = m_nMode;
    m_nPrevMode = m_nMode;
    m_nMode = static_cast<uint8_t>(mode);
    // Replay does not advance the counter, so going from return to replay and back resumes the
    // return where it stood: at step 25 it goes on from 25.
    const bool keepCounter =
        (from == CAMERA_RETURN && mode == CAMERA_REPLAY) || (from == CAMERA_REPLAY && mode == CAMERA_RETURN);
    if (!keepCounter) m_nCounter = 0;
    if (mode == CAMERA_REPLAY) m_nReplayMode = 0;
    GenerateViewMatrix();
}

void CKVCamera::SetReplayCameraMode(int mode) {
    m_nReplayMode = mode >= 0 && mode < CAMERA_REPLAY_MODE_COUNT ? mode : 0;
    m_nReplayVariant = 0;
    if (m_nReplayMode == 9 || m_nReplayMode == 12) m_nReplayVariant = MathKV::ScreenRandom(0, 3);
}

// Clears the positions and counts only; the mode, its stack and the zoom stay as they are.
void CKVCamera::ResetStatus() {
    m_vCursor = m_vLookAt = m_vPrevFocus = M3DXVector3();
    m_vFocus = M3DXVector3();
    m_nXDisplace = 0;
    m_nCounter = 0;
    m_nParameter = 0;
}

void CKVCamera::BeginNewSort() {
    m_NearBySort.BeginNewSort(M3DXVector3(m_vLookAt.x, 0, m_vLookAt.z), m_vViewDirection);
}

// ---- the nearby-player sort ----

void CNearByPlayerSort::BeginNewSort(const M3DXVector3& origin, const M3DXVector3& direction) {
    m_nCount = 0;
    // The unused score is the lowest a cosine can reach, so empty places sink below players who
    // are not directly behind the viewpoint.
    for (Entry& e : m_Entry) e = {UNUSED_SCORE, 0};
    m_vOrigin = origin;
    m_vDirection = direction;
}

void CNearByPlayerSort::BeginNewSort_ForClientPlacement(const M3DXVector3& position, int angle) {
    const M3DXVector3 origin = position >> 4;
    BeginNewSort(M3DXVector3(origin.x, 0, origin.z), Normalised(RotateY(M3DXVector3(0, 0, -4096), -angle)));
}

void CNearByPlayerSort::AddPlayerPositionToSort(const M3DXVector3& position, int index) {
    if (m_nCount >= CAPACITY) return;
    // Both vectors are 4096 long, so only the direction counts and not the distance: a far player
    // on the line beats a near one off to the side.
    m_Entry[m_nCount++] = {Normalised(position - m_vOrigin).Dot(m_vDirection), index};
}

int CNearByPlayerSort::GetNearByPlayerIndex() {
    // A bubble sort over all ten places. The strict comparison leaves equal scores in the order
    // they were added.
    for (int pass = 0; pass < CAPACITY - 1; ++pass)
        for (int i = 0; i < CAPACITY - 1 - pass; ++i)
            if (m_Entry[i].nScore < m_Entry[i + 1].nScore) {
                const Entry t = m_Entry[i];
                m_Entry[i] = m_Entry[i + 1];
                m_Entry[i + 1] = t;
            }
    return m_Entry[0].nIndex;
}

// ---- entering modes ----

void CKVCamera::SetEntranceMode(int variant) {
    m_nVariant = variant;
    m_nParameter = 0;
    m_bEntranceJumped = 0;
    if (variant == 5) {
        m_vTarget = M3DXVector3();
        m_vLookAt = m_vTarget;
        // In 16-bit angles 5461 is about 30 degrees and -32768 half a turn, so the orbit puts the
        // eye near (0, 800, -1385), looking at the centre.
        m_nDistance = 1600, m_nPitch = 5461, m_nYaw = -32768;
        Orbit();
    } else {
        const Shot s = EntranceShot(variant, Stadium());
        m_vEye = s.eye;
        m_vTarget = s.target;
    }
    // A new shot while the entrance runs keeps the mode and starts its frames again.
    m_nCounter = 0;
    if (m_nMode != CAMERA_ENTRANCE)
        SetCameraMode(CAMERA_ENTRANCE);
    else
        GenerateViewMatrix();
}

// The angle is kept as a pointer and read each frame, so it must stay valid while this mode is on
// the stack. The reset comes before the push because the push already works out a view from it;
// the last call covers a placement that follows a placement, where SetCameraMode does nothing.
void CKVCamera::SetPlacementMode(const M3DXVector3& point, const uint16_t* angle, int variant) {
    m_vPlacementPoint = M3DXVector3(point.x, 0, point.z);
    m_pPlacementAngle = angle;
    m_nVariant = variant;
    ResetPlacementMode();
    PushCameraMode(CAMERA_PLACEMENT);
    GenerateViewMatrix();
}

void CKVCamera::SetThrowInMode(CPlayer* thrower) {
    m_pThrower = thrower;
    ResetThrowInMode();
    PushCameraMode(CAMERA_THROWIN);
    GenerateViewMatrix();
}

void CKVCamera::SetInjuryMode() { EnterStoppage(CAMERA_INJURY); }

void CKVCamera::SetRefereeRaiseCardMode() { EnterStoppage(CAMERA_CARD); }

void CKVCamera::EnterStoppage(int mode) {
    // A repeated call during the same stoppage neither restarts the shot nor stacks the mode
    // twice.
    if (m_nMode == mode) return;
    m_nCounter = 0;
    m_nVariant = MathKV::ScreenRandom(0, 3);
    GetFocusPos();
    PushCameraMode(mode);
}

void CKVCamera::SetHalfMatchMode() { EnterPeriodEnd(CAMERA_HALF_TIME); }

void CKVCamera::SetEndMatchMode() { EnterPeriodEnd(CAMERA_END_MATCH); }

void CKVCamera::EnterPeriodEnd(int mode) {
    m_nCounter = 0;
    m_nVariant = MathKV::ScreenRandom(0, 2);
    // A client always gets variant 0, the shot that does not frame a nearby player.
    if (IsGuest()) m_nVariant = 0;
    m_nParameter = MathKV::ScreenRandom(0, 19);
    PushCameraMode(mode);
}

void CKVCamera::SetCeleberateMode() {
    m_nCounter = 0;
    m_nVariant = MathKV::ScreenRandom(0, 3);
    PushCameraMode(CAMERA_CELEBRATION);
}

void CKVCamera::ResetPlacementMode() {
    const M3DXVector3 p = m_vPlacementPoint >> 4;
    m_vFocus = m_vCursor = p;
    static const int kHeight[3] = {450, 500, 300}, kDistance[3] = {2200, 2700, 1800};
    const int v = m_nVariant == 0 ? 0 : (m_nVariant == 1 ? 1 : 2);
    m_vLookAt = p + M3DXVector3(0, kHeight[v], 0);
    m_nDistance = kDistance[v];
    // Turned the way the eye is turned, so that the sort ranks along the aim and not its mirror.
    m_vViewDirection = Normalised(RotateY(M3DXVector3(0, 0, -4096), -(m_pPlacementAngle ? *m_pPlacementAngle : 0)));
}

void CKVCamera::ResetThrowInMode() {
    // Without a thrower the ball's drawn position is framed. The direction stays unturned here, as
    // the view turns it by the thrower's facing each frame.
    const M3DXVector3 p = m_pThrower ? m_pThrower->m_Status.vPos >> 4 : BallRenderPos();
    m_vLookAt = p + M3DXVector3(0, 270, 0);
    m_nDistance = 1100;
    m_vViewDirection = M3DXVector3(0, 0, -4096);
}

// ---- what the camera reads of the match ----

int CKVCamera::Stadium() const { return m_pDevice ? m_pDevice->m_NewMatchInfo.nStadium : 0; }

bool CKVCamera::IsGuest() const {
    const CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    return mp && !mp->m_bIsHost;
}

int CKVCamera::MatchState() const { return m_pTeamManager ? m_pTeamManager->GetMatchState() : 0; }

M3DXVector3 CKVCamera::BallRenderPos() const { return m_pFootBall ? m_pFootBall->m_vRenderPos : M3DXVector3(); }

M3DXVector3 CKVCamera::PlayerPos(const CPlayer* p) const { return p ? p->m_Anim.vRenderPos : BallRenderPos(); }

CPlayer* CKVCamera::StoppagePlayer(int mode) const {
    if (!m_pTeamManager) return nullptr;
    _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
    // If no player is found for the last card, the fouled player is framed instead.
    if (mode == CAMERA_CARD && ss.pSetPieceSide && ss.pSetPieceSide->m_pOpTeam) {
        // The card goes to the fouling side, the other side from the one given the set piece.
        CTeam* fouling = ss.pSetPieceSide->m_pOpTeam;
        if (CPlayer* p = fouling->GetPlayer(fouling->m_nLastCardSlot)) return p;
    }
    return ss.pFouledPlayer;
}

CPlayer* CKVCamera::NearbyPlayer() const {
    if (!m_pTeamManager) return nullptr;
    const int p = m_nParameter;
    CTeam& team = m_pTeamManager->m_Team[p < 10 ? 0 : 1];
    // Values 0 to 9 ask the first team for places 1 to 10, and values from 10 up ask the second
    // team: 13 gives its place 4.
    return team.GetPlayer(team.GetPlayerNear(p < 10 ? p + 1 : p - 9));
}
