// The options: each change heard and seen at once, back leaving no trace, next storing exactly the
// settings bytes of the save file, and a new start of the game applying them.
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include "HeadlessGame.h"
#include "LineUpWorld.h"
#include "SampleContent.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/KVCamera.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "game/menu_iphone/options/OptionsMenu.h"
#include "host/Host.h"
#include "system/SoundManager.h"
#include "system/StringInGame.h"
#include "system/TouchScreen.h"

namespace {

using F = CMenuFactory;
using O = COptionsMenu;

// Binary mode keeps each byte as stored, so two reads can be compared exactly. A file that cannot
// be opened gives an empty string, which is why the callers first assert that something was read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Holds a world with its own home folder, sound manager and touch screen for each test. The sound
// and touch pointers are shortcuts to objects handed to the world's game, so the fixture does not
// delete them, and a test must not use them after it has reset w.
class OptionsMenu : public kvtest::SampleTexts {
protected:
    void SetUp() override {
        SampleTexts::SetUp();
        home = kvtest::FreshHome();
        host::GetConfig().homeDir = home;
        // The home folder has to be set before the store starts up, and the save file has to exist
        // once SetUp is over: two tests read kvbsav before they open the menu.
        store.reset(new CTournament());
        store->SaveStartUpCheck();
        w.reset(new kvtest::LineUpWorld(false));
        w->game.m_pSoundManager = sound = new CSoundManager();
        w->game.m_pTouchScreen = touch = new CTouchScreen(&w->game);
        w->game.SetLanguageIndex(0);
        StringInGame::Load(0);
        // Two steps is a middle value, leaving room to move both ways: one test takes music up to
        // three steps, voice down to zero and effects down to one.
        sound->SetMusicVolume(2 * CSoundManager::VOLUME_STEP, -1);
        sound->SetVoiceVolume(2 * CSoundManager::VOLUME_STEP);
        sound->SetSfxVolume(2 * CSoundManager::VOLUME_STEP);
        // This is a global, so it is cleared before and after each test; a preview left running by
        // one test would otherwise reach into the next.
        check_audio_feedback = 0;
    }
    void TearDown() override {
        check_audio_feedback = 0;
        w.reset();
        store.reset();
        // The texts are loaded through static calls and outlive the world. A test may have
        // switched to another language, so language 0 is put back for whatever runs next.
        StringInGame::Load(0);
        SampleTexts::TearDown();
    }
    // What the menu takes up on entry, such as the purpose, the volumes and the control flags, has
    // to be set before this call.
    O* Enter() { return w->Enter<O>(F::MENU_OPTIONS); }
    // The row of a kind in the list shown, put under the cursor (page and item).
    int Select(O* m, int kind) {
        // The row is searched by kind because its place depends on the list: kind 3 is row 3 on
        // the title list but row 0 in a match.
        for (int row = 0; row < m->Rows(); ++row)
            if (m->GetItem(row) == kind) {
                // One page turn is enough because the lists have at most two pages; a third page
                // would need a loop here.
                if (row / O::ROWS_PER_PAGE != m->m_nPage) m->OnItemPageDown();
                // The cursor counts within its page, so it takes the remainder of the row. It is
                // set after the page turn, so that whatever the turn did to the cursor does not
                // matter.
                m->m_nCurItem = row % O::ROWS_PER_PAGE;
                return row;
            }
        // ADD_FAILURE records the failure but does not end the test, so the caller goes on with
        // row -1.
        ADD_FAILURE() << "kind " << kind << " is not in the list";
        return -1;
    }

    std::string home;
    std::unique_ptr<CTournament> store;
    std::unique_ptr<kvtest::LineUpWorld> w;
    CSoundManager* sound = nullptr;
    CTouchScreen* touch = nullptr;
};

TEST_F(OptionsMenu, TheListsByPlace) {
    struct Case {
        const char* place;
        bool inMatch, computer;
        // The kinds stand in row order, and the vectors are compared element by element, so a
        // right set of rows in a wrong order fails too.
        std::vector<int> kinds;
        int pages, touchPage;
    } cases[] = {
        {"title", false, false, {0, 1, 2, 3, 4, 5, 10, 9, 11}, 2, O::TOUCH_PAGE_MENUS},
        {"match", true, false, {3, 4, 5, 6, 10, 9, 11}, 1, O::TOUCH_PAGE_MATCH},
        {"computer match", true, true, {3, 4, 5, 9}, 1, O::TOUCH_PAGE_COMPUTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // One world serves all three cases. Both the purpose and the watching flag are therefore
        // written on each pass, also when they are off, so that nothing carries over from the case
        // before.
        w->factory->m_nPurpose = c.inMatch ? F::PURPOSE_IN_MATCH : F::PURPOSE_NONE;
        w->match->device()->SetWatchMatch(c.computer);
        O* m = Enter();
        std::vector<int> kinds;
        for (int row = 0; row < m->Rows(); ++row) kinds.push_back(m->GetItem(row));
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(m->Pages(), c.pages);
        EXPECT_EQ(m->m_nTouchPage, c.touchPage);
        // A row just past the end or before the start answers -1, so code that walks the list can
        // ask beyond it.
        EXPECT_EQ(m->GetItem(m->Rows()), -1);
        EXPECT_EQ(m->GetItemText(-1), -1);
    }
}

TEST_F(OptionsMenu, ValuesWrapAndTheirTextsFollow) {
    O* m = Enter();
    const int music = Select(m, O::KIND_MUSIC);
    // Music has the four values 0 to 3, so -1 wraps to 3 and 4 wraps to 0. The value's text
    // changes with it, while the row's own text, 1681, is a separate lookup.
    m->SetItemValue(music, -1);
    EXPECT_EQ(m->GetItemValue(music), 3);
    EXPECT_EQ(m->GetItemValueText(music), 1134);
    m->SetItemValue(music, 4);
    EXPECT_EQ(m->GetItemValue(music), 0);
    EXPECT_EQ(m->GetItemText(music), 1681);
    // Right from the last difficulty comes back to the first.
    const int difficulty = Select(m, O::KIND_DIFFICULTY);
    m->SetItemValue(difficulty, 4);
    m->OnItemMoveRight();
    EXPECT_EQ(m->GetItemValue(difficulty), 0);
    EXPECT_EQ(w->game.m_nDifficulty, 0);
}

TEST_F(OptionsMenu, MusicFromSilenceIsPreviewedThroughSilentEffectsForTwoSeconds) {
    // Both volumes go to zero before entry, so the step to the right really starts from silence
    // and the effects have nothing of their own to be heard with.
    sound->SetMusicVolume(0, -1);
    sound->SetSfxVolume(0);
    O* m = Enter();
    Select(m, O::KIND_MUSIC);
    m->OnItemMoveRight();
    EXPECT_EQ(sound->GetMusicVolume(), CSoundManager::VOLUME_STEP);
    EXPECT_EQ(sound->GetSfxVolume(), O::PREVIEW_VOLUME);
    // The raised effects volume is borrowed for the preview. The menu's own value stays 0, so the
    // preview is not mistaken for a choice of the player.
    EXPECT_EQ(m->m_nValues[O::KIND_SFX], 0);
    m->Update();
    EXPECT_EQ(sound->GetSfxVolume(), O::PREVIEW_VOLUME) << "silenced before two seconds";
    // Two seconds and a little later, by moving the clock's origin back.
    const long long start = gameStartTime;
    // The clock counts milliseconds from this origin, so moving it back by 2001 makes the preview
    // look just over two seconds old without waiting.
    gameStartTime -= 2001;
    m->Update();
    // The origin is a global shared with later tests, so it is restored before the checks.
    gameStartTime = start;
    EXPECT_EQ(sound->GetSfxVolume(), 0);
    EXPECT_EQ(check_audio_feedback, 0);
}

TEST_F(OptionsMenu, TouchControlTakesTiltControlAway) {
    // Touch control off and tilt control on is the one starting point from which the loss of tilt
    // control can be seen.
    touch->m_bFloatingStick = false;
    touch->SetAccEnable(true);
    O* m = Enter();
    const int tilt = Select(m, O::KIND_TILT);
    EXPECT_EQ(m->GetItemValueCount(tilt), 2);
    EXPECT_EQ(m->GetItemValue(tilt), 1);
    const int row = Select(m, O::KIND_TOUCH);
    m->OnItemMoveLeft();  // toggles either way
    EXPECT_EQ(m->GetItemValue(row), 1);
    EXPECT_TRUE(touch->m_bFloatingStick);
    EXPECT_FALSE(touch->m_bAccControl);
    // Switching touch control on shrinks the tilt row from two values to one, and its value falls
    // from 1 to 0 along with the flag on the touch screen.
    EXPECT_EQ(m->GetItemValueCount(tilt), 1);
    EXPECT_EQ(m->GetItemValue(tilt), 0);
    // With only one value, stepping tilt control leaves it off.
    Select(m, O::KIND_TILT);
    m->OnItemMoveRight();
    EXPECT_EQ(m->GetItemValue(tilt), 0);
    EXPECT_FALSE(touch->m_bAccControl);
}

TEST_F(OptionsMenu, BackPutsBackWhatWasFoundAndLeavesTheFileAlone) {
    const std::string before = ReadAll(home + "/kvbsav");
    ASSERT_FALSE(before.empty());
    // Text 165 serves as a probe for the language loaded. It is held as a string so that the later
    // checks compare characters and do not depend on the table loaded now.
    const std::string english = StringInGame::GetText(165);
    O* m = Enter();
    Select(m, O::KIND_LANGUAGE);
    m->OnItemMoveRight();
    EXPECT_EQ(w->game.GetLanguageIndex(), 1);
    EXPECT_NE(std::string(StringInGame::GetText(165)), english);
    Select(m, O::KIND_LENGTH);
    m->OnItemMoveRight();
    Select(m, O::KIND_VOICE);
    m->OnItemMoveLeft();
    Select(m, O::KIND_TOUCH);
    m->OnItemMoveRight();
    m->GoBack();
    EXPECT_EQ(w->menu(), F::MENU_NEW_MAIN);
    // What back restores lives in several places: the language index and match length in the game,
    // the texts in the string table, the volume in the sound manager and the stick in the touch
    // screen. Each is checked where it lives.
    EXPECT_EQ(w->game.GetLanguageIndex(), 0);
    EXPECT_EQ(std::string(StringInGame::GetText(165)), english);
    EXPECT_EQ(w->game.m_nTimeType, 0);
    EXPECT_EQ(sound->GetVoiceVolume(), 2 * CSoundManager::VOLUME_STEP);
    EXPECT_TRUE(touch->m_bFloatingStick);
    EXPECT_EQ(ReadAll(home + "/kvbsav"), before);
}

TEST_F(OptionsMenu, InAMatchBackAndNextReturnToThePause) {
    CKVCamera* camera = new CKVCamera();
    w->game.SetKVCamera(camera);
    camera->SetZoom(1);
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "back");
        // The purpose is set anew on each pass, so the second pass does not depend on what leaving
        // the menu did to it.
        w->factory->m_nPurpose = F::PURPOSE_IN_MATCH;
        O* m = Enter();
        EXPECT_EQ(m->m_nValues[O::KIND_CAMERA], 1);
        Select(m, O::KIND_CAMERA);
        m->OnItemMoveRight();
        EXPECT_EQ(camera->GetZoom(), 2) << "seen at once";
        if (next)
            m->GoNext();
        else
            m->GoBack();
        EXPECT_EQ(w->menu(), F::MENU_PAUSE);
        // The zoom went from 1 to 2 before leaving: next keeps the 2, back returns to the 1 found
        // on entry. It is then set to 1 again so both passes start alike.
        EXPECT_EQ(camera->GetZoom(), next ? 2 : 1);
        camera->SetZoom(1);
    }
}

// Next writes the settings bytes through the store (file offsets 12 to 24 hold the block); every other
// byte of the file stays, and a new start of the game applies what was stored.
TEST_F(OptionsMenu, NextStoresTheSettingsBytesAndANewStartAppliesThem) {
    const std::string before = ReadAll(home + "/kvbsav");
    // Guarantees that the block up to offset 24 exists and that at least one byte follows it, so a
    // write running past the block can be noticed.
    ASSERT_GT(before.size(), 25u);
    touch->m_bFloatingStick = true;
    g_bEnableOrientation = true;
    O* m = Enter();
    // Touch control off gives tilt control back, switched on.
    struct Step {
        // The sign of step is the direction and its size the number of presses: voice with -2 is
        // two presses to the left, from two volume steps down to none.
        int kind, step;
    } steps[] = {{O::KIND_LENGTH, 1}, {O::KIND_DIFFICULTY, 2}, {O::KIND_LANGUAGE, 2}, {O::KIND_MUSIC, 1},
                 {O::KIND_VOICE, -2}, {O::KIND_SFX, -1},       {O::KIND_SWITCH, 1},   {O::KIND_TOUCH, 1}};
    for (const Step& s : steps) {
        Select(m, s.kind);
        for (int i = 0; i < std::abs(s.step); ++i) s.step > 0 ? m->OnItemMoveRight() : m->OnItemMoveLeft();
    }
    m->GoNext();
    EXPECT_EQ(w->menu(), F::MENU_NEW_MAIN);
    const std::string after = ReadAll(home + "/kvbsav");
    ASSERT_EQ(after.size(), before.size());
    // Offsets 15 and 22 lie inside the block but are left out, so they must keep their old values
    // like the bytes around the block.
    const std::set<size_t> allowed = {12, 13, 14, 16, 17, 18, 19, 20, 21, 23, 24};
    for (size_t i = 0; i < after.size(); ++i) {
        if (!allowed.count(i)) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    // Indexed by offset minus 12, so offset 16 is compared with expected[4], which is 3, the music
    // raised from two steps. Entries 3 and 10 belong to the offsets left out above and are not
    // compared.
    const unsigned char expected[13] = {1, 2, 2, 2, 3, 0, 1, 0, 1, 1, 1, 1, 1};
    for (size_t i : allowed) EXPECT_EQ(static_cast<unsigned char>(after[i]), expected[i - 12]) << "byte " << i;

    // The game started again over that file, on a phone whose language the game does not detect (a
    // detected one replaces the stored language at every start).
    w.reset();
    store.reset();
    // Cleared so that the value this test left in the global cannot stand in for the one the new
    // start has to bring back.
    g_bEnableOrientation = false;
    kvtest::RunOptions o;
    o.home = home;
    o.locale = "ja";
    o.frames = 3;
    // Each starting value differs from the one expected later, so the checks fail if the callback
    // never runs or gives up early.
    int difficulty = -1, length = -1, language = -1, music = -1, voice = -1, sfx = -1, switching = -1;
    bool stick = true, tilt = false;
    // The values are copied out while the game still runs, since its objects cannot be counted on
    // after RunGame returns. The ASSERT inside leaves just the lambda, not the test.
    o.onEnd = [&] {
        CGame* g = g_pGameApp;
        ASSERT_TRUE(g);
        difficulty = g->m_nDifficulty;
        length = g->m_nTimeType;
        language = g->GetLanguageIndex();
        music = g->GetSoundManager()->GetMusicVolume();
        voice = g->GetSoundManager()->GetVoiceVolume();
        sfx = g->GetSoundManager()->GetSfxVolume();
        switching = g->GetMatchPlayerSwitch();
        stick = g->GetTouchScreen()->m_bFloatingStick;
        tilt = g->GetTouchScreen()->m_bAccControl;
    };
    ASSERT_EQ(kvtest::RunGame(o), 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(difficulty, 2);
    EXPECT_EQ(language, 2);
    EXPECT_EQ(music, 3 * CSoundManager::VOLUME_STEP);
    EXPECT_EQ(voice, 0);
    EXPECT_EQ(sfx, CSoundManager::VOLUME_STEP);
    EXPECT_EQ(switching, 1);
    EXPECT_FALSE(stick);
    EXPECT_TRUE(tilt);
}

}  // namespace
