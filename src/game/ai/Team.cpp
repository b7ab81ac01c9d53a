// Set-up, loading and geometry of a side.
#include "game/ai/Team.h"
#include <cstdlib>
#include <cstring>
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamMultiplayerReader.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/AllPools.h"
#include "system/MathKV.h"

// Prepares one side for a match and answers questions about positions on the pitch. Initialize
// links the side to its opponent, device and players, and LoadTeamAndPlayerStatisticInfo then
// fills the squad records the pitch slots draw on. LoadFormationInfo sets the players on their
// base spots, and SetupPlayersAvailableStatus decides who takes part and who gets an input.
// Formation data is in the side's own frame, so these steps rely on m_nAttackDirection and
// m_pDevice being set first. During play the zone of the ball selects the formation entries that
// supply new target cells.
CTeam::CTeam() {
    CreatePools(m_pPools);
    // The pools learn their team in a second pass, after CreatePools has filled the array; the
    // players are already constructed by then.
    for (CAIPool* pool : m_pPools) pool->InitializePool(this);
}

CTeam::~CTeam() {
    // The team owns its pools. The loop variable is a reference, so the null lands in the array
    // itself.
    for (CAIPool*& pool : m_pPools) {
        delete pool;
        pool = nullptr;
    }
}

void CTeam::SetupStatusAndInfo(_TeamShareStatus* share, int side) {
    m_pShareStatus = share;
    m_nTeamIndex = side;
    // Running the set-up again undoes any SwapAttackDirection, since side 0 is put back to +x and
    // side 1 to -x.
    m_nAttackDirection = side == 0 ? 1 : -1;
    CTeamManager* tm = share ? share->pTeamManager : nullptr;
    m_pInputManager = tm ? tm->m_pInputManager : nullptr;
    // Without a team manager the device set earlier stays, whereas the input manager becomes null.
    m_pDevice = tm ? tm->m_pDevice : m_pDevice;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        p.Initialize(share, share ? share->pAnimationManager : nullptr);
        p.m_nPosIndex = static_cast<int16_t>(i);
        p.m_pMyTeam = this;
        p.m_pOpTeam = m_pOpTeam;
    }
}

void CTeam::Initialize(_TeamShareStatus* share, CAnimationManager* anim, CDevice* device, int index, CTeam* opponent) {
    m_pDevice = device;
    // Must come before SetupStatusAndInfo, which copies m_pOpTeam into every player.
    m_pOpTeam = opponent;
    SetupStatusAndInfo(share, index);
    // Second pass over the players, now with the animation manager passed in instead of the one
    // from the share block.
    for (CPlayer& p : m_Players) p.Initialize(share, anim);
}

// ---- loading ----

void CTeam::LoadTeamInfo(int teamId, _TeamDataBase* out) {
    // The source is chosen anew on each call, by whether a multiplayer manager exists at that
    // moment.
    if (CMultiPlayerManager3::GetMultiPlayerManager3())
        CTeamMultiplayerReader::LoadTeamInfo(teamId, out);
    else
        CDataBase::LoadTeamInfo(teamId, out);
}

void CTeam::LoadPlayerDataBase(int player, _PlayerDataBase* out) {
    if (CMultiPlayerManager3::GetMultiPlayerManager3())
        CTeamMultiplayerReader::LoadPlayerDataBase(player, out);
    else
        CDataBase::LoadPlayerDataBase(player, out);
}

int CTeam::GetTeamMemberIndex(int team, int i) {
    CTournament* store = CTournament::GetTournament();
    // Teams above 248, or any team when there is no tournament store, use a fixed numbering of 21
    // players a team: team 250, slot 3 gives 250 * 21 + 3 = 5253.
    return team > 248 || !store ? team * 21 + i : store->GetTeamMemberIndex(team, i);
}

void CTeam::LoadTeamAndPlayerStatisticInfo(int teamId) {
    // An id above 251 is swapped for a random one, and m_nTeamID then holds the drawn id, not the
    // one asked for.
    if (teamId > 251) teamId = MathKV::Random(248);
    std::memset(&m_TeamDataBase, 0, sizeof m_TeamDataBase);
    LoadTeamInfo(teamId, &m_TeamDataBase);
    m_nTeamID = teamId;
    // In a saved replay only the team record and id are renewed: the return below also skips the
    // ability backup and the binding of players to squad members.
    CGame* game = m_pDevice ? m_pDevice->m_pGame : nullptr;
    // A saved replay brings its own records.
    if (game && game->m_bWatchingSavedReplay) return;
    // Slots that are skipped or lie beyond the squad count stay zeroed rather than keeping the
    // previous team's player.
    std::memset(m_PlayerDataBase, 0, sizeof m_PlayerDataBase);
    if (CMultiPlayerManager3::GetMultiPlayerManager3()) {
        // The reader keeps to the team's own records of the file.
        for (int i = 0; i < SQUAD_SIZE; ++i) CTeamMultiplayerReader::LoadTeamPlayer(teamId, i, &m_PlayerDataBase[i]);
    } else {
        int count = m_TeamDataBase.m_nSquadCount;
        if (count > SQUAD_SIZE) count = SQUAD_SIZE;
        for (int i = 0; i < count; ++i) {
            int member = GetTeamMemberIndex(teamId, i);
            // 0xFFFF marks a slot without a player; later members still keep their own slot index.
            if (member == 0xFFFF) continue;
            LoadPlayerDataBase(member, &m_PlayerDataBase[i]);
        }
    }
    BackupPlayerAbility();
    UpdatePlayerStatisticBySubstitutions();
}

void CTeam::UpdatePlayerStatisticBySubstitutions() {
    // Reads only nCommitted, so a change still waiting in nPending has no effect on the pitch slot
    // yet.
    for (int i = 0; i < PLAYER_COUNT; ++i) m_Players[i].SetupPlayerDataBaseAndStatistic(m_Squad[i].nCommitted);
}

void CTeam::LoadOnePlayerData(int slot, int member) {
    CPlayer* p = GetPlayer(slot);
    if (!p || member < 0 || member >= SQUAD_SIZE) return;
    p->SetupPlayerDataBaseAndStatistic(member);
}

// Condition 2 is the fallback, both without a device and for a member not listed for this side;
// the first matching entry wins.
int CTeam::GetNewMatchFatigueStateByPlayerIndexInDB(int member) const {
    if (!m_pDevice) return 2;
    const _NewMatchInfo& m = m_pDevice->m_NewMatchInfo;
    for (const _NewMatchSquadEntry& e : m.Squad[m_nTeamIndex & 1])
        if (e.nMember == member) return e.nCondition;
    return 2;
}

void CTeam::ResetMatchStatistics() {
    std::memset(m_nPlayerScore, 0, sizeof(m_nPlayerScore));
    m_nPenalties = m_nFreeKicks = m_nCorners = m_nYellowCards = m_nRedCards = m_nFouls = 0;
    m_nPossessionTotal = m_nPossessionStart = 0;
    m_nGoals = 0;
    m_nFirstShootOutGoal = -1;
    // Only the count is cleared. Old goal records remain in the array, so readers must stop at
    // m_nGoalRecords.
    m_nGoalRecords = 0;
    m_nOffsideCount = 0;
    m_nShots = m_nDangerousShots = 0;
    // -1 means no card yet, because 0 is a valid slot.
    m_nLastCardSlot = -1;
    m_bLastCardRed = 0;
    m_nManualSwitchMask = 0;
    m_pLastSeenOwner = nullptr;
    m_bOwnerChanged = m_bSwitchRequested = 0;
}

// ---- formation ----

const _TeamFormationInfo* CTeam::GetFormation() const {
    return m_pDevice ? m_pDevice->GetTeamFormationInfo(m_nFormation) : nullptr;
}

void CTeam::LoadFormationInfo(int formation) {
    // The index may come from a saved replay or a peer.
    m_nFormation = formation >= 0 && formation < FORM_COUNT ? formation : 0;
    const _TeamFormationInfo* f = GetFormation();
    int lines[3] = {0, 0, 0};
    if (f) {
        for (int k = 0; k < 3; ++k) {
            // Entry 0 holds no spot but three text digits, the sizes of the lines: '4', '4', '2'
            // becomes 4, 4, 2. Anything but a digit counts as 0.
            int8_t digit = (&f->Entry[0].x)[k];
            lines[k] = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        }
    }
    int facing = m_nAttackDirection > 0 ? CVectorHelper::ANGLE_FACING_PLUS_X : CVectorHelper::ANGLE_FACING_MINUS_X;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        // The keeper has no entry of his own, as entry 0 carries the line digits, so his spot is
        // fixed at cell -16 in front of his own goal.
        if (i == 0) {
            std::memset(p.m_FormationSpot, 0, sizeof(p.m_FormationSpot));
            p.m_FormationSpot[0] = -16;
            p.m_nFormationLine = 0;
            p.m_nFormationRole = 0;
        } else {
            // Without a formation a zeroed entry puts the player on the centre spot.
            const _FormationEntry e = f ? f->Entry[i] : _FormationEntry{};
            std::memcpy(p.m_FormationSpot, &e, sizeof(p.m_FormationSpot));
            p.m_nFormationLine = static_cast<uint8_t>(i <= lines[0] ? 1 : i > 10 - lines[2] ? 3 : 2);
            int x = e.x, z = e.z;
            int role = 9;
            if (p.m_nFormationLine == 1)
                role = z <= -6 ? 1 : z >= 6 ? 3 : 2;
            else if (p.m_nFormationLine == 2)
                role = z <= -6 ? 4 : z >= 6 ? 7 : x <= -4 ? 5 : x <= 3 ? 8 : 6;
            p.m_nFormationRole = static_cast<uint8_t>(role);
        }
        // No record holds personal offsets; they stay 0 unless set within -33..33.
        if (p.m_nOffsetX < -33 || p.m_nOffsetX > 33) p.m_nOffsetX = 0;
        if (p.m_nOffsetZ < -33 || p.m_nOffsetZ > 33) p.m_nOffsetZ = 0;
        M3DXVector3 spot(p.m_FormationSpot[0] * FORM_CELL, 0, p.m_FormationSpot[1] * FORM_CELL);
        // Previous position and destination are set as well, so no movement is left over from
        // before the placement.
        p.m_Status.vPos = p.m_Status.vPrevPos = p.m_Status.vDest = ToPitch(spot);
        p.m_Status.nFacing = static_cast<uint16_t>(facing);
        // Keeps the top four bits of the 16-bit angle as one of 16 directions: 16384 >> 12 = 4.
        p.m_Status.nDirection = static_cast<int16_t>(facing >> 12);
    }
}

int CTeam::GetZoneOfPosition(const M3DXVector3& pos) const {
    M3DXVector3 own = ToOwnFrame(pos);
    int row = 0, column = 0;
    // The last line reached wins, so the grid lines must ascend. A position exactly on a line
    // belongs to the higher row or column, and without a device both stay 0.
    for (int i = 0; i < FORM_GRID_LINES; ++i) {
        if (m_pDevice && own.z >= m_pDevice->GetRowGridLine(i) * 256) row = i + 1;
        if (m_pDevice && own.x >= m_pDevice->GetColumnGridLine(i) * 256) column = i + 1;
    }
    // Only a defending side uses the second set; flag 0 counts as attacking. Defending with row 2
    // and column 3 gives 25 + 10 + 3 = 38.
    int set = m_nAttackFlag == -1 ? 1 : 0;
    return set * 25 + row * 5 + column;
}

bool CTeam::GetZoneSpot(int player, const M3DXVector3& pos, M3DXVector3* out) const {
    const _TeamFormationInfo* f = GetFormation();
    if (!f || player < 1 || player > 10) return false;
    // Entries 1 to 10 are the base spots, and each zone follows with ten more: zone 38, player 4
    // is entry 10 + 380 + 4 = 394.
    const _FormationEntry& e = f->Entry[10 + GetZoneOfPosition(pos) * 10 + player];
    *out = ToPitch(M3DXVector3(e.x * FORM_CELL, 0, e.z * FORM_CELL));
    return true;
}

void CTeam::SetDefaultPosition(int bx, int bz) {
    const _TeamFormationInfo* f = GetFormation();
    if (!f) return;
    int zone = GetZoneOfPosition(M3DXVector3(bx * 256, 0, bz * 256));
    int mentality = GetTeamMentality();
    for (int k = 1; k < PLAYER_COUNT; ++k) {
        CPlayer& p = m_Players[k];
        const _FormationEntry& e = f->Entry[10 + zone * 10 + k];
        // Mentality 2 is neutral and each step moves the target one cell forward or back. Personal
        // offsets count half, rounded towards zero, so 5 adds 2. The cell stays in the side's own
        // frame.
        p.m_Status.nTargetCellX = static_cast<int8_t>(e.x + mentality - 2 + p.m_nOffsetX / 2);
        p.m_Status.nTargetCellZ = static_cast<int8_t>(e.z + p.m_nOffsetZ / 2);
        // The four bounds follow the current zone, while elements 0 and 1 keep the base spot from
        // LoadFormationInfo.
        p.m_FormationSpot[2] = e.back;
        p.m_FormationSpot[3] = e.forward;
        p.m_FormationSpot[4] = e.left;
        p.m_FormationSpot[5] = e.right;
    }
}

void CTeam::CalGridCoordinates() {
    if (m_pShareStatus && m_pShareStatus->pFootBall) {
        // The remainder drops the attack or defence set: zone 38 becomes 13, which is row 2,
        // column 3. Without a ball the old row and column stay.
        int zone = GetZoneOfPosition(m_pShareStatus->pFootBall->m_vPos) % 25;
        m_nBallRow = zone / 5;
        m_nBallColumn = zone % 5;
    }
    for (CPlayer& p : m_Players) {
        // Rounds to the nearest cell in the side's own frame: attacking +x, 10000 gives (39 + 16)
        // >> 5 = 1.
        p.m_Status.nGridX = static_cast<int8_t>(PosToGrid(p.m_Status.vPos.x));
        p.m_Status.nGridZ = static_cast<int8_t>(PosToGrid(p.m_Status.vPos.z));
    }
}

// Scatters the point by up to half a cell around the centre: cell 3 has its centre at 96 * 256 and
// shifts by up to 16 * 256.
int CTeam::GridToPosRandom(int c) const { return ConvertPos((c * 32 + MathKV::Random(-16, 16)) * 256); }

bool CTeam::IsInOpForbidden(const CPlayer* p) const {
    int cz = PosToGrid(p->m_Status.vPos.z);
    // Cell 10 begins at 304 * 256 = 77824 in the side's own frame.
    return PosToGrid(p->m_Status.vPos.x) >= 10 && cz >= -6 && cz <= 6;
}

bool CTeam::IsInOpCorner(const CPlayer* p) const {
    int cz = PosToGrid(p->m_Status.vPos.z);
    // Overlaps IsInOpForbidden: from column 13 on, a player in row 6 or -6 satisfies both tests.
    return PosToGrid(p->m_Status.vPos.x) >= 13 && (cz < -5 || cz > 5);
}

bool CTeam::IsPlayerInSector(int centre, int half, int max, const CPlayer* p, int* angle, int* dist, bool useBall,
                             const M3DXVector3& from) const {
    const _PlayerStatus& st = p->m_Status;
    // The stored angle runs from player to ball, so half a turn makes it the view from the ball.
    // The argument from is not used in this case.
    int a = useBall ? (st.nBallAngle + CVectorHelper::ANGLE_HALF_TURN) & CVectorHelper::ANGLE_MASK
                    : CVectorHelper::DegreeFromCoordinate(st.vPos.x - from.x, st.vPos.z - from.z);
    int d = useBall ? st.nBallDist : CVectorHelper::Distance(st.vPos.x - from.x, st.vPos.z - from.z);
    // Both results are written even when the test then fails, so callers can use them either way.
    if (angle) *angle = a;
    if (dist) *dist = d;
    return std::abs(CVectorHelper::DegreeDiff(centre, a)) < half && d <= max;
}

// ---- availability ----

namespace {

// Hands this side's inputs to players 10, 9, 8, ... in order.
void HandOutInputs(CTeam& team) {
    CInputManager* inputs = team.m_pInputManager;
    // Counts down only when an input belongs to this side, so two users get slots 10 and 9. It
    // stops after slot 1, and the keeper never gets one.
    int next = 10;
    for (int i = 0; inputs && i < inputs->GetInputCount() && next >= 1; ++i) {
        CInput* in = inputs->GetInput(i);
        if (in->m_nTeam != team.m_nTeamIndex) continue;
        team.m_Players[next--].SetInputHandle(in);
    }
}

void Place(CPlayer& p, int x, int facing = -1) {
    // World coordinates on the middle line, not mirrored for the attack direction; a negative
    // facing leaves the rotation alone.
    M3DXVector3 pos(x, 0, 0);
    p.SetPosition(&pos);
    if (facing >= 0) p.SetRotation(facing);
}

}  // namespace

void CTeam::SetupPlayersAvailableStatus(int type, int guest) {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    CInputManager* inputs = m_pInputManager;
    bool side0 = m_nTeamIndex == 0;
    auto putBall = [&](int x) {
        if (ball) ball->PutDownFootball(x, 0);
    };
    auto giveInput = [&](CPlayer& p, int i) {
        // Takes the input by its index, without the check of its side that HandOutInputs makes. A
        // guest gets none.
        if (!guest && inputs) p.SetInputHandle(inputs->GetInput(i));
    };
    if (type > 9 || type == AI_TYPE_ALL_PLAYERS) {
        EnableAllPlayersStatus(1);
    } else if (type == AI_TYPE_NORMAL) {
        EnableAllPlayersStatus(1);
        // The set-up runs for each side, so only side 0 puts down the ball.
        if (side0) putBall(0);
        int mode = m_pDevice ? m_pDevice->m_NewMatchInfo.nCareerHeroMode : 0;
        if (!guest) {
            // All inputs of the side go to the hero's slot here. In a mode that is neither of the
            // two tested, nobody gets an input.
            if (mode == CAREER_HERO_PLAYS) {
                int slot = m_pDevice->m_NewMatchInfo.nHeroCurrentSlot;
                for (int i = 0; inputs && i < inputs->GetInputCount(); ++i) {
                    CInput* in = inputs->GetInput(i);
                    if (in->m_nTeam == m_nTeamIndex && GetPlayer(slot)) GetPlayer(slot)->SetInputHandle(in);
                }
            } else if (mode == CAREER_HERO_NONE) {
                HandOutInputs(*this);
            }
        }
    } else if (type == AI_TYPE_NO_TEAM_AI) {
        EnableAllPlayersStatus(0);
        if (side0) {
            m_Players[10].SetAvailable(1);
            Place(m_Players[10], 0);
            giveInput(m_Players[10], 0);
        } else {
            m_Players[0].SetAvailable(1);
            // 134000 lies 1168 in front of the goal line at 135168, the goal side 1 defends after
            // SetupStatusAndInfo.
            Place(m_Players[0], 134000, CVectorHelper::ANGLE_FACING_PLUS_X);
        }
    } else if (type == 2) {
        EnableAllPlayersStatus(0);
        // Both players come from side 0, 10000 either side of the centre and each with his own
        // input; side 1 stays empty.
        if (side0) {
            m_Players[10].SetAvailable(1);
            m_Players[0].SetAvailable(1);
            Place(m_Players[10], -10000);
            Place(m_Players[0], 10000);
            giveInput(m_Players[10], 0);
            giveInput(m_Players[0], 1);
        }
    } else if (type == 3) {
        EnableAllPlayersStatus(0);
        m_Players[0].SetAvailable(1);
        m_Players[10].SetAvailable(1);
        if (side0) {
            Place(m_Players[0], -134000, CVectorHelper::ANGLE_FACING_MINUS_X);
            Place(m_Players[10], -10000);
            giveInput(m_Players[10], 0);
        } else {
            Place(m_Players[0], 134000, CVectorHelper::ANGLE_FACING_PLUS_X);
            Place(m_Players[10], 10000);
            giveInput(m_Players[10], 1);
        }
    } else if (type == AI_TYPE_BOTH_TEAM_AI) {
        EnableAllPlayersStatus(0);
        if (side0) {
            m_Players[10].SetAvailable(1);
            // 67584 is half of 135168, midway between the centre and the goal line; player and
            // ball share the spot.
            Place(m_Players[10], 67584);
            putBall(67584);
        }
    } else {
        // Lessons (9 the touch pad's; 5, 7 and 8 the others): the opposing keeper alone.
        EnableAllPlayersStatus(side0 ? (type == AI_TYPE_TOUCHPAD_LESSONS ? 0 : 1) : 0);
        if (!side0) {
            m_Players[0].SetAvailable(1);
            // Must follow EnableAllPlayersStatus, which cancels commands. SetPlayerDefaultState at
            // the end leaves slot 0 out.
            m_Players[0].SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
            int lesson = m_pDevice ? m_pDevice->m_nTrainingState : 0;
            bool striker = lesson == 31 || (lesson >= 34 && lesson <= 39) || lesson == 41;
            if (type == AI_TYPE_TOUCHPAD_LESSONS && striker) m_Players[10].SetAvailable(1);
        } else {
            // In this type everyone was switched off above, so only slots 0 and 10 take part; in
            // the other lessons all of side 0 does.
            if (type == AI_TYPE_TOUCHPAD_LESSONS) {
                m_Players[0].SetAvailable(1);
                m_Players[10].SetAvailable(1);
            }
            putBall(0);
            if (!guest) HandOutInputs(*this);
        }
    }
    SetPlayerDefaultState();
}

void CTeam::EnableAllPlayersStatus(int available) {
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        int member = GetSquadMember(i);
        // The sending-off is recorded by squad member, not slot. Such a player keeps his present
        // availability whatever is asked for, yet his command and state are still reset.
        if (member < 0 || !m_bSentOff[member]) p.SetAvailable(available);
        p.CancelCurrentCommand();
        p.SetCommand(PLAYER_COMMAND_NONE, nullptr);
        p.SetState(PLAYER_STATE_WAIT, nullptr);
    }
}

void CTeam::SetPlayerDefaultState() {
    // Starts at 1 so that the keeper keeps the state he was given.
    for (int i = 1; i < PLAYER_COUNT; ++i) m_Players[i].SetState(PLAYER_STATE_WAIT, nullptr);
}
