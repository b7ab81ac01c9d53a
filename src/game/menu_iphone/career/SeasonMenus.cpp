/*
 * Turns the stored record of a career season into screen text for two menus. On entry each menu
 * finds the running career through CTournament, keeps that season's figures in m_Record and draws
 * from there. CSeasonResultMenu refills the record through LoadSeason whenever the user steps to
 * another season, while CFinalSeasonResultMenu stays on the current season and scrolls its lines
 * together with the awards won. The competition type decides which career supplies the record and
 * which menu follows. The SeasonText helpers turn rates, seasons and cup stages into strings or
 * text numbers.
 */
#include "game/menu_iphone/career/SeasonMenus.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MasterLeague.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupText.h"
#include "game/menu_iphone/cup/SeasonResultsMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kInk = 0xFF2A1A08u, kHead = 0xFF1E5A2Au, kOrange = 0xFFFD8403u;
// Indexed 0 to 5 by LeagueCupStage; ChampionsStage borrows entries 1 to 4, so a change here alters
// both cups' wording.
const int kLeagueCupStages[6] = {1886, 1887, 1888, 1889, 1890, 1891};

// CL_NONE stands in when there is no tournament store, so callers can compare the result without a
// null check of their own.
int CurType() {
    CTournament* store = CTournament::GetTournament();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

int Language(CGame* game) { return game ? game->GetLanguageIndex() : 0; }

// The range test comes before the cast because a uint8_t would wrap: -1, the value for no team,
// would become 255 and 256 would become 0, naming some other team.
const char* TeamName(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : "";
}

// The club career's record of a season, or the single-player career's club or national record.
TeamSortItemEx YearRecord(int season, bool national) {
    // Any type but the single-player career falls through to the club career. Without a career
    // object a default record comes back, so the menus still have something to draw.
    if (CurType() == CL_BECOME_LEGEND) {
        CBecomeLegend* legend = CTournament::GetBecomeLegend();
        if (!legend) return TeamSortItemEx();
        return national ? legend->GetYearRecrodsNational(season) : legend->GetYearRecrods(season);
    }
    CMasterLeague* ml = CTournament::GetMasterLeague();
    return ml ? ml->GetYearRecrods(season) : TeamSortItemEx();
}

}  // namespace

// ---- the texts ----

std::string SeasonText::WinRate(int rate, int language, const char* point) {
    // The rate counts hundredths of a percent: 5025 splits into 50 and 25, and 5000 prints as
    // "50%" without decimals. The two-digit padding matters, as 5005 has to read 50.05 and not
    // 50.5.
    char text[32];
    const int whole = rate / 100, rest = rate % 100;
    if (rest == 0)
        std::snprintf(text, sizeof text, "%d%%", whole);
    else if (language == CFont::LANGUAGE_JAPANESE)
        std::snprintf(text, sizeof text, "%d.%02d%%", whole, rest);
    else
        std::snprintf(text, sizeof text, "%d%s%02d%%", whole, point ? point : ".", rest);
    return text;
}

// Seasons count from 0, so season 3 gives "2012 - 2013".
std::string SeasonText::Season(int season, int language) {
    char text[32];
    std::snprintf(text, sizeof text, language == 2 ? "%d / %d" : "%d - %d", 2009 + season, 2010 + season);
    return text;
}

// The clamp keeps the index inside the six entries: -1 reads the first and 9 reads the last.
int SeasonText::LeagueCupStage(int stage) { return kLeagueCupStages[std::clamp(stage, 0, 5)]; }

// Stages below 4, and values above 7, share text 1887.
int SeasonText::NationalCupStage(int stage) {
    switch (stage) {
        case 4: return 1888;
        case 5: return 1889;
        case 6: return 1890;
        case 7: return 1891;
        default: return 1887;
    }
}

int SeasonText::ChampionsStage(int stage) {
    if (stage == -1 || stage == TeamSortItemEx::NOT_TAKING_PART) return 1863;
    if (stage == 5) return 1886;
    // Two stages share one text: 6 and 7 give 1887, 8 and 9 give 1888, 10 and 11 give 1889, and 12
    // alone gives 1890.
    if (stage >= 6 && stage <= 12) return kLeagueCupStages[1 + (stage - 6) / 2];
    return 1891;
}

// ---- season records (113) ----

void CSeasonResultMenu::LoadSeason(int season) {
    // m_bNational has to be set before this runs, since it picks both the record and the cup that
    // is looked up.
    m_nSeason = season;
    m_Record = YearRecord(season, m_bNational);
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    IMatchRuler* cup = nullptr;
    // In the club career the champions cup is skipped when the record says the club took no part.
    // The cup then stays null, m_bGrouped is false and the cup row shows the record's stage text
    // instead of 1693.
    if (career && m_bNational)
        cup = career->GetTypeRuler(CCalendar::CUP);
    else if (career && (CurType() != CL_MASTER_LEAGUE || m_Record.m_nChampionRound != TeamSortItemEx::NOT_TAKING_PART))
        cup = career->GetTypeRuler(CCalendar::CHAMPIONS_CUP);
    m_bGrouped = cup && cup->IsGrouped();
}

void CSeasonResultMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 0;
    m_bShowBack = 1;
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    // The current season's number is also the last valid index: a value of 2 means seasons 0, 1
    // and 2 can be browsed. Entry opens on the latest.
    m_nSeasons = career ? career->GetSeason() : 0;
    m_bNational = CurType() == CL_BECOME_LEGEND && m_pFactory->m_nPurpose == 26;
    m_nTouchPage = m_nSeasons > 0 ? TOUCH_SEASONS : TOUCH_ONE_SEASON;
    LoadSeason(m_nSeasons);
}

void CSeasonResultMenu::OnItemMoveLeft() {
    // At either end the clamp reloads the season already shown, so the number never leaves 0 to
    // m_nSeasons.
    if (m_nSeasons > 0) LoadSeason(std::max(m_nSeason - 1, 0));
}

void CSeasonResultMenu::OnItemMoveRight() {
    if (m_nSeasons > 0) LoadSeason(std::min(m_nSeason + 1, m_nSeasons));
}

void CSeasonResultMenu::GoBack() {
    m_pFactory->ChangeMenu(CurType() == CL_MASTER_LEAGUE ? F::MENU_MASTER_LEAGUE : F::MENU_BECOME_LEGEND, 0, 0);
}

void CSeasonResultMenu::Line(CGraphics* g, int y, int label, const char* value) {
    Text(g, 1, CFont::COLOR_KEEP, kHead, label, 80, y, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kInk, value, 400, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
}

void CSeasonResultMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    const TeamSortItemEx& r = m_Record;
    m_pFactory->DrawFlag(g, r.m_nTeamID, 60, 72);
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TeamName(r.m_nTeamID), 120, 56, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, SeasonText::Season(m_nSeason, Language(m_pGame)).c_str(), 400, 56,
         ANCHOR_RIGHT | ANCHOR_VCENTER);
    if (m_nSeasons > 0) {
        // Each frame appears just when there is a season on its side, matching the clamps in the
        // two move handlers.
        if (m_nSeason > 0) Frame(g, F::SPRITE_CAREER, 53, 50, 100);
        if (m_nSeason < m_nSeasons) Frame(g, F::SPRITE_CAREER, 54, 420, 100);
    }
    static const int kHeads[6] = {89, 90, 91, 92, 93, 94};
    static const int kColumns[6] = {80, 120, 160, 210, 260, 310};
    // The casts make the goal difference a signed subtraction, so 10 scored and 14 conceded show
    // as -4.
    const int values[8] = {r.m_nWin,         r.m_nDraw,
                           r.m_nLose,        r.m_nGoals,
                           r.m_nLoseGoals,   static_cast<int>(r.m_nGoals) - static_cast<int>(r.m_nLoseGoals),
                           r.m_nYellowCards, r.m_nRedCards};
    char text[64];
    // The first six values have a text heading and a column entry. The two card counts have
    // neither, so the c < 6 tests also keep the reads inside both six-entry arrays.
    for (int c = 0; c < 8; ++c) {
        const int x = c < 6 ? kColumns[c] : c == 6 ? 358 : 408;
        if (c < 6) Text(g, 1, CFont::COLOR_KEEP, kHead, kHeads[c], x, 112, ANCHOR_HCENTER | ANCHOR_VCENTER);
        std::snprintf(text, sizeof text, "%d", values[c]);
        Text(g, 1, CFont::COLOR_KEEP, kInk, text, x, 132, ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
    const std::string rate = SeasonText::WinRate(r.GetWinRate(), Language(m_pGame), StringInGame::GetText(1661));
    // A national record has two rows and returns here, before the league, league cup and champions
    // cup rows that apply to a club.
    if (m_bNational) {
        Line(g, 160, 1774, rate.c_str());
        Line(g, 185, 47, StringInGame::GetText(m_bGrouped ? 1693 : SeasonText::NationalCupStage(r.m_nLeagueCupRound)));
        return;
    }
    CupText::TextAndNumber(m_pGame, text, sizeof text, 1350, r.m_nLeagueRank);
    // Competition names are consecutive texts from 47, so league type 3 takes text 50.
    Line(g, 150, 47 + r.m_nLeagueType, text);
    Line(g, 172, 1774, rate.c_str());
    Line(g, 194, 69, StringInGame::GetText(SeasonText::LeagueCupStage(r.m_nLeagueCupRound)));
    const int champions = r.m_nChampionRound == TeamSortItemEx::NOT_TAKING_PART ? -1 : r.m_nChampionRound;
    Line(g, 216, 1871, StringInGame::GetText(m_bGrouped ? 1693 : GetChampionStrId(champions)));
}

// ---- the season's summary (117) ----

std::vector<SeasonResultInfo> CFinalSeasonResultMenu::Awards(const std::vector<SeasonResultInfo>& results,
                                                             bool legend) {
    std::vector<SeasonResultInfo> out;
    // The input order is kept, and DrawItems relies on it to group awards under competition
    // headings.
    for (const SeasonResultInfo& e : results) {
        if (legend && (e.m_nKind == 1 || e.m_nType == 1)) continue;
        if (e.m_nKind >= AWARD_FIRST && e.m_nKind <= AWARD_LAST) out.push_back(e);
    }
    return out;
}

void CFinalSeasonResultMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = 1;
    m_bShowBack = 0;
    m_nScroll = 0;
    m_bHeld = false;
    IMatchRuler* r = CTournament::GetCurTournament();
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    m_nTeam = r ? r->GetMyTeamId() : -1;
    m_nSeason = career ? career->GetSeason() : 0;
    // Reads m_nSeason, so it must follow the line that sets it. False asks for the club record in
    // the single-player career too.
    m_Record = YearRecord(m_nSeason, false);
    m_Awards = Awards(r ? r->GetResultInfos() : std::vector<SeasonResultInfo>(), CurType() == CL_BECOME_LEGEND);
}

void CFinalSeasonResultMenu::GoNext() {
    // With any other competition type neither test matches and the screen stays where it is.
    const int type = CurType();
    if (type == CL_MASTER_LEAGUE) m_pFactory->ChangeMenu(UP_DOWN, 0, 0);
    if (type == CL_BECOME_LEGEND) m_pFactory->ChangeMenu(TRANSFER_OFFER, 0, 0);
}

void CFinalSeasonResultMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    CTouchpad* tp = m_pGame ? m_pGame->GetTouchpad() : nullptr;
    const bool inside = tp && tp->m_bDown && tp->m_nX >= CLIP_X && tp->m_nX < CLIP_X + CLIP_W && tp->m_nY >= CLIP_Y &&
                        tp->m_nY < CLIP_Y + CLIP_H;
    // A finger in the box moves the summary on as well.
    if (inside) --m_nScroll;
}

void CFinalSeasonResultMenu::Line(CGraphics* g, int line, const char* text, const char* value, unsigned colour) {
    // The count is raised before the visibility test below, so lines outside the box still add to
    // the total height that DrawItems uses to restart the scroll.
    if (line + 1 > m_nLines) m_nLines = line + 1;
    const int y = CLIP_Y + m_nScroll + LINE * line + LINE / 2;
    if (y < CLIP_Y - LINE || y > CLIP_Y + CLIP_H + LINE) return;
    // A label and its value side by side, or one line centred.
    if (!value) {
        Text(g, 1, CFont::COLOR_KEEP, colour, text, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
        return;
    }
    Text(g, 1, CFont::COLOR_KEEP, colour, text, 234, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, colour, value, 246, y, ANCHOR_LEFT | ANCHOR_VCENTER);
}

void CFinalSeasonResultMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    const TeamSortItemEx& r = m_Record;
    m_pFactory->DrawFlag(g, m_nTeam, 60, 72);
    Text(g, 2, CFont::COLOR_KEEP, 0xFFFFFFFFu, TeamName(m_nTeam), 120, 56, ANCHOR_LEFT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, SeasonText::Season(m_nSeason, Language(m_pGame)).c_str(), 420, 56,
         ANCHOR_RIGHT | ANCHOR_VCENTER);
    // Confines the moving lines to the box under the team header; ResetClip must follow the last
    // line or later drawing would be cut too.
    g->SetClip(CLIP_X, CLIP_Y, CLIP_W, CLIP_H);
    char value[64];
    int line = 0;
    // Counted afresh each frame by Line, and complete only after the last line, which is why the
    // scroll test stands at the end.
    m_nLines = 1;
    Line(g, line++, StringInGame::GetText(122), nullptr, kHead);
    CupText::TextAndNumber(m_pGame, value, sizeof value, 1350, r.m_nLeagueRank);
    Line(g, line++, StringInGame::GetText(47 + r.m_nLeagueType), value, kInk);
    const std::string rate = SeasonText::WinRate(r.GetWinRate(), Language(m_pGame), StringInGame::GetText(1661));
    Line(g, line++, StringInGame::GetText(1774), rate.c_str(), kInk);
    Line(g, line++, StringInGame::GetText(69), StringInGame::GetText(SeasonText::LeagueCupStage(r.m_nLeagueCupRound)),
         kInk);
    Line(g, line++, StringInGame::GetText(1871), StringInGame::GetText(SeasonText::ChampionsStage(r.m_nChampionRound)),
         kInk);
    Line(g, line++, StringInGame::GetText(1833), nullptr, kHead);
    if (m_Awards.empty()) Line(g, line++, StringInGame::GetText(1007), nullptr, kInk);
    int lastCompetition = -1;
    for (const SeasonResultInfo& e : m_Awards) {
        // A heading is written when the type differs from the previous award's, so types 2, 2, 3,
        // 2 start three groups. Types above CL_LEAGUE_MIXED get no heading but still count as the
        // previous type.
        if (e.m_nType != lastCompetition) {
            lastCompetition = e.m_nType;
            if (e.m_nType <= CL_LEAGUE_MIXED) Line(g, line++, StringInGame::GetText(47 + e.m_nType), nullptr, kOrange);
        }
        // Player number 0xFFFF marks an award without a player; the null value makes Line centre
        // the award's name alone.
        Line(g, line++, StringInGame::GetText(CGameSeasonResultsMenu::KindText(e)),
             e.m_nPlayerID != 0xFFFF ? CDataBase::GetPlayerName(e.m_nPlayerID) : nullptr, kInk);
    }
    g->ResetClip();
    // Up a pixel a frame; from below again once the last line has passed.
    if (--m_nScroll + LINE * m_nLines < 0) m_nScroll = CLIP_H;
}
