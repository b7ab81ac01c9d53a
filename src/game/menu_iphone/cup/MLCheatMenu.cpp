/*
 * Draws a grid of twenty buttons and turns a selection into changes to the current competition.
 * Update takes the selected row and hands it to Run, which works on the ruler and type that
 * OnEnter stored. The user's forced results go through SetMatchScore, which builds a whole match
 * report and records it; the career buttons reach it through PlayDays, with one callback that says
 * when to stop and another that says whether the user wins. Run ends by returning to the hub,
 * except when the trophy screen takes over.
 */
#include "game/menu_iphone/cup/MLCheatMenu.h"
#include <vector>
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MyMatchReport.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/MenuFactory.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/MathKV.h"

namespace {

using F = CMenuFactory;
// kSquad splits the per-player arrays of a report: entries 0 to 25 are the home side, 26 to 51 the
// away side.
const int kSides = 2, kSquad = 26, kMenuSelf = 118;
// A day loop never runs past a season's days.
const int kMostDays = 2 * 52 + 8;

// A scorer or assistant of the side: one of the first eleven of its current squad.
uint16_t SquadPlayer(uint16_t team) {
    std::vector<uint16_t> squad;
    CDataBase::GetTeamPlayIDs(team, squad);
    const int n = static_cast<int>(squad.size() < 11 ? squad.size() : 11);
    const int pick = MathKV::Random(1, 11);
    // The remainder folds the pick into a squad shorter than eleven: with five players, pick 8
    // gives index 2. An empty squad gives 0xFFFF and never reaches the division.
    return n > 0 ? squad[static_cast<size_t>((pick - 1) % n)] : 0xFFFF;
}

}  // namespace

// clang-format off
const char* const CMLCheatMenu::kCheatTitle[ROWS] = {
    "ML Season End", "BAL Season End", "Win Group Match", "Win to Final", "Bal to Week6", "Bal to Week8",
    "Win one Match", "Lose one Match", "Draw one Match", "Bal +1000 points", "Bal grow fast", "Unlock trophy",
    "Goto Week 22", "Goto League Cup", "Lose Euro Cup", "BaLGoalAssistKing", "Lose to Group", "", "", "Exit",
};
// clang-format on

int CMLCheatMenu::Hub() const {
    // Any type other than the two careers, CL_NONE included, goes back to the cup and league menu.
    return m_nType == CL_MASTER_LEAGUE   ? F::MENU_MASTER_LEAGUE
           : m_nType == CL_BECOME_LEGEND ? F::MENU_BECOME_LEGEND
                                         : F::MENU_CUP_LEAGUE_MAIN;
}

void CMLCheatMenu::OnEnter() {
    SetupBackground();
    m_bShowNext = m_bShowBack = 0;
    m_nClickCount = -1;
    m_nCurItem = -1;
    m_nItemCount = ROWS;
    // The ruler is borrowed and looked up once per visit; it must stay alive until the menu is
    // left.
    m_pRuler = CTournament::GetCurTournament();
    CTournament* store = CTournament::GetTournament();
    m_nType = store ? static_cast<int>(store->GetCurTourType()) : static_cast<int>(CL_NONE);
}

void CMLCheatMenu::GoBack() { m_pFactory->ChangeMenu(Hub(), 0, 0); }

void CMLCheatMenu::Update() {
    CMenu::Update();
    if (m_nCurItem >= 0 && m_nCurItem < ROWS) {
        const int row = m_nCurItem;
        // Cleared before Run so that one selection acts once.
        m_nCurItem = -1;
        Run(row);
    }
}

void CMLCheatMenu::SetMatchScore(IMatchRuler* r, int mine, int theirs) {
    if (!r) return;
    const int match = r->GetCurMatch();
    // -1 means the user has no match to play now, so nothing is recorded.
    if (match == -1) return;
    // The match packs two team ids, home in the low 16 bits and away in the high ones: 0x00460045
    // is team 69 at home to team 70.
    const uint16_t home = static_cast<uint16_t>(match & 0xFFFF), away = static_cast<uint16_t>((match >> 16) & 0xFFFF);
    const bool atHome = r->IsHomeTeam();
    MyMatchReport report;
    report.m_Result = MatchResult(home, away);
    // The caller gives the score from the user's side; a 4:0 win away from home is stored as 0:4.
    report.m_Result.m_nHomeScore = static_cast<uint16_t>(atHome ? mine : theirs);
    report.m_Result.m_nAwayScore = static_cast<uint16_t>(atHome ? theirs : mine);
    // Cards and injuries: one of the user's players sent off, another injured.
    report.m_Cards.assign(kSides * kSquad, PlayerCardsInjuryInfo());
    // 27 to 37 is 1 to 11 moved on by kSquad, which puts an away user's picks in the away half.
    // The two draws are independent and may hit the same player.
    const int first = atHome ? MathKV::Random(1, 11) : MathKV::Random(27, 37);
    const int second = atHome ? MathKV::Random(1, 11) : MathKV::Random(27, 37);
    report.m_Cards[static_cast<size_t>(first)].m_nRed = 1;
    report.m_Cards[static_cast<size_t>(second)].m_nYellow = 1;
    // Both squads start at 550, then the user's half is drawn again between 550 and 999, so the
    // user's players rate no lower than the opponents.
    report.m_Ratings.assign(kSides * kSquad, 550);
    for (int i = 0; i < kSquad; ++i)
        report.m_Ratings[static_cast<size_t>((atHome ? 0 : kSquad) + i)] =
            static_cast<uint16_t>(MathKV::Random(550, 999));
    report.m_Statistics.m_nHomeTeam = home;
    report.m_Statistics.m_nAwayTeam = away;
    for (int side = 0; side < kSides; ++side) {
        const uint16_t team = side == 0 ? home : away;
        const int goals = side == 0 ? report.m_Result.m_nHomeScore : report.m_Result.m_nAwayScore;
        std::vector<_GoalRecord>& list = side == 0 ? report.m_Statistics.m_HomeGoals : report.m_Statistics.m_AwayGoals;
        // One record per goal keeps the goal lists in step with the score set above.
        for (int g = 0; g < goals; ++g) {
            _GoalRecord goal;
            goal.m_nScorer = SquadPlayer(team);
            goal.m_nAssister = SquadPlayer(team);
            list.push_back(goal);
        }
    }
    RecordMyMatch(*r, report, false, true);
}

// stop() is tested before each day, so a career that already meets it plays nothing. The loop also
// ends when GoToNextMatchDay fails or after kMostDays passes.
void CMLCheatMenu::PlayDays(CComposeMatchRuler* c, const std::function<bool()>& stop,
                            const std::function<bool()>& win) {
    if (!c) return;
    for (int day = 0; day < kMostDays && !stop(); ++day) {
        if (!c->GoToNextMatchDay()) break;
        if (!c->HasMatch()) continue;
        // win() is called twice, once for each side of the score, so it must give the same answer
        // both times. Both calls come before the match is recorded and still see the day being
        // played.
        if (c->HasMyMatch())
            SetMatchScore(c, win() ? 4 : 0, win() ? 0 : 4);
        else
            c->GotoNextRound();
    }
}

void CMLCheatMenu::Run(int row) {
    IMatchRuler* r = m_pRuler;
    const bool career = m_nType == CL_MASTER_LEAGUE || m_nType == CL_BECOME_LEGEND;
    // Null outside the two careers, which turns the buttons that test it into a plain return to
    // the hub.
    CComposeMatchRuler* c = career ? CTournament::GetComposeRuler() : nullptr;
    CBecomeLegend* legend = m_nType == CL_BECOME_LEGEND ? CTournament::GetBecomeLegend() : nullptr;
    auto never = [] { return false; };
    auto always = [] { return true; };
    // The round within the competition of the current day, looked up on each call because PlayDays
    // moves the day between calls.
    auto subRound = [c] {
        IMatchRuler* day = c ? c->GetCurTypeRuler() : nullptr;
        return day ? day->GetCurRound() : 0;
    };
    auto champions = [c] { return c && c->GetCurMatchType() == CCalendar::CHAMPIONS_CUP; };
    switch (row) {
        case ML_SEASON_END:
            // The user wins 4:0 everywhere except in rounds 6 and 7 of the champions cup, which
            // are lost 0:4.
            if (m_nType == CL_MASTER_LEAGUE)
                PlayDays(c, never, [&] { return !(champions() && (subRound() == 6 || subRound() == 7)); });
            break;
        case BAL_SEASON_END:
            // Here the one forced defeat is round 12 of the champions cup.
            if (legend) PlayDays(c, never, [&] { return !(champions() && subRound() == 12); });
            break;
        case WIN_GROUP:
            // Each pass either plays the user's match or moves the round on, until the knockout
            // rounds begin. The count bounds the loop should the ruler stop advancing.
            for (int i = 0; r && m_nType <= CL_AFRICA_CUP && !r->IsElimination() && !r->IsEnd() && i < kMostDays; ++i) {
                if (r->GetCurMatch() != -1)
                    MakeMyTeamWin(r);
                else
                    r->GotoNextRound();
            }
            break;
        case WIN_TO_FINAL:
            // Stops with the last round unplayed: of 7 rounds, round 6 fails 6 + 1 < 7.
            for (int i = 0; r && !career && r->GetCurRound() + 1 < r->GetTotalRound() && !r->IsEnd() && i < kMostDays;
                 ++i) {
                if (r->GetCurMatch() != -1)
                    MakeMyTeamWin(r);
                else
                    r->GotoNextRound();
            }
            break;
        case TO_WEEK6:
            if (c)
                PlayDays(
                    c, [c] { return c->GetCurDate().m_nWeek >= 5; }, always);
            break;
        case TO_WEEK8:
            if (c)
                PlayDays(
                    c, [c] { return c->GetCurDate().m_nWeek >= 7 && c->GetCurDate().m_nDay >= 1; }, always);
            break;
        case WIN_ONE:
        case LOSE_ONE:
        case DRAW_ONE:
            // A career's days are forced only by its own loops.
            if (!career) SetMatchScore(r, row == LOSE_ONE ? 0 : 4, row == WIN_ONE ? 0 : 4);
            break;
        case BAL_POINTS:
            if (legend) legend->GetHero().m_nGrowthPoints += 1000;
            break;
        case BAL_GROW_FAST:
            if (legend) legend->m_bGrowFast = true;
            break;
        case UNLOCK_TROPHY:
            if (legend && m_pGame && m_pGame->m_pAchievement) {
                // Set before the state changes, so that the trophy screen has this menu to return
                // to; the return below then skips the change to the hub.
                m_pGame->m_pAchievement->m_nReturnMenu = kMenuSelf;
                m_pGame->m_pAchievement->CheatViewTrophies();
                m_pGame->SetGameState(CGameState::GS_TROPHY);
                return;
            }
            break;
        case TO_WEEK22:
            // "never" is the win callback here, so the user loses each match on the way.
            if (c)
                PlayDays(
                    c, [c] { return c->GetCurDate().m_nWeek >= 48 && c->GetCurDate().m_nDay == 0; }, never);
            break;
        case TO_LEAGUE_CUP:
            if (c)
                PlayDays(
                    c, [c] { return c->GetCurMatchType() == CCalendar::LEAGUE_CUP; }, always);
            break;
        case LOSE_EURO_CUP:
            if (c) PlayDays(c, never, [&] { return !champions(); });
            break;
        case BAL_GOAL_ASSIST:
            if (legend) legend->m_bGoalAssistBoost = true;
            break;
        case LOSE_TO_GROUP:
            if (c) {
                // The callback notes the first champions cup match but still answers true, so that
                // match is won 4:0 and the loop stops before another day.
                bool played = false;
                PlayDays(
                    c, [&] { return played; },
                    [&] {
                        if (champions()) played = true;
                        return true;
                    });
            }
            break;
        default: break;
    }
    m_pFactory->ChangeMenu(Hub(), 0, 0);
}

void CMLCheatMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < ROWS; ++i) {
        // Three buttons to a line: button 4 is in the second column of the second line, at x 150,
        // y 60.
        const int x = 10 + 140 * (i % 3), y = 30 + 30 * (i / 3);
        CKeepColor keep(g);
        g->m_nColor = i == m_nCurItem ? 0xC0FF0000u : 0xC0FFFF00u;
        g->FillRect(x, y, CELL_W, CELL_H);
        g->m_nColor = 0xFF000000u;
        g->DrawRect(x, y, CELL_W, CELL_H);
        Text(g, 0, CFont::COLOR_KEEP, 0xFF000000u, kCheatTitle[i], x + CELL_W / 2, y + CELL_H / 2,
             ANCHOR_HCENTER | ANCHOR_VCENTER);
    }
}
