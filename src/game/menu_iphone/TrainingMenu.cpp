/*
 * Starts a drill by writing the match set-up into the game's shared objects and then switching to
 * the match state. Update turns a touch into a row, and StartDrill turns the row into a match
 * kind. GoBack puts the normal kind back before leaving for the main menu. Touch test and painting
 * both read the rectangles from GetButton, so what is drawn and what reacts stay the same.
 */
#include "game/menu_iphone/TrainingMenu.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

namespace {
const int kTitleText = 143;
}  // namespace

CButtonMenu::Button CTrainingMenu::GetButton(int i) {
    static const Button kButtons[BUTTON_COUNT] = {{140, 70, 200, 44, 231, nullptr},
                                                  {140, 126, 200, 44, 232, nullptr},
                                                  {140, 182, 200, 44, 233, nullptr},
                                                  {20, 262, 120, 40, 1108, nullptr}};
    // An index outside the table falls back to the first button instead of reading past the array.
    return kButtons[i >= 0 && i < BUTTON_COUNT ? i : 0];
}

// A row outside the table yields the normal kind, the same value GoBack stores.
int CTrainingMenu::RowMatchKind(int row) {
    static const int kKind[ROW_COUNT] = {AI_TYPE_BASIC_LESSONS, AI_TYPE_ADVANCED_LESSONS, AI_TYPE_TRAINING};
    return row >= 0 && row < ROW_COUNT ? kKind[row] : AI_TYPE_NORMAL;
}

void CTrainingMenu::OnEnter() {
    m_nHeld = -1;
    CGame* game = GameApp();
    CMyAchievement* achievement = game ? game->m_pAchievement : nullptr;
    if (achievement && achievement->IsNewAchievement() && game->GetCurrenGameState() == CGameState::GS_MENU) {
        // Recorded before the state changes, because the popup's GoBack opens whatever menu is
        // stored here.
        achievement->m_nReturnMenu = CMenuFactory::MENU_TRAINING;
        game->SetGameState(CGameState::GS_TROPHY);
    }
}

void CTrainingMenu::Update() {
    Button buttons[BUTTON_COUNT] = {GetButton(0), GetButton(1), GetButton(2), GetButton(3)};
    // The array order matches the row enum, so hits 0 to 2 are the drill rows themselves and 3 is
    // BUTTON_BACK.
    int hit = TouchedButton(buttons, BUTTON_COUNT, &m_nHeld);
    if (hit >= 0 && hit < ROW_COUNT) StartDrill(hit);
    if (hit == BUTTON_BACK) GoBack();
}

void CTrainingMenu::StartDrill(int row) {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    // A device found here means game and ai are set too, so both are used below without another
    // test. Nothing has been changed yet when this returns.
    if (!device) return;
    game->GetSoundManager()->PlaySFX(784, 0);
    game->m_nTrainingLesson = RowMatchKind(row);
    _NewMatchInfo& info = device->m_NewMatchInfo;
    for (int side = 0; side < 2; ++side) {
        // Squad entry i gets member i on both sides, which overwrites any order left by an earlier
        // set-up.
        for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) info.Squad[side][i].nMember = static_cast<uint8_t>(i);
        ai->GetTeamManager()->m_Team[side].UpdatePlayerStatisticBySubstitutions();
    }
    info.nStadium = TRAINING_STADIUM;
    info.nWeather = 0;
    if (game->m_pAchievement) game->m_pAchievement->SetStadiumPlayed(TRAINING_STADIUM);
    // The user plays the first side.
    device->SetWatchMatch(false);
    if (ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = 0;
    // Both flags are cleared before the match state is entered, so a value left from an earlier
    // match does not carry into the drill.
    game->m_bShootOutOnly = 0;
    game->m_bWatchingSavedReplay = 0;
    game->SetGameState(CGameState::GS_MATCH);
}

void CTrainingMenu::GoBack() {
    CGame* game = GameApp();
    if (!game) return;
    game->GetSoundManager()->PlaySFX(784, 0);
    game->m_nTrainingLesson = AI_TYPE_NORMAL;
    if (m_pFactory) m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
}

// Not built yet: the menu's own screen (the tilted buttons sliding in) and the team picker before it; the
// menu work.
void CTrainingMenu::Paint(CGraphics* g) {
    g->BeginDraw2D(320, 480);
    PaintBackground(g, kTitleText, nullptr);
    for (int i = 0; i < BUTTON_COUNT; ++i) PaintButton(g, GetButton(i), i == m_nHeld);
    g->EndDraw2D(false);
}
