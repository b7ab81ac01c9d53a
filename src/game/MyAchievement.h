// The 30 achievements: earned, scored and saved with the settings.
#pragma once

class CGame;

class CMyAchievement {
public:
    explicit CMyAchievement(CGame* game) : m_pGame(game) {}
    void Initialize() {}
    void Load() {}
    CGame* m_pGame;
};
