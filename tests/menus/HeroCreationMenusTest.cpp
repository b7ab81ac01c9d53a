// The single-player career's creation screens over a real career: the name (menus 87 and 88), the
// nation (125), the looks (89), the card (90), the league (91) and the first offers (92) with the
// career's start and save.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "ScriptedRandom.h"
#include "StoreMenusFixture.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/hero/HeroLookMenus.h"
#include "game/menu_iphone/hero/HeroNationalityMenu.h"
#include "game/menu_iphone/hero/HeroOfferMenus.h"
#include "game/menu_iphone/hero/HeroPreview.h"
#include "game/menu_iphone/hero/HeroRegisterMenus.h"
#include "game/ui/CustomEditBox.h"
#include "system/StringInGame.h"

namespace {

using F = CMenuFactory;

// Starts a new career that has no hero data yet and lets the tests walk single creation screens. A
// test opens a screen by its number, sets the screen's fields directly in place of touches, and
// calls GoNext or GoBack. It then checks which menu became current, the purpose handed on in the
// factory, and what the career's hero now holds. The screens share the factory's purpose and offer
// flag, so both are set before a screen that reads them is entered.
class HeroCreation : public kvtest::StoreMenusTest {
protected:
    void SetUp() override {
        kvtest::StoreMenusTest::SetUp();
        m_pStore->EnterTournament(CL_BECOME_LEGEND);
        ASSERT_TRUE(m_pStore->NewTournament());
        career = CTournament::GetBecomeLegend();
        ASSERT_NE(career, nullptr);
    }
    // The purpose is written before the change of menu because the screen sees it on entry. With
    // the default of -1 it stays as the previous screen left it, which the return to the offers
    // relies on.
    template <class M>
    M* Open(int id, int purpose = -1) {
        if (purpose >= 0) w->factory->m_nPurpose = static_cast<signed char>(purpose);
        w->factory->ChangeMenu(id, 0, 0);
        return static_cast<M*>(w->factory->GetCurrentMenu());
    }
    int Menu() const { return w->factory->m_nCurMenu; }
    // Players of the other clubs into the team until it holds 26.
    void FillSquad(int team) {
        // Drains one donor until a transfer is refused, then goes on to the next, from 223 to 245.
        // The size is asked again before each transfer, so a team already at 26 takes nobody. The
        // assertion below catches donors that run dry.
        for (int donor = 223; donor < 246 && CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)) < 26; ++donor)
            while (CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)) < 26 &&
                   m_pStore->TransferPlayerByIndex(donor, team, 0)) {
            }
        ASSERT_EQ(CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)), 26);
    }
    // The first offers as the screen draws them: one draw of each offer's place.
    void PlanOffers(kvtest::ScriptedRandom& r, int a, int b, int c) {
        // The three ranges do not overlap (5 to 7, 8 to 10, 11 to 12), so the first three draws
        // cannot offer one club twice. A planned value has to lie in its own range.
        r.Plan(5, 7, a);
        r.Plan(8, 10, b);
        r.Plan(11, 12, c);
    }
    CBecomeLegend* career = nullptr;
};

// ---- 87 and 88: the name ----

struct NameCase {
    // Put into the edit box as raw bytes and, if accepted, expected unchanged as the hero's name.
    const char* typed;
    bool accepted;
};

class HeroNames : public HeroCreation, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HeroNames, TheNameGoesOnOrIsExplained) {
    const NameCase c = GetParam();
    auto* name = Open<CBecomeLegendRegisterMenu>(87);
    ASSERT_NE(name->m_pEditBox, nullptr);
    // A known earlier name shows that a refused one leaves the hero untouched, and that an
    // accepted one really replaces it.
    career->RegistPlayerName("BEFORE");
    name->m_pEditBox->SetValue(c.typed);
    name->GoNext();
    if (c.accepted) {
        EXPECT_EQ(Menu(), 125);
        EXPECT_EQ(w->factory->m_nPurpose, 20);
        EXPECT_STREQ(career->GetHero().GetName(), c.typed);
    } else {
        EXPECT_EQ(Menu(), 88);
        EXPECT_STREQ(career->GetHero().GetName(), "BEFORE");
    }
}

// Twelve characters pass and thirteen do not. Letters, digits, the space and the dot are accepted;
// the empty name, the apostrophe and the two bytes of an accented letter are refused.
INSTANTIATE_TEST_SUITE_P(Table, HeroNames,
                         ::testing::Values(NameCase{"K", true}, NameCase{"Kai Berg", true}, NameCase{"J.D. 10", true},
                                           NameCase{"ABCDEFGHIJKL", true}, NameCase{"", false},
                                           NameCase{"ABCDEFGHIJKLM", false}, NameCase{"Jos\xC3\xA9", false},
                                           NameCase{"O'Neil", false},
                                           // Shown and judged by its first 16 characters: too long.
                                           NameCase{"ABCDEFGHIJKLMNOPQ", false}));

TEST_F(HeroCreation, TheNameFieldProposesANameButInJapanese) {
    w->game.SetLanguageIndex(0);
    auto* name = Open<CBecomeLegendRegisterMenu>(87);
    EXPECT_STREQ(name->m_pEditBox->GetValue(), StringInGame::GetText(1412));
    w->game.SetLanguageIndex(5);
    // Going to the rules screen in between makes the next opening of 87 a new entry, in which the
    // field is filled under the language just set.
    Open<CBecomeLegendRulesMenu>(86);
    name = Open<CBecomeLegendRegisterMenu>(87);
    EXPECT_STREQ(name->m_pEditBox->GetValue(), "");
    w->game.SetLanguageIndex(0);
}

TEST_F(HeroCreation, TheRefusalAndTheRulesLeadBack) {
    // Follows the chain backwards: 88 to 87, 87 to 86, and 86 out of the creation to 123.
    Open<CBecomeLegendIllegalPopupMenu>(88)->GoBack();
    EXPECT_EQ(Menu(), 87);
    Open<CBecomeLegendRegisterMenu>(87)->GoBack();
    EXPECT_EQ(Menu(), 86);
    Open<CBecomeLegendRulesMenu>(86, 0)->GoBack();
    EXPECT_EQ(Menu(), 123);
    EXPECT_EQ(w->factory->m_nPurpose, F::PURPOSE_LEGEND_CAREER);
}

TEST(HeroRules, TheTextClimbsAPixelAFrameAndWrapsBelowItsEnd) {
    using R = CBecomeLegendRulesMenu;
    EXPECT_EQ(R::Scroll(150, 10), 149);
    // 10 lines: below -(160) - 80 = -240 the text comes back from below.
    EXPECT_EQ(R::Scroll(-240, 10), -241 + 160 + 235);
    // The step comes first and the wrap after it: -241 becomes -242, which is below -240, and 160
    // + 235 brings it to 153.
    EXPECT_EQ(R::Scroll(-241, 10), -242 + 160 + 235);
    // -240 itself is still allowed, so the text wraps one step later than here.
    EXPECT_EQ(R::Scroll(-239, 10), -240);
    // A position above the top is cut to 160, the height of the ten lines, and not merely moved by
    // one pixel.
    EXPECT_EQ(R::Scroll(500, 10), 160);
}

// ---- 125: the nation ----

TEST_F(HeroCreation, AFullTurnOfTheEightNationsAreaRegistersItsFirstNation) {
    auto* nation = Open<CBaLNationalityMenu>(125, 20);
    // One step to the right reaches the area with eight nations, so eight steps down make one full
    // turn and the highlight is back on its first nation, team 32.
    nation->OnItemMoveRight();
    ASSERT_EQ(nation->AreaCount(), 8);
    for (int i = 0; i < 8; ++i) nation->OnItemMoveDown();
    EXPECT_EQ(nation->TeamInRow(nation->m_nHighlight), 32);
    // Slots count from 0, so a player added at the end gets the old squad size as his slot.
    const int before = CDataBase::GetTeamPlayerCount(32);
    nation->GoNext();
    EXPECT_EQ(Menu(), 89);
    EXPECT_EQ(career->GetHero().m_nNationalTeam, 32);
    EXPECT_EQ(career->GetHero().m_nNationalSlot, before);
    // The squad itself must hold the hero at that slot; the numbers kept in the hero alone would
    // not prove that he was inserted.
    EXPECT_EQ(m_pStore->GetTeamMemberIndex(32, before), DataBaseFormat::HERO_ID);
}

TEST_F(HeroCreation, AFullNationalSquadIsRefusedAndNoCodeBecomesASlot) {
    // Team 0 is the nation the screen starts on, so the first GoNext meets the full squad.
    FillSquad(0);
    auto* nation = Open<CBaLNationalityMenu>(125, 20);
    nation->GoNext();
    EXPECT_EQ(Menu(), 125);
    EXPECT_TRUE(nation->m_bRefused);
    EXPECT_NE(career->GetHero().m_nNationalTeam, 0);
    // The result of the refused insertion must not be stored as a slot; the slot is expected to
    // read 1 here.
    EXPECT_EQ(career->GetHero().m_nNationalSlot, 1);
    // The next nation of the list has room.
    nation->OnItemMoveDown();
    // Moving to another nation takes the refusal off the screen before anything is confirmed.
    EXPECT_FALSE(nation->m_bRefused);
    nation->GoNext();
    EXPECT_EQ(Menu(), 89);
    EXPECT_EQ(career->GetHero().m_nNationalTeam, 1);
}

TEST_F(HeroCreation, ANationChosenAgainTakesHimOutOfTheFirstSquad) {
    // Both sizes are taken before the first choice. Nation 0 must return to its old size and
    // nation 1 grow by one; otherwise the hero would stand in two squads.
    const int first = CDataBase::GetTeamPlayerCount(0), second = CDataBase::GetTeamPlayerCount(1);
    Open<CBaLNationalityMenu>(125, 20)->GoNext();
    auto* nation = Open<CBaLNationalityMenu>(125, 20);
    nation->OnItemMoveDown();
    nation->GoNext();
    EXPECT_EQ(CDataBase::GetTeamPlayerCount(0), first);
    EXPECT_EQ(CDataBase::GetTeamPlayerCount(1), second + 1);
    EXPECT_EQ(career->GetHero().m_nNationalTeam, 1);
}

// ---- 89: the looks ----

TEST(HeroLooks, HeightsAndWeightsGoRoundTheirTables) {
    using S = CBALPlayerStyleMenu;
    // The table starts in the middle of its range: index 0 is 180 cm, it climbs to 210 at index
    // 30, goes on from 150 at index 31 and ends with 179 at index 60.
    const struct { int index, height; } heights[] = {{0, 180}, {30, 210}, {31, 150}, {60, 179}};
    for (const auto& h : heights) EXPECT_EQ(S::Height(h.index), h.height) << h.index;
    // The same layout with 111 entries: 80 up to 150 kg at index 70, then 40 at index 71 up to 79
    // at index 110.
    const struct { int index, weight; } weights[] = {{0, 80}, {70, 150}, {71, 40}, {110, 79}};
    for (const auto& wt : weights) EXPECT_EQ(S::Weight(wt.index), wt.weight) << wt.index;
}

TEST(HeroLooks, ThePreviewSizesByHeightAndWeight) {
    const struct {
        // The style sizes fit a straight line from 3248 at 155 cm to 4800 at 205 cm, rounded down
        // and held at both ends: 180 cm gives 3248 + 25 * 1552 / 50 = 4024. The card sizes fit a
        // flatter line from 3248 at 160 cm to 3831 at 196 cm, so 180 cm gives 3571 there.
        int cm, style, card;
    } heights[] = {{154, 3248, 3248}, {155, 3248, 3248}, {159, 3372, 3248}, {160, 3403, 3248}, {180, 4024, 3571},
                   {196, 4520, 3831}, {197, 4551, 3831}, {205, 4800, 3831}, {206, 4800, 3831}};
    for (const auto& h : heights) {
        EXPECT_EQ(CHeroPreview::StyleHeight(h.cm), h.style) << h.cm;
        EXPECT_EQ(CHeroPreview::CardHeight(h.cm), h.card) << h.cm;
    }
    const struct {
        // Width in tenths, so 10 is the unscaled figure, from 70 to 89 kg. The pairs 49 and 50, 69
        // and 70, and 89 and 90 pin the weights at which it changes.
        int kg, tenths;
    } widths[] = {{40, 8}, {49, 8}, {50, 9}, {69, 9}, {70, 10}, {89, 10}, {90, 11}, {110, 12}, {130, 13}, {150, 13}};
    for (const auto& wd : widths) EXPECT_EQ(CHeroPreview::WidthTenths(wd.kg), wd.tenths) << wd.kg;
}

TEST_F(HeroCreation, LeftFromTheFirstHeightAndWeightWrapsToTheirEnds) {
    auto* looks = Open<CBALPlayerStyleMenu>(89, 20);
    char text[32];
    // Index 0 is 180 cm, so one step left wraps to the last index, 60, which is 179 cm.
    looks->m_nCurItem = CBALPlayerStyleMenu::ITEM_HEIGHT;
    looks->OnItemMoveLeft();
    looks->ValueText(CBALPlayerStyleMenu::ITEM_HEIGHT, text, sizeof text);
    EXPECT_STREQ(text, "179 cm");
    looks->m_nCurItem = CBALPlayerStyleMenu::ITEM_WEIGHT;
    looks->OnItemMoveLeft();
    looks->ValueText(CBALPlayerStyleMenu::ITEM_WEIGHT, text, sizeof text);
    EXPECT_STREQ(text, "79 kg");
    looks->GoNext();
    EXPECT_EQ(Menu(), 90);
    // The hero gets centimetres and kilograms, not the indices 60 and 110 that the screen works
    // with.
    EXPECT_EQ(career->GetHero().m_nHeight, 179);
    EXPECT_EQ(career->GetHero().m_nWeight, 79);
}

struct LookCase {
    // The position is an index into the screen's list, which is not in the order of the position
    // numbers: item 1 ends as bit 1, that is number 0.
    int position, hairStyle;  // item values
    int posFlag, hairCode;    // what the hero gets
};

class HeroLookCodes : public HeroCreation, public ::testing::WithParamInterface<LookCase> {};

TEST_P(HeroLookCodes, PositionAndHairStyleArePassedOnAsCodes) {
    const LookCase c = GetParam();
    auto* looks = Open<CBALPlayerStyleMenu>(89, 20);
    // The values are set directly, so the case does not depend on how many moves lead to an item.
    looks->m_nValue[CBALPlayerStyleMenu::ITEM_POSITION] = c.position;
    looks->m_nValue[CBALPlayerStyleMenu::ITEM_HAIR_STYLE] = c.hairStyle;
    looks->GoNext();
    // For item 6 the position number is 8, so bit 9 is set and the flag is 512.
    EXPECT_EQ(career->GetHero().m_nPosFlag, c.posFlag);
    // Hair styles are recoded too: items 0, 1, 2 and 3 become codes 0, 3, 1 and 2.
    EXPECT_EQ(career->GetHero().m_nHairStyle, c.hairCode);
    // Purpose 22 tells the card that the hero is still being created, which makes it draw
    // abilities.
    EXPECT_EQ(w->factory->m_nPurpose, 22);
}

// Position number + 1 is the bit: item 0 is number 2, item 6 number 8, item 12 number 12.
INSTANTIATE_TEST_SUITE_P(Table, HeroLookCodes,
                         ::testing::Values(LookCase{0, 0, 1 << 3, 0}, LookCase{1, 1, 1 << 1, 3},
                                           LookCase{6, 2, 1 << 9, 1}, LookCase{9, 3, 1 << 12, 2},
                                           LookCase{12, 0, 1 << 13, 0}));

// ---- 90: the card ----

TEST_F(HeroCreation, TheCardDrawsNewAbilitiesOnEveryEntryWhileCreating) {
    // The looks screen is skipped here, so its data is registered by hand before the card is
    // shown.
    career->RegistPlayerOtherInfo(180, 80, 0, 0, 3, 0, 0, 0, 0);
    for (int round = 0; round < 2; ++round) {
        // A new script for each round starts the count at zero; the second entry must draw the
        // full set again, not reuse the first.
        kvtest::ScriptedRandom random;
        random.AllowMore();
        Open<CBALShowPlayerMenu>(90, 22);
        EXPECT_EQ(random.Draws(), CBecomeLegendPlayer::ABILITIES) << round;
    }
    auto* card = Open<CBALShowPlayerMenu>(90, 22);
    card->GoBack();
    EXPECT_EQ(Menu(), 89);
    card = Open<CBALShowPlayerMenu>(90, 22);
    card->GoNext();
    EXPECT_EQ(Menu(), 91);
    EXPECT_EQ(w->factory->m_nPurpose, 21);
}

TEST_F(HeroCreation, FromTheHubTheCardDrawsNothingAndLeadsBack) {
    kvtest::ScriptedRandom random;  // no draw may come
    // Purpose 23 is the visit from the hub: abilities stay as they are, GoNext does nothing and
    // GoBack returns to 93 instead of the looks.
    auto* card = Open<CBALShowPlayerMenu>(90, 23);
    EXPECT_FALSE(card->m_bShowNext);
    card->GoNext();
    EXPECT_EQ(Menu(), 90);
    card->GoBack();
    EXPECT_EQ(Menu(), 93);
}

// ---- 91 and 92: the league and the offers ----

TEST_F(HeroCreation, TheLeaguesGoRoundTheEightNationalLeagues) {
    auto* league = Open<CBALLeagueSelectionMenu>(91, 21);
    EXPECT_EQ(league->Area(), 5);
    EXPECT_EQ(w->factory->m_TeamValues[0].nTeamID, 69);
    // The eight leagues are areas 5 to 12. Left from 5 wraps to 12, and the two steps right then
    // pass 5 and reach 6.
    league->OnItemMoveLeft();
    EXPECT_EQ(league->Area(), 12);
    league->OnItemMoveRight();
    league->OnItemMoveRight();
    EXPECT_EQ(league->Area(), 6);
    w->factory->m_bOfferFlag = 0;
    {
        kvtest::ScriptedRandom random;
        random.AllowMore();
        league->GoNext();
    }
    EXPECT_EQ(Menu(), 92);
    EXPECT_EQ(career->GetHero().m_nLeague, 6);
    league = Open<CBALLeagueSelectionMenu>(91, 21);
    league->GoBack();
    EXPECT_EQ(Menu(), 90);
    // Going back hands the card purpose 22, so it is again in its creating form.
    EXPECT_EQ(w->factory->m_nPurpose, 22);
}

TEST_F(HeroCreation, OffersAreKeptAfterASquadAndDrawnAnewAfterTheLeague) {
    career->ChooseLeague(5);
    w->factory->m_bOfferFlag = 1;
    CBALOfferSelectionMenu* offers;
    {
        kvtest::ScriptedRandom random;
        // The middle place is 9 here and 8 in the last draw below, so kept offers and new ones can
        // be told apart.
        PlanOffers(random, 6, 9, 12);
        offers = Open<CBALOfferSelectionMenu>(92, 21);
    }
    EXPECT_FALSE(offers->m_bReady);
    offers->OnItemMoveLeft();  // ignored while the notice shows
    EXPECT_EQ(offers->m_nSelectedView, -1);
    // Set by hand in place of waiting for the notice to go; from here on the screen takes input.
    offers->m_bReady = true;
    offers->m_nCurItem = 2;
    offers->OnItemMoveRight();
    EXPECT_EQ(w->factory->m_nPurpose, 52);
    const uint16_t kept = career->GetOfferedClub(1);
    EXPECT_EQ(kept, career->GetOfferTeam(9));
    w->factory->ChangeMenu(103, 0, 0);
    {
        // Nothing is planned or allowed, so a draw on the return from the squad would fail the
        // test. The purpose is left alone too, because it tells the screen where it is entered
        // from.
        kvtest::ScriptedRandom random;  // no new draw
        offers = Open<CBALOfferSelectionMenu>(92);
    }
    EXPECT_TRUE(offers->m_bReady);
    EXPECT_EQ(offers->m_nCurItem, 2);
    EXPECT_EQ(career->GetOfferedClub(1), kept);
    offers->GoBack();
    EXPECT_EQ(Menu(), 91);
    // The flag is 1 after the way back to the league, and the next entry with purpose 21 draws
    // again.
    EXPECT_EQ(w->factory->m_bOfferFlag, 1);
    {
        kvtest::ScriptedRandom random;
        PlanOffers(random, 5, 8, 11);
        offers = Open<CBALOfferSelectionMenu>(92, 21);
    }
    EXPECT_EQ(career->GetOfferedClub(1), career->GetOfferTeam(8));
}

TEST_F(HeroCreation, AFullOfferingClubIsReplacedByOneWithRoom) {
    career->ChooseLeague(5);
    FillSquad(career->GetOfferTeam(6));
    // Place 5 is filled as well so that it drops out of the replacements. Of places 5 to 12, 5 and
    // 6 are full and 9 and 12 are already offered, which leaves four.
    FillSquad(career->GetOfferTeam(5));
    kvtest::ScriptedRandom random;
    PlanOffers(random, 6, 9, 12);
    // Places with room not offered yet: 7, 8, 10, 11; the draw takes the third.
    random.Plan(0, 3, 2);
    int offers[3];
    ASSERT_TRUE(career->DrawFirstOffers(offers));
    // Index 2 of 7, 8, 10 and 11 is place 10. It takes the position of the full club, and the
    // other two offers stay where they were.
    EXPECT_EQ(offers[0], 10);
    EXPECT_EQ(offers[1], 9);
    EXPECT_EQ(offers[2], 12);
    // The stored clubs are checked as well, since they, and not the places returned, are what a
    // later visit shows.
    for (int i = 0; i < 3; ++i) EXPECT_LT(CDataBase::GetTeamPlayerCount(career->GetOfferedClub(i)), 26) << i;
}

TEST_F(HeroCreation, OffersEndWhenEveryCandidateIsFull) {
    career->ChooseLeague(5);
    for (int p = CBecomeLegend::FIRST_OFFER_LOW; p <= CBecomeLegend::FIRST_OFFER_HIGH; ++p)
        FillSquad(career->GetOfferTeam(p));
    w->factory->m_bOfferFlag = 1;
    CBALOfferSelectionMenu* offers;
    {
        kvtest::ScriptedRandom random;
        // Three draws are planned and no fourth: with no candidate left, there is nothing to draw
        // a replacement from.
        PlanOffers(random, 5, 8, 11);
        offers = Open<CBALOfferSelectionMenu>(92, 21);
    }
    EXPECT_TRUE(offers->m_bNoRoom);
    // 0xFFFF marks an offer without a club and must not be used as a team id.
    EXPECT_EQ(career->GetOfferedClub(0), 0xFFFF);
    offers->GoNext();
    EXPECT_EQ(Menu(), 92);
    // GoNext must neither leave the screen nor start and save a career without a club; going back
    // to the league stays possible.
    EXPECT_FALSE(m_pStore->HasSaved(CL_BECOME_LEGEND));
    offers->GoBack();
    EXPECT_EQ(Menu(), 91);
}

TEST_F(HeroCreation, TakingAnOfferStartsTheCareerAndSavesIt) {
    career->RegistPlayerName("KAI 9");
    // The nation goes through its screen, not just through the career, so the hero really stands
    // in the squad of nation 0 when the career is saved.
    Open<CBaLNationalityMenu>(125, 20)->GoNext();
    career->RegistPlayerOtherInfo(181, 75, 1, 2, 10, 1, 3, 2, 4);
    career->ChooseLeague(7);
    w->factory->m_bOfferFlag = 1;
    CBALOfferSelectionMenu* offers;
    {
        kvtest::ScriptedRandom random;
        PlanOffers(random, 7, 10, 11);
        offers = Open<CBALOfferSelectionMenu>(92, 21);
    }
    offers->m_bReady = true;
    offers->m_nCurItem = 1;
    // Item 1 is the middle offer, planned as place 10. The club's size is read before he joins, as
    // it becomes his slot.
    const int club = career->GetOfferTeam(10), before = CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(club));
    {
        kvtest::ScriptedRandom random;
        // Starting the career may draw freely; its draws are not part of what is tested.
        random.AllowMore();
        offers->GoNext();
    }
    EXPECT_EQ(Menu(), 93);
    EXPECT_EQ(w->factory->m_nPurpose, 21);
    EXPECT_EQ(career->GetHero().m_nClub, club);
    EXPECT_EQ(career->GetHero().m_nClubSlot, before);
    EXPECT_TRUE(m_pStore->HasSaved(CL_BECOME_LEGEND));
    // What was saved is the career a new start of the game continues.
    CTournament again;
    // A second store object stands for the restarted game: it looks for saves first, then enters
    // the competition, then loads it.
    again.SaveStartUpCheck();
    again.EnterTournament(CL_BECOME_LEGEND);
    ASSERT_TRUE(again.LoadTournament());
    // The career is asked for anew, because the pointer held by the fixture was fetched before the
    // load.
    CBecomeLegend* loaded = CTournament::GetBecomeLegend();
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->GetHero().GetName(), "KAI 9");
    EXPECT_EQ(loaded->GetHero().m_nClub, club);
    EXPECT_EQ(loaded->GetHero().m_nHeight, 181);
    EXPECT_EQ(loaded->GetHero().m_nNationalTeam, 0);
}

}  // namespace
