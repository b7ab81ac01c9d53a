// The power gauge of one human input: the kick keys of the match touch pad become a kick request (which
// kick, how hard, lob, fake, aim). Each CInput owns one; the player's frame step updates it while a
// human steers him, and the states that kick read its result once it is ready.
#pragma once
#include <cstdint>

class CInput;
class CPlayer;

// The result a reader copies. Action codes: 1 long pass, 2 short pass, 4 shot, 0x8001 long through
// pass, 0x8002 through pass, 0xC001 cross.
struct _PowerGuage {
    uint16_t nAction;
    uint16_t nPower;  // 0..100
    int bRelease;     // the charge ended by letting the key go (a shot: only with a team-mate near the ball)
    // A shot: 0 normal, 1 full-power clearance from deep in the own half, 2 started in the own half.
    int nAimMode;
    int bLob;
    int bFake;
    uint16_t nReadyFrames;
};

class CActionPowerGuage {
public:
    enum {
        ACTION_LONGPASS = 1,
        ACTION_SHORTPASS = 2,
        ACTION_SHOT = 4,
        ACTION_LONGTHROUGHPASS = 0x8001,
        ACTION_THROUGHPASS = 0x8002,
        ACTION_CROSS = 0xC001,
    };
    // Key bits of the match touch pad read here.
    enum {
        KEY_SHORTPASS = 0x1,
        KEY_UP_LEFT = 0x2,
        KEY_LEFT = 0x10,
        KEY_THROUGHPASS = 0x20,
        KEY_RIGHT = 0x40,
        KEY_LONGTHROUGHPASS = 0x400,
        KEY_SHOT = 0x800,
        KEY_LOB = 0x1000,
        KEY_LONGPASS = 0x10000,
        KEY_LONGPASS_FAKE = 0x20000,
        KEY_ONETWO = 0x200000,
        KEY_FAKE_SHOT = 0x4000000,
    };
    enum { START_SPEED = 15, CHARGE_SPEED = 19, SHOT_HELP_RADIUS = 3600 };

    CActionPowerGuage() = default;
    void Initialize(CInput* input);
    // Once a frame while a human steers the input's player.
    void Update();
    // Copies a ready result and returns 1; 0 (out untouched) otherwise.
    int GetPowerGuageResult(_PowerGuage* out) const;
    void ClearPowerGuage();
    void DoShortPass();
    void DoOneTwoPass() { m_bOneTwo = 1; }
    // A shot at power, ready at once (the multiplayer layer's); -1 does nothing.
    void JustShoot(int power);

    bool IsCharging() const { return m_bCharging != 0; }
    bool IsReady() const { return m_bReady != 0; }
    // The action code of a ready result, else 0; and of a result charging or ready (what the display shows).
    int GetReadyAction() const { return m_bReady ? m_Result.nAction : 0; }
    int GetPendingAction() const { return m_bCharging || m_bReady ? m_Result.nAction : 0; }
    const _PowerGuage& GetResult() const { return m_Result; }

    int16_t m_nHoldDirection = -1;  // the long pass's held direction, -1 none
    int m_bOneTwo = 0;              // the short pass asks for a one-two
    CInput* m_pInput = nullptr;
    uint8_t m_bCharging = 0;
    uint8_t m_bReady = 0;
    _PowerGuage m_Result = {};
    int m_bAttackHalfShot = 0;  // the shot was started in the attacked half
    int m_nReserved = 0;
    int m_nSpeed = START_SPEED;    // power gained per frame, x 33 / 50
    int16_t m_nAimDirection = -1;  // 0..14 as held; -1 none
    int m_nShortPressCount = -1;   // frames the short-pass key has been held since a short pass, -1 idle

private:
    void StartCharging();
    void UpdateCharging(const CPlayer& player);
    void MakeReady(int fake, int release);
    bool IsTeamNearBall(const CPlayer& player) const;
};
