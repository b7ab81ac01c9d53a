// What the sound rules read of the game and of the running match. Kept in one place so that the
// rules read the same way wherever the match keeps its state.
#include "bada/Kavrin.h"
#include "game/GameAccess.h"
#include "system/MathKV.h"
#include "system/SoundManager.h"

bool CSoundManager::IsSilent() const { return isSilentMode; }

bool CSoundManager::InRunningMatch() const { return GameAccess::MatchRunning(g_pGameApp); }

int CSoundManager::MatchState() const { return GameAccess::MatchState(m_pTeamManager); }

bool CSoundManager::InUnsavedReplay() const { return GameAccess::Replaying(g_pGameApp); }

bool CSoundManager::IsFastComputerMatch() const { return GameAccess::FastComputerMatch(g_pGameApp); }

int CSoundManager::TrainingLesson() const { return GameAccess::TrainingLesson(g_pGameApp); }

bool CSoundManager::IsMultiplayerGuest() const { return GameAccess::MultiplayerGuest(); }

bool CSoundManager::IsMultiplayerHost() const { return GameAccess::MultiplayerHost(); }

int CSoundManager::HomeTeamNumber() const { return GameAccess::HomeTeamNumber(m_pTeamManager); }

int CSoundManager::BallRenderX() const { return GameAccess::BallRenderX(m_pTeamManager); }

// In the entrance: the step the teams' walk has reached; the crowd is busy until they line up.
int CSoundManager::SetPieceCount() const { return GameAccess::EntranceStep(m_pTeamManager); }

int CSoundManager::Random(int n) const { return MathKV::ScreenRandom(0, n); }

int CSoundManager::FrameRateFactor() const { return GameAccess::FpsModify(g_pGameApp, 15); }
