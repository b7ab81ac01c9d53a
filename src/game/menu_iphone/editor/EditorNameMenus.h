// The team editor's question screens: the rename of a player, a team or an abbreviation on the
// on-screen keyboard (menu 73), the refusal of a name that breaks the rule (77), and the question
// before every edit is undone (76).
#pragma once
#include "game/menu_iphone/Menu.h"

class CCustomEditBox;

class CTransferRenPlayerMenu : public CMenu {
public:
    enum { NAME_SIZE = 256, TAKEN = 16, BOX_X = 94, BOX_Y = 90, BOX_W = 230, BOX_H = 40 };
    enum { TEXT_RULE_PLAYER = 1405, TEXT_RULE_TEAM = 1457, TEXT_RULE_ABBR = 1458 };

    explicit CTransferRenPlayerMenu(CMenuFactory* factory);
    ~CTransferRenPlayerMenu() override;
    // Ready at once: the screen draws with the shared sprites.
    int Load() override { return 1; }
    void Update() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // Nothing to press: the name box opens with a move down, the name goes with OK.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    // The editor's title in the band; the task's own stands on the panel.
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The name the purpose renames as it stands now.
    const char* CurrentName() const;
    // The rule's text for a purpose (40 player, 41 team, 42 abbreviation), 0 for another.
    static int RuleText(int purpose);
    static int TitleText(int purpose);

    char m_szName[NAME_SIZE] = {};
    int m_nTitle = 0;
    int m_nFrame = 0;  // frames since entry: the name's box pulses with it
    CCustomEditBox* m_pEditBox = nullptr;
};

class CTransferRenIllegalPopupMenu : public CMenu {
public:
    enum { TEXT_OK = 303 };
    explicit CTransferRenIllegalPopupMenu(CMenuFactory* factory);
    // Ready at once: the screen draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the screen draws with the shared sprites.
    void OnExit() override {}
    // A press goes through GoNext by the touch layout's items.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
};

class CTransferResetMenu : public CMenu {
public:
    enum { ITEM_CONFIRM = 0, ITEM_CANCEL = 1, ITEMS = 2 };
    enum { TEXT_TITLE = 1462, TEXT_QUESTION = 1428, TEXT_HEADING = 1399, TEXT_YES = 238, TEXT_NO = 239 };
    explicit CTransferResetMenu(CMenuFactory* factory);
    // Ready at once: the screen draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the screen draws with the shared sprites.
    void OnExit() override {}
    // A press goes through GoNext by the touch layout's items.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
};
