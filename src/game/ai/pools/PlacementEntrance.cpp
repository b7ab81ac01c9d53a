/*
 * Brings the teams on in five steps, each set up afresh by OnInitializeAction: LayOut puts the
 * players in place, the switch sets the timers and the step's length, and StartStep gives the
 * first commands. Update sends off the walkers whose start is delayed and, on side 0 alone, counts
 * the step and calls Skip. Skip sets PLACEMENT_BEGIN again until the last step, then
 * PLACEMENT_DONE; m_nStep itself is advanced by OnPlacementStateChange.
 */
#include "game/ai/pools/PlacementEntrance.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "system/MathKV.h"

namespace {

// Our stadiums, by the match's stadium number.
// clang-format off
const _StadiumEntrance kStadiumEntrance[] = {
    {1, 0}, {0, 1}, {1, 2}, {0, 0}, {1, 1}, {0, 2}, {1, 0},
    {0, 1}, {1, 2}, {0, 0}, {1, 1}, {0, 2}, {1, 0},
};
// clang-format on

const int kTunnelToPitchZ = 43008;

}  // namespace

_StadiumEntrance CPlacementEntrance::GetStadiumEntrance(int stadium) {
    int count = static_cast<int>(sizeof(kStadiumEntrance) / sizeof(kStadiumEntrance[0]));
    // A number outside the table gets the first row.
    return stadium >= 0 && stadium < count ? kStadiumEntrance[stadium] : kStadiumEntrance[0];
}

_StadiumEntrance CPlacementEntrance::Entrance() const {
    CDevice* device = m_pTeam ? m_pTeam->m_pDevice : nullptr;
    return GetStadiumEntrance(device ? device->m_NewMatchInfo.nStadium : 0);
}

int CPlacementEntrance::Lane() const {
    int lane = m_pTeam->m_nTeamIndex == 1 ? 3584 : -3584;
    // Drawn anew at each call, so the lane a player walks toward can differ by a few cells from
    // the one he was placed in.
    return lane + MathKV::Random(-2, 2) * 256;
}

void CPlacementEntrance::OnInitializeAction() {
    if (!m_pTeam) return;
    _StadiumEntrance e = Entrance();
    if (m_nStep == LAST_STEP) {
        // Comes before LayOut, which in the last step turns the players by their nBallDir and
        // nBallAngle.
        if (CAIPool* kickOff = m_pTeam->GetPool(AI_POOL_KICKOFF)) kickOff->InitializeAction();
        if (CTeamManager* tm = Manager()) tm->UpdateInfo();
    }
    for (int i = 0; i < GetCount(); ++i) LayOut(GetMember(i), e);
    switch (m_nStep) {
        case 0:
            if (!e.bStaggered) {
                // Together, all set off at the 300th update; staggered, slot 3 waits 120 updates
                // plus a small random part.
                for (int& t : m_nTimer) t = 300;
                m_nStepLength = 800;
            } else {
                for (int i = 0; i < GetCount(); ++i) {
                    int slot = GetMember(i)->m_nPosIndex;
                    if (slot >= 0 && slot < 11) m_nTimer[slot] = MathKV::Random(10) + 40 * slot;
                }
                m_nStepLength = 300;
            }
            break;
        case 1:
            for (int i = 0; i < GetCount(); ++i) {
                int slot = GetMember(i)->m_nPosIndex;
                // These count for kinds above 1 only; in kinds 0 and 1 StartStep has the players
                // walking at once.
                if (slot >= 0 && slot < 11) m_nTimer[slot] = MathKV::Random(10);
            }
            m_nStepLength = e.nKind > 1 ? 600 : 300;
            break;
        case 2: m_nStepLength = 307; break;
        case 3: m_nStepLength = 400; break;
        default: m_nStepLength = 150; break;
    }
    // Follows the layout, because LayOut resets the player and WalkOutAtOnce already moves him
    // from his new place.
    for (int i = 0; i < GetCount(); ++i) StartStep(GetMember(i), e);
}

void CPlacementEntrance::LayOut(CPlayer* p, const _StadiumEntrance& e) {
    // In step 3 they set off from where the line-up left them.
    if (!p || m_nStep == 3) return;
    int slot = p->m_nPosIndex;
    if (m_nStep == LAST_STEP) {
        p->m_Status.nDirection = p->m_Status.nBallDir;
        p->m_Status.nFacing = p->m_Status.nBallAngle;
        return;
    }
    ResetPlayer(p);
    M3DXVector3 at = p->m_Status.vPos;
    if (m_nStep == 0) {
        // A file with 30 cells of 256 between slots: slot 2 stands around cell 576, z = 147456.
        at = M3DXVector3(Lane(), 0, (516 + 30 * slot + MathKV::Random(-2, 2)) * 256);
    } else if (m_nStep == 1 && e.nKind > 1) {
        at.z = 88000 + 8240 * slot;
    } else if (m_nStep == 1) {
        if (e.nKind == 1) at.x = (m_pTeam->m_nTeamIndex == 1 ? 2304 : 2304 - 4608) + MathKV::Random(-2, 2) * 256;
        at.z = (336 + 30 * slot + MathKV::Random(-2, 2) + (e.nKind == 0 ? 70 : 0)) * 256;
    } else {
        // The sides line up as mirror images about x = 0, slot 0 nearest the middle and slot 10
        // around 29184.
        int x = 3584 + 2560 * slot + MathKV::Random(-256, 256);
        at = M3DXVector3(m_pTeam->m_nTeamIndex == 1 ? x : -x, 0, 0x7000);
        // Direction 8 of 16 and angle 0x8000 of 0x10000 are the same half turn on two scales.
        p->m_Status.nDirection = 8;
        p->m_Status.nFacing = 0x8000;
    }
    at.y = 0;
    p->m_Status.vPos = p->m_Status.vPrevPos = p->m_Status.vDest = at;
}

void CPlacementEntrance::StartStep(CPlayer* p, const _StadiumEntrance& e) {
    if (!p) return;
    if (m_nStep == 1 && e.nKind <= 1) {
        WalkOutAtOnce(p);
    } else if (m_nStep == 2) {
        _EmotionParam pose = {15 + MathKV::Random(2), 0, M3DXVector3(-1, 0, -1)};
        p->SetCommand(PLAYER_COMMAND_EMOTION, &pose);
    } else if (m_nStep == 3) {
        M3DXVector3 spot = p->IsGK() ? m_pTeam->ToPitch(M3DXVector3(-CFootBall::GOAL_LINE_X, 0, 0))
                                     : m_pTeam->ToPitch(M3DXVector3(p->m_FormationSpot[0] * FORM_CELL, 0,
                                                                    p->m_FormationSpot[1] * FORM_CELL));
        p->m_Status.vDest = spot;
        int d = CVectorHelper::Distance(spot.x - p->m_Status.vPos.x, spot.z - p->m_Status.vPos.z);
        // Up to 49152, which is 192 cells of 256, he walks (kind 11 takes a point); beyond that he
        // runs.
        if (d <= 49152) {
            _EmotionParam walk = {11, 0, spot};
            p->SetCommand(PLAYER_COMMAND_EMOTION, &walk);
        } else {
            _RunToCmdParam run = {0, 0, 1, spot};
            p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
        }
    } else if (m_nStep == LAST_STEP && m_pTeam->m_nTeamIndex == 0 && (p->m_nPosIndex == 9 || p->m_nPosIndex == 10)) {
        // For everyone else the last step is just the turn to the ball made in LayOut.
        p->SetState(PLAYER_STATE_WARMUP, nullptr);
    }
}

void CPlacementEntrance::WalkOut(CPlayer* p) {
    _EmotionParam walk = {11, 0, M3DXVector3(Lane(), 0, kTunnelToPitchZ)};
    p->SetCommand(PLAYER_COMMAND_EMOTION, &walk);
}

void CPlacementEntrance::WalkOutAtOnce(CPlayer* p) {
    WalkOut(p);
    // Played forward until the walk itself begins: the cut to the pitch finds them on their way.
    for (int n = 0; n < RUN_FORWARD_LIMIT && !p->IsCommandFinished() && p->m_Status.nState != PLAYER_STATE_EMOTION;
         ++n) {
        // The pass limit keeps a command that does not reach the EMOTION state from holding up the
        // match.
        p->UpdatePlayerAI();
        p->UpdatePosition();
    }
}

void CPlacementEntrance::FaceTheBallWhenThere(CPlayer* p) {
    if (!p->IsCommandFinished()) return;
    // The finished command tells how far he is: a run or walk leads to the turn, the turn to
    // waiting, and after that nothing more is given.
    int command = p->m_Status.nCommand;
    if (command == PLAYER_COMMAND_RUNTO || command == PLAYER_COMMAND_EMOTION) {
        int dir = p->m_Status.nBallDir;
        p->SetCommand(PLAYER_COMMAND_TURNON, &dir);
    } else if (command == PLAYER_COMMAND_TURNON) {
        if (p->IsGK()) {
            p->SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
        } else {
            p->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
            p->SetState(PLAYER_STATE_WAIT, nullptr);
        }
    }
}

void CPlacementEntrance::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || GetCount() == 0) return;
    if (ss->nMatchState != MATCH_STATE_ENTRANCE) {
        Clean();
        return;
    }
    _StadiumEntrance e = Entrance();
    bool walking = m_nStep == 0 || (m_nStep == 1 && e.nKind > 1);
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        int slot = p ? p->m_nPosIndex : -1;
        if (slot < 0 || slot >= 11) continue;
        // A timer of -1 marks a player already sent off, so WalkOut is given once; a timer drawn
        // as 0 starts him in this same update.
        if (walking && m_nTimer[slot] >= 0) {
            if (m_nTimer[slot] > 0) m_nTimer[slot]--;
            if (m_nTimer[slot] == 0) {
                WalkOut(p);
                m_nTimer[slot] = -1;
            }
        }
        if (m_nStep == 3) FaceTheBallWhenThere(p);
    }
    // Side 1 does not count, or the shared placement would be stepped twice.
    if (m_pTeam->m_nTeamIndex == 0 && ++m_nActionStep > m_nStepLength) Skip();
}

void CPlacementEntrance::Skip() { SetPlacementState(m_nStep < LAST_STEP ? PLACEMENT_BEGIN : PLACEMENT_DONE); }
