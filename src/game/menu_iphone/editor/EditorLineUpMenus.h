// The team editor's squad screens, members of the line-up family: menu 69 picks a player of a team (to
// move him to another team or to rename him) and shows a team after a change; menu 70 edits a team's
// line-up and stores it; menu 75 is the line-up of the user's side used by the editor's older steps.
// Each saves the factory's line-up order on entry.
#pragma once
#include "game/menu_iphone/lineup/FormationMenu.h"

class CTransferPlayerSelectionMenu : public CFormationMenu {
public:
    enum { TEXT_PICK_MOVE = 1449, TEXT_PICK_RENAME = 1450, TEXT_RESULT = 1445, TEXT_RENAMED = 1451 };
    enum { HINT_X = 245, HINT_Y = 273 };

    explicit CTransferPlayerSelectionMenu(CMenuFactory* factory);
    void OnEnter() override;
    // A press picks nothing here: OK takes the player under the cursor.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // The title and the hint line for the editor step and purpose (0: none).
    int TitleText() const;
    int HintText() const;
    // Back to the order the factory held on entry.
    void PutOrderBack();

protected:
    int ShownTeam() const override;
};

class CTransferLineupMenu : public CFormationMenu {
public:
    explicit CTransferLineupMenu(CMenuFactory* factory);
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;

    // The confirmed order as the team's member indices, into the store and saved; the order back to
    // 0..25.
    void StoreLineup();

protected:
    int ShownTeam() const override;
};

class CTransferEmptyTeamMenu : public CFormationMenu {
public:
    enum { TEXT_TITLE_STEP = 1443, TEXT_HINT_PICK = 1444, TEXT_HINT_RESULT = 1445, HINT_Y = 300 };
    explicit CTransferEmptyTeamMenu(CMenuFactory* factory);
    void OnEnter() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    int m_nHandedPlayer = 0;
};
