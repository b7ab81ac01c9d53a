/*
 * Answers questions about the running game for callers that hold no more than a game or team
 * manager pointer, turning a null link into a plain default. Match queries go from the game to its
 * AI manager and, where needed, on to the team manager through two small helpers, so a gap at
 * either step reads as no match. The pack getters and the text functions fetch the global object
 * themselves. No state is kept here: each answer is read afresh and may differ on the next call.
 */
#include "game/GameAccess.h"
#include "QuillmarLive/QMLive.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/TeamGroup.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamManager.h"
#include "game/ai/pools/PlacementEntrance.h"
#include "game/menu_iphone/Menu.h"
#include "game/ui/CustomControl.h"

namespace GameAccess {

namespace {

CAIManager* AI(CGame* game) { return game ? game->GetAIManager() : nullptr; }

CTeamManager* Match(CGame* game) {
    CAIManager* ai = AI(game);
    return ai ? ai->GetTeamManager() : nullptr;
}

// The match test comes first because every game state has a run state: a menu that has finished
// loading is RS_RUNNING too and would otherwise pass for a running match. It also rejects a null
// game, which the next line relies on.
bool InRunState(CGame* game, int runState) {
    if (!InMatch(game)) return false;
    const CGameState* state = game->GetCurrenState();
    return state && state->m_nRunState == runState;
}

}  // namespace

bool InMatch(CGame* game) { return game && game->GetCurrenGameState() == CGameState::GS_MATCH; }

bool MatchRunning(CGame* game) { return InRunState(game, CGameState::RS_RUNNING); }

bool MatchPaused(CGame* game) { return InRunState(game, CGameState::RS_PAUSED); }

int TrainingLesson(CGame* game) { return game ? game->m_nTrainingLesson : 0; }

int FpsModify(CGame* game, int none) { return game ? game->GetFpsModify() : none; }

bool ScreenSize(CGame* game, int& w, int& h) {
    if (!game) return false;
    w = game->m_nScreenWidth;
    h = game->m_nScreenHeight;
    return true;
}

CKeypad* MainKeypad(CGame* game) { return game ? game->GetKeypad() : nullptr; }

CResourceManager* GameResources() {
    CGame* game = GameApp();
    return game ? game->GetResourceManager() : nullptr;
}

CResourceManager* OnlineResources() {
    CGame* game = GameApp();
    // InitializeQuillmarLive creates the service object and UnInitializeQuillmarLive deletes it,
    // so this can turn null between two calls while the game itself lives on.
    return game && game->m_pQMLive ? game->m_pQMLive->m_pResourceManager : nullptr;
}

bool HasMatch(CGame* game) { return Match(game) != nullptr; }

bool Replaying(CGame* game) {
    CAIManager* ai = AI(game);
    return ai && ai->IsReplaying();
}

bool ComputerOnlyMatch(CGame* game) {
    CAIManager* ai = AI(game);
    return ai && ai->GetDevice() && ai->GetDevice()->IsComputerOnlyMatch();
}

bool FastComputerMatch(CGame* game) {
    CAIManager* ai = AI(game);
    // A ratio of 1 is normal speed and answers false; 2 is the first value that counts as fast.
    return ai && ai->GetCvCUpdateRatio() > 1;
}

void ChangeComputerMatchSpeed(CGame* game, bool faster) {
    CAIManager* ai = AI(game);
    if (!ai) return;
    if (faster)
        ai->IncreaseCvCUpdateRatio();
    else
        ai->DecreaseCvCUpdateRatio();
}

bool AtCorner(CGame* game) {
    CTeamManager* tm = Match(game);
    return tm && tm->GetMatchState() == MATCH_STATE_CORNER;
}

bool LooseBallInOpenPlay(CGame* game) {
    CTeamManager* tm = Match(game);
    // With a frame count of 0 or 1 the answer is still false, even if nobody owns the ball; from 2
    // on, the owner decides.
    return tm && tm->GetMatchState() == MATCH_STATE_PLAY && tm->GetMatchStateFrames() > 1 && !tm->HasBallOwner();
}

int BallHolderTeam(CGame* game) {
    CTeamManager* tm = Match(game);
    return tm ? tm->GetBallHolderTeam() : -1;
}

int MatchState(const CTeamManager* tm) { return tm ? tm->GetMatchState() : 0; }

// Adding one keeps 0 free for "no match": team id 0 gives 1.
int HomeTeamNumber(const CTeamManager* tm) { return tm ? tm->m_Team[0].m_nTeamID + 1 : 0; }

int BallRenderX(const CTeamManager* tm) {
    const CFootBall* ball = tm ? tm->m_pFootBall : nullptr;
    // A missing ball also gives 0, which a caller cannot tell from a ball at x 0.
    return ball ? ball->m_vRenderPos.x : 0;
}

int EntranceStep(const CTeamManager* tm) {
    CAIPool* pool = tm ? tm->m_Team[0].GetPool(AI_POOL_ENTRANCE) : nullptr;
    // The cast is unchecked, so the AI_POOL_ENTRANCE slot must hold a CPlacementEntrance.
    return pool ? static_cast<CPlacementEntrance*>(pool)->GetStep() : 0;
}

int UserSide() { return CMenu::GetTeamIDInCurrentState(); }

bool TextEditing() { return CCustomControl::s_bIsEditMode; }

bool MultiplayerHost() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    return mp && mp->m_bIsHost;
}

bool MultiplayerGuest() {
    CMultiPlayerManager3* mp = CMultiPlayerManager3::GetMultiPlayerManager3();
    // Not the negation of MultiplayerHost: without a multiplayer manager both are false.
    return mp && !mp->m_bIsHost;
}

CTextTables* Texts() { return GetGlobal(); }

const unsigned short* FormatNumberJP(int n) {
    CGlobal* global = GetGlobal();
    return global ? global->FormatMultiLanguageStr("%d", n) : nullptr;
}

// The league tests run in order and the first hit wins; a club in none of the four is
// CLUB_ELSEWHERE.
ClubCountry CountryOfClub(uint16_t team) {
    if (CTeamGroup::IsEnglish(team)) return CLUB_ENGLAND;
    if (CTeamGroup::IsFrench(team)) return CLUB_FRANCE;
    if (CTeamGroup::IsGerman(team)) return CLUB_GERMANY;
    if (CTeamGroup::IsBrazil(team)) return CLUB_BRAZIL;
    return CLUB_ELSEWHERE;
}

}  // namespace GameAccess
