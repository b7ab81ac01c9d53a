// The single-player career's transfer window, club history and the hero's own records over a real
// career: declining and looking for a club, the outcome, the history's sums and list, and the records'
// club and national seasons.
#include <gtest/gtest.h>
#include <vector>
#include "HeroCareerFixture.h"
#include "game/ai/CupAndLeague/BaLHeroStatistic.h"
#include "game/menu_iphone/hero/HeroRecords.h"
#include "game/menu_iphone/hero/HeroTransfer.h"
#include "game/menu_iphone/hero/HeroTransferOffer.h"
#include "game/menu_iphone/hero/HeroTransferSquad.h"

namespace {

using Stat = BaLHeroStatistic;
using Info = CBaLTransferInfoMenu;
using Records = CBaLIndividualStatisticMenu;

class HeroTransfer : public kvtest::HeroCareerTest {
protected:
    // The scripted random is set up before InitNextYear and lives to the end of the method, so the
    // whole change of season runs under it. AllowMore is called first because the test scripts no
    // values of its own.
    void NextYear() {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        career->InitNextYear();
    }
};

// Entry 1 of the popup declines. GoNext then does two things at once: it moves the career on by a
// season and opens the career's main menu, while the team id stays the one he had.
TEST_F(HeroTransfer, DecliningTheOfferStartsTheNextSeasonWithoutAMove) {
    auto* offer = Enter<CBaLTransferPopupMenu>(95);
    // Neither arrow is offered on entry, so the popup is left by choosing one of its entries.
    EXPECT_FALSE(offer->m_bShowNext || offer->m_bShowBack);
    // The season is read before GoNext, because GoNext itself advances it.
    const int season = career->GetSeason();
    {
        // The scripted random is confined to this block, so it covers just the step that starts
        // the next season and is gone when the results are checked.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        offer->m_nCurItem = 1;
        offer->GoNext();
    }
    EXPECT_EQ(Menu(), CMenuFactory::MENU_BECOME_LEGEND);
    EXPECT_EQ(career->GetSeason(), season + 1);
    EXPECT_EQ(career->GetMyTeamId(), club);
}

// Entry 0 accepts the idea of a move. The club picker is a shared menu, so the popup must also
// leave PURPOSE_TRANSFER behind to tell it what the choice is for.
TEST_F(HeroTransfer, LookingForAClubOpensThePickerForTheTransfer) {
    auto* offer = Enter<CBaLTransferPopupMenu>(95);
    offer->m_nCurItem = 0;
    offer->GoNext();
    EXPECT_EQ(Menu(), CMenuFactory::MENU_CUP_TEAM_SELECTION);
    EXPECT_EQ(Purpose(), CBaLTransferPopupMenu::PURPOSE_TRANSFER);
}

TEST_F(HeroTransfer, TheOutcomeTellsWhetherHeMovedAndStartsTheNextSeason) {
    for (int done = 0; done < 2; ++done) {
        // The flag has to be set before the menu is entered: each pass enters it anew and expects
        // m_bDone to match the hero's flag, 0 for no move and 1 for a move.
        career->GetHero().m_bTransferDone = static_cast<uint8_t>(done);
        auto* result = Enter<CBaLTransferResultMenu>(96);
        EXPECT_EQ(result->m_bDone, done == 1);
    }
    // A move shows the club he goes to, not the one he leaves.
    const std::vector<uint16_t> offers = career->GetTransferOffers();
    // A fatal check, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(offers.empty());
    // Taken before DoTransfer to show that the transfer is only noted at first. GetMyTeamId still
    // gives the old club afterwards, while the result menu already shows the new one.
    const uint16_t before = career->GetMyTeamId();
    ASSERT_EQ(career->DoTransfer(offers.back()), CBecomeLegend::TRANSFER_DONE);
    const int season = career->GetSeason();
    auto* result = Enter<CBaLTransferResultMenu>(96);
    EXPECT_EQ(result->ShownClub(), offers.back());
    EXPECT_EQ(career->GetMyTeamId(), before) << "the career's team changes with the next season";
    {
        // Leaving the result menu starts the next season, so it needs the same scripted random as
        // declining the offer does.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        result->GoNext();
    }
    EXPECT_EQ(career->GetSeason(), season + 1);
    EXPECT_EQ(Menu(), CMenuFactory::MENU_BECOME_LEGEND);
}

// Builds one club season's record for the history tests. The figures come in the order goals,
// assists, matches, average rating, yellow and red cards; all but the club are plain ints, so
// swapped arguments would compile unnoticed.
Stat Season(int club, int goals, int assists, int matches, int rating, int yellow, int red) {
    Stat s(club, 5, Stat::LEVEL_CLUB);
    s.Set(Stat::GOALS, goals);
    s.Set(Stat::ASSISTS, assists);
    s.Set(Stat::MATCHES, matches);
    s.Set(Stat::AVERAGE_RATING, rating);
    s.Set(Stat::YELLOW_CARDS, yellow);
    s.Set(Stat::RED_CARDS, red);
    return s;
}

TEST(HeroClubHistory, SumsTheSeasonsAndAveragesTheRatingOverTheSeasonsPlayed) {
    // The second season has goals but no match and no rating, and the last record is
    // default-built. Goals add up to 10 + 2 + 6 = 18 and assists to 4 + 1 + 8 = 13, so a season
    // without matches still counts in the sums.
    const std::vector<Stat> seasons = {Season(75, 10, 4, 30, 70, 3, 1), Season(75, 2, 1, 0, 0, 0, 0),
                                       Season(80, 6, 8, 20, 64, 2, 0), Stat()};
    const Info::Totals t = Info::Sum(seasons);
    EXPECT_EQ(t.goals, 18);
    EXPECT_EQ(t.assists, 13);
    // Dividing by all four entries would give 134 / 4 = 33, so the divisor has to count only the
    // seasons with a match.
    EXPECT_EQ(t.rating, 67) << "(70 + 64) / 2: the season without a match has no rating";
    EXPECT_EQ(t.yellow, 5);
    EXPECT_EQ(t.red, 1);
    // With no seasons there is nothing to divide by, and the rating must come out as 0 instead of
    // a division by zero.
    EXPECT_EQ(Info::Sum({}).rating, 0);
}

TEST_F(HeroTransfer, TheHistoryListScrollsOnlyWhileSeasonsAreHidden) {
    auto* info = Enter<Info>(97);
    // A new career holds just the running season. The check is fatal because the next line indexes
    // entry 0.
    ASSERT_EQ(info->m_Seasons.size(), 1u);
    EXPECT_EQ(info->m_Seasons[0].GetClubTeamID(), club);
    // One season fits in the list, so even a scroll of three rows leaves the offset at 0.
    info->Scroll(3);
    EXPECT_EQ(info->m_nOffset, 0);
    // Five seasons fit on the screen, so the largest offset is the count less 5: 6 seasons give 1
    // and 20 give 15. With 25 it is still 15, so the scroll range stops growing at 20 seasons.
    struct Case {
        size_t seasons;
        int max;
    } cases[] = {{5, 0}, {6, 1}, {20, 15}, {25, 15}};
    for (const Case& c : cases) {
        // The list is filled directly with copies of one season, since scrolling depends on the
        // number of entries and not on what they hold.
        info->m_Seasons.assign(c.seasons, Season(75, 1, 1, 1, 60, 0, 0));
        info->m_nOffset = 0;
        // Both moves are larger than any range in the table, so they test the clamping at each
        // end: 30 must stop at the case's maximum and -40 must stop at 0.
        info->Scroll(30);
        EXPECT_EQ(info->m_nOffset, c.max) << c.seasons;
        info->Scroll(-40);
        EXPECT_EQ(info->m_nOffset, 0);
    }
    info->GoNext();
    EXPECT_EQ(Menu(), CMenuFactory::MENU_BECOME_LEGEND);
}

TEST_F(HeroTransfer, RecordsShowTheClubOrNationalSeasonsWithArrowsFromTwoSeasonsOn) {
    // The purpose picks club or national records and has to be in the factory before the menu is
    // entered.
    w->factory->m_nPurpose = Records::PURPOSE_CLUB;
    auto* records = Enter<Records>(127);
    ASSERT_EQ(records->m_Records.size(), 1u);
    EXPECT_EQ(records->m_nTouchPage, Records::TOUCH_ONE_SEASON);
    EXPECT_EQ(records->Team(), club);
    // With a single record there is no earlier season to step to, so the index stays at 0.
    records->OnItemMoveLeft();
    EXPECT_EQ(records->m_nIndex, 0);

    // A second season gives the club list at least two records, which the arrows and the index
    // checks below need.
    NextYear();
    ASSERT_GE(career->GetAllHeroRecrodsClub().size(), 2u);
    for (int purpose : {Records::PURPOSE_CLUB, Records::PURPOSE_NATIONAL}) {
        SCOPED_TRACE(purpose);
        w->factory->m_nPurpose = static_cast<signed char>(purpose);
        // The menu is entered again for each purpose, because the records, the touch page and the
        // index are set up on entry.
        records = Enter<Records>(127);
        const size_t kept = purpose == Records::PURPOSE_CLUB ? career->GetAllHeroRecrodsClub().size()
                                                             : career->GetAllHeroRecrodsNational().size();
        ASSERT_EQ(records->m_Records.size(), kept);
        // The hero may have fewer than two national records, and then there is nothing to step
        // through. The club pass cannot be skipped here, as the check before the loop guarantees
        // two records.
        if (kept < 2) continue;
        EXPECT_EQ(records->m_nTouchPage, Records::TOUCH_SEASONS);
        // Records run from oldest to newest, so the current season is the last index: with two
        // records the menu opens at 1.
        EXPECT_EQ(records->m_nIndex, static_cast<int>(kept) - 1) << "the current season first";
        // The shown year is the first season plus the index, which must land on the career's
        // season while the last record is shown.
        EXPECT_EQ(records->m_nFirstSeason + records->m_nIndex, career->GetSeason());
        // The newest record is already shown, so a step to the right changes nothing.
        records->OnItemMoveRight();
        EXPECT_EQ(records->m_nIndex, static_cast<int>(kept) - 1);
        // From index kept - 1 it takes kept - 1 steps to reach 0. The loop makes one more, which
        // must stop at the first record instead of going below it.
        for (size_t k = 0; k < kept; ++k) records->OnItemMoveLeft();
        EXPECT_EQ(records->m_nIndex, 0);
        const Stat& first = records->m_Records[0];
        // A record carries both a club and a national team; the purpose decides which of the two
        // the menu shows.
        EXPECT_EQ(records->Team(),
                  purpose == Records::PURPOSE_CLUB ? first.GetClubTeamID() : first.GetNationalTeamID());
    }
    records->GoBack();
    EXPECT_EQ(Menu(), CMenuFactory::MENU_BECOME_LEGEND);
}

// Nothing in the career opens menu 98: entered directly, it shows this season's club or national squad.
TEST_F(HeroTransfer, TheSquadFiguresShowTheSideOfThePurposeForThisSeasonOnly) {
    // Purpose 25 goes with the club and its records of this season, 26 with the national team and
    // its records.
    struct Case {
        int purpose;
        int team;
        size_t lines;
    } cases[] = {{25, club, career->GetPlayerYearRecordClub(career->GetSeason()).size()},
                 {26, career->GetMyNationalTeamId(), career->GetPlayerYearRecordNational(career->GetSeason()).size()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.purpose);
        w->factory->m_nPurpose = static_cast<signed char>(c.purpose);
        auto* squad = Enter<CBaLMyTeamInfoPlayerMenu>(98);
        EXPECT_EQ(squad->m_nTeam, c.team);
        EXPECT_EQ(squad->m_Records.size(), c.lines);
        // Without this, an empty squad list would pass the size comparison above.
        EXPECT_GT(c.lines, 0u);
        EXPECT_EQ(squad->m_nSeason, career->GetSeason());
        // The arrow does not lead to another season here, unlike in the records menu.
        squad->OnItemMoveLeft();
        EXPECT_EQ(squad->m_nSeason, career->GetSeason());
        squad->GoBack();
        EXPECT_EQ(Menu(), CMenuFactory::MENU_BECOME_LEGEND);
    }
}

// Menu 103 shows each offered club's squad, changes nothing on a press and goes back to the offers.
TEST_F(HeroTransfer, TheOfferSquadShowsEachOfferedClubAndChangesNothing) {
    // DrawFirstOffers needs an array to fill, but the checks below compare with GetOfferedClub,
    // the offers the career itself holds.
    int offers[CBecomeLegend::FIRST_OFFERS];
    {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        ASSERT_TRUE(career->DrawFirstOffers(offers));
    }
    for (int i = 0; i < CBecomeLegend::FIRST_OFFERS; ++i) {
        SCOPED_TRACE(i);
        // Each offer has its own purpose number, counted up from PURPOSE_FIRST_OFFER, and the menu
        // finds the club to show from it.
        w->factory->m_nPurpose = static_cast<signed char>(CBaLViewOfferMenu::PURPOSE_FIRST_OFFER + i);
        // Raised by hand before entering, so that the check at the end of the pass can tell that
        // going back cleared it.
        w->factory->m_bOfferFlag = 1;
        auto* view = Enter<CBaLViewOfferMenu>(103);
        EXPECT_EQ(view->m_nTeamNumber, career->GetOfferedClub(i));
        EXPECT_GT(view->m_nSquadSize, 0);
        EXPECT_EQ(view->m_nKit, 0);
        // A copy of the factory's line-up order, taken after entry so that it holds what the menu
        // laid out. The factory's array is shared, so a swap made by mistake would show up against
        // this copy.
        const std::vector<int> order(w->factory->m_nOrder, w->factory->m_nOrder + CLineUpMenu::SQUAD);
        // Press, step, press is the kind of sequence that swaps two entries in the line-up editor.
        // Here neither it nor GoNext may touch the order or leave menu 103.
        view->OnItemPressed();
        view->OnItemMoveDown();
        view->OnItemPressed();
        view->GoNext();
        EXPECT_EQ(std::vector<int>(w->factory->m_nOrder, w->factory->m_nOrder + CLineUpMenu::SQUAD), order);
        EXPECT_EQ(Menu(), 103);
        view->GoBack();
        EXPECT_EQ(Menu(), CBaLViewOfferMenu::OFFERS);
        EXPECT_EQ(w->factory->m_bOfferFlag, 0);
    }
}

}  // namespace
