// The groups by hand (menu 17): before the world, champions or Europe cup starts the user drops the team
// under the cursor into a slot of the group shown, or lets the random button fill every empty slot;
// once all are filled a confirmation starts the cup with exactly these groups. The first team placed
// is the user's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/FlagPages.h"

class CGLImage;
class CTeamMatrix;
struct TeamValue;

class CManualGroupMenu : public CMenu {
public:
    enum { EMPTY = 250, SLOTS_PER_GROUP = 4, ITEM_RANDOM = 4, ITEMS = 5, STATE_BROWSING = 1, STATE_CONFIRM = 2 };
    enum { TEXT_TITLE = 1465, TEXT_RANDOM = 31, TEXT_GROUP = 103, TEXT_YOU = 1648 };

    explicit CManualGroupMenu(CMenuFactory* factory);
    ~CManualGroupMenu() override;
    void Update() override;
    int Load() override;
    void OnEnter() override;
    void OnExit() override;
    // The carousel steps by OnMoveUp and OnMoveDown; Up itself does nothing here.
    void OnItemMoveUp() override {}
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    // A press does nothing: the slots and the random button act by selection.
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    // Drawn by DrawItems.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    // Slots 32 to 34.
    virtual void OnMoveUp();
    virtual void OnMoveDown();
    virtual TeamValue& GetCurTeamValue();

    void RandomAll();
    bool IsAllTeamSelect() const;
    bool IsAllTeamUnSelect() const;
    void UpdateTeamValueByArea(TeamValue& v);
    void UpdateCurrentTeamSelection(int area);
    static int GetTeamCountInArea(int area);
    void DrawTeamPage(CGraphics* g);
    void DrawTeamPageTitle(CGraphics* g);
    // The team GoNext places: the matrix's current one.
    int CursorTeam() const;
    int GroupCount() const { return static_cast<int>(m_Slots.size()) / SLOTS_PER_GROUP; }
    uint16_t& Slot(int group, int i) { return m_Slots[static_cast<size_t>(group * SLOTS_PER_GROUP + i)]; }

    std::vector<uint16_t> m_Slots;
    std::set<uint16_t> m_Placed, m_Allowed;
    uint16_t m_nUserTeam = EMPTY;
    int m_nGroup = 0, m_nSlot = 0;
    int m_nState = STATE_BROWSING;
    int m_nFirstArea = 0, m_nAreaCount = 1;
    CTeamMatrix* m_pMatrix = nullptr;
    CGLImage* m_pFlagShadow = nullptr;
    FlagPages::CFlagPageTouch m_Touch;
    bool m_bRandomLit = false;

private:
    void MoveArea(int d);
    class Moves;
};
