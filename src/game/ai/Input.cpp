/*
 * Turns the held, pressed, released and double-pressed words of a keypad into 16-step directions
 * and, while the steered player owns the ball in open play, into one pending special-dribble
 * action. UpdateInput makes, renews, ages or drops that action, and the player's status record
 * supplies the step count, cool-down and dash latch that decide whether a dash may start. The
 * pending action stays until it is replaced, dropped here or cleared through ClearSpecialDribble.
 * Binding a player or a side also updates the user's slot when a multiplayer session has one.
 */
#include "game/ai/Input.h"
#include <cstdlib>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/ActionPowerGuage.h"
#include "game/ai/InputManager.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "system/Keypad.h"

CInput::CInput(CInputManager* manager, int index, int userId, int side, int spare)
    : m_pPowerGuage(new CActionPowerGuage),
      m_nUserID(userId),
      m_nTeam(side),
      m_nIndex(index),
      m_nSpare(spare),
      m_pManager(manager) {
    m_pPowerGuage->Initialize(this);
    CAIManager* ai = manager ? manager->GetOwner() : nullptr;
    CGame* game = ai ? ai->m_pGame : nullptr;
    if (game) {
        // A user id outside the keypad array falls back to keypad 0.
        int k = userId >= 0 && userId < CGame::KEYPAD_COUNT ? userId : 0;
        m_pKeypad = game->m_pKeypads[k];
    }
    // Reached without a manager, a game or a keypad in the slot. m_pOwnKeypad is set only here, so
    // the destructor never deletes a keypad that belongs to the game.
    if (!m_pKeypad) {
        m_pKeypad = m_pOwnKeypad = new CKeypad(nullptr);
        m_pOwnKeypad->ClearCache(true, true);  // nothing pressed yet
    }
}

CInput::~CInput() {
    delete m_pPowerGuage;
    delete m_pOwnKeypad;
}

void CInput::UpdatePowerGuage() { m_pPowerGuage->Update(); }
void CInput::ClearPowerGuage() { m_pPowerGuage->ClearPowerGuage(); }
int CInput::GetPowerGuageAction() const { return m_pPowerGuage->GetReadyAction(); }
bool CInput::IsOneTwoRequested() const { return m_pPowerGuage->m_bOneTwo != 0; }
void CInput::ClearOneTwoRequest() { m_pPowerGuage->m_bOneTwo = 0; }

bool CInput::IsKeyHold(int mask) const { return (m_pKeypad->m_nHeld & mask) != 0; }
bool CInput::IsKeyPressed(int mask) const { return (m_pKeypad->m_nPressed & mask) != 0; }
bool CInput::IsKeyReleased(int mask) const { return (m_pKeypad->m_nReleased & mask) != 0; }
bool CInput::IsKeyDoublePressed(int mask) const { return (m_pKeypad->m_nDoublePressed & mask) != 0; }

// Diagonals are tested before single keys, otherwise up with right would give 0 instead of 2. Two
// single keys also count as a diagonal, and with left and right both held alone, right wins.
int CInput::GetDirection(int flags) {
    const bool up = flags & CKeypad::KEY_UP, down = flags & CKeypad::KEY_DOWN;
    const bool left = flags & CKeypad::KEY_LEFT, right = flags & CKeypad::KEY_RIGHT;
    if ((up && right) || (flags & CKeypad::KEY_UP_RIGHT)) return 2;
    if ((down && right) || (flags & CKeypad::KEY_DOWN_RIGHT)) return 6;
    if ((down && left) || (flags & CKeypad::KEY_DOWN_LEFT)) return 10;
    if ((up && left) || (flags & CKeypad::KEY_UP_LEFT)) return 14;
    if (up) return 0;
    if (right) return 4;
    if (down) return 8;
    if (left) return 12;
    return -1;
}

int CInput::GetDirectionKey(int direction) {
    static const int kKeys[8] = {CKeypad::KEY_UP,   CKeypad::KEY_UP_RIGHT,  CKeypad::KEY_RIGHT, CKeypad::KEY_DOWN_RIGHT,
                                 CKeypad::KEY_DOWN, CKeypad::KEY_DOWN_LEFT, CKeypad::KEY_LEFT,  CKeypad::KEY_UP_LEFT};
    // Halving drops the odd step: direction 5 gives index 2, the key for right.
    return direction >= 0 && direction < 16 ? kKeys[direction / 2] : 0;
}

int CInput::GetHoldDirection() const { return GetDirection(m_pKeypad->m_nHeld); }
int CInput::GetPressDirection() const { return GetDirection(m_pKeypad->m_nPressed); }
int CInput::GetTwicePressDirection() const { return GetDirection(m_pKeypad->m_nDoublePressed); }

// For a player facing 4, input 5 is ahead, input 8 lies four steps clockwise and gives SIDE_TWO,
// and input 12 is behind.
int CInput::GetDribbleInputDir(int input, int player) {
    const int c = CVectorHelper::DirDiff(player, input);
    if (c >= -1 && c <= 1) return SIDE_AHEAD;
    if (c >= 2 && c <= 6) return SIDE_TWO;
    if (c >= -6 && c <= -2) return SIDE_ONE;
    return SIDE_BEHIND;
}

// Overwrites whatever action was pending and restarts its age. The direction field is unsigned, so
// a negative direction is stored as ACTION_NO_DIRECTION.
void CInput::StartAction(int action, int dir, int side, int secondTap) {
    m_nAction = static_cast<uint16_t>(action);
    m_nActionDir = static_cast<uint16_t>(dir < 0 ? ACTION_NO_DIRECTION : dir);
    m_nActionSide = static_cast<int8_t>(side);
    m_bSecondTap = secondTap;
    m_bActionReady = 1;
    m_nActionAge = 0;
}

void CInput::ClearSpecialDribble() {
    DropAction();
    m_nActionDir = ACTION_NO_DIRECTION;
    m_bSecondTap = 0;
    m_bActionReady = 0;
    m_nActionAge = 0;
}

bool CInput::CanStartAction() const {
    CPlayer* p = m_pPlayer;
    if (!p || !p->IsBallOwner() || p->MatchState() != MATCH_STATE_PLAY) return false;
    switch (p->m_Status.nState) {
        case PLAYER_STATE_WAIT:
        case PLAYER_STATE_TRAP:
        case PLAYER_STATE_INERTIA:
        case PLAYER_STATE_TURNONWITHBALL:
        case PLAYER_STATE_RUNTOWITHBALL:
        case PLAYER_STATE_DRIBBLESIDE:
        case PLAYER_STATE_SPECIALDRIBBLE: return true;
        default: return false;
    }
}

void CInput::UpdateInput() {
    // Returning here also freezes the action's age, the cool-down and the dash latch, since all of
    // them advance further down.
    if (!CanStartAction()) return;
    _PlayerStatus& st = m_pPlayer->m_Status;
    const int D = st.nDirection;
    const int count = st.nSpecialDribbleStep;
    uint8_t& coolDown = st.nSpecialDribbleCounter;
    uint8_t& dashLatch = st.bSpecialDribbleDash;

    if (m_nAction == ACTION_NONE) {
        int d = GetHoldDirection();
        // A held direction counts by itself only when it equals the player's; otherwise a fresh
        // press is needed, and d may end up -1.
        if (d < 0 || d != D) d = GetPressDirection();
        if (d >= 0) {
            const int c = GetDribbleInputDir(d, D);
            const bool held = IsKeyHold(KEY_REST_HOLD);
            // The latch lets a continued hold dash again whatever the step count. Without it, a
            // dash needs fewer than two steps, or none when the hold key has just been released.
            if (held && c == SIDE_AHEAD && dashLatch && coolDown == 0) {
                StartAction(ACTION_DASH, d, c, 0);
            } else if ((held || (IsKeyReleased(KEY_REST_HOLD) && count == 0)) && c == SIDE_AHEAD && count < 2 &&
                       coolDown == 0) {
                StartAction(ACTION_DASH, d, c, 0);
                dashLatch = 1;
            }
        }
        // Tested after the dash, so a swipe or double tap in the same update replaces it; a swipe
        // wins over a double tap.
        if (IsKeyHold(KEY_REST_SWIPE)) {
            StartAction(ACTION_SWIPE, -1, SIDE_AHEAD, 0);
        } else if (IsKeyDoublePressed(KEY_REST_TAP)) {
            StartAction(ACTION_DOUBLE_TAP, d, GetDribbleInputDir(d, D), 1);
        }
    } else if (IsKeyHold(KEY_REST_HOLD)) {
        const int d = GetPressDirection();
        if (d >= 0) {
            const int side = GetDribbleInputDir(d, D);
            // A double tap towards SIDE_ONE followed by a press towards SIDE_TWO, or the reverse,
            // makes the action ready again. Its stored side and age stay as they were.
            const bool reversed =
                (m_nActionSide == SIDE_ONE && side == SIDE_TWO) || (m_nActionSide == SIDE_TWO && side == SIDE_ONE);
            // Only an update without a direction press can drop the action here: ages 0 to 4 pass,
            // and age 5 drops it.
            if (m_nAction == ACTION_DOUBLE_TAP && m_bSecondTap && reversed) m_bActionReady = 1;
        } else if (m_nActionAge >= 5) {
            DropAction();
        }
        m_nActionAge++;
    } else if (IsKeyHold(KEY_REST_SWIPE)) {
        StartAction(ACTION_SWIPE, -1, SIDE_AHEAD, 0);
    } else {
        bool drop = IsKeyPressed(KEY_LONG_PASS | KEY_1 | KEY_SLIDE_TACKLE);
        if (m_nAction == ACTION_DOUBLE_TAP) {
            const int held = GetHoldDirection();
            // Holding a direction two to six steps to either side cancels a pending double tap;
            // ahead, behind or no direction keeps it.
            const int off = held >= 0 ? std::abs(CVectorHelper::DirDiff(D, held)) : 0;
            if (off >= 2 && off <= 6) drop = true;
        } else if (m_nAction != ACTION_CANCELLED && m_nAction != ACTION_SWIPE && m_nAction != ACTION_DASH) {
            // Any other action code ignores the cancelling keys and ends by age alone.
            drop = false;
        }
        if (drop) {
            DropAction();
        } else if (++m_nActionAge >= ACTION_AGE_LIMIT) {
            DropAction();
        }
    }

    if (coolDown > 0) coolDown--;
    // Runs last, so a dash started by releasing the hold key sets the latch and loses it in the
    // same update. A pending double tap keeps the latch through the release.
    if (IsKeyReleased(KEY_REST_TAP | KEY_REST_HOLD | KEY_REST_SWIPE) && m_nAction != ACTION_DOUBLE_TAP) dashLatch = 0;
}

void CInput::SetAssociatePlayer(CPlayer* player) {
    // Binding the same player again leaves the gauge's power alone and sends nothing.
    if (player == m_pPlayer) return;
    m_pPlayer = player;
    m_bActive = 1;
    m_pPowerGuage->m_Result.nPower = 0;
    if (_MPM3PlayerInfo* user = SessionUser()) {
        // With no player bound, the slot holds -1.
        user->nPlayerID = int8_t(player ? player->m_nPosIndex : -1);
        // Only the host tells: the client's own record follows the host's.
        if (CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3(); mp->m_bIsHost)
            mp->SendPlayerSwitchInfo();
    }
}

void CInput::ModifyTeamID(int side) {
    m_nTeam = side;
    if (_MPM3PlayerInfo* user = SessionUser()) user->nTeam = int8_t(side);
}

_MPM3PlayerInfo* CInput::SessionUser() const {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    // On the host input i is peer i's; a client has its own user alone.
    return mp ? mp->GetPlayerInfoByAID(mp->m_bIsHost ? m_nUserID : mp->GetAIDForAI()) : nullptr;
}

// Only the value 1 asks for clearing; other non-zero values count as no.
void CInput::ClearCache(int action, int direction) { m_pKeypad->ClearCache(action == 1, direction == 1); }

// The narrowing to 16 signed bits turns a stored 0xFFFF into -1.
int CInput::GetActionCache() const { return static_cast<int16_t>(m_pKeypad->m_nLastActionKey); }
int CInput::GetDirectionCache() const { return static_cast<int16_t>(m_pKeypad->m_nDirection); }
