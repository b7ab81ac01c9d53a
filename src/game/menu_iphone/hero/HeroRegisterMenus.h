// The first screens of a new single-player career: its rules (menu 86), the hero's name typed on the
// keyboard (87) and the refusal of a name that breaks the rule (88).
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CCustomEditBox;

class CBecomeLegendRulesMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1393, SETTINGS = 123, NAME = 87, TEXTS = 4 };
    enum { PAGE_W = 312, LINE_H = 16, CLIP_X = 75, CLIP_Y = 47, CLIP_W = 332, CLIP_H = 189 };
    enum { DRAG_X = 70, DRAG_Y = 40, DRAG_W = 340, DRAG_H = 215, START = 150, TOP = 160 };
    static const int kTexts[TEXTS];

    explicit CBecomeLegendRulesMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void Update() override;
    void OnEnter() override;
    // Nothing to free: the screen draws words only.
    void OnExit() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // One frame of the text's climb (lines: the pages' lines and blank lines together).
    static int Scroll(int offset, int lines);
    // The lines of the four texts laid out at the page width, with a blank line after each but the last.
    int CountLines();

    int m_nOffset = START;
    int m_nLines = 0;
    bool m_bDragging = false;
    int m_nDragY = 0;
};

class CBecomeLegendRegisterMenu : public CMainMenu {
public:
    enum { NAME_SIZE = 256, BOX_X = 94, BOX_Y = 90, BOX_W = 230, BOX_H = 40 };
    enum { TEXT_TITLE = 1285, TEXT_PROPOSED = 1412, TEXT_LABEL = 1412, TEXT_HELP1 = 1413, TEXT_HELP2 = 1414 };
    enum { RULES = 86, REFUSED = 88, NATIONALITY = 125, PURPOSE_NATION = 20 };

    explicit CBecomeLegendRegisterMenu(CMenuFactory* factory);
    ~CBecomeLegendRegisterMenu() override;
    void Update() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveDown() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    char m_szName[NAME_SIZE] = {};
    int m_nFrame = 0;
    CCustomEditBox* m_pEditBox = nullptr;
};

class CBecomeLegendIllegalPopupMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1406, TEXT_HEADER = 1364, TEXT_RULE = 1405, TEXT_OK = 303, PAGE_W = 260, NAME = 87 };
    explicit CBecomeLegendIllegalPopupMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void OnEnter() override;
    // Nothing to free: the popup draws with the shared sprites.
    void OnExit() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
};
