// The trophy cabinet (menu 24): the 23 competition trophies on three pages, one turning 3D cup at a
// time, lit and textured when won (with the winning side, match length and difficulty), grey when not.
// Left and right (or a drag on the page column) turn the pages, up and down (or a drag on the cup row)
// the cups of a page.
#pragma once
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/FlagPages.h"

class CM3DTexture2;
class CM3DXMesh;

class CTrophiesMenu : public CMenu {
public:
    enum { KINDS = 23, PAGES = 3, PAGE_SLOTS = 10, TURN_STEP = 40, SFX_MOVE = 783 };
    enum { TEXT_TITLE = 1634, TEXT_TITLE_PLAYING = 1849, TEXT_NOT_WON = 277, TEXT_FIRST_NAME = 47 };
    // The page column (x below COLUMN_X1) and the cup row (y from ROW_Y0 below ROW_Y1) take drags.
    enum { COLUMN_X1 = 100, ROW_Y0 = 40, ROW_Y1 = 120 };
    // The details' panel, right of the cup.
    enum { PANEL_X = 272, PANEL_Y = 128 };
    static const int kCupCount[PAGES];
    static const int cupIndex[PAGES][PAGE_SLOTS];
    static const int kTrophiesName[PAGES];

    explicit CTrophiesMenu(CMenuFactory* factory);
    ~CTrophiesMenu() override;
    // Ready at once: the cup is loaded on entry.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void UpdateTouchpad() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    // The model counter: another model, the shown kind, name and won flag unchanged.
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    // No effect on this device: the cabinet only shows; back leaves it.
    void OnItemPressed() override {}
    void GoBack() override;
    // No effect on this device: the cabinet has no next.
    void GoNext() override {}
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void Draw3D() override { RenderCup(); }

    // The page column and the cup row of the panel.
    virtual void DrawTeamPageTitle(CGraphics* g, int x, int y);
    virtual void DrawTeamPage(CGraphics* g, int y, bool selected);
    // No effect on this device: the icons are drawn by DrawTeamPage.
    virtual void DrawCupIcon(CGraphics*, int, int) {}

    // Frees the shown cup and loads model kind + 1, textured when that kind is won.
    void LoadCup(int kind);
    void RenderCup();
    void UpdateTouchTeamPage();
    void UpdateTouchFlying();
    // The width and height scale of a kind's cup, and its height above the ground.
    static int CupScale(int kind);
    static int CupY(int kind);  // in 1/10 units
    // A kind's model has its texture coordinates stored 16 times too large.
    static bool ScaledUV(int kind);
    int Kind() const { return cupIndex[m_nPage][m_nCup]; }

    int m_nPage = 0;
    int m_nCup = 0;
    int m_nKind = 1;
    bool m_bWon = false;
    bool m_bWonFlags[KINDS] = {};
    int m_nAngle = 0;
    int m_nModel = 0;  // the model counter of page up and down
    CM3DXMesh* m_pCup = nullptr;
    CM3DTexture2* m_pCupTexture = nullptr;
    int m_nLoadedModel = -1;  // the model loaded, -1 none
    FlagPages::CFlagPageTouch m_Touch;

private:
    // A move to another cup or page.
    void Moved();
    void FreeCup();
};
