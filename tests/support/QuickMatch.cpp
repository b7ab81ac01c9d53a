/*
 * Brings the game into a match by two routes. StartQuickMatch writes the match info, team numbers,
 * input binding and game flags itself and switches the game state last, once the set-up is
 * complete. WalkFriendlyRoad drives the menus' own steps and sets only the length and who plays.
 * Both return without a word when they cannot begin, so a caller notices only that no match was
 * asked for.
 */
#include "QuickMatch.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/NewMainMenu.h"
#include "game/menu_iphone/prepare/SettingMenu.h"
#include "game/menu_iphone/prepare/StartMatchMenu.h"

namespace kvtest {

void StartQuickMatch(CGame* game, const QuickMatch& q) {
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    CMenuFactory* factory = game ? game->GetMenuFactory() : nullptr;
    // A missing AI manager leaves device null too, so this one test also covers the uses of ai
    // below.
    if (!device || !factory) return;
    // Every match starts from the defaults (a new referee, no cards or injuries carried over).
    device->InitializeNewMatchInfo(nullptr);
    _NewMatchInfo& info = device->m_NewMatchInfo;
    info.nStadium = static_cast<uint16_t>(q.stadium);
    info.nWeather = static_cast<uint8_t>(q.weather);
    info.nDayNight = static_cast<uint8_t>(q.night);
    info.nTimeType = static_cast<uint8_t>(q.timeType);
    info.nMatchType = 0;
    info.nAIType = 0;
    info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
    const int teams[2] = {q.home, q.away};
    for (int side = 0; side < 2; ++side) {
        // Zeroed first, so a load that fills nothing leaves formation 0 and not a random value.
        _TeamDataBase team = {};
        CDataBase::LoadTeamInfo(teams[side], &team);
        info.nTeamID[side] = static_cast<uint16_t>(teams[side]);
        info.nFormation[side] = team.m_nFormation;
        info.nKit[side] = static_cast<uint16_t>(side);
        // The menu factory counts teams from 1: team 0 is stored here as 1, while nTeamID keeps
        // the 0.
        factory->m_nTeam[side] = teams[side] + 1;
    }
    if (CTournament* store = game->GetTournament()) {
        // A negative setting becomes 0. Without a tournament store, the difficulty stays as
        // InitializeNewMatchInfo left it.
        const int d = store->GetSetting(SaveFileLayout::SETTING_DIFFICULTY);
        info.nDifficulty = static_cast<uint8_t>(d > 0 ? d : 0);
    }
    // Team -1 binds the first input to neither side.
    if (ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = q.userPlays ? 0 : -1;
    ai->GetTeamManager()->m_ShareStatus.bShootOutOption = 0;
    device->SetWatchMatch(!q.userPlays);
    game->m_nTrainingLesson = 0;
    game->m_bShootOutOnly = 0;
    game->m_bWatchingSavedReplay = 0;
    game->m_bHalfTimeHighlights = 1;
    game->SetGameState(CGameState::GS_MATCH);
}

void WalkFriendlyRoad(CGame* game, int timeType, bool userPlays) {
    CMenuFactory* f = game ? game->GetMenuFactory() : nullptr;
    if (!f || f->m_nCurMenu != CMenuFactory::MENU_NEW_MAIN) return;
    CMenu* m = f->GetCurrentMenu();
    m->m_nCurItem = 0;  // quick match
    m->GoNext();
    f->GetCurrentMenu()->GoNext();  // the home team offered first
    f->GetCurrentMenu()->GoNext();  // and the away team after it
    f->GetCurrentMenu()->GoNext();  // the stadium as it comes up
    // The cast checks nothing: the four GoNext calls above must end on the settings menu, so a
    // menu added to or taken from the road has to be matched here. The current menu is fetched
    // anew after each step because the step changes it.
    auto* settings = static_cast<CSettingMenu*>(f->GetCurrentMenu());
    settings->m_nValue[CSettingMenu::SET_LENGTH] = timeType;
    settings->GoNext();
    f->GetCurrentMenu()->GoNext();  // the kits
    auto* start = static_cast<CStartMatchMenu*>(f->GetCurrentMenu());
    // Written before the kick-off step below, which starts the match with it.
    game->m_bComputerMatch = userPlays ? 0 : 1;
    start->m_nCurItem = CStartMatchMenu::ITEM_KICK_OFF;
    start->DoGoNext();
}

}  // namespace kvtest
