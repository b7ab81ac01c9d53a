/*
 * Sends the requests that set the player's state, ask for a lobby address, submit a league score
 * and fetch the league ranking, and reads the two league replies into the rows of CTournament's
 * league. Every send goes through Request, which marks COnlineState busy (process state 1) once
 * the request is out; a league reply then sets it to 0, a league failure to 2. The league ids are
 * 500 above the number written in the request: 601 for 101, 612 for 112.
 */
#include "Online/OnlineUtility.h"
#include <cstdarg>
#include <cstring>
#include <string>
#include "Online/OnlineState.h"
#include "game/ai/CupAndLeague/KVLeagueRuler.h"
#include "game/ai/CupAndLeague/Tournament.h"

// State 0 marks the driver busy but leaves m_nState alone; a request that was not sent changes
// neither.
int COnlineUtility::Request(int id, int state, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, tag, false, format, args);
    va_end(args);
    if (r) {
        COnlineState::m_nProcessState = 1;
        if (state) COnlineState::m_nState = state;
    }
    return r;
}

void COnlineUtility::Cancel() {
    QMVarnetWebComponent::Cancel();
    COnlineState::m_nState = 0;
}

int COnlineUtility::sendSetUserState(int state) {
    if (state != 2 && state != 3) return Refuse(97);
    return Request(97, STATE_USER, "QMVarnetUser::sendSetUserState -> buffer = %s\n", "f|%d|i|%u|u|%s|a|%d|", 97,
                   m_nGGI, Uid(), state);
}

int COnlineUtility::SendGetLobbyServer() {
    return Request(107, STATE_LOBBY_ADDRESS, nullptr, "f|%d|i|%u|u|%s", 107, m_nGGI, Uid());
}

int COnlineUtility::SendGameInvitationGetLobbyServer(const char* partner) {
    if (!IsFieldText(partner) || !*partner) return Refuse(108);
    return Request(108, STATE_LOBBY_ADDRESS, nullptr, "f|%d|i|%u|u|%s|cn|%s", 108, m_nGGI, Uid(), partner);
}

int COnlineUtility::SubmitKVLeageuScore(unsigned short team, const char* teamName, int score) {
    if (!IsFieldText(teamName)) return Refuse(601);
    return Request(601, STATE_LEAGUE_SCORE, "[SubmitKVLeageuScore] %s\n",
                   "g|%d|i|%u|u|%s|l|-5|t|1|s|%d|tid|%d|tname|%s|", 101, m_nGGI, Uid(), score, team, teamName);
}

int COnlineUtility::GetKVLeageuRanking(int x, int team, const char* country) {
    if (x < 0 || !IsOptionalText(country)) return Refuse(612);
    // A filter that is not set is left out: team 5 with country FR gives tid|5|country|FR|, a
    // negative team with no country gives an empty string.
    std::string filters;
    if (team >= 0) filters += "tid|" + std::to_string(team) + "|";
    if (country && *country) filters += std::string("country|") + country + "|";
    // Old rows go before the request is sent, so they cannot pass for the new reply.
    if (CKVLeagueRuler* league = CTournament::GetKVLeague()) league->ClearRankRows(false);
    return Request(612, 0, "[GetKVLeageuRanking] %s\n", "g|%d|i|%u|u|%s|p|10|t|1|l|-5|x|%d|%s", 112, m_nGGI, Uid(), x,
                   filters.c_str());
}

void COnlineUtility::OnUpdateSuccess(int id) {
    if (id != 601 && id != 612) {
        QMVarnetWebComponent::OnUpdateSuccess(id);
        return;
    }
    CKVLeagueRuler* league = CTournament::GetKVLeague();
    char token[kTokenBytes];
    if (id == 601) {
        while (RemainingResponseLength() > 0) {
            GetNextResponseToken(token, sizeof token);
            if (!std::strcmp(token, "r")) {
                const int rank = GetNextResponseIntToken();
                if (league) league->GetRankRows()[0].rank = rank;
                break;
            }
        }
    } else {
        // Six tokens: rank (an empty one ends the list), name, club, score, one skipped, country.
        auto readRow = [&](CKVLeagueRuler::RankRow* row) {
            GetNextResponseToken(token, sizeof token);
            if (!token[0]) return false;
            // The row is built in a local and its tokens are consumed even without a league, so
            // the cursor stays in step; an empty rank leaves the target row untouched.
            CKVLeagueRuler::RankRow r{};
            r.rank = XP_API_ATOI(token);
            GetNextResponseToken(r.name, sizeof r.name);
            r.team = GetNextResponseIntToken();
            r.score = GetNextResponseIntToken();
            GetNextResponseToken(nullptr, 0);
            GetNextResponseToken(r.code, sizeof r.code);
            if (row) *row = r;
            return true;
        };
        // A leading y announces a row for slot 0. Any other token is already the first list row's
        // rank, so the cursor goes back and readRow reads it again.
        const char* start = m_pCursor;
        GetNextResponseToken(token, sizeof token);
        if (!std::strcmp(token, "y"))
            readRow(league ? &league->GetRankRows()[0] : nullptr);
        else
            m_pCursor = const_cast<char*>(start);
        for (int i = 1; i <= CKVLeagueRuler::RANK_ROWS; ++i)
            if (!readRow(league ? &league->GetRankRows()[i] : nullptr)) break;
    }
    COnlineState::m_nProcessState = 0;
}

// The states are set before the base handler runs. A league failure keeps m_nState, while 558 also
// returns it to 0.
void COnlineUtility::OnUpdateFailure(int id) {
    if (id == 601 || id == 612) {
        COnlineState::m_nProcessState = 2;
        QMVarnetWebComponent::OnUpdateFailure(id);
        return;
    }
    if (id == 558) {
        COnlineState::m_nState = 0;
        COnlineState::m_nProcessState = 2;
    }
    QMVarnetWebComponent::OnUpdateFailure(id);
}
