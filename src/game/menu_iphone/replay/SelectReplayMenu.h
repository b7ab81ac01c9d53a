// The stored replays (menu 104), two slots at a time over the 32 of the replay file. From the game
// modes it plays or deletes a stored replay; from a match's replay view it stores the replay just shown
// in the slot the player picks, rated with stars on the way (menu 122).
#pragma once
#include "game/menu_iphone/Menu.h"

struct _ReplayInHalfMatch;

class CSelectReplayMenu : public CMenu {
public:
    enum { ROWS = 2, LAST_TOP_SLOT = 30, HEADER_BYTES = 724, PRESS_FRAMES = 8, MESSAGE_SHOWN = 60 };
    enum { TOUCH_PAGE_LIST = 0, TOUCH_PAGE_MESSAGE = 1, TOUCH_PAGE_MATCH_LIST = 2 };
    enum { TEXT_TITLE = 1637, TEXT_HEADING = 1494, TEXT_SAVED = 1495, TEXT_NOT_SAVED = 1622 };
    // The labels of the two names a replay keeps: the scorer and the player before him.
    enum { TEXT_SCORER = 1868, TEXT_ASSIST = 1869 };
    enum { NAME_CHARS = 15 };
    enum { UPLOAD_X = 220, UPLOAD_Y = 262, UPLOAD_W = 64, UPLOAD_H = 44, TEXT_UPLOAD = 1843, MENU_UPLOAD = 105 };

    explicit CSelectReplayMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Ready at once: the rows are read on entry.
    int Load() override { return 1; }
    void OnEnter() override;
    // No effect on this device: the rows keep their headers for the way back from 107 and 122.
    void OnExit() override {}
    void OnItemMoveUp() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    // No effect on this device: a row is played, stored or deleted by its buttons.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    void LoadAllReplayList();
    // After a scroll by one: row r takes the other row's header, and the other row is read again.
    void UpdateReplayList(bool row);
    // Stores the replay just shown into the chosen slot; false when the write failed (the failure
    // box is shown instead of the saved one).
    bool SaveReplay();
    // Reads the chosen row's replay for the upload and opens it (from the game modes only).
    void UploadReplay();
    // The upload button (the layout's screen-taken region) is this menu's own; the rest is the layout's.
    void UpdateTouchpad() override;
    void DrawItem(CGraphics* g, bool selected, int row);
    // Fields of a row's header (little-endian, as the replay file holds them).
    int HeaderTeam(int row, int side) const;
    int HeaderTime(int row) const;
    // A player name of the header, at most 15 characters.
    void HeaderName(int row, int which, char (&out)[NAME_CHARS + 1]) const;
    int Slot(int row) const { return m_nTopSlot + row; }
    bool InMatch() const;

    int m_nTopSlot = 0;
    unsigned char m_ReplayHeaders[ROWS][HEADER_BYTES] = {};
    unsigned char m_bRowValid[ROWS] = {};
    int m_nMessageTimer = -1;
    int m_nMessageText = TEXT_SAVED;
    int m_nSavedRow = 0;
    unsigned char m_bLeftPressed = 0, m_bRightPressed = 0, m_bUpPressed = 0;
    unsigned char m_bPlayLatch = 0;
    int m_nPressFrames = 0;

private:
    // Reads one row from its slot: valid only when the slot was read and its set-up and names are in
    // their ranges (a slot is outside data).
    void ReadRow(int row);
    void ShowMessage(int text);
    // The row's replay read into the animation manager's record; null when it cannot be read or would
    // index past a table (the row is then marked invalid).
    _ReplayInHalfMatch* ReadChosenReplay(int row);
    int ListTouchPage() const { return InMatch() ? TOUCH_PAGE_MATCH_LIST : TOUCH_PAGE_LIST; }
    // Counts a button's press frames; true on the last one.
    bool CountPress(unsigned char& flag);
};
