// The title's Play, and a whole watched match on the sample content that completes the stadiums and
// the balls: full time judges the match, the trophy state shows both new achievements one after the
// other, and leaving it saves them and offers the rematch.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "MenuTap.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/NewMainMenu.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/TrophyDisplayMenu.h"
#include "host/Host.h"

namespace {

using A = CMyAchievement;

uint32_t BitmapInFile(const std::string& home) {
    std::ifstream in(home + "/kvbsav", std::ios::binary);
    std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = SaveFileLayout::OFS_ACHIEVEMENTS + A::OFS_BITMAP;
    if (f.size() < at + 4) return 0xFFFFFFFFu;
    return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24;
}

}  // namespace

TEST(TrophyFlow, AMatchThatCompletesTheStadiumsAndBallsShowsBothTrophies) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 3600;
    kvtest::MenuTap tap;
    bool watching = false;
    uint32_t fileAtFullTime = 0, fileAfterTrophies = 0;
    std::vector<int> shown;
    bool rematchOffered = false;
    o.onFrame = [&](int frame) {
        tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!menus || tap.Busy() || rematchOffered) return;
        int state = g->GetCurrenGameState();
        int menu = menus->m_nCurMenu;
        CGameState* s = g->GetCurrenState();
        bool stateRunning = s && s->m_nRunState == CGameState::RS_RUNNING;
        if (!watching && state == CGameState::GS_MENU && menu == CMenuFactory::MENU_NEW_MAIN) {
            // Every stadium and ball but this match's, and a lesson finished.
            A* a = g->m_pAchievement;
            a->SetValue(A::OFS_STADIUMS, 0x1FFE);
            a->SetValue(A::OFS_BALLS, 0xFFF);
            a->SetTrainingFinished(0, true);
            auto* title = static_cast<CNewMainMenu*>(menus->GetCurrentMenu());
            title->m_nTimeType = 4;
            title->m_nStadium = 0;
            tap.Tap(CNewMainMenu::GetButton(CNewMainMenu::BUTTON_WATCH));
            watching = true;
        } else if (state == CGameState::GS_MATCH) {
            g->GetAIManager()->SetCvCUpdateRatio(8);
            if (!stateRunning && menu == CMenuFactory::MENU_STATISTICS) {
                if (g->GetAIManager()->GetTeamManager()->CanEndMatch()) fileAtFullTime = BitmapInFile(o.home);
                tap.Tap(CStatisticsMenu::GetNextButton());
            }
        } else if (state == CGameState::GS_TROPHY && menu == CMenuFactory::MENU_TROPHY_DISPLAY && stateRunning) {
            shown.push_back(static_cast<CTrophyDisplayMenu*>(menus->GetCurrentMenu())->m_nShown);
            std::vector<uint8_t> still;
            if (host::ReadFrame(still))
                host::WritePng(kvtest::OutDir() + "/trophy_" + std::to_string(shown.size()) + ".png", still, 800, 480);
            tap.Tap(CTrophyDisplayMenu::GetOkButton());
        } else if (state == CGameState::GS_MENU && menu == CMenuFactory::MENU_REMATCH) {
            rematchOffered = true;
            fileAfterTrophies = BitmapInFile(o.home);
            EXPECT_FALSE(g->m_pAchievement->IsNewAchievement());
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    ASSERT_TRUE(rematchOffered);
    EXPECT_EQ(fileAtFullTime, 0u) << "the new achievements wait for the trophy screen";
    EXPECT_EQ(shown, (std::vector<int>{ACHIEVEMENT_STADIUMS, ACHIEVEMENT_BALLS}));
    EXPECT_EQ(fileAfterTrophies, 1u << ACHIEVEMENT_STADIUMS | 1u << ACHIEVEMENT_BALLS);
}

TEST(TrophyFlow, PlayOnTheTitleGivesTheUserTheFirstTeam) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 700;
    kvtest::MenuTap tap;
    bool tapped = false, checked = false;
    o.onFrame = [&](int frame) {
        tap.OnFrame(frame);
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!menus || tap.Busy()) return;
        if (!tapped && g->GetCurrenGameState() == CGameState::GS_MENU &&
            menus->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN) {
            auto* title = static_cast<CNewMainMenu*>(menus->GetCurrentMenu());
            title->m_nHome = 7;
            title->m_nAway = 12;
            tap.Tap(CNewMainMenu::GetButton(CNewMainMenu::BUTTON_PLAY));
            tapped = true;
        } else if (!checked && g->GetCurrenGameState() == CGameState::GS_MATCH &&
                   g->GetCurrenState()->m_nRunState == CGameState::RS_RUNNING) {
            CAIManager* ai = g->GetAIManager();
            EXPECT_FALSE(ai->GetDevice()->IsWatchMatch());
            EXPECT_FALSE(ai->GetDevice()->IsComputerOnlyMatch());
            EXPECT_EQ(ai->m_pInputManager->GetInput(0)->m_nTeam, 0);
            EXPECT_EQ(ai->GetTeamManager()->m_Team[0].m_nTeamID, 7);
            EXPECT_EQ(ai->GetTeamManager()->m_Team[1].m_nTeamID, 12);
            checked = true;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_TRUE(checked);
}
