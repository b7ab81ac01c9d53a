// The trophies screen: the user's games as a carousel and, for the game in front, its trophies in a
// grid, those the user has earned with their icons; touching a trophy shows its name. It also holds the
// service's one parser of trophy lists, which the login chain, the home screen and the friends
// screen use.
#pragma once
#include <string>
#include <vector>
#include "QuillmarLive/QMLiveState/QMLiveState.h"

class CGLImage;

// One trophy of a game's list: id, value (points), icon (owned), name, description, a further text.
struct TrophyInfo {
    enum { ENTRY_BYTES = 256, FIELD_BYTES = 128 };
    int id = 0;
    int value = 0;
    CGLImage* icon = nullptr;
    char* name = nullptr;
    char* description = nullptr;
    char* extra = nullptr;
    TrophyInfo() {}
    ~TrophyInfo();
    TrophyInfo(const TrophyInfo&) = delete;
    TrophyInfo& operator=(const TrophyInfo&) = delete;
};

// One game of the service's lists: its name, id, trophy count, icon and a trophy list (all owned).
struct QMLiveGameInfo {
    enum { NAME_BYTES = 64 };
    char name[NAME_BYTES] = {};
    int id = 0;
    int trophyCount = 0;
    CGLImage* icon = nullptr;
    TrophyInfo* trophies = nullptr;
    int trophyListCount = 0;
    QMLiveGameInfo() {}
    ~QMLiveGameInfo();
    // Takes list (from processTrophyList), freeing the one before.
    void SetTrophies(TrophyInfo* list, int count);
    QMLiveGameInfo(const QMLiveGameInfo&) = delete;
    QMLiveGameInfo& operator=(const QMLiveGameInfo&) = delete;
};

class QMLiveStateTrophy : public QMLiveState {
public:
    enum { SUB_VIEW = 1, SUB_NAME = 2 };
    enum { MAX_GAMES = 256 };  // the most games of the user's list the screen shows
    enum { REQUEST_TROPHY_ICON = 84, REQUEST_GAME_TROPHIES = 86, REQUEST_USER_TROPHIES = 87, REQUEST_GAME_ICON = 90 };
    enum { STEP = 120, COLUMNS = 3, COLUMN_WIDTH = 75, ROW_HEIGHT = 60, GRID_X = 124, GRID_Y = 100, GRID_HEIGHT = 185 };
    // Where the loading is: icons, the user's trophies, the full lists, the trophies' icons, done.
    enum { LOAD_IDLE, LOAD_GAME_ICONS, LOAD_USER_TROPHIES, LOAD_GAME_TROPHIES, LOAD_TROPHY_ICONS, LOAD_DONE };

    explicit QMLiveStateTrophy(QMLiveStateHandler* host);
    ~QMLiveStateTrophy() override;

    void OnRequestSuccess(int id, char* text, int length) override;
    void OnRequestFailure(int id, int code) override;
    int HandleEvent(const _event& e) override;
    // Nothing to catch up on: the screen loads once.
    void SwitchState() override {}
    int UpdateAnimation() override;
    void Paint() override;
    int State() override { return STATE_TROPHY; }
    // Never busy: the games and trophies load behind the carousel.
    bool IsProcess() override { return false; }

    // Entries separated by "|", fields by "^": id, name, description, value, further text. A new[]
    // array of count entries (delete[] it), null with count 0 for an empty text.
    static TrophyInfo* processTrophyList(const char* text, int length, int& count);
    static bool HasTheTrophy(const TrophyInfo* list, int count, int id);
    // The trophies of a game's list that the phone's offline record of account has marked (matched
    // by trophy id); none when the record is not that account's.
    static std::vector<int> EarnedOffline(const TrophyInfo* list, int count, int account);
    // The game in front for a carousel offset (a multiple of STEP): the games alternate to both
    // sides of the first.
    static int FrontGame(int offset);
    // The trophy under a tap of the grid (column clamped to the grid), or -1 off it.
    static int TrophyAt(int x, int y, int gridOffset);
    // The file name of a game's or a trophy's icon: "Game-%d" or "Trophy-%d" (".png" is added).
    static std::string IconName(const char* kind, int id);

    int GetSubState() const { return m_nSubState; }
    int GetGameCount() const { return m_nGames; }
    int GetFrontGame() const { return m_nFrontGame; }
    int GetOffset() const { return m_nOffset; }
    int GetLoadStep() const { return m_nLoadStep; }
    const QMLiveGameInfo* GetUserGame(int i) const { return i >= 0 && i < m_nGames ? &m_pUserGames[i] : nullptr; }
    const QMLiveGameInfo* GetFullGame(int i) const { return i >= 0 && i < m_nGames ? &m_pFullGames[i] : nullptr; }
    int GetPageLines(int game) const;

private:
    void LoadNext();
    bool NextTrophyIcon();
    void SnapCarousel();
    void PaintCarousel();
    void PaintGrid();
    int GridOffset() const { return m_nFrontGame >= 0 && m_nFrontGame < m_nGames ? m_pGridOffset[m_nFrontGame] : 0; }

    unsigned char m_nSubState = SUB_VIEW;
    int m_nDownX = 0, m_nOffset = 0, m_nDragStartOffset = 0, m_nDownY = 0, m_nGridStart = 0;
    unsigned char m_bCarouselDrag = 0, m_bGridDrag = 0, m_bTouchDown = 0;
    int* m_pGridOffset = nullptr;
    int m_nFrontGame = 0;
    int m_nTouchedTrophy = -1;
    QMLiveGameInfo* m_pUserGames = nullptr;
    QMLiveGameInfo* m_pFullGames = nullptr;
    int m_nGames = 0;
    int m_nLoadStep = LOAD_IDLE;
    int m_nLoadGame = 0, m_nLoadTrophy = 0;
};
