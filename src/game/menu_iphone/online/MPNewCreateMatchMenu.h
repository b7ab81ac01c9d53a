// Menu 59: creating a room with its two settings, then waiting in it until a player joins.
#pragma once
#include "game/menu_iphone/online/LobbyMenu.h"

class CMPNewCreateMatchMenu : public CLobbyMenu {
public:
    enum {
        TEXT_ROOM_CREATED = 1805,
        TEXT_LEAVING = 1795,
        TEXT_WAITING_FOR_PLAYER = 1295,
        MENU_ROOM = 63,
    };
    // Each item's first text (its label) in kCreateTexts and its count of values after it.
    struct ItemData {
        int first, count;
    };
    static const ItemData kMPCreateMenuData[ROW_COUNT];
    static const int kCreateTexts[9];
    static const int kStartValue[ROW_COUNT];

    explicit CMPNewCreateMatchMenu(CMenuFactory* factory) : CLobbyMenu(factory) {}
    void OnEnter() override;
    void Update() override;
    void GoBack() override;
    void GoNext() override;
    void DrawItems(CGraphics* g) override;
    bool AcceptsInput() const override;

    int m_nValue[ROW_COUNT] = {};

private:
    ValueRow m_rows[ROW_COUNT] = {};
};
