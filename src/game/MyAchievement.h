// The user's 30 achievements and the counters they are judged on, kept as a 282-byte record in the
// settings area of the save file. The match, the menus and the competitions report events here; new
// achievements stay flagged for the trophy state, which shows them and then saves them. Created once by
// the game; the record is loaded after the save file was read, the match goal counters at each match.
#pragma once
#include <cstdint>

class CGame;
class CPlayer;
class CDevice;
class CTeamManager;

enum AchievementType {
    ACHIEVEMENT_FIRST_GOAL = 0,
    ACHIEVEMENT_WIN_STREAK = 1,
    ACHIEVEMENT_HAT_TRICK = 2,
    ACHIEVEMENT_FIVE_WINS = 3,
    ACHIEVEMENT_CUP_0 = 4,
    ACHIEVEMENT_CUP_2_TO_5 = 5,
    ACHIEVEMENT_CUP_1 = 6,
    ACHIEVEMENT_LEAGUE = 7,
    ACHIEVEMENT_LEAGUE_14 = 8,
    ACHIEVEMENT_CAREER_22 = 9,
    ACHIEVEMENT_WORLD_PLAYER = 10,
    ACHIEVEMENT_CAREER_16 = 11,
    ACHIEVEMENT_CAREER_17 = 12,
    ACHIEVEMENT_GOLDEN_BALL = 13,
    ACHIEVEMENT_MAN_OF_MATCH = 14,
    ACHIEVEMENT_POSSESSION = 15,
    ACHIEVEMENT_FIVE_CLEAN_SHEETS = 16,
    ACHIEVEMENT_EXTRA_TIME = 17,
    ACHIEVEMENT_SHOOT_OUT = 18,
    ACHIEVEMENT_LESSONS = 19,
    ACHIEVEMENT_STADIUMS = 20,
    ACHIEVEMENT_BALLS = 21,
    ACHIEVEMENT_LEAGUE_SUBMIT = 22,
    ACHIEVEMENT_LEAGUE_50 = 23,
    ACHIEVEMENT_LEAGUE_100 = 24,
    ACHIEVEMENT_LEAGUE_200 = 25,
    ACHIEVEMENT_ONLINE_40 = 26,
    ACHIEVEMENT_ONLINE_UNBEATEN = 27,
    ACHIEVEMENT_LOBBY_MATCH = 28,
    ACHIEVEMENT_ONLINE_WINS = 29,
    ACHIEVEMENT_COUNT = 30
};

class CMyAchievement {
public:
    enum {
        RECORD_SIZE = 282,
        SQUAD_PLACES = 26,
        FIVE_MATCHES = 5,
        ONLINE_RESULTS = 20,
        STADIUM_COUNT = 13,  // bit 13 is the training ground
        BALL_COUNT = 12,
        LESSON_COUNT = 2,  // 0 basic, 1 advanced
        CAREER_PLAYER_ID = 5229,
    };
    // Offsets of the record's fields; every value is little-endian.
    enum RecordOffset {
        OFS_BITMAP = 0,           // bit i: achievement i earned
        OFS_WIN_COUNTER = 4,      // read by achievement 1
        OFS_GOALS = 8,            // goals reported through Goal
        OFS_FIVE_COUNT = 12,      // entries of the five-match record
        OFS_FIVE_RECORD = 20,     // 5 x {u16 goals for, u16 goals against}
        OFS_STADIUMS = 60,        // bit n: stadium n played
        OFS_BALLS = 64,           // bit n: ball type n played
        OFS_LEAGUE_SCORE = 68,    // the game's own league, points submitted
        OFS_ONLINE_COUNT = 72,    // online matches
        OFS_ONLINE_RESULTS = 80,  // 20 x {u16 goals for, u16 goals against}, oldest first
        OFS_TRAINING = 280,       // one byte per lesson: finished
    };
    static const int kAchievementPoints[ACHIEVEMENT_COUNT];

    // What the end of a match is judged on, gathered from the match (MatchEndFromGame) or set by a test.
    struct MatchEnd {
        int aiType = 0;
        int difficulty = 0;
        int networkMode = 0;
        int onlineMatchState = 0;
        bool onlineFlagSet = false;  // the online state's current match record holds the flag value 1
        int matchType = 0;           // 1 to 3 play extra time
        int period = 2;              // the period the match ended in; 5 the shoot-out
        int possession[2] = {0, 0};  // the user's team first, clock units
        int shootOutGoals = 0;       // the user's team's goals in the shoot-out
        int shootOutKick = 0;        // the team manager's index of the last kick
        int ballType = 0;
        int stadium = 0;
    };

    explicit CMyAchievement(CGame* game);
    // Nothing to prepare: the record arrives with the save file.
    void Initialize() {}
    void Load();
    void Save();
    void SaveLastRecord();

    bool GetAchievement(int i) const;
    void SetAchievement(int i);
    void ResetNewAchievement();
    void ResetNewAchievement(int i);
    bool IsNewAchievement() const { return m_bNewAchievement != 0; }
    uint32_t GetNewAchievementBits() const { return m_nNewBits; }

    void SetTrainingFinished(int lesson, bool finished);
    bool IsTrainingFinished(int lesson) const;
    void UpdateTraining();
    void ResetMatchGoals();
    void SetStadiumPlayed(int n);
    void SetFootballPlayed(int n);
    void CheckStadiumPlayed();

    // A goal of the user's side; the multiplayer layer reports the scorer's squad place instead.
    void Goal(CPlayer* scorer);
    void Goal(int place);
    void EndMatch(int goalsFor, int goalsAgainst);
    void EndMatch(int goalsFor, int goalsAgainst, const MatchEnd& match);
    MatchEnd MatchEndFromGame() const;
    static MatchEnd MatchEndOf(CDevice* device, CTeamManager* tm, int userSide);
    // The side of the user's team: the second when a competition or the multiplayer session says so.
    static int UserSide();
    // Possession of the first of the two times in percent; half each when nobody had the ball.
    static int PossessionPercent(int mine, int other);
    // No effect on this device: nothing extends the five-match record.
    void UpdateMatchScore(int, int) {}
    void UpdateAchievementInCupMode();
    void SubmitKVLeagueScore(int points);
    int CalcTotalPoint() const;
    void CheatViewTrophies();

    // The record's fields.
    uint32_t GetValue(int offset) const;
    void SetValue(int offset, uint32_t value);
    uint16_t GetValue16(int offset) const;
    void SetValue16(int offset, uint16_t value);

    // Members, in their order.
    CGame* m_pGame;
    unsigned char m_Record[RECORD_SIZE] = {};
    uint32_t m_nNewBits = 0;
    uint32_t m_nSavedBitmap = 0;
    uint8_t m_bNewAchievement = 0;
    int m_nLastSet = 0;  // the last achievement set, plus one
    // Goals of this match by squad place of the user's team.
    int16_t m_nMatchGoals[SQUAD_PLACES] = {};
    int m_nReturnMenu = 0;  // the menu the trophy state returns to
    uint8_t m_bCheatView = 0;

private:
    // The competition type when a competition is being played, else -1.
    static int CurrentTourType();
    // Adds a goal to a squad place's counter; true when it reached three.
    bool CountPlaceGoal(int place);
    void CopyToStore(uint32_t bitmap);
};
