// The single-player career's hub over a real career: its rows and panels, the national-team rows of a
// hero not called up, the play-on road, the zones of successive visits and the hero's name entry.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "HeroCareerFixture.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/cup/MLCheatMenu.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;
using H = CBecomeLegendMenu;

// The hub with its sounds kept.
class HeardHub : public CBecomeLegendMenu {
public:
    explicit HeardHub(CMenuFactory* f) : CBecomeLegendMenu(f) {}
    // The id is recorded and the base is not called, so an empty list after a press means the row
    // made no sound.
    void PlaySfx(int id) override { sounds.push_back(id); }
    std::vector<int> sounds;
};

class HeroHub : public kvtest::HeroCareerTest {
protected:
    // Takes the same road for a hub row and for a panel's row: the index goes into the hub's
    // current item and GoNext() decides by whether a panel is open. A test must therefore know
    // which of the two it is pressing.
    void Press(int row) {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        hub->m_nCurItem = row;
        hub->GoNext();
    }
    // The back row's index equals the panel's item count, one past the last item. A panel must be
    // open, since m_pMiniMenu is dereferenced.
    void BackRow() { Press(hub->m_pMiniMenu->GetMenuItemCount()); }
    // Puts a sound-keeping hub in the menu's place and points hub at it, so that Press() and
    // BackRow() act on it from then on. OnEnter() is called by hand here, and again by tests that
    // need a re-entry.
    HeardHub* Heard() {
        HeardHub* heard = w->Place(F::MENU_BECOME_LEGEND, new HeardHub(w->factory));
        heard->OnEnter();
        hub = heard;
        return heard;
    }
};

TEST_F(HeroHub, EntryFillsTheRowsTheSeasonAndTheRank) {
    EXPECT_EQ(hub->m_nItemCount, 8);
    EXPECT_EQ(std::vector<int>(hub->m_nItemTextIds, hub->m_nItemTextIds + 8),
              std::vector<int>({1864, 1200, 119, 1329, 77, 125, 1376, 99}));
    EXPECT_FALSE(hub->m_bShowNext || hub->m_bShowBack);
    EXPECT_EQ(hub->m_Season, "2009-2010");
    EXPECT_EQ(hub->m_nRanking, career->GetRankingRound(club));
    // The fixture's hero has not been called up, so entry picks the national text as the one to
    // dim.
    EXPECT_EQ(hub->m_nDisabledTextId, H::TEXT_NATIONAL);
    EXPECT_EQ(hub->m_nZoneScroll, CComposeMainMenu::ZONE_START);
}

// Each panel's rows and where its live rows lead (menu, purpose), nested panels included.
TEST_F(HeroHub, EveryPanelRowLeadsToItsScreen) {
    // The call-up comes before the entry because OnEnter() is where the hub settles which text is
    // disabled.
    career->GetHero().JoinNationalTeam();
    EnterHub();
    struct Case {
        // For example {ROW_PLAYER, 2, 1} opens the player's panel, then the records panel in its
        // third row, and there presses the second row, which leads to the national records.
        std::vector<int> path;  // hub row, then panel rows
        int menu, purpose;
    } cases[] = {
        {{H::ROW_PLAYER, 0}, H::HERO_CARD, H::PURPOSE_CARD},
        {{H::ROW_PLAYER, 1}, H::CLUB_HISTORY, -9},
        {{H::ROW_PLAYER, 2, 0}, H::HERO_RECORDS, H::PURPOSE_CLUB_RECORDS},
        {{H::ROW_PLAYER, 2, 1}, H::HERO_RECORDS, H::PURPOSE_NATIONAL_RECORDS},
        {{H::ROW_PLAYER, 3}, H::TROPHIES, -9},
        {{H::ROW_PLAYER, 4}, H::GROWTH, -9},
        {{H::ROW_TEAMS, 0, 0}, H::SEASON_RECORDS, H::PURPOSE_CLUB},
        {{H::ROW_TEAMS, 1, 1}, H::RECORDS, H::PURPOSE_NATIONAL},
        {{H::ROW_COMPETITIONS, 0, 0}, H::STANDINGS, H::PURPOSE_LEAGUE},
        {{H::ROW_COMPETITIONS, 1, 0}, H::TREE, H::PURPOSE_LEAGUE_CUP},
        {{H::ROW_COMPETITIONS, 2, 1}, H::TOP_PLAYERS, H::PURPOSE_CHAMPIONS_CUP},
        {{H::ROW_COMPETITIONS, 3, 1}, H::TOP_PLAYERS, H::PURPOSE_WORLD_CUP},
        {{H::ROW_CALENDAR}, H::CALENDAR, -9},
        {{H::ROW_SETTINGS}, H::SETTINGS, -9},
        {{H::ROW_SAVE}, F::MENU_CONFIRM, F::PURPOSE_SAVE_LEGEND},
        {{H::ROW_QUIT}, F::MENU_CONFIRM, F::PURPOSE_LEGEND_CAREER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.path));
        EnterHub();
        // With a panel still open, the first row of the path would be taken as a panel row instead
        // of a hub row.
        hub->SetMiniMenu(nullptr);
        // A marker that no row sets: a case expecting -9 checks that its row changes the menu and
        // leaves the purpose alone.
        w->factory->m_nPurpose = -9;
        for (int row : c.path) Press(row);
        EXPECT_EQ(Menu(), c.menu);
        EXPECT_EQ(Purpose(), c.purpose);
    }
}

TEST_F(HeroHub, TheRankingPanelNamesItsCompetitionAndAsksTheCupsForATree) {
    career->GetHero().JoinNationalTeam();
    EnterHub();
    const int firstRow[4] = {1877, 1880, 1882, 1882};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EnterHub();
        hub->SetMiniMenu(nullptr);
        Press(H::ROW_COMPETITIONS);
        Press(row);
        ASSERT_TRUE(hub->m_pMiniMenu->InSubMenu());
        EXPECT_EQ(hub->m_pMiniMenu->StrIds(), std::vector<int>({firstRow[row], 1339}));
        Press(0);
        // Row 0, the league, expects standings and row 1, the league cup, a tree. Rows 2 and 3
        // depend on the stage their cup has reached, so the ruler is asked.
        int tree = row == 1;
        if (row == 2) tree = career->GetTypeRuler(CCalendar::CHAMPIONS_CUP)->IsElimination();
        if (row == 3) tree = career->GetTypeRuler(CCalendar::CUP)->IsElimination();
        EXPECT_EQ(Menu(), tree ? static_cast<int>(H::TREE) : static_cast<int>(H::STANDINGS));
    }
}

TEST_F(HeroHub, NationalRowsOfAHeroNotCalledUpAreDimSilentAndInert) {
    ASSERT_FALSE(career->GetHero().m_bNationalMember);
    HeardHub* heard = Heard();
    struct Case {
        int hubRow, panelRow;
    } cases[] = {{H::ROW_TEAMS, 1}, {H::ROW_COMPETITIONS, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hubRow);
        Press(c.hubRow);
        EXPECT_EQ(hub->m_nDisabledItem, c.panelRow);
        // Opening the panel may sound, so the list is emptied to leave only what the dim row does.
        heard->sounds.clear();
        w->factory->m_nPurpose = -9;
        Press(c.panelRow);
        EXPECT_TRUE(heard->sounds.empty());
        EXPECT_FALSE(hub->m_pMiniMenu->InSubMenu());
        EXPECT_EQ(Menu(), F::MENU_BECOME_LEGEND);
        EXPECT_EQ(Purpose(), -9);
        BackRow();
        EXPECT_EQ(hub->m_pMiniMenu, nullptr);
        EXPECT_EQ(hub->m_nDisabledItem, CComposeMainMenu::NO_DISABLED_ITEM);
    }
    // The records panel inside the player's.
    Press(H::ROW_PLAYER);
    Press(2);
    ASSERT_TRUE(hub->m_pMiniMenu->InSubMenu());
    // The disabled item is an index within the open panel: the national row is 1 here and in the
    // team panel, but 3 among the competitions.
    EXPECT_EQ(hub->m_nDisabledItem, 1);
    heard->sounds.clear();
    Press(1);
    EXPECT_TRUE(heard->sounds.empty());
    EXPECT_EQ(Menu(), F::MENU_BECOME_LEGEND);
    BackRow();
    // Index 1 means another row elsewhere, such as the club history in the player's panel, so a
    // value left over would dim the wrong one.
    EXPECT_EQ(hub->m_nDisabledItem, CComposeMainMenu::NO_DISABLED_ITEM);
    // Called up, the rows sound and act.
    career->GetHero().JoinNationalTeam();
    // Closes whatever panel is still open, so that the next press lands on the hub's team row.
    hub->SetMiniMenu(nullptr);
    heard->OnEnter();
    EXPECT_EQ(hub->m_nDisabledTextId, CComposeMainMenu::NO_DISABLED_TEXT);
    Press(H::ROW_TEAMS);
    heard->sounds.clear();
    Press(1);
    EXPECT_EQ(heard->sounds, std::vector<int>({CComposeMainMenu::SFX_ROW}));
    EXPECT_TRUE(hub->m_pMiniMenu->InSubMenu());
    // The purpose is already set when the nested panel opens, before any of its rows is pressed.
    EXPECT_EQ(Purpose(), H::PURPOSE_NATIONAL);
}

// The growth screen's call-up returns to the hub with the player's panel open: the team panel opened
// after it has a live national-team row.
TEST_F(HeroHub, ACallUpWhileThePlayersPanelIsOpenLivensTheNationalRows) {
    HeardHub* heard = Heard();
    Press(H::ROW_PLAYER);
    ASSERT_NE(hub->m_pMiniMenu, nullptr);
    career->GetHero().JoinNationalTeam();
    // Unlike the test above, the panel stays open over this entry; the back row pressed next
    // relies on that.
    heard->OnEnter();
    EXPECT_EQ(hub->m_nDisabledTextId, CComposeMainMenu::NO_DISABLED_TEXT);
    BackRow();
    Press(H::ROW_TEAMS);
    EXPECT_EQ(hub->m_nDisabledItem, CComposeMainMenu::NO_DISABLED_ITEM);
    heard->sounds.clear();
    Press(1);
    EXPECT_EQ(heard->sounds, std::vector<int>({CComposeMainMenu::SFX_ROW}));
    EXPECT_TRUE(hub->m_pMiniMenu->InSubMenu());
}

TEST_F(HeroHub, PlayOnGoesToTheKitsOnTheHerosDaysAndThroughTheConfirmationOnOthers) {
    bool sawOther = false, sawMine = false;
    // Stops as soon as both kinds of day have been met, and after 40 visits at the latest.
    for (int day = 0; day < 40 && !(sawOther && sawMine); ++day) {
        EnterHub();
        Press(H::ROW_NEXT_DAY);
        if (Menu() == F::MENU_CONFIRM) {
            EXPECT_EQ(Purpose(), F::PURPOSE_LEGEND_DAY);
            EXPECT_FALSE(career->HasMatch() && career->HasMyMatch());
            sawOther = true;
        } else {
            ASSERT_EQ(Menu(), H::KITS);
            EXPECT_TRUE(career->HasMyMatch());
            const int home = w->factory->m_TeamValues[0].nTeamID, away = w->factory->m_TeamValues[1].nTeamID;
            const int national = career->GetMyNationalTeamId();
            // The hero's day may be his club's or his national team's, at home or away.
            EXPECT_TRUE(home == club || away == club || home == national || away == national);
            sawMine = true;
            kvtest::ScriptedRandom random;
            random.AllowMore();
            // Settles the hero's match, as the loop may have to go on to find a day of the other
            // kind.
            CMLCheatMenu::MakeMyTeamWin(career);
        }
    }
    // Without these two checks a run that met only one kind of day would pass with the other
    // branch untested.
    EXPECT_TRUE(sawOther);
    EXPECT_TRUE(sawMine);
}

TEST_F(HeroHub, TheSeasonsEndOpensTheTrophiesOrTheSummary) {
    kvtest::ScriptedRandom random;
    random.AllowMore();
    CMLCheatMenu::PlayDays(
        career, [] { return false; }, [] { return true; });
    ASSERT_TRUE(career->IsSeasonOver());
    Press(H::ROW_NEXT_DAY);
    EXPECT_EQ(Menu(),
              career->GetResultInfos().empty() ? static_cast<int>(H::SUMMARY) : static_cast<int>(H::SEASON_TROPHIES));
    // The same end with nothing won goes to the summary.
    EnterHub();
    CMLCheatMenu::PlayDays(
        career, [] { return false; }, [] { return false; });
    // The summary is expected only if this run left no results to show.
    if (career->GetResultInfos().empty()) {
        Press(H::ROW_NEXT_DAY);
        EXPECT_EQ(Menu(), H::SUMMARY);
    }
}

TEST_F(HeroHub, SixVisitsShowTheSixZonesInTurn) {
    std::vector<int> pages;
    // Seven visits for six zones: the last one shows the page wrapping from 5 to 0.
    for (int visit = 0; visit < 7; ++visit) {
        // Read before leaving, so the first page is that of the fixture's own entry.
        pages.push_back(hub->m_nZonePage);
        Enter<CMenu>(H::CALENDAR);
        EnterHub();
    }
    EXPECT_EQ(pages, std::vector<int>({0, 1, 2, 3, 4, 5, 0}));
}

TEST_F(HeroHub, BackLeavesTheCareerAndItsNameEntry) {
    EXPECT_STREQ(StringInGame::GetHeroName(), "Rui Sa");
    const char* inCareer = career->GetHero().GetName();
    // Compares the pointers, not the text: the same name must lie at another address, so that the
    // entry does not depend on the career's memory.
    EXPECT_NE(StringInGame::GetHeroName(), inCareer) << "the table keeps a copy";
    hub->GoBack();
    EXPECT_EQ(Menu(), H::GAME_MODES);
    EXPECT_EQ(CTournament::GetBecomeLegend(), nullptr);
    EXPECT_STREQ(StringInGame::GetHeroName(), "");
    // Another competition started later finds it empty too.
    StringInGame::SetHeroName("Somebody");
    m_pStore->EnterTournament(CL_MASTER_LEAGUE);
    // The name set by hand above stands for one left behind; entering and starting the other
    // competition has to clear it.
    ASSERT_TRUE(m_pStore->NewTournament());
    EXPECT_STREQ(StringInGame::GetHeroName(), "");
}

TEST(HeroNameEntry, KeepsSixteenCharactersAndEmptiesOnNull) {
    // 21 letters go in, A to U, and the sixteenth, P, is the last one kept.
    StringInGame::SetHeroName("ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_STREQ(StringInGame::GetHeroName(), "ABCDEFGHIJKLMNOP");
    // A name is still stored at this point, so null has to replace it with an empty string rather
    // than be ignored.
    StringInGame::SetHeroName(nullptr);
    EXPECT_STREQ(StringInGame::GetHeroName(), "");
}

}  // namespace
