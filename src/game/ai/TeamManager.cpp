#include "game/ai/TeamManager.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/FootBall.h"
#include "game/ai/VectorHelper.h"

void CTeamManager::SetupStatusAndInfo() {
    m_ShareStatus.pTeamManager = this;
    m_ShareStatus.pFootBall = m_pFootBall;
    m_ShareStatus.pAnimationManager = m_pAnimationManager;
    m_ShareStatus.pCamera = m_pKVCamera;
    m_Team[0].Initialize(&m_ShareStatus, m_pAnimationManager, m_pDevice, 0, &m_Team[1]);
    m_Team[1].Initialize(&m_ShareStatus, m_pAnimationManager, m_pDevice, 1, &m_Team[0]);
    m_Referee.Initialize(&m_ShareStatus, m_pAnimationManager);
    m_Referee.m_nPosIndex = -1;
}

void CTeamManager::ClearAll() {
    uint8_t shootOut = m_ShareStatus.bShootOutOption;
    _TeamShareStatus fresh;
    fresh.pTeamManager = this;
    fresh.pFootBall = m_pFootBall;
    fresh.pAnimationManager = m_pAnimationManager;
    fresh.pCamera = m_pKVCamera;
    fresh.bShootOutOption = shootOut;
    m_ShareStatus = fresh;
}

void CTeamManager::SetMatchState(int state, CTeam* side, int x, int z) {
    m_ShareStatus.nPrevMatchState = m_ShareStatus.nMatchState;
    m_ShareStatus.nMatchState = static_cast<uint8_t>(state);
    m_ShareStatus.pSetPieceSide = side;
    m_ShareStatus.nSpotX = x;
    m_ShareStatus.nSpotZ = z;
    m_ShareStatus.nMatchStateUpdates = 0;
    m_ShareStatus.nPlacementState = 0;
}

void CTeamManager::UpdateInfo() {
    _TeamShareStatus& ss = m_ShareStatus;
    ss.nUpdateCounter++;
    ss.nMatchStateUpdates++;
    if (ss.pBallOwner) ss.nBallOwnerFrames++;
    ss.nOwningSide = ss.pBallOwner ? ss.pBallOwner->GetTeamID() : 2;
    if (!m_pFootBall) return;
    const M3DXVector3& ball = m_pFootBall->m_vPos;
    for (CTeam& team : m_Team) {
        for (CPlayer& p : team.m_Players) {
            int dx = ball.x - p.m_Status.vPos.x, dz = ball.z - p.m_Status.vPos.z;
            p.m_Status.nBallDir = static_cast<int16_t>(CVectorHelper::DirFromCoordinate(dx, dz));
            p.m_Status.nBallAngle = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(dx, dz));
            p.m_Status.nBallDist = CVectorHelper::Distance(dx, dz);
        }
    }
}

int CTeamManager::GetBallHolderTeam() const {
    const CPlayer* p = m_ShareStatus.pBallOwner ? m_ShareStatus.pBallOwner : m_ShareStatus.pLastKicker;
    return p ? p->GetTeamID() : -1;
}

void CTeamManager::ClearBallReceivers() { m_ShareStatus.pReceiver[0] = m_ShareStatus.pReceiver[1] = nullptr; }

void CTeamManager::ClearOneTwoPass(int side) {
    if (side < 0 || side > 1) return;
    m_ShareStatus.pOneTwoPasser[side] = nullptr;
    m_ShareStatus.pOneTwoWall[side] = nullptr;
    m_ShareStatus.pOneTwoInput[side] = nullptr;
}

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

int CTeamManager::GetPosTextIndex(int flag, int detailed) {
    if (flag & 1) return 4;
    int top = detailed ? 13 : 2;
    for (int i = 1; i <= top; ++i)
        if (flag & (1 << i)) return detailed ? i + 7 : i + 4;
    return -1;
}

int CTeamManager::GetPosNumberFromDetailPos(int flag, int* out) {
    int n = 0;
    for (int i = 0; i <= 14; ++i) {
        if (!(flag & (1 << i))) continue;
        if (out) out[n] = 1 << i;
        n++;
    }
    return n;
}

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
