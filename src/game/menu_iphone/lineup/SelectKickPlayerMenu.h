// Menu 8: the taker of a set piece, chosen in the paused match from the user's eleven. The cursor
// starts on the current taker and steps over players who may not play; the choice resumes the match,
// which lays the set piece out again for a new taker.
#pragma once
#include "game/menu_iphone/lineup/LineUpMenu.h"

class CPlayer;

class CSelectKickPlayerMenu : public CLineUpMenu {
public:
    enum { TEXT_TITLE = 1396 };
    explicit CSelectKickPlayerMenu(CMenuFactory* factory);
    void OnEnter() override;
    // No effect on this device: the taker is chosen by touch.
    void UpdateKeypad() override {}
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // No effect on this device: the taker's list has one page of entries and no dialog.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;

    // Moves the cursor to the next player of the eleven who may play, up (-1) or down (1); at the end
    // of the eleven it stays.
    void StepCursor(int dir);
    // The paused match runs again; false when the match was not paused.
    bool ResumeMatch();
    // In a session the side's leader asks the host for this taker (the host takes its own at once).
    void PublishTaker(const CPlayer* taker) const;

    CPlayer* m_pTaker = nullptr;  // the taker on entry

protected:
    // The eleven on the pitch only: the window never moves to the bench.
    bool ListScrolls() const override { return false; }
};
