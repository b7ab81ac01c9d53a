// The hero's looks (menu 89: height, weight, foot, style, position, hair, skin and boots on a turning
// figure) and his card (90: the data, special skills, ratings and abilities on two pages), which the
// career hub opens too.
#pragma once
#include <vector>
#include "game/menu_iphone/MainMenu.h"
#include "game/menu_iphone/hero/HeroPreview.h"
#include "game/menu_iphone/prepare/Octagon.h"

class CBecomeLegendPlayer;

class CBALPlayerStyleMenu : public CMainMenu {
public:
    enum { ITEMS = 9, HEIGHTS = 61, WEIGHTS = 111, TEXT_TITLE = 1374 };
    enum { ITEM_HEIGHT = 0, ITEM_WEIGHT = 1, ITEM_FOOT = 2, ITEM_STYLE = 3, ITEM_POSITION = 4, ITEM_HAIR_COLOUR = 5 };
    enum { ITEM_HAIR_STYLE = 6, ITEM_SKIN = 7, ITEM_SHOES = 8 };
    enum { DRAG_X0 = 4, DRAG_X1 = 179, DRAG_Y0 = 46, DRAG_Y1 = 244, DRAG_STEP = 5, PAGE_TURN = 200, TURN_LIMIT = 4000 };
    enum { ROW_X = 190, ROW_Y = 44, ROW_H = 23, ROW_W = 282 };
    enum { CARD = 90, NATIONALITY = 125, PURPOSE_CARD = 22, PURPOSE_NATION = 20 };
    struct Item {
        int label, count;
        const int* texts;  // null for a number in cm or kg
    };
    static const Item kItems[ITEMS];
    // The item 4 value to the position number (the code passed on is it + 1), and item 6 to its code.
    static const int kPositionOfItem[13];
    static const int kHairStyleCode[4];

    explicit CBALPlayerStyleMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    static int Height(int index) { return index <= 30 ? 180 + index : 119 + index; }
    static int Weight(int index) { return index <= 70 ? 80 + index : index - 31; }

    void Update() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;

    // The text of an item's value (0 for the heights and weights, which are numbers).
    static int ItemText(int item, int value);
    // The value of an item as the screen writes it.
    void ValueText(int item, char* out, int size) const;
    void Rebuild();
    void Turn(int by);

    int m_nValue[ITEMS] = {};
    int m_nAngle = 0;
    int m_nFrame = 0;
    bool m_bDragging = false;
    int m_nDragX = 0;
    CHeroPreview m_Preview;
};

class CBALShowPlayerMenu : public CMainMenu {
public:
    enum { TEXT_TITLE = 1379, SKILLS = 7, PAGE_0 = 14, ABILITIES = 22, ABILITY_TEXT = 1219 };
    enum { PURPOSE_CREATING = 22, PURPOSE_FROM_HUB = 23, PURPOSE_FORWARD = 21 };
    enum { APPEARANCE = 89, LEAGUE = 91, HUB = 93 };
    static const int kPositionText[13];
    static const int kSkillText[SKILLS];

    explicit CBALShowPlayerMenu(CMenuFactory* factory) : CMainMenu(factory) {}
    void Update() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveLeft() override { m_nPage ^= 1; }
    void OnItemMoveRight() override { m_nPage ^= 1; }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;

    bool FromHub() const;
    // The hero's position's name (text id).
    static int PositionText(int posFlag);
    // The rating octagon of the hero: eight of his record's ratings.
    static void FillOctagon(const CBecomeLegendPlayer& hero, COctagon& out);

    std::vector<int> m_Skills;  // the special skills he owns, ascending
    int m_nPage = 0;
    COctagon m_Octagon;
    CHeroPreview m_Preview;

private:
    void DrawLine(CGraphics* g, int label, const char* value, int y);
    void DrawAbilities(CGraphics* g);
};
