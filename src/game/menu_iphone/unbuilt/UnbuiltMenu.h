// The least menu of an id whose screen comes later: it shows its number and class, says in the
// player's language that the screen is not there yet, and its back button (or region) leads back to
// the menu it was entered from.
#pragma once
#include "game/menu_iphone/Menu.h"

class CUnbuiltMenu : public CMenu {
public:
    enum { TEXT_NOT_BUILT = 1040 };
    CUnbuiltMenu(CMenuFactory* factory, int id, const char* className);
    // Nothing to load, free or press: the screen has only its way back.
    int Load() override { return 1; }
    void OnExit() override {}
    void OnItemPressed() override {}
    void OnEnter() override;
    void GoBack() override;
    // No effect on this device: the screen offers only the way back.
    void GoNext() override {}
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The menu the way back leads to: the one entered from, or the title screen when that one cannot be
    // shown outside a match.
    int BackTarget() const;

    int m_nId;
    const char* m_szClass;
    int m_nFrom = 0;
};
