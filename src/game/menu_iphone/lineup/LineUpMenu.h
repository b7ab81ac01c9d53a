// Base of the line-up screens: one team's squad in line-up order on the left (a window of 11 or 9 rows
// with the squad number, position, name, a status icon and the energy) and, on the right, the player
// under the cursor: his rating chart, the team's formation on the small pitch, three pages of
// information and abilities, and on the first page the player walking in his kit. The line-up editor
// (menu 7) and the set-piece taker (menu 8) derive from it; the career's and the editor's line-up
// screens add their differences through the same hooks.
#pragma once
#include <string>
#include <vector>
#include "game/ai/CupAndLeague/MoraleEnergy.h"
#include "game/ai/CupAndLeague/PlayerCardsInjuryInfo.h"
#include "game/ai/CupAndLeague/_PlayerDataBase.h"
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/lineup/FormationPreview.h"
#include "game/menu_iphone/lineup/PlayerPreview.h"
#include "game/menu_iphone/prepare/Octagon.h"

class CDevice;
class CFormationPreview;
class CTeam;
class CTeamManager;

class CLineUpMenu : public CMenu {
public:
    enum {
        SQUAD = 26,
        PITCH = 11,
        ROWS = 11,
        ROWS_SMALL = 9,  // display modes other than 0
        PAGES = 3,
        LIST_X = 20,
        LIST_Y = 40,
        ROW_H = 19,
        MODE_EDIT = 253,
        MODE_CONFIRM = 255,
        NO_ENTRY = -1,
    };
    // Frames of the common sprite (slot 11).
    enum {
        FRAME_LIST = 3,
        FRAME_PANEL = 4,
        FRAME_PAGE_LEFT = 5,
        FRAME_PAGE_RIGHT = 6,
        FRAME_PAGE_HEADER = 7,
        FRAME_ROW = 56,
        FRAME_ROW_LIT = 57,  // the cursor row pulses with it while a pick is in progress
        FRAME_ARROW_UP = 40,
        FRAME_ARROW_DOWN = 41,
        FRAME_MORALE = 34,  // + 4 - morale
        FRAME_INJURED = 39,
        FRAME_BOOKED = 58,
        FRAME_BANNED = 59,
    };
    // Texts.
    enum {
        TEXT_PAGE = 1196,
        TEXT_AGE = 114,
        TEXT_HEIGHT = 115,
        TEXT_WEIGHT = 116,
        TEXT_CM = 325,
        TEXT_KG = 326,
        TEXT_STYLE = 1313,
        TEXT_STYLES = 1314,  // + play style 0 to 4
        STYLES = 5,
        TEXT_POSITIONS = 1319,
        TEXT_FOOT = 1320,
        TEXT_LEFT = 1321,
        TEXT_RIGHT = 1322,
        TEXT_BOTH = 1892,
        TEXT_SKILLS = 259,  // + skill 0 to 8
        SKILLS = 9,
        TEXT_CHEAT = 1839,
    };
    // The list's drag area and the step of one row.
    enum { DRAG_X0 = 10, DRAG_X1 = 183, DRAG_Y0 = 38, DRAG_Y1 = 251, DRAG_STEP = 13, CHEAT_FRAMES = 200 };
    static const unsigned kPositionColour[4];  // keeper, defender, midfielder, forward
    // The colour a position's text is written in: its line's.
    static unsigned PositionColour(int flag);
    // The names of every position a player's flags hold, one space apart.
    static std::string PositionsText(int flags);

    explicit CLineUpMenu(CMenuFactory* factory);

    int Load() override;
    void OnExit() override;
    void UpdateTouchpad() override;
    void OnItemMoveLeft() override;
    void OnItemMoveRight() override;
    void DrawBG(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;

    // Status of the player at line-up position p: sent off or banned, booked once, injured.
    bool IsPlayerReded(int p) const;
    bool IsPlayerYellowed(int p) const;
    bool IsPlayerInjured(int p) const;
    // A banned player among the starting eleven.
    bool IsBanPlayerInSeq() const;
    // Morale 0 to 4 and energy 1 to 100 of the player at line-up position p.
    int Morale(int p) const;
    int Energy(int p) const;
    // Only the team leader may edit: always on a single device and in lobby matches.
    bool IsTeamLeader() const;
    void UpdateDataFromMPManager() { PublishSessionLineUp(); }

    void InitPlayerHexagon();
    void BuildPlayerTexture();
    void DrawPlayerList(CGraphics* g, int x, int y);
    void DrawPlayerAbility(CGraphics* g, int value, const char* label, int x, int y, int width);
    void DrawPlayer();

    // The squad member and record at line-up position p (null outside the squad or without a record).
    int MemberAt(int p) const;
    const _PlayerDataBase* RecordAt(int p) const;
    // The line-up position under the cursor (the cursor off the list counts as position 10).
    int CursorPosition() const;
    int VisibleRows() const;
    bool InMatch() const;
    // The competition the menus run in (for the ruler's bans and morale), else false.
    bool InRulerCompetition() const;
    bool InCareer() const;
    // Moves the cursor a row up (-1) or down (1), stepping over the picked entry and scrolling the
    // window; false when it stays.
    bool MoveCursor(int dir);
    // What a move of the cursor refreshes: the scrolling name, the chart and the texture.
    void CursorMoved();

    // The squad as the entry took it.
    _PlayerDataBase m_Players[SQUAD] = {};
    bool m_bRecord[SQUAD] = {};
    int m_nSquadSize = 0;
    int m_nOrderBackup[SQUAD] = {};
    int m_nListTop = 0;
    int m_nCursor = 0;  // row 0 .. visible rows - 1, or -1
    int m_nMarked = NO_ENTRY;
    int m_nPicked = NO_ENTRY;
    bool m_bPicking = false;
    int m_nSlotRole[PITCH] = {};
    int m_nPage = 1;
    int m_nMode = MODE_EDIT;
    bool m_bChanged = false;
    bool m_bBanWarning = false;
    int m_nCheatCounter = -1;  // frames "Cheat Enable" still blinks; -1 never shown
    int m_nPositionScroll = 0;
    int m_nSkillScroll = 0;
    COctagon m_Octagon;
    CPlayerPreview m_Preview;
    CTeam* m_pTeam = nullptr;
    int m_nTeamNumber = 0;  // database team id
    int m_nSide = 0;
    int m_nKit = 0;
    CFormationPreview* m_pPitch = nullptr;
    // The competition's view of the squad outside a match.
    std::vector<PlayerCardsInjuryInfo> m_RulerCards;
    std::vector<MoraleEnergy> m_RulerMorale;
    // The list drag.
    bool m_bDragging = false;
    int m_nDragY = 0;
    int m_nTapRow = -1;

protected:
    CDevice* Device() const;
    CTeamManager* Teams() const;
    // Entry for a side (purpose 3: the team in the match; otherwise the set-up and the database): the
    // squad's records, the order and its backup, the competition's view, the kits and the preview.
    void EnterSquad();
    // The slot roles of the team's current formation.
    void LoadSlotRoles();
    // Hooks of the family. A database team shown instead of the side's (the editor's screens), or -1:
    // its squad comes from the store in its stored order, the side's order kept aside.
    virtual int ShownTeam() const { return -1; }
    virtual bool ListScrolls() const { return true; }
    virtual void DrawRightPanel(CGraphics* g);
    void DrawPageHeader(CGraphics* g);
    void DrawInfoPage(CGraphics* g, const _PlayerDataBase& r);
    void DrawAbilityPage(CGraphics* g, int page);
    void DrawCheatMessage(CGraphics* g);
    const char* PlayerName(const _PlayerDataBase& r) const;
};
