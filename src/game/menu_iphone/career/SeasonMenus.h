// What a career season produced: menu 113 browses the season records of the career's side season by
// season, menu 117 sums the finished season up before the career moves on. Both careers use them.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/SeasonResultInfo.h"
#include "game/ai/CupAndLeague/TeamSortItemEx.h"
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/Menu.h"

class CGame;

namespace SeasonText {

// "50%", "50.25%" (the point by the language's text, "." in Japanese).
std::string WinRate(int rate, int language, const char* point);
// "2009 - 2010", "2009 / 2010" in German.
std::string Season(int season, int language);
// A league cup's stage, and the national teams' cup stage.
int LeagueCupStage(int stage);
int NationalCupStage(int stage);
// The champions cup's stage in the season summary: -1 not taking part.
int ChampionsStage(int stage);

}  // namespace SeasonText

class CSeasonResultMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1851, TOUCH_ONE_SEASON = 0, TOUCH_SEASONS = 1 };
    explicit CSeasonResultMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Ready at once: it draws with the shared sprites.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    // A press acts through GoNext.
    void OnItemPressed() override {}
    // Nothing to confirm: the screen only shows.
    void GoNext() override {}
    void GoBack() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void LoadSeason(int season);

    int m_nSeason = 0, m_nSeasons = 0;
    bool m_bNational = false;
    bool m_bGrouped = false;
    TeamSortItemEx m_Record;

private:
    void Line(CGraphics* g, int y, int label, const char* value);
};

class CFinalSeasonResultMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1851, CLIP_X = 46, CLIP_Y = 100, CLIP_W = 390, CLIP_H = 135, LINE = 20 };
    enum { AWARD_FIRST = 15, AWARD_LAST = 19, UP_DOWN = 119, TRANSFER_OFFER = 95 };
    explicit CFinalSeasonResultMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void UpdateTouchpad() override;
    void OnEnter() override;
    // Nothing to free on leaving.
    void OnExit() override {}
    void GoNext() override;
    // No way back: the screen leads only on.
    void GoBack() override {}
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The season's awards the summary lists: kinds 15-19 only; the single-player career drops what was
    // of kind 1 or won in a competition of kind 1.
    static std::vector<SeasonResultInfo> Awards(const std::vector<SeasonResultInfo>& results, bool legend);

    int m_nTeam = -1;
    int m_nSeason = 0;
    TeamSortItemEx m_Record;
    std::vector<SeasonResultInfo> m_Awards;
    int m_nScroll = 0;
    int m_nLines = 1;

private:
    void Line(CGraphics* g, int line, const char* text, const char* value, unsigned colour);
    bool m_bHeld = false;
};
