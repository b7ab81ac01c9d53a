// The statistics of the match at half time and at full time (menu 25): the team figures, then the
// player ratings. At half time going on starts the next half; at full time it hands the match to the
// competition (or offers the rematch after a friendly) and clears the set-up's carry-over.
#pragma once
#include <cstdint>
#include "game/ai/TeamStatistics.h"
#include "game/menu_iphone/ButtonMenu.h"

class CTeam;
class CTeamManager;

// A rating in hundredths as shown: whole marks and tenths, each rounded half up (655 is 6.6).
void splitPlayerScore(int score, int& whole, int& tenths);

class CMPM3State_Result;

class CStatisticsMenu : public CMenu {
public:
    enum { PAGE_FIGURES = 0, PAGE_RATINGS = 1 };
    enum {
        ROW_SHOTS,
        ROW_CORNERS,
        ROW_FOULS,
        ROW_OFFSIDES,
        ROW_FREE_KICKS,
        ROW_YELLOW,
        ROW_RED,
        ROW_POSSESSION,
        ROW_COUNT
    };
    enum { WINDOW_ROWS = 7, HERO_ID = 5229 };
    enum {
        TEXT_TITLE = 1208,
        TEXT_SCORE_SEPARATOR = 1283,
        TEXT_RATINGS = 1516,
        TEXT_DECIMAL = 1661,
        TEXT_CONTINUE = 1701,
        TEXT_NO_VALUE = 1,
        TEXT_RATING = 1787,
    };
    // The 68 bytes of an online match's history record.
    enum { HISTORY_RECORD_SIZE = 68, HISTORY_NAME_SIZE = 16 };
    struct HistoryEntry {
        uint32_t time;
        const char* ownName;
        const char* otherName;
        int homeTeam, awayTeam, ownRank, otherRank, ownRating, otherRating, homeGoals, awayGoals;
    };

    explicit CStatisticsMenu(CMenuFactory* factory);
    void UpdateTouchpad() override;
    // Ready at once: the screen draws with the shared sprites and the flags.
    int Load() override { return 1; }
    void OnEnter() override;
    void OnExit() override;
    void OnItemMoveUp() override;
    void OnItemMoveDown() override;
    // The sides are chosen by the rows, not by moves or presses.
    void OnItemMoveLeft() override {}
    void OnItemMoveRight() override {}
    void OnItemPressed() override {}
    void GoBack() override;
    void GoNext() override;
    void DrawBG(CGraphics* g) override;
    void DrawTitle(CGraphics* g) override;
    void DrawItems(CGraphics* g) override;

    // Each side's window over the squad entries that have played.
    void initializeScoreIndex();
    void UpScoreIndex(int side);
    void DownScoreIndex(int side);
    // The set-up's per-player cards, suspensions and injuries carried into the next match.
    void ClearCardAndInjuryInfo();
    // Hands the match's cards and injuries, result, goals and ratings to the current competition.
    void SetMyMatchValue(bool national);
    void drawPlayerScore(CGraphics* g);
    // A session's friendly goes on from its statistics once both devices have confirmed them: this
    // device's confirmation goes into the result state, and it waits (and says so) for the other's.
    bool SessionConfirmed();
    void Update() override;
    void UpdateDataFromMPManager();
    // The rating shown for that squad member: on a session's client the host's (tenths, as sent),
    // else this device's own score.
    static int SessionRating(const CMPM3State_Result* result, int side, int member, int ownScore);

    // A row of the team figures: its label (-1 for the card squares) and both sides' values as shown.
    struct Row {
        int label;
        char value[2][16];
    };
    static Row GetRow(const CTeamManager& tm, int row);
    // A side's share of the possession in percent; half each before any is counted.
    static int PossessionShare(const CTeamManager& tm, int side);
    // A side's figures as the game's own league keeps them from its last match (the rows of this screen
    // in their order), and back onto a side to show them again.
    static _TeamStatistics PackFigures(const CTeam& team);
    static void UnpackFigures(const _TeamStatistics& figures, CTeam& team);
    // The history record of an online match; names longer than 15 bytes are cut.
    static void BuildHistoryRecord(const HistoryEntry& e, uint8_t out[HISTORY_RECORD_SIZE]);
    // Where the next-page tap of the screen lies (the "touch to continue" line).
    static CButtonMenu::Button GetNextButton() { return {170, 288, 140, 24, TEXT_CONTINUE, nullptr}; }

    int m_nPage = PAGE_FIGURES;
    int m_nSavedSpeed = 1;
    // Per side: the squad entries that have played, in line-up order, and the first one shown.
    int m_nPlayed[2][26] = {};
    int m_nPlayedCount[2] = {};
    int m_nTop[2] = {};
    int m_nHeroRating = 0;
    unsigned char m_bBarShown = 0;
    // Multiplayer: waiting for the session's result, and the session's confirmation.
    unsigned char m_bWaiting = 0;
    unsigned char m_bConfirmed = 0;

private:
    CTeamManager* Teams() const;
    // The single-player career's part of the full-time hand-over: the hero's record and rating.
    void RecordLegendMatch();
    // The menus state after the match, through the trophy state when an achievement is new.
    void LeaveMatchTo(int menu);
    // At the end of a lobby match: the match history's record and the result for the service.
    void RecordLobbyMatch();
    // The own profile's name and the rating change the result brings.
    void DrawLobbyRating(CGraphics* g, const CTeamManager& tm);
    void ResumeMatch();
};
