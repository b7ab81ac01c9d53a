// What the three strategy screens share: the team they edit (the user's side), its players' personal
// offsets kept aside and put back, the way back (the start menu, or the pause menu of the match), the
// page header of the two pages formation (menu 6) and tuning (menu 9), and the view-only career.
#pragma once
#include <cstdint>
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/lineup/FormationPreview.h"

class CDevice;
class CFormationPreview;
class CTeam;

// The formation shown now and the one before the last change (the strategy and tuning pages).
extern int g_nCurEditFormationID;
extern int g_nLastEditFormationID;

class CStrategyPage : public CMenu {
public:
    enum { FORMATIONS = 24, OUTFIELD = 11 };
    // The game's hand-over mark between the two pages.
    enum { MARK_TO_TUNING = 22, MARK_TO_STRATEGY = 11, MARK_TUNING_OPENED = -1 };
    // Items: the three screens, for the touch layout's buttons.
    enum { ITEM_NONE = -1, ITEM_STRATEGY = 0, ITEM_TUNING = 1, ITEM_TACTICS = 2 };
    enum { TEXT_TITLE = 1702, TEXT_PAGE_STRATEGY = 1704, TEXT_PAGE_TUNING = 1705, TEXT_TITLE_CAREER = 1517 };
    // The common sprite's animation the page header sweeps in with, and the slot it plays in.
    enum { ANIM_HEADER = 15, SLOT_HEADER = 4 };

    // Eleven players' offsets, x and z.
    struct Offsets {
        int16_t v[OUTFIELD][2] = {};
    };

    explicit CStrategyPage(CMenuFactory* factory);
    int Load() override;

    bool InMatch() const;
    // The single-player career only shows the strategy.
    bool InCareer() const;
    // Only the team leader may change anything: always on a single device and in lobby matches.
    bool IsTeamLeader() const;
    void UpdateDataFromMPManager() { PublishSessionLineUp(); }
    // The user's side: home outside competitions, the ruler's side in one; for the career's club offers
    // (purposes 51 to 53) the home team.
    int MySide() const;
    CTeam* MyTeam() const;
    CDevice* Device() const;
    static Offsets TakeOffsets(const CTeam* team);
    static void PutOffsets(CTeam* team, const Offsets& offsets);
    // Back to the start menu, or in a match (with the screen set up again) to the pause menu.
    void Leave(bool orientation);
    // The header band sweeps in again.
    void RestartHeader();
    void DrawPageHeader(CGraphics* g, int current, int other);

    CFormationPreview* m_pPitch = nullptr;
};
