/*
 * Turns the key presses of one human input into a single kick request held in m_Result. Update
 * looks at the keys once a call: while idle, a press either makes a request ready at once or
 * starts a charge; while charging, power grows until the key is let go, a fake key is pressed or
 * the gauge is full. Reading the result does not consume it, so it stays ready until it is cleared
 * or a new charge begins.
 */
#include "game/ai/ActionPowerGuage.h"
#include "game/KVCamera.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"

namespace {
// Deep in the own half (the team's own frame) a shot key clears the ball at full power.
const int kClearanceX = -67584;
// Inside the attacked area a long pass from this far out across is a cross.
const int kCrossingAreaZ = 22784;

// Lets Update accept a short or long pass from a side that is not attacking while such a ball is
// still in the air.
bool BallInLongFlight(const CPlayer& p) {
    const CFootBall* ball = p.m_pShareStatus ? p.m_pShareStatus->pFootBall : nullptr;
    return ball && (ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS);
}

bool BallHasOwner(const CPlayer& p) { return p.m_pShareStatus && p.m_pShareStatus->pBallOwner; }

bool KeeperHoldsBall(const CPlayer& p) {
    const CFootBall* ball = p.m_pShareStatus ? p.m_pShareStatus->pFootBall : nullptr;
    return p.IsGK() && ball && ball->GetCapture() == &p;
}

// Without a camera this answers normal play, which keeps the free-kick aiming in Update off.
int CameraMode(const CPlayer& p) {
    const CKVCamera* camera = p.m_pShareStatus ? p.m_pShareStatus->pCamera : nullptr;
    return camera ? camera->GetCameraMode() : CAMERA_PLAY;
}
}  // namespace

void CActionPowerGuage::Initialize(CInput* input) {
    m_pInput = input;
    m_bOneTwo = 0;
}

// The one-two wish, both directions and m_bAttackHalfShot are left as they are; only the request
// and the press counter go back to idle.
void CActionPowerGuage::ClearPowerGuage() {
    m_bCharging = 0;
    m_bReady = 0;
    m_Result = {};
    m_nShortPressCount = -1;
}

int CActionPowerGuage::GetPowerGuageResult(_PowerGuage* out) const {
    if (!m_bReady || !out) return 0;
    *out = m_Result;
    return 1;
}

// A short pass has no charge: it is ready at once with power 100. A one-two asked for earlier
// through DoOneTwoPass is kept, and a double press of its key adds one. Setting the counter to 0
// starts the counting in Update.
void CActionPowerGuage::DoShortPass() {
    m_Result = {};
    m_Result.nAction = ACTION_SHORTPASS;
    m_Result.nPower = 100;
    m_bCharging = 0;
    m_bReady = 1;
    m_bOneTwo = m_bOneTwo || (m_pInput && m_pInput->IsKeyDoublePressed(KEY_ONETWO)) ? 1 : 0;
    m_nShortPressCount = 0;
}

// Sets action and power only; lob, fake and aim mode keep their values. Power is not clamped, so
// the caller must keep it within 0 to 100.
void CActionPowerGuage::JustShoot(int power) {
    if (power == -1) return;
    m_Result.nAction = ACTION_SHOT;
    m_Result.nPower = static_cast<uint16_t>(power);
    m_bCharging = 0;
    m_bReady = 1;
}

// The caller sets nAction and m_nSpeed itself; UpdateCharging needs both, the action to know which
// key's release ends the charge.
void CActionPowerGuage::StartCharging() {
    m_Result.nPower = 0;
    m_Result.bRelease = 0;
    m_Result.nReadyFrames = 0;
    m_bCharging = 1;
    m_bReady = 0;
}

void CActionPowerGuage::MakeReady(int fake, int release) {
    m_Result.bFake = fake;
    m_Result.bRelease = release;
    m_bCharging = 0;
    m_bReady = 1;
}

// The loop covers the whole side, so the given player counts as well as his team-mates.
bool CActionPowerGuage::IsTeamNearBall(const CPlayer& player) const {
    const CTeam* team = player.m_pMyTeam;
    if (!team) return false;
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer* mate = team->GetPlayer(i);
        if (CTeam::IsAvailable(*mate) && mate->m_Status.nBallDist <= SHOT_HELP_RADIUS) return true;
    }
    return false;
}

void CActionPowerGuage::Update() {
    CPlayer* player = m_pInput ? m_pInput->GetAssociatePlayer() : nullptr;
    // With nobody to steer, the request is dropped, so it cannot carry over to the next player the
    // input gets.
    if (!player) {
        ClearPowerGuage();
        return;
    }
    CInput& in = *m_pInput;
    const int matchState = player->MatchState();
    const bool penalty = matchState == MATCH_STATE_PENALTY;
    // Counts only from 0 upwards, so the idle value -1 stays put until DoShortPass starts it.
    if (in.IsKeyHold(KEY_UP_LEFT) && m_nShortPressCount >= 0) ++m_nShortPressCount;
    const int held = in.GetHoldDirection();
    // Letting go gives -1, which is not stored, so the last direction held remains the aim.
    if (penalty && held != -1) m_nAimDirection = static_cast<int16_t>(held);
    if (matchState == MATCH_STATE_FREEKICK && CameraMode(*player) == CAMERA_PLACEMENT && m_bAttackHalfShot) {
        if (in.IsKeyHold(KEY_LEFT))
            m_nAimDirection = 12;
        else if (in.IsKeyHold(KEY_RIGHT))
            m_nAimDirection = 4;
    }

    // At most one pass key is taken per call, in the order short, long, through, long through. The
    // shot key is tested after them and so replaces a pass pressed in the same frame. In a penalty
    // only the shot key counts.
    if (!m_bCharging) {
        const bool attacks = player->IsTeamAttacking();
        const bool longFlight = BallInLongFlight(*player);
        if (!penalty) {
            if (in.IsKeyPressed(KEY_SHORTPASS)) {
                if (attacks || !BallHasOwner(*player) || longFlight) {
                    const int code = m_Result.nAction;
                    const bool kick = code == ACTION_SHOT || code == ACTION_LONGPASS;
                    // With a shot or long pass in the result, the first press turns it into a
                    // fake; the next finds bFake set and becomes a short pass. A side not
                    // attacking, with a loose ball and no such kick, gets nothing.
                    if (kick && !m_Result.bFake)
                        MakeReady(1, 0);
                    else if (kick || attacks || longFlight)
                        DoShortPass();
                }
            } else if (in.IsKeyPressed(KEY_LONGPASS)) {
                if (attacks || longFlight) {
                    m_Result.bFake = 0;
                    m_Result.nPower = 0;
                    m_Result.nReadyFrames = 0;
                    m_nSpeed = CHARGE_SPEED;
                    const bool inArea = player->IsInForbiddenZone(0) && (player->m_Status.vPos.z > kCrossingAreaZ ||
                                                                         player->m_Status.vPos.z < -kCrossingAreaZ);
                    // In open play a long pass from out wide becomes a cross. A cross and the
                    // keeper's kick from his hands skip the charge and are ready with power 0.
                    if ((player->IsMyPosInCrossingZone() || inArea) && matchState == MATCH_STATE_PLAY) {
                        m_Result.nAction = ACTION_CROSS;
                        MakeReady(0, 0);
                    } else {
                        m_Result.nAction = ACTION_LONGPASS;
                        if (KeeperHoldsBall(*player))
                            MakeReady(0, 0);
                        else
                            StartCharging();
                    }
                }
            } else if (in.IsKeyPressed(KEY_THROUGHPASS)) {
                if (attacks) {
                    m_Result.nAction = ACTION_THROUGHPASS;
                    m_nSpeed = CHARGE_SPEED;
                    StartCharging();
                }
            } else if (in.IsKeyPressed(KEY_LONGTHROUGHPASS)) {
                m_Result.nAction = ACTION_LONGTHROUGHPASS;
                m_Result.nPower = 100;
                m_nSpeed = CHARGE_SPEED;
                // Passes the current flags back in, so fake and release stay unchanged.
                MakeReady(m_Result.bFake, m_Result.bRelease);
            }
        }
        if (in.IsKeyPressed(KEY_SHOT)) {
            m_Result.nAimMode = 0;
            m_Result.bLob = in.IsKeyHold(KEY_LOB) ? 1 : 0;
            m_nSpeed = CHARGE_SPEED;
            // In the team's own frame its own half is negative whichever way it plays, so one set
            // of limits serves both sides. For example -70000 is a clearance at power 100, -30000
            // charges with aim mode 2, and 0 charges with aim mode 0.
            const int x =
                player->m_pMyTeam ? player->m_pMyTeam->ConvertPos(player->m_Status.vPos.x) : player->m_Status.vPos.x;
            m_Result.nAction = ACTION_SHOT;
            if (x < kClearanceX) {
                if (player->m_Status.nCommand == PLAYER_COMMAND_PLACEMENT) {
                    ClearPowerGuage();
                } else {
                    m_Result.nPower = 100;
                    m_Result.nAimMode = 1;
                    MakeReady(m_Result.bFake, m_Result.bRelease);
                }
            } else if (x < 0) {
                m_Result.nAimMode = 2;
                StartCharging();
            } else {
                m_Result.bFake = 0;
                StartCharging();
                m_bAttackHalfShot = 1;
                // A penalty keeps its aim because the direction held in this frame was stored
                // above.
                if (!penalty) m_nAimDirection = -1;
            }
        }
    } else {
        UpdateCharging(*player);
    }
    if ((m_bCharging || m_bReady) && held != -1) m_nHoldDirection = static_cast<int16_t>(held);
    // Runs after the key handling, so a request made ready in this call already counts at least 1.
    if (m_bReady) ++m_Result.nReadyFrames;
}

void CActionPowerGuage::UpdateCharging(const CPlayer& player) {
    CInput& in = *m_pInput;
    const int code = m_Result.nAction;
    // Only the key that belongs to the charging action ends it. This is tested before power grows,
    // so a key let go on the frame after the press gives power 0.
    const bool released = (code == ACTION_THROUGHPASS && in.IsKeyReleased(KEY_THROUGHPASS)) ||
                          (code == ACTION_LONGPASS && in.IsKeyReleased(KEY_LONGPASS)) ||
                          (code == ACTION_LONGTHROUGHPASS && in.IsKeyReleased(KEY_LONGTHROUGHPASS)) ||
                          (code == ACTION_SHOT && in.IsKeyReleased(KEY_SHOT));
    if (released) {
        // A shot let go with nobody of the side near the ball was not aimed by a release.
        MakeReady(0, code == ACTION_SHOT && !IsTeamNearBall(player) ? 0 : 1);
        return;
    }
    // The lob can join at any moment of the charge; releasing its key does not take it back.
    if (code == ACTION_SHOT && in.IsKeyHold(KEY_LOB)) m_Result.bLob = 1;
    if ((code == ACTION_SHOT && in.IsKeyPressed(KEY_FAKE_SHOT)) ||
        (code == ACTION_LONGPASS && in.IsKeyPressed(KEY_LONGPASS_FAKE))) {
        MakeReady(1, 0);
        return;
    }
    if (m_Result.nPower < 100) {
        // The gain shrinks as the gauge fills: speed 19 gives 19 * 33 / 50 = 12, then 18 gives 11,
        // reaching 23. From 19 the power is 100 after twelve frames, and the thirteenth makes it
        // ready. Speed stops at 2, which still gains 1; at 1 the division would give 0 and the
        // gauge would stand still.
        int power = m_Result.nPower + m_nSpeed * 33 / 50;
        m_Result.nPower = static_cast<uint16_t>(power > 100 ? 100 : power);
        if (m_nSpeed > 2) --m_nSpeed;
    } else {
        MakeReady(0, m_Result.bRelease);
    }
}
