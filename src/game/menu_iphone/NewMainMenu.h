// The title screen (menu 0), for now a placeholder with three ways in: Play, the user's team (the
// first choice) against a computer team (the second), Watch, a match between the two as computer
// sides, each in a stadium, weather and light chosen here, and Replays, the replays stored in the
// replay file; and Online, the community service, until the game modes lead there.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CNewMainMenu : public CButtonMenu {
public:
    enum {
        BUTTON_HOME,
        BUTTON_AWAY,
        BUTTON_STADIUM,
        BUTTON_WEATHER,
        BUTTON_LIGHT,
        BUTTON_LENGTH,
        BUTTON_WATCH,
        BUTTON_REPLAYS,
        BUTTON_PLAY,
        BUTTON_ONLINE,
        BUTTON_COUNT
    };
    enum { STADIUM_COUNT = 13, TIME_TYPES = 5 };

    explicit CNewMainMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    // The button's box and label.
    static Button GetButton(int i);
    // The next team of the database after team (wrapping), as the choice moves on.
    static int NextTeam(int team);
    // Fill the match settings as the match settings menu would and ask for the match: the user's
    // input bound to side 0, or nobody playing.
    void Play();
    void Watch();
    void StartMatch(bool userPlays);

    int m_nHome = 0, m_nAway = 1;
    int m_nStadium = 0, m_nWeather = 0, m_nNight = 0;
    int m_nTimeType = 4;
};
