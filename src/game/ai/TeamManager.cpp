/*
 * Sets up and clears a match for both sides and the referee, and refreshes each update the facts
 * that sides and players read from one shared status record. UpdateInfo drives the refresh: who
 * owns the ball comes first, because the attack flags, possession times and the likely next
 * receiver follow from it. The rest answers questions about positions, turning formation grid
 * spots into one-bit position flags and comparing, counting or indexing those flags.
 * SetupStatusAndInfo must have linked the status record and the teams before an update runs.
 */
#include "game/ai/TeamManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/FormationPool.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

// The status record takes addresses of this object and of its first team, so the manager must stay
// where it is in memory once this has run. Side 0 is the set-piece side until something else is
// chosen.
void CTeamManager::SetupStatusAndInfo() {
    m_ShareStatus.pTeamManager = this;
    m_ShareStatus.pFootBall = m_pFootBall;
    m_ShareStatus.pAnimationManager = m_pAnimationManager;
    m_ShareStatus.pCamera = m_pKVCamera;
    m_Team[0].Initialize(&m_ShareStatus, m_pAnimationManager, m_pDevice, 0, &m_Team[1]);
    m_Team[1].Initialize(&m_ShareStatus, m_pAnimationManager, m_pDevice, 1, &m_Team[0]);
    m_ShareStatus.pSetPieceSide = &m_Team[0];
    InitializeReferee();
}

void CTeamManager::ClearAll() {
    uint8_t shootOut = m_ShareStatus.bShootOutOption;
    // The assignment wipes every link in the record as well as its counters, so SetupStatusAndInfo
    // has to follow before anything uses them. The loop below also needs it, since the starting x
    // depends on pSetPieceSide.
    m_ShareStatus = _TeamShareStatus();
    m_ShareStatus.bShootOutOption = shootOut;
    m_bExcitement = 0;
    m_nInjuryWait = 0;
    SetupStatusAndInfo();
    m_ShareStatus.nMatchStateUpdates = 0;
    for (CTeam& team : m_Team) {
        for (CPlayer& p : team.m_Players) {
            M3DXVector3 pos(GetPlayerInitalPosX(&p), 0, team.GridToPos(p.m_FormationSpot[1]));
            p.SetPosition(&pos);
            p.m_nCoverSlot = -1;
        }
    }
}

// Squeezes the formation's x towards the back end at -16, less for the side that restarts. From x
// 4 the restarting side gets 20 * 4 / 5 - 16 = 0 and the other 20 * 2 / 3 - 16 = -3, with integer
// division.
int CTeamManager::GetPlayerInitalPosX(const CPlayer* player) const {
    if (!player || !player->m_pMyTeam) return 0;
    int b = player->m_FormationSpot[0];
    bool restarts = m_ShareStatus.pSetPieceSide == player->m_pMyTeam;
    int a = restarts ? (b + 16) * 4 / 5 - 16 : (b + 16) * 2 / 3 - 16;
    int z = player->m_FormationSpot[1];
    // Caps the result below 0: at -3 for the central lanes, z -2 to 2, and at -1 elsewhere. The
    // restarting player from x 4 thus starts at -3 with z 0, but at -1 with z 6.
    if (a > -3 && z >= -2 && z <= 2)
        a = -3;
    else if (a >= 0)
        a = -1;
    return player->m_pMyTeam->GridToPos(a);
}

// Gives -1 for the states without a pool of their own and for a state outside the table, so
// callers must test for it before using the result as an index.
int CTeamManager::GetPoolTypeByMatchState(int state) {
    // clang-format off
    static const int kPool[16] = {-1, -1, AI_POOL_KICKOFF, AI_POOL_KICKOFF, AI_POOL_THROWIN, AI_POOL_GOALKICK,
                                  AI_POOL_CORNERKICK, AI_POOL_FREEKICK, AI_POOL_FREEKICK, AI_POOL_PENALTY,
                                  AI_POOL_HALFTIME, AI_POOL_CARD, -1, -1, -1, AI_POOL_ENTRANCE};
    // clang-format on
    return state >= 0 && state < 16 ? kPool[state] : -1;
}

void CTeamManager::UpdateInfo() {
    _TeamShareStatus& ss = m_ShareStatus;
    ss.nUpdateCounter++;
    if (ss.nCountdown > 0) ss.nCountdown--;
    UpdateBallOwnerState();
    SetDefaultPosition();
    SetPotentialPlayer();
    UpdatePlayersToBall();
    if (ss.pBallOwner) ss.nBallOwnerFrames++;
    UpdateManuelFocusSwitch();
    UpdateMatchTime();
}

void CTeamManager::UpdatePlayersToBall() {
    if (!m_pFootBall) return;
    const M3DXVector3& ball = m_pFootBall->m_vPos;
    for (CTeam& team : m_Team) {
        for (CPlayer& p : team.m_Players) {
            // Ball minus player, so direction and angle point from the player to the ball. The
            // differences lose their fractions here.
            int dx = ball.x - p.m_Status.vPos.x, dz = ball.z - p.m_Status.vPos.z;
            p.m_Status.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(dx, dz));
            p.m_Status.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(dx, dz));
            p.m_Status.nBallDist = CVectorHelper::Distance(dx, dz);
        }
    }
}

// Derives the owning side (2 while the ball is loose), then the attack flags and possession times.
// Going loose is itself a change of possession, so a side that loses and regains the ball goes
// through the whole change again and the loose time is not added to its total.
void CTeamManager::UpdateBallOwnerState() {
    _TeamShareStatus& ss = m_ShareStatus;
    CPlayer* owner = ss.pBallOwner;
    CTeam& home = m_Team[0];
    if (owner) {
        ss.nOwningSide = owner->GetTeamID();
        int x = m_pFootBall ? home.ConvertPos(m_pFootBall->m_vPos.x) : 0;
        // Two minutes before each period's end the crowd rises whoever has the ball.
        static const int kLate[5] = {0, 516000, 1056000, 1200000, 1380000};
        // With 12000 clock units to a minute, the limits lie at minutes 43, 88, 100 and 115 for
        // periods 1 to 4. Other periods are never late.
        int period = ss.nPeriod;
        bool late = period >= 1 && period <= 4 && ss.nMatchClock > kLate[period];
        bool excited = (ss.nOwningSide == 0 && home.m_nAttackFlag == 1 && x > DEEP_BALL_X) || late;
        // Requested only when the mood flips, not on each update. While nobody owns the ball the
        // last mood stays.
        if (excited != (m_bExcitement != 0)) SetExcitement(excited);
    } else {
        ss.nOwningSide = 2;
        CPlayer* last = ss.pLastBallOwner;
        // A loose ball last held by an outfield player still counts as his side's attack, so the
        // flags turn before anyone picks it up. A goalkeeper's touch does not turn them.
        if (last && !last->IsGK() && last->m_pMyTeam && last->m_pMyTeam->m_nAttackFlag == -1) {
            last->m_pMyTeam->m_nAttackFlag = 1;
            if (last->m_pOpTeam) last->m_pOpTeam->m_nAttackFlag = -1;
        }
    }
    ss.bPossessionChanged = ss.nOwningSide != ss.nPrevOwningSide ? 1 : 0;
    ss.nPrevOwningSide = ss.nOwningSide;
    if (ss.bPossessionChanged && ss.nOwningSide != 2) {
        CTeam& mine = m_Team[ss.nOwningSide];
        mine.m_nPossessionStart = ss.nMatchClock;
        mine.m_pOpTeam->m_nPossessionStart = ss.nMatchClock;
        if (mine.m_nAttackFlag == -1) {
            mine.m_nAttackFlag = 1;
            mine.m_pOpTeam->m_nAttackFlag = -1;
        }
        // The counter-attack call needs fewer than four available opponents back, goalkeeper not
        // counted, and an outfield owner still in his own defensive part with the ball on the
        // ground.
        int defendersHome = 0;
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            const CPlayer& p = mine.m_pOpTeam->m_Players[i];
            if (CTeam::IsAvailable(p) && mine.m_pOpTeam->IsPlayerInDefenceSide(&p)) defendersHome++;
        }
        CFootBall* ball = m_pFootBall;
        bool onGround = ball && ball->m_vPos.y <= 0;
        if (owner && defendersHome < 4 && !owner->IsGK() && mine.IsPlayerInDefenceSide(owner) &&
            !mine.IsInOpForbidden(owner) && onGround)
            PlayStream(CSoundManager::VOICE_COUNTER_ATTACK + MathKV::Random(1));
        // Both sides refresh, because a change of possession alters the attack flags for the two
        // of them.
        static_cast<CFormationPool*>(m_Team[0].GetPool(AI_POOL_FORMATION))->ForceRefresh();
        static_cast<CFormationPool*>(m_Team[1].GetPool(AI_POOL_FORMATION))->ForceRefresh();
    } else if (!ss.bPossessionChanged && ss.nOwningSide != 2 && m_Team[ss.nOwningSide].m_nAttackFlag == 1) {
        CTeam& mine = m_Team[ss.nOwningSide];
        if (ss.nMatchState == MATCH_STATE_PLAY) {
            // Adds only the time since the last update and moves the start along, so nothing
            // counts twice: possession won at clock 1000 and seen again at 1200 adds 200.
            mine.m_nPossessionTotal += ss.nMatchClock - mine.m_nPossessionStart;
            mine.m_nPossessionStart = ss.nMatchClock;
            return;
        }
    }
    // Outside open play the side with the set piece attacks, whatever the owner logic above
    // decided.
    if (ss.nMatchState != MATCH_STATE_PLAY && ss.pSetPieceSide) {
        ss.pSetPieceSide->m_nAttackFlag = 1;
        if (ss.pSetPieceSide->m_pOpTeam) ss.pSetPieceSide->m_pOpTeam->m_nAttackFlag = -1;
    }
}

void CTeamManager::SetDefaultPosition() {
    if (!m_pFootBall) return;
    const M3DXVector3& b = m_pFootBall->m_vPos;
    for (CTeam& team : m_Team) team.SetDefaultPosition(b.x / 256, b.z / 256);
}

// The receiver is cleared first, so a state outside the range or a failed search leaves none
// behind from an earlier update.
void CTeamManager::SetPotentialPlayer() {
    _TeamShareStatus& ss = m_ShareStatus;
    ss.pPotentialReceiver = nullptr;
    if (ss.nMatchState < MATCH_STATE_PLAY || ss.nMatchState > MATCH_STATE_KICKOFF) return;
    CPlayer* from = ss.pBallOwner;
    // With the ball loose, the search starts from the team-mate the last kicker is passing to, so
    // the next pass is already known before he has the ball.
    if (!from && ss.pLastKicker) from = ss.pLastKicker->GetMyTeamReceiver();
    if (!from) return;
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    if (FindPassPlayer(from, 3, &target, &receiver)) ss.pPotentialReceiver = receiver;
}

int CTeamManager::FindPassPlayer(CPlayer* player, int type, M3DXVector3* target, CPlayer** receiver) {
    if (receiver) *receiver = nullptr;
    if (!player || !target || !receiver) return 0;
    // Along the user's pad (held, else cached); a computer player looks the way he runs.
    int direction = player->m_Status.nDirection;
    // A negative direction means none: the held key wins, then the cached one, then the player's
    // own direction.
    if (player->IsHumanControlled()) {
        int held = player->m_pInput->GetHoldDirection(), cached = player->m_pInput->GetDirectionCache();
        direction = held >= 0 ? held : cached >= 0 ? cached : direction;
    }
    player->SelectPassPoint(direction, type, 100, target, receiver);
    return *receiver ? 1 : 0;
}

int CTeamManager::GetBallHolderTeam() const {
    const CPlayer* p = m_ShareStatus.pBallOwner ? m_ShareStatus.pBallOwner : m_ShareStatus.pLastKicker;
    return p ? p->GetTeamID() : -1;
}

void CTeamManager::ClearBallReceivers() { m_ShareStatus.pReceiver[0] = m_ShareStatus.pReceiver[1] = nullptr; }

// A passer in behavior 5 keeps his entry; the wall player and the input are dropped regardless.
void CTeamManager::ClearOneTwoPass(int side) {
    if (side < 0 || side > 1) return;
    _TeamShareStatus& ss = m_ShareStatus;
    if (ss.pOneTwoPasser[side] && ss.pOneTwoPasser[side]->GetBehavior() != 5) ss.pOneTwoPasser[side] = nullptr;
    ss.pOneTwoWall[side] = nullptr;
    ss.pOneTwoInput[side] = nullptr;
}

void CTeamManager::EnableReferee(int on, CPlayer* carded, int kind, int value) {
    m_bRefereeEnabled = on;
    CPlayer& ref = m_Referee;
    // The running command and state are marked complete before the new command is given, for
    // switching on and off alike.
    if (ref.m_pCurCommand) ref.m_pCurCommand->SetComplete(true);
    if (ref.m_pCurState) ref.m_pCurState->SetComplete(true);
    if (on) {
        if (m_pAnimationManager) m_pAnimationManager->SetRefereeCardType(kind);
        _RefereeRaiseCardParam start = {carded, kind ? 0 : 1, value};
        ref.SetCommand(PLAYER_COMMAND_REFEREE_RAISECARD, &start);
    } else {
        ref.SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    }
}

// The referee is a CPlayer outside both teams' arrays, so loops over the teams never reach him.
// EnableReferee comes last because it gives him his first command.
void CTeamManager::InitializeReferee() {
    m_Referee.Initialize(&m_ShareStatus, m_pAnimationManager);
    m_Referee.m_nPosIndex = -1;
    m_Referee.m_nControl = PLAYER_CONTROL_COMPUTER;
    m_Referee.m_pInput = nullptr;
    M3DXVector3 origin;
    m_Referee.SetPosition(&origin);
    EnableReferee(0);
}

// Picks a flag by depth (x) and lane (z): x -10, z 0 gives 8, and x 5, z 7 gives 1024. The two
// most advanced rows share their outer flags and differ only in the centre, 4096 against 8192.
// Slot 0 is always 1; a bad slot or no formation gives 0.
int CTeamManager::GetPlayerDetailPos(int player, const _TeamFormationInfo* formation) {
    if (!formation || player < 0 || player >= FORM_ENTRY_COUNT) return 0;
    if (player == 0) return 1;
    int x = formation->Entry[player].x, z = formation->Entry[player].z;
    int col = z < -5 ? 0 : z <= 5 ? 1 : 2;
    // clang-format off
    static const int kFlags[5][3] = {
        {4, 8, 2}, {32, 64, 16}, {256, 512, 128}, {2048, 4096, 1024}, {2048, 8192, 1024}};
    // clang-format on
    int row = x < -9 ? 0 : x <= -4 ? 1 : x <= 3 ? 2 : x <= 9 ? 3 : 4;
    return kFlags[row][col];
}

void CTeamManager::GetPlyDetailPosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation) {
    out[0] = 1;
    for (int i = 1; i <= 10; ++i) out[i] = GetPlayerDetailPos(i, formation);
}

// Entry 0 holds no grid spot here: three values from its x on are digit characters for the size of
// each line. '4', '4', '2' fills slots 1 to 4 with 0x403E, 5 to 8 with 0x3C0 and 9 to 10 with
// 0x3C00. Slots left over get 0, and out needs room for 11.
void CTeamManager::GetPlyBasePosFlagFromTeamFormation(int* out, const _TeamFormationInfo* formation) {
    out[0] = 1;
    int n = 1;
    static const int kBase[3] = {0x403E, 0x3C0, 0x3C00};
    for (int line = 0; line < 3 && formation; ++line) {
        int8_t digit = (&formation->Entry[0].x)[line];
        int count = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        for (int k = 0; k < count && n <= 10; ++k) out[n++] = kBase[line];
    }
    while (n <= 10) out[n++] = 0;
}

int CTeamManager::GetBasePosFlagFromDetailPos(int flag) { return CTournament::GetBasePosFlagFromDetailPos(flag); }

void CTeamManager::GetAllBasePosFlagFromDetailPosFlag(const int* in, int* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = GetBasePosFlagFromDetailPos(in[i]);
}

// The lowest set bit decides. Detailed flags map bits 1 to 13 to 8 to 20, so flag 8 gives 10;
// otherwise only bits 1 and 2 count, giving 5 and 6.
int CTeamManager::GetPosTextIndex(int flag, int detailed) {
    if (flag & 1) return 4;
    int top = detailed ? 13 : 2;
    for (int i = 1; i <= top; ++i)
        if (flag & (1 << i)) return detailed ? i + 7 : i + 4;
    return -1;
}

// Splits a mask into its single flags, lowest first: 0x403E gives six. With a null out it only
// counts; otherwise out may need 15 entries.
int CTeamManager::GetPosNumberFromDetailPos(int flag, int* out) {
    int n = 0;
    for (int i = 0; i <= 14; ++i) {
        if (!(flag & (1 << i))) continue;
        if (out) out[n] = 1 << i;
        n++;
    }
    return n;
}

// Treats neighbouring rows of the same outer lane as one role, so 4 and 32 match while 4 and 2 do
// not. The first pair that fits replaces the whole value, so a mask of several positions shrinks
// to that pair.
int CTeamManager::CheckPlyPositionRole(int a, int b) {
    auto widen = [](int f) {
        if (f & 0x24) return 0x24;
        if (f & 0x12) return 0x12;
        if (f & 0x900) return 0x900;
        if (f & 0x480) return 0x480;
        return f;
    };
    return (widen(a) & widen(b)) ? 1 : 0;
}
