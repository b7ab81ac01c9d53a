// The menu factory: the class of every id, the refused and locked changes, the item kept after the news
// feed, the menu music, the shared sprites freed and taken again, and the touch layout file's reader.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>
#include "MenuWorld.h"
#include "SampleContent.h"
#include "game/menu_iphone/unbuilt/UnbuiltMenu.h"
#include "system/ASprite.h"
#include "system/SoundManager.h"

using kvtest::MenuWorld;
using kvtest::ProbeMenu;

namespace {

// Takes the name an unbuilt menu carries before asking the type: such a menu's dynamic type is
// only CUnbuiltMenu, whatever id it stands for. A menu that is not one yields its demangled
// dynamic type, so a class renamed in the code must be renamed in the table too. The pointer must
// not be null, since typeid on a dereferenced null pointer throws.
std::string ClassOf(CMenu* m) {
    if (auto* u = dynamic_cast<CUnbuiltMenu*>(m)) return u->m_szClass;
    int status = 0;
    // The demangler allocates the name with malloc, so it is copied into the string and then
    // released with free, not delete. On failure it returns null; the raw type name is used then,
    // and free accepts the null.
    char* name = abi::__cxa_demangle(typeid(*m).name(), nullptr, nullptr, &status);
    std::string s = status == 0 ? name : typeid(*m).name();
    std::free(name);
    return s;
}

// The position in the table is the menu id, so an entry added or dropped in the middle shifts the
// expected class of each later id. Too many names do not compile, but too few leave null at the
// end, which reads as an id expected to have no class.
TEST(MenuFactory, EveryIdHasItsClassAndThreeHaveNone) {
    // clang-format off
    static const char* const kClasses[CMenuFactory::MENU_SLOTS] = {
        "CNewMainMenu", "CPauseMenu", "CStripSelectionMenu", "CSettingMenu", "CTeamSelectionMenu",
        "CStartMatchMenu", "CStrategyMenu", "CFormationMenu", "CSelectKickPlayerMenu", "CStrategyTuningMenu",
        "CStrategyTacticsMenu", "CGameModeMenu", "CCupLeagueModeMenu", "CLoadArchiveMenu", "CLoadConfirmMenu",
        "CMatchSettingsMenu", "CCupTeamSelectionMenu", "CManualGroupMenu", "CNextMatchMenu", "CCupLeagueMainMenu",
        "CDebugMenu", "CCheatMenu", "CTrainingMenu", "COptionsMenu", "CTrophiesMenu", "CStatisticsMenu",
        "CTrophyDisplayMenu", "CEndMatchMenu", "CControlMenu", "CTopTenMenu", "CTeamTreeMenu", "CGameOverMenu",
        "CAboutMenu", "CExitMenu", "CPenaltyMenu", "CKVLeagueMainMenu", "CKVLeagueCalendarMenu",
        "CKVLeagueRankingMenu", "CKVLeagueStateMenu", "CSoundMenu", "CLanguageMenu", nullptr, "CKVRuleMenu",
        "CSubmitConfirmMenu", "CMPGroupListMenu", "CMPPlayerListMenu", "CMPErrorMenu", "CMPTeamSelectionMenu",
        "CAllMatchResultMenu", "CRematchMenu", "CMPMenu", "CMPLoginMenu", "CMPZoneModeMenu", "CMPRankListMenu",
        "CMPRoomListMenu", "CMPRoomMenu", "CMPIPAddrMenu", "CMPOnlineMainMenu", "CMPMatchHistoryMenu",
        "CMPNewCreateMatchMenu", "CMPSearchConditionMenu", "CMPPlayerProfileMenu", "CMPQuickModeMenu",
        "CMPFriendlyMatchMenu", "CMPCreateMatchMenu", "CMPRegisterMenu", "CMPChatConfigMenu", "CMPFriendListMenu",
        "CTransferEditorMenu", "CTransferPlayerSelectionMenu", "CTransferLineupMenu", "CTransferStrategyMenu",
        "CTransferStrategyTuningMenu", "CTransferRenPlayerMenu", "CTransferTransMenu", "CTransferEmptyTeamMenu",
        "CTransferResetMenu", "CTransferRenIllegalPopupMenu", "CMasterLeagueMyTeamInfoMenu", "CMasterLeagueMenu",
        nullptr, "CMasterLeagueCalendarMenu", "CMasterLeagueTeamRankMenu", "CMasterLeagueReleaseMenu",
        "CMasterLeagueRulesMenu", nullptr, "CBecomeLegendRulesMenu", "CBecomeLegendRegisterMenu",
        "CBecomeLegendIllegalPopupMenu", "CBALPlayerStyleMenu", "CBALShowPlayerMenu", "CBALLeagueSelectionMenu",
        "CBALOfferSelectionMenu", "CBecomeLegendMenu", "CBALPlayerGrowthMenu", "CBaLTransferPopupMenu",
        "CBaLTransferResultMenu", "CBaLTransferInfoMenu", "CBaLMyTeamInfoPlayerMenu", "CBaLGrowthPopupMenu",
        "CMasterLeagueTeamValueMenu", "CMasterLeagueTransferInfoMenu", "CMasterLeagueTransResultMenu",
        "CBaLViewOfferMenu", "CSelectReplayMenu", "CUploadReplayMenu", "CSelectStadiumMenu", "CConfirmMenu",
        "CRSSFeedMenu", "CEditorMenu", "CEditorTeamMenu", "CEditorPlayerMenu", "CEditorTeamEditMenu",
        "CSeasonResultMenu", "CMasterLeagueTeamInfoMenu", "CEditorDBCheckingMenu", "CEditorDBUpdatingMenu",
        "CFinalSeasonResultMenu", "CMLCheatMenu", "CUpDownGradeMenu", "CGameResultsMenu", "CGameSeasonResultsMenu",
        "CSetReplayRankingMenu", "CCupLeagueSettingsMenu", "CMusicBoxMenu", "CBaLNationalityMenu", "CLoadingMenu",
        "CBaLIndividualStatisticMenu", "CIGPMenu",
    };
    // clang-format on
    MenuWorld w;
    for (int id = 0; id < CMenuFactory::MENU_SLOTS; ++id) {
        // The caller owns what CreateMenu returns: nothing is put in the factory's slots here, and
        // each menu is freed before the next id.
        std::unique_ptr<CMenu> m(w.factory->CreateMenu(id));
        if (!kClasses[id]) {
            EXPECT_EQ(m, nullptr) << id;
            continue;
        }
        // Stops the test instead of going on, because ClassOf dereferences the menu.
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(ClassOf(m.get()), kClasses[id]) << id;
    }
    // The ids just outside both ends of the table, 0 to 128, must give null.
    EXPECT_EQ(w.factory->CreateMenu(129), nullptr);
    EXPECT_EQ(w.factory->CreateMenu(-1), nullptr);
    // The loader walks every id, the three without a class too.
    while (w.factory->LoadMenus(-1) != 0) {
    }
    // The count reaches the full number of slots, so an id without a class is counted as loaded
    // and its slot stays null. Otherwise the loop above could stop early or never end.
    EXPECT_EQ(w.factory->m_nLoadCount, CMenuFactory::MENU_SLOTS);
    EXPECT_EQ(w.factory->m_pMenus[41], nullptr);
    EXPECT_NE(w.factory->m_pMenus[128], nullptr);
}

TEST(MenuFactory, AChangeToNoMenuOrWhileLockedChangesNothing) {
    MenuWorld w;
    ProbeMenu* a = w.Place(10, new ProbeMenu(w.factory));
    // The first three ids are the null entries of the class table; the other three lie outside it.
    for (int id : {41, 80, 85, 129, 200, -1}) {
        w.factory->ChangeMenu(id, 0, 0);
        EXPECT_EQ(w.factory->m_nCurMenu, 10) << id;
    }
    // The refusal has to come before the old menu is told to leave, or menu 10 would stay current
    // after its exit had run.
    EXPECT_EQ(a->exits, 0);
    ProbeMenu* b = w.Place(12, new ProbeMenu(w.factory));
    // Menu 10 has to be current here; with 12 current already, the number could not show whether
    // the lock held.
    w.factory->m_nCurMenu = 10;
    w.factory->m_bLock = 1;
    w.factory->ChangeMenu(12, 0, 0);
    EXPECT_EQ(w.factory->m_nCurMenu, 10);
    EXPECT_EQ(b->entries, 0);
    w.factory->m_bLock = 0;
    // The second argument is the item to select on entry. The same change now goes through once
    // the lock is off, and it also resets the press and click state of the menu entered.
    w.factory->ChangeMenu(12, 3, 0);
    EXPECT_EQ(w.factory->m_nCurMenu, 12);
    EXPECT_EQ(w.factory->m_nPrevMenu, 10);
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(b->entries, 1);
    EXPECT_EQ(b->m_nCurItem, 3);
    EXPECT_EQ(b->m_nPressed, CMenu::PRESSED_NONE);
    EXPECT_EQ(b->m_nClickCount, -1);
}

TEST(MenuFactory, ComingFromTheNewsFeedKeepsTheSelectedItem) {
    MenuWorld w;
    w.Place(CMenuFactory::MENU_RSS_FEED, new ProbeMenu(w.factory));
    ProbeMenu* target = w.Place(12, new ProbeMenu(w.factory));
    // Three different values are in play: 2 is selected already, 5 is asked for and 0 would be a
    // reset, so the result tells which one won.
    target->m_nCurItem = 2;
    w.factory->m_nCurMenu = CMenuFactory::MENU_RSS_FEED;
    w.factory->ChangeMenu(12, 5, 0);
    EXPECT_EQ(target->m_nCurItem, 2);
}

// The menu music, heard through a sound manager over the sample content's tracks.
class MenuMusic : public kvtest::SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        m_Game.SetSoundManager(new CSoundManager());
        m_pFactory = new CMenuFactory(&m_Game, nullptr);
        m_Game.m_pMenuFactory = m_pFactory;
        // The slots are filled directly, without LoadMenus, with just the ids the tests change to.
        for (int id : {0, 1, 4, 6, 23, 126}) m_pFactory->m_pMenus[id] = new ProbeMenu(m_pFactory);
    }
    void TearDown() override {
        // Cleared before the delete, so the game object holds no pointer to a deleted factory when
        // it is torn down itself.
        m_Game.m_pMenuFactory = nullptr;
        delete m_pFactory;
        m_Game.SetSoundManager(nullptr);
        delete m_pSound;
        SampleContent::TearDown();
    }
    // The track now playing, or -1 when there is none.
    int Music() const { return m_Game.GetSoundManager()->GetCurrentMusic(); }
    CMenuFactory* m_pFactory = nullptr;
    CSoundManager* m_pSound = nullptr;
};

TEST_F(MenuMusic, TheInMatchPurposeKeepsTheMusicExceptForTheOptions) {
    m_pSound = m_Game.GetSoundManager();
    m_pFactory->ChangeMenu(0, 0, 0);
    EXPECT_EQ(Music(), 2);
    m_pFactory->ChangeMenu(1, 0, 0);  // the pause menu stops it
    EXPECT_EQ(Music(), -1);
    m_pFactory->m_nPurpose = CMenuFactory::PURPOSE_IN_MATCH;
    // Still silent after the pause menu: in a match this change neither starts a track nor resumes
    // the stored one.
    m_pFactory->ChangeMenu(6, 0, 0);
    EXPECT_EQ(Music(), -1);
    // Track 2 was stored on entering menu 0. The pause menu stopped the sound but did not forget
    // the track, so it can come back here.
    m_pFactory->ChangeMenu(23, 0, 0);  // re-evaluated: the stored track plays again
    EXPECT_EQ(Music(), 2);
}

TEST_F(MenuMusic, TheLoadingScreenKeepsTheTitleMusicOnlyWhenEnteredFromTheTitle) {
    m_pSound = m_Game.GetSoundManager();
    m_pFactory->ChangeMenu(0, 0, 0);
    // Stopped by hand so that hearing track 2 next proves the loading screen started it; otherwise
    // it might just have gone on from menu 0.
    m_pSound->StopBGM();
    m_pFactory->ChangeMenu(126, 0, 0);
    EXPECT_EQ(Music(), 2);
    m_pFactory->ChangeMenu(4, 0, 0);
    EXPECT_EQ(Music(), 1);
    m_pSound->StopBGM();
    // With track 1 silenced first, -1 shows that the loading screen started nothing when entered
    // from menu 4.
    m_pFactory->ChangeMenu(126, 0, 0);
    EXPECT_EQ(Music(), -1);
}

TEST_F(MenuMusic, AFreshFactoryStartsNoTrackForAMenuOfNoTrack) {
    m_pSound = m_Game.GetSoundManager();
    // The same menu resumes track 2 when one is stored; with -1 stored, that value must not be
    // played as a track number.
    m_pFactory->ChangeMenu(23, 0, 0);  // keeps the stored track, which is none yet
    EXPECT_EQ(Music(), -1);
    EXPECT_EQ(m_pFactory->m_nMusicTrack, -1);
}

TEST_F(MenuMusic, FreeingEmptiesTheSlotsAndLoadingFillsThemAgain) {
    m_pFactory->LoadResource();
    for (int slot : {CMenuFactory::SPRITE_MENU_BG_01, CMenuFactory::SPRITE_MENU_BG, CMenuFactory::SPRITE_INTERFACE,
                     CMenuFactory::SPRITE_COMMON, CMenuFactory::SPRITE_TROPHIES, CMenuFactory::SPRITE_CUPS})
        EXPECT_NE(m_pFactory->GetMenuSprite(slot, 0), nullptr) << slot;
    // Kept to compare addresses: this sprite must be the same object after each round, not one
    // loaded again.
    ASprite* common = m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_COMMON, 0);
    // Repeated, so that a slot left pointing at a freed sprite, or not filled again, shows up in a
    // later round.
    for (int round = 0; round < 3; ++round) {
        m_pFactory->FreeResource();
        m_pFactory->FreeResource();  // twice: nothing is deleted twice
        EXPECT_EQ(m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_MENU_BG_01, 0), nullptr);
        EXPECT_EQ(m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_TROPHIES, 0), nullptr);
        EXPECT_EQ(m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_COMMON, 0), common);  // kept for the match
        m_pFactory->LoadResource();
        EXPECT_NE(m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_MENU_BG_01, 0), nullptr);
    }
    // An index out of range, in either argument, gives null; SPRITE_SLOTS is the number of slots
    // and so one past the last.
    EXPECT_EQ(m_pFactory->GetMenuSprite(0, -1), nullptr);
    EXPECT_EQ(m_pFactory->GetMenuSprite(CMenuFactory::SPRITE_SLOTS, 0), nullptr);
}

// ---- the layout file ----

std::vector<uint8_t> FileWith(int blocksBefore, int32_t count, int records, int trailing = 0) {
    // Each block is a four-byte count followed by six two-byte values per region, so a block with
    // one region takes 16 bytes. The count and the number of records written are separate
    // arguments, which lets a test write a count that does not match its data.
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v, int n) {
        // Low byte first: put(10, 2) writes 0A 00.
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (int b = 0; b < blocksBefore; ++b) {
        put(1, 4);
        // The sixth value is the block's own number, so the first block carries 0 there.
        for (int v : {10, 20, 30, 40, 5, b}) put(static_cast<uint32_t>(v), 2);
    }
    // A negative count keeps its bit pattern: -4 is written as FC FF FF FF.
    put(static_cast<uint32_t>(count), 4);
    for (int r = 0; r < records; ++r)
        for (int v = 0; v < 6; ++v) put(1, 2);
    // The remaining blocks are written with a count of zero, because a whole file has all its
    // blocks and ends right after the last.
    for (int b = blocksBefore + 1; b < TouchFormat::BLOCKS; ++b) put(0, 4);
    for (int t = 0; t < trailing; ++t) out.push_back(0xEE);
    return out;
}

TEST(TouchFile, ReadingEndsAtABlockThatDoesNotFitAndKeepsWhatCameBefore) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool whole;
        int listsKept;  // of the first blocks
    };
    const int n = 7;  // blocks with one region before the tested one (list 2, page 1)
    std::vector<uint8_t> cut = FileWith(n, 3, 3);
    cut.resize(static_cast<size_t>(4 + 16 * n + 4 + 20));  // into the second of three records
    const Case cases[] = {
        {"eighty regions fit", FileWith(n, 80, 80), true, n + 1},
        {"eighty-one do not", FileWith(n, 81, 81), false, n},
        {"a cut record", cut, false, n},
        {"trailing bytes", FileWith(n, 2, 2, 5), false, n + 1},
        {"a negative count is empty", FileWith(n, -4, 0), true, n},
    };
    // A block that does not fit is left empty, not partly filled, and ends the reading. Trailing
    // bytes also make the result false, but by then each block has been read, so all eight lists
    // stay.
    for (const Case& c : cases) {
        std::unique_ptr<CMenuFactory> f(new CMenuFactory(nullptr, nullptr));
        // A list read before stays; the blocks from the faulty one on are empty.
        EXPECT_EQ(f->ParseTouch(c.bytes.data(), static_cast<int>(c.bytes.size())), c.whole) << c.name;
        int kept = 0;
        // Blocks run through the three pages of a list before the next list: block 7 is list 2,
        // page 1. Element 0 holds the region count, and the first region starts at element 2.
        for (int b = 0; b < TouchFormat::BLOCKS; ++b)
            if (f->m_TouchLists[b / 3][b % 3][0] != 0) ++kept;
        EXPECT_EQ(kept, c.listsKept) << c.name;
        EXPECT_EQ(f->GetTouchList(0, 0)[2 + 5], 0) << c.name;  // the first region's parameter
        const short* tested = f->GetTouchList(n / 3, n % 3);
        if (c.listsKept > n) {
            // The first letter of the case name picks the expected count, so renaming a case can
            // change it. Only two cases get here: "eighty regions fit" with 80 and "trailing
            // bytes" with 2. "eighty-one do not" starts with the same letter but keeps only seven
            // lists.
            EXPECT_EQ(tested[0], c.name[0] == 'e' ? 80 : 2) << c.name;
        }
    }
}

TEST(TouchFile, AnEmptyOrMissingFileLeavesEveryListEmpty) {
    std::unique_ptr<CMenuFactory> f(new CMenuFactory(nullptr, nullptr));
    EXPECT_FALSE(f->ParseTouch(nullptr, 0));
    for (int list : {0, 4, 128, 131, 134}) EXPECT_EQ(f->GetTouchList(list, 0)[0], 0) << list;
    // A list or page out of range still gives a readable list with a count of zero, not null, so a
    // caller can read element 0 without a check.
    EXPECT_EQ(f->GetTouchList(135, 0)[0], 0);
    EXPECT_EQ(f->GetTouchList(0, 3)[0], 0);
}

}  // namespace
