/*
 * Starts a drill from the chosen row, or leaves for another menu. GoNext first runs OnItemPressed,
 * which records the match kind in m_nTrainingLesson, resets both squads and asks for the match
 * state, and then adds the ground and weather itself. Both ways out put m_nTrainingLesson back to
 * AI_TYPE_NORMAL, so a later match does not start as a lesson.
 */
#include "game/menu_iphone/training/TrainingMenu.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/StringInGame.h"

CTrainingMenu::CTrainingMenu(CMenuFactory* factory) : CMainMenu(factory) {
    m_nItemCount = ROW_COUNT;
    for (int i = 0; i < ROW_COUNT; ++i) m_nItemTextIds[i] = TEXT_FIRST_ROW + i;
}

int CTrainingMenu::RowMatchKind(int row) {
    static const int kKind[ROW_COUNT] = {AI_TYPE_BASIC_LESSONS, AI_TYPE_ADVANCED_LESSONS, AI_TYPE_TRAINING};
    // A row outside 0 to 2 gives AI_TYPE_NORMAL instead of reading past the table.
    return row >= 0 && row < ROW_COUNT ? kKind[row] : AI_TYPE_NORMAL;
}

void CTrainingMenu::OnEnter() {
    // Nothing is picked on entry, and OnItemPressed does nothing for -1.
    m_nCurItem = -1;
    m_nItemCount = ROW_COUNT;
    m_bShowBack = 1;
    m_bShowNext = 0;
    m_nFrame = 0;
}

void CTrainingMenu::OnExit() {
    m_bShowNext = 0;
    m_bShowBack = 1;
}

void CTrainingMenu::OnItemPressed() {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (!m_pGame) return;
    if (m_nCurItem == ITEM_TITLE) {
        m_pGame->m_nTrainingLesson = AI_TYPE_NORMAL;
        m_pFactory->ChangeMenu(CMenuFactory::MENU_NEW_MAIN, 0, 0);
        return;
    }
    if (m_nCurItem < 0 || m_nCurItem >= ROW_COUNT) return;
    m_pGame->m_nTrainingLesson = RowMatchKind(m_nCurItem);
    CDevice* device = ai ? ai->GetDevice() : nullptr;
    if (device) {
        _NewMatchInfo& info = device->m_NewMatchInfo;
        for (int side = 0; side < 2; ++side) {
            // Both sides get the plain order 0, 1, 2 and so on, replacing any earlier line-up,
            // before that side's statistics are updated from it.
            for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) info.Squad[side][i].nMember = static_cast<uint8_t>(i);
            ai->GetTeamManager()->m_Team[side].UpdatePlayerStatisticBySubstitutions();
        }
        // The user plays the drill: the first side is his.
        device->SetWatchMatch(false);
    }
    if (ai && ai->m_pInputManager) ai->m_pInputManager->GetInput(0)->m_nTeam = 0;
    m_pGame->m_bShootOutOnly = 0;
    m_pGame->m_bWatchingSavedReplay = 0;
    m_pGame->SetGameState(CGameState::GS_MATCH);
}

void CTrainingMenu::GoNext() {
    // Read before the press is handled, so the test below judges the row that was pressed even if
    // the selection changes meanwhile.
    const int item = m_nCurItem;
    OnItemPressed();
    // Only a drill is played on the training ground; the way to the title records nothing.
    if (item < 0 || item >= ROW_COUNT) return;
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (CDevice* device = ai ? ai->GetDevice() : nullptr) {
        device->m_NewMatchInfo.nStadium = TRAINING_STADIUM;
        device->m_NewMatchInfo.nWeather = 0;
    }
    if (CMyAchievement* achievement = m_pGame ? m_pGame->m_pAchievement : nullptr)
        achievement->SetStadiumPlayed(TRAINING_STADIUM);
}

void CTrainingMenu::GoBack() {
    if (m_pGame) m_pGame->m_nTrainingLesson = AI_TYPE_NORMAL;
    m_pFactory->ChangeMenu(CMenuFactory::MENU_GAME_MODE, 0, 0);
}

void CTrainingMenu::DrawItems(CGraphics* g) {
    // Japanese words sit a little wider in the buttons.
    const int dx = m_pGame && m_pGame->GetLanguageIndex() == StringInGame::LANGUAGE_JAPANESE ? -5 : 0;
    DrawSlantedRows(g, m_nItemTextIds, m_nFrame, ROW_COUNT, 6, dx);
    // The count stops at 1000, so a menu left open cannot overflow it.
    if (m_nFrame < 1000) ++m_nFrame;
}
