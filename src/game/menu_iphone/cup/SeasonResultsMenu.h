// The season's trophies (menu 121): every trophy and award the competition or the career season gave,
// one at a time, entered into the trophy cabinet once the last one has been seen.
#pragma once
#include <vector>
#include "game/ai/CupAndLeague/SeasonResultInfo.h"
#include "game/menu_iphone/Menu.h"

class CGameSeasonResultsMenu : public CMenu {
public:
    enum { TEXT_TITLE = 1628, TEXT_EMPTY = 1851, TEXT_HEADER = 1332, SUMMARY = 117, RESULTS = 120 };
    enum { LABEL_MORE = 2, LABEL_OK = 0 };
    explicit CGameSeasonResultsMenu(CMenuFactory* factory) : CMenu(factory) {}
    int Load() override { return 1; }  // the trophies are the shared sprite's frames
    void OnEnter() override;
    // Nothing to free: the list is copied on entry.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // There is no way back: the trophies are entered at the last one.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_Results.empty() ? TEXT_EMPTY : TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // Every entry into the cabinet, and the header saved.
    void Commit();
    // The name of an entry's kind.
    static int KindText(const SeasonResultInfo& r);

    std::vector<SeasonResultInfo> m_Results;
    int m_nEntry = 0;
};
