/*
 * Shows the season's trophies and awards one at a time, then writes them into the tournament store
 * and chooses the next menu. OnEnter copies the current competition's results, GoNext walks
 * m_nEntry through that copy, and DrawItems paints the entry it points at. Commit runs only when
 * GoNext finds no entry left.
 */
#include "game/menu_iphone/cup/SeasonResultsMenu.h"
#include <cstdio>
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/STrophyInfo.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
const int kAwardFirst = 15, kAwardLast = 19;

int CurType() {
    CTournament* store = CTournament::GetTournament();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

}  // namespace

// Kinds below 15 map onto consecutive texts, so kind 3 gives 50; an award other than the three
// tested here falls back to the header text.
int CGameSeasonResultsMenu::KindText(const SeasonResultInfo& r) {
    if (r.m_nKind < kAwardFirst) return 47 + r.m_nKind;
    if (r.m_nKind == SeasonResultInfo::KIND_GOLDEN_BOOT) return 63;
    if (r.m_nKind == SeasonResultInfo::KIND_ASSIST_LEADER) return 64;
    if (r.m_nKind == SeasonResultInfo::KIND_BEST_PLAYER) return 65;
    return TEXT_HEADER;
}

void CGameSeasonResultsMenu::OnEnter() {
    SetupBackground();
    IMatchRuler* r = CTournament::GetCurTournament();
    m_Results = r ? r->GetResultInfos() : std::vector<SeasonResultInfo>();
    m_nEntry = 0;
    m_bShowBack = 0;
    m_bShowNext = 1;
    m_nNextLabel = m_Results.size() > 1 ? LABEL_MORE : LABEL_OK;
}

// Files each result under its kind with the competition's current match length and difficulty,
// then saves once after the loop. Without a store or a current competition nothing is written.
void CGameSeasonResultsMenu::Commit() {
    CTournament* store = CTournament::GetTournament();
    IMatchRuler* r = CTournament::GetCurTournament();
    if (!store || !r) return;
    const bool legend = CurType() == CL_BECOME_LEGEND;
    for (const SeasonResultInfo& e : m_Results) {
        if (e.m_nKind == SeasonResultInfo::KIND_NONE) continue;
        // In the legend career, kind 0, runner-up and third place are credited to the national
        // team; everything else goes to GetMyTeamId.
        const bool national = legend && (e.m_nKind == 0 || e.m_nKind == SeasonResultInfo::KIND_RUNNER_UP ||
                                         e.m_nKind == SeasonResultInfo::KIND_THIRD_PLACE);
        STrophyInfo info;
        info.m_bWon = 1;
        info.m_nTeamID = static_cast<uint8_t>(national ? r->GetMyNationalTeamId() : r->GetMyTeamId());
        info.m_nMatchLength = static_cast<uint8_t>(r->GetTimeType());
        info.m_nDifficulty = static_cast<uint8_t>(r->GetDifficult());
        store->SetTrophy(static_cast<CL_TYPE>(e.m_nKind), info);
    }
    store->SaveSetting();
}

void CGameSeasonResultsMenu::GoNext() {
    // With three entries the index goes 0, 1, 2 and the label becomes LABEL_OK at 2; the next
    // press falls through to Commit. An empty list falls through at once.
    if (m_nEntry + 1 < static_cast<int>(m_Results.size())) {
        ++m_nEntry;
        m_nNextLabel = m_nEntry + 1 < static_cast<int>(m_Results.size()) ? LABEL_MORE : LABEL_OK;
        m_nPressed = PRESSED_NONE;
        return;
    }
    Commit();
    const int type = CurType();
    if (type != CL_MASTER_LEAGUE && type != CL_BECOME_LEGEND) {
        m_pFactory->ChangeMenu(RESULTS, 0, 0);
        return;
    }
    CMyAchievement* a = m_pGame ? m_pGame->m_pAchievement : nullptr;
    if (a) a->UpdateAchievementInCupMode();
    // A new achievement is shown first, with SUMMARY stored as the menu to return to.
    if (a && a->IsNewAchievement()) {
        a->m_nReturnMenu = SUMMARY;
        m_pGame->SetGameState(CGameState::GS_TROPHY);
        return;
    }
    m_pFactory->ChangeMenu(SUMMARY, 0, 0);
}

void CGameSeasonResultsMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    if (m_nEntry < 0 || m_nEntry >= static_cast<int>(m_Results.size())) return;
    const SeasonResultInfo& e = m_Results[static_cast<size_t>(m_nEntry)];
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TEXT_HEADER, 240, 45, ANCHOR_HCENTER | ANCHOR_TOP);
    Frame(g, F::SPRITE_TROPHIES, e.m_nKind, 240, 150);
    char season[24];
    const bool german = m_pGame && m_pGame->GetLanguageIndex() == 2;
    // Season 0 reads 2009-2010, or 2009/2010 when the language index is 2.
    std::snprintf(season, sizeof season, german ? "%d/%d" : "%d-%d", e.m_nSeason + 2009, e.m_nSeason + 2010);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, season, 240, 205, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 2, CFont::COLOR_KEEP, 0xFF1E5A2Au, KindText(e), 240, 228, ANCHOR_HCENTER | ANCHOR_VCENTER);
    if (e.m_nKind >= kAwardFirst && e.m_nKind <= kAwardLast && e.m_nType <= CL_LEAGUE_MIXED)
        Text(g, 1, CFont::COLOR_KEEP, 0xFF5C1F01u, 47 + e.m_nType, 240, 250, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
