// The trophy cabinet over a store of its own (grey cups, a won one textured, the sizes, the texture
// coordinates of each family's model, the way back) and the popup of new achievements (the order, the
// online service told of each, one save; the view of all telling and saving nothing).
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include "HeadlessGame.h"
#include "QuillmarLive/QMLive.h"
#include "StoreMenusFixture.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/ai/CupAndLeague/CL_TYPE.h"
#include "game/ai/CupAndLeague/SaveFileLayout.h"
#include "game/menu_iphone/trophies/TrophiesMenu.h"
#include "game/menu_iphone/trophies/TrophyDisplayMenu.h"
#include "m3d/M3DXMesh.h"
#include "system/SoundManager.h"

namespace {

using F = CMenuFactory;
using T = CTrophiesMenu;
using A = CMyAchievement;

// Adds sound and achievements to the store's menus. The base SetUp has to run first because it
// creates the world whose game receives both objects. The tests use the achievement pointer only
// while that world exists.
class TrophyMenus : public kvtest::StoreMenusTest {
protected:
    void SetUp() override {
        StoreMenusTest::SetUp();
        w->game.m_pSoundManager = new CSoundManager();
        w->game.m_pAchievement = achievement = new A(&w->game);
    }
    // Reads the achievement bits from the save file itself, lowest byte first, so a test sees what
    // was really written and not what is in memory. A missing or short file gives all ones, so an
    // expected 0 also proves that the file is there. The top byte is made unsigned before its
    // shift, which would otherwise reach the sign bit of an int.
    uint32_t BitmapInFile() const {
        std::ifstream in(host::GetConfig().homeDir + "/kvbsav", std::ios::binary);
        std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = SaveFileLayout::OFS_ACHIEVEMENTS + A::OFS_BITMAP;
        if (f.size() < at + 4) return 0xFFFFFFFFu;
        return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | static_cast<uint32_t>(f[at + 3]) << 24;
    }
    // Enters the cabinet anew through the factory, so trophies and competitions have to be set in
    // the store before the call.
    T* Cabinet() {
        w->factory->ChangeMenu(F::MENU_TROPHIES, 0, 0);
        return static_cast<T*>(w->factory->GetCurrentMenu());
    }
    A* achievement = nullptr;
};

TEST_F(TrophyMenus, NothingWonLeavesEveryCupGreyWithItsNotice) {
    T* m = Cabinet();
    for (int page = 0; page < T::PAGES; ++page) {
        for (int cup = 0; cup < T::kCupCount[page]; ++cup) {
            SCOPED_TRACE(std::to_string(page) + "/" + std::to_string(cup));
            EXPECT_EQ(m->m_nKind, T::cupIndex[page][cup]);
            EXPECT_FALSE(m->m_bWon);
            EXPECT_NE(m->m_pCup, nullptr) << "model " << m->m_nKind + 1;
            EXPECT_EQ(m->m_pCupTexture, nullptr);
            // Up goes to the next index of the page's table and, after the last cup, round to 0.
            // The next page's loop relies on that, as it expects to begin at cup 0.
            m->OnItemMoveUp();
        }
        EXPECT_EQ(m->m_nCup, 0) << "the cups of a page go round";
        m->OnItemMoveLeft();
    }
    EXPECT_EQ(m->m_nPage, 0);
}

TEST_F(TrophyMenus, AWonCupIsTexturedAtItsKindsSize) {
    m_pStore->SetTrophy(static_cast<CL_TYPE>(22), STrophyInfo{1, 40, 2, 3});
    T* m = Cabinet();
    EXPECT_EQ(m->m_nKind, 1);
    // Down from cup 0 goes round to the end of the page, where the trophy set above belongs: its
    // type number 22 is also the cup's kind.
    m->OnItemMoveDown();  // the last cup of the first page
    EXPECT_EQ(m->m_nKind, 22);
    EXPECT_TRUE(m->m_bWon);
    EXPECT_NE(m->m_pCupTexture, nullptr);
    EXPECT_EQ(T::CupScale(22), 48);
    // Size and height are chosen separately: kinds 12 and 20 share the scale 30 but stand at -21
    // and -18.
    struct Size {
        int kind, scale, y;
    } sizes[] = {{0, 24, -21}, {12, 30, -21}, {16, 48, -19}, {18, 64, -21}, {19, 36, -21}, {20, 30, -18}};
    for (const Size& s : sizes) {
        EXPECT_EQ(T::CupScale(s.kind), s.scale) << s.kind;
        EXPECT_EQ(T::CupY(s.kind), s.y) << s.kind;
    }
}

// Models of kinds 0-10 but 5 and of kind 14 carry their coordinates 16 times too large; read by the
// cabinet's rule, every model's lie within the texture.
TEST_F(TrophyMenus, EveryFamilysTextureCoordinatesLieOnItsTexture) {
    T* m = Cabinet();
    for (int kind : {0, 5, 11, 14, 15, 22}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(T::ScaledUV(kind), kind == 0 || kind == 14);
        m->LoadCup(kind);
        ASSERT_NE(m->m_pCup, nullptr);
        int most = 0;
        // There are two coordinates to a vertex, and 65536 is the full width of the texture. The
        // upper bound catches a model whose 16-fold values were not reduced. The lower one catches
        // a model reduced without need, whose largest value could be no more than 65536 / 16 =
        // 4096.
        for (int i = 0; i < 2 * m->m_pCup->m_nVertexCount; ++i) most = std::max(most, m->m_pCup->m_pTexCoords[i]);
        EXPECT_LE(most, 65536);
        EXPECT_GT(most, 32768);
    }
    // The page keys' counter stays on the 23 models.
    for (int i = 0; i < T::KINDS + 2; ++i) m->OnItemPageDown();
    EXPECT_EQ(m->m_nModel, 2);
    EXPECT_NE(m->m_pCup, nullptr);
    EXPECT_EQ(m->m_nKind, 1) << "the shown kind stays";
}

TEST_F(TrophyMenus, BackByTheCompetitionAndTheHubFlag) {
    // A type of -1 means no competition is entered, and only then does the hub flag choose the
    // menu. The last case sets the flag inside a competition, whose own menu still wins.
    struct Case {
        int type;
        bool fromHub;
        int menu;
    } cases[] = {{-1, false, F::MENU_GAME_MODE},
                 {-1, true, F::MENU_CUP_LEAGUE_MAIN},
                 {CL_MASTER_LEAGUE, false, 79},
                 {CL_BECOME_LEGEND, true, 93}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        if (c.type >= 0) m_pStore->EnterTournament(static_cast<CL_TYPE>(c.type));
        T* m = Cabinet();
        // Flag and value are set after the cabinet is entered, just before GoBack reads the one
        // and clears the other.
        w->factory->m_bTrophyFromHub = c.fromHub;
        w->factory->m_nTrophyValue = 5;
        m->GoBack();
        EXPECT_EQ(w->factory->m_nCurMenu, c.menu);
        EXPECT_EQ(w->factory->m_nTrophyValue, 0);
        if (c.type < 0) {
            EXPECT_FALSE(w->factory->m_bTrophyFromHub);
        } else {
            // The cases share one store, so each competition is left before the next case enters
            // its own.
            m_pStore->ExitTournament();
        }
    }
}

TEST_F(TrophyMenus, NewAchievementsShowInOrderAreToldOnlineAndSavedOnce) {
    // Set out of order on purpose: the popup has to show them by rising number.
    for (int i : {9, 2, 5}) achievement->SetAchievement(i);
    achievement->m_nReturnMenu = F::MENU_TRAINING;
    w->game.m_nCurrentState = CGameState::GS_TROPHY;
    w->factory->ChangeMenu(F::MENU_TROPHY_DISPLAY, 0, 0);
    std::vector<int> shown;
    // The count of three keeps a popup that never closes from looping for ever, and one that
    // closes early leaves the list too short.
    for (int k = 0; k < 3 && w->factory->m_nCurMenu == F::MENU_TROPHY_DISPLAY; ++k) {
        auto* m = static_cast<CTrophyDisplayMenu*>(w->factory->GetCurrentMenu());
        shown.push_back(m->m_nShown);
        // Checked before each GoNext, the third included, so only the last one can have written
        // the file. It then holds 4 + 32 + 512 = 548.
        EXPECT_EQ(BitmapInFile(), 0u) << "saved before the last";
        m->GoNext();
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(BitmapInFile(), 1u << 2 | 1u << 5 | 1u << 9);
    EXPECT_FALSE(achievement->IsNewAchievement());
    EXPECT_EQ(w->factory->m_nCurMenu, F::MENU_TRAINING);
    EXPECT_EQ(w->game.m_nRequestedState, CGameState::GS_MENU);
    // The marks come as an array that the caller has to free, hence the array form of the pointer.
    std::unique_ptr<unsigned char[]> marks(CQMLive::LoadTrophyData(-1));
    ASSERT_TRUE(marks);
    for (int i = 0; i < ACHIEVEMENT_COUNT; ++i) EXPECT_EQ(marks[i], i == 2 || i == 5 || i == 9 ? 1 : 0) << i;
}

TEST_F(TrophyMenus, TheViewOfEveryAchievementTellsAndSavesNothing) {
    achievement->CheatViewTrophies();
    achievement->m_nReturnMenu = F::MENU_TROPHIES;
    w->factory->ChangeMenu(F::MENU_TROPHY_DISPLAY, 0, 0);
    int shown = 0;
    // Allows one popup more than there are achievements, so that a view that does not end fails
    // the count below instead of hanging.
    while (w->factory->m_nCurMenu == F::MENU_TROPHY_DISPLAY && shown <= ACHIEVEMENT_COUNT) {
        static_cast<CTrophyDisplayMenu*>(w->factory->GetCurrentMenu())->GoNext();
        ++shown;
    }
    EXPECT_EQ(shown, ACHIEVEMENT_COUNT);
    EXPECT_FALSE(achievement->m_bCheatView);
    EXPECT_EQ(BitmapInFile(), 0u);
    // No marks at all, not marks of zero: null is what comes back when nothing has been reported.
    EXPECT_EQ(CQMLive::LoadTrophyData(-1), nullptr) << "the online service was told";
}

}  // namespace
