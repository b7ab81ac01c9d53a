// The 30 achievements: earned, scored and saved with the settings.
#pragma once

class CGame;

// Not built yet: the achievements, their record and their checks; the human-play work.
class CMyAchievement {
public:
    explicit CMyAchievement(CGame* game) : m_pGame(game) {}
    void Initialize() {}
    void Load() {}
    void Goal() {}
    // Not built yet: the lessons' records and the achievements they earn; the human-play work.
    void SetTrainingFinished(int, bool) {}
    void UpdateTraining() {}
    void SetStadiumPlayed(int) {}
    void CheckStadiumPlayed() {}
    bool IsNewAchievement() const { return false; }
    CGame* m_pGame;
    int m_nReturnMenu = 0;  // the menu the trophy state returns to
};
