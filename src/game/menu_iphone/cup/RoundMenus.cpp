/*
 * Leads the user through a round with three menus: the coming matches, the knock-out tree and the
 * results. The two lists take the current round's matches on entry, crawl upwards one pixel per
 * update while no finger holds them, and start again when they have run out. The tree works out
 * its joints once on entry and draws them with a sideways offset. Leaving the results is the step
 * that moves the tournament on: it advances the round, saves, and then picks the next menu from
 * the new state.
 */
#include "game/menu_iphone/cup/RoundMenus.h"
#include <cstdio>
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/IMatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/cup/CupHub.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"
#include "system/Touchpad.h"

namespace {

using F = CMenuFactory;
const unsigned kInk = 0xFF1E5A2Au, kBrown = 0xFF5C1F01u, kOrange = 0xFFFD8403u;
const int kKitsMenu = 2;

int CurType() {
    CTournament* store = CTournament::GetTournament();
    return store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

bool IsLeague() {
    CTournament* store = CTournament::GetTournament();
    return store && store->IsLeague();
}

// The range test comes before the cast, which alone would turn 256 into team 0.
const char* Name(int team) { return team >= 0 && team < 256 ? CDataBase::GetTeamName(static_cast<uint8_t>(team)) : ""; }
const char* Abbr(int team) {
    return team >= 0 && team < 256 ? CDataBase::GetTeamAbbrName(static_cast<uint8_t>(team)) : "";
}

// The letter is counted up from A, so group 2 becomes C.
void GroupHeader(char* out, size_t size, int group) {
    std::snprintf(out, size, "%s %c", StringInGame::GetText(103), static_cast<char>('A' + group));
}

}  // namespace

// Adds the finger's movement to scroll and returns true while the drag lasts, which the two lists
// use to pause their crawl. Along x the sign is turned round: a finger going from 200 to 180 adds
// 20, and the tree follows it to the left. In that case lastY holds an x position.
bool ListScroll::Touch(CGame* game, int& scroll, bool horizontal) {
    CTouchpad* tp = game ? game->GetTouchpad() : nullptr;
    if (!tp) return false;
    const int at = horizontal ? tp->m_nX : tp->m_nY;
    if (tp->IsClicked()) {
        dragging = true;
        lastY = at;
        return true;
    }
    // A press sets dragging and the first update without a finger clears it, so each drag is
    // measured from its own starting point and the list does not jump.
    if (tp->m_bDown && dragging) {
        scroll += horizontal ? lastY - at : at - lastY;
        lastY = at;
        return true;
    }
    dragging = false;
    return false;
}

// ---- the coming fixtures (18) ----

void CNextMatchMenu::OnEnter() {
    SetupBackground();
    m_pRuler = CTournament::GetCurTournament();
    m_List = m_pRuler ? m_pRuler->GetCurRoundMatchResults() : std::vector<MatchResult>();
    // A league gets no group headings, whatever its ruler answers.
    m_bGrouped = m_pRuler && m_pRuler->IsGrouped() && !IsLeague();
    // DrawItems subtracts this offset and then 110, so -110 puts the first line at the top of the
    // box and -100 starts 10 pixels higher.
    m_nScroll = m_bGrouped ? -100 : -110;
    m_nGroupCursor = -5;
    m_bShowBack = 0;
    m_bShowNext = 1;
}

void CNextMatchMenu::OnExit() {
    // The purpose is shared through the factory, and CTeamTreeMenu chooses its cup by it, so an
    // old value must not stay behind.
    m_pFactory->m_nPurpose = F::PURPOSE_NONE;
    m_pRuler = nullptr;
}

void CNextMatchMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    // The list crawls up while nobody holds it.
    if (!m_Touch.Touch(m_pGame, m_nScroll)) ++m_nScroll;
}

void CNextMatchMenu::GoNext() { m_pFactory->ChangeMenu(kKitsMenu, 0, 0); }

void CNextMatchMenu::DrawTitle(CGraphics* g) { CMenu::DrawTitle(g, IsLeague() ? 1629 : 1628); }

// Turns the matches into display lines: a number from 0 up is an index into m_List, a negative one
// a group heading. Four grouped matches give -1, 0, 1, -2, 2, 3. The extra -1 keeps the heading of
// group 0 apart from match 0, and DrawItems decodes it the same way: -1 - (-2) = 1, group B.
std::vector<int> CNextMatchMenu::Lines() const {
    std::vector<int> lines;
    for (size_t i = 0; i < m_List.size(); ++i) {
        // Two fixtures a group in a round of groups of four.
        if (m_bGrouped && i % 2 == 0) lines.push_back(-1 - static_cast<int>(i / 2));
        lines.push_back(static_cast<int>(i));
    }
    return lines;
}

void CNextMatchMenu::DrawGroupListLine(CGraphics* g, int group, int y) {
    char head[48];
    GroupHeader(head, sizeof head, group);
    Text(g, 1, CFont::COLOR_KEEP, kBrown, head, 240, y + LINE / 2, ANCHOR_HCENTER | ANCHOR_VCENTER);
}

void CNextMatchMenu::DrawMatchLine(CGraphics* g, const MatchResult& m, int y) {
    const int x = 240, cy = y + LINE / 2;
    m_pFactory->DrawFlag(g, m.m_nHomeTeam, x - 50 - 110, cy - 16);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Abbr(m.m_nHomeTeam), x - 50, cy, ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kInk, "-", x, cy, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Name(m.m_nAwayTeam), x + 50, cy, ANCHOR_LEFT | ANCHOR_VCENTER);
}

void CNextMatchMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, 1827, 120, 45, ANCHOR_LEFT | ANCHOR_TOP);
    const std::vector<int> lines = Lines();
    g->SetClip(BOX_X, BOX_Y, BOX_W, BOX_H);
    for (size_t k = 0; k < lines.size(); ++k) {
        // The position falls as the offset grows, so counting m_nScroll up moves the list up.
        const int y = BOX_Y + LINE * static_cast<int>(k) - m_nScroll - 110 + BOX_Y - BOX_Y;
        // A line partly inside the box is still drawn, and the clip cuts it.
        if (y + LINE < BOX_Y || y > BOX_Y + BOX_H) continue;
        if (lines[k] < 0)
            DrawGroupListLine(g, -1 - lines[k], y);
        else
            DrawMatchLine(g, m_List[static_cast<size_t>(lines[k])], y);
    }
    g->ResetClip();
    // Round again once the whole list has left the box at the top.
    if (BOX_Y + LINE * static_cast<int>(lines.size()) - m_nScroll - 110 < BOX_Y) m_nScroll = RESTART;
}

// ---- the tree (30) ----

void CTeamTreeMenu::OnEnter() {
    SetupBackground();
    // Only OK leads on: no back button that would do nothing.
    m_bShowBack = 0;
    m_nTitleText = IsLeague() ? 1629 : 1881;
    const int type = CurType(), purpose = m_pFactory->m_nPurpose;
    IMatchRuler* ruler = CTournament::GetCurTournament();
    m_nIcon = type;
    CComposeMatchRuler* career = CTournament::GetComposeRuler();
    // A career has a ruler for each of its cups, so the purpose selects the tree: 17 or 28 the
    // league cup, 18 or 29 the champions cup, and 30, for a legend only, the one shown with the
    // world cup icon. In any other case the current ruler and type set above stay.
    if (career && ((type == CL_MASTER_LEAGUE && purpose == 17) || (type == CL_BECOME_LEGEND && purpose == 28))) {
        ruler = career->GetTypeRuler(CCalendar::LEAGUE_CUP);
        m_nIcon = CL_LEAGUE_CUP;
        m_nTitleText = 1881;
    } else if (career && ((type == CL_MASTER_LEAGUE && purpose == 18) || (type == CL_BECOME_LEGEND && purpose == 29))) {
        ruler = career->GetTypeRuler(CCalendar::CHAMPIONS_CUP);
        m_nIcon = CL_CHAMPIONS_CUP;
        m_nTitleText = 1883;
    } else if (career && type == CL_BECOME_LEGEND && purpose == 30) {
        ruler = career->GetTypeRuler(CCalendar::CUP);
        m_nIcon = CL_WORLD_CUP;
        m_nTitleText = 1883;
    }
    m_Teams = ruler ? ruler->GetEliminationTeams() : std::vector<uint16_t>();
    m_Tree = ruler ? ruler->GetEliminationTree() : std::vector<std::vector<uint8_t>>();
    m_X.clear();
    std::vector<int> level;
    // m_X holds the x of every node, one vector for each level. The teams stand at even steps, and
    // each higher node lies midway between its pair. Eight teams give levels of 8, 4, 2 and 1
    // nodes, the first joint lying at LEAF_X + LEAF_STEP / 2.
    for (size_t i = 0; i < m_Teams.size(); ++i) level.push_back(LEAF_STEP * static_cast<int>(i) + LEAF_X);
    while (!level.empty()) {
        m_X.push_back(level);
        if (level.size() == 1) break;
        std::vector<int> up;
        for (size_t i = 0; i + 1 < level.size(); i += 2) up.push_back((level[i] + level[i + 1]) / 2);
        level = up;
    }
    m_nScroll = 0;
}

int CTeamTreeMenu::MaxScroll() const {
    // The result 0 turns scrolling off: UpdateTouchpad returns before it reads the finger.
    return m_Teams.size() >= 32 ? MAX_SCROLL_32 : m_Teams.size() >= 16 ? MAX_SCROLL_16 : 0;
}

void CTeamTreeMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    if (MaxScroll() == 0) return;
    m_Touch.Touch(m_pGame, m_nScroll, true);
    // Touch sets no limits itself, so the offset is brought back into range here.
    if (m_nScroll < 0) m_nScroll = 0;
    if (m_nScroll > MaxScroll()) m_nScroll = MaxScroll();
}

void CTeamTreeMenu::GoNext() { m_pFactory->ChangeMenu(CupHub::Menu(), 0, 0); }

void CTeamTreeMenu::Line(CGraphics* g, int x0, int y0, int x1, int y1, bool winner) {
    CKeepColor keep(g);
    // 3 px wide on a dark outline.
    const int x = x0 < x1 ? x0 : x1, y = y0 < y1 ? y0 : y1;
    // The ends may come in either order. The + 3 gives an upright line, whose distance in x is 0,
    // its width; the dark rectangle is 2 pixels larger, which leaves a border of 1 pixel on each
    // side.
    const int w = (x0 < x1 ? x1 - x0 : x0 - x1) + 3, h = (y0 < y1 ? y1 - y0 : y0 - y1) + 3;
    g->m_nColor = 0xFF101010u;
    g->FillRect(x - 2, y - 2, w + 2, h + 2);
    g->m_nColor = winner ? 0xFFFF5000u : 0xFF004F04u;
    g->FillRect(x - 1, y - 1, w, h);
}

// Each level is 20 pixels high: level 0 runs from 210 up to 190 and level 1 from 190 up to 170, so
// a line starts on the horizontal one of the level below.
void CTeamTreeMenu::DrawLeftVertLine(CGraphics* g, int x, int level, bool winner) {
    Line(g, x, 210 - 20 * level, x, 190 - 20 * level, winner);
}
void CTeamTreeMenu::DrawRightVertLine(CGraphics* g, int x, int level, bool winner) {
    Line(g, x, 210 - 20 * level, x, 190 - 20 * level, winner);
}
void CTeamTreeMenu::DrawLeftHorizLine(CGraphics* g, int x0, int x1, int level, bool winner) {
    Line(g, x0, 190 - 20 * level, x1, 190 - 20 * level, winner);
}
void CTeamTreeMenu::DrawRightHorizLine(CGraphics* g, int x0, int x1, int level, bool winner) {
    Line(g, x0, 190 - 20 * level, x1, 190 - 20 * level, winner);
}

void CTeamTreeMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    Text(g, 1, CFont::COLOR_KEEP, 0xFFFFFFFFu, NameText(), 62, 48, ANCHOR_LEFT | ANCHOR_TOP);
    g->SetClip(CLIP_X, CLIP_Y, CLIP_W, CLIP_H);
    for (size_t i = 0; i < m_Teams.size() && !m_X.empty(); ++i)
        m_pFactory->DrawFlag(g, m_Teams[i], m_X[0][i] - m_nScroll - 24, FLAG_Y);
    for (size_t level = 0; level + 1 < m_X.size(); ++level) {
        const std::vector<int>& xs = m_X[level];
        // The tree may have fewer levels or entries than there are positions; what is missing is
        // drawn as not won.
        const std::vector<uint8_t>* won = level < m_Tree.size() ? &m_Tree[level] : nullptr;
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Nodes i and i + 1 meet at node i / 2 one level up, so 4 and 5 meet at 2.
            const int joint = m_X[level + 1][i / 2] - m_nScroll, l = xs[i] - m_nScroll, r = xs[i + 1] - m_nScroll;
            const bool lw = won && i < won->size() && (*won)[i], rw = won && i + 1 < won->size() && (*won)[i + 1];
            const int lv = static_cast<int>(level);
            DrawLeftVertLine(g, l, lv, lw);
            DrawRightVertLine(g, r, lv, rw);
            DrawLeftHorizLine(g, l, joint, lv, lw);
            DrawRightHorizLine(g, joint, r, lv, rw);
        }
    }
    g->ResetClip();
    // A tree of up to 8 teams does not scroll, so its icon has a fixed place. In a larger one the
    // icon stays 32 pixels left of the top joint and moves with the offset.
    if (m_Teams.size() <= 8) {
        Frame(g, F::SPRITE_CUPS, m_nIcon, 240, 100);
    } else if (!m_X.empty()) {
        Frame(g, F::SPRITE_CUPS, m_nIcon, m_X.back()[0] - m_nScroll - 68 + 36, 60 + 40);
        Frame(g, F::SPRITE_COMMON, 179, 80, 100);
    }
}

// ---- every result of the round (48) ----

int CAllMatchResultMenu::StartScroll() const { return (GetOrientation() == 0 ? 230 : 190) - 100; }

bool CAllMatchResultMenu::GroupHeaders() const {
    IMatchRuler* r = CTournament::GetCurTournament();
    const int type = CurType();
    // In a knock-out round two neighbouring matches do not form a group, so the headings are left
    // out.
    return r && type >= CL_WORLD_CUP && type <= CL_EUROPE_CUP && !r->IsElimination() && r->IsGrouped();
}

void CAllMatchResultMenu::OnEnter() {
    SetupBackground();
    IMatchRuler* r = CTournament::GetCurTournament();
    m_Results = r ? r->GetCurRoundMatchResults() : std::vector<MatchResult>();
    // Matches past the limit are dropped, so the drawing and the restart point both count only
    // those kept.
    if (m_Results.size() > MAX_RESULTS) m_Results.resize(MAX_RESULTS);
    m_nScroll = StartScroll();
    m_bShowBack = 0;
    m_bShowNext = 1;
}

void CAllMatchResultMenu::UpdateTouchpad() {
    CMenu::UpdateTouchpad();
    // Here the list starts at m_nScroll itself, so counting down moves it up, the reverse of
    // CNextMatchMenu.
    if (!m_Touch.Touch(m_pGame, m_nScroll)) --m_nScroll;
    const int n = static_cast<int>(m_Results.size());
    // A match counts 35 pixels in a league and 55 elsewhere, where headings may need room too: 16
    // cup matches start again below -880.
    if (m_nScroll < (IsLeague() ? -35 : -55) * n) m_nScroll = StartScroll();
    if (m_nScroll > MAX_SCROLL) m_nScroll = MAX_SCROLL;
}

int CAllMatchResultMenu::NextMenu(IMatchRuler* r, bool league, int type, bool* achievements) {
    *achievements = false;
    const int hub = type == CL_MASTER_LEAGUE ? HUB_CLUB : type == CL_BECOME_LEGEND ? HUB_LEGEND : 19;
    if (!r) return hub;
    // The table settles the last league round before IsWin is asked: first place leads to
    // MENU_SEASON with the achievements, any other place or an empty table to MENU_RESULTS.
    if (league && r->GetCurRound() == r->GetTotalRound()) {
        const std::vector<TeamSortItem> table = r->GetTeamSorted();
        if (table.empty() || table[0].m_nTeamID != r->GetMyTeamId()) return MENU_RESULTS;
        *achievements = true;
        return MENU_SEASON;
    }
    // The win is tested before the end, so a competition that is both won and over still goes to
    // MENU_SEASON.
    if (r->IsWin()) {
        *achievements = true;
        return MENU_SEASON;
    }
    if (r->IsGameOver()) return MENU_RESULTS;
    return hub;
}

void CAllMatchResultMenu::GoNext() {
    IMatchRuler* r = CTournament::GetCurTournament();
    CTournament* store = CTournament::GetTournament();
    // The round is advanced before the save and before NextMenu, so both see the new state.
    if (r) r->IncRound();
    if (store) store->AutoSaveTournament();
    bool achievements = false;
    const int target = NextMenu(r, IsLeague(), CurType(), &achievements);
    CMyAchievement* a = m_pGame ? m_pGame->m_pAchievement : nullptr;
    // This comes before the question for new achievements, so that one earned by this win is shown
    // at once.
    if (achievements && a) a->UpdateAchievementInCupMode();
    if (a && a->IsNewAchievement()) {
        // The trophy first; it returns to where the round leads.
        a->m_nReturnMenu = target;
        // The trophy state takes over from here, so ChangeMenu is not called. The pointer a is set
        // only when m_pGame exists, which makes its use here valid.
        m_pGame->SetGameState(CGameState::GS_TROPHY);
        return;
    }
    m_pFactory->ChangeMenu(target, 0, 0);
}

void CAllMatchResultMenu::DrawMatchListLine(CGraphics* g, const MatchResult& m, int y) {
    char score[16];
    // The home score alone decides whether the match has a result.
    if (m.m_nHomeScore == MatchResult::UNSET)
        std::snprintf(score, sizeof score, "-");
    else
        std::snprintf(score, sizeof score, "%d : %d", m.m_nHomeScore, m.m_nAwayScore);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Name(m.m_nHomeTeam), 200, y, ANCHOR_RIGHT | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kOrange, score, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
    Text(g, 1, CFont::COLOR_KEEP, kInk, Name(m.m_nAwayTeam), 280, y, ANCHOR_LEFT | ANCHOR_VCENTER);
}

void CAllMatchResultMenu::DrawItems(CGraphics* g) {
    Frame(g, F::SPRITE_INTERFACE, 36, 40, 40);
    const bool headers = GroupHeaders();
    g->SetClip(44, 72, 392, 204);
    int y = m_nScroll;
    for (size_t i = 0; i < m_Results.size(); ++i) {
        // Two matches make a group, so a heading stands before each even index: match 4 opens
        // group 2, letter C.
        if (headers && i % 2 == 0) {
            char head[48];
            GroupHeader(head, sizeof head, static_cast<int>(i / 2));
            Text(g, 1, CFont::COLOR_KEEP, kBrown, head, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
            y += LINE / 2 + 10;
        }
        DrawMatchListLine(g, m_Results[i], y);
        y += LINE;
    }
    g->ResetClip();
}
