// The title's Play, and a whole watched match on the sample content that completes the stadiums and
// the balls: full time judges the match, the trophy state shows both new achievements one after the
// other, and leaving it saves them and offers the rematch.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "MenuTap.h"
#include "QuickMatch.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/MyAchievement.h"
#include "game/ai/AIManager.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/STrophyInfo.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/ai/InputManager.h"
#include "game/ai/TeamManager.h"
#include "game/menu_iphone/MenuFactory.h"
#include "game/menu_iphone/StatisticsMenu.h"
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include "host/Host.h"

namespace {

using A = CMyAchievement;

// Reads the achievement bitmap straight from the save file, so the test sees what was written and
// not what the game holds in memory. A file that is missing or too short gives all ones, which
// matches neither value the test expects.
uint32_t BitmapInFile(const std::string& home) {
    std::ifstream in(home + "/kvbsav", std::ios::binary);
    std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = SaveFileLayout::OFS_ACHIEVEMENTS + A::OFS_BITMAP;
    if (f.size() < at + 4) return 0xFFFFFFFFu;
    // The bytes are stored lowest first, so 06 00 00 00 reads as 6. The top byte is cast before
    // its shift because a value of 0x80 or more would not fit a signed int.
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
        // Runs ahead of the early return below, so a press already under way goes on while the
        // rest of the callback is held back.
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
            // 0x1FFE sets bits 1 to 12 and leaves bit 0 clear, while 0xFFF sets bits 0 to 11. The
            // watched match has to supply what is still missing.
            a->SetValue(A::OFS_STADIUMS, 0x1FFE);
            a->SetValue(A::OFS_BALLS, 0xFFF);
            a->SetTrainingFinished(0, true);
            kvtest::QuickMatch watch;
            watch.userPlays = false;
            kvtest::StartQuickMatch(g, watch);
            // Keeps the setup to one run, even if the main menu is seen again on later frames.
            watching = true;
        } else if (state == CGameState::GS_MATCH) {
            g->GetAIManager()->SetCvCUpdateRatio(8);
            if (!stateRunning && menu == CMenuFactory::MENU_STATISTICS) {
                // The statistics menu is tapped through whenever it stands here, but the file is
                // sampled only once the match can end, and before the tap that leaves the menu.
                if (g->GetAIManager()->GetTeamManager()->CanEndMatch()) fileAtFullTime = BitmapInFile(o.home);
                tap.Tap(CStatisticsMenu::GetNextButton());
            }
        } else if (state == CGameState::GS_TROPHY && menu == CMenuFactory::MENU_TROPHY_DISPLAY && stateRunning &&
                   menus->GetCurrentMenu()->m_nClickCount < 0) {
            // A press runs its click before the next popup: each is counted once, before it.
            shown.push_back(static_cast<CTrophyDisplayMenu*>(menus->GetCurrentMenu())->m_nShown);
            std::vector<uint8_t> still;
            // The picture is only a by-product: a failed read skips it without failing the test.
            // Numbering starts at 1 because the popup has already been added to the list.
            if (host::ReadFrame(still))
                host::WritePng(kvtest::OutDir() + "/trophy_" + std::to_string(shown.size()) + ".png", still, 800, 480);
            tap.Tap(CTrophyDisplayMenu::GetOkButton());
        } else if (state == CGameState::GS_MENU && menu == CMenuFactory::MENU_REMATCH) {
            // Ends the callback's work for good, so the file is read on the first frame of the
            // rematch menu.
            rematchOffered = true;
            fileAfterTrophies = BitmapInFile(o.home);
            EXPECT_FALSE(g->m_pAchievement->IsNewAchievement());
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // Stops here if the rematch never came up, since the file value below would still be its
    // initial 0.
    ASSERT_TRUE(rematchOffered);
    EXPECT_EQ(fileAtFullTime, 0u) << "the new achievements wait for the trophy screen";
    // Comparing whole vectors checks the order too, and a popup counted twice would fail.
    EXPECT_EQ(shown, (std::vector<int>{ACHIEVEMENT_STADIUMS, ACHIEVEMENT_BALLS}));
    // Equality, not a mask test, so any further achievement bit in the file fails.
    EXPECT_EQ(fileAfterTrophies, 1u << ACHIEVEMENT_STADIUMS | 1u << ACHIEVEMENT_BALLS);
}

TEST(TrophyFlow, KickOffAfterTheFriendlyRoadGivesTheUserTheHomeSide) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 700;
    bool walked = false, checked = false;
    int home = -1, away = -1;
    o.onFrame = [&](int) {
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!menus) return;
        if (!walked && g->GetCurrenGameState() == CGameState::GS_MENU &&
            menus->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN) {
            // Has to precede the walk, which runs through the menus within this same callback.
            g->GetTournament()->SetSetting(SaveFileLayout::SETTING_TUTORIAL, 0);
            kvtest::WalkFriendlyRoad(g);
            // The menu counts teams from 1 and the match from 0, so a menu value of 5 is compared
            // as team 4. Both are read after the walk, once the choice has been made.
            home = menus->m_nTeam[0] - 1;
            away = menus->m_nTeam[1] - 1;
            walked = true;
        } else if (!checked && g->GetCurrenGameState() == CGameState::GS_MATCH &&
                   g->GetCurrenState()->m_nRunState == CGameState::RS_RUNNING) {
            CAIManager* ai = g->GetAIManager();
            EXPECT_FALSE(ai->GetDevice()->IsWatchMatch());
            EXPECT_FALSE(ai->GetDevice()->IsComputerOnlyMatch());
            // Input 0 must drive team 0, the side whose ID is compared with the home choice below.
            EXPECT_EQ(ai->m_pInputManager->GetInput(0)->m_nTeam, 0);
            EXPECT_EQ(ai->GetTeamManager()->m_Team[0].m_nTeamID, home);
            EXPECT_EQ(ai->GetTeamManager()->m_Team[1].m_nTeamID, away);
            // With equal teams, the two ID checks could not notice swapped sides.
            EXPECT_NE(home, away);
            checked = true;
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // Without this, a match that never started running would leave the expectations above
    // unexecuted and the test green.
    EXPECT_TRUE(checked);
}

// The cabinet's row of cups: one not won is tinted darker, one won keeps its own colours.
TEST(TrophyFlow, TheCabinetRowDimsTheCupsNotWon) {
    kvtest::RunOptions o;
    o.home = kvtest::FreshHome();
    o.frames = 600;
    // Frame at which the cabinet was last opened, or -1 before the first time.
    int entered = -1;
    int brightest[2] = {-1, -1};  // nothing won, the centre cup won
    o.onFrame = [&](int frame) {
        CGame* g = g_pGameApp;
        CMenuFactory* menus = g ? g->GetMenuFactory() : nullptr;
        if (!menus || g->GetCurrenGameState() != CGameState::GS_MENU) return;
        // -1 before the cabinet opens, 0 until the first brightness is stored, then 1. It is fixed
        // at the start of the frame, so storing a result below does not change it midway.
        const int pass = entered < 0 ? -1 : brightest[0] < 0 ? 0 : 1;
        if (entered < 0 && menus->m_nCurMenu == CMenuFactory::MENU_NEW_MAIN) {
            menus->ChangeMenu(CMenuFactory::MENU_TROPHIES, 0, 0);
            entered = frame;
        } else if (pass >= 0 && brightest[1] < 0 && frame == entered + 40) {
            // The centre cup of the first page, the one the cabinet opens on.
            std::vector<uint8_t> still;
            // A failure returns from the callback only. As the frame number matches just once, the
            // second brightness then stays -1 and the check after the run fails as well.
            ASSERT_TRUE(host::ReadFrame(still));
            int most = 0;
            // Takes the highest red value in a patch of 30 by 25 pixels, so the cup's darker parts
            // do not pull the result down.
            for (int y = 85; y < 110; ++y)
                for (int x = 470; x < 500; ++x) most = std::max<int>(most, kvtest::PixelAt(still, x, y).r);
            brightest[pass] = most;
            if (pass == 0) {
                // The win is recorded before the cabinet is opened again, and the new start frame
                // gives the second picture the same 40 frames of waiting as the first.
                g->GetTournament()->SetTrophy(static_cast<CL_TYPE>(1), STrophyInfo{1, 40, 2, 3});
                menus->ChangeMenu(CMenuFactory::MENU_TROPHIES, 0, 0);
                entered = frame;
            }
        }
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    // The second value is stored only after the first, so this covers both; an unset -1 would
    // otherwise satisfy the upper limit below.
    ASSERT_GE(brightest[1], 0) << "the cabinet was not shown twice";
    EXPECT_GE(brightest[1], 200) << "a won cup keeps its colours";
    // Full red 255 tinted by 0x99 comes out at 153, and the margin of 8 allows 161, still well
    // under the 200 asked of a won cup.
    EXPECT_LE(brightest[0], 0x99 + 8) << "a cup not won is tinted 0xFF999999";
}
