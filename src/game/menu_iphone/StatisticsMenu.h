// The statistics of the match at a period break and at full time (menu 25). Going on starts the next
// period, or at full time offers the rematch.
#pragma once
#include "game/menu_iphone/ButtonMenu.h"

class CTeamManager;

class CStatisticsMenu : public CButtonMenu {
public:
    enum { ROW_COUNT = 6 };
    explicit CStatisticsMenu(CMenuFactory* factory) : CButtonMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void Paint(CGraphics* g) override;
    static Button GetNextButton() { return {170, 268, 140, 36, 2, nullptr}; }
    // A row of the table: its label and both sides' values as shown.
    struct Row {
        int label;
        char value[2][16];
    };
    static Row GetRow(const CTeamManager& tm, int row);
    // A side's share of the possession in percent; half each before any is counted.
    static int PossessionShare(const CTeamManager& tm, int side);
    // Leaves the break: the next period starts, or at full time the rematch menu follows.
    void GoBack() override;
    // At full time the achievements are told the result.
    void ReportFullTime();
};
