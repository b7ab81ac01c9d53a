// One side of the match: eleven players held in place, the records of up to 26 squad members and the
// squad table that maps pitch slots to them, cards, injuries, abilities, rating counters, its eighteen
// AI pools, the formation, the direction it attacks and whether it has the ball. Rules of a side are
// stated in its own frame, where the attacked goal lies at +x; a side attacking -x reads every spot and
// grid line mirrored. Built once inside the team manager; loaded again for every match.
#pragma once
#include <cstdint>
#include "game/ai/AIPool.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/FormationFile.h"
#include "game/ai/Player.h"

class CDevice;
class CInput;
class CInputManager;

// The footballers a side's switching wants steered by its users this update: at most two, however many
// users the side has.
struct _TeamFocusInfo {
    enum { MAX_FOCUS = 2 };
    CPlayer* pFocus[MAX_FOCUS] = {};
    CInput* pExcluded = nullptr;  // not to be moved to the first focus player
    int nCapacity = 0;
    int nCount = 0;
};

struct _PlayerCardRecord {
    int32_t nYellowCards;
    uint8_t bRedCard;
    uint8_t pad[3];
};

// One entry of the squad table: entries 0..10 are the pitch slots, 11.. the bench.
struct _SquadEntry {
    uint8_t bPlayed;     // has been on the pitch in this match
    uint8_t nCommitted;  // squad member the entry holds
    uint8_t nPending;    // squad member it will hold after the next substitution step
};

// One goal of the side, in the order scored (12 bytes).
struct _TeamGoalRecord {
    int32_t nClock;       // match clock, 12,000 a minute
    uint16_t nScorerID;   // database player id
    uint8_t nScorerTeam;  // side index
    uint8_t pad;
    uint16_t nAssistID;  // 0xFFFF none
    uint8_t pad2[2];
};

// The kinds of per-match rating counters of a squad member.
enum _PlyOneMatchScoreInfoType {
    PLY_SCORE_DISTANCE = 0,
    PLY_SCORE_BALL_WON = 1,
    PLY_SCORE_PASS_RECEIVED = 2,
    PLY_SCORE_ASSIST = 3,
    PLY_SCORE_SHOT = 4,
    PLY_SCORE_GOAL = 5,
    PLY_SCORE_SAVE = 6,
};

class CTeam {
public:
    enum {
        PLAYER_COUNT = 11,
        SQUAD_SIZE = 26,
        SCORE_COUNT = 7,
        ABILITY_COUNT = 23,
        BASE_ABILITY_COUNT = 9,
        CONDITION_SIZE = 28,
        GOAL_CAPACITY = 64,  // more goals still count in the score
        GRID_X = 33,
        GRID_Z = 21,
        OFF_PITCH_Z = 124416,
    };
    static const int16_t FORMATION_CHANGE_MATRIX[8][4];
    static const int ONE_MATCH_PLY_SCORES[SCORE_COUNT];

    CTeam();
    ~CTeam();
    CTeam(const CTeam&) = delete;
    CTeam& operator=(const CTeam&) = delete;

    // Set-up and loading (Team.cpp).
    void SetupStatusAndInfo(_TeamShareStatus* share, int side);
    void Initialize(_TeamShareStatus* share, CAnimationManager* anim, CDevice* device, int index, CTeam* opponent);
    void LoadTeamAndPlayerStatisticInfo(int teamId);
    // The records of a database team and player (in a multiplayer session from "db_team.bin"), and the
    // database player of a team's squad slot as the store keeps it.
    static void LoadTeamInfo(int teamId, _TeamDataBase* out);
    static void LoadPlayerDataBase(int player, _PlayerDataBase* out);
    static int GetTeamMemberIndex(int team, int i);
    void LoadOnePlayerData(int slot, int member);
    void UpdatePlayerStatisticBySubstitutions();
    // Copies the base spots, lines and roles of a formation into the players and places them there.
    void LoadFormationInfo(int formation);
    void SetDefaultPosition(int bx, int bz);
    void SetupPlayersAvailableStatus(int type, int guest);
    void EnableAllPlayersStatus(int available);
    void SetPlayerDefaultState();
    void ResetMatchStatistics();
    int GetNewMatchFatigueStateByPlayerIndexInDB(int member) const;

    // Abilities (Team_Abilities.cpp): 9 base values then 14 derived ones, each 1..99.
    void BackupPlayerAbility();
    void CalculatePlayerExtraAbility(int member);
    void IncPlayerAbility(int member, int amount);
    void PositionReducePlayerAbility(int member);
    void SetInjuryPlayerAbility(int slot);
    void RestorePlayerAbility(int slot);
    static int ClampPlyStat(int value, int low, int high);
    int GetPlayerAbilityValue(int member) const;
    const uint8_t* GetAbility(int member) const {
        return member >= 0 && member < SQUAD_SIZE ? m_Ability[member] : nullptr;
    }

    // Line-up, changes of players and the computer's management (Team_LineUp.cpp).
    void SetStartingLineUp();
    void ChangeCPUPlayer(int a, int b);
    int GetBestSubRolePlayer(int line) const;
    void UpdateCPUTeamTactic(bool career);
    void SetTeamMentality(int m);
    int GetTeamMentality() const;
    // The squad member on pitch slot slot (committed), -1 outside the slots.
    int GetSquadMember(int slot) const { return slot >= 0 && slot < SQUAD_SIZE ? m_Squad[slot].nCommitted : -1; }
    bool IsMemberSentOff(int member) const {
        return member >= 0 && member < SQUAD_SIZE && (m_Cards[member].bRedCard || m_Cards[member].nYellowCards >= 2);
    }

    // Cards and injuries.
    void SetYellowCard(int slot);
    int GetYellowCard(int slot) const;
    void SetRedCard(int slot);
    int GetRedCard(int slot) const;
    bool IsPlayerNeedLeave(int slot) const;
    void PunishPlayer(int slot);
    void SetInjury(int slot);
    int GetInjury(int slot) const;
    int GetOnPitchCount() const;

    // Rating counters, kept by squad member (Team_Score.cpp).
    int GetPlyScoreInOneMatch(int member, int kind) const;
    int GetPlyTotalScoreInOneMatch(int member) const;
    void ResetPlyScoreInOneMatch(int member, int kind);
    int GetOnFieldPlyScoreInfo(int slot, int kind) const;
    void IncOnFieldPlyScoreInfo(int slot, int kind);
    // Appends a goal record; false when the list is full (the goal still counts).
    bool AddGoalRecord(const _TeamGoalRecord& record);

    // Pools and set pieces (Team_Pools.cpp).
    CAIPool* GetPool(int index) const { return index >= 0 && index < AI_POOL_COUNT ? m_pPools[index] : nullptr; }
    void AssignAllPlayerToPool(int pool, bool keeperIncluded, bool onlyIfOutLevelled);
    void OnMatchStateChange();
    void OnPlacementStateChange();
    void AssignThrownInPlayer();
    void AssignFreeKickPlayer();
    void AssignCornerPlayer();
    void AssignCardPlayer();
    int GetPlayerNear(int i) const;
    int GetPlayerByOffset(int k) const;
    int GetRolePlayer(int role) const;
    void ComputeOffsidePos();
    // Marks (value ORed in) or, with value 0, clears the cells around (x, z) of the position grid:
    // dir -1 or -2 the square of radius r, a 16-step dir the half on that side, or with extended the
    // square grown by r + 1 cells that way. Clipped to the grid.
    void SetGridValue(int x, int z, int r, int value, int dir, bool extended);
    uint8_t& GridCell(int cx, int cz) { return m_PositionGrid[cx + 16][cz + 10]; }

    // The team AI of every update (Team_AI.cpp): who presses, covers, marks, fetches the ball, offers
    // himself and keeps his spot; then every pool drives its members.
    void UpdateTeamAI();
    void AssignPlayerToPool();
    void AssignDefencPlayer();
    void AssignGetBallPlayer();
    void AssignSupportPlayer();
    void UpdateAIPools();
    // Whether (x, z) lies in the active zone around the target cell of slot (boundaries included).
    bool IsInActiveZoom(int slot, int x, int z) const;
    bool isPlayerInActiveZone(int slot) const;
    // -1 when the player stands in the zone of the formation entry, else his distance to its spot.
    int isPlayerInNextActiveZone(int slot, const _FormationEntry& entry) const;
    // The opponent in the sector nearest to its centre within limit (slow opponents count in a wider
    // sector), -1 none.
    int GetBlockPlayerInSector(int centre, int half, int max, int limit, bool useBall, const M3DXVector3& from) const;
    // Counts the opponents in the sector; the nearest of them farther than 2,400, -1 none.
    int GetBlockPlayerInSectorByDis(int centre, int half, int max, int* count, bool useBall,
                                    const M3DXVector3& from) const;
    // The direction the team wants a player going for the ball to take (0..15), -1 none.
    int GetPlayerBestDirection(const CPlayer* p) const;
    CPlayer* GetNearestPlayerToBall();
    bool HasHumanInput() const { return GetMyTeamInputCount() > 0; }
    // The match difficulty, 0..3 (4 in lessons).
    int GetDifficult() const;

    // Human input: which footballer each of the side's users steers (Team_Input.cpp). Every team-AI
    // update: automatically (the owner, a pass's receiver, the player best placed for the ball), and on
    // a user's tap.
    enum { RANK_FAR = 334848, RANK_SLOTS = PLAYER_COUNT - 1 };
    void SetupPlayerInputHandle();
    void SetupPlayerInputHandle_Auto();
    void SetupPlayerInputHandle_Manuel();
    void CheckToSwitchBallReceiver();
    // The outfield slots 1..10 ranked for the point (best first); skipHumans ranks players with an
    // input last, plain by distance alone.
    void GetNearInputPlayer(const M3DXVector3& target, int* ranking, bool skipHumans, bool plain);
    // Gives input i the player; 1 when he got it.
    int ChangeFocusPlayerTo(CPlayer* player, int input);
    int GetNearestInputHandlePlayerIndexToTargetPlayer(const CPlayer* target, const _TeamFocusInfo* list,
                                                       const CInput* excluded) const;
    int GetNearestInputHandlePlayerIndexToTargetPlayer_InManuelSwitchMask(const CPlayer* target,
                                                                          const _TeamFocusInfo* list) const;
    bool IsPlayerInSwitchMask(const CPlayer* player, int mask) const;
    // The index of the side's k-th input, -1 none.
    int GetMyTeamInputHandleByIndex(int k) const;
    int GetMyTeamInputCount() const;
    // 1 when the player joined the list (not full, not in it yet).
    static int AddNeedFocusPlayerToList(CPlayer* player, _TeamFocusInfo* list);
    static bool IsPlayerInFocusPlayers(const CPlayer* player, const _TeamFocusInfo* list);

    // Geometry in the side's own frame.
    // Wraps like ToOwnFrame, so that no coordinate overflows.
    int ConvertPos(int v) const { return m_nAttackDirection > 0 ? v : static_cast<int>(0u - static_cast<uint32_t>(v)); }
    int ConvertDir(int d) const { return m_nAttackDirection > 0 ? d : (d + 8) & 15; }
    int PosToGrid(int v) const { return ((ConvertPos(v) >> 8) + 16) >> 5; }
    int GridToPos(int c) const { return ConvertPos(c * FORM_CELL); }
    int GridToPosRandom(int c) const;
    static bool IsInPlayfield(int cx, int cz) { return cx >= -16 && cx <= 16 && cz >= -10 && cz <= 10; }
    bool IsPointInMyFBZ(int x, int z) const { return ConvertPos(x) < -92160 && z >= -50431 && z < 50432; }
    bool IsPlayerInDefenceSide(const CPlayer* p) const { return ConvertPos(p->m_Status.vPos.x) < 0; }
    bool IsPlayerInAttackArea(const CPlayer* p) const { return PosToGrid(p->m_Status.vPos.x) > 5; }
    bool IsInOpForbidden(const CPlayer* p) const;
    bool IsInOpCorner(const CPlayer* p) const;
    // Whether p lies strictly inside the sector centre +- half (16-bit angles) within max of from; with
    // useBall his angle and distance are those from the ball (his ball values turned half a turn).
    bool IsPlayerInSector(int centre, int half, int max, const CPlayer* p, int* angle, int* dist, bool useBall,
                          const M3DXVector3& from) const;
    // Position in the side's own frame (x towards the attacked goal) and back. The turn wraps at 32 bits,
    // so the most negative coordinate (only outside data holds it) stays itself instead of overflowing.
    M3DXVector3 ToOwnFrame(const M3DXVector3& v) const {
        auto turn = [this](int a) {
            return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(m_nAttackDirection));
        };
        return M3DXVector3(turn(v.x), v.y, turn(v.z));
    }
    M3DXVector3 ToPitch(const M3DXVector3& v) const { return ToOwnFrame(v); }
    void CalGridCoordinates();
    // Zone (set * 25 + row * 5 + column) of a pitch position, in this side's frame.
    int GetZoneOfPosition(const M3DXVector3& pos) const;
    // The spot of outfield player 1..10 while the ball lies at pos; false when there is none.
    bool GetZoneSpot(int player, const M3DXVector3& pos, M3DXVector3* out) const;
    const _TeamFormationInfo* GetFormation() const;
    // 1 when the side attacks towards +x, 0 towards -x.
    int GetAttackDirection() const { return m_nAttackDirection > 0 ? 1 : 0; }
    void SwapAttackDirection() { m_nAttackDirection = -m_nAttackDirection; }
    // The ball's coming flight crosses this side's own goal line between the posts, under the bar
    // (never in the shoot-out).
    bool IsShootDanger() const;
    // The outfield player nearest to point but excluded, skipping human-controlled players and, while
    // somebody owns the ball, players stumbling after losing it; null when there is none.
    CPlayer* FindNearestUnfocusPlayerToPosition(const M3DXVector3& point, const CPlayer* excluded);
    CPlayer* GetPlayer(int i) { return i >= 0 && i < PLAYER_COUNT ? &m_Players[i] : nullptr; }
    const CPlayer* GetPlayer(int i) const { return i >= 0 && i < PLAYER_COUNT ? &m_Players[i] : nullptr; }
    static bool IsAvailable(const CPlayer& p) { return p.m_nControl != PLAYER_CONTROL_OFF; }

    // Records by squad member.
    _PlayerCardRecord m_Cards[SQUAD_SIZE] = {};
    int m_nInjury[SQUAD_SIZE] = {};
    uint8_t m_bSentOff[SQUAD_SIZE] = {};
    uint8_t m_bBanned[SQUAD_SIZE] = {};  // suspended for this match (a competition's bans)
    int m_nPlayerScore[SQUAD_SIZE][SCORE_COUNT] = {};
    _TeamDataBase m_TeamDataBase = {};
    uint8_t m_Condition[SQUAD_SIZE][CONDITION_SIZE] = {};
    uint8_t m_Ability[SQUAD_SIZE][ABILITY_COUNT] = {};
    _PlayerDataBase m_PlayerDataBase[SQUAD_SIZE] = {};

    CAIPool* m_pPools[AI_POOL_COUNT] = {};
    CPlayer m_Players[PLAYER_COUNT];
    _TeamShareStatus* m_pShareStatus = nullptr;
    CInputManager* m_pInputManager = nullptr;
    CDevice* m_pDevice = nullptr;
    CTeam* m_pOpTeam = nullptr;
    int m_nAttackDirection = 1;  // 1 attacks +x (own goal at -135,168), -1 attacks -x
    int m_nTeamIndex = 0;        // side 0 or 1
    int m_nTeamID = 0;           // database team id
    int m_nAttackFlag = 0;       // 1 has the ball or restarts play, -1 defends
    uint8_t m_nCornerFoot = 0;
    int m_nOffsideLine = 0;  // world x
    uint8_t m_PositionGrid[GRID_X][GRID_Z] = {};
    int m_nBallRow = 0, m_nBallColumn = 0;

    // Match statistics.
    int16_t m_nPenalties = 0, m_nFreeKicks = 0, m_nCorners = 0, m_nYellowCards = 0, m_nRedCards = 0;
    int16_t m_nFouls = 0;                                // fouls the side committed
    int m_nPossessionTotal = 0, m_nPossessionStart = 0;  // clock units
    int m_nGoals = 0;
    int m_nFirstShootOutGoal = -1;
    int m_nGoalRecords = 0;  // records kept, at most GOAL_CAPACITY
    _TeamGoalRecord m_GoalRecord[GOAL_CAPACITY] = {};
    int m_nOffsideCount = 0;
    int m_nShots = 0;           // outside the shoot-out
    int m_nDangerousShots = 0;  // shots on their way into the goal

    int m_nSubstitutionsMade = 0;
    _SquadEntry m_Squad[SQUAD_SIZE] = {};
    int m_nLastCardSlot = -1;
    int m_bLastCardRed = 0;
    int m_nFormation = 0;
    // Switching (Team_Input.cpp, TeamManager_Focus.cpp).
    CPlayer* m_pLastSeenOwner = nullptr;  // the ball owner the last automatic switching saw
    uint8_t m_bOwnerChanged = 0;
    int m_nManualSwitchMask = 0;  // bit per input that asked for a switch this update
    uint8_t m_bSwitchRequested = 0;
    int m_nSwitchSpare = 0;
    // Set by tools and tests that drive the players themselves: the assignment and the pools of open
    // play stand still, the offside line and the set-piece pools still run.
    bool m_bHoldTeamAI = false;

private:
    int Derived(int member, int k) const { return m_Ability[member][BASE_ABILITY_COUNT + k]; }
    void SortFormationPos(int* order) const;
    void SelectPlayerForFormation(const int* order, int* chosen, bool* taken, bool strict) const;
};
