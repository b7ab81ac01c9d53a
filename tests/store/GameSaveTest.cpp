// The whole game, headless: the first run creates the save file and a changed setting survives a restart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "system/StringInGame.h"

TEST(GameSave, TheGameStartedTwiceKeepsAChangedSetting) {
    std::string home = kvtest::FreshHome();
    kvtest::RunOptions first;
    first.home = home;
    first.frames = 3;
    bool changed = false;
    first.onFrame = [&changed](int frame) {
        CTournament* t = CTournament::GetTournament();
        if (frame != 2 || !t) return;
        t->SetSetting(SaveFileLayout::SETTING_MUSIC_VOLUME, 1);  // music volume step
        changed = t->SaveSetting();
    };
    kvtest::RunGame(first);
    ASSERT_TRUE(changed);
    struct stat st;
    ASSERT_EQ(::stat((home + "/kvbsav").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, SaveFileLayout::NEW_FILE_SIZE);

    kvtest::RunOptions second;
    second.home = home;
    second.frames = 2;
    int seen = -100;
    second.onFrame = [&seen](int) {
        if (CTournament* t = CTournament::GetTournament()) seen = t->GetSetting(SaveFileLayout::SETTING_MUSIC_VOLUME);
    };
    kvtest::RunGame(second);
    EXPECT_EQ(seen, 1);
}

// A stored language byte out of range never leaves the game without texts: with no language detected
// the game asks for one.
TEST(GameSave, AStoredLanguageOutOfRangeLeadsToTheLanguageChoice) {
    std::string home = kvtest::FreshHome();
    kvtest::RunOptions first;
    first.home = home;
    first.frames = 2;
    first.locale = "fr";
    kvtest::RunGame(first);
    FILE* f = std::fopen((home + "/kvbsav").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, SaveFileLayout::OFS_SETTINGS + SaveFileLayout::SETTING_LANGUAGE, SEEK_SET);
    std::fputc(50, f);
    std::fclose(f);

    kvtest::RunOptions second;
    second.home = home;
    second.frames = 200;
    second.locale = "ja";  // no language the game detects
    bool asked = false;
    std::string text;
    second.onFrame = [&](int) {
        CGame* g = g_pGameApp;
        if (asked || !g || g->GetCurrenGameState() != CGameState::GS_LANGUAGE) return;
        asked = true;
        EXPECT_EQ(g->GetTournament()->GetLanguage(), -1);
        text = StringInGame::GetText(165);
    };
    kvtest::RunGame(second);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(text.empty()) << "the language menu has its texts";
}
