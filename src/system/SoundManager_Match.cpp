// What the sound rules read of the game and of the running match. Kept in one place so that the
// rules read the same way wherever the match keeps its state.
#include "Wireless/MultiPlayerManager3.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/AIManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "game/ai/pools/PlacementEntrance.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

bool CSoundManager::IsSilent() const { return isSilentMode; }

bool CSoundManager::InRunningMatch() const {
    CGame* game = g_pGameApp;
    if (!game || game->GetCurrenGameState() != CGameState::GS_MATCH) return false;
    CGameState* state = game->GetCurrenState();
    return state && state->m_nRunState == CGameState::RS_RUNNING;
}

int CSoundManager::MatchState() const { return m_pTeamManager ? m_pTeamManager->GetMatchState() : 0; }

bool CSoundManager::InUnsavedReplay() const {
    CGame* game = g_pGameApp;
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai && ai->IsReplaying();
}

bool CSoundManager::IsFastComputerMatch() const {
    CGame* game = g_pGameApp;
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    return ai && ai->GetCvCUpdateRatio() > 1;
}

int CSoundManager::TrainingLesson() const { return g_pGameApp ? g_pGameApp->m_nTrainingLesson : 0; }

bool CSoundManager::IsMultiplayerGuest() const {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    return mp && !mp->m_bIsHost;
}

bool CSoundManager::IsMultiplayerHost() const {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    return mp && mp->m_bIsHost;
}

int CSoundManager::HomeTeamNumber() const { return m_pTeamManager ? m_pTeamManager->m_Team[0].m_nTeamID + 1 : 0; }

int CSoundManager::BallRenderX() const {
    CFootBall* ball = m_pTeamManager ? m_pTeamManager->m_pFootBall : nullptr;
    return ball ? ball->m_vRenderPos.x : 0;
}

int CSoundManager::SetPieceCount() const {
    // In the entrance: the step the teams' walk has reached; the crowd is busy until they line up.
    if (!m_pTeamManager) return 0;
    CAIPool* pool = m_pTeamManager->m_Team[0].GetPool(AI_POOL_ENTRANCE);
    return pool ? static_cast<CPlacementEntrance*>(pool)->GetStep() : 0;
}

int CSoundManager::Random(int n) const { return MathKV::ScreenRandom(0, n); }

int CSoundManager::FrameRateFactor() const { return g_pGameApp ? g_pGameApp->GetFpsModify() : 15; }
