// Menu 128: five other applications of the platform with their icons; next asks the platform to start
// the store application with the products' ids.
#pragma once
#include "game/menu_iphone/Menu.h"

class ASprite;

class CIGPMenu : public CMenu {
public:
    enum {
        TEXT_TITLE = 1217,
        TEXT_CANNOT_OPEN = 1844,
        SHOWN = 5,
        ARGUMENTS = 10,
        BACK_MENU = 0,
        NOTICE_FRAMES = 90,
    };
    struct Shown {
        int item;   // the product's place in the argument list
        int title;  // its name's text
        int x, y;   // the icon's place
    };
    static const Shown kShown[SHOWN];
    // The product id of each place of the argument list ("" where none).
    static const char* const kProductIds[ARGUMENTS];
    static const char kStoreAppId[];

    explicit CIGPMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CIGPMenu() override;
    int Load() override { return 1; }  // its icons are loaded on entry
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void OnItemMoveLeft() override { OnItemMoveUp(); }
    void OnItemMoveRight() override { OnItemMoveDown(); }
    // The layout's lower region is also the match's tip box: no page to turn here.
    void OnItemPageUp() override {}
    // The layout's lower region is also the match's tip box: no page to turn here.
    void OnItemPageDown() override {}
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;
    // Starts the store with the argument list; false when the platform cannot.
    virtual bool Launch();

    ASprite* m_pIcons = nullptr;
    int m_nNotice = 0;  // frames the refusal stays shown
};
