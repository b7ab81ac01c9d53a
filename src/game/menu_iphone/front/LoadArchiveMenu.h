// The saved competition (menu 13) of the road that entered a competition type: a new one, or the
// saved one loaded and shown (its side, its progress, its settings) before its hub opens.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class IMatchRuler;

class CLoadArchiveMenu : public CMainMenu {
public:
    enum { ITEM_NEW = 0, ITEM_LOAD = 1, TEXT_TITLE = 1631, TEXT_NO_DATA = 1293 };
    enum { PAGE_ROWS = 0, PAGE_NO_DATA = 1, PAGE_INFO = 2 };
    explicit CLoadArchiveMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the ruler belongs to the store.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The info view's progress line of the loaded competition: "Round: 3/10", or a career's
    // "2012-2013 Week 11 Sunday".
    void ProgressLine(char* out, int size) const;

    unsigned char m_bInfoShown = 0;
    unsigned char m_bHasSaved = 0;
    int m_nSavedTeam = 0;
    IMatchRuler* m_pSavedRuler = nullptr;
    int m_nFrame = 0;  // since entry: the rows slide in
    unsigned char m_bNoDataShown = 0;
    unsigned char m_nSavedType = 0;

private:
    void DrawRows(CGraphics* g);
    void DrawNoData(CGraphics* g);
    void DrawInfo(CGraphics* g);
};
