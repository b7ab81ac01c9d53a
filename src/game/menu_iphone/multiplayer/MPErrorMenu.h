// The error screen (46) of a broken session: the other player left or the link was lost. Entering it
// ends the session; Next leads to the title.
#pragma once
#include "game/menu_iphone/Menu.h"

class CMPErrorMenu : public CMenu {
public:
    enum { KIND_LEFT = 1, KIND_BLUETOOTH = 2, KIND_ONLINE = 3 };
    enum { TEXT_LEFT = 1302, TEXT_LINK_LOST = 1820, TEXT_FAILED = 1296, TEXT_TITLE = 1817, TEXT_OK = 303 };
    enum { BANK_SOUND = 9 };

    explicit CMPErrorMenu(CMenuFactory* factory) : CMenu(factory) {}
    // Nothing to load: the box is a shared sprite.
    int Load() override { return 1; }
    void OnEnter() override;
    // Nothing to free: the rows are drawn.
    void OnExit() override {}
    void OnItemPressed() override { GoNext(); }
    // There is no way back into a broken session: back leads on like Next.
    void GoBack() override { GoNext(); }
    void GoNext() override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    // The message of a kind.
    static int TextOfKind(int kind);

    int m_nKind = KIND_LEFT;
    int m_nErrorCode = 0;  // the Bluetooth transport's, from the purpose byte
};
