// The season's figures of the hero's club squad (purpose 25) or national squad (26), six players at a
// time: menu 98, the club records' list held to the current season. No screen of the career leads here
// (the club panel opens the club's records, menu 78); it stays reachable as a menu id.
#pragma once
#include "game/menu_iphone/career/SquadMenus.h"

class CBaLMyTeamInfoPlayerMenu : public CMasterLeagueMyTeamInfoMenu {
public:
    enum { TEXT_SQUAD = 1343 };
    explicit CBaLMyTeamInfoPlayerMenu(CMenuFactory* factory) : CMasterLeagueMyTeamInfoMenu(factory) {}
    void OnEnter() override;
    // This season only: no other season to step to.
    void OnItemMoveLeft() override {}
    // This season only, as on the left.
    void OnItemMoveRight() override {}
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_SQUAD); }
};
