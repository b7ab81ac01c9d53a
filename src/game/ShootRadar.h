// The range of directions a shot of a player can take and the share of it that is on target, for a
// shot display and for random shot directions. Kept by whoever shows or draws shots; nothing calls it
// in the match yet.
#pragma once

class CInput;
class CPlayer;

// Angles (16-bit, signed) relative to the player's facing.
struct SHOOT_REGION {
    int nMin, nMax;
    int nGoalLow, nGoalHigh;
    int nKeeper;  // z of the opposing keeper
};

class CShootRadar {
public:
    enum { GOAL_HALF_ANGLE = 10586 };

    explicit CShootRadar(CInput* input);
    virtual ~CShootRadar() {}

    void ParseShootRegion(CPlayer* player, SHOOT_REGION* region) const;
    // The on-target share of the region, 16.16.
    int GetShootChance(CPlayer* player) const;
    // A random direction within the region, as a 16-bit angle of the pitch.
    int GetShootDegree(CPlayer* player) const;
    // The region of the input's player, shifted so that its minimum is 0.
    void Update();
    // No effect on this device: no shot display draws the region.
    void OnPaint() {}

    CInput* m_pInput;
    SHOOT_REGION m_Region;
};
