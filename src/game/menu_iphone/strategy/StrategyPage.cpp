/*
 * Gives the strategy screens their common access to the edited team and their common way out. A
 * screen reaches its team through MyTeam, which takes the index from MySide and the record from
 * the game's team manager, and yields null when a link of that chain is missing. TakeOffsets and
 * PutOffsets work as a pair around an edit, so a screen can restore what it found.
 */
#include "game/menu_iphone/strategy/StrategyPage.h"
#include "game/Game.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"

using F = CMenuFactory;

int g_nCurEditFormationID = 0;
int g_nLastEditFormationID = 0;

CStrategyPage::CStrategyPage(CMenuFactory* factory) : CMenu(factory) {}

int CStrategyPage::Load() {
    if (m_pFactory) m_pPitch = m_pFactory->GetFormationPreview();
    return 1;
}

bool CStrategyPage::InMatch() const { return InMatchMenus(m_pFactory); }

bool CStrategyPage::InCareer() const { return InSinglePlayerCareer(); }

bool CStrategyPage::IsTeamLeader() const { return IsSessionTeamLeader(); }

int CStrategyPage::MySide() const {
    // In a session, the side it gives this device (GetTeamIDInCurrentState).
    const int purpose = m_pFactory ? m_pFactory->m_nPurpose : static_cast<int>(F::PURPOSE_NONE);
    // Both ends count: purpose 51 or 53 gives side 0 whatever the current state says, while 50 and
    // 54 fall through to it.
    if (purpose >= 51 && purpose <= 53) return 0;
    return GetTeamIDInCurrentState();
}

CTeam* CStrategyPage::MyTeam() const {
    EnsureChosenTeams(m_pFactory);
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    return tm ? tm->GetTeam(MySide()) : nullptr;
}

CDevice* CStrategyPage::Device() const {
    CAIManager* ai = m_pGame ? m_pGame->GetAIManager() : nullptr;
    return ai ? ai->GetDevice() : nullptr;
}

// A null team gives all zeros; putting that result on a real team would clear its players'
// offsets.
CStrategyPage::Offsets CStrategyPage::TakeOffsets(const CTeam* team) {
    Offsets o;
    for (int i = 0; team && i < OUTFIELD; ++i) {
        o.v[i][0] = static_cast<int16_t>(team->m_Players[i].m_nOffsetX);
        o.v[i][1] = static_cast<int16_t>(team->m_Players[i].m_nOffsetZ);
    }
    return o;
}

// Entries match players by index in m_Players, so a snapshot fits only the team it came from, in
// the same order.
void CStrategyPage::PutOffsets(CTeam* team, const Offsets& o) {
    for (int i = 0; team && i < OUTFIELD; ++i) {
        team->m_Players[i].m_nOffsetX = o.v[i][0];
        team->m_Players[i].m_nOffsetZ = o.v[i][1];
    }
}

void CStrategyPage::Leave(bool orientation) {
    if (!m_pFactory) return;
    if (InMatch()) {
        if (orientation && m_pGame) m_pGame->UpdateOrientation();
        m_pFactory->ChangeMenu(F::MENU_PAUSE, 0, 0);
    } else {
        m_pFactory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
    }
}

void CStrategyPage::RestartHeader() {
    if (m_pFactory) m_pFactory->SetCurrentAnimation(F::SPRITE_COMMON, SLOT_HEADER, ANIM_HEADER, false);
}

void CStrategyPage::DrawPageHeader(CGraphics* g, int current, int other) {
    ASprite* common = Sprite(F::SPRITE_COMMON);
    // Until the sweep ends, only the animation is painted and both labels wait; without the sprite
    // they show at once.
    if (common && common->GetCurrentAnimation(SLOT_HEADER) == ANIM_HEADER && !common->IsAnimationDone(SLOT_HEADER)) {
        common->PaintAndUpdateCurrentAnimation(g, SLOT_HEADER, 0, 0, 0, 0, 0);
        return;
    }
    Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, current, 290, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF8A6A40u, other, 415, 21, ANCHOR_HCENTER | ANCHOR_VCENTER);
    // Back to opaque white, so the label colour does not tint later drawing.
    g->m_nColor = 0xFFFFFFFFu;
}
