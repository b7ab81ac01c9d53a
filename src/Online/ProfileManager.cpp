/*
 * Fetches profiles and ranking rows, and reports the signature, match results and match counts. A
 * profile or ranking request first notes where its reply belongs (m_nRow, m_nExpected and, for a
 * profile, m_bOwn); OnUpdateSuccess then reads the records into the profile that Filling picks.
 * These fields describe a single request, so the next such request must wait for the reply. The
 * ratings of the own and the other profile feed a match's result, which RecordMatch saves locally
 * and then uploads.
 */
#include "Online/ProfileManager.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "Online/OnlineState.h"
#include "Online/RatingOffset.h"
#include "QuillmarLive/Online/Login/QMVarnetLogin.h"
#include "game/MatchHistorySave.h"
#include "game/menu_iphone/StatisticsMenu.h"

const char* const CProfileManager::kPeriodNames[PERIODS] = {"day", "week", "month", "year", "total"};

CProfileManager::CProfileManager(QMVarnetObserver* observer, QMVarnetLogin* login) : m_pLogin(login) {
    // Plain new leaves the struct's fields unset, so each record is cleared at once.
    m_pOwn = new PlayerProfileData;
    m_pOther = new PlayerProfileData;
    CPlayerProfile::ResetProfile(m_pOwn);
    CPlayerProfile::ResetProfile(m_pOther);
    for (auto*& row : m_pRows) {
        row = new PlayerProfileData;
        CPlayerProfile::ResetProfile(row);
    }
    RegisterObserver(observer);
}

CProfileManager::~CProfileManager() { Release(); }

// The pointers are nulled so that the destructor's call after an explicit Release deletes nothing
// twice; the match methods test both profiles for null.
void CProfileManager::Release() {
    delete m_pOwn;
    delete m_pOther;
    m_pOwn = m_pOther = nullptr;
    for (auto*& row : m_pRows) {
        delete row;
        row = nullptr;
    }
}

PlayerProfileData* CProfileManager::GetProfile(int index) {
    if (index == -1) return m_pOwn;
    return index >= 0 && index < RANKING_ROWS ? m_pRows[index] : nullptr;
}

// The id is refreshed from the login whenever a request is built; without a login the one already
// held is used.
const char* CProfileManager::LoginUid() {
    if (m_pLogin) SetUID(m_pLogin->GetUID());
    return Uid();
}

int CProfileManager::Request(int id, int state, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int r = SendRequestV(id, tag, false, format, args);
    va_end(args);
    // Busy only once sent: a refused request leaves the driver's states as they were.
    if (r && state) {
        COnlineState::m_nState = state;
        COnlineState::m_nProcessState = 1;
    }
    return r;
}

int CProfileManager::SendGetMyProfile() {
    m_bOwn = true;
    m_nRow = -1;
    m_nExpected = 4;
    return Request(558, STATE_OWN_PROFILE, "[GetPlayerProfile] %s\n", "g|%d|i|%u|u|%s|", 58, m_nGGI, LoginUid());
}

int CProfileManager::SendGetProfileByName(const char* name) {
    // The name is tested before the target fields change, so a refused call does not redirect a
    // reply still expected.
    if (!IsFieldText(name) || !*name) return Refuse(558);
    m_bOwn = false;
    m_nRow = -1;
    m_nExpected = 4;
    return Request(558, STATE_PROFILE_BY_NAME, "[GetPlayerProfile] %s\n", "g|%d|i|%u|u|%s|n|%s|", 58, m_nGGI,
                   LoginUid(), name);
}

int CProfileManager::SetSignature(const char* text) {
    if (!IsOptionalText(text)) return Refuse(559);
    return Request(559, STATE_SIGNATURE, "[UploadSignature] %s\n", "g|%d|i|%u|u|%s|s|%s|", 59, m_nGGI, LoginUid(),
                   text ? text : "");
}

int CProfileManager::SendGetRankingProfiles(int start, int count, int period) {
    if (start < 0 || count < 1 || period < 0 || period >= PERIODS) return Refuse(560);
    // A count of 15 is cut to 10. The rows asked for are cleared before sending; rows past count
    // keep what they held.
    if (count > RANKING_ROWS) count = RANKING_ROWS;
    m_nRow = 0;
    m_nExpected = count;
    for (int i = 0; i < count; ++i) CPlayerProfile::ResetProfile(m_pRows[i]);
    return Request(560, 0, "[GetPlayerRankingProfiles] %s\n", "g|%d|i|%u|u|%s|y|%s|s|%d|c|%d|", 60, m_nGGI, LoginUid(),
                   kPeriodNames[period], start, count);
}

int CProfileManager::UploadMatchResult(int offset, int goalsFor, int goalsAgainst, const char* opponent) {
    if (!IsFieldText(opponent) || !*opponent) return Refuse(561);
    return Request(561, 0, "[UploadMatchResult] %s\n", "g|%d|i|%u|u|%s|r|%d|o|%d|oc|%d|d|%d|n|%s|", 61, m_nGGI,
                   LoginUid(), offset, goalsFor, goalsAgainst, 0, opponent);
}

int CProfileManager::SendSetMatchResult(int goalsFor, int goalsAgainst, const char* opponent) {
    const int offset = CalcRatingOffsetByMatchResult(goalsFor, goalsAgainst);
    // A cleared other profile has an empty name, so the given opponent is used instead. The change
    // is returned even when the upload is refused.
    const char* against = m_pOther && m_pOther->szName[0] ? m_pOther->szName : opponent;
    UploadMatchResult(offset, goalsFor, goalsAgainst, against);
    return offset;
}

void CProfileManager::SetOpponent(const char* name) {
    // Cut to 15 characters and the ending zero; null clears the name.
    std::snprintf(m_szOpponent, sizeof m_szOpponent, "%s", name ? name : "");
}

int CProfileManager::RecordMatch(CMatchHistorySave* history, int homeTeam, int awayTeam, int goalsFor, int goalsAgainst,
                                 unsigned int endTime) {
    // An empty name means no other profile is held: the record then takes m_szOpponent, with rank
    // and rating 0.
    const bool other = m_pOther && m_pOther->szName[0];
    if (history) {
        CStatisticsMenu::HistoryEntry e{endTime,
                                        m_pOwn ? m_pOwn->szName : "",
                                        other ? m_pOther->szName : m_szOpponent,
                                        homeTeam,
                                        awayTeam,
                                        m_pOwn ? m_pOwn->nRank : 0,
                                        other ? m_pOther->nRank : 0,
                                        m_pOwn ? m_pOwn->nRating : 0,
                                        other ? m_pOther->nRating : 0,
                                        goalsFor,
                                        goalsAgainst};
        uint8_t record[CStatisticsMenu::HISTORY_RECORD_SIZE];
        CStatisticsMenu::BuildHistoryRecord(e, record);
        // The history is written before the upload, so the local record does not depend on the
        // request.
        history->SaveMatchHistory(record, sizeof record);
    }
    return SendSetMatchResult(goalsFor, goalsAgainst, m_szOpponent);
}

int CProfileManager::AddStart() {
    return Request(562, 0, "[AddStart] %s\n", "g|%d|i|%u|u|%s|c|%d|", 62, m_nGGI, LoginUid(), 1);
}

int CProfileManager::AddEnd() {
    return Request(563, 0, "[AddQuit] %s\n", "g|%d|i|%u|u|%s|c|%d|", 63, m_nGGI, LoginUid(), 1);
}

// A missing or cleared profile counts as rating 0: an own rating of 300 and a 2-1 win against such
// an opponent give (1 + 10) x 0.5 = 5.5, rounded to 6.
int CProfileManager::CalcRatingOffsetByMatchResult(int goalsFor, int goalsAgainst) const {
    return CalcRatingOffset(m_pOwn ? m_pOwn->nRating : 0, m_pOther ? m_pOther->nRating : 0, goalsFor, goalsAgainst);
}

PlayerProfileData* CProfileManager::Filling() {
    if (m_nRow == -1) return m_bOwn ? m_pOwn : m_pOther;
    return GetProfile(m_nRow);
}

void CProfileManager::OnUpdateSuccess(int id) {
    if (id != 558 && id != 560) {
        if (id == 559) COnlineState::m_nProcessState = 0;
        QMVarnetWebComponent::OnUpdateSuccess(id);
        return;
    }
    char token[kHeadTokenBytes];
    for (int i = 0; i < m_nExpected; ++i) {
        PlayerProfileData* p = Filling();
        if (!p) break;  // past the last ranking row
        CPlayerProfile::ResetProfile(p);
        GetNextResponseToken(token, sizeof token);
        // An empty token uses up one turn of the loop but does not advance the row, so the next
        // record goes to the same place.
        if (!token[0]) continue;
        CPlayerProfile::ParseBufferIntoPlayerProfile(p, token);
        ++m_nRow;
    }
    if (id == 558) COnlineState::m_nProcessState = 0;
    // The base handler is not called for these two ids, so the observer is told here, with the
    // rest of the reply.
    if (m_pObserver) m_pObserver->OnRequestSuccess(id, m_pCursor, RemainingResponseLength());
}

// Any failed id sets process state 2, including those sent with state 0, which never marked the
// driver busy.
void CProfileManager::OnUpdateFailure(int id) {
    COnlineState::m_nProcessState = 2;
    QMVarnetWebComponent::OnUpdateFailure(id);
}
