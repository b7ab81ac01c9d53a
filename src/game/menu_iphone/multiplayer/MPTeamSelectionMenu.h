// The team choice of a session (47): the friendly's team selection, where the host picks both teams
// when nobody plays the other side, and otherwise each side's leader picks its own; the other device
// shows what the host sends. Once the host has both teams confirmed the session moves on.
#pragma once
#include "game/menu_iphone/prepare/TeamSelectionMenu.h"

class CMPM3State_SelectTeam;

class CMPTeamSelectionMenu : public CTeamSelectionMenu {
public:
    enum { TEXT_WAITING = 1295 };
    explicit CMPTeamSelectionMenu(CMenuFactory* factory) : CTeamSelectionMenu(factory) {}
    void Update() override;
    void OnEnter() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void GoBack() override;
    void GoNext() override;
    void DrawItems(CGraphics* g) override;
    // The shirts stay out of the waiting box.
    void Draw3D() override;
    bool TakesMoves() override;

    // Every update: the team ids to and from the team-choice phase; its end hands the teams on.
    void UpdateDataFromMPManager();

    int m_nTeams[2] = {12, 12};  // as the phase last had them
    int m_nChoosing = -1;        // the side this device picks now, -1 none

private:
    CMPM3State_SelectTeam* TeamState() const;
    void ShowTeam(TeamValue& v, int team);
    void Finish();
    bool Waiting() const;
};
