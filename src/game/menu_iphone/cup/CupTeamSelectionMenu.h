// The shared team picker (menu 16): the user's team for a cup or league, the game's own league, the
// club career (own club, other clubs), the single-player career (nationality, transfer), training and
// the team editor. Each road sets the factory's purpose first; GoNext does what that purpose asks and
// opens its next menu. The flags of one area stand on a row, the areas on a column at the left.
#pragma once
#include <cstdint>
#include "game/menu_iphone/Menu.h"
#include "game/menu_iphone/cup/FlagPages.h"

class CDevice;
class CGLImage;
class CM3DTexture2;
class CM3DXMesh;
class CTeamMatrix;
struct TeamValue;

// What the picker asks of the store and the careers; the game's own calls unless a test records them.
class CPickerStore {
public:
    virtual ~CPickerStore() {}
    virtual void InitTournament(uint16_t team);
    virtual bool SaveTournament();
    virtual int TransferPlayerByIndex(int from, int to, int slot);
    virtual bool Save();
    virtual void RegistPlayerNation(uint8_t nation);
    virtual int DoTransfer(int team);
    virtual void SetKVLeagueTeam(uint16_t team);
    static CPickerStore& Game();
};

class CCupTeamSelectionMenu : public CMenu {
public:
    enum { AREAS = 14, PAGE0_AREAS = 5, UNLOCK_AREA = 4, FLAGS_SHOWN = 7 };
    enum { TEXT_TITLE = 1465, TEXT_TITLE_NATION = 1489, TEXT_OWN_CLUB = 1488, TEXT_OK = 303 };
    enum { REFUSED_FEW = 1477, REFUSED_FULL = 1478, REFUSED_SAME = 1479 };
    enum { TOUCH_PAGE_MESSAGE = 1 };
    // Per area {reserved, first flag number, team count}; the team id of index i is first + i - 1.
    struct FlagGroup {
        int reserved, first, count;
    };
    static const FlagGroup kFlagIndexGroups[AREAS];
    // The same rows with 1, 2 and 3 teams unlocked (area 4 counts 9 + u).
    static const FlagGroup kFlagIndexGroupsUnlock[3][AREAS];
    static const int kDefaultIndex[PAGE0_AREAS];

    explicit CCupTeamSelectionMenu(CMenuFactory* factory);
    ~CCupTeamSelectionMenu() override;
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
    void OnItemPressed() override;
    void GoBack() override;
    void GoNext() override;
    // Drawn by DrawItems over the carousel.
    void DrawTitle(CGraphics*) override {}
    void DrawItems(CGraphics* g) override;
    void Draw3D() override;
    // Slot 32: the factory's working record.
    virtual TeamValue& GetCurTeamValue();

    // The area table for u teams unlocked (0 to 3).
    static const FlagGroup* Groups(int unlocked);
    static int AreaCount(int area, int unlocked);
    void InitTeamInformation();
    static void UpdateTeamValueByArea(TeamValue& v, int unlocked);
    void UpdateTeamValueByArea(TeamValue& v);
    void UpdateCurrentTeamSelection(int area);
    void BuildStripTexture();
    void RenderStrip(CGraphics* g, CM3DTexture2* texture, int position);
    void UpdateTouchTeamPage();
    void UpdateTouchFlying();
    void DrawTeamPage(CGraphics* g);
    void DrawTeamPageTitle(CGraphics* g);
    void DrawMessage(CGraphics* g);
    void DrawCommentary(CGraphics* g);
    // The current type has a single area (types 2 to 13).
    static bool IsSingleArea();
    // The team GoNext hands on: the matrix's current one, else the working record's.
    int ChosenTeam();
    // The hint line's text for the purpose (0 for none).
    int HintText() const;
    // The first area of the page and the areas the page's moves wrap over.
    int PageFirstArea() const { return m_nPage == 0 ? 0 : PAGE0_AREAS; }
    int PageAreas() const;

    CPickerStore* m_pStore;
    int m_nPage = 0;
    bool m_bNationalLock = false, m_bClubLock = false;
    bool m_bHasSaved = false;
    bool m_bOwnTeamMessage = false;
    int m_nRefusal = 0;  // the editor's refusal shown on the hint line, 0 none
    int m_nFirstArea = 0, m_nAreaRows = 5;
    CTeamMatrix* m_pMatrix = nullptr;
    CM3DXMesh* m_pStripMesh = nullptr;
    CM3DTexture2* m_pStripTexture = nullptr;
    CGLImage* m_pFlagShadow = nullptr;
    FlagPages::CFlagPageTouch m_Touch;
    int m_nHintScroll = 0;
    int m_nTitleAnimFrame = 0;

private:
    void Move(int steps);
    void MoveArea(int steps);
    void TogglePage(bool pageDown);
    void NextInEditor(int purpose, int team, TeamValue& w, CDevice* device, int homeTeam);
    bool PageLocked() const { return m_nPage == 0 ? m_bNationalLock : m_bClubLock; }
    void Lock() { (m_nPage == 0 ? m_bNationalLock : m_bClubLock) = true; }
};
