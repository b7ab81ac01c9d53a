// The screens around a competition's round: the coming fixtures before the kits (menu 18), the
// knock-out tree (menu 30) and every result of the round just played (menu 48), whose leaving advances
// the competition to the next round or to its end screens.
#pragma once
#include <cstdint>
#include <vector>
#include "game/ai/CupAndLeague/MatchResult.h"
#include "game/menu_iphone/Menu.h"

class IMatchRuler;

// A finger's vertical drag on a list, and the list's own crawl while it is untouched.
struct ListScroll {
    bool dragging = false;
    int lastY = 0;
    // Moves the scroll by the finger's movement; answers whether a finger is on the list.
    bool Touch(CGame* game, int& scroll, bool horizontal = false);
};

class CNextMatchMenu : public CMenu {
public:
    enum { LINE = 36, BOX_X = 50, BOX_Y = 70, BOX_W = 382, BOX_H = 175, RESTART = -250 };
    explicit CNextMatchMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the list draws with the shared sprites
    void OnEnter() override;
    void OnExit() override;
    void OnItemPressed() override { GoNext(); }
    // The fixtures lead only on, to the kits.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void DrawGroupListLine(CGraphics* g, int group, int y);
    void DrawMatchLine(CGraphics* g, const MatchResult& m, int y);
    // The lines of the list: a group header (-1 - group) or a fixture index.
    std::vector<int> Lines() const;

    IMatchRuler* m_pRuler = nullptr;
    std::vector<MatchResult> m_List;
    bool m_bGrouped = false;
    int m_nScroll = 0;
    int m_nGroupCursor = -5;
    ListScroll m_Touch;
};

class CTeamTreeMenu : public CMenu {
public:
    enum { LEAF_STEP = 48, LEAF_X = 74, MAX_SCROLL_16 = 382, MAX_SCROLL_32 = 1156 };
    enum { CLIP_X = 46, CLIP_Y = 66, CLIP_W = 391, CLIP_H = 178, FLAG_Y = 204 };
    explicit CTeamTreeMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the tree draws with the shared sprites
    void OnEnter() override;
    // Nothing to free: the tree is rebuilt on entry.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // The tree leads back to its hub by GoNext.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, m_nTitleText); }
    void DrawItems(CGraphics* g) override;
    // One child's bracket line of level `level`: up from its place, then across to the joint; the
    // winner's side in orange.
    void DrawLeftVertLine(CGraphics* g, int x, int level, bool winner);
    void DrawRightVertLine(CGraphics* g, int x, int level, bool winner);
    void DrawLeftHorizLine(CGraphics* g, int x0, int x1, int level, bool winner);
    void DrawRightHorizLine(CGraphics* g, int x0, int x1, int level, bool winner);
    int MaxScroll() const;
    // The text of the competition drawn on the panel (the careers' league cup has none of its own).
    int NameText() const { return m_nIcon >= 0 && m_nIcon <= 5 ? 47 + m_nIcon : 69; }

    std::vector<uint16_t> m_Teams;
    std::vector<std::vector<uint8_t>> m_Tree;
    std::vector<std::vector<int>> m_X;  // per level, the x of each entrant (level 0: the leaves)
    int m_nScroll = 0;
    int m_nIcon = 0;
    int m_nTitleText = 1881;
    ListScroll m_Touch;

private:
    void Line(CGraphics* g, int x0, int y0, int x1, int y1, bool winner);
};

class CAllMatchResultMenu : public CMenu {
public:
    enum { LINE = 40, MAX_RESULTS = 32, MAX_SCROLL = 240, TEXT_TITLE = 1165 };
    enum { HUB_CLUB = 79, HUB_LEGEND = 93, MENU_RESULTS = 120, MENU_SEASON = 121 };
    explicit CAllMatchResultMenu(CMenuFactory* factory) : CMenu(factory) {}
    void UpdateTouchpad() override;
    int Load() override { return 1; }  // the list draws with the shared sprites
    void OnEnter() override;
    // Nothing to free: the results are copied on entry.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // The round is over: the only way is on.
    void GoBack() override {}
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void DrawMatchListLine(CGraphics* g, const MatchResult& m, int y);
    // Where leaving the round leads, after the round has been advanced.
    static int NextMenu(IMatchRuler* ruler, bool league, int type, bool* achievements);
    int StartScroll() const;
    bool GroupHeaders() const;

    std::vector<MatchResult> m_Results;
    int m_nScroll = 0;
    ListScroll m_Touch;
};
