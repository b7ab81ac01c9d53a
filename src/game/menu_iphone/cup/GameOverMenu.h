// Menu 31: the end of a lost competition. A player of the user's team stands on a black screen, first
// angry, then in the losing pose; a touch leads back to the competition's hub.
#pragma once
#include <memory>
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/Menu.h"

class CM3DXAnimationController;
class CM3DXAnimationSet;
class CPlayerPreview;

class CGameOverMenu : public CMenu {
public:
    enum { TEXT_LINE = 1029, SHOWN_SLOT = 10, SHOE = 0, CLUB_HUB = 79, LEGEND_HUB = 93 };
    explicit CGameOverMenu(CMenuFactory* factory);
    ~CGameOverMenu() override;
    void Update() override;
    int Load() override { return 1; }  // the player loads on entry
    void OnEnter() override;
    void OnExit() override { FreeRes(); }
    // The defeat leads only on, to the hub.
    void OnItemPressed() override {}
    void GoBack() override {}
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    // A black screen without a title band.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    void Draw3D() override { DrawPlayer(nullptr); }

    void LoadRes();
    void FreeRes();
    void BuildPlayerTexture();
    void DrawPlayer(CGraphics* g);
    // The two animations' periods in ticks of 1024 (0 without the animation).
    int AngryTicks() const;
    // The time the model is drawn at this frame, in the angry or the losing animation.
    int AnimTime() const;
    bool Losing() const { return m_nAnimFrame >= 0; }
    // The player the screen shows.
    const _PlayerDataBase& Shown() const { return m_PlayerRecord; }
    const CPlayerPreview* Preview() const { return m_pPreview.get(); }

    std::unique_ptr<CPlayerPreview> m_pPreview;  // model, angry animation and composed texture
    CM3DXAnimationController* m_pLoseController = nullptr;
    CM3DXAnimationSet* m_pAngrySet = nullptr;
    CM3DXAnimationSet* m_pLoseSet = nullptr;
    int m_nAnimFrame = 0;
    bool m_bSwitched = false;
    _PlayerDataBase m_PlayerRecord = {};
};
