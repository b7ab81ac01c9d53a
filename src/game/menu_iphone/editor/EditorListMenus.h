// The team editor's list menus: the editor (109) from the title, its team (110), player (111) and team
// edit (112) lists, and the older transfer lists (68, 74). A row names a task: it sets what the task
// needs in the factory (purpose, edit mode, editor step) and opens the task's menu, mostly the team
// picker. The rows slide and fade in over the first frames after entry.
#pragma once
#include "game/menu_iphone/MainMenu.h"

class CEditorListMenu : public CMainMenu {
public:
    enum { KEEP = -2, STAY = -1, SLIDE_FRAMES = 6, MAX_ROWS = 7 };
    enum Style { SLANTED, COLUMNS, BARS_68, BARS_74 };
    // What a row sets (KEEP leaves a field as it is) and the menu it opens (STAY: none).
    struct Row {
        int text, purpose, editMode, step, menu;
    };

    // Rows from shown on are counted (the cursor reaches them) but neither drawn nor handled.
    CEditorListMenu(CMenuFactory* factory, int title, const Row* rows, int count, int shown, Style style, int backMenu,
                    bool litByTouch = false);
    void Update() override;
    void OnEnter() override;
    // Nothing to free: the lists draw with the shared sprites.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The alpha of the rows and how far a row still lies off its place, by frames since entry.
    static unsigned EntryAlpha(int frames);
    static int EntryLag(int frames) { return SLIDE_FRAMES - (frames < SLIDE_FRAMES ? frames : SLIDE_FRAMES); }

    const int m_nTitle;
    const Row* const m_pRows;
    const int m_nRows;
    const int m_nShown;
    const Style m_eStyle;
    const int m_nBackMenu;
    const bool m_bLitByTouch;  // a slanted row lights while the finger rests on it, not while it clicks
    int m_nFrame = 0;

private:
    void DrawSlanted(CGraphics* g);
    void DrawColumns(CGraphics* g);
    void DrawBars(CGraphics* g, int y0, int step);
};

// Menu 109: team, rename a player, reset, and the database update (import).
class CEditorMenu : public CEditorListMenu {
public:
    explicit CEditorMenu(CMenuFactory* factory);
};

// Menu 110: formation, line-up, move a player, rename a team, rename an abbreviation.
class CEditorTeamMenu : public CEditorListMenu {
public:
    explicit CEditorTeamMenu(CMenuFactory* factory);
};

// Menu 111: rename a player.
class CEditorPlayerMenu : public CEditorListMenu {
public:
    explicit CEditorPlayerMenu(CMenuFactory* factory);
};

// Menu 112: line-up, formation, rename a team, rename an abbreviation.
class CEditorTeamEditMenu : public CEditorListMenu {
public:
    explicit CEditorTeamEditMenu(CMenuFactory* factory);
};

// Menu 68: the older editor's whole list, reset included.
class CTransferEditorMenu : public CEditorListMenu {
public:
    explicit CTransferEditorMenu(CMenuFactory* factory);
};

// Menu 74: the older transfer steps; the first two rows only set the step.
class CTransferTransMenu : public CEditorListMenu {
public:
    explicit CTransferTransMenu(CMenuFactory* factory);
};
