// Menu 7: the line-up editor. Before a match two presses swap two entries of the user's line-up, and
// leaving with changes asks whether to keep them; in a paused match the same swaps are substitutions
// under the rules of the match. Entered from the start menu and from the pause menu.
#pragma once
#include "game/menu_iphone/lineup/LineUpMenu.h"

class CFormationMenu : public CLineUpMenu {
public:
    enum { ITEM_YES = 0, ITEM_NO = 1, ITEMS = 2 };
    enum { PAGE_EDIT = 0, PAGE_WARNING = 1, PAGE_CONFIRM = 2 };
    enum {
        TEXT_TITLE = 1396,
        TEXT_TITLE_CAREER = 1397,
        TEXT_CONFIRM = 1290,
        TEXT_CONFIRM_TITLE = 1399,
        TEXT_YES = 238,
        TEXT_NO = 239,
        TEXT_BANNED = 1294,
        TEXT_OK = 303,
    };
    // AI types whose line-up is kept as set unless a row is chosen (the training kinds).
    static bool IsTrainingAIType(int type) { return type == 5 || type == 7 || type == 8; }

    explicit CFormationMenu(CMenuFactory* factory);
    void UpdateTouchpad() override;
    void OnEnter() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemPageDown() override;
    void OnItemPressed() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void DrawCommandBar(CGraphics* g) override;

    // The substitution check of the paused match for the swap of the entry under the cursor with the
    // marked one, already made in the order.
    bool VerifySubstitution() const;
    // Leaves for the start menu, or back to the pause menu of the match.
    void Leave();
    // Drops the marked entry and the pick.
    void Unmark();
    // Puts the cursor on a line-up position, scrolling the window to it.
    void SetCursorPosition(int p);
    // The set-up's line-up of the user's side from the order (each player's condition goes with him),
    // and who the user steers when he plays one footballer.
    void WriteSetUpOrder();
    void UpdateControlMode();

private:
    void DrawDialog(CGraphics* g);
};
