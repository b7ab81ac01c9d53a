// Menu 58: the history of online matches, two records of the match history file a page, newest first.
#pragma once
#include <cstdint>
#include "game/menu_iphone/Menu.h"

class CMatchHistorySave;

class CMPMatchHistoryMenu : public CMenu {
public:
    enum {
        TEXT_TITLE = 1803,
        TEXT_RANK = 1350,
        TEXT_RATING = 1787,
        TEXT_EMPTY = 1811,
        SFX_PAGE = 783,
        RECORD_BYTES = 68,
        LAST_RECORD = 19,
        PER_PAGE = 2,
        BACK_MENU = 57,
    };
    // A record of the file as the menu shows it.
    struct Entry {
        uint32_t time;
        char ownName[17], otherName[17];
        int homeTeam, awayTeam, ownRank, otherRank, ownRating, otherRating, homeGoals, awayGoals;
    };

    explicit CMPMatchHistoryMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    // Nothing to free: the records are read while drawing.
    void OnExit() override {}
    void OnItemMoveUp() override { OnItemPageUp(); }
    void OnItemMoveDown() override { OnItemPageDown(); }
    // One record back towards the newest.
    void OnItemPageUp() override;
    // One record on, while there is one and never past the twentieth.
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override { GoBack(); }
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // The menu's own save does nothing: the statistics menu writes the record after an online match.
    static void SaveMatchHistory(void*, unsigned int) {}

    // Record n of the history into e; false when it is not there.
    bool Read(int n, Entry& e) const;
    static void Decode(const uint8_t* bytes, Entry& e);

    int m_nFirst = 0;

private:
    CMatchHistorySave* History() const;
};
