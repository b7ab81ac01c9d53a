// One user's input bound to the player he controls: the key cache, the power gauge and the
// special-dribble record. The input manager owns one per possible user.
#pragma once

class CPlayer;

class CInput {
public:
    enum {
        KEY_1 = 0x1,  // the first action key: a standing tackle of a defender
        KEY_SLIDE_TACKLE = 0x800,
        KEY_TACKLE = 0x10421,
        KEY_KEEPER_RUSH = 0x400000,
        KEY_STOP = 0x800000,
        KEY_SPRINT = 0x1000000,
        KEY_DIRECTIONS = 0x3FE,
    };

    void SetAssociatePlayer(CPlayer* player) { m_pPlayer = player; }
    void ClearCache(int part) { m_nCache[part & 1] = 0; }
    void ClearPowerGuage() { m_nPowerGuage = 0; }
    void ClearSpecialDribble() { m_nSpecialDribble = 0; }
    // Not built yet: the key cache and the power gauge; the human-play work.
    void UpdateInput() {}
    void UpdatePowerGuage() {}
    // Not built yet: the keys held and pressed; the human-play work.
    bool IsKeyHold(int mask) const { return (m_nKeysHeld & mask) != 0; }
    // The direction held or cached (0..15), -1 none.
    int GetDirection() const { return m_nDirection; }
    // Not built yet: the held direction apart from the cached one; the human-play work.
    int GetHoldDirection() const { return m_nDirection; }
    // The action code of the power gauge's ready result (1 long pass, 2 short pass, 4 shot ...), 0 none.
    int GetPowerGuageAction() const { return m_nPowerGuage; }
    bool IsRemote() const { return m_bRemote != 0; }
    // The power gauge's request that a short pass be returned (a one-two).
    bool IsOneTwoRequested() const { return m_bOneTwoRequest != 0; }
    void ClearOneTwoRequest() { m_bOneTwoRequest = 0; }

    CPlayer* m_pPlayer = nullptr;
    int m_nCache[2] = {};
    int m_nPowerGuage = 0;
    int m_nPowerGuagePower = 0;  // 0..100, what the gauge shows
    int m_nPowerGuageLastResult = -1;
    int m_nPowerGuageAim = 0;  // at a penalty the zone aimed at (-1 the middle, 0..14 even); else aims at goal
    int m_nSpecialDribble = 0;
    int m_bRemote = 0;
    int m_nKeysHeld = 0;
    int m_nDirection = -1;
    int m_bOneTwoRequest = 0;
    int m_nTeam = 0;  // the side whose user holds it, -1 none
};
