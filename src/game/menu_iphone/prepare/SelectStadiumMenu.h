// The stadium menu (menu 106): the stadium turned on a wheel (or a random one), the time of day and
// the weather, each chosen or left to chance; on to the match settings.
#pragma once
#include "game/menu_iphone/Menu.h"

class CGLImage;

class CSelectStadiumMenu : public CMenu {
public:
    enum { STADIUMS = 14, RANDOM_STADIUM = 13, ITEM_TIME = 0, ITEM_WEATHER = 1, TITLE_ZOOM = 4 };
    enum { CELL_W = 122, CELL_H = 82, ICON_W = 120, ICON_H = 80, WHEEL_STEP = 100 };
    static const int kIconCell[STADIUMS];
    static const int kTimeFrame[3];
    static const int kWeatherFrame[4];

    explicit CSelectStadiumMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CSelectStadiumMenu() override;
    void Update() override;
    void UpdateTouchpad() override;
    int Load() override;
    void OnEnter() override;
    // The atlas and the shadow stay for the menu's life.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    // A press does nothing here: next goes on.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    // The stadium's name stands on the wheel, drawn with the items.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    // In a session the host's wheel and choices go to the other device, whose menu follows them and
    // goes on with the host.
    void UpdateDataFromMPManager();
    // Empty by design: the set-up is written by GoNext.
    void UpdateMatchInfo() {}
    void DrawStadiumPage(CGraphics* g);
    void DrawStadiumIcon(CGraphics* g, int stadium, int x, int y, float scale);

    int m_nCursor = RANDOM_STADIUM;
    int m_nTimeChoice = 1, m_nWeatherChoice = 1;
    int m_nTitleZoom = TITLE_ZOOM;
    unsigned char m_bDragging = 0;
    int m_nStartY = 0, m_nDragFrames = 0, m_nOffset = 0;
    unsigned char m_bFling = 0;
    int m_nFlingDir = 0, m_nFlingSteps = 0;
    unsigned char m_bHost = 1;
    CGLImage* m_pStadiumAtlas = nullptr;
    CGLImage* m_pFlagShadow = nullptr;

private:
    void UpdateWheel();
    // Writes the choices into the set-up and goes on to the settings.
    void Decide();
};
