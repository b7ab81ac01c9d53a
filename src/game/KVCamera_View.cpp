// The camera's frame: where it looks in each mode, how it follows, orbits and replays, and its matrix.
#include "game/Game.h"
#include "game/KVCamera.h"
#include "game/KVCameraGeometry.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "system/Keypad.h"

using kvcamera::Normalised;
using kvcamera::RotateY;

namespace {

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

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
// By zoom, a return from a replay starts at 4200 - 2600 = 1600, 3200 - 2600 = 600 or 5100 - 3200 =
// 1900.
const PlayOrbit kPlayOrbit[3] = {{4200, 5461, 2600}, {3200, 5205, 2600}, {5100, 5405, 3200}};

}  // namespace

// ---- the frame ----

void CKVCamera::UpdateCamera() {
    // These four modes keep a look-at point of their own, which GetFocusPos would overwrite with
    // the ball's.
    switch (m_nMode) {
        case CAMERA_ENTRANCE:
        case CAMERA_PLACEMENT:
        case CAMERA_THROWIN:
        case CAMERA_CELEBRATION: break;
        default: GetFocusPos();
    }
    GenerateViewMatrix();
}

// Picks the point to follow, then draws the cursor toward it, and AddXDisplaceToLookAtPos turns
// the cursor into the look-at point. The focus is the ball itself, except during a long pass or
// cross, when it runs ahead of the ball.
void CKVCamera::GetFocusPos() {
    m_vPrevFocus = m_vFocus;
    const M3DXVector3 ball = BallRenderPos();
    const CFootBall* fb = m_pFootBall;
    const int kind = fb ? static_cast<int>(fb->m_nState) : static_cast<int>(FOOTBALL_STILL);
    const bool longPass = kind == FOOTBALL_LONGPASS || kind == FOOTBALL_LONGPASS2 || kind == FOOTBALL_CROSS;
    if (m_nMode == CAMERA_REPLAY) {
        m_vFocus = ball + M3DXVector3(0, 150, 0);
    } else if (longPass && !fb->IsBallArriveTarget()) {
        // The lead is full for the first half of the flight and then shrinks evenly to nothing.
        // With the target at frame 40, h is 20, and at frame 30 the factor is (40 - 30) / 20, half
        // the lead.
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
                // Scales the 4096-long direction to 10000 engine units, which is 625 render units
                // after the shift below.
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
        // Limits by zoom, for normal play only, so that the view does not follow the ball all the
        // way to the edges. The z limits are uneven because the eye stands on the positive z side.
        static const int kLimitX[3] = {8000, 8400, 8000};
        static const int kLimitZ[3][2] = {{-3200, 4200}, {-3500, 4500}, {-3000, 4000}};
        m_vFocus.x = Clamp(m_vFocus.x, -kLimitX[m_nZoom], kLimitX[m_nZoom]);
        m_vFocus.z = Clamp(m_vFocus.z, kLimitZ[m_nZoom][0], kLimitZ[m_nZoom][1]);
    }
    M3DXVector3 d = m_vFocus - m_vCursor;
    d.y = 0;
    // The cursor closes a sixth of the gap each frame, 600 becoming 500. Integer division turns
    // steps under 6 into 0, so the last stretch is jumped; at a length of 10 or more at least one
    // axis still moves.
    if (d.Length() < 10) {
        m_vCursor = m_vFocus;
    } else {
        m_vCursor.x += d.x / 6;
        m_vCursor.z += d.z / 6;
        m_vCursor.y = m_vFocus.y;
    }
    AddXDisplaceToLookAtPos();
}

// Shifts the look-at point toward the end that the side on the ball attacks, so more of the pitch
// ahead is seen. Overwrites m_vLookAt from the cursor, so it has to run after the cursor has
// moved.
void CKVCamera::AddXDisplaceToLookAtPos() {
    const int state = MatchState();
    const int placement = m_pTeamManager ? m_pTeamManager->m_ShareStatus.nPlacementState : 0;
    const bool restart = state == MATCH_STATE_KICKOFF_GOAL || state == MATCH_STATE_KICKOFF;
    // At a kick-off past its preparation the camera jumps to the ball instead of gliding there.
    if (placement > PLACEMENT_PREPARE && restart) {
        M3DXVector3 b = BallRenderPos();
        if (m_nMode == CAMERA_REPLAY) b.y += 150;
        m_vFocus = m_vCursor = m_vLookAt = b;
    }
    const CPlayer* holder = nullptr;
    if (m_pTeamManager) {
        const _TeamShareStatus& ss = m_pTeamManager->m_ShareStatus;
        // While the ball is loose the last owner still decides the side, so the shift does not
        // swing back during a pass.
        holder = ss.pBallOwner ? ss.pBallOwner : ss.pLastBallOwner;
    }
    const bool decay =
        !holder || !holder->m_pMyTeam || restart || (state == MATCH_STATE_THROWIN && placement > PLACEMENT_PREPARE);
    // A step of 400 covers the whole range, so the shift drops to 0 in one frame. Otherwise it
    // moves by 20: 20 frames from the middle to one side, 40 from side to side.
    if (decay)
        m_nXDisplace = Approach(m_nXDisplace, 0, 400);
    else
        m_nXDisplace = Approach(m_nXDisplace, holder->m_pMyTeam->GetAttackDirection() ? 400 : -400, 20);
    m_vLookAt = m_vCursor;
    if (m_nMode != CAMERA_REPLAY) m_vLookAt.x += m_nXDisplace;
    if (m_nMode == CAMERA_PLAY) {
        // A second limit is needed because the shift came after the focus was limited: at zoom 0,
        // 8000 + 400 is brought back to 7800.
        const int limit = m_nZoom == 1 ? 8200 : 7800;
        m_vLookAt.x = Clamp(m_vLookAt.x, -limit, limit);
    }
}

// Splits the distance by pitch into height and ground length, then turns the ground length by yaw.
// With distance 4200, pitch 5461 and yaw 0 the eye is about 2100 above the look-at point and 3637
// from it along positive z. Needs m_vLookAt set first.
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

// Sets the eye, and in many modes the look-at point; the matrix itself is made in GetViewMatrix.
// It also advances the mode's counter, so an extra call, as on a mode change, moves a timed shot
// on by one frame.
void CKVCamera::GenerateViewMatrix() {
    switch (m_nMode) {
        case CAMERA_PLAY: PlayView(); break;
        case CAMERA_ENTRANCE: UpdateEntranceCamera(); break;
        case CAMERA_RETURN: {
            if (m_nPrevMode != CAMERA_PLAY && m_nPrevMode != CAMERA_REPLAY) break;
            const PlayOrbit& o = kPlayOrbit[m_nZoom];
            const int n = m_nCounter, left = 40 - n;
            // Pulls back along a square curve that slows toward the end. At zoom 0 the distance is
            // 1600 at step 0, 3550 at step 20 and 4199 at step 39.
            m_nDistance = o.distance - left * left * o.k / 1600;
            m_nPitch = o.pitch, m_nYaw = 0;
            Orbit();
            // Cleared every step, so play takes over without a sideways shift built up during the
            // return.
            m_nXDisplace = 0;
            if (++m_nCounter >= 40) {
                m_nCounter = 40;
                // The pop sets the mode below and works out its view at once, so this frame
                // already ends with that view.
                PopCameraMode();
            }
            break;
        }
        case CAMERA_PLACEMENT: {
            const int angle = m_pPlacementAngle ? *m_pPlacementAngle : 0;
            const M3DXVector3 dir = Normalised(RotateY(M3DXVector3(0, 0, -4096), -angle));
            // The eye stands behind the look-at point, against the aim. At angle 0 and variant 0
            // that is 2200 along positive z.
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
            // The yaw starts at 45 degrees and adds a quarter turn per variant, so the player is
            // seen from one of four diagonals.
            m_nDistance = 2400, m_nPitch = 2589, m_nYaw = 8192 + m_nVariant * 16384;
            Orbit();
            m_nCounter++;
            break;
        }
        case CAMERA_HALF_TIME:
            // Variants 1 and 2 stay on a nearby player throughout. Variant 0 flies past for 300
            // frames and then circles the pitch.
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
                // From frame 100 to 299 the tilt goes from 400 to 2390, about 2 to 13 degrees, so
                // the view rises slowly from a fixed eye.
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
            // A client frames the centre instead of the scorer, which later puts its eye at
            // (-4096, 1000, 0).
            if (IsGuest()) sim = M3DXVector3(), goalX = 67584;
            m_vLookAt = M3DXVector3(sim.x >> 4, 40, sim.z >> 4);
            if (m_nCounter <= 100) {
                // 2896 is 4096 divided by the root of 2, so e is 1908 on each axis and the eye is
                // 2700 away on a diagonal.
                const int e = 2896 * 2700 / 4096;
                static const int kSign[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
                const int v = m_nVariant & 3;
                m_vEye = m_vLookAt + M3DXVector3(kSign[v][0] * e, 600, kSign[v][1] * e);
            } else {
                M3DXVector3 dir(sim.x - goalX, 0, sim.z);
                dir.Normalize();
                // The direction is 4096 long in engine units, so 16 times it is 4096 render units:
                // the eye moves that far from the scorer, on the line from goalX through him.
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
    // The eye passes along the end in whose half the ball is. It starts at z -6576 and moves 20 a
    // frame, reaching -596 at frame 299.
    m_vEye = M3DXVector3(left ? -9248 : 9248, 200, 20 * m_nCounter - 6576);
    m_vLookAt = M3DXVector3(0, 40, -2688);
}

void CKVCamera::HalfTimeOrbit() {
    // The circle begins at frame 300, which both callers wait for. At 32 a frame a full turn takes
    // 2048 frames, starting from (0, 2000, 9000).
    const int c = (m_nCounter - 300) * 32;
    m_vLookAt = M3DXVector3(0, 1000, 0);
    m_vEye = M3DXVector3(M3DXSinIdx(c) * 9000 / 4096, 2000, M3DXCosIdx(c) * 9000 / 4096);
}

// Moves the current entrance shot by one frame. A pause stops the movement and the counter, but
// the look-at point is still worked out, so the picture holds.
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
                // The eye starts on the negative z side and circles by about 1.4 degrees a frame,
                // stopping once x is at least 0 and z at least 1.
                if (m_vEye.x < 0 || m_vEye.z < 1) {
                    m_vTarget = M3DXVector3(50, 0, 0);
                    m_vEye = m_vTarget + RotateY(m_vEye - m_vTarget, 250);
                }
                break;
            default: break;
        }
        m_nCounter++;
    }
    // Gives a point 4096 from the eye toward the target, turned by m_nParameter. With the
    // parameter at 0 the eye looks straight at the target.
    m_vLookAt = m_vEye - Normalised(RotateY(m_vEye - m_vTarget, m_nParameter));
}

void CKVCamera::UpdateReplayCamera() {
    const M3DXVector3 ball = BallRenderPos();
    // Mirrors the fixed shots to the half the ball is in: mode 3 has its eye at x 9248 or -9248.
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
            // Distance and pitch carry over from frame to frame, so they are limited here. The
            // pitch stays between about 1 and 66 degrees, which holds the eye above the look-at
            // point and short of straight overhead.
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
            // Mode 12 frames the scorer and mode 9 the fouled player; asking for the injury passes
            // over the card's choice. Without a player, PlayerPos gives the ball.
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
    // Applies to every replay mode and leaves the height alone. Mode 11's z of 6776 always ends up
    // as 6400.
    m_vEye.x = Clamp(m_vEye.x, -9472, 9472);
    m_vEye.z = Clamp(m_vEye.z, -6400, 6400);
}

void CKVCamera::SmoothFocusCursorToFocus(const M3DXVector3& p) {
    M3DXVector3 d = p - m_vFocus;
    const int len = d.Length();
    // Moves at most 40 a call: a gap of (300, 0, 400) is 500 long and gives a step of (24, 0, 32).
    // This test also keeps a length of 0 out of the division below.
    if (len <= 40) {
        m_vFocus = p;
        return;
    }
    m_vFocus += M3DXVector3(static_cast<int>(int64_t(d.x) * 40 / len), static_cast<int>(int64_t(d.y) * 40 / len),
                            static_cast<int>(int64_t(d.z) * 40 / len));
}

// Built from the eye and look-at point of the last GenerateViewMatrix, so it is read after the
// frame's update.
void CKVCamera::GetViewMatrix(MtxFx44* out) const {
    const M3DXVector3 up(0, 4096, 0);
    M3DXMatrix_CameraLookAt(&m_vEye, &m_vLookAt, &up, out);
}
