// The single-player career's hero: what his match leaves him, his transfers, his call-up and his
// special skills.
#include <algorithm>

#include "game/ai/CupAndLeague/BaLHeroTables.h"
#include "game/ai/CupAndLeague/BecomeLegend.h"
#include "game/ai/CupAndLeague/CLTypeTeamGroup.h"
#include "game/ai/CupAndLeague/DataBase.h"
#include "game/ai/CupAndLeague/MLTeamGroup.h"
#include "game/ai/CupAndLeague/MatchRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"

using DataBaseFormat::HERO_ID;
using DataBaseFormat::SQUAD_SLOTS;

namespace {

// Growth points a match brings by the hero's rating (hundredths).
int GrowthPoints(int rating) {
    if (rating > 799) return 80;
    if (rating > 749) return 60;
    if (rating > 699) return 50;
    if (rating > 649) return 30;
    if (rating > 599) return 25;
    return 20;
}

// A rating in tenths, rounded as the statistics screen shows it.
int Tenths(int rating) {
    PlayerGoalAssist line;
    line.m_nScore = static_cast<uint16_t>(rating);
    return line.GetRealScore();
}

// Whether every ability reaches the standard's row (0 asks nothing).
template <typename Level>
bool Reaches(const uint8_t* abilities, const Level* standard) {
    for (int i = 0; i < BaLHeroTables::ABILITIES; ++i)
        if (abilities[i] < standard[i]) return false;
    return true;
}

}  // namespace

// --- his match ---

void CBecomeLegend::SetHeroMatchValue(const std::vector<uint16_t>& ratings,
                                      const std::vector<PlayerCardsInjuryInfo>& cards) {
    IMatchRuler* ruler = GetDayRuler();
    int side = ruler ? MySide(*ruler) : -1;
    if (side < 0) return;
    bool national = IsNationalType(GetCurMatchType());
    std::vector<uint16_t> squad = CMatchRuler::GetSquad(national ? m_nNationalTeam : m_nMyTeam);
    int slot = static_cast<int>(std::find(squad.begin(), squad.end(), HERO_ID) - squad.begin());
    if (slot >= SQUAD_SLOTS) return;
    size_t at = static_cast<size_t>(side * SQUAD_SLOTS + slot);
    int given = at < ratings.size() ? ratings[at] : 0;
    m_Hero.m_nGrowthPoints += GrowthPoints(given);
    BaLHeroStatistic& year = HeroOf(national);
    // A match that did not rate him counts as an ordinary one of its level.
    int rating = given ? given : national ? static_cast<int>(UNRATED_NATIONAL) : static_cast<int>(UNRATED_CLUB);
    int n = year.Get(BaLHeroStatistic::MATCHES);
    if (n > 0) {
        int tenths = Tenths(rating);
        // The year's average over the year's matches at this level, from the season's own sum.
        int& sum = m_YearRatingSum[national ? 1 : 0];
        sum += tenths;
        year.Set(BaLHeroStatistic::AVERAGE_RATING, sum / n);
        if (!national) {
            // His figures at his club: the average of his matches there, and his form, which moves a
            // quarter of the way toward each match's rating.
            CBecomeLegendPlayer& h = m_Hero;
            h.m_nRatingSum += tenths;
            h.m_nForm = h.m_nClubMatches == 0 ? tenths : (3 * h.m_nForm + tenths) / 4;
            h.m_nClubMatches++;
            h.m_nAverageRating = h.m_nRatingSum / h.m_nClubMatches;
        }
    }
    if (at < cards.size()) {
        year.Add(BaLHeroStatistic::RED_CARDS, cards[at].m_nRed);
        year.Add(BaLHeroStatistic::YELLOW_CARDS, cards[at].m_nYellow);
    }
    // The man of the match has the best rating of all 52 (a match without ratings has none).
    bool best = given > 0 && ratings.size() >= 2u * SQUAD_SLOTS &&
                given >= *std::max_element(ratings.begin(), ratings.begin() + 2 * SQUAD_SLOTS);
    SetManOfMatch(best);
    if (best) year.Add(BaLHeroStatistic::MAN_OF_MATCH, 1);
    CTournament* store = CTournament::GetTournament();
    if (store && slot >= FIRST_ELEVEN && year.Get(BaLHeroStatistic::AVERAGE_RATING) > LINEUP_AVERAGE)
        store->BaLHeroJoinMainLineup(national);
}

// --- transfers ---

namespace {

// A club's class by its place p from its league group's first id.
int ClassOfPlace(int p) { return p <= 5 ? 0 : p <= 10 ? 1 : p <= 15 ? 2 : p <= 20 ? 3 : 4; }

}  // namespace

int CBecomeLegend::TransCheckTeam(int team) {
    CMLTeamGroup groups;
    return ClassOfPlace(
        team - groups.GetGroupStart(static_cast<TEAMGROUP_INDEX>(GetTeamGroupFormId(static_cast<uint16_t>(team)))));
}

int CBecomeLegend::TransCheckPlayer() const {
    int v = m_Hero.m_nForm;
    return v > 69 ? 0 : v > 65 ? 1 : v > 60 ? 2 : v == 60 ? 3 : 4;
}

int CBecomeLegend::DoTransfer(int team) {
    CTournament* store = CTournament::GetTournament();
    int answer = TRANSFER_DONE;
    if (!store || team < 0 || team >= DataBaseFormat::TEAM_COUNT ||
        GetTeamGroupFormId(static_cast<uint16_t>(team)) == TEAMGROUP_OTHER_CLUBS)
        answer = TRANSFER_NOT_A_LEAGUE_CLUB;
    else if (team == m_Hero.m_nClub)
        answer = TRANSFER_OWN_CLUB;
    else if (CDataBase::GetTeamPlayerCount(static_cast<uint16_t>(team)) >= SQUAD_MAX)
        answer = TRANSFER_SQUAD_FULL;
    else if (TransCheckTeam(team) < TransCheckPlayer())
        answer = TRANSFER_REFUSED_CLASS + TransCheckTeam(team);
    if (answer != TRANSFER_DONE) {
        m_Hero.m_bTransferDone = 0;
        return answer;
    }
    m_Hero.ClearClubFigures();
    store->DelBaLHeroFromTeam(false);
    store->InsertBaLHeroToTeam(team, false, false);
    m_Hero.m_nClub = static_cast<uint8_t>(team);
    m_Hero.m_Info.m_nTeamID = static_cast<uint8_t>(team);
    m_Hero.m_bTransferDone = 1;
    return TRANSFER_DONE;
}

std::vector<uint16_t> CBecomeLegend::GetTransferOffers() {
    std::vector<uint16_t> offers;
    int mine = TransCheckPlayer();
    CMLTeamGroup groups;
    // The eight leagues' groups share no club.
    for (int g = TEAMGROUP_ENGLAND; g <= TEAMGROUP_BRAZIL; ++g) {
        int first = groups.GetGroupStart(static_cast<TEAMGROUP_INDEX>(g));
        for (uint16_t t : GetTeamGroupSet(static_cast<TEAMGROUP_INDEX>(g)))
            if (t != m_Hero.m_nClub && ClassOfPlace(t - first) >= mine && CDataBase::GetTeamPlayerCount(t) < SQUAD_MAX)
                offers.push_back(t);
    }
    std::sort(offers.begin(), offers.end());
    return offers;
}

// --- call-up and skills ---

bool CBecomeLegend::JoinNationalTeamTest() {
    if (m_Hero.m_bNationalMember) return false;
    if (!Reaches(m_Hero.m_Abilities, BaLHeroTables::BaLNationalTeamStandard[m_Hero.GetTableRow()])) return false;
    m_CallUpDate = m_Date;
    return true;
}

bool CBecomeLegend::GetNewSPTest() {
    bool any = false;
    for (int k = 0; k < CBecomeLegendPlayer::SKILLS; ++k) {
        if (m_Hero.m_Skills[k] || !Reaches(m_Hero.m_Abilities, BaLHeroTables::BaLHeroSpecialSkillStandard[k])) continue;
        m_Hero.m_Skills[k] = 1;
        m_Hero.m_NewSkills[k] = 1;
        any = true;
    }
    return any;
}
