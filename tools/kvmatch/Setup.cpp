// The match machinery kvmatch and the whole-match benchmark build for one match between two teams.
#include <cstdio>
#include "Runner.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "system/ResFile.h"
#include "system/ResourceManager.h"

extern CGame* g_pGameApp;

namespace kvmatch {

Packs OpenPacks(CGame& game) {
    g_pGameApp = &game;
    game.m_pResourceManager = new CResourceManager();
    game.m_pResFile = new CResFile();
    game.m_pDBResFile = new CResFile();
    Packs opened;
    opened.res = game.m_pResFile->Open("res.pak") != 0;
    opened.db = game.m_pDBResFile->Open("res_db.pak") != 0;
    if (opened.res) game.m_pResourceManager->AddResFile(game.m_pResFile, 1);
    if (opened.db) game.m_pResourceManager->AddResFile(game.m_pDBResFile, 2);
    return opened;
}

CAIManager* BuildMachinery(CGame& game, const MatchSetup& setup, _LoadedAnimationSets* sets) {
    CAIManager* ai = new CAIManager();
    ai->SetGame(&game);
    while (ai->InitializeAIManagerByStep(nullptr) != 0) {
    }
    // The animation sets, the key-frame records and the goal nets, as the match loading makes them.
    if (!ai->m_pAnimationManager->Initialize(nullptr, sets))
        std::fprintf(stderr, "kvmatch: animation data incomplete\n");
    CDevice* device = ai->GetDevice();
    if (!device->m_bFormationLoaded) {
        std::fprintf(stderr, "kvmatch: no formations\n");
        delete ai;
        return nullptr;
    }
    // The teams come from the sample database when it has them, else from the built-in fixture.
    // A team of the database has an ability; the records of a missing database are all zero.
    bool haveDataBase = CDataBase::GetTeamAbility(static_cast<uint16_t>(setup.home)) > 0 &&
                        CDataBase::GetTeamAbility(static_cast<uint16_t>(setup.away)) > 0;
    _NewMatchInfo& info = device->m_NewMatchInfo;
    info.nStadium = static_cast<uint16_t>(setup.stadium);
    info.nWeather = static_cast<uint8_t>(setup.weather);
    info.nDayNight = static_cast<uint8_t>(setup.night);
    info.nTeamID[0] = static_cast<uint16_t>(setup.home);
    info.nTeamID[1] = static_cast<uint16_t>(setup.away);
    for (int side = 0; side < 2; ++side) {
        int id = side == 0 ? setup.home : setup.away;
        _TeamDataBase team = {};
        if (haveDataBase) CDataBase::LoadTeamInfo(id, &team);
        info.nFormation[side] = static_cast<uint16_t>(haveDataBase ? team.m_nFormation : id % FORM_COUNT);
    }
    if (setup.wholeMatch) {
        // A whole match between two computer sides, each choosing its line-up.
        info.nTimeType = static_cast<uint8_t>(setup.timeType);
        info.nMatchType = static_cast<uint8_t>(setup.matchType);
        info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
        // The user plays side 0 on input 0, else nobody.
        ai->m_pInputManager->GetInput(0)->ModifyTeamID(setup.human ? 0 : -1);
        ai->GetTeamManager()->m_ShareStatus.bShootOutOption =
            static_cast<uint8_t>(setup.shootOut >= 0 ? setup.shootOut : setup.matchType != 0);
        // No first-run lessons: the runner plays a match.
        if (CTournament* tour = CTournament::GetTournament()) tour->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
    }
    // The difficulty of the settings, as the menus take it: a new save plays at 0.
    CTournament* store = CTournament::GetTournament();
    const int saved = store ? store->GetSetting(SaveFileLayout::SETTING_DIFFICULTY) : 0;
    info.nDifficulty = static_cast<uint8_t>(setup.difficulty >= 0 ? setup.difficulty : saved > 0 ? saved : 0);
    device->SetWatchMatch(setup.watch);
    return ai;
}

CAIManager* BuildMatch(CGame& game, const MatchSetup& setup) {
    CAIManager* ai = BuildMachinery(game, setup);
    if (!ai) return nullptr;
    CDevice* device = ai->GetDevice();
    device->NewMatch(setup.aiType, 0);
    if (setup.playDifficulty >= 0) device->m_NewMatchInfo.nDifficulty = static_cast<uint8_t>(setup.playDifficulty);
    return ai;
}

}  // namespace kvmatch
