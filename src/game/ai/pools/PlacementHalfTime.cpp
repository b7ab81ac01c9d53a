/*
 * Sends a side's members to random points in one grid cell beyond the touchline, then holds the
 * scene until it times out or the match state moves on.
 */
#include "game/ai/pools/PlacementHalfTime.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/commands/PlayerCmd_Emotion.h"

void CPlacementHalfTime::OnInitializeAction() {
    m_nTimerLimit = SCENE_UPDATES;
    // Cell z 11 of the side's own frame lies beyond the same touchline for both sides.
    int cellZ = m_pTeam->GetAttackDirection() == 1 ? 11 : -11;
    for (int i = 0; i < GetCount(); ++i) {
        CPlayer* p = GetMember(i);
        if (!p) continue;
        int x = m_pTeam->GridToPosRandom(0);
        int z = m_pTeam->GridToPosRandom(cellZ);
        _EmotionParam start = {11, 0, M3DXVector3(x, 0, z)};
        p->SetCommand(PLAYER_COMMAND_EMOTION, &start);
    }
}

void CPlacementHalfTime::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || GetCount() == 0) return;
    if (ss->nMatchState != MATCH_STATE_PERIOD_END) {
        Clean();
        return;
    }
    // Only the acting side counts, so the two pools do not both end the scene. The count must
    // exceed the limit, not just reach it.
    if (ss->nPlacementState == PLACEMENT_READY && IsActingSide() && ++m_nActionStep > m_nTimerLimit) Skip();
}
