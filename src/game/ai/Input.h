// One user's controller bound to the footballer he steers: it reads a keypad's key words (the match
// touch pad writes them), turns them into 16-step directions and, while his player owns the ball, into
// the special-dribble actions the player's states carry out. It owns the user's power gauge. The input
// manager owns one per user of the match.
#pragma once
#include <cstdint>

class CPlayer;
class CKeypad;
class CInputManager;
class CActionPowerGuage;
struct _MPM3PlayerInfo;

class CInput {
public:
    // Key bits of the touch pad as the match reads them.
    enum {
        KEY_1 = 0x1,         // B tapped: short pass; cancels a pending special dribble
        KEY_THROUGH = 0x20,  // B held: through pass
        KEY_LONG_THROUGH = 0x400,
        KEY_SLIDE_TACKLE = 0x800,  // A touched: shot, slide tackle
        KEY_LOB = 0x1000,
        KEY_REST_TAP = 0x2000,    // a double tap on the free screen: action 0xC005
        KEY_REST_HOLD = 0x4000,   // the free screen held: action 0x8005
        KEY_REST_SWIPE = 0x8000,  // a swipe on the free screen: action 0x4005
        KEY_LONG_PASS = 0x10000,  // a swipe up or down on B: long pass, press request
        KEY_SWITCH = 0x80000,     // the free screen tapped: switch the controlled player
        KEY_ONE_TWO = 0x200000,
        KEY_TACKLE = 0x10421,
        KEY_KEEPER_RUSH = 0x400000,
        KEY_STOP = 0x800000,
        KEY_SPRINT = 0x1000000,
        KEY_FAKE_SHOT = 0x4000000,
        KEY_DIRECTIONS = 0x3FE,
        KEY_PLAY_MASK = 0xFFFFF,  // the bits IsAnyKeyHold and IsAnyKeyPressed look at
    };
    // Special-dribble actions.
    enum {
        ACTION_NONE = 0,
        ACTION_CANCELLED = 0x2005,
        ACTION_SWIPE = 0x4005,
        ACTION_DASH = 0x8005,
        ACTION_DOUBLE_TAP = 0xC005,
        ACTION_NO_DIRECTION = 0xFFFF,
        ACTION_AGE_LIMIT = 30,
    };
    // Where an input direction lies from the player's (GetDribbleInputDir).
    enum { SIDE_AHEAD = 0, SIDE_ONE = 1, SIDE_TWO = 2, SIDE_BEHIND = 3 };

    // The keypad is the game's main one for user 0 and that user's for another; without a game (tools,
    // tests) the input has a keypad of its own, which the caller feeds.
    explicit CInput(CInputManager* manager = nullptr, int index = 0, int userId = 0, int side = 0, int spare = 0);
    virtual ~CInput();
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    // Any bit of mask in the keypad's held, pressed, released or double-pressed word.
    bool IsKeyHold(int mask) const;
    bool IsKeyPressed(int mask) const;
    bool IsKeyReleased(int mask) const;
    bool IsKeyDoublePressed(int mask) const;
    bool IsAnyKeyHold() const { return IsKeyHold(KEY_PLAY_MASK); }
    bool IsAnyKeyPressed() const { return IsKeyPressed(KEY_PLAY_MASK); }
    // 16-step directions (0 up, 4 right, 8 down, 12 left; -1 none) of the held, pressed and
    // double-pressed words, and of any word.
    int GetHoldDirection() const;
    int GetPressDirection() const;
    int GetTwicePressDirection() const;
    static int GetDirection(int flags);
    // The stick's key bit for a direction (odd ones taken one step anticlockwise), 0 for none.
    static int GetDirectionKey(int direction);
    // Where input lies from the player's direction: SIDE_AHEAD within one step, SIDE_TWO 2..6 steps
    // clockwise, SIDE_ONE 2..6 anticlockwise, SIDE_BEHIND 7 or 8.
    static int GetDribbleInputDir(int input, int player);

    // The special-dribble action rules; run while the player dribbles.
    void UpdateInput();
    // The power gauge (created with the input): updated once a frame while the user steers a player,
    // cleared on every kick, reception and switch.
    void UpdatePowerGuage();
    void ClearPowerGuage();
    CActionPowerGuage* GetPowerGuage() const { return m_pPowerGuage; }
    // The action code of the gauge's ready result (1 long pass, 2 short pass, 4 shot ...), 0 none.
    int GetPowerGuageAction() const;
    // The gauge's request that the short pass be returned (a one-two).
    bool IsOneTwoRequested() const;
    void ClearOneTwoRequest();

    void SetAssociatePlayer(CPlayer* player);
    CPlayer* GetAssociatePlayer() const { return m_pPlayer; }
    void ModifyTeamID(int side);
    int GetTeamID() const { return m_nTeam; }
    // The keypad's ClearCache: the last action key and the direction code.
    void ClearCache(int action, int direction);
    // The keypad's last action key and direction code, -1 none.
    int GetActionCache() const;
    int GetDirectionCache() const;
    // 1 for another user's input (his player is remote-controlled), 0 for the local user's.
    int GetInputType() const { return m_nIndex > 0 ? 1 : 0; }
    bool IsActive() const { return m_bActive != 0; }
    // No effect on this device: an input is ready when constructed.
    void Initialize() {}

    // The pending special-dribble action, its direction and side class; the player's states read and
    // clear them.
    int GetSpecialDribbleAction() const { return m_nAction; }
    int GetSpecialDribbleDirection() const { return m_nActionDir == ACTION_NO_DIRECTION ? -1 : m_nActionDir; }
    void ClearSpecialDribble();
    CKeypad* GetKeypad() const { return m_pKeypad; }

    uint16_t m_nAction = ACTION_NONE;
    uint16_t m_nActionDir = ACTION_NO_DIRECTION;
    int m_bSecondTap = 0;  // the action came from a double tap
    int8_t m_nActionSide = SIDE_AHEAD;
    uint16_t m_bActionReady = 0;  // set when the action is made or renewed
    uint16_t m_nActionAge = 0;    // updates since it was made
    CPlayer* m_pPlayer = nullptr;
    CActionPowerGuage* m_pPowerGuage = nullptr;  // owned
    CKeypad* m_pKeypad = nullptr;
    int m_bActive = 0;  // set by the first player; cleared when the user leaves
    int m_nUserID = 0;  // 0 the local user
    int m_nTeam = 0;    // the side, -1 none
    int m_nIndex = 0;   // in the manager; 0 the local user
    int m_nSpare = 0;
    CInputManager* m_pManager = nullptr;

    int m_nPowerGuageLastResult = -1;  // -1 each time the input is bound to a player

private:
    // This input's user in the session's player slots; null outside a session or once he has left.
    _MPM3PlayerInfo* SessionUser() const;
    bool CanStartAction() const;
    void StartAction(int action, int dir, int side, int secondTap);
    void DropAction() { m_nAction = ACTION_NONE; }

    CKeypad* m_pOwnKeypad = nullptr;  // without a game
};
