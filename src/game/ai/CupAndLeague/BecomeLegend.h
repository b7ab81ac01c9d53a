// The single-player career (type 17): the user's footballer, the hero, from his first club on. His club
// plays the league, the league cup and the champions cup; once he is called up his national team's
// friendlies and world cup (with its third-place match) are his too. He gets offers and moves clubs
// between seasons, grows with his matches, learns special skills and wins awards; twenty seasons are
// kept. Created by the store for type 17; the creation, hub, growth, transfer and records screens and
// the statistics menu after each match drive it. The hero's steps are in BecomeLegend_Hero.cpp, the
// season's end and records in BecomeLegend_Season.cpp, the stored state in BecomeLegend_Save.cpp.
#pragma once
#include "game/ai/CupAndLeague/BaLHeroStatistic.h"
#include "game/ai/CupAndLeague/BecomeLegendPlayer.h"
#include "game/ai/CupAndLeague/ComposeMatchRuler.h"
#include "game/ai/CupAndLeague/TeamSortItemEx.h"

class CLeagueCupRuler;
class CChampionRuler;
class CCupRuler;
class CFriendlyRuler;

class CBecomeLegend : public CComposeMatchRuler {
public:
    enum {
        SEASONS = 20,  // the career ends after its twentieth season
        SQUAD_MAX = 26,
        FIRST_OFFERS = 3,
        NATIONAL_TEAMS = 60,  // ids 0 to 59 play the friendlies
        FRIENDLY_OPPONENTS = 8,
        LEAGUE_TEAMS = 20,
        LEAGUE_CUP_TEAMS = 32,
        FIRST_ELEVEN = 11,  // squad slots 0 to 10 start
    };
    // Transfer classes of a club (by its place in its league) and of the hero (by his form): he may go
    // to a club whose class is not below his.
    enum { CLASS_COUNT = 5 };
    // The offer places GenFirstOffer draws from.
    enum { FIRST_OFFER_LOW = 5, FIRST_OFFER_HIGH = 12 };
    // DoTransfer's answers. A refusal for the club's class is TRANSFER_REFUSED_CLASS + that class.
    enum TRANSFER_ANSWER {
        TRANSFER_DONE = 1,
        TRANSFER_SQUAD_FULL = 26,         // the club already has 26 players
        TRANSFER_NOT_A_LEAGUE_CLUB = 90,  // not a club of the eight national leagues
        TRANSFER_OWN_CLUB = 91,
        TRANSFER_REFUSED_CLASS = 100,  // + the club's class 0 to 4
    };
    // The rating a match hands over for a hero it did not rate, by the record the match goes into.
    enum { UNRATED_CLUB = 550, UNRATED_NATIONAL = 690, LINEUP_AVERAGE = 61, BOOST_GOALS = 10 };

    CBecomeLegend();
    ~CBecomeLegend() override;

    // ISerialable: the career's state in its save slot. Load refuses a state that is not sound and
    // then keeps what the career held.
    void Save(CStream& s) override;
    bool Load(CStream& s) override;

    // --- creation (the creation screens, in their order) ---
    void RegistPlayerName(const char* name) { m_Hero.RegistPlayerName(name); }
    void RegistPlayerNation(uint8_t nation) { m_Hero.RegistPlayerNation(nation); }
    void RegistPlayerOtherInfo(uint8_t height, uint8_t weight, uint8_t item2, uint8_t item3, uint8_t positionBit,
                               uint8_t hairColour, uint8_t hairStyle, uint8_t skin, uint8_t shoes) {
        m_Hero.RegistPlayerOtherInfo(height, weight, item2, item3, positionBit, hairColour, hairStyle, skin, shoes);
    }
    // Each ability drawn in his position's range; the growth cleared; the match abilities follow.
    void BaLPlayerGenRandAbility();
    // The league the hero starts in: one of the eight national leagues (groups 5 to 12); false for any
    // other group, which holds no league of twenty.
    bool ChooseLeague(int group);
    // Three offers as places in the chosen league's list: 5 to 7, 8 to 10 and 11 or 12.
    void GenFirstOffer(int& a, int& b, int& c);
    // The club of an offer: the chosen league's first team id + 1 + the offer.
    int GetOfferTeam(int offer) const;
    // The first offers from clubs with room for him (fewer than 26 players): one GenFirstOffer, then each
    // offer whose club is full drawn again among the offer places 5 to 12 whose clubs have room and are
    // not offered yet. The clubs are kept (GetOfferedClub). False, with nothing kept, when no place with
    // room is left: a full league must not keep the draw going.
    bool DrawFirstOffers(int offers[FIRST_OFFERS]);
    // The club of first offer i (0 to 2) as DrawFirstOffers kept it; 0xFFFF for none.
    uint16_t GetOfferedClub(int i) const { return i >= 0 && i < FIRST_OFFERS ? m_OfferedClubs[i] : 0xFFFF; }
    // Season 0 with the hero's club and national team: the league of the club's group, the league cup,
    // the champions cup, the friendlies and the world cup.
    void Init(CL_TYPE league, uint16_t club);
    void InitTeams(uint16_t club, CL_TYPE type) override;
    using CComposeMatchRuler::InitTeams;

    // --- the calendar ---
    // 0 the league, 1 the league cup, 2 the champions cup, 3 the friendlies, 4 the world cup.
    IMatchRuler* GetTypeRuler(CCalendar::MATCH_TYPE type) override;
    // The league always; a cup when the club plays its round; the national team's days once he is
    // called up (the world cup while the team is in it).
    bool HasMyMatch() override;
    uint16_t GetMyNationalTeamId() override { return m_nNationalTeam; }
    // The fixtures of the day's round.
    int GetCurRoundMatchCount() { return static_cast<int>(GetCurRoundMatchResults().size()); }
    // Over after the twentieth season.
    bool IsGameOver() override { return m_bCareerOver; }

    // --- the hero's match ---
    // The result into the day's competition; the club's or the national team's season record.
    void SetCurMatchRecord(const MatchResult& result) override;
    // The goals into the day's competition, the side's season lines and the hero's record.
    void SetCurMatchStatisticsInfo(const MatchStatisticsInfo& info) override;
    // The ratings into the day's competition; the side's season lines keep their running average.
    void SetPlayerScore(const std::vector<uint16_t>& ratings, bool national) override;
    // The hero took the field: one more match of his career (the match also raises the matches of the
    // year's record of its side, GetYearHeroRecrodsClub or ...National).
    void IncMatchCount();
    // At kick-off: whether the day's side (his national team on its days, else his club) has him in
    // its first eleven, and his slot in its squad.
    bool IsHeroSelected(int& slot);
    // He takes the field in a match of these teams: IncMatchCount, and one more match in the year's
    // record of his club when it plays, else of his national team.
    void CountHeroMatch(uint16_t home, uint16_t away);
    int MatchTimeCount() const { return m_nMatchCount; }
    void MatchTimeCount(int count) { m_nMatchCount = count; }
    // What the hero's match leaves him, as the statistics screen hands it over at full time (52
    // ratings and cards, home squad slots first): growth points by his rating, his form, club matches
    // and average rating, the year's rating, cards and man-of-the-match count, and his place in the
    // first eleven once his average is above 61.
    void SetHeroMatchValue(const std::vector<uint16_t>& ratings, const std::vector<PlayerCardsInjuryInfo>& cards);
    void SetManOfMatch(bool on) { m_bManOfMatch = on; }
    bool CheckManOfMatch() const { return m_bManOfMatch; }

    // --- offers, transfers, call-up and skills ---
    // A club's class by its place p in its league group: 0 for p up to 5, 1 to 10, 2 to 15, 3 to 20,
    // 4 beyond.
    static int TransCheckTeam(int team);
    // The hero's class by his form v: 0 above 69, 1 above 65, 2 above 60, 3 at 60, 4 below.
    int TransCheckPlayer() const;
    // The hero to a club that takes him: TRANSFER_DONE, or a refusal (TRANSFER_ANSWER).
    int DoTransfer(int team);
    // Clubs of the eight leagues that would take him now.
    std::vector<uint16_t> GetTransferOffers();
    // Called up once every ability reaches his position's national-team standard (the date is noted).
    bool JoinNationalTeamTest();
    // The skills whose standard every ability now reaches become his and new; whether any did.
    bool GetNewSPTest();

    // --- awards and records ---
    // The hero was the season's best player.
    bool CheckGoldenGlobe();
    // He won the champions cup and the golden boot or the assist title.
    bool CheckWorldPlayer();
    // The single-player career wins nothing by itself: its seasons' competitions do.
    bool HasWinTrophy() override { return false; }
    // The league's, the league cup's, the champions cup's and, for a called-up hero, the world cup's,
    // stamped with the season.
    std::vector<SeasonResultInfo> GetResultInfos() override;
    // The club's and the national team's record of a season from 0 (empty, team -1, for a season not
    // played).
    TeamSortItemEx GetYearRecrods(int season) const;
    TeamSortItemEx GetYearRecrodsNational(int season) const;
    // The hero's record of a season, null for a season not played; the match raises its matches when
    // he takes the field.
    BaLHeroStatistic* GetYearHeroRecrodsClub(int season);
    BaLHeroStatistic* GetYearHeroRecrodsNational(int season);
    const std::vector<BaLHeroStatistic>& GetAllHeroRecrodsClub() const { return m_ClubHero; }
    const std::vector<BaLHeroStatistic>& GetAllHeroRecrodsNational() const { return m_NationalHero; }
    // The squads' lines: the live ones for this season, else that season's.
    std::vector<PlayerGoalAssist> GetPlayerYearRecordClub(int season) const;
    std::vector<PlayerGoalAssist> GetPlayerYearRecordNational(int season) const;

    // --- the season's end ---
    // The next season with the hero's club of now; after the twentieth season the career is over.
    void InitNextYear() override;
    int GetWeather() override;
    int GetDayNight() override;

    // --- what the screens and the match read ---
    CBecomeLegendPlayer& GetHero() { return m_Hero; }
    const MatchDate& GetCallUpDate() const { return m_CallUpDate; }
    CLeagueCupRuler* GetLeagueCup() { return m_pLeagueCup.get(); }
    CChampionRuler* GetChampionsCup() { return m_pChampion.get(); }
    CCupRuler* GetCup() { return m_pCup.get(); }
    CFriendlyRuler* GetFriendlies() { return m_pFriendly.get(); }
    // The national team plays against eight national teams drawn from ids 0 to 59 other than its own.
    static std::vector<uint16_t> FriendlyOpponents(uint16_t national);

    // The flags of the debug screen and of the start-match screen.
    bool m_bGrowFast = false;
    bool m_bGoalAssistBoost = false;
    bool m_bManOfMatch = false;
    bool m_bSpareFlag = false;
    bool m_bManualSubBanned = false;

protected:
    void RoundClosed(CCalendar::MATCH_TYPE type) override;
    uint8_t CalendarFlag(CCalendar::MATCH_TYPE type, const MatchDate& date) override;

    // The day's competition is the national team's.
    static bool IsNationalType(CCalendar::MATCH_TYPE type) {
        return type == CCalendar::FRIENDLY || type == CCalendar::CUP;
    }
    // The side of the day (club or national), its lines, records and rated-match count.
    std::vector<PlayerGoalAssist>& LinesOf(bool national) { return national ? m_NationalLines : m_ClubLines; }
    TeamSortItemEx& RecordOf(bool national) { return national ? m_NationalRecords.back() : m_ClubRecords.back(); }
    BaLHeroStatistic& HeroOf(bool national) { return national ? m_NationalHero.back() : m_ClubHero.back(); }
    // The next season's records, hero records and lines; the places of the season.
    void NewYearRecords();
    void StoreRankings();
    // The friendlies and the world cup of the national team.
    void InitNationalCompetitions();
    template <typename T>
    T YearOf(const std::vector<T>& years, int season, const T& empty) const;
    template <typename T>
    T* YearRef(std::vector<T>& years, int season);
    int FirstSeasonKept(size_t kept) const { return m_nSeason + 1 - static_cast<int>(kept); }

    // Members, in the order of the career.
    uint16_t m_nNationalTeam = 0xFFFF;
    std::unique_ptr<CLeagueCupRuler> m_pLeagueCup;
    std::unique_ptr<CChampionRuler> m_pChampion;
    std::unique_ptr<CCupRuler> m_pCup;  // plays the third-place match
    std::unique_ptr<CFriendlyRuler> m_pFriendly;
    std::vector<PlayerGoalAssist> m_ClubLines;  // the club squad's this season
    std::vector<PlayerGoalAssist> m_NationalLines;
    CBecomeLegendPlayer m_Hero;
    int m_nMatchCount = 0;  // matches the hero took the field in
    uint8_t m_Reserved[40];
    std::vector<TeamSortItemEx> m_ClubRecords;  // one per season from 0, the last is this season's
    std::vector<TeamSortItemEx> m_NationalRecords;
    std::vector<BaLHeroStatistic> m_ClubHero;
    std::vector<BaLHeroStatistic> m_NationalHero;
    MatchDate m_CallUpDate;                                        // the national team's days after it are the hero's
    std::vector<std::vector<PlayerGoalAssist>> m_ClubYearPlayers;  // SEASONS lists, one per season played
    std::vector<std::vector<PlayerGoalAssist>> m_NationalYearPlayers;
    uint8_t m_nRatedMatches = 0;  // the club's rated matches this season
    uint8_t m_nNationalRatedMatches = 0;
    // The hero's ratings this season (tenths) at his club and with his national team, whose averages
    // the year's records show.
    int m_YearRatingSum[2] = {0, 0};
    bool m_bCareerOver = false;
    // Only while the hero is created: the offers' screens read them, the save does not keep them.
    uint16_t m_OfferedClubs[FIRST_OFFERS] = {0xFFFF, 0xFFFF, 0xFFFF};
};
