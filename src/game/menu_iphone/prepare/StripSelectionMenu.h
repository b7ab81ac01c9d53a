// The kit menu (menu 2): each side's first or second kit, on two turning shirts; two sides of the same
// team start in different kits.
#pragma once
#include "game/menu_iphone/Menu.h"

class CM3DTexture2;
class CM3DXMesh;

class CStripSelectionMenu : public CMenu {
public:
    enum { COMBINATIONS = 4 };
    // Combination index to (home kit, away kit), 0 the first kit.
    static const int kCombination[COMBINATIONS][2];

    explicit CStripSelectionMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CStripSelectionMenu() override;
    int Load() override;
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;
    void BuildStripTexture();
    void RenderStrip(CM3DTexture2* texture, int side);
    // In a session both kits come from the session's kit state; the team talk's start opens the match
    // day on both devices.
    void Update() override;
    void UpdateDataFromMPManager();
    // The combination that gives these two kits.
    static int CombinationOf(int home, int away);

    int m_nKit[2] = {};
    int m_nCombination = 0;
    CM3DTexture2* m_pStripTexture[4] = {};  // home first, home second, away first, away second
    CM3DXMesh* m_pStripMesh = nullptr;
    int m_nAngle = 0;
    unsigned char m_bOffsetsCleared = 0;  // a session's leader clears them once

private:
    // A session's move: the leader steps its kits in the session (direction 0 forwards).
    bool SessionMove(int direction);
    void SetCombination(int combination);
};
