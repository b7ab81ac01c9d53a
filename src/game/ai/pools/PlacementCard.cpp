/*
 * Stages the scene of a shown card for one side. OnInitializeAction sends the carded player, if he
 * is on this side, walking ahead and gives the other outfield players positions; Update then
 * counts the scene out and moves the placement state on, which its own first check requires to be
 * PREPARE.
 */
#include "game/ai/pools/PlacementCard.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

using namespace PlacementSupport;

void CPlacementCard::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    m_nTimer = 0;
    InitializePositionGrid();
    m_pTeam->SetGridValue(m_pTeam->PosToGrid(ss->nSpotX), m_pTeam->PosToGrid(ss->nSpotZ), 0, 3, -1, false);
    const bool fouling = !IsActingSide();
    CPlayer* carded = fouling ? m_pTeam->GetPlayer(m_pTeam->m_nLastCardSlot) : nullptr;
    if (carded) {
        ResetPlayer(carded);
        CVectorHelper vh;
        M3DXVector3 ahead = vh.Vec3FromDirAndLen(WALK_AWAY, carded->m_Status.nDirection);
        M3DXVector3 target(carded->m_Status.vPos.x + ahead.x, 0, carded->m_Status.vPos.z + ahead.z);
        carded->m_Status.vDest = target;
        _EmotionParam start = {EMOTION_CARD, 0, target};
        carded->SetCommand(PLAYER_COMMAND_EMOTION, &start);
    }
    // Slot 0 is left out, and the carded player is skipped because a reset would disturb the walk
    // just ordered.
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == carded) continue;
        ResetPlayer(p);
        SelectPosition(p, true);
    }
}

void CPlacementCard::Update() {
    _TeamShareStatus* ss = Status();
    CTeamManager* tm = Manager();
    if (!ss || !tm || ss->nMatchState != MATCH_STATE_CARD || ss->nPlacementState != PLACEMENT_PREPARE) return;
    if (!IsActingSide() && tm->IsRefereeEnabled()) {
        CPlayer* carded = m_pTeam->GetPlayer(m_pTeam->m_nLastCardSlot);
        for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
            CPlayer* p = m_pTeam->GetPlayer(i);
            if (CTeam::IsAvailable(*p) && p != carded && p->m_nControl == PLAYER_CONTROL_COMPUTER)
                FacePoint(p, tm->m_Referee.m_Status.vPos);
        }
    }
    // Counts before comparing, so 179 updates return here and the 180th ends the scene.
    if (++m_nTimer < SHOW_UPDATES) return;
    // Either side's pool may get here first, so the fouling team is looked up rather than taken to
    // be this one.
    const CTeam* fouling = IsActingSide() ? m_pTeam->m_pOpTeam : m_pTeam;
    if (fouling && fouling->m_bLastCardRed == 1) tm->PlayStream(CARD_COMMENT + MathKV::Random(1));
    SetPlacementState(PLACEMENT_SCENE_END);
}
