#include "game/menu_iphone/strategy/StrategyTacticsMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/Font.h"
#include "system/Graphics.h"

using F = CMenuFactory;

const int CStrategyTacticsMenu::kButtonY[3] = {50, 115, 180};

CStrategyTacticsMenu::CStrategyTacticsMenu(CMenuFactory* factory) : CStrategyPage(factory) {}

void CStrategyTacticsMenu::OnEnter() {
    m_nCurItem = ITEM_NONE;
    m_nItemCount = 2;
    m_bShowNext = m_bShowBack = InCareer() ? 0 : 1;
    if (m_pPitch) m_pPitch->SetControlTeam(MyTeam());
    if (!m_pFactory || m_pFactory->m_nPrevMenu == F::MENU_FORMATION) return;
    // The chooser starts at the formation the team plays, which the pitch shows: the team record's own
    // formation would drop the strategy page's choice on a plain OK.
    const CTeam* team = MyTeam();
    m_nFormation = team ? team->m_nFormation % FORMATIONS : 0;
    m_nEntryFormation = m_nFormation;
    RestartHeader();
}

void CStrategyTacticsMenu::OnItemMoveUp() {
    if (InCareer() || !IsTeamLeader()) return;
    m_nFormation = (m_nFormation + FORMATIONS - 1) % FORMATIONS;
    if (m_pPitch) m_pPitch->SelectFormation(m_nFormation);
}

void CStrategyTacticsMenu::OnItemMoveDown() {
    if (!m_pFactory) return;
    if (m_nCurItem == ITEM_STRATEGY) m_pFactory->ChangeMenu(F::MENU_STRATEGY, 0, 0);
    if (m_nCurItem == ITEM_TUNING) m_pFactory->ChangeMenu(F::MENU_STRATEGY_TUNING, 0, 0);
}

void CStrategyTacticsMenu::GoNext() {
    if (InCareer() || !m_pFactory) return;
    CDevice* device = Device();
    if (InMatch()) {
        // During a match the chooser changes the user's formation alone: the line-ups on the pitch stay
        // as they are and the way back is the pause menu's.
        if (device) device->m_NewMatchInfo.nFormation[MySide()] = static_cast<uint16_t>(m_nFormation);
        ApplyTeamFormation(m_pGame, MyTeam(), m_nFormation);
        Leave(true);
        return;
    }
    if (device) device->m_NewMatchInfo.nFormation[0] = static_cast<uint16_t>(m_nFormation);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    if (CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr)
        for (CTeam& team : tm->m_Team) {
            for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) team.m_Squad[i].nCommitted = static_cast<uint8_t>(i);
            team.UpdatePlayerStatisticBySubstitutions();
        }
    m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
}

void CStrategyTacticsMenu::GoBack() {
    // Each step was shown on the team itself: back gives it the formation it had.
    if (m_nFormation != m_nEntryFormation && !InCareer()) ApplyTeamFormation(m_pGame, MyTeam(), m_nEntryFormation);
    m_nFormation = m_nEntryFormation;
    Leave(true);
}

void CStrategyTacticsMenu::DrawBG(CGraphics* g) {
    CMenu::DrawBG(g);
    F::FillRoundRect(g, 40, 50, 400, 230, 0x90159C00u);
    static const int kFrames[3] = {FRAME_NEXT, FRAME_STRATEGY, FRAME_TUNING};
    for (int i = 0; i < 3; ++i) Frame(g, F::SPRITE_COMMON, kFrames[i], BUTTON_X, kButtonY[i]);
    // The formation stepped to, on the pitch and by name.
    if (m_pPitch) m_pPitch->Paint(g, 200, 123, -1, false, 0);
    char name[24];
    FormationName(m_nFormation, name, sizeof name);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFF6EED8u, name, 120, 180, ANCHOR_HCENTER | ANCHOR_VCENTER);
    g->m_nColor = 0xFFFFFFFFu;
}

void CStrategyTacticsMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE_TACTICS); }
