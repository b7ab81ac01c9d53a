// One side of the match: eleven players held in place, its formation, the direction it attacks and
// whether it has the ball. Rules of a side are stated in its own frame, where the attacked goal lies
// at +x; a side attacking -x reads every spot and grid line mirrored. Built once inside the team
// manager; set up again for every match.
#pragma once
#include "game/ai/FormationFile.h"
#include "game/ai/Player.h"

class CDevice;

class CTeam {
public:
    enum { PLAYER_COUNT = 11, SQUAD_SIZE = 26, SCORE_COUNT = 7 };

    void Initialize(_TeamShareStatus* share, CAnimationManager* anim, CDevice* device, int index, CTeam* opponent);
    // Copies the base spots of a formation into the players and places them there.
    void LoadFormationInfo(int formation);
    void CalGridCoordinates();
    // Not built yet: the team AI; the team-AI work.
    void UpdateTeamAI() {}
    void SetupPlayersAvailableStatus(int type, int guest);
    // Not built yet: the computer's line-up choice; the referee work.
    void SetStartingLineUp() {}
    void ResetMatchStatistics();
    CPlayer* GetPlayer(int i) { return i >= 0 && i < PLAYER_COUNT ? &m_Players[i] : nullptr; }
    void AddPlayerScore(int slot, int counter);

    // Position in the side's own frame (x towards the attacked goal) and back. The turn wraps at 32 bits,
    // so the most negative coordinate (only outside data holds it) stays itself instead of overflowing.
    M3DXVector3 ToOwnFrame(const M3DXVector3& v) const {
        auto turn = [this](int a) {
            return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(m_nAttackDirection));
        };
        return M3DXVector3(turn(v.x), v.y, turn(v.z));
    }
    M3DXVector3 ToPitch(const M3DXVector3& v) const { return ToOwnFrame(v); }
    // Zone (set * 25 + row * 5 + column) of a pitch position, in this side's frame.
    int GetZoneOfPosition(const M3DXVector3& pos) const;
    // The spot of outfield player 1..10 while the ball lies at pos; false when there is none.
    bool GetZoneSpot(int player, const M3DXVector3& pos, M3DXVector3* out) const;
    const _TeamFormationInfo* GetFormation() const;

    CPlayer m_Players[PLAYER_COUNT];
    int m_nTeamIndex = 0;
    int m_nAttackDirection = 1;  // 1 attacks +x, -1 attacks -x
    int m_nAttackFlag = 0;       // 1 attacking, -1 defending
    int m_nFormation = 0;
    int m_nBallRow = 0, m_nBallColumn = 0;
    int m_nOffsideCount = 0;
    int m_nPlayerScore[SQUAD_SIZE][SCORE_COUNT] = {};
    _TeamShareStatus* m_pShareStatus = nullptr;
    CDevice* m_pDevice = nullptr;
    CTeam* m_pOpTeam = nullptr;
};
