#include "game/menu_iphone/NewMainMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/CupAndLeague/_TeamDataBase.h"
#include "game/ai/InputManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/Touchpad.h"

namespace {

const int kStadiumText = 32;  // texts 32 to 44 name the 13 stadiums
const int kWeatherText[3] = {46, 152, 153};
const int kOnlineText = 1308;

// Minutes of play of each time type: two halves of 4,500, 9,000, 13,500, 18,000 or 1,800 updates at
// 15 updates a second.
const int kMatchMinutes[CNewMainMenu::TIME_TYPES] = {10, 20, 30, 40, 4};

}  // namespace

CButtonMenu::Button CNewMainMenu::GetButton(int i) {
    // Two columns of choices, then the three ways in.
    static const Button kButtons[BUTTON_COUNT] = {
        {30, 74, 200, 30, -1, nullptr},           {250, 74, 200, 30, -1, nullptr},    {30, 112, 200, 30, -1, nullptr},
        {250, 112, 200, 30, -1, nullptr},         {30, 150, 200, 30, -1, nullptr},    {250, 150, 200, 30, -1, nullptr},
        {30, 210, 200, 44, -1, "Watch"},          {250, 210, 200, 44, 1494, nullptr}, {140, 262, 200, 44, -1, "Play"},
        {10, 262, 120, 44, kOnlineText, nullptr},
    };
    return kButtons[i >= 0 && i < BUTTON_COUNT ? i : 0];
}

int CNewMainMenu::NextTeam(int team) {
    for (int step = 1; step <= DataBaseFormat::TEAM_COUNT; ++step) {
        int t = (team + step) % DataBaseFormat::TEAM_COUNT;
        if (CDataBase::GetTeamAbility(static_cast<uint16_t>(t)) > 0) return t;
    }
    return team;
}

void CNewMainMenu::OnEnter() {
    m_nHeld = -1;
    if (m_nHome == m_nAway) m_nAway = NextTeam(m_nHome);
}

void CNewMainMenu::Update() {
    Button buttons[BUTTON_COUNT];
    for (int i = 0; i < BUTTON_COUNT; ++i) buttons[i] = GetButton(i);
    switch (TouchedButton(buttons, BUTTON_COUNT, &m_nHeld)) {
        case BUTTON_HOME:
            m_nHome = NextTeam(m_nHome);
            if (m_nHome == m_nAway) m_nHome = NextTeam(m_nHome);
            break;
        case BUTTON_AWAY:
            m_nAway = NextTeam(m_nAway);
            if (m_nAway == m_nHome) m_nAway = NextTeam(m_nAway);
            break;
        case BUTTON_STADIUM: m_nStadium = (m_nStadium + 1) % STADIUM_COUNT; break;
        case BUTTON_WEATHER: m_nWeather = (m_nWeather + 1) % 3; break;
        case BUTTON_LIGHT: m_nNight = !m_nNight; break;
        case BUTTON_LENGTH: m_nTimeType = (m_nTimeType + 1) % TIME_TYPES; break;
        case BUTTON_WATCH: Watch(); break;
        case BUTTON_PLAY: Play(); break;
        case BUTTON_ONLINE:
            if (CGame* game = GameApp()) game->EnterQuillmarLiveLogin();
            break;
        case BUTTON_REPLAYS:
            if (m_pFactory) {
                m_pFactory->m_nPurpose = CMenuFactory::PURPOSE_REPLAYS;
                m_pFactory->ChangeMenu(CMenuFactory::MENU_SELECT_REPLAY, 0, 0);
            }
            break;
        default: break;
    }
}

void CNewMainMenu::Watch() { StartMatch(false); }

void CNewMainMenu::Play() { StartMatch(true); }

void CNewMainMenu::StartMatch(bool userPlays) {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (!device || !m_pFactory) return;
    // Every match starts from the defaults (a new referee, no cards or injuries carried over), as the
    // menus' set-up gives them.
    device->InitializeNewMatchInfo(nullptr);
    _NewMatchInfo& info = device->m_NewMatchInfo;
    info.nStadium = static_cast<uint16_t>(m_nStadium);
    info.nWeather = static_cast<uint8_t>(m_nWeather);
    info.nDayNight = static_cast<uint8_t>(m_nNight);
    info.nTimeType = static_cast<uint8_t>(m_nTimeType);
    info.nMatchType = 0;
    info.nAIType = 0;
    info.bAutoLineUp[0] = info.bAutoLineUp[1] = 1;
    const int teams[2] = {m_nHome, m_nAway};
    for (int side = 0; side < 2; ++side) {
        _TeamDataBase team = {};
        CDataBase::LoadTeamInfo(teams[side], &team);
        info.nFormation[side] = team.m_nFormation;
        info.nKit[side] = static_cast<uint16_t>(side);
        m_pFactory->m_nTeam[side] = teams[side] + 1;
    }
    if (CTournament* store = game->GetTournament()) {
        info.nDifficulty = static_cast<uint8_t>(store->GetSetting(SaveFileLayout::SETTING_DIFFICULTY) > 0
                                                    ? store->GetSetting(SaveFileLayout::SETTING_DIFFICULTY)
                                                    : 0);
    }
    // The user holds input 0 on side 0; when nobody plays the match may be sped up.
    if (ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = userPlays ? 0 : -1;
    ai->GetTeamManager()->m_ShareStatus.bShootOutOption = 0;
    device->SetWatchMatch(!userPlays);
    game->m_nTrainingLesson = 0;
    game->m_bShootOutOnly = 0;
    game->m_bHalfTimeHighlights = 1;
    game->m_bWatchingSavedReplay = 0;
    game->SetGameState(CGameState::GS_MATCH);
}

void CNewMainMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    PaintBackground(g, -1, "Kavrin");
    char words[BUTTON_COUNT][48] = {};
    std::snprintf(words[BUTTON_HOME], sizeof words[0], "%s", CDataBase::GetTeamName(static_cast<uint8_t>(m_nHome)));
    std::snprintf(words[BUTTON_AWAY], sizeof words[0], "%s", CDataBase::GetTeamName(static_cast<uint8_t>(m_nAway)));
    std::snprintf(words[BUTTON_LIGHT], sizeof words[0], "%s", m_nNight ? "Night" : "Day");
    std::snprintf(words[BUTTON_LENGTH], sizeof words[0], "%d min", kMatchMinutes[m_nTimeType]);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        Button b = GetButton(i);
        if (i < BUTTON_WATCH) b.words = words[i];
        if (i == BUTTON_STADIUM) b.text = kStadiumText + m_nStadium;
        if (i == BUTTON_WEATHER) b.text = kWeatherText[m_nWeather];
        PaintButton(g, b, i == m_nHeld);
    }
    g->EndDraw2D(false);
}
