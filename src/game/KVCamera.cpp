#include "game/KVCamera.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "m3d/M3DXMatrix.h"
#include "system/Keypad.h"
#include "system/MathKV.h"

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// v turned about y by a 16-bit angle, as the engine's rotation matrices turn row vectors.
M3DXVector3 RotateY(const M3DXVector3& v, int angle) {
    MtxFx44 r;
    M3DXMatrix_DefRotateY(angle, &r);
    M3DXVector3 out;
    M3DXMatrix_TransformVector(&r, &v, &out);
    return out;
}

M3DXVector3 Normalised(M3DXVector3 v) {
    v.Normalize();
    return v;
}

// Moves v toward target by step, stopping on it.
int Approach(int v, int target, int step) {
    if (v < target) return v + step < target ? v + step : target;
    if (v > target) return v - step > target ? v - step : target;
    return v;
}

// Distance and pitch of normal play, and the distance the return from a replay starts below it, by zoom.
struct PlayOrbit {
    int distance, pitch, k;
};
const PlayOrbit kPlayOrbit[3] = {{4200, 5461, 2600}, {3200, 5205, 2600}, {5100, 5405, 3200}};

struct Shot {
    M3DXVector3 eye, target;
};

// The entrance shots of variant 0 by stadium, and of the variants 1 to 4 anywhere.
Shot EntranceShot(int variant, int stadium) {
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

CKVCamera::CKVCamera() { PushCameraMode(CAMERA_PLAY); }

// ---- the mode stack ----

void CKVCamera::PushCameraMode(int mode) {
    if (m_nStackDepth >= STACK_SIZE) return;
    m_nModeStack[m_nStackDepth] = static_cast<uint8_t>(mode);
    SetCameraMode(mode);
    m_nStackDepth++;
}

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
    if (mode == m_nMode) return;
    const int from = m_nMode;
    m_nPrevMode = m_nMode;
    m_nMode = static_cast<uint8_t>(mode);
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
    m_Entry[m_nCount++] = {Normalised(position - m_vOrigin).Dot(m_vDirection), index};
}

int CNearByPlayerSort::GetNearByPlayerIndex() {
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
    const M3DXVector3 p = m_pThrower ? m_pThrower->m_Status.vPos >> 4 : BallRenderPos();
    m_vLookAt = p + M3DXVector3(0, 270, 0);
    m_nDistance = 1100;
    m_vViewDirection = M3DXVector3(0, 0, -4096);
}

// ---- the frame ----

void CKVCamera::UpdateCamera() {
    switch (m_nMode) {
        case CAMERA_ENTRANCE:
        case CAMERA_PLACEMENT:
        case CAMERA_THROWIN:
        case CAMERA_CELEBRATION: break;
        default: GetFocusPos();
    }
    GenerateViewMatrix();
}

void CKVCamera::GetFocusPos() {
    m_vPrevFocus = m_vFocus;
    const M3DXVector3 ball = BallRenderPos();
    const CFootBall* fb = m_pFootBall;
    const int kind = fb ? static_cast<int>(fb->m_nState) : static_cast<int>(FOOTBALL_STILL);
    const bool longPass = kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 || kind == FOOTBALL_CROSS;
    if (m_nMode == CAMERA_REPLAY) {
        m_vFocus = ball + M3DXVector3(0, 150, 0);
    } else if (longPass && !fb->IsBallArriveTarget()) {
        const int h = fb->m_nTargetFrame / 2, a = fb->m_nCurFrame;
        M3DXVector3 lead;
        // A target at sample 0 or 1 halves to 0: such a flight gets no lead.
        if (h > 0) {
            lead = M3DXVector3(fb->m_vVelocity.x, 0, fb->m_vVelocity.z);
            // Still on the kick's first sample: the way to the target.
            if (!lead.x && !lead.z)
                lead = M3DXVector3(fb->m_vTargetPos.x - fb->m_vPos.x, 0, fb->m_vTargetPos.z - fb->m_vPos.z);
            lead.Normalize();
            if (lead.x || lead.z) {
                lead = M3DXVector3(static_cast<int>(int64_t(lead.x) * 10000 / 4096), 0,
                                   static_cast<int>(int64_t(lead.z) * 10000 / 4096));
                if (a >= h) lead = lead * (2 * h - a) / h;
            }
        }
        m_vFocus = (fb->m_vPos + lead) >> 4;
        m_vFocus.y = 0;
    } else {
        m_vFocus = M3DXVector3(ball.x, 0, ball.z);
    }
    if (m_nMode == CAMERA_PLAY) {
        static const int kLimitX[3] = {8000, 8400, 8000};
        static const int kLimitZ[3][2] = {{-3200, 4200}, {-3500, 4500}, {-3000, 4000}};
        m_vFocus.x = Clamp(m_vFocus.x, -kLimitX[m_nZoom], kLimitX[m_nZoom]);
        m_vFocus.z = Clamp(m_vFocus.z, kLimitZ[m_nZoom][0], kLimitZ[m_nZoom][1]);
    }
    M3DXVector3 d = m_vFocus - m_vCursor;
    d.y = 0;
    if (d.Length() < 10) {
        m_vCursor = m_vFocus;
    } else {
        m_vCursor.x += d.x / 6;
        m_vCursor.z += d.z / 6;
        m_vCursor.y = m_vFocus.y;
    }
    AddXDisplaceToLookAtPos();
}

void CKVCamera::AddXDisplaceToLookAtPos() {
    const int state = MatchState();
    const int placement = m_pTeamManager ? m_pTeamManager->m_ShareStatus.nPlacementState : 0;
    const bool restart = state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_KICKOFF;
    if (placement > PLACEMENT_PREPARE && restart) {
        M3DXVector3 b = BallRenderPos();
        if (m_nMode == CAMERA_REPLAY) b.y += 150;
        m_vFocus = m_vCursor = m_vLookAt = b;
    }
    const CPlayer* holder = nullptr;
    if (m_pTeamManager) {
        const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
        holder = ss.pBallOwner ? ss.pBallOwner : ss.pLastBallOwner;
    }
    const bool decay =
        !holder || !holder->m_pMyTeam || restart || (state == MATCH_STATE_THROWIN && placement > PLACEMENT_PREPARE);
    if (decay)
        m_nXDisplace = Approach(m_nXDisplace, 0, 400);
    else
        m_nXDisplace = Approach(m_nXDisplace, holder->m_pMyTeam->GetAttackDirection() ? 400 : -400, 20);
    m_vLookAt = m_vCursor;
    if (m_nMode != CAMERA_REPLAY) m_vLookAt.x += m_nXDisplace;
    if (m_nMode == CAMERA_PLAY) {
        const int limit = m_nZoom == 1 ? 8200 : 7800;
        m_vLookAt.x = Clamp(m_vLookAt.x, -limit, limit);
    }
}

void CKVCamera::Orbit() {
    const int c = M3DXCosIdx(m_nPitch) * m_nDistance / 4096;
    m_vEye = m_vLookAt + M3DXVector3(c * M3DXSinIdx(m_nYaw) / 4096, M3DXSinIdx(m_nPitch) * m_nDistance / 4096,
                                     c * M3DXCosIdx(m_nYaw) / 4096);
}

void CKVCamera::PlayView() {
    const PlayOrbit& o = kPlayOrbit[m_nZoom];
    m_nDistance = o.distance, m_nPitch = o.pitch, m_nYaw = 0;
    Orbit();
}

void CKVCamera::GenerateViewMatrix() {
    switch (m_nMode) {
        case CAMERA_PLAY: PlayView(); break;
        case CAMERA_ENTRANCE: UpdateEntranceCamera(); break;
        case CAMERA_RETURN: {
            if (m_nPrevMode != CAMERA_PLAY && m_nPrevMode != CAMERA_REPLAY) break;
            const PlayOrbit& o = kPlayOrbit[m_nZoom];
            const int n = m_nCounter, left = 40 - n;
            m_nDistance = o.distance - left * left * o.k / 1600;
            m_nPitch = o.pitch, m_nYaw = 0;
            Orbit();
            m_nXDisplace = 0;
            if (++m_nCounter >= 40) {
                m_nCounter = 40;
                PopCameraMode();
            }
            break;
        }
        case CAMERA_PLACEMENT: {
            const int angle = m_pPlacementAngle ? *m_pPlacementAngle : 0;
            const M3DXVector3 dir = Normalised(RotateY(M3DXVector3(0, 0, -4096), -angle));
            m_vEye = m_vLookAt - dir * m_nDistance / 4096;
            if (m_nVariant == 1) m_vEye.y += 400;
            break;
        }
        case CAMERA_THROWIN: {
            const int facing = m_pThrower ? m_pThrower->m_Status.nFacing : 0;
            const M3DXVector3 dir = Normalised(RotateY(m_vViewDirection, -facing));
            m_vEye = m_vLookAt - dir * m_nDistance / 4096;
            break;
        }
        case CAMERA_INJURY:
        case CAMERA_CARD: {
            const M3DXVector3 p = PlayerPos(StoppagePlayer(m_nMode));
            m_vLookAt = p;
            m_nDistance = 2400, m_nPitch = 2589, m_nYaw = 8192 + m_nVariant * 16384;
            Orbit();
            m_nCounter++;
            break;
        }
        case CAMERA_HALF_TIME:
            if (m_nVariant == 1 || m_nVariant == 2)
                NearbyPlayerShot();
            else if (m_nCounter <= 299)
                HalfTimeFlyBy();
            else
                HalfTimeOrbit();
            m_nCounter++;
            break;
        case CAMERA_END_MATCH:
            if (m_nCounter <= 99) {
                if (m_nVariant == 1 || m_nVariant == 2)
                    NearbyPlayerShot();
                else
                    HalfTimeFlyBy();
            } else if (m_nCounter <= 299) {
                const int g = m_nCounter * 10 - 600;
                m_vEye = M3DXVector3(0, 1000, -6576);
                m_vLookAt = m_vEye + M3DXVector3(0, M3DXSinIdx(g), M3DXCosIdx(g));
            } else {
                HalfTimeOrbit();
            }
            m_nCounter++;
            break;
        case CAMERA_CELEBRATION: {
            const CPlayer* scorer = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pGoalScorer : nullptr;
            M3DXVector3 sim = scorer ? scorer->m_Status.vPos : (m_pFootBall ? m_pFootBall->m_vPos : M3DXVector3());
            int goalX = sim.x < 0 ? -67584 : 67584;
            if (IsGuest()) sim = M3DXVector3(), goalX = 67584;
            m_vLookAt = M3DXVector3(sim.x >> 4, 40, sim.z >> 4);
            if (m_nCounter <= 100) {
                const int e = 2896 * 2700 / 4096;
                static const int kSign[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                const int v = m_nVariant & 3;
                m_vEye = m_vLookAt + M3DXVector3(kSign[v][0] * e, 600, kSign[v][1] * e);
            } else {
                M3DXVector3 dir(sim.x - goalX, 0, sim.z);
                dir.Normalize();
                m_vEye = (sim + dir * 16) >> 4;
                m_vEye.y = 1000;
            }
            m_nCounter++;
            break;
        }
        case CAMERA_REPLAY: UpdateReplayCamera(); break;
        default: break;
    }
}

void CKVCamera::NearbyPlayerShot() {
    const M3DXVector3 p = PlayerPos(NearbyPlayer());
    m_vLookAt = M3DXVector3(p.x, 40, p.z);
    m_vEye = m_nVariant == 1 ? M3DXVector3(-4000, 800, 5376) : M3DXVector3(4000, 800, 5376);
}

void CKVCamera::HalfTimeFlyBy() {
    const bool left = m_pFootBall && m_pFootBall->m_vPos.x < 0;
    m_vEye = M3DXVector3(left ? -9248 : 9248, 200, 20 * m_nCounter - 6576);
    m_vLookAt = M3DXVector3(0, 40, -2688);
}

void CKVCamera::HalfTimeOrbit() {
    const int c = (m_nCounter - 300) * 32;
    m_vLookAt = M3DXVector3(0, 1000, 0);
    m_vEye = M3DXVector3(M3DXSinIdx(c) * 9000 / 4096, 2000, M3DXCosIdx(c) * 9000 / 4096);
}

void CKVCamera::UpdateEntranceCamera() {
    const bool paused = m_pAIManager && m_pAIManager->m_bPaused;
    if (!paused) {
        const int stadium = Stadium();
        switch (m_nVariant) {
            case 0:
                if (stadium == 0 || stadium == 1)
                    m_vEye.y += 6;
                else
                    m_nParameter = Approach(m_nParameter, 6000, stadium == 8 ? 12 : 20);
                break;
            case 1:
                if (m_bEntranceJumped) {
                    m_vTarget.y += 20;
                } else if (m_vTarget.z >= -6564) {
                    m_vTarget.z -= 1;
                } else {
                    m_vEye = M3DXVector3(0, 960, 7680);
                    m_vTarget = M3DXVector3(0, -3190, -6400);
                    m_bEntranceJumped = 1;
                }
                break;
            case 2: m_nParameter = Approach(m_nParameter, 4000, 10); break;
            case 3:
                // The shot drifts for its first 1535 frames.
                if (m_nCounter < 1535) m_vEye.x += 17, m_vTarget.x -= 4;
                break;
            case 4: m_vEye.y += 5; break;
            case 5:
                if (m_vEye.x < 0 || m_vEye.z < 1) {
                    m_vTarget = M3DXVector3(50, 0, 0);
                    m_vEye = m_vTarget + RotateY(m_vEye - m_vTarget, 250);
                }
                break;
            default: break;
        }
        m_nCounter++;
    }
    m_vLookAt = m_vEye - Normalised(RotateY(m_vEye - m_vTarget, m_nParameter));
}

void CKVCamera::UpdateReplayCamera() {
    const M3DXVector3 ball = BallRenderPos();
    const int s = ball.x < 0 ? -1 : 1;
    m_vLookAt = M3DXVector3(ball.x, 40, ball.z);
    const M3DXVector3& at = m_vLookAt;
    switch (m_nReplayMode) {
        case 0: {
            const CKeypad* keys = m_pAIManager && m_pAIManager->m_pGame ? m_pAIManager->m_pGame->GetKeypad() : nullptr;
            const int held = keys ? keys->m_nHeld : 0;
            if (held & KEY_CLOSER) m_nDistance -= 100;
            if (held & KEY_FARTHER) m_nDistance += 100;
            if (held & KEY_YAW_UP) m_nYaw += 256;
            if (held & KEY_YAW_DOWN) m_nYaw -= 256;
            if (held & KEY_PITCH_UP) m_nPitch += 256;
            if (held & KEY_PITCH_DOWN) m_nPitch -= 256;
            m_nDistance = Clamp(m_nDistance, 1000, 8000);
            m_nPitch = Clamp(m_nPitch, 200, 12000);
            m_vLookAt.x = Clamp(m_vLookAt.x, -8448, 8448);
            m_vLookAt.z = Clamp(m_vLookAt.z, -5376, 5376);
            Orbit();
            break;
        }
        case 1: m_vEye = M3DXVector3(3700 * s, 1600, 5376); break;
        case 2: m_vEye = at + M3DXVector3(-3600 * s, 3000, 0); break;
        case 3: m_vEye = M3DXVector3(9248 * s, 600, 0); break;
        case 4: m_vEye = M3DXVector3(7500 * s, 600, 4000 * s); break;
        case 5: m_vEye = at + M3DXVector3(-3400 * s, 1100, 0); break;
        case 6: m_vEye = at + M3DXVector3(-2200 * s, 1100, -2200 * s); break;
        case 7: m_vEye = at + M3DXVector3(2600 * s, 2400, 2600 * s); break;
        case 8: m_vEye = at + M3DXVector3(-4100 * s, 2900, -1900 * s); break;
        case 9:
        case 12: {
            const _TeamShareStatus* ss = m_pTeamManager ? &m_pTeamManager->m_ShareStatus : nullptr;
            const CPlayer* p = !ss ? nullptr : (m_nReplayMode == 12 ? ss->pGoalScorer : StoppagePlayer(CAMERA_INJURY));
            const M3DXVector3 pos = PlayerPos(p);
            m_vLookAt = M3DXVector3(pos.x, 40, pos.z);
            const int c = 2896 * 3000 / 4096;
            static const int kSign[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            const int v = m_nReplayVariant & 3;
            m_vEye = m_vLookAt + M3DXVector3(kSign[v][0] * c, 600, kSign[v][1] * c);
            break;
        }
        case 10:
        case 11: {
            const CPlayer* p = m_pTeamManager ? m_pTeamManager->m_ShareStatus.pOffsidePlayer : nullptr;
            const M3DXVector3 pos = PlayerPos(p);
            m_vLookAt = M3DXVector3(pos.x, 20, pos.z);
            if (m_nReplayMode == 10)
                m_vEye = m_vLookAt + M3DXVector3(-120 * s, 1600, 6400);
            else
                m_vEye = M3DXVector3(m_vLookAt.x, m_vLookAt.y + 600, 6776);
            break;
        }
        default: break;
    }
    m_vEye.x = Clamp(m_vEye.x, -9472, 9472);
    m_vEye.z = Clamp(m_vEye.z, -6400, 6400);
}

void CKVCamera::SmoothFocusCursorToFocus(const M3DXVector3& p) {
    M3DXVector3 d = p - m_vFocus;
    const int len = d.Length();
    if (len <= 40) {
        m_vFocus = p;
        return;
    }
    m_vFocus += M3DXVector3(static_cast<int>(int64_t(d.x) * 40 / len), static_cast<int>(int64_t(d.y) * 40 / len),
                            static_cast<int>(int64_t(d.z) * 40 / len));
}

void CKVCamera::GetViewMatrix(MtxFx44* out) const {
    const M3DXVector3 up(0, 4096, 0);
    M3DXMatrix_CameraLookAt(&m_vEye, &m_vLookAt, &up, out);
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
    return team.GetPlayer(team.GetPlayerNear(p < 10 ? p + 1 : p - 9));
}
