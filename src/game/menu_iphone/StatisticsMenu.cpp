#include "game/menu_iphone/StatisticsMenu.h"
#include <algorithm>
#include <cstdio>
#include "game/Game.h"
#include "game/Global.h"
#include "game/MatchFrame.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/TrophyDisplayMenu.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/SoundManager.h"

namespace {

// Labels: goals (score), shots (on target), corners, fouls, offsides, possession.
const int kRowText[CStatisticsMenu::ROW_COUNT] = {-1, 187, 188, 189, 190, 192};

}  // namespace

int CStatisticsMenu::PossessionShare(const CTeamManager& tm, int side) {
    // The away share is what the home share leaves, so the two add up to 100 whatever the rounding; before
    // any possession is counted both sides show half.
    const int home = std::min(100, std::max(0, CMyAchievement::PossessionPercent(tm.m_Team[0].m_nPossessionTotal,
                                                                                 tm.m_Team[1].m_nPossessionTotal)));
    return side == 0 ? home : 100 - home;
}

CStatisticsMenu::Row CStatisticsMenu::GetRow(const CTeamManager& tm, int row) {
    Row r = {row >= 0 && row < ROW_COUNT ? kRowText[row] : -1, {}};
    for (int side = 0; side < 2; ++side) {
        const CTeam& t = tm.m_Team[side];
        char* v = r.value[side];
        switch (row) {
            case 0: std::snprintf(v, sizeof r.value[0], "%d", t.m_nGoals); break;
            case 1: std::snprintf(v, sizeof r.value[0], "%d (%d)", t.m_nShots, t.m_nDangerousShots); break;
            case 2: std::snprintf(v, sizeof r.value[0], "%d", t.m_nCorners); break;
            case 3: std::snprintf(v, sizeof r.value[0], "%d", t.m_nFouls); break;
            case 4: std::snprintf(v, sizeof r.value[0], "%d", t.m_nOffsideCount); break;
            case 5: std::snprintf(v, sizeof r.value[0], "%d%%", PossessionShare(tm, side)); break;
            default: break;
        }
    }
    return r;
}

void CStatisticsMenu::OnEnter() {
    m_nHeld = -1;
    ReportFullTime();
}

void CStatisticsMenu::ReportFullTime() {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    CTeamManager* tm = ai ? ai->GetTeamManager() : nullptr;
    if (!tm || !game->m_pAchievement || game->m_bShootOutOnly || game->GetCurrenGameState() != CGameState::GS_MATCH)
        return;
    if (!tm->CanEndMatch()) return;
    int user = CMyAchievement::UserSide();
    game->m_pAchievement->EndMatch(tm->m_Team[user].m_nGoals, tm->m_Team[1 - user].m_nGoals);
}

void CStatisticsMenu::Update() {
    Button next = GetNextButton();
    if (TouchedButton(&next, 1, &m_nHeld) == 0) GoBack();
}

void CStatisticsMenu::GoBack() {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    if (!ai || !ai->GetTeamManager() || game->GetCurrenGameState() != CGameState::GS_MATCH) return;
    game->GetSoundManager()->PlaySFX(784, 0);
    CTeamManager* tm = ai->GetTeamManager();
    if (tm->CanEndMatch()) {
        // A new achievement is shown first; the rematch offer follows it.
        if (!CTrophyDisplayMenu::ShowNewAchievements(CMenuFactory::MENU_REMATCH) && m_pFactory)
            m_pFactory->ChangeMenu(CMenuFactory::MENU_REMATCH, 0, 0);
        return;
    }
    // The next period starts at the speed the match had before the break.
    CMatchFrame* frame = game->GetMatchFrame();
    if (!frame || !frame->EndBreak()) return;
    if (CGameState* state = game->GetCurrenState()) state->m_nRunState = CGameState::RS_RUNNING;
}

void CStatisticsMenu::Paint(CGraphics* g) {
    CGame* game = GameApp();
    CAIManager* ai = game ? game->GetAIManager() : nullptr;
    g->BeginDraw2D(320, 480);
    PaintBackground(g, 1630, nullptr);
    CFont* font = game ? game->GetFont(2) : nullptr;
    if (ai && ai->GetTeamManager() && font) {
        const CTeamManager& tm = *ai->GetTeamManager();
        font->SetFontColor(CFont::COLOR_KEEP);
        g->m_nColor = 0xFFFFFFFFu;
        for (int side = 0; side < 2; ++side) {
            const char* name = CDataBase::GetTeamName(static_cast<uint8_t>(tm.m_Team[side].m_nTeamID));
            font->DrawString(g, name ? name : "", side ? 380 : 100, 76, ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
        for (int row = 0; row < ROW_COUNT; ++row) {
            Row r = GetRow(tm, row);
            int y = 100 + 26 * row;
            if (r.label >= 0) font->DrawString(g, r.label, 240, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
            font->DrawString(g, r.value[0], 100, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
            font->DrawString(g, r.value[1], 380, y, ANCHOR_HCENTER | ANCHOR_VCENTER);
        }
    }
    PaintButton(g, GetNextButton(), m_nHeld == 0);
    g->EndDraw2D(false);
}
