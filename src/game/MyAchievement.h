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
    CGame* m_pGame;
};
