// The team editor: the name rule, the list menus' rows, the rename with its refusal, the reset, the
// squad screens, and whole tasks through the team picker into the store, kept over a restart.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "HeadlessGame.h"
#include "StoreMenusFixture.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/Team.h"
#include "game/menu_iphone/cup/CupTeamSelectionMenu.h"
#include "game/menu_iphone/editor/EditorLineUpMenus.h"
#include "game/menu_iphone/editor/EditorListMenus.h"
#include "game/menu_iphone/editor/EditorNameMenus.h"
#include "game/menu_iphone/editor/EditorStrategyMenus.h"
#include "game/menu_iphone/editor/NameCheck.h"
#include "game/ui/CustomEditBox.h"

namespace {

using F = CMenuFactory;

// ---- the name rule ----

struct NameCase {
    const char* text;
    bool player, team, abbr;
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, FollowTheRuleOfTheirKind) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NameCheck::IsValid(NameCheck::PLAYER_NAME, c.text), c.player) << c.text;
    EXPECT_EQ(NameCheck::IsValid(NameCheck::TEAM_NAME, c.text), c.team) << c.text;
    EXPECT_EQ(NameCheck::IsValid(NameCheck::ABBREVIATION, c.text), c.abbr) << c.text;
}

// The rows sit on both sides of the limits. Twelve characters pass as a player or team name and
// thirteen fail; digits, a space and a full stop pass, while a hyphen or a two-byte UTF-8 letter
// fails. As abbreviations, two or four characters fail, and so do three with a lower-case letter
// among them.
INSTANTIATE_TEST_SUITE_P(Cases, Names,
                         ::testing::Values(NameCase{"ABCDEFGHIJKL", true, true, false},
                                           NameCase{"ABCDEFGHIJKLM", false, false, false},
                                           NameCase{"", false, false, false}, NameCase{"J. Smith 9", true, true, false},
                                           NameCase{"Jean-Luc", false, false, false},
                                           NameCase{"M\xc3\xbcller", false, false, false},
                                           NameCase{"KVR", true, true, true}, NameCase{"KvR", true, true, false},
                                           NameCase{"KV", true, true, false}, NameCase{"KVRA", true, true, false}));

TEST(Names, NullIsRefused) { EXPECT_FALSE(NameCheck::IsValid(NameCheck::TEAM_NAME, nullptr)); }

// ---- the menus over a store ----

class Editor : public kvtest::StoreMenusTest {
protected:
    F* f() { return w->factory; }
    int Menu() { return f()->m_nCurMenu; }
    template <class M>
    M* Open(int id, int purpose) {
        // The purpose goes in before ChangeMenu because a menu reads it as it opens: the rename
        // screen already has the matching name in m_szName when Open() returns. The field is a
        // signed char, so a purpose has to stay within 127.
        f()->m_nPurpose = static_cast<signed char>(purpose);
        f()->m_nCurMenu = F::MENU_NEW_MAIN;
        f()->ChangeMenu(id, 0, 0);
        return static_cast<M*>(f()->GetCurrentMenu());
    }
    static int Squad(int team) {
        _TeamDataBase r = {};
        CTeam::LoadTeamInfo(team, &r);
        return r.m_nSquadCount;
    }
    int Slots(int team, uint16_t player) {
        int n = 0;
        // Matches are counted over all 26 squad slots, so a player held twice gives 2 instead of a
        // plain yes.
        for (int s = 0; s < 26; ++s) n += m_pStore->GetTeamMemberIndex(team, s) == player;
        return n;
    }
    void Rename(int purpose, const char* name) {
        auto* m = Open<CTransferRenPlayerMenu>(73, purpose);
        ASSERT_NE(m->m_pEditBox, nullptr);
        m->m_pEditBox->SetValue(name);
        // Update() carries the box's value over to m_szName; without it GoNext() would still work
        // with the name the screen opened with.
        m->Update();
        m->GoNext();
    }
};

struct RowCase {
    int menu, row;
    int purpose, mode, step, next;  // after the row's GoNext; next -1: stays
};

class EditorRows : public Editor, public ::testing::WithParamInterface<RowCase> {};

TEST_P(EditorRows, SetWhatTheTaskNeeds) {
    const RowCase& c = GetParam();
    auto* m = Open<CEditorListMenu>(c.menu, 99);
    // Purpose 99, mode 7 and step 0 are starting marks: a case that repeats one of them says the
    // menu row leaves that field alone. Mode and step are set after Open(), so opening the menu
    // cannot disturb them.
    f()->m_nEditMode = 7;
    f()->m_nEditorStep = 0;
    m->m_nCurItem = c.row;
    m->GoNext();
    EXPECT_EQ(f()->m_nPurpose, c.purpose);
    // The picker starts every visit in edit mode 1.
    EXPECT_EQ(f()->m_nEditMode, c.next == F::MENU_CUP_TEAM_SELECTION ? 1 : c.mode);
    EXPECT_EQ(f()->m_nEditorStep, c.step);
    EXPECT_EQ(Menu(), c.next < 0 ? c.menu : c.next);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, EditorRows, ::testing::Values(
    RowCase{109, 0, 99, 7, 0, 110}, RowCase{109, 1, 40, 7, 0, 16}, RowCase{109, 2, 99, 7, 8, 76},
    RowCase{109, 3, 99, 7, 0, 115},
    RowCase{110, 0, 39, 7, 0, 16}, RowCase{110, 1, 38, 7, 0, 16}, RowCase{110, 2, 36, 0, 0, 16},
    RowCase{110, 3, 41, 7, 0, 16}, RowCase{110, 4, 42, 7, 0, 16},
    RowCase{111, 0, 40, 7, 0, 16},
    RowCase{112, 0, 38, 7, 0, 16}, RowCase{112, 1, 39, 7, 0, 16}, RowCase{112, 2, 41, 7, 0, 16},
    RowCase{112, 3, 42, 7, 0, 16},
    RowCase{68, 0, 36, 0, 0, 16}, RowCase{68, 3, 40, 7, 0, 16}, RowCase{68, 6, 99, 7, 8, 76},
    RowCase{74, 0, 99, 7, 1, -1}, RowCase{74, 1, 99, 7, 9, -1}, RowCase{74, 2, 99, 7, 10, 75}));
// clang-format on

TEST_F(Editor, TheFourthRowOfTheEditorOpensTheDatabaseUpdate) {
    auto* m = Open<CEditorListMenu>(109, 35);
    EXPECT_EQ(m->m_nItemCount, 4);
    // Five moves over four rows show that the cursor stops at the last one: a wrapping cursor that
    // began on row 0 would stand on row 1.
    for (int i = 0; i < 5; ++i) m->OnItemMoveDown();
    EXPECT_EQ(m->m_nCurItem, 3);
    m->GoNext();
    EXPECT_EQ(Menu(), 115);
    f()->GetCurrentMenu()->GoBack();
    EXPECT_EQ(Menu(), 109);
    // m is used again after menu 115 has come and gone, so the test counts on the list menu's
    // object staying alive across menu changes.
    m->GoBack();
    EXPECT_EQ(Menu(), 0);
}

TEST_F(Editor, RowsSlideAndFadeInOverSixFrames) {
    // Frame 0 is already faintly visible, at 255 / 7 = 36. Frame 40 shows that the alpha stays at
    // 255 once it is full.
    EXPECT_EQ(CEditorListMenu::EntryAlpha(0), 255u / 7);
    EXPECT_EQ(CEditorListMenu::EntryAlpha(6), 255u);
    EXPECT_EQ(CEditorListMenu::EntryAlpha(40), 255u);
    EXPECT_EQ(CEditorListMenu::EntryLag(0), 6);
    EXPECT_EQ(CEditorListMenu::EntryLag(6), 0);
}

// ---- renames ----

struct RenameCase {
    const char* name;
    int purpose;
    const char* text;
    bool accepted;
    // Accepted names go on to menu 69 or 16 with the purpose raised by 7 (40 to 47); a refusal
    // opens menu 77 and keeps the purpose.
    int next, purposeAfter;
};

class Renames : public Editor, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Renames, StoreAValidNameAndRefuseTheRest) {
    const RenameCase& c = GetParam();
    const int team = 5;
    f()->m_nRenameTeam = f()->m_nRename1Team = f()->m_nRename2Team = team;
    f()->m_nRenamePlayer = 2;
    const uint16_t player = m_pStore->GetTeamMemberIndex(team, 2);
    const std::string before[3] = {CDataBase::GetPlayerName(player), CDataBase::GetTeamName(team),
                                   CDataBase::GetTeamAbbrName(team)};
    Rename(c.purpose, c.text);
    EXPECT_EQ(Menu(), c.next);
    EXPECT_EQ(f()->m_nPurpose, c.purposeAfter);
    const std::string after[3] = {CDataBase::GetPlayerName(player), CDataBase::GetTeamName(team),
                                  CDataBase::GetTeamAbbrName(team)};
    // Maps the purpose to the order of the arrays: 40 to 0 (player), 41 to 1 (team), 42 to 2
    // (abbreviation). With "KVC" and purpose 42, entry 2 has to become the new text while entries
    // 0 and 1 keep theirs; after a refusal all three stay as they were.
    const int changed = c.purpose - 40;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], c.accepted && i == changed ? std::string(c.text) : before[i]) << i;
    if (!c.accepted) {
        // The refusal's OK returns to the same task.
        f()->GetCurrentMenu()->GoNext();
        EXPECT_EQ(Menu(), 73);
        EXPECT_EQ(f()->m_nPurpose, c.purpose);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Renames, ::testing::Values(
    RenameCase{"Player", 40, "J. Kavrin 7", true, 69, 47},
    RenameCase{"PlayerRefused", 40, "Jean-Luc", false, 77, 40},
    RenameCase{"Team", 41, "Kavrin City", true, 16, 48},
    RenameCase{"TeamTooLong", 41, "Kavrin United", false, 77, 41},
    RenameCase{"TeamEmpty", 41, "", false, 77, 41},
    RenameCase{"Abbreviation", 42, "KVC", true, 16, 49},
    RenameCase{"AbbreviationSmall", 42, "KvC", false, 77, 42}),
    [](const ::testing::TestParamInfo<RenameCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST_F(Editor, TheRenameBoxStartsWithTheNameAndTypingLocksTheMenus) {
    f()->m_nRename1Team = 3;
    auto* m = Open<CTransferRenPlayerMenu>(73, 41);
    EXPECT_STREQ(m->m_szName, CDataBase::GetTeamName(3));
    // Moving down activates the box, which also raises the static edit flag shared by the
    // controls. Update() turns that flag into the factory's lock, and while the lock is on
    // GoNext() stays on menu 73.
    m->OnItemMoveDown();
    EXPECT_TRUE(m->m_pEditBox->IsActive());
    EXPECT_TRUE(CCustomControl::s_bIsEditMode);
    m->Update();
    EXPECT_EQ(f()->m_bLock, 1);
    m->GoNext();
    EXPECT_EQ(Menu(), 73);
    CCustomControl::s_bIsEditMode = false;
    m->Update();
    EXPECT_EQ(f()->m_bLock, 0);
    // A long value hands on its first 16 characters only (and the rule refuses them).
    m->m_pEditBox->SetValue("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m->Update();
    EXPECT_STREQ(m->m_szName, "ABCDEFGHIJKLMNOP");
}

// ---- reset ----

TEST_F(Editor, ResetUndoesEveryEditOnlyWhenConfirmed) {
    const uint16_t player = m_pStore->GetTeamMemberIndex(7, 0);
    const std::string team = CDataBase::GetTeamName(7), abbr = CDataBase::GetTeamAbbrName(7);
    const std::string name = CDataBase::GetPlayerName(player);
    const int squad7 = Squad(7), squad8 = Squad(8);
    m_pStore->RenameTeam(7, "Renamed");
    m_pStore->RenameTeamAbbr(7, "RNM");
    // Players are renamed by team and slot, so this has to come before the transfer takes the
    // player in slot 0 to team 8.
    m_pStore->RenamePlayer(7, 0, "Someone");
    m_pStore->EditTeamFormation(7, 5, 1);
    ASSERT_EQ(m_pStore->TransferPlayerByIndex(7, 8, 0), 1);

    auto* m = Open<CTransferResetMenu>(76, 35);
    f()->m_nEditorStep = 8;
    m->m_nCurItem = CTransferResetMenu::ITEM_CANCEL;
    m->GoNext();
    EXPECT_EQ(Menu(), 109);
    EXPECT_STREQ(CDataBase::GetTeamName(7), "Renamed");
    EXPECT_EQ(Squad(8), squad8 + 1);

    m = Open<CTransferResetMenu>(76, 35);
    m->m_nCurItem = CTransferResetMenu::ITEM_CONFIRM;
    m->GoNext();
    EXPECT_EQ(Menu(), 109);
    EXPECT_EQ(f()->m_nEditorStep, 0);
    EXPECT_EQ(CDataBase::GetTeamName(7), team);
    EXPECT_EQ(CDataBase::GetTeamAbbrName(7), abbr);
    EXPECT_EQ(CDataBase::GetPlayerName(player), name);
    EXPECT_EQ(Squad(7), squad7);
    EXPECT_EQ(Squad(8), squad8);
    EXPECT_EQ(Slots(7, player), 1);
    EXPECT_EQ(Slots(8, player), 0);
}

// ---- the squad screens ----

TEST_F(Editor, PickingNobodyMovesTheEleventhPlayer) {
    f()->m_nSourceTeam = 9;
    auto* m = Open<CTransferPlayerSelectionMenu>(69, 36);
    EXPECT_EQ(m->m_nTeamNumber, 9);
    // A cursor of -1 stands for no row picked. The menu then falls back on index 10, the eleventh
    // entry counted from 0, and hands on both the index and the name.
    m->m_nCursor = -1;
    m->GoNext();
    EXPECT_EQ(f()->m_nPlayerIndex, 10);
    EXPECT_EQ(f()->m_nPurpose, 37);
    EXPECT_EQ(Menu(), 16);
    EXPECT_STREQ(f()->m_szMovedPlayer, m->m_Players[10].m_szName);
}

TEST_F(Editor, AfterAMoveThereIsNoBackAndNextGoesToTheTeams) {
    f()->m_nTargetTeam = 4;
    auto* m = Open<CTransferPlayerSelectionMenu>(69, 44);
    EXPECT_EQ(m->m_nTeamNumber, 4);
    EXPECT_EQ(m->m_bShowBack, 0);
    EXPECT_EQ(m->m_bShowNext, 1);
    EXPECT_EQ(m->m_nNextLabel, 0);
    EXPECT_EQ(m->HintText(), 1445);
    // Purpose 44 is reached once the transfer is already in the store, so Back leaves the menu
    // where it is; Next is the way out and sets the purpose to 35.
    m->GoBack();
    EXPECT_EQ(Menu(), 69);
    m->GoNext();
    EXPECT_EQ(Menu(), 110);
    EXPECT_EQ(f()->m_nPurpose, 35);
}

TEST_F(Editor, ATeamPastTheDatabaseShowsEmptyRows) {
    f()->m_nSourceTeam = 249;
    auto* m = Open<CTransferPlayerSelectionMenu>(69, 36);
    for (int i = 0; i < 26; ++i) EXPECT_FALSE(m->m_bRecord[i]) << i;
}

TEST_F(Editor, ALineUpIsStoredAsMemberIndicesAndTheOrderStartsAgain) {
    const int team = 12;
    f()->m_nLineupTeam = team;
    const uint16_t first = m_pStore->GetTeamMemberIndex(team, 0), third = m_pStore->GetTeamMemberIndex(team, 2);
    auto* m = Open<CTransferLineupMenu>(70, 38);
    EXPECT_EQ(m->m_nTeamNumber, team);
    m->GoNext();  // OK marks the keeper
    m->OnItemMoveDown();
    m->GoNext();  // and swaps him with the third entry
    EXPECT_TRUE(m->m_bChanged);
    // With a change pending, Back opens the yes/no question instead of leaving; the order reaches
    // the store through the YES below.
    m->GoBack();
    ASSERT_EQ(m->m_nMode, CLineUpMenu::MODE_CONFIRM);
    m->m_nCurItem = CFormationMenu::ITEM_YES;
    m->GoNext();
    EXPECT_EQ(Menu(), 110);
    // The swap now lives in the store's slots, so the working order has to be back at 0 to 25. A
    // swap left there too would count a second time.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(f()->m_nOrder[i], i);
    EXPECT_EQ(m_pStore->GetTeamMemberIndex(team, 0), third);
    EXPECT_EQ(m_pStore->GetTeamMemberIndex(team, 2), first);
}

TEST_F(Editor, ALineUpLeftWithoutAChangeKeepsTheStoreAndAsksForAnotherTeam) {
    const int team = 12;
    f()->m_nLineupTeam = team;
    const uint16_t first = m_pStore->GetTeamMemberIndex(team, 0);
    auto* m = Open<CTransferLineupMenu>(70, 38);
    m->GoBack();
    EXPECT_EQ(Menu(), 16);
    EXPECT_EQ(f()->m_nPurpose, 38);
    EXPECT_EQ(m_pStore->GetTeamMemberIndex(team, 0), first);
}

// ---- whole tasks, and a restart ----

TEST_F(Editor, AMovedPlayerIsInExactlyOneSquadAndStaysThereAfterARestart) {
    const int from = 20, to = 21;
    const int squadFrom = Squad(from), squadTo = Squad(to);
    const uint16_t player = m_pStore->GetTeamMemberIndex(from, 3);
    f()->m_nSourceTeam = from;
    auto* players = Open<CTransferPlayerSelectionMenu>(69, 36);
    players->m_nListTop = 0;
    players->m_nCursor = 3;
    players->GoNext();
    ASSERT_EQ(Menu(), 16);
    auto* picker = static_cast<CCupTeamSelectionMenu*>(f()->GetCurrentMenu());
    // The target is written into the picker in place of browsing to it, so the squad size goes in
    // with the id and both describe team 21. With no matrix present, ChosenTeam() answers with
    // this id.
    picker->GetCurTeamValue().nTeamID = to;
    picker->GetCurTeamValue().team.m_nSquadCount = static_cast<uint8_t>(squadTo);
    ASSERT_EQ(picker->m_pMatrix, nullptr);
    ASSERT_EQ(picker->ChosenTeam(), to);
    picker->GoNext();
    EXPECT_EQ(Menu(), 69);
    EXPECT_EQ(f()->m_nPurpose, 44);
    EXPECT_EQ(Squad(from), squadFrom - 1);
    EXPECT_EQ(Squad(to), squadTo + 1);
    EXPECT_EQ(Slots(from, player), 0);
    EXPECT_EQ(Slots(to, player), 1);

    // A new store that runs its start-up check stands for a restart. Nothing in the test saves by
    // hand, so the move shows up again only if the store itself kept it.
    m_pStore.reset(new CTournament());
    m_pStore->SaveStartUpCheck();
    EXPECT_EQ(Squad(to), squadTo + 1);
    EXPECT_EQ(Slots(to, player), 1);
    EXPECT_EQ(Slots(from, player), 0);
}

TEST_F(Editor, ARenamedTeamKeepsItsNameAfterARestart) {
    f()->m_nRename1Team = 30;
    Rename(41, "Kavrin Town");
    ASSERT_STREQ(CDataBase::GetTeamName(30), "Kavrin Town");
    m_pStore.reset(new CTournament());
    m_pStore->SaveStartUpCheck();
    EXPECT_STREQ(CDataBase::GetTeamName(30), "Kavrin Town");
}

// ---- formations ----

TEST_F(Editor, AChosenFormationIsStoredWithTheMiddleAttackAndKeptAfterARestart) {
    const int team = 40;
    f()->m_nStrategyTeam = team;
    _TeamDataBase before = {};
    CTeam::LoadTeamInfo(team, &before);
    auto* m = Open<CTransferStrategyMenu>(71, 39);
    EXPECT_EQ(m->m_nTop, before.m_nFormation % 24);
    EXPECT_EQ(m->m_nCursor, 0);
    EXPECT_EQ(m->m_nMentality, 2);
    for (int i = 0; i < 6; ++i) m->OnItemMoveDown();  // the window scrolls past its fifth row
    m->OnItemMoveRight();
    EXPECT_EQ(m->m_nMentality, 2);
    EXPECT_EQ(m->m_nCursor, 4);
    // The cursor stops on row 4 after four moves and the last two scroll the list, so 4 + 2 = 6
    // formations have gone by. The list is a ring of 24: a stored 20 leads to 26 % 24 = 2.
    const int chosen = (before.m_nFormation + 6) % 24;
    EXPECT_EQ(m->Formation(), chosen);
    // The factory holds the formation one place before the chosen one, again round the ring: 2
    // gives 1 and 0 gives 23.
    EXPECT_EQ(f()->m_nEditorFormation, (chosen + 23) % 24);
    m->GoNext();
    EXPECT_EQ(Menu(), 110);
    m_pStore.reset(new CTournament());
    m_pStore->SaveStartUpCheck();
    _TeamDataBase after = {};
    CTeam::LoadTeamInfo(team, &after);
    EXPECT_EQ(after.m_nFormation, chosen);
}

TEST_F(Editor, TheFormationScreensWayBackAsksForAnotherTeam) {
    auto* m = Open<CTransferStrategyMenu>(71, 39);
    m->GoBack();
    EXPECT_EQ(Menu(), 16);
    EXPECT_EQ(f()->m_nPurpose, 39);
}

TEST_F(Editor, ThePositionsBoardMapsTheScreenOntoItsGrid) {
    struct Point {
        int x, y, column, row;
    };
    // The points fit a board from x 24 to 388 and y 37 to 264, laid over columns 0 to 32 and rows
    // 0 to 20. x 206 is 182 of 364 pixels across, so half of 32, column 16; y 150 is 113 of 227
    // down, and 113 * 20 / 227 = 9.96 is cut to 9. The first and last points lie outside the board
    // and are held to its edge cells.
    static const Point kPoints[] = {
        {0, 0, 0, 0}, {24, 37, 0, 0}, {206, 150, 16, 9}, {388, 264, 32, 20}, {479, 319, 32, 20}};
    auto* m = Open<CTransferStrategyTuningMenu>(72, 35);
    for (const Point& p : kPoints) {
        EXPECT_EQ(m->GridColumn(p.x), p.column) << p.x;
        EXPECT_EQ(m->GridRow(p.y), p.row) << p.y;
    }
}

TEST_F(Editor, ThePositionsBoardHandsOverTheLastFormationAndStaysOnBack) {
    f()->m_nEditorFormation = 7;
    f()->m_nEditorAttack = 3;
    auto* m = Open<CTransferStrategyTuningMenu>(72, 35);
    // Back changes the step to 4 and leaves the menu open; the GoNext() after it moves on to menu
    // 68.
    m->GoBack();
    EXPECT_EQ(Menu(), 72);
    EXPECT_EQ(f()->m_nEditorStep, 4);
    m->GoNext();
    EXPECT_EQ(Menu(), 68);
}

}  // namespace
