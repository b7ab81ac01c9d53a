// The whole game, headless: the first run creates the save file and a changed setting survives a restart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "HeadlessGame.h"
#include "game/ai/CupAndLeague/Tournament.h"

TEST(GameSave, TheGameStartedTwiceKeepsAChangedSetting) {
    std::string home = kvtest::FreshHome();
    kvtest::RunOptions first;
    first.home = home;
    first.frames = 3;
    bool changed = false;
    first.onFrame = [&changed](int frame) {
        CTournament* t = CTournament::GetTournament();
        if (frame != 2 || !t) return;
        t->SetSetting(4, 1);  // music volume step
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
        if (CTournament* t = CTournament::GetTournament()) seen = t->GetSetting(4);
    };
    kvtest::RunGame(second);
    EXPECT_EQ(seen, 1);
}
