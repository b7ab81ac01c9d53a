// The online profiles: the user's own, another player's by name and ten ranking rows; the signature;
// the result of an online match and the count of started and abandoned online matches. The request
// state and the process state it sets are the online driver's (COnlineState).
#pragma once
#include "Online/PlayerProfile.h"
#include "QuillmarLive/Online/Common/QMVarnetWebComponent.h"

class CMatchHistorySave;
class QMVarnetLogin;

class CProfileManager : public QMVarnetWebComponent {
public:
    enum {
        RANKING_ROWS = 10,
        PERIODS = 5,
        STATE_OWN_PROFILE = 19,
        STATE_SIGNATURE = 22,
        STATE_PROFILE_BY_NAME = 27,
    };
    static const char* const kPeriodNames[PERIODS];  // "day" to "total"

    CProfileManager(QMVarnetObserver* observer, QMVarnetLogin* login);
    ~CProfileManager() override;
    void Release();

    // -1: the own profile (or the other one after SendGetProfileByName); 0-9: a ranking row; null past them.
    PlayerProfileData* GetProfile(int index);
    PlayerProfileData* GetOtherProfile() { return m_pOther; }

    int SendGetMyProfile();
    int SendGetProfileByName(const char* name);
    int SetSignature(const char* text);
    // Rows start + 1 to start + count of a period's ranking (0 day ... 4 total) into rows 0 to count - 1.
    int SendGetRankingProfiles(int start, int count, int period);
    // Reports the score of the match against opponent; the service recomputes both ratings from both
    // players' reports and keeps neither report when they disagree.
    int UploadMatchResult(int offset, int goalsFor, int goalsAgainst, const char* opponent);
    // At the end of an online match: the change by the own and the other profile's ratings, uploaded
    // against the other profile (the opponent's name when it was not fetched); returns the change.
    int SendSetMatchResult(int goalsFor, int goalsAgainst, const char* opponent);
    // The partner of the online match being played, for its result when no profile of him was fetched.
    void SetOpponent(const char* name);
    // At the end of an online match: the match history's record (the own side at home; both profiles'
    // names, ranks and ratings), then the result uploaded as SendSetMatchResult; returns the change.
    int RecordMatch(CMatchHistorySave* history, int homeTeam, int awayTeam, int goalsFor, int goalsAgainst,
                    unsigned int endTime);
    int AddStart();
    int AddEnd();

    int CalcRatingOffsetByMatchResult(int goalsFor, int goalsAgainst) const;
    // The profile keeps the country as its code; no table of nationalities is kept here.
    static int GetNationalityByShort(const char*) { return 0; }

protected:
    void OnUpdateSuccess(int id) override;
    void OnUpdateFailure(int id) override;

private:
    // The login's user id, copied first: an argument of the request being built.
    const char* LoginUid();
    // Sends a request (id: the reply's number); once sent, a state other than 0 becomes the driver's
    // request state, busy.
    int Request(int id, int state, const char* tag, const char* format, ...) __attribute__((format(printf, 5, 6)));
    // The record being filled: the own or the other profile at row -1, else the ranking row.
    PlayerProfileData* Filling();

    QMVarnetLogin* m_pLogin;
    PlayerProfileData* m_pOwn = nullptr;
    PlayerProfileData* m_pOther = nullptr;
    PlayerProfileData* m_pRows[RANKING_ROWS] = {};
    int m_nRow = -1;
    int m_nExpected = 1;
    bool m_bOwn = true;
    char m_szOpponent[PlayerProfileData::NAME_SIZE] = {};
};
