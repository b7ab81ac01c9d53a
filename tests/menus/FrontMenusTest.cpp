// The entrance's menus: the title's two pages, the tip browser and the loading screen, the pause's
// leave question, the confirmation's kinds and answers, the game modes' roads, the saved competition
// with and without a save, the overwrite question after the background.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "HeadlessGame.h"
#include "MenuWorld.h"
#include "SampleContent.h"
#include "StoreMenusFixture.h"
#include "bada/Kavrin.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/LoadingMenu.h"
#include "game/menu_iphone/NewMainMenu.h"
#include "game/menu_iphone/PauseMenu.h"
#include "game/menu_iphone/front/ConfirmMenu.h"
#include "game/menu_iphone/front/GameModeMenu.h"
#include "game/menu_iphone/front/LoadArchiveMenu.h"
#include "game/menu_iphone/front/LoadConfirmMenu.h"
#include "game/menu_iphone/multiplayer/MPMenu.h"
#include "host/Host.h"
#include "system/StringInGame.h"

using kvtest::MenuWorld;
using F = CMenuFactory;

namespace {

// One question of the confirmation: the menu and purpose it is entered with, then the expected
// look and the result of yes and of no. Menus and purposes are given as the factory's plain
// numbers.
struct ConfirmCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    int previous, purpose;
    int kind;
    bool centred;
    int title;
    int yesMenu, yesPurpose;  // yesMenu -1: the menu stays
    // As with yesMenu, -1 means that the confirmation stays open.
    int noMenu;
};

class Confirm : public ::testing::TestWithParam<ConfirmCase> {};

// Plants the previous menu and the purpose before the change, because the confirmation picks its
// kind from these two on entry. Set afterwards, they would come too late.
CConfirmMenu* Enter(MenuWorld& w, int previous, int purpose) {
    LoadAll(w);
    w.factory->m_nCurMenu = static_cast<unsigned char>(previous);
    w.factory->m_nPurpose = static_cast<signed char>(purpose);
    w.factory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
    return static_cast<CConfirmMenu*>(w.factory->GetCurrentMenu());
}

// Yes and no are tried in two separate worlds, since an answer can change the menu, the purpose
// and the exit flag. The braces end the first world before the second is built.
TEST_P(Confirm, KindTitleAndAnswers) {
    const ConfirmCase& c = GetParam();
    {
        MenuWorld w;
        CConfirmMenu* m = Enter(w, c.previous, c.purpose);
        ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_CONFIRM);
        EXPECT_EQ(m->m_nKind, c.kind);
        EXPECT_EQ(m->m_bCentred, c.centred ? 1 : 0);
        EXPECT_EQ(m->m_nTouchPage, c.centred ? 1 : 0);
        // Neither answer is selected on entry, so the test has to choose one before GoNext.
        EXPECT_EQ(m->m_nCurItem, -1);
        EXPECT_EQ(CConfirmMenu::TitleText(m->m_nKind), c.title);
        m->m_nCurItem = CConfirmMenu::ITEM_YES;
        m->GoNext();
        EXPECT_EQ(w.factory->m_nCurMenu, c.yesMenu < 0 ? F::MENU_CONFIRM : c.yesMenu);
        if (c.yesPurpose != -2) {
            EXPECT_EQ(w.factory->m_nPurpose, c.yesPurpose);
        }
        // Quitting raises a global flag and leaves the menu as it is. The flag outlives the world,
        // so it is cleared here; otherwise the check after the no answer would see it.
        EXPECT_EQ(exitGame, c.kind == CConfirmMenu::KIND_QUIT);
        exitGame = false;
    }
    MenuWorld w;
    CConfirmMenu* m = Enter(w, c.previous, c.purpose);
    m->m_nCurItem = CConfirmMenu::ITEM_NO;
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, c.noMenu < 0 ? F::MENU_CONFIRM : c.noMenu);
    EXPECT_FALSE(exitGame);
}

// -2 is used because -1 is itself an expected purpose in the table below.
const int kSame = -2;  // the purpose is not checked

// The previous menu alone does not settle the kind: from menu 19, purpose 0 gives kind 10 and
// purpose -1 gives kind 4, and menu 79 leads to kinds 5, 11 and 13 by purposes 13, 56 and 58. A
// new question therefore needs a pair of its own, and a row here.
INSTANTIATE_TEST_SUITE_P(Kinds, Confirm,
                         ::testing::Values(ConfirmCase{"DeleteReplay", 104, 55, 9, true, 1637, 104, -1, 104},
                                           ConfirmCase{"RateReplay", 104, 54, 0, true, 1637, 122, 15, 104},
                                           ConfirmCase{"SaveCup", 19, 0, 10, true, 1375, 19, kSame, 19},
                                           ConfirmCase{"LeaveMatch", 1, 3, 1, true, -1, 0, kSame, 1},
                                           ConfirmCase{"AfterRematch", 49, 12, 3, true, 1484, 0, -1, 49},
                                           ConfirmCase{"LeaveCompetition", 19, -1, 4, true, 1484, 11, -1, 19},
                                           ConfirmCase{"LeaveClubCareer", 79, 13, 5, true, 1484, 11, -1, 79},
                                           ConfirmCase{"LeaveLegendCareer", 93, 19, 6, true, 1484, 11, -1, 93},
                                           ConfirmCase{"Logout", 57, -1, 7, true, 1757, -1, kSame, 57},
                                           ConfirmCase{"LeaveKVLeague", 35, -1, 8, true, 1484, 11, -1, 35},
                                           ConfirmCase{"ClubDay", 79, 56, 11, true, 1699, 79, kSame, -1},
                                           ConfirmCase{"LegendDay", 93, 57, 12, true, 1407, 93, kSame, -1},
                                           ConfirmCase{"SaveClubCareer", 79, 58, 13, true, 1375, 79, kSame, 79},
                                           ConfirmCase{"SaveLegendCareer", 93, 59, 14, true, 1375, 93, kSame, 93},
                                           ConfirmCase{"Quit", 0, 64, 15, true, 1484, -1, kSame, 0}),
                         [](const ::testing::TestParamInfo<ConfirmCase>& i) { return std::string(i.param.name); });

// The menu object lives on between visits. Entered from a menu that asks no question of its own,
// it changes the layout but not m_nKind, so the old question's kind is still there. The pointer m
// stays valid across the changes for the same reason.
TEST(Confirm, AnotherMenuKeepsTheLastKindWithItsAnswersAtTheBottom) {
    MenuWorld w;
    CConfirmMenu* m = Enter(w, 0, F::PURPOSE_QUIT);
    ASSERT_EQ(m->m_nKind, CConfirmMenu::KIND_QUIT);
    w.factory->m_nPurpose = F::PURPOSE_NONE;
    w.factory->ChangeMenu(F::MENU_ABOUT, 0, 0);
    w.factory->ChangeMenu(F::MENU_CONFIRM, 0, 0);
    EXPECT_EQ(m->m_nKind, CConfirmMenu::KIND_QUIT);
    EXPECT_EQ(m->m_bCentred, 0);
    EXPECT_EQ(m->m_nTouchPage, 0);
    // An answer outside yes and no only cancels the press.
    m->m_nCurItem = 5;
    m->m_nPressed = CMenu::PRESSED_NEXT;
    m->GoNext();
    // The press is taken back, so the menu is ready for another one, and no menu change follows.
    EXPECT_EQ(m->m_nPressed, CMenu::PRESSED_NONE);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_CONFIRM);
}

// The question is opened from the game modes, yet its no leads to the main menu and not back to
// them. The second AskToQuit finds the question already open and answers it instead of asking
// again.
TEST(Confirm, TheEndKeyAsksToQuitAndASecondPressAnswersNo) {
    MenuWorld w;
    LoadAll(w);
    w.factory->m_nCurMenu = F::MENU_GAME_MODE;
    w.game.AskToQuit();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_CONFIRM);
    EXPECT_EQ(static_cast<CConfirmMenu*>(w.factory->GetCurrentMenu())->m_nKind, CConfirmMenu::KIND_QUIT);
    w.game.AskToQuit();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
    EXPECT_FALSE(exitGame);
}

// Runs one press per case in a world of its own, so a page or purpose left by one item cannot help
// the next. The same item number can mean different things on the two pages: 0 opens the team
// selection on the first and the about page on the second.
TEST(Title, EachItemOfEachPageGoesWhereItSays) {
    struct Case {
        int page, item;
        int menu, purpose, pageAfter;  // purpose kSame: not checked
        bool silentNext;               // the next press makes no sound of its own
    };
    // Hides the constant of the same name above, with the same value and meaning.
    const int kSame = -2;
    const Case cases[] = {
        {0, 0, F::MENU_TEAM_SELECTION, kSame, 0, false},
        {0, 1, F::MENU_GAME_MODE, kSame, 0, false},
        {0, 2, F::MENU_EDITOR, F::PURPOSE_EDITOR, 0, false},
        {0, 3, F::MENU_CONFIRM, F::PURPOSE_QUIT, 0, false},
        {0, 4, F::MENU_NEW_MAIN, kSame, 1, true},
        {0, 5, F::MENU_OPTIONS, kSame, 0, false},
        {0, 8, F::MENU_IGP, kSame, 0, false},
        {1, 0, F::MENU_ABOUT, kSame, 1, false},
        {1, 1, F::MENU_LOADING, kSame, 1, false},
        {1, CNewMainMenu::ITEM_MULTIPLAYER, F::MENU_MP, kSame, 1, false},
        {1, 4, F::MENU_NEW_MAIN, kSame, 1, false},
        {1, 5, F::MENU_NEW_MAIN, kSame, 0, false},
        {1, 8, F::MENU_IGP, kSame, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " item " << c.item);
        MenuWorld w;
        LoadAll(w);
        w.factory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
        auto* m = static_cast<CNewMainMenu*>(w.factory->GetCurrentMenu());
        EXPECT_EQ(w.factory->m_nPurpose, F::PURPOSE_NONE);
        EXPECT_EQ(m->m_nItemCount, CNewMainMenu::ITEMS);
        // A value that is not 0, so the check below can tell that the two items leading to a match
        // really reset it.
        w.game.m_nMatchType = 5;
        m->m_nPage = c.page;
        m->m_nCurItem = c.item;
        // Raised before the press to see who clears it: the item that turns to the second page
        // leaves it set, while the other cases end with it at 0.
        noSoundEffect = 1;
        m->GoNext();
        EXPECT_EQ(w.factory->m_nCurMenu, c.menu);
        if (c.purpose != kSame) {
            EXPECT_EQ(w.factory->m_nPurpose, c.purpose);
        }
        if (c.menu == F::MENU_TEAM_SELECTION || c.menu == F::MENU_GAME_MODE) {
            EXPECT_EQ(w.game.m_nMatchType, 0);
        }
        EXPECT_EQ(m->m_nPage, c.pageAfter);
        EXPECT_EQ(noSoundEffect != 0, c.silentNext);
        if (c.menu == F::MENU_CONFIRM) {
            EXPECT_EQ(static_cast<CConfirmMenu*>(w.factory->GetCurrentMenu())->m_nKind, CConfirmMenu::KIND_QUIT);
        }
    }
    // The flag is global, so it is put back for the tests that follow.
    noSoundEffect = 0;
}

// There are two pages, and m_nPage belongs to the menu object, which is kept while another menu is
// open. That is why the about page can return to page 1 without being told, with the touch page in
// step.
TEST(Title, PagesFlipBothWaysAndSurviveAVisitElsewhere) {
    MenuWorld w;
    LoadAll(w);
    w.factory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
    auto* m = static_cast<CNewMainMenu*>(w.factory->GetCurrentMenu());
    m->OnItemPageDown();
    EXPECT_EQ(m->m_nPage, 1);
    m->OnItemPageUp();
    EXPECT_EQ(m->m_nPage, 0);
    // The title is the root: back has nowhere to go and the menu stays.
    m->GoBack();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
    // The about page leads back to the page it was opened from.
    m->OnItemPageDown();
    m->m_nCurItem = 0;
    m->GoNext();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_ABOUT);
    w.factory->GetCurrentMenu()->GoNext();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
    EXPECT_EQ(m->m_nPage, 1);
    EXPECT_EQ(m->m_nTouchPage, 1);
    // The title's word is the language's own frame.
    const int frames[6] = {12, 18, 21, 19, 20, 22};
    for (int language = 0; language < 6; ++language) EXPECT_EQ(CNewMainMenu::TitleFrame(language), frames[language]);
}

TEST(Multiplayer, TheRootOffersTheServiceAndLocalPlayAndBackLeadsHome) {
    MenuWorld w;
    LoadAll(w);
    // Creates a session on purpose, as the one left behind that entering the menu must end.
    w.game.InitializeMultiPlayerManager();
    w.factory->ChangeMenu(F::MENU_MP, 0, 0);
    auto* m = static_cast<CMPMenu*>(w.factory->GetCurrentMenu());
    // Entering ends any session that was left behind; this host has no Bluetooth, so no third row.
    EXPECT_EQ(w.game.m_pMultiPlayerManager, nullptr);
    EXPECT_EQ(m->m_nLevel, CMPMenu::LEVEL_MAIN);
    EXPECT_EQ(m->m_nItemCount, 2);
    EXPECT_EQ(m->m_nItemTextIds[0], 1308);
    EXPECT_EQ(m->m_nItemTextIds[1], 1309);
    // Choosing the row that is not offered must change nothing, so the level stays the main one.
    m->m_nCurItem = CMPMenu::ITEM_BLUETOOTH;
    m->GoNext();
    EXPECT_EQ(m->m_nLevel, CMPMenu::LEVEL_MAIN);
    // Local play starts a session and lists the hosts.
    m->m_nCurItem = CMPMenu::ITEM_LOCAL;
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP_GROUP_LIST);
    EXPECT_NE(w.game.m_pMultiPlayerManager, nullptr);
    // Entering the root again from the list of hosts, then going back, leaves the multiplayer
    // menus for the title.
    w.factory->ChangeMenu(F::MENU_MP, 0, 0);
    m->GoBack();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
}

// Levels are kept inside one menu. The purpose is set before the change, since entry reads it to
// choose the level, and back from the Bluetooth level changes m_nLevel while the factory's menu
// stays the same.
TEST(Multiplayer, TheBluetoothPurposeOpensItsLevelAndBackClimbsOneLevel) {
    MenuWorld w;
    LoadAll(w);
    w.factory->m_nPurpose = CMPMenu::kPurposeBluetooth;
    w.factory->ChangeMenu(F::MENU_MP, 0, 0);
    auto* m = static_cast<CMPMenu*>(w.factory->GetCurrentMenu());
    EXPECT_EQ(m->m_nLevel, CMPMenu::LEVEL_BLUETOOTH);
    EXPECT_EQ(m->m_nTouchPage, CMPMenu::LEVEL_BLUETOOTH);
    EXPECT_EQ(m->m_nItemTextIds[0], 242);
    EXPECT_EQ(m->m_nItemTextIds[1], 1301);
    m->GoBack();
    EXPECT_EQ(m->m_nLevel, CMPMenu::LEVEL_MAIN);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_MP);
}

// The loading screen serves two uses and tells them apart by the menu it was entered from. From
// the title it is a browser with both buttons and a cursor over the maps.
TEST(Loading, FromTheTitleItBrowsesTheTenMapsAndWraps) {
    MenuWorld w;
    LoadAll(w);
    w.factory->ChangeMenu(F::MENU_NEW_MAIN, 0, 0);
    w.factory->ChangeMenu(F::MENU_LOADING, 0, 0);
    auto* m = static_cast<CLoadingMenu*>(w.factory->GetCurrentMenu());
    ASSERT_TRUE(m->IsBrowser());
    EXPECT_TRUE(m->m_bShowBack && m->m_bShowNext);
    EXPECT_EQ(m->m_nCurItem, 0);
    // Counts one past the last index to cover the wrap: with ten maps the tenth press gives 10 %
    // 10 = 0.
    for (int i = 1; i <= CLoadingMenu::MAPS; ++i) {
        m->GoNext();
        EXPECT_EQ(m->m_nCurItem, i % CLoadingMenu::MAPS);
    }
    // The tip's text is checked by its range, not by an exact value.
    EXPECT_GE(m->m_nTipText, CLoadingMenu::FIRST_TIP);
    EXPECT_LE(m->m_nTipText, CLoadingMenu::LAST_TIP);
    m->GoBack();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_NEW_MAIN);
}

// Entered from the start menu, the same screen belongs to the loading of a match. A tap, next and
// back must all leave it alone, because leaving it then would break off the way into the match.
TEST(Loading, ForAMatchItShowsNoButtonsAndTakesNoTouch) {
    MenuWorld w;
    LoadAll(w);
    w.factory->ChangeMenu(F::MENU_START_MATCH, 0, 0);
    w.factory->ChangeMenu(F::MENU_LOADING, 0, 0);
    auto* m = static_cast<CLoadingMenu*>(w.factory->GetCurrentMenu());
    EXPECT_FALSE(m->IsBrowser());
    EXPECT_FALSE(m->m_bShowBack || m->m_bShowNext);
    w.Tap(m, 440, 280);  // where the browser's next would be
    EXPECT_EQ(m->m_nCurItem, 0);
    m->GoNext();
    m->GoBack();
    EXPECT_EQ(m->m_nCurItem, 0);
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_LOADING);
    // Every map names its controls with texts the game has; map 3 is the picture alone.
    for (int map = 0; map < CLoadingMenu::MAPS; ++map) {
        // The list of labels ends at a negative id or after eight entries. The bound is tested
        // before the entry is read, so a full list is not read past its end.
        const int* labels = CLoadingMenu::MapLabels(map);
        int n = 0;
        while (n < 8 && labels[n] >= 0) ++n;
        EXPECT_EQ(n == 0, map == 3) << map;
    }
}

// LeaveMatch raises the quit flag before the question is answered. A no must therefore undo it,
// which happens as the pause is entered again; without that the player would return to a drill
// already marked as left.
TEST(Pause, LeaveAsksFirstAndNoComesBackToThePause) {
    MenuWorld w;
    LoadAll(w);
    w.factory->ChangeMenu(F::MENU_PAUSE, 0, 0);
    auto* pause = static_cast<CPauseMenu*>(w.factory->GetCurrentMenu());
    pause->LeaveMatch();
    ASSERT_EQ(w.factory->m_nCurMenu, F::MENU_CONFIRM);
    auto* question = static_cast<CConfirmMenu*>(w.factory->GetCurrentMenu());
    EXPECT_EQ(question->m_nKind, CConfirmMenu::KIND_LEAVE_MATCH);
    EXPECT_EQ(w.factory->m_bQuitTraining, 1) << "a drill is left too, not only its lesson";
    question->m_nCurItem = CConfirmMenu::ITEM_NO;
    question->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_PAUSE);
    EXPECT_EQ(w.factory->m_bQuitTraining, 0) << "the pause clears the leave flags on entry";
}

// Some items share a menu and differ by purpose alone: items 0 and 4 both open menu 13, with
// purposes 13 and 19, and items 2 and 5 both open menu 12, with 1 and 0. The menu opened has to
// read the purpose to know the mode.
TEST(GameModes, EachItemSetsItsPurposeAndOpensItsMenu) {
    struct Case {
        int item, purpose, menu;
    };
    const Case cases[] = {{0, 13, 13}, {1, 10, 42}, {2, 1, 12},  {3, 6, 16},  {4, 19, 13},
                          {5, 0, 12},  {6, 2, 4},   {7, 77, 24}, {8, 77, 104}};
    for (const Case& c : cases) {
        MenuWorld w;
        LoadAll(w);
        w.factory->ChangeMenu(F::MENU_GAME_MODE, 0, 0);
        // Set after the menu is entered, so the entry cannot overwrite it. Items 7 and 8 must hand
        // it on untouched.
        w.factory->m_nPurpose = 77;  // kept by the items that leave it unchanged
        auto* m = static_cast<CGameModeMenu*>(w.factory->GetCurrentMenu());
        EXPECT_EQ(m->m_nCurItem, -1);
        EXPECT_EQ(m->m_nItemCount, CGameModeMenu::ITEMS);
        m->m_nCurItem = c.item;
        m->GoNext();
        EXPECT_EQ(w.factory->m_nCurMenu, c.menu) << c.item;
        EXPECT_EQ(w.factory->m_nPurpose, c.purpose) << c.item;
    }
}

// The saved competition with the sample database and a home of its own.
class SavedCompetition : public kvtest::StoreMenusTest {
protected:
    // Enters the master league before opening the menu, because the menu looks for a save of the
    // competition in progress. It may be called again within a test to come back to a newly
    // entered menu.
    CLoadArchiveMenu* Enter() {
        m_pStore->EnterTournament(CL_MASTER_LEAGUE);
        w->factory->ChangeMenu(F::MENU_LOAD_ARCHIVE, 0, 0);
        return static_cast<CLoadArchiveMenu*>(w->factory->GetCurrentMenu());
    }
};

// Load without a save keeps the menu and swaps its rows for a box. While the box is up, m_nCurItem
// 0 closes it instead of acting as a row, so the rows' own meaning returns only after that press.
TEST_F(SavedCompetition, WithoutASaveLoadShowsTheBoxAndNewStartsAtOnce) {
    CLoadArchiveMenu* m = Enter();
    EXPECT_EQ(m->m_bHasSaved, 0);
    m->m_nCurItem = CLoadArchiveMenu::ITEM_LOAD;
    m->GoNext();
    EXPECT_EQ(m->m_bNoDataShown, 1);
    EXPECT_EQ(m->m_nTouchPage, CLoadArchiveMenu::PAGE_NO_DATA);
    m->m_nCurItem = 0;
    m->GoNext();  // any answer closes the box
    EXPECT_EQ(m->m_bNoDataShown, 0);
    EXPECT_EQ(m->m_nTouchPage, CLoadArchiveMenu::PAGE_ROWS);
    m->m_nCurItem = CLoadArchiveMenu::ITEM_NEW;
    m->GoNext();
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_CUP_LEAGUE_SETTINGS);
}

// With a save, new no longer starts at once but goes to the overwrite question, and load first
// shows whose save it is before it goes on to the league.
TEST_F(SavedCompetition, WithASaveNewAsksAndLoadShowsTheClubAndTheWeek) {
    m_pStore->EnterTournament(CL_MASTER_LEAGUE);
    ASSERT_TRUE(m_pStore->NewTournament());
    m_pStore->InitTournament(150);
    ASSERT_TRUE(m_pStore->SaveTournament());
    // Leaves the competition after saving, so that what the menu shows next comes from the save
    // and not from the one just played.
    m_pStore->ExitTournament();
    CLoadArchiveMenu* m = Enter();
    ASSERT_EQ(m->m_bHasSaved, 1);
    m->m_nCurItem = CLoadArchiveMenu::ITEM_NEW;
    m->GoNext();
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_LOAD_CONFIRM);
    m = Enter();
    m->m_nCurItem = CLoadArchiveMenu::ITEM_LOAD;
    m->GoNext();
    EXPECT_EQ(m->m_bInfoShown, 1);
    EXPECT_EQ(m->m_bShowBack, 0);
    EXPECT_EQ(m->m_nTouchPage, CLoadArchiveMenu::PAGE_INFO);
    EXPECT_EQ(m->m_nSavedTeam, 150);
    EXPECT_EQ(m->m_nSavedType, CL_MASTER_LEAGUE);
    // ProgressLine fills the caller's buffer and is told its size. Just the season at the front,
    // nine characters, is compared; the rest of the line is free to change.
    char line[96];
    m->ProgressLine(line, sizeof line);
    EXPECT_EQ(std::string(line).substr(0, 9), "2009-2010") << line;
    // On the info page the same item number goes on with the saved competition. It no longer means
    // a new one, because the page decides how the number is read.
    m->m_nCurItem = CLoadArchiveMenu::ITEM_NEW;
    m->GoNext();
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_MASTER_LEAGUE);
}

TEST(LoadConfirm, BackFromTheBackgroundSelectsNo) {
    MenuWorld w;
    LoadAll(w);
    w.factory->ChangeMenu(F::MENU_LOAD_CONFIRM, 0, 0);
    CMenu* m = w.factory->GetCurrentMenu();
    EXPECT_EQ(m->m_nCurItem, -1);
    // Stands for a return from the background. The next Update selects no and clears the flag, so
    // it acts once and later frames leave the player's cursor alone; the press that follows keeps
    // the save and returns to the archive menu.
    w.factory->m_bResumed = 1;
    m->Update();
    EXPECT_EQ(m->m_nCurItem, CLoadConfirmMenu::ITEM_NO);
    EXPECT_EQ(w.factory->m_bResumed, 0);
    m->GoNext();
    EXPECT_EQ(w.factory->m_nCurMenu, F::MENU_LOAD_ARCHIVE);
}

}  // namespace
