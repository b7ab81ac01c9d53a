// Menu 60: the conditions of a room search (the match length and the teams, each may be any). For an
// accepted invitation it searches the inviter's room by name instead.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPSearchConditionMenu : public CLobbyMenu {
public:
    enum { TEXT_TITLE_SEARCH = 1755, MENU_ROOM_LIST = 54, KIND_INVITED = 5 };
    // Value 0 of each row is "any".
    static const int kLengthTexts[5];
    static const int kTeamTexts[3];

    explicit CMPSearchConditionMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE_SEARCH); }
    void DrawItems(CGraphics* g) override;

    int m_nValue[ROW_COUNT] = {};

private:
    void SearchByName();
    unsigned m_nSearchAt = 0;
    ValueRow m_rows[ROW_COUNT] = {};
};
