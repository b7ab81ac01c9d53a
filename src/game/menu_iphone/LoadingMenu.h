// The loading screen (menu 126): while a match loads the match state draws it every frame (progress
// bar, a map of the controls, then a tip); from the title's second page it is a browser of the ten
// maps of the controls. Leaving it in the match gives the sound back the volumes kept for the match.
#pragma once
#include "game/menu_iphone/Menu.h"

class ASprite;

class CLoadingMenu : public CMenu {
public:
    enum { MAPS = 10, FIRST_TIP = 1522, LAST_TIP = 1580, PROGRESS_PIECES = 8, PROGRESS_FULL = 240 };
    enum { TEXT_BROWSER = 1744, TEXT_LOADING = 1197 };
    explicit CLoadingMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CLoadingMenu() override;
    // Ready at once: its own sprite is made on entry, the rest are the factory's.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void UpdateTouchpad() override;
    // Nothing is pressed here: next turns the map, back leaves the browser.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The tip browser of the title; otherwise the screen of a match loading.
    bool IsBrowser() const { return m_bBrowser != 0; }
    // The texts labelling the controls of a map, in the order of their places (-1 ends).
    static const int* MapLabels(int map);

    int m_nProgress = 0;  // written by the match state
    int m_nTipText = FIRST_TIP;
    ASprite* m_pLoadingSprite = nullptr;
    int m_nTipMap = 0;
    unsigned char m_bBrowser = 0;

private:
    void DrawTipMap(CGraphics* g, int map, int y0);
};
