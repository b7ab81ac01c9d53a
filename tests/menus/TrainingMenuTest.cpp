// The training menu: each drill's match kind on the training ground, the way back, and the item that
// leads to the title screen without recording a played stadium.
#include <gtest/gtest.h>
#include <cstring>
#include "LineUpWorld.h"
#include "game/Game.h"
#include "game/MyAchievement.h"
#include "game/menu_iphone/training/TrainingMenu.h"
#include "system/SoundManager.h"

namespace {

using F = CMenuFactory;
using T = CTrainingMenu;

// A world outside the match with the two objects the training menu's ways out need. The game is
// given both, and the achievement pointer is kept as well so that tests can compare its record
// before and after.
struct TrainingWorld : kvtest::LineUpWorld {
    CMyAchievement* achievement;
    TrainingWorld() : LineUpWorld(false) {
        game.m_pAchievement = achievement = new CMyAchievement(&game);
        // Starting the match state saves and silences the volumes.
        game.m_pSoundManager = new CSoundManager();
    }
    // The array is taken by reference so that sizeof covers the whole record. As a plain pointer
    // parameter it would have only a pointer's size, and changes further on would be missed.
    bool RecordChanged(const unsigned char (&before)[CMyAchievement::RECORD_SIZE]) const {
        return std::memcmp(before, achievement->m_Record, sizeof before) != 0;
    }
};

TEST(TrainingMenu, EachDrillStartsItsMatchKindOnTheTrainingGround) {
    const int kinds[T::ROW_COUNT] = {AI_TYPE_BASIC_LESSONS, AI_TYPE_ADVANCED_LESSONS, AI_TYPE_TRAINING};
    for (int row = 0; row < T::ROW_COUNT; ++row) {
        SCOPED_TRACE(row);
        // A new world for each drill, so that nothing the previous one requested or recorded can
        // satisfy the checks.
        TrainingWorld w;
        T* m = w.Enter<T>(F::MENU_TRAINING);
        EXPECT_EQ(m->m_nCurItem, -1) << "no row selected on entry";
        // Stadium, weather and the first squad entries get values unlike those expected, after the
        // menu is entered. Only GoNext can then have replaced them; slot 0, for instance, has to
        // go from 7 back to 0.
        w.setUp().nStadium = 4;
        w.setUp().nWeather = 2;
        for (int side = 0; side < 2; ++side) w.setUp().Squad[side][0].nMember = 7;
        unsigned char before[CMyAchievement::RECORD_SIZE];
        std::memcpy(before, w.achievement->m_Record, sizeof before);
        m->m_nCurItem = row;
        m->GoNext();
        EXPECT_EQ(w.game.m_nTrainingLesson, kinds[row]);
        EXPECT_EQ(w.game.m_nRequestedState, CGameState::GS_MATCH);
        EXPECT_EQ(w.setUp().nStadium, T::TRAINING_STADIUM);
        EXPECT_EQ(w.setUp().nWeather, 0);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < CTeam::SQUAD_SIZE; ++i) EXPECT_EQ(w.setUp().Squad[side][i].nMember, i);
        EXPECT_TRUE(w.RecordChanged(before)) << "the training ground counts as played";
    }
}

TEST(TrainingMenu, TheTitleItemRecordsNoStadiumAndBackRestoresTheNormalMatch) {
    TrainingWorld w;
    T* m = w.Enter<T>(F::MENU_TRAINING);
    w.setUp().nStadium = 4;
    unsigned char before[CMyAchievement::RECORD_SIZE];
    std::memcpy(before, w.achievement->m_Record, sizeof before);
    // Set to a drill first, so that the normal match expected afterwards shows a real reset. The
    // same is done before GoBack below.
    w.game.m_nTrainingLesson = AI_TYPE_TRAINING;
    m->m_nCurItem = T::ITEM_TITLE;
    m->GoNext();
    EXPECT_EQ(w.menu(), F::MENU_NEW_MAIN);
    EXPECT_EQ(w.game.m_nTrainingLesson, AI_TYPE_NORMAL);
    EXPECT_NE(w.game.m_nRequestedState, CGameState::GS_MATCH);
    // The record is compared with the copy taken before GoNext: leaving for the title must not
    // count the stadium set above as played.
    EXPECT_FALSE(w.RecordChanged(before));

    m = w.Enter<T>(F::MENU_TRAINING);
    w.game.m_nTrainingLesson = AI_TYPE_ADVANCED_LESSONS;
    m->GoBack();
    EXPECT_EQ(w.game.m_nTrainingLesson, AI_TYPE_NORMAL);
    EXPECT_EQ(w.menu(), F::MENU_GAME_MODE);
}

}  // namespace
