// Menu 61: an online player's profile: name, picture, country, rating, rank and counters, and on the
// own profile the signature, typed in an edit box and sent with next.
#pragma once
#include "game/menu_iphone/Menu.h"

class CCustomEditBox;
class CGLImage;
class CProfileManager;
struct PlayerProfileData;

class CMPPlayerProfileMenu : public CMenu {
public:
    enum {
        TEXT_TITLE = 1797,
        TEXT_HEADING = 1768,
        TEXT_NO_SIGNATURE = 1808,
        TEXT_RANK = 1350,
        TEXT_RATING = 1787,
        TEXT_WIN_RATE = 1774,
        BOX_X = 61,
        BOX_Y = 63,
        BOX_W = 367,
        BOX_H = 36,
        BACK_MENU = 57,
        TOTAL_GROUP = 4,
    };

    explicit CMPPlayerProfileMenu(CMenuFactory* factory) : CMenu(factory) {}
    ~CMPPlayerProfileMenu() override;
    int Load() override { return 1; }  // the shared sprites
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    void UpdateTouchpad() override;
    // Only the edit box lies below the profile: moving up has nowhere to go.
    void OnItemMoveUp() override {}
    void OnItemMoveDown() override;
    void OnItemPressed() override { GoNext(); }
    void GoBack() override;
    void GoNext() override;
    void DrawTitle(CGraphics* g) override { CMenu::DrawTitle(g, TEXT_TITLE); }
    void DrawItems(CGraphics* g) override;

    // -1: the own profile; 0-9: a row of the ranking. Set before the menu is entered.
    static void SetPlayerIndex(int index) { s_nPlayerIndex = index; }
    static int GetPlayerIndex() { return s_nPlayerIndex; }
    // "73%", or "--%" without games.
    static void FormatWinPercent(const PlayerProfileData& p, int group, char* out, int size);

    CCustomEditBox* m_pEditBox = nullptr;
    bool m_bReload = false;  // the signature was stored: the profile is asked for again
    int m_nFrame = 0;
    CGLImage* m_pPicture = nullptr;  // the profile's picture, loaded once per name
    char m_szPictureName[17] = {};

protected:
    // The profiles the screen shows (the online driver's), null while offline.
    virtual CProfileManager* Profiles() const;
    static bool Busy();

private:
    static int s_nPlayerIndex;
    // The signature the box starts with: the profile's, empty when it has none.
    void FillBox();
};
