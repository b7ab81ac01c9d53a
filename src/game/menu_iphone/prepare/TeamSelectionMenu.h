// Team selection (menu 4), the first screen of a friendly match and of the penalty shoot-out game: the
// home team, then the away team, each by region page, area and team, dragged or flung along a flag
// carousel and an area column, with the candidate's flag, name, stars, style, rating octagon and
// shirt. The multiplayer team selection (menu 47) overrides the four added slots.
#pragma once
#include "game/menu_iphone/Menu.h"

class CGLImage;
class CM3DTexture2;
class CM3DXMesh;
struct TeamValue;

class CTeamSelectionMenu : public CMenu {
public:
    enum { STEP_HOME = 0, STEP_AWAY = 1, STEP_DONE = 3 };
    enum { AREAS = 14, PAGE0_AREAS = 5, TITLE_ZOOM = 5 };
    enum { ROW_STEP = 72, COLUMN_STEP = 50, FLING_STEPS = 3 };
    // One area of the pickers: its first team number (team id + 1) and team count.
    struct Area {
        int first, count;
    };
    static const Area kAreas[AREAS];
    static const int kDefaultIndex[PAGE0_AREAS];

    explicit CTeamSelectionMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CTeamSelectionMenu() override;
    void Update() override;
    int Load() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPageUp() override;
    void OnItemPageDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    // The title is drawn over the picture by DrawItems.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;
    // The added slots: the working team refreshed, and the three records as this menu sees them.
    virtual void InitTeamInformation();
    virtual TeamValue& GetCurTeamValue();
    virtual TeamValue& GetMyTeamValue();
    virtual TeamValue& GetOtherTeamValue();
    // Whether the drags and flings move the pickers now (the multiplayer choice only lets its chooser).
    virtual bool TakesMoves() { return true; }

    // The team count of an area with u teams unlocked (0 to 3).
    static int AreaCount(int area, int unlocked);
    // Index to team id, and team id to area and index, with u teams unlocked.
    static void UpdateTeamValueByArea(TeamValue& v, int unlocked);
    static void UpdateTeamValueByTeam(TeamValue& v, int unlocked);
    void UpdateTeamValueByArea(TeamValue& v);
    void UpdateTeamValueByTeam(TeamValue& v);
    int GetCurTeamIndex();
    void UpdateCurrentTeamSelection(int area);
    // The eight ratings of a team record in the octagon's axis order.
    static void OctagonValues(const TeamValue& v, int* values);
    void BuildStripTexture();
    void RenderStrip(CGraphics* g, CM3DTexture2* texture, int position);
    void DrawTeamFlag(CGraphics* g, int team, int x, int y, float scale);
    void DrawTeamPage(CGraphics* g);
    void DrawTeamPageTitle(CGraphics* g);
    void UpdateTouchTeamPage();
    void UpdateTouchFlying();

    int m_nStep = STEP_HOME;
    int m_nPage = 0;
    CM3DXMesh* m_pStripMesh = nullptr;
    CM3DTexture2* m_pStripTexture[2] = {};
    CGLImage* m_pFlagShadow = nullptr;
    // Touch: the drag, its start and length, which zone it began in, the carousel's and the area
    // column's offsets (pixels), the step a row drag has taken and may undo, and the fling.
    unsigned char m_bDragging = 0;
    int m_nDragStartX = 0, m_nDragStartY = 0, m_nDragFrames = 0;
    unsigned char m_bDragOnRow = 0;
    int m_nLastDelta = 0;
    int m_nRowOffset = 0, m_nColumnOffset = 0;
    int m_nPendingStep = 0;
    unsigned char m_bFling = 0;
    unsigned char m_bFlingOnRow = 0;
    int m_nFlingDir = 0, m_nFlingSteps = 0;
    int m_nTitleZoom = TITLE_ZOOM;
    unsigned char m_bSkipMoveSound = 0;

private:
    void Move(int steps);
    void MoveArea(int steps);
    void DrawTeamInfo(CGraphics* g, const TeamValue& v, int x, int y, bool half);
};
