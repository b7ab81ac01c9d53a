// The ruler of the game's own league (type 15): a ladder of 180 single matches of the user's team
// against the clubs, four weaker ones then one of the strongest fifth, block after block; each win
// adds 5 to the league score, a draw 3, and every goal of my team 1. It keeps no table and no scorers.
#pragma once
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/TeamStatistics.h"

class CKVLeagueRuler : public CMatchRuler {
public:
    enum {
        ROUNDS = 180,
        BLOCKS = 36,  // each of four weaker clubs and one strong one
        WEAK_IN_BLOCK = 4,
        FIRST_CLUB = 69,  // the clubs the league draws from, 69 to 248
        LAST_CLUB = 248,
        STRONG_CLUBS = 36,  // the strongest fifth
        WIN_SCORE = 5,
        DRAW_SCORE = 3,
        NAME_SIZE = 33,  // text fields of the online ranking
        CODE_SIZE = 3,
        RANK_ROWS = 10,  // rows of the online ranking, after the user's own
    };
    // A row of the online ranking: its place, the player, the club and the league score.
    struct RankRow {
        int rank;
        char name[16];
        int team;
        int score;
        char code[4];  // the player's country
    };

    CKVLeagueRuler();

    // The ruler state of the base, then the two text fields, the league score and both sides'
    // statistics of the last match.
    void Save(CStream& s) override;
    bool Load(CStream& s) override;

    void InitTeams(uint16_t myTeam, CL_TYPE type) override;
    // Records and scores the result and draws new morale; the round's end comes with IncRound.
    void SetCurMatchRecord(const MatchResult& result) override;
    // The game's own league keeps no scorers, cards or ratings.
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo&) override {}
    void SetCurPlayerCardsInjurInfo(std::vector<PlayerCardsInjuryInfo>&) override {}
    void SetPlayerScore(const std::vector<uint16_t>&, bool) override {}
    bool IsElimination() override { return false; }
    void CalcMatchScore(unsigned round) override;
    // The game's own league draws no next fixtures and gives no cards.
    void SetNextMatchList() override {}
    // One round per opponent: my team at home.
    void InitMatchRecords(std::vector<uint16_t>& opponents) override;
    // The game's own league draws no next fixtures and gives no cards.
    void SetRedYellowCards() override {}

    const std::vector<uint16_t>& GetMyOpponentList();
    // The user plays on with another club from the current round; morale is drawn for its squad.
    void SetMyTeamId(uint16_t team);
    // The first fixture of every round.
    Round GetMatchResults();
    void RandomMoraleEnergy();
    static bool TeamAbilityComp(uint16_t a, uint16_t b);
    int GetLeagueScore() const { return m_nScore; }
    // Cleared once the service took the points.
    void SetLeagueScore(int score) { m_nScore = score; }
    // Both sides' statistics of the user's match, home first, kept with the league.
    void SetTeamStatistics(const _TeamStatistics& home, const _TeamStatistics& away);
    const _TeamStatistics& GetTeamStatistics(int side) const { return m_Statistics[side ? 1 : 0]; }
    // The online ranking as the service last sent it, never saved: row 0 the user's own, then up to
    // RANK_ROWS rows (rank 0: no row).
    RankRow* GetRankRows() { return m_RankRows; }
    void ClearRankRows(bool own);

protected:
    bool AcceptsType(int type) const override { return type == CL_KV_LEAGUE; }
    bool IsSoundState() const override;

private:
    std::vector<uint16_t> m_MyOpponents;
    char m_szName[NAME_SIZE] = {};
    char m_szCode[CODE_SIZE] = {};
    RankRow m_RankRows[1 + RANK_ROWS] = {};
    int m_nScore = 0;
    _TeamStatistics m_Statistics[2];
};
