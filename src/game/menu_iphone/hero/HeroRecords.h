// The hero's own records season by season (menu 127): at his club (purpose 62) or with his national
// team (63): the side, his goals, assists, average rating and cards, his matches and how often he was
// the best on the pitch.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/BaLHeroStatistic.h"
#include "game/menu_iphone/Menu.h"

class CBaLIndividualStatisticMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1851, HUB = 93, PURPOSE_CLUB = 62, PURPOSE_NATIONAL = 63, DRAG_STEP = 13, SFX_DRAG = 783 };
    enum { TOUCH_ONE_SEASON = 0, TOUCH_SEASONS = 1 };

    explicit CBaLIndividualStatisticMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Ready at once: it draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the records are copied on entry.
    void OnExit() override {}
    void UpdateTouchpad() override;
    // No row to press: the arrows and the drag step.
    void OnItemPressed() override {}
    void OnItemMoveLeft() override { Step(-1); }
    void OnItemMoveRight() override { Step(1); }
    void GoBack() override;
    // Nothing to confirm.
    void GoNext() override {}
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // The season shown, clamped to the records kept.
    void Step(int by);
    // The side of the record shown: its club, or its national team.
    int Team() const;

    std::vector<BaLHeroStatistic> m_Records;
    bool m_bNational = false;
    int m_nIndex = 0;        // the record shown
    int m_nFirstSeason = 0;  // the season of the first record

private:
    bool m_bDragging = false;
    int m_nDragY = 0;
};
