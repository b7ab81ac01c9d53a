/*
 * Runs one screen with three views: two choice rows, a notice that nothing is saved, and the
 * details of a loaded competition. The flags m_bInfoShown and m_bNoDataShown pick the view for
 * both GoNext and DrawItems, and m_nTouchPage has to change along with them. Loading fills the
 * saved ruler, team and type, which the info view then draws from without asking the store again.
 * From there the player goes on to the hub of that competition type or back to the rows.
 */
#include "game/menu_iphone/front/LoadArchiveMenu.h"
#include <cstdio>
#include <cstring>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
}  // namespace

void CLoadArchiveMenu::OnEnter() {
    // Returning from the RSS feed keeps the view that was left, with its flags, touch page and
    // loaded ruler, so none of the resets below may run.
    if (m_pFactory && m_pFactory->m_nPrevMenu == F::MENU_RSS_FEED) return;
    m_bInfoShown = m_bNoDataShown = 0;
    m_nTouchPage = PAGE_ROWS;
    m_bShowBack = 1;
    m_nCurItem = -1;
    m_nItemCount = 2;
    m_nFrame = 0;
    const CTournament* store = CTournament::GetTournament();
    m_bHasSaved = store && store->HasSaved() ? 1 : 0;
}

// A press is answered by the view on screen: the notice first, then the info view, then the rows.
// The two item numbers mean different things in the info view and the rows, so the info branch
// returns even when neither button was picked.
void CLoadArchiveMenu::GoNext() {
    CTournament* store = CTournament::GetTournament();
    if (!m_pFactory || !store) return;
    if (m_bNoDataShown) {
        m_bNoDataShown = 0;
        m_nTouchPage = PAGE_ROWS;
        m_bShowBack = 1;
        m_nCurItem = -1;
        return;
    }
    if (m_bInfoShown) {
        // In the info view ITEM_NEW is the right-hand button, which opens the hub, and ITEM_LOAD
        // the left-hand one, which returns to the rows.
        if (m_nCurItem == ITEM_NEW && m_bHasSaved) {
            const int hub = m_nSavedType == CL_MASTER_LEAGUE   ? F::MENU_MASTER_LEAGUE
                            : m_nSavedType == CL_BECOME_LEGEND ? F::MENU_BECOME_LEGEND
                                                               : F::MENU_CUP_LEAGUE_MAIN;
            m_pFactory->ChangeMenu(hub, 0, 0);
            m_nPressed = PRESSED_NONE;
        } else if (m_nCurItem == ITEM_LOAD) {
            m_bInfoShown = 0;
            m_nTouchPage = PAGE_ROWS;
            m_bShowBack = 1;
            m_nCurItem = -1;
        }
        return;
    }
    if (m_nCurItem == ITEM_NEW) {
        // A saved competition is not replaced here: the confirm menu clears it after a yes. With
        // nothing saved there is nothing to ask, so the settings open at once.
        if (m_bHasSaved) {
            m_pFactory->ChangeMenu(F::MENU_LOAD_CONFIRM, 0, 0);
        } else {
            store->NewTournament();
            m_pFactory->ChangeMenu(F::MENU_CUP_LEAGUE_SETTINGS, 0, 0);
        }
    } else if (m_nCurItem == ITEM_LOAD) {
        if (m_bHasSaved) {
            // The load has to come first, because the ruler, team and type read after it describe
            // the current competition. The ruler is only borrowed from the store; without one the
            // team falls back to 0.
            store->LoadTournament();
            m_pSavedRuler = CTournament::GetCurTournament();
            m_nSavedTeam = m_pSavedRuler ? m_pSavedRuler->GetMyTeamId() : 0;
            m_nSavedType = store->GetCurTourType();
            m_bInfoShown = 1;
            m_bShowBack = 0;
            m_nCurItem = -1;
            m_nTouchPage = PAGE_INFO;
        } else {
            m_bNoDataShown = 1;
            m_nTouchPage = PAGE_NO_DATA;
        }
    }
}

// The type is read before ExitTournament because the purpose and the target menu both depend on
// it. Careers return to the game modes, while leagues and cups return to their own mode menu.
// Without a store the type counts as CL_NONE, which leads to the cup purpose.
void CLoadArchiveMenu::GoBack() {
    CTournament* store = CTournament::GetTournament();
    if (!m_pFactory) return;
    const int type = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
    int menu = F::MENU_GAME_MODE;
    if (type == CL_MASTER_LEAGUE) {
        m_pFactory->m_nPurpose = F::PURPOSE_CLUB_CAREER;
    } else if (type == CL_BECOME_LEGEND) {
        m_pFactory->m_nPurpose = F::PURPOSE_LEGEND_CAREER;
    } else {
        m_pFactory->m_nPurpose = store && store->IsLeague() ? F::PURPOSE_LEAGUE : F::PURPOSE_CUP;
        menu = F::MENU_CUP_LEAGUE_MODE;
    }
    if (store) {
        store->ExitTournament();
        store->SaveSetting();
    }
    m_pFactory->ChangeMenu(menu, 0, 0);
}

void CLoadArchiveMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, TEXT_TITLE); }

void CLoadArchiveMenu::DrawItems(CGraphics* g) {
    m_nFrame++;
    if (m_bInfoShown)
        DrawInfo(g);
    else if (m_bNoDataShown)
        DrawNoData(g);
    else
        DrawRows(g);
}

void CLoadArchiveMenu::DrawRows(CGraphics* g) {
    static const int kTexts[2] = {110, 111};
    DrawSlantedRows(g, kTexts, m_nFrame);
}

void CLoadArchiveMenu::DrawNoData(CGraphics* g) {
    // Switched off on each draw of the notice; GoNext switches it on again when the notice is
    // closed.
    m_bShowBack = 0;
    const int w = ScreenWidth(), h = ScreenHeight();
    Frame(g, F::SPRITE_INTERFACE, 40, 100, 70);
    Page(g, 2, CFont::COLOR_KEEP, 0xFF006000u, StringInGame::GetText(TEXT_NO_DATA), 260, w / 2, h / 2 - 40,
         ANCHOR_HCENTER | ANCHOR_TOP);
    Text(g, 1, 0, 0xFFFFFFFFu, 1399, 110, 90, ANCHOR_LEFT | ANCHOR_VCENTER);
    Frame(g, F::SPRITE_INTERFACE, m_nClickCount >= 0 ? 10 : 9, 302, 160);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 303, 334, 182, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

// Leaves an empty line when there is no ruler. The first byte is written before any test, so size
// must be at least 1.
void CLoadArchiveMenu::ProgressLine(char* out, int size) const {
    IMatchRuler* r = m_pSavedRuler;
    out[0] = 0;
    if (!r) return;
    const bool japanese = m_pGame && m_pGame->GetLanguageIndex() == CFont::LANGUAGE_JAPANESE;
    // Stays null for the other languages, and that null selects the 8-bit snprintf branches below.
    CGlobal* global = japanese ? GetGlobal() : nullptr;
    // Japanese texts are 16-bit: the global formatter builds the line from text numbers.
    auto put = [&](const unsigned short* formatted) {
        // Counts 16-bit units and stops while two zero bytes still fit. With size 96, n ends at 47
        // at most: 94 bytes are copied and the terminator takes bytes 94 and 95.
        int n = 0;
        while (formatted && formatted[n] && 2 * n + 3 < size) ++n;
        std::memcpy(out, formatted, static_cast<size_t>(2 * n));
        out[2 * n] = out[2 * n + 1] = 0;
    };
    if (m_nSavedType == CL_MASTER_LEAGUE || m_nSavedType == CL_BECOME_LEGEND) {
        // The cast relies on m_nSavedType belonging to the same competition as m_pSavedRuler;
        // GoNext sets the two together.
        auto* career = static_cast<CComposeMatchRuler*>(r);
        const MatchDate& d = career->GetCurDate();
        // Season 3 gives 2012-2013, and a stored week of 10 is shown as 11. Day 0 takes text 1855,
        // other days 1856.
        const int y0 = career->GetSeason() + 2009, y1 = career->GetSeason() + 2010, day = d.m_nDay == 0 ? 1855 : 1856;
        if (global)
            put(global->FormatMultiLanguageStr("%d-%d %s %d %s", y0, y1, 1246, d.m_nWeek + 1, day));
        else
            std::snprintf(out, static_cast<size_t>(size), "%d-%d %s %d %s", y0, y1, StringInGame::GetText(1246),
                          d.m_nWeek + 1, StringInGame::GetText(day));
        return;
    }
    const int rounds = r->GetTotalRound();
    // The stored round is shown one higher and held at the total: with 10 rounds, a stored 9 and a
    // stored 10 both show 10/10.
    int round = r->GetCurRound() + 1;
    if (round > rounds) round = rounds;
    if (global)
        put(global->FormatMultiLanguageStr("%s: %d/%d", 96, round, rounds));
    else
        std::snprintf(out, static_cast<size_t>(size), "%s: %d/%d", StringInGame::GetText(96), round, rounds);
}

void CLoadArchiveMenu::DrawInfo(CGraphics* g) {
    Frame(g, F::SPRITE_COMMON, 103, 90, 50);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, CDataBase::GetTeamName(static_cast<uint8_t>(m_nSavedTeam)), 230, 96,
         ANCHOR_LEFT | ANCHOR_VCENTER);
    // The careers have names of their own; for other types the type number is an offset from text
    // 47.
    const int name = m_nSavedType == CL_MASTER_LEAGUE   ? 1491
                     : m_nSavedType == CL_BECOME_LEGEND ? 1490
                                                        : 47 + m_nSavedType;
    Text(g, 1, 0, 0xFFFFFFFFu, name, 240, 59, ANCHOR_HCENTER | ANCHOR_VCENTER);
    char line[96];
    ProgressLine(line, sizeof line);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, line, 120, 130, ANCHOR_LEFT | ANCHOR_VCENTER);
    IMatchRuler* r = m_pSavedRuler;
    // Text 101 names the match length (texts 22 on), text 102 the difficulty (texts 26 on).
    const int length = r ? r->GetTimeType() : 0, difficulty = r ? r->GetDifficult() : 0;
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, 101, 120, 158, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, 22 + length, 270, 158, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, 102, 120, 186, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFF005000u, 26 + difficulty, 270, 186, ANCHOR_LEFT | ANCHOR_VCENTER);
    if (m_pFactory) m_pFactory->DrawFlag(g, m_nSavedTeam, 140, 84);
    ASprite* s = Sprite(F::SPRITE_INTERFACE);
    if (s) {
        if (m_nCurItem == ITEM_NEW)
            s->PaintAndUpdateCurrentAnimation(g, 0, 306, 210, 0, 0, 0);
        else
            s->PaintFrame(g, 11, 306, 210, 0, 0, 0);
        s->PaintFrame(g, m_nCurItem == ITEM_LOAD ? 10 : 9, 111, 210, 0, 0, 0);
    }
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 303, 341, 232, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFF8000u, 1108, 143, 232, ANCHOR_HCENTER | ANCHOR_VCENTER);
}
